/*
 * Defines the global game pointer, whose linkgame callback sets or clears the card table's two
 * pointers together.
 */
#include "controller/central.h"

namespace {
void linkgame(controller::TCG* state) {
  cardtable::tablegame = state;
  cardtable::tablegs = state ? &state->gs : nullptr;
}
} // namespace

controller::TLinkedPtr<controller::TCG> cg(&linkgame);
controller::TSoundContainer* soundcontainer = nullptr;
controller::TSCReader* scode = nullptr;
