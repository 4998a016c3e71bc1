// The table's questions with game-specific answers, asked of the running game's rules row, and the
// two render-state helpers of the table drawing.
#pragma once
#include <cstdint>

#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/typen.h"
#include "framework/host.h"

namespace cardtable {

// The render pass in progress (2: shadow volumes, where no hand shows face up).
using framework::renderstate;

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

// Gives the framework the table's player count and its scene draw.
void connectframework();

// Switches a capability on, unless a debug switch of the framework keeps it off.
void glenable(uint32_t cap);
// Clear colour grey level 0..99, alpha 0.
void setcleargrey(int32_t level);

} // namespace cardtable
