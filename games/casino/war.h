// War: what the card table asks of the game.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/typen.h"

namespace games {

bool warCardOpen(int32_t stack, int32_t index);
void warPlaceHand(cardtable::TSpieler& stack, bool open, float n);
void warTableLayout();
void warTrickLanding();
// The text of a seat's plate.
std::string warPlateText(int32_t seat);

} // namespace games
