// Dezod and Gin Rummy: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeflow.h"

namespace games {

// Never seat 1; the others at the end of a deal.
bool rommeIsOpenHand(int32_t player);

// The settings page of the variant, filled by the shell; unset, the match keeps its seats.
extern TRommePage (*rommepage)(bool ginrummy);

// The game's row of the unit table.
controller::TGameUnit rommeunit();

} // namespace games
