// The table's questions with game-specific answers, dispatched on the game type to each game's
// hooks, and the two render-state helpers of the table drawing.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/central.h"

namespace cardtable {

// The render pass in progress (2: shadow volumes, where no hand shows face up).
extern uint8_t renderstate;

// The game whose rules run: the start codes Sechsundsechzig, 17 und 4 and Gin Rummy run as
// Schnapsen, Blackjack and Dezod.
controller::TGameType rulesgame();

// Is that seat's hand drawn face up?
bool isopenhand(int32_t seat);
// May the human select any card of the hand rather than only the legal ones?
bool anycardselectable();
// May card go on target? savedprompt reaches only Mau Mau (judge against the saved prompt).
bool canplayon(const TCard& card, const TCard& target, bool savedprompt);
// May this card of the human's hand be played now?
bool canplaycard(const TTableCard& card);
// The suit that counts on the discard pile.
int32_t topsuit();

// Switches a capability on, unless a debug switch of the framework keeps it off.
void glenable(uint32_t cap);
// Clear colour grey level 0..99, alpha 0.
void setcleargrey(int32_t level);

} // namespace cardtable
