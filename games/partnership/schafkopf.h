// Schafkopf: what the card table asks of the game.
#pragma once
#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

bool schafkopfIsTrump(const cardtable::TCard& c);
bool schafkopfCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool schafkopfCanPlayCard(const cardtable::TTableCard& card);

// The game's row of the unit table.
controller::TGameUnit schafkopfunit();

} // namespace games
