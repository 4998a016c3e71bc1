// Action submission and move completion: every action passes TCG::input, checked once.
#include <limits>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "framework/achtung.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "cardtable/skat_1.h"

namespace controller {

namespace {

// input narrows both results to int16_t, so 32768 has to be refused beforehand or it would arrive
// as -32768.
bool fitsint16(int32_t v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

// A game without a keepsopen hook gives false, so its dialog closes.
bool keepsdialog(TGameType g, const TAction& a) {
  const auto keeps = gameunit(g).dialog.keepsopen;
  return keeps && keeps(a.res_ii);
}

} // namespace

std::string actionfault(const TAction& a) {
  if (!fitsint16(a.res_i) || !fitsint16(a.res_ii)) return "Wert außerhalb des Bereichs";
  const auto outside = [](int32_t v, int32_t lo, int32_t hi) { return v < lo || v > hi; };
  switch (a.kind) {
  case akHandCard:
  case akTableCard:
    // Stack 0 and card 0 pass as well; movedone likewise treats stack 0 as a case of its own.
    if (outside(a.res_i, 0, cardtable::STACKCOUNT) || outside(a.res_ii, 0, cardtable::HANDMAX))
      return "Stapel oder Karte außerhalb des Bereichs";
    break;
  case akSelection:
    if (outside(a.selection.anz, 0, cardtable::HANDMAX)) return "Auswahl außerhalb des Bereichs";
    break;
  case akTrickTaken:
    if (outside(a.res_i, 1, MAXSEATS)) return "Spieler außerhalb des Bereichs";
    break;
  case akChip:
    // The pair (7, 10) passes, (7, 6) and (2, 3) do not.
    if ((a.res_i != 1 && a.res_i != 7) || !(a.res_ii == 10 || (a.res_ii >= 1 && a.res_ii <= 5)))
      return "Chip außerhalb des Bereichs";
    break;
  default:
    break; // other kinds are never accepted and need no range
  }
  return "";
}

void TCG::input(uint8_t kind, int32_t res_i, int32_t res_ii, const cardtable::THand* hand, bool noforward,
                bool keeptimer) {
  TAction a;
  a.kind = kind;
  a.res_i = res_i;
  a.res_ii = res_ii;
  // Without a hand the selection keeps its default, an empty list.
  if (hand) a.selection = *hand;
  a.noforward = noforward;
  a.keeptimer = keeptimer;
  input(a);
}

// akSelection counts as not accepted: input still stores and forwards it, but the prompt stays
// open and the results in gs stay untouched.
bool TCG::acceptable(const TAction& a) const {
  switch (a.kind) {
  case akHandCard: return gs.bl.handinput != 0;
  case akTableCard: return gs.bl.tableinput != 0;
  case akChoice:
  case akTrickTaken:
  case akChip: return true;
  default: return false;
  }
}

void TCG::input(const TAction& a) {
  // Range faults return before anything in gs changes; the seat on turn is tested too, because
  // forward looks up its kind.
  std::string fault = actionfault(a);
  if (fault.empty() && (gs.akspieler < 1 || gs.akspieler > MAXSEATS)) fault = "Spieler am Zug außerhalb des Bereichs";
  if (!fault.empty()) {
    framework::achtung("ACHTUNG! TCG.input: " + fault + " (Art " + std::to_string(a.kind) + ", " +
                       std::to_string(a.res_i) + ", " + std::to_string(a.res_ii) + ")");
    return;
  }
  if (!a.keeptimer && host().isnetgame()) {
    // The limit stops unless the game's keepstimer hook asks to keep it for the open prompt; a
    // game without the hook always stops it.
    const auto keeps = gameunit(gametype).dialog.keepstimer;
    if (!keeps || !keeps(gs.bl.promptcode)) host().stoptimelimit();
  }
  // Must come before forward, which sends gs.bl.selhand and not the action's own selection.
  if (a.kind == akSelection) gs.bl.selhand = a.selection;
  const bool accepted = acceptable(a);
  if (accepted) {
    // Results and state are written before the observer is called, so it already sees the answered
    // prompt.
    gs.inputstate = isFree;
    gs.res_i = int16_t(a.res_i);
    gs.res_ii = int16_t(a.res_ii);
    gs.res_kind = a.kind;
    if (keepsdialog(gametype, a)) host().keepingamedialog();
    else host().hideingamedialog();
    // The observer's consistency box runs frames: an action of one of them is not observed inside.
    static bool observing = false;
    if (auto observe = gameunit(gametype).observe; observe && !observing) {
      observing = true;
      observe(a.kind, a.res_i, a.res_ii);
      observing = false;
    }
  }
  // A refused click is not passed on: the peers, whose inputs may be open, would take it.
  if (accepted || a.kind == akSelection) forward(a);
  host().resetturntick();
}

void TCG::forward(const TAction& a) {
  // A taken trick is never sent, nor is a choice that leaves the dialog open.
  if (!host().isnetgame() || a.noforward || a.kind == akTrickTaken) return;
  if (a.kind == akChoice && keepsdialog(gametype, a)) return;
  const int32_t ak = gs.akspieler;
  const uint8_t kind = seatkind(ak);
  const bool chef = host().ischef();
  // Each action should go out from one machine: seat 1 is sent by its own player, a computer seat
  // by the chef alone. For a remote seat the chef steps in only when it is disconnected and nobody
  // is waiting for it.
  const bool send = ak == 1 || (chef && kind == skComputer) ||
                    (chef && kind == skRemote && host().isdisconnected(ak, true) && !host().iswaiting());
  if (send) host().sendinput(a.kind, a.res_i, a.res_ii, gs.bl.selhand);
}

void TCG::movedone(int32_t stack, int32_t index) {
  // Both stack and index must match the announced last move; other landings leave the announcement
  // standing.
  if (!gs.pendingmove || stack != gs.lastmovestack || index != gs.lastmoveindex) return;
  // Compacting comes first, while the announcement still stands; stack 0 has nothing to compact.
  if (stack != 0) cardtable::compactstack(stack);
  gs.lastmovestack = 0;
  gs.lastmoveindex = 0;
  gs.pendingmove = 0;
}

} // namespace controller
