#include "games/rummy/canasta.h"

#include "controller/central.h"
#include "controller/host.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/rummy/canastaki.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

bool caIsOpenHand(int32_t player) {
  if (player == 1 || !cg) return false;
  return cg->gs.phase != 1 && cg->gs.phase != 3 && cg->gs.phasestate == 10;
}

bool caIsWild(const cardtable::TCard& card) { return card.t == 9 || card.t == 14; }
// Until the rules exist: any list of three cards or more.
bool caIsValidMeld(const cardtable::THand64& list) { return list.anz >= 3; }

// Until the rules seat the partners: every seat plays for itself.
bool caSameTeam(int32_t a, int32_t b) { return a == b; }

controller::TGameUnit canastaunit() {
  controller::TGameUnit u;
  u.table.layout = canastalayout();
  u.table.flights = canastaflights();
  u.table.draws = canastadraws();
  u.optionpage = canastaoptions();
  u.table.hands.keepseatbytes = true;
  u.table.picks.meldhitsfirst = true;
  u.table.moves = canastamoves();
  u.views = canastaviews();
  u.aistep = canastaki_step;
  u.dialog.keepstimer = [](int32_t code) { return code == 'R'; }; // the meld prompt takes several answers
  u.table.isopenhand = caIsOpenHand;
  u.table.iswild = caIsWild;
  u.table.isvalidmeld = caIsValidMeld;
  u.table.istrump = skatContractTrump;
  u.look.scorearrowgap = 10;
  u.look.imagecaptionlift = 7;
  u.look.crowdedscores = true;
  // Before the first turn of a deal the meld piles rest without a path offset.
  u.steps.meldsrest = [](const cardtable::TTableRec& gs) {
    return controller::host().canastahistoryempty() && gs.phasestate == 2 && gs.stepvalues[1] == 0;
  };
  // The buttons stand left of the melds, further right while a card waits to be laid.
  u.panels.buttonrow = {135, 60, 0, -130};
  u.panels.ownpicking = true; // the hand's cards are picked by the game's own clicks
  u.results.points.bytotals = true;
  u.melds.rankpiles = u.melds.sideviewrack = true;
  return u;
}

} // namespace games
