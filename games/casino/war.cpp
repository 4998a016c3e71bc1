#include "games/casino/war.h"

#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

// Until the rules exist: no card is open, the common layout stands, plates carry no text.
bool warCardOpen(int32_t, int32_t) { return false; }
void warPlaceHand(cardtable::TSpieler&, bool, float) {}
void warTableLayout() {}
void warTrickLanding() {}
std::string warPlateText(int32_t) { return ""; }

controller::TGameUnit warunit() {
  controller::TGameUnit u;
  u.table.layout = warlayout();
  u.table.flights = warflights();
  u.table.draws = wardraws();
  u.optionpage = waroptions();
  u.table.moves = warmoves();
  u.views = warviews();
  u.table.cardfaceup = warCardOpen;
  u.table.placehand = warPlaceHand;
  u.table.tablelayout = warTableLayout;
  u.table.tricklanding = warTrickLanding;
  u.table.istrump = skatContractTrump;
  u.results.finals = controller::fnTotals;
  u.results.points.signs = controller::psPlain;
  return u;
}

} // namespace games
