/*
 * Passes the human's card selection on after a click and, outside Gin Rummy, lets a right click
 * clear it: cards lowered, both selection lists emptied, state saved, then the empty selection
 * passed on.
 */
#include "games/rummy/rommeclick.h"

#include "cardtable/animation.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeflow.h"

namespace games {

namespace {

constexpr int32_t LOWER = 1;

// Every selected card of the mover's hand goes down again.
void dropselection(const cardtable::THand& sel) {
  cardtable::TSpieler& hand = cardtable::spieler[cg->gs.akspieler];
  for (int32_t i = 1; i <= sel.anz; ++i) {
    // pos is the slot in the hand, counted from 1; one beyond the present hand is skipped.
    const int32_t slot = sel.k[i].pos;
    if (slot >= 1 && slot <= hand.anz) cardtable::liftcard(hand.k[slot].flight, LOWER, cg->gs.akspieler, slot);
  }
}

} // namespace

bool rommeSelectionClick(bool rightbutton, bool closevisible) {
  if (!cg) return false;
  rommeUpdateSelection();
  if (!rightbutton || cg->isgin()) return false;
  // Loaded after the update, so the store below cannot bring back an older selection.
  TRommeState s = rommeLoadState(cg->gs.romme);
  if (s.selmeld.anz == 1 && closevisible) return true;
  dropselection(s.selmeld);
  s.selmeld.anz = 0;
  cg->gs.bl.selhand.anz = 0;
  rommeStoreState(cg->gs.romme, s);
  rommeUpdateSelection();
  return false;
}

} // namespace games
