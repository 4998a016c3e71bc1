// The cards Doppelkopf and Schafkopf share: both decks use the rank codes 1 (seven) to 8 (Ace),
// and a card's points follow its rank alone.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace games {

// The ranks lowest..8 in the suits 1..4, each the given number of times, copy by copy.
cardtable::THand trickDeck(uint8_t lowest, int32_t copies);
// Unter or jack 2, Ober or queen 3, king 4, ten 10, Ace 11, the rest 0.
int32_t trickCardPoints(const cardtable::TCard& c);
int32_t trickHandPoints(const cardtable::THand& h);

} // namespace games
