/*
 * Holds the rules as functions of their arguments, without touching the table: card and hand
 * values, the deck, the seat order and the scoring. Hand values are counted in tenths so that
 * three of a rank can lie between whole points. The flow and the computer player both value hands
 * through schwimmenHandValueOf, so a change there affects play and result alike.
 */
#include "games/rummy/schwimmenrules.h"

#include <algorithm>

namespace games {

using cardtable::TCard;
using cardtable::THand;

// Indexed by rank: 1 counts 7 and 8 counts 11. A rank outside 1 to 8 counts nothing.
int32_t schwimmenCardPoints(const TCard& card) {
  static constexpr int32_t points[] = {0, 7, 8, 9, 10, 10, 10, 10, 11};
  return card.t >= 1 && card.t <= 8 ? points[card.t] : 0;
}

// Takes the best single suit, so 10 and 11 of one suit with 9 of another give 210. Three of a rank
// can only raise that, and the result is capped at 31. An empty hand gives 0.
int32_t schwimmenHandValueOf(const THand& hand, bool pasch) {
  constexpr int32_t ACE = 8;
  std::array<int32_t, 5> suit{};
  std::array<int32_t, 9> rank{};
  for (int32_t i = 1; i <= hand.anz; ++i) {
    const TCard& c = hand.k[i];
    if (c.f >= 1 && c.f <= 4) suit[c.f] += schwimmenCardPoints(c);
    if (c.t >= 1 && c.t <= 8) ++rank[c.t];
  }
  int32_t value = 10 * *std::max_element(suit.begin(), suit.end());
  if (pasch)
    for (int32_t t = 1; t <= 8; ++t)
      if (rank[size_t(t)] >= 3) value = t == ACE ? SWTHIRTYONE : std::max(value, SWPASCH);
  return std::min(value, SWTHIRTYONE);
}

std::string schwimmenValueText(int32_t value) {
  if (value == SWPASCH) return "30,5";
  return std::to_string(value / 10);
}

std::vector<TCard> schwimmenDeckCards() {
  std::vector<TCard> deck;
  for (int32_t t = 1; t <= 8; ++t)
    for (int32_t f = 1; f <= 4; ++f) deck.push_back({uint8_t(t), uint8_t(f), 0});
  return deck;
}

// Seats run in a circle from 1 to n, so the last is followed by 1.
int32_t schwimmenNextSeat(int32_t seat, int32_t n) { return seat >= n ? 1 : seat + 1; }
int32_t schwimmenPrevSeat(int32_t seat, int32_t n) { return seat <= 1 ? n : seat - 1; }

bool schwimmenStillPlays(int32_t t, int32_t mover, int32_t n, bool knocked, int32_t nachklopf) {
  if (!knocked) return true;
  const int32_t offset = ((t - mover) % n + n) % n; // seats after the mover, in turn order
  // The turns already begun after the knock shorten the range. With four seats, mover 2 and
  // nachklopf 1, offsets 1 and 2 remain, which are seats 3 and 4; the knocker, seat 1, is left
  // out.
  return offset >= 1 && offset <= n - 1 - nachklopf;
}

// All seats tied at the deciding value are named and get the same point, +1 for the highest or -1
// for the lowest.
TSchwimmenResult schwimmenScore(const TSwValues& values, int32_t seats, bool posscore) {
  TSchwimmenResult r;
  int32_t low = 500, high = 0;
  for (int32_t p = 1; p <= seats; ++p) {
    low = std::min(low, values[size_t(p)]);
    high = std::max(high, values[size_t(p)]);
  }
  r.value = posscore ? high : low;
  for (int32_t p = 1; p <= seats; ++p)
    if (values[size_t(p)] == r.value) {
      r.named.push_back(p);
      r.points[size_t(p)] = posscore ? 1 : -1;
    }
  // The winner holds the best hand, in both scorings.
  r.winner = 0;
  // Counting down lets the lowest seat number win a tie.
  for (int32_t p = seats; p >= 1; --p)
    if (values[size_t(p)] == high) r.winner = p;
  return r;
}

} // namespace games
