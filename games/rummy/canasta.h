// Canasta: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

// Never seat 1; the others at the end of a deal.
bool caIsOpenHand(int32_t player);
// Twos and Jokers are wild.
bool caIsWild(const cardtable::TCard& card);
// The card list is a valid meld.
bool caIsValidMeld(const cardtable::THand64& list);
// Seats a and b play on the same side.
bool caSameTeam(int32_t a, int32_t b);

// The game's row of the unit table.
controller::TGameUnit canastaunit();

} // namespace games
