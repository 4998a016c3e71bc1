#include "games/rummy/schwimmen.h"

#include "controller/central.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

bool schwimmenIsOpenHand(int32_t player) { return player != 1 && cg && cg->gs.phasestate == 31; }

// Any card may be exchanged with any middle card.
bool schwimmenCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool schwimmenCanPlayCard(const cardtable::TTableCard&) { return true; }

controller::TGameUnit schwimmenunit() {
  controller::TGameUnit u;
  u.table.layout = schwimmenlayout();
  u.table.flights = schwimmenflights();
  u.table.moves = schwimmenmoves();
  u.views = schwimmenviews();
  u.optionpage = schwimmenoptions();
  u.table.isopenhand = schwimmenIsOpenHand;
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) {
    return schwimmenCanPlayOn(c, t);
  };
  u.table.canplaycard = schwimmenCanPlayCard;
  u.table.istrump = skatContractTrump;
  u.look.crowdedscores = true;
  u.look.listcolumns = framework::lcPlain;
  u.results.settlementrow = true;
  return u;
}

} // namespace games
