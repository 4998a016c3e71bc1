/*
 * Holds the card rules and scoring as functions of their arguments alone, with no table state read
 * or changed. Hands are counted from 1, which leaves 0 free to mean "not found". At the end of a
 * game schnapsenDecide first settles the winner and then derives the game points from the loser's
 * or closer's situation, and schnapsenCountdown takes those points off the winner's remaining
 * count.
 */
#include "games/tricks/schnapsenrules.h"

#include <algorithm>

namespace games {

using cardtable::TCard;
using cardtable::THand;

// Gives 24 cards with the Nines or 20 without, ordered by rank and then by suit.
std::vector<TCard> schnapsenDeck(bool is66) {
  std::vector<TCard> deck;
  for (uint8_t t = is66 ? snNine : snJack; t <= snAce; ++t)
    for (uint8_t f = 1; f <= 4; ++f) deck.push_back(TCard{t, f, 0});
  return deck;
}

int32_t schnapsenHandSize(bool is66) { return is66 ? 6 : 5; }

// The Nine falls to the default and counts 0. A suit adds up to 30, the whole deck to 120.
int32_t schnapsenCardPoints(const TCard& c) {
  switch (c.t) {
  case snJack: return 2;
  case snQueen: return 3;
  case snKing: return 4;
  case snTen: return 10;
  case snAce: return 11;
  default: return 0;
  }
}

int32_t schnapsenPoints(const THand& h) {
  int32_t sum = 0;
  for (int32_t i = 1; i <= h.anz; ++i) sum += schnapsenCardPoints(h.k[i]);
  return sum;
}

int32_t schnapsenFind(const THand& h, int32_t rank, int32_t suit) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].t == rank && h.k[i].f == suit) return i;
  return 0;
}

int32_t schnapsenSwapRank(bool is66) { return is66 ? snNine : snJack; }

namespace {

bool holds(const THand& h, auto&& test) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (test(h.k[i])) return true;
  return false;
}

} // namespace

// Expects h to be the full hand including a, with b as the led card. The duties are checked in
// order: beat in suit, follow suit, trump, and only then any card.
bool schnapsenMayPlay(const TCard& a, const TCard& b, const THand& h, bool strict, int32_t trump) {
  if (!strict) return true;
  const auto higher = [&](const TCard& c) { return c.f == b.f && c.t > b.t; };
  if (holds(h, higher)) return higher(a);
  if (holds(h, [&](const TCard& c) { return c.f == b.f; })) return a.f == b.f;
  if (!holds(h, [&](const TCard& c) { return c.f == trump; })) return true;
  return a.f == trump;
}

bool schnapsenSecondWins(const TCard& led, const TCard& second, int32_t trump) {
  if (second.f == led.f) return second.t > led.t;
  return second.f == trump;
}

// Returns the partner's position, or 0 if pos is out of range, the card is neither Queen nor King,
// or its suit differs from a non-zero filter.
int32_t schnapsenMarriagePartnerOf(const THand& h, int32_t pos, int32_t filter) {
  if (pos < 1 || pos > h.anz) return 0;
  const TCard& c = h.k[pos];
  if (c.t != snQueen && c.t != snKing) return 0;
  if (filter != 0 && c.f != filter) return 0;
  return schnapsenFind(h, c.t == snQueen ? snKing : snQueen, c.f);
}

int32_t schnapsenMarriageValue(int32_t suit, int32_t trump) { return suit == trump ? 40 : 20; }

// An announcement counts only once the pile has points: 40 announced gives 0 with an empty pile
// and 44 with 4 points in it.
int32_t schnapsenAugen(int32_t pilepoints, int32_t announced) {
  return pilepoints + (pilepoints > 0 ? announced : 0);
}

namespace {

int32_t other(int32_t seat) { return seat == 1 ? 2 : 1; }

// The decision text and the winner.
void decide(const TSnGameState& g, TSnOutcome& o) {
  o.augen = g.augen;
  // Closing is checked first because it overrides the other endings: the closer wins with
  // SNWINNING or more, and otherwise the other seat does, whatever its score.
  if (g.closer != 0) {
    o.decider = g.closer;
    const bool made = g.augen[size_t(g.closer)] >= SNWINNING;
    o.winner = made ? g.closer : other(g.closer);
    o.decision = made ? TSnDecision::closerwon : TSnDecision::closerlost;
  } else if (g.lasttrick == 0) {
    o.winner = g.augen[2] < g.augen[1] ? 1 : 2;
    o.decider = o.winner;
    o.decision = TSnDecision::reached;
  } else if (g.is66) {
    o.winner = o.decider = g.lasttrick;
    o.augen[size_t(g.lasttrick)] += SNLASTTRICK;
    o.decision = TSnDecision::lasttrick10;
  } else {
    o.winner = o.decider = g.lasttrick;
    o.decision = TSnDecision::lasttrick;
  }
}

// The game points by the loser's Augen (at closing when the winner closed).
void gamepoints(const TSnGameState& g, TSnOutcome& o) {
  const int32_t w = o.winner, l = other(w);
  // A closer who fails costs 2 points, or 3 if the opponent had no Augen at the closing.
  if (g.closer != 0 && w != g.closer) {
    const bool zero = g.augenatclose[size_t(w)] == 0;
    o.points = zero ? 3 : 2;
    if (zero) o.reason = TSnReason::closedzero, o.reasonseat = w;
    return;
  }
  // After a successful closing the loser is judged by his Augen at that moment; tricks he took
  // later do not help him.
  const int32_t lost = g.closer != 0 ? g.augenatclose[size_t(l)] : g.augen[size_t(l)];
  const bool closed = g.closer != 0;
  if (lost >= SNSCHNEIDER) o.points = 1;
  else if (lost > 0) o.points = 2, o.reason = closed ? TSnReason::closedunder33 : TSnReason::under33;
  else o.points = 3, o.reason = closed ? TSnReason::closedzero : TSnReason::zero;
  if (o.reason != TSnReason::none) o.reasonseat = l;
}

} // namespace

TSnOutcome schnapsenDecide(const TSnGameState& g) {
  TSnOutcome o;
  decide(g, o);
  gamepoints(g, o);
  return o;
}

TSnCountdown schnapsenCountdown(const std::array<int32_t, 3>& before, int32_t winner, int32_t points) {
  TSnCountdown c;
  c.values = before;
  if (winner < 1 || winner > SNSEATS) return c;
  int32_t& v = c.values[size_t(winner)];
  v -= points;
  // The count stops at 0: 2 left minus 3 points gives 0 and sets bummerl.
  if (v < 1) {
    v = 0;
    c.bummerl = true;
  }
  return c;
}

} // namespace games
