// Go Fish: the game's row and what the card table asks of it.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

bool gofishCanPlayCard(const cardtable::TTableCard& card);
void gofishTableLayout();
void gofishTrickLanding();
// Books on a seat's book pile (seat 1..6 or its pile 15..20).
int32_t gofishBookCount(int32_t stack);
// The seats' piles (stack seat + 14) before each seat, toward the stock; Old Maid lays them alike.
void gofishLayPiles(int32_t players);

// The game's row of the unit table.
controller::TGameUnit gofishunit();

} // namespace games
