#include "games/casino/poker.h"

#include "controller/central.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/pagerows.h"
#include "games/viewrows.h"

namespace games {

namespace {
constexpr int32_t POKERSTART = 150; // chips each seat starts a match with
} // namespace

// Asked of the running game's row: 17 und 4 runs on Blackjack's rules but without chips.
bool pkIsChipGame() { return controller::gameunit(controller::currentgame()).table.chipgame; }

// Until the rules exist: no hole card is shown, no fast-forward, nothing highlighted.
bool pkIsOpenHand(int32_t) { return false; }
bool pkFastForward() { return false; }
float pkSpeedFactor() { return 1; }
float pkCardHighlight(int32_t, int32_t) { return 0; }
int32_t pkSeatAtMouse() { return 0; }
int32_t pkChipColumn(int32_t, int32_t) { return 0; }
bool pkShowdownSeat(int32_t) { return false; }

controller::TGameUnit pokerunit() {
  controller::TGameUnit u;
  u.table.layout = pokerlayout();
  u.table.flights = pokerflights();
  u.table.draws = pokerdraws();
  u.views = pokerviews();
  u.optionpage = pokeroptions();
  u.table.hands.trumpsinsuit64 = u.table.hands.acelowstraights = true;
  u.table.isopenhand = pkIsOpenHand;
  u.table.speedfactor = [] { return pkFastForward() ? pkSpeedFactor() : 1.0f; };
  u.table.chipgame = true;
  // The raise prompt moves the dialog; its arrows change the raise, which travels with the choice.
  u.dialog.ownplace = true;
  u.dialog.arrows = controller::daRaise;
  u.dialog.choicevalue = controller::cvRaise;
  u.look.listshift = 200;
  // A left seat folds or checks with the first option; the test situation is taken before each turn.
  u.steps.absentanswersfirst = u.steps.recordssituation = true;
  u.starts.starttotal = [](const cardtable::TTableRec&) { return POKERSTART; };
  u.panels.suitbuttons = {{{80, 20}, {110, 110}, {110, 230}, {80, 390}}};
  u.panels.germansuitbuttons = {{{80, 20}, {140, 110}, {130, 260}, {100, 438}}};
  // The focus buttons stand for the seats still at the table.
  u.panels.seatbutton = [](const cardtable::TTableRec& gs, int32_t seat) { return gs.poker.inmatch(seat) != 0; };
  return u;
}

} // namespace games
