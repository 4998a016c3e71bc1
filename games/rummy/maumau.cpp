#include "games/rummy/maumau.h"

#include "controller/central.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

bool maumauIsOpenHand(int32_t player) { return player != 1 && cg && cg->gs.phasestate == 99; }

bool maumauAnySelectable() { return false; }

// Until the rules exist: every card goes on every card, and no rank carries a special action.
bool maumauCanPlayOn(const cardtable::TCard&, const cardtable::TCard&, bool) { return true; }
bool maumauCanPlayCard(const cardtable::TTableCard&) { return true; }
int32_t maumauSpecialOf(const cardtable::TCard&) { return 0; }

controller::TGameUnit maumauunit() {
  controller::TGameUnit u;
  u.table.layout = maumaulayout();
  u.table.flights = maumauflights();
  u.table.draws = maumaudraws();
  u.views = maumauviews();
  u.optionpage = maumauoptions();
  u.table.isopenhand = maumauIsOpenHand;
  u.table.anycardselectable = maumauAnySelectable;
  u.table.canplayon = maumauCanPlayOn;
  u.table.canplaycard = maumauCanPlayCard;
  u.table.topsuit = [](const cardtable::TTableCard& top) {
    // A wished suit counts while the card that wished it lies on top.
    const int32_t wished = cg ? cg->gs.maumau.wishedsuit() : 0;
    if (wished != 0 && maumauSpecialOf(top.code) == 33) return wished;
    return int32_t(top.code.f);
  };
  u.table.istrump = skatContractTrump;
  u.look.crowdedscores = true;
  u.look.listcolumns = framework::lcPlain;
  u.results.finals = controller::fnBestLead;
  return u;
}

} // namespace games
