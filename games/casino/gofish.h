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
// The seats' piles (stack seat + 14) before each seat, toward the middle of the table where Go
// Fish's stock lies (middle: that placement); Old Maid lays them alike.
void gofishLayPiles(int32_t players, const cardtable::TPlacement& middle);
// Where Go Fish's stock lies: the table's stock place moved to the middle.
cardtable::TPlacement gofishStockPlace(const cardtable::TPlacement& stock);

// What Go Fish and Old Maid, the games of asking the other hands, share in their rows: the
// drawing and the moves of asked cards, the prompts' seat and card counts.
controller::TGameUnit askingunit();
int32_t askingPromptFact(controller::TPromptFact fact, int32_t arg);

// The game's row of the unit table.
controller::TGameUnit gofishunit();

} // namespace games
