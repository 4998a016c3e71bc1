// Go Fish: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

bool gofishCanPlayCard(const cardtable::TTableCard& card);
void gofishTableLayout();
void gofishTrickLanding();
// Books on a book pile.
int32_t gofishBookCount(int32_t stack);

// The game's row of the unit table.
controller::TGameUnit gofishunit();

} // namespace games
