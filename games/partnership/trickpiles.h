// The table work Doppelkopf and Schafkopf share: a hand sorted by the card order, the trick laid
// into the last-trick pile, the trick collected onto the winner's pile and laid out again.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace games {

// The seat's hand sorted by value, highest first, each card's pos its place.
void resortbyvalue(int32_t seat);
// The trick's cards (the first seats of them) copied into the last-trick pile.
void filllasttrick(int32_t trickstack, int32_t laststack, int32_t seats);
// The trick's cards fly to the winner's pile (stack winner + 6), the last one first.
void collecttrick(int32_t trickstack, int32_t winner);
// The trick's cards at their seats' landing spots again, each higher by step; trick names the seats.
void laytrickagain(int32_t trickstack, const cardtable::THand& trick, int32_t seats, float step);

} // namespace games
