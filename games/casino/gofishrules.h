// Go Fish rules as plain functions on card lists: the sort keys, books, the seat order, the cards a
// seat hands over and what the computer player counts.
#pragma once
#include <array>
#include <cstdint>

#include "cardtable/gtool.h"
#include "cardtable/typen.h"

namespace games {

// The sort key of a card: (30 - rank weight) x 4 + suit weight.
int32_t gofishSortKey(int32_t suit, int32_t rank);
// Writes the keys into both priority tables.
void gofishFillSortKeys(cardtable::TPrlTab& tab, cardtable::TPrlTab& tab0);

// The first card of the hand (in hand order) of whose rank the hand holds at least size cards:
// its rank, with the first size cards of that rank (hand indices in pos) in book; 0 when none.
int32_t gofishFindBook(const cardtable::THand& hand, int32_t size, cardtable::THand& book);
// The hand's cards of rank, in hand order, hand indices in pos.
cardtable::THand gofishRankCards(const cardtable::THand& hand, int32_t rank);
// The hand with the cards of rank last, each group in hand order.
cardtable::THand gofishRankLast(const cardtable::THand& hand, int32_t rank);
// Books on a pile of cards.
int32_t gofishBooks(int32_t pilecards, bool pairs);

// The a-th seat after (forward) or before seat, wrapping within 1..players; seat order 2 swaps them.
int32_t gofishSeatFrom(int32_t seat, int32_t a, bool forward, int32_t seatorder, int32_t players);

// Cards of each rank 1..13 (index 0 unused).
using TRankCounts = std::array<int32_t, 14>;
TRankCounts gofishRankCounts(const cardtable::THand& hand);

} // namespace games
