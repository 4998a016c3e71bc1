// Schwimmen: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

// Every seat but 1 when the hands are shown.
bool schwimmenIsOpenHand(int32_t player);
bool schwimmenCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool schwimmenCanPlayCard(const cardtable::TTableCard& card);

// The game's row of the unit table.
controller::TGameUnit schwimmenunit();

} // namespace games
