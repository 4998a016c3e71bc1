/*
 * Plain calculations on card lists and seat numbers, with no state kept between calls. Card
 * positions and seats count from 1. The books and rank lists cut out of a hand carry each card's
 * hand index in pos, so a caller can find the card again.
 */
#include "games/casino/gofishrules.h"

#include "cardtable/skat_1.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

constexpr int32_t JOKER = 14;

// Rank codes 1..14 (7, 8, 9, Jack, Queen, King, 10, Ace, 2..6, Joker) to their weights.
constexpr int32_t RANKWEIGHT[15] = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
constexpr int32_t SUITWEIGHT[5] = {0, 4, 1, 2, 3};

TCard indexed(const TCard& c, int32_t i) { return TCard{c.t, c.f, int16_t(i)}; }

} // namespace

int32_t gofishSortKey(int32_t suit, int32_t rank) {
  if (suit < 1 || suit > 4 || rank < 1 || rank > JOKER) return 0;
  // The suit weight of 1..4 fits inside the step of 4 between rank weights, so ranks never mix:
  // the Ace of suit 1 gets (30 - 21) x 4 + 4 = 40, the Kings 41..44.
  return (30 - RANKWEIGHT[rank]) * 4 + SUITWEIGHT[suit];
}

void gofishFillSortKeys(cardtable::TPrlTab& tab, cardtable::TPrlTab& tab0) {
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= JOKER; ++t) tab[f][t] = tab0[f][t] = gofishSortKey(f, t);
}

int32_t gofishFindBook(const THand& hand, int32_t size, THand& book) {
  book.anz = 0;
  for (int32_t i = 1; i <= hand.anz; ++i) {
    const int32_t r = hand.k[i].t;
    if (cardtable::handcountt(hand, r) < size) continue;
    for (int32_t j = 1; j <= hand.anz && book.anz < size; ++j)
      if (hand.k[j].t == r) cardtable::handaddk(book, indexed(hand.k[j], j));
    return r;
  }
  return 0;
}

THand gofishRankCards(const THand& hand, int32_t rank) {
  THand out;
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (hand.k[i].t == rank) cardtable::handaddk(out, indexed(hand.k[i], i));
  return out;
}

THand gofishRankLast(const THand& hand, int32_t rank) {
  THand out = hand;
  out.anz = 0;
  for (bool last : {false, true})
    for (int32_t i = 1; i <= hand.anz; ++i)
      if ((hand.k[i].t == rank) == last) out.k[++out.anz] = hand.k[i];
  return out;
}

int32_t gofishBooks(int32_t pilecards, bool pairs) { return pilecards / (pairs ? 2 : 4); }

int32_t gofishSeatFrom(int32_t seat, int32_t a, bool forward, int32_t seatorder, int32_t players) {
  if (players < 1) return seat;
  if (seatorder == 2) forward = !forward;
  const int32_t step = forward ? a : -a;
  // A negative number has a negative remainder in C++, hence the added players: one seat back from
  // 1 of 4 gives -1, then 3, then seat 4.
  return ((seat - 1 + step) % players + players) % players + 1;
}

TRankCounts gofishRankCounts(const THand& hand) {
  TRankCounts c{};
  // A Joker (14) would index past the end of the array, so it is skipped.
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (hand.k[i].t >= 1 && hand.k[i].t <= 13) ++c[size_t(hand.k[i].t)];
  return c;
}

} // namespace games
