// Dezod and Gin Rummy: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"
#include "games/rummy/rommedeal.h"

namespace games {

// Never seat 1; the others at the end of a deal.
bool rommeIsOpenHand(int32_t player);
bool rommeMayDiscard(const cardtable::TCard& card);
// Where a drawn card goes into the human's hand.
int32_t rommeInsertPos(const cardtable::THand& hand, const cardtable::TCard& card);
bool rommeMayLayOffOthers();
// The card list is a valid meld.
bool rommeIsValidMeld(const cardtable::THand64& list);
// Arranges the local player's selected hand cards as a meld.
void rommeGetSelMeld();

// The settings page of the variant, filled by the shell; unset, the match keeps its seats.
extern TRommePage (*rommepage)(bool ginrummy);

// The game's row of the unit table.
controller::TGameUnit rommeunit();

} // namespace games
