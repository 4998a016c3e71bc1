// Mau Mau and Crazy Eights: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

// Every seat but 1 once the deal is over.
bool maumauIsOpenHand(int32_t player);
bool maumauAnySelectable();
// savedprompt: judge against the saved copy of the prompt instead of the open one.
bool maumauCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target, bool savedprompt);
bool maumauCanPlayCard(const cardtable::TTableCard& card);
// The special action bound to the card's rank: 0, or 31 draw cards, 32 skip, 33 choose a suit.
int32_t maumauSpecialOf(const cardtable::TCard& card);

// The game's row of the unit table.
controller::TGameUnit maumauunit();

} // namespace games
