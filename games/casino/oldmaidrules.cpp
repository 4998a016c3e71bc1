/*
 * Builds the deck, sizes the deal, finds pairs and names the loser without keeping anything
 * between calls. Hands are lists counted from 1, k[1] to k[anz]. A found pair carries hand indices
 * in pos, so it holds only until the hand changes.
 */
#include "games/casino/oldmaidrules.h"

#include "cardtable/skat_1.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

bool black(const TCard& c) { return c.f == 1 || c.f == 2; }

// The first two cards of rank r in hand order that pass the filter (0 any, 1 black, 2 red).
bool firsttwo(const THand& hand, int32_t r, int32_t filter, THand& pair) {
  pair.anz = 0;
  for (int32_t i = 1; i <= hand.anz && pair.anz < 2; ++i) {
    const TCard& c = hand.k[i];
    if (c.t != r || (filter == 1 && !black(c)) || (filter == 2 && black(c))) continue;
    cardtable::handaddk(pair, TCard{c.t, c.f, int16_t(i)});
  }
  if (pair.anz == 2) return true;
  // A lone match is dropped, so false comes with an empty pair.
  pair.anz = 0;
  return false;
}

} // namespace

// Ranks stay below 100, so suits never mix: suit 1 rank 14 gives 414, suit 4 rank 1 gives 101.
int32_t oldmaidSortKey(int32_t suit, int32_t rank) { return (5 - suit) * 100 + rank; }

void oldmaidFillSortKeys(cardtable::TPrlTab& tab) {
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= OMJOKERRANK; ++t) tab[f][t] = oldmaidSortKey(f, t);
}

THand oldmaidDeck(const THand& deck52, bool joker) {
  THand d = deck52;
  if (joker) {
    cardtable::handaddk(d, TCard{uint8_t(OMJOKERRANK), 1, 0});
    return d;
  }
  for (uint8_t suit : {1, 3, 4}) cardtable::handdelallk(d, TCard{uint8_t(OMQUEENRANK), suit, 0});
  return d;
}

int32_t oldmaidShare(int32_t size, int32_t n, int32_t seat) {
  if (n < 1) return 0;
  // 53 cards for 6 seats: 8 each, remainder 5, so seats 1 to 5 get 9.
  return size / n + (size % n >= seat ? 1 : 0);
}

int32_t oldmaidFindPair(const THand& hand, bool colours, THand& pair) {
  pair.anz = 0;
  for (int32_t i = 1; i <= hand.anz; ++i) {
    const int32_t r = hand.k[i].t;
    if (cardtable::handcountt(hand, r) < 2) continue;
    if (!colours) {
      if (firsttwo(hand, r, 0, pair)) return r;
    } else if (firsttwo(hand, r, 1, pair) || firsttwo(hand, r, 2, pair)) {
      return r;
    }
  }
  pair.anz = 0;
  return 0;
}

int32_t oldmaidLoserOf(const TOldMaidCounts& handcounts, int32_t n) {
  int32_t sum = 0, holder = 0;
  for (int32_t s = 1; s <= n && s < int32_t(handcounts.size()); ++s) {
    sum += handcounts[size_t(s)];
    if (handcounts[size_t(s)] > 0) holder = s;
  }
  // Only a sum of 1 makes holder unique; otherwise it is just the last seat with cards.
  return sum == 1 ? holder : 0;
}

} // namespace games
