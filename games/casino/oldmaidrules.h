// Old Maid rules as plain functions on card lists: the deck, the deal's shares, pairs, the loser and
// the points.
#pragma once
#include <array>
#include <cstdint>

#include "cardtable/gtool.h"
#include "cardtable/typen.h"

namespace games {

constexpr int32_t OMJOKERRANK = 14, OMQUEENRANK = 5;

// The sort key of a card: (5 - suit) x 100 + rank.
int32_t oldmaidSortKey(int32_t suit, int32_t rank);
void oldmaidFillSortKeys(cardtable::TPrlTab& tab);
// The deck from a 52-card list: the Queens of Clubs, Hearts and Diamonds out, or a Joker in.
cardtable::THand oldmaidDeck(const cardtable::THand& deck52, bool joker);
// The cards dealt to seat of n from a deck of size: the first size mod n seats get one more.
int32_t oldmaidShare(int32_t size, int32_t n, int32_t seat);
// The first pair in hand order (two black or two red cards of a rank with colours): its rank, the
// two cards with their hand indices in pos; 0 and an empty pair when none.
int32_t oldmaidFindPair(const cardtable::THand& hand, bool colours, cardtable::THand& pair);
// The seat holding the one card left in all hands (0 unless exactly one is left).
using TOldMaidCounts = std::array<int32_t, 7>;
int32_t oldmaidLoserOf(const TOldMaidCounts& handcounts, int32_t n);

} // namespace games
