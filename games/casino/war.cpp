#include "games/casino/war.h"

#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/casino/pokerchips.h"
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

namespace {

using namespace cardtable;

constexpr int32_t STOCK = 11, SPOTS = 54;
// The draw piles by the table stacks' rule, and where they are shown: the camera sees the cloth
// from nearer edge to edge than these piles would lie, so both stand nearer the middle (and the
// won piles with them); the table stacks keep their places.
constexpr float DRAWZ[WARSEATS + 1] = {0, -240, -1640}, SHOWNZ[WARSEATS + 1] = {0, -400, -1180};

float drawz(int32_t seat) { return DRAWZ[seat]; }

TPlacement drawplace(int32_t seat) {
  TPlacement p = spieler[STOCK].base;
  p.x = seat == 1 ? 240 : 410;
  p.z = SHOWNZ[seat];
  p.c = 45;
  return p;
}

void laywonpile(int32_t seat) {
  TSpieler& won = spieler[seat + WARWON];
  TPlacement p = drawplace(seat);
  if (seat == 1) p.x += 880, p.z += 10, p.c += 110;
  else p.x += 60, p.z += 200, p.c += 90;
  won.base = won.current = p;
  for (int32_t j = 1; j <= SPOTS; ++j) {
    TPlacement& at = won.k[j].place.at;
    won.k[j].place = spieler[STOCK].k[j].place;
    at.x = 20 * pkJitter(seat, j, j - seat + 300) - 10;
    at.y = 30 * pkJitter(j, seat, 3 * seat - j + 100) - 15;
    at.c = 20 * pkJitter(j, seat, 13 * j) - 10 + 7 * pkJitter(seat, j, 7 * j);
  }
}

// The turned cards lie in a row away from the other seat's, face-up ones flat.
void laytablestack(int32_t seat) {
  TSpieler& table = spieler[seat + WARTABLE];
  TPlacement p = drawplace(seat);
  p.z = 0.14f * drawz(seat) - 590, p.c = 0;
  p.x = seat == 1 ? 375 : 525;
  table.base = table.current = p;
  const float dir = seat == 1 ? -1 : 1;
  for (int32_t j = 1; j <= SPOTS; ++j) {
    TPlacement& at = table.k[j].place.at;
    table.k[j].place = spieler[STOCK].k[j].place;
    at.x += dir * 45 * float(j - 1);
    at.z = 0.2f * float(j) + 2;
    if (warCardOpen(seat + WARTABLE, j)) at.a = 0;
  }
}

} // namespace

void warPlaceHand(cardtable::TSpieler& stack, bool, float) {
  const cardtable::TSpieler& stock = cardtable::spieler[STOCK];
  for (int32_t j = 1; j <= SPOTS; ++j) stack.k[j].place = stock.k[j].place;
  if (stack.nr >= 1 && stack.nr <= WARSEATS) stack.base = drawplace(stack.nr);
}

void warTableLayout() {
  if (!cg || cg->gametype != cardtable::gtWar) return;
  warSetFaces(0, 0);
  for (int32_t seat = 1; seat <= WARSEATS; ++seat) {
    // The hands were laid out before the stock: their cards take its spots now.
    for (TSpieler* pile : {&spieler[seat], &shadowstack[seat]}) {
      warPlaceHand(*pile, false, 0);
      pile->current = pile->base;
    }
    laywonpile(seat);
    laytablestack(seat);
  }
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
