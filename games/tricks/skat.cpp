#include "games/tricks/skat.h"

#include "cardtable/tablerules.h"
#include "controller/central.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/viewrows.h"

namespace games {

using namespace controller;

TSkatGame skatgame;

bool isTrumpCard(const cardtable::TCard& c) { return cardtable::tablerules().istrump(c); }

bool skatContractTrump(const cardtable::TCard& c) {
  const int32_t contract = skatgame.contract;
  constexpr uint8_t jack = 4;
  if (contract >= 1 && contract <= 4) return c.t == jack || c.f == contract;
  if (contract == 11 || contract == 12) return c.t == jack;
  return false;
}

// Until the rules exist: no Skat hand lies open.
bool skatIsOpenHand(int32_t, bool) { return false; }

bool skatAnyCardSelectable() {
  const uint8_t phase = cg ? cg->gs.phase : 0;
  return phase == 6 || phase == 7 || tutorialrunning(); // putting the skat away, or the tutorial
}

bool skatCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }

// Until the rules exist: every card is legal.
bool skatCanPlayCard(const cardtable::TTableCard&) { return true; }

controller::TGameUnit skatunit() {
  controller::TGameUnit u;
  u.table.layout = skatlayout();
  u.table.flights = skatflights();
  u.table.draws = skatdraws();
  u.optionpage = skatoptions();
  u.table.moves = skatmoves();
  u.views = skatviews();
  u.table.isopenhand = [](int32_t seat) { return skatIsOpenHand(seat, false); };
  u.table.anycardselectable = skatAnyCardSelectable;
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) { return skatCanPlayOn(c, t); };
  u.table.canplaycard = skatCanPlayCard;
  u.table.istrump = skatContractTrump;
  u.look.skiplasttrickstate = true;
  u.look.suitcaptions = true;
  u.look.listlift = 8;
  u.look.listcolumns = framework::lcSkat;
  u.steps.aikeepsstacks = true;
  u.results.settlementrow = true;
  return u;
}

} // namespace games
