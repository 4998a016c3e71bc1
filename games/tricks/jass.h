// Jass: what the card table asks of the game.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

bool jassCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool jassCanPlayCard(const cardtable::TTableCard& card);
// The card points of a trick pile, drawn on the pile.
void jassPilePointsText(int32_t stack, std::string& text);

// The game's row of the unit table.
controller::TGameUnit jassunit();

} // namespace games
