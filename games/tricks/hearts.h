// Hearts: the game's row and what the card table asks of it.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

// Seats 2..players once the deal is over or the game has ended.
bool heartsIsOpenHand(int32_t player);
// In the play: may the card follow the led card, is it among the mover's legal cards.
bool heartsCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool heartsCanPlayCard(const cardtable::TTableCard& card);
// The current deal passes across.
bool heartsPassAcross();
// The pass the automatic move makes for the seat asked: seat 1's three raised cards, else the
// computer player's three.
cardtable::THand heartsAutoPass();

// The game's row of the unit table.
controller::TGameUnit heartsunit();

} // namespace games
