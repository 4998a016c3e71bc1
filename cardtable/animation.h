// The per-frame step of everything that moves on the table: sliding stacks, lifted and hovering
// cards, the shuffle of the stock and flying cards, with their landing.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

// The animation step of the current frame: 1 / fps / 10. A progress advances by speed x framestep.
extern float framestep;

void animframe();
// The spin angle in degrees, advanced every frame.
extern float spinangle;
// The move the table landed last.
struct TLastArrived {
  TCard code;
  int32_t tostack = 0, toindex = 0, fromstack = 0, fromindex = 0;
};
extern TLastArrived lastarrived;
// Starts sliding live stack 1..20 to placement.
void slidestack(const TPlacement& placement, int32_t stack, int32_t argument);
void slidestep(int32_t stack);
// Lifts (how 0) or lowers (how 1) card index (0: the top card) of live stack.
void liftcard(TFlight& f, int32_t how, int32_t stack, int32_t index);
// One frame of the card in slot index of stack (negative: the shadow's).
void animstep(TTableCard& card, int32_t stack, int32_t index);
// Removes the arrived move slot from the move list.
void finishmove(int32_t slot);

// Does a landing on (tostack, toindex) from fromstack sound effect 10?
bool landingsounds(int32_t fromstack, int32_t tostack, int32_t toindex);
// The meld games seen from the side: flights to and from stack 12 run on a compressed clock.
bool meldsideview();

} // namespace cardtable
