#include "games/casino/war.h"

#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/casino/warflow.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

bool warCardOpen(int32_t stack, int32_t index) {
  if (!cg) return false;
  int32_t st = std::abs(stack);
  if (cg->gs.subphase == 7 && cg->gs.phasestate == 2) return true; // the human looks at the war
  if (st > WARTABLE) st -= WARTABLE;
  else return false; // the piles lie face down
  return warFaceFlag(cg->gs, st, index);
}

void warPlaceHand(cardtable::TSpieler& stack, bool, float) {
  const cardtable::TSpieler& stock = cardtable::spieler[11];
  for (int32_t j = 1; j <= 54; ++j) stack.k[j].place = stock.k[j].place;
}

void warTableLayout() {
  if (cg && cg->gametype == cardtable::gtWar) warSetFaces(0, 0);
}

void warTrickLanding() {}

std::string warPlateText(int32_t seat) {
  if (!cg || seat < 1 || seat > WARSEATS) return "";
  return controller::host().fragment("f_war_wars") + " " + std::to_string(warLoadState(cg->gs).wars[seat]);
}

controller::TGameUnit warunit() {
  controller::TGameUnit u;
  u.table.layout = warlayout();
  u.table.flights = warflights();
  u.table.draws = wardraws();
  u.optionpage = waroptions();
  u.table.moves = warmoves();
  u.views = warviews();
  u.start = warStart;
  u.restore = warRestore;
  u.step = warStep;
  // The computer seats answer with the controller's random move.
  u.aistep = [] { controller::host().randommove(false); };
  u.listover = warListOver;
  u.listhead = warListHead;
  u.listrow = warListRow;
  u.highscore = warHighscore;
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
