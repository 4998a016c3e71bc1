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
// How far a card of the best hand of the seat under the pointer rises (its marker's fade; 0 none):
// the human's at any time the flags are set, another seat's once its hand lies open.
float pkCardHighlight(int32_t stack, int32_t index);
// The seat in the hand whose plate is under the pointer (window pixels), or 0; without a point the
// one found last.
int32_t pkSeatAtMouse(int32_t x, int32_t y);
int32_t pkSeatAtMouse();
bool pkShowdownSeat(int32_t seat);

// The game's row of the unit table.
controller::TGameUnit pokerunit();

} // namespace games
