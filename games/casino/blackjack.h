// Blackjack and 17 und 4: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

// The card at (stack, index) lies face up.
bool bjCardOpen(int32_t stack, int32_t index);
// Places a Blackjack stack: the shoe, the dealer or a seat on the arc.
void bjPlaceStack(cardtable::TSpieler& stack);
// Signed distance of the seat from the dealer's seat (0 for the dealer and the shoe).
int32_t bjSeatOffset(int32_t seat);
// Angle in degrees of a seat on the table arc.
float bjSeatAngle(int32_t seat);
int32_t bjHandValue(int32_t seat, int32_t which);
bool bjIsBlackjack(int32_t seat);
bool bjNoPlayerLeft();

// The settings page changed or opened: its money rows follow the chosen chip set.
void bjOptionsRefresh(bool is17und4);

// The game's row of the unit table.
controller::TGameUnit blackjackunit();

} // namespace games
