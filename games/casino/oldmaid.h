// Old Maid: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

// At the end of the game, seats 2..players whose hand still holds cards.
bool oldmaidIsOpenHand(int32_t player);
void oldmaidPlaceHand(cardtable::TSpieler& stack, bool open, float n);
void oldmaidTableLayout();
// The next seat in draw direction that still holds cards (0: none).
int32_t oldmaidDrawFrom();

// The game's row of the unit table.
controller::TGameUnit oldmaidunit();

} // namespace games
