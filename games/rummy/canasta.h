// Canasta: the game's row of the unit table and what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

// Never seat 1; the others at the end of a deal.
bool caIsOpenHand(int32_t player);

// The game's row of the unit table.
controller::TGameUnit canastaunit();

} // namespace games
