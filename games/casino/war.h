// War: what the card table asks of the game.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

bool warCardOpen(int32_t stack, int32_t index);
void warPlaceHand(cardtable::TSpieler& stack, bool open, float n);
void warTableLayout();
void warTrickLanding();
// The text of a seat's plate.
std::string warPlateText(int32_t seat);

// The game's row of the unit table.
controller::TGameUnit warunit();

} // namespace games
