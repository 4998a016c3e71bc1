// Globals of the main form that the card table reads and writes: the table's stacks, the player
// count, the display options and the layout track bars.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "framework/options.h"
#include "platform/sysutils.h"

namespace shell {

// The display options (read from the environment's settings by the main form).
struct TEnvParam {
  int32_t deckpicture = 1; // 1 French, 2 German, 3 English
  int32_t cardback = 1;
  int32_t cardsize = 2;    // 1 small, 2 middle, 3 large
  int32_t cardmark = 1;    // above 1: mark cards
  int32_t perspective = 0; // 1 top view, 2 side view, else the standard view
};
extern TEnvParam envparam;

// Players at the table, 1..6; stacks 1..anzspieler are the hands.
extern int32_t anzspieler;
// Table stacks above 10 that are stepped and drawn.
extern int32_t tablestackcount;
// Positions 0..100 of the three layout track bars (50 at rest).
extern int32_t varx, vary, varz;
// The main form's own debug mode (switched by a typed access code).
extern uint8_t formdebugmode;
// Element ids of the human's 55 hand-slot buttons, filled when the in-game dialog is built.
extern int32_t handslotelems[55];

// The framework's options of the main form; defaults while no form exists.
const framework::TTSROptions& appoptions();

bool isvonoben();   // top view
bool isseitlich();  // side view

// The live stacks and their shadows (the target images while cards fly into new places).
extern platform::TRangeArray<cardtable::TSpieler, 1, cardtable::STACKCOUNT> spieler;
extern platform::TRangeArray<cardtable::TSpieler, 1, cardtable::STACKCOUNT> shadowstack;
// Stack n: 1..20 live, -1..-20 the shadow of that stack; anything else is a range error.
cardtable::TSpieler& stackof(int32_t n);

} // namespace shell
