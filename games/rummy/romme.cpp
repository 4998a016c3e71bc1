#include "games/rummy/romme.h"

#include "controller/central.h"
#include "games/rummy/rommeki.h"
#include "games/tricks/skat.h"

namespace games {

bool rommeIsOpenHand(int32_t player) {
  if (player == 1 || !cg) return false;
  return cg->gs.phase > 1 && cg->gs.phase != 3 && cg->gs.phasestate == 10;
}

// Until the rules exist: any card may be discarded, a drawn card goes last, nobody lays off on
// others, and a selection stays as it is.
bool rommeMayDiscard(const cardtable::TCard&) { return true; }
int32_t rommeInsertPos(const cardtable::THand& hand, const cardtable::TCard&) { return hand.anz + 1; }
bool rommeMayLayOffOthers() { return false; }
// Until the rules exist: any list of three cards or more.
bool rommeIsValidMeld(const cardtable::THand64& list) { return list.anz >= 3; }
void rommeGetSelMeld() {}

controller::TGameUnit rommeunit() {
  controller::TGameUnit u;
  u.aistep = rommeki_step;
  u.table.isopenhand = rommeIsOpenHand;
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard&, bool) { return rommeMayDiscard(c); };
  u.table.canplaycard = [](const cardtable::TTableCard& c) { return rommeMayDiscard(c.code); };
  u.table.insertpos = rommeInsertPos;
  u.table.maylayoffothers = rommeMayLayOffOthers;
  u.table.isvalidmeld = rommeIsValidMeld;
  u.table.istrump = skatContractTrump;
  u.look.scorearrowgap = 10;
  u.look.crowdedscores = true;
  u.look.listcolumns = framework::lcPlain;
  u.look.tallglyphs = true;
  return u;
}

} // namespace games
