#include "games/tricks/hearts.h"

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/viewrows.h"

namespace games {

namespace {
constexpr int32_t HEARTSSEATS = 4; // Hearts is played by four
} // namespace

bool heartsIsOpenHand(int32_t player) {
  if (!cg || player < 2 || player > cardtable::anzspieler) return false;
  return cg->gs.phasestate == 99 || cg->gs.phase == 5;
}

// Until the rules exist: no restriction on play, no passing across.
bool heartsCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool heartsCanPlayCard(const cardtable::TTableCard&) { return true; }
bool heartsPassAcross() { return false; }

controller::TGameUnit heartsunit() {
  controller::TGameUnit u;
  u.table.layout = heartslayout();
  u.table.flights = heartsflights();
  u.table.draws = heartsdraws();
  u.optionpage = heartsoptions();
  u.table.moves = heartsmoves();
  u.views = heartsviews();
  u.table.isopenhand = heartsIsOpenHand;
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) { return heartsCanPlayOn(c, t); };
  u.table.canplaycard = heartsCanPlayCard;
  u.table.passacross = heartsPassAcross;
  u.starts.aiseats = HEARTSSEATS;
  u.panels.buttonrow.offset = 81;
  // The totals are the finals, and the fewest points win.
  u.results.finals = controller::fnTotals;
  u.results.points.lowestwins = true;
  u.results.points.winkey = "f_dialog_spielgewinn2";
  return u;
}

} // namespace games
