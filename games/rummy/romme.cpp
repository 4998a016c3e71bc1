#include "games/rummy/romme.h"

#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "framework/host.h"
#include "games/rummy/rommematch.h"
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

namespace {

// The human's result enters Dezod's or Gin Rummy's list, which is then saved.
std::string rommeHighscore() {
  if (!cg) return "";
  TRommeMatchEnd m;
  m.ginrummy = cg->isgin();
  m.deals = cg->gs.sheet.sheetrows;
  m.total = cg->gs.sheet.totals[1];
  m.final = cg->gs.sheet.finals[1];
  m.strength = controller::host().seatstrength(2);
  m.name = controller::host().playername(1);
  const std::string text = rommeEnterHighscore(controller::highscores, m, controller::host().fragment);
  if (!text.empty()) controller::savehighscores(controller::highscores, framework::host.appdatadir());
  return text;
}

} // namespace

controller::TGameUnit rommeunit() {
  controller::TGameUnit u;
  u.highscore = rommeHighscore;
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
