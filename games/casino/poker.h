// Poker: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "controller/gameunit.h"

namespace games {

// Never seat 1; computer seats at the showdown.
bool pkIsOpenHand(int32_t player);
// Poker or Blackjack: the games played with chips.
bool pkIsChipGame();
bool pkFastForward();
float pkSpeedFactor();
// Lift of a card of the best hand of the seat under the pointer (0 none).
float pkCardHighlight(int32_t stack, int32_t index);
// The seat whose plate is under the pointer, or 0.
int32_t pkSeatAtMouse();
bool pkShowdownSeat(int32_t seat);

// The game's row of the unit table.
controller::TGameUnit pokerunit();

} // namespace games
