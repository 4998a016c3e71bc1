#include "games/casino/oldmaid.h"

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

bool oldmaidIsOpenHand(int32_t player) {
  if (!cg || cg->gs.phase != 5 || player < 2 || player > cardtable::anzspieler) return false;
  return cardtable::spieler[player].anz > 0;
}

// Until the rules exist: the common layout stands.
void oldmaidPlaceHand(cardtable::TSpieler&, bool, float) {}
void oldmaidTableLayout() {}
void oldmaidTrickLanding() {}
int32_t oldmaidDrawFrom() { return 0; }

controller::TGameUnit oldmaidunit() {
  controller::TGameUnit u;
  u.table.layout = oldmaidlayout();
  u.table.flights = oldmaidflights();
  u.table.draws = askingdraws();
  u.optionpage = oldmaidoptions();
  u.table.picks.drawfromseats = true;
  u.table.moves = askingmoves();
  u.views = oldmaidviews();
  u.table.isopenhand = oldmaidIsOpenHand;
  u.table.placehand = oldmaidPlaceHand;
  u.table.tablelayout = oldmaidTableLayout;
  u.table.tricklanding = oldmaidTrickLanding;
  u.table.istrump = skatContractTrump;
  u.panels.buttonrow.offset = -3;
  u.panels.buttonrow.singlewidth = 185;
  u.results.applause = false;
  return u;
}

} // namespace games
