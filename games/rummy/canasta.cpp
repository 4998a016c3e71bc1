/*
 * Ties Canasta to the controller by filling a unit record with its layout, step functions, result
 * texts and answers to the table's questions. The small functions before it answer from the
 * current state and fall back to defaults or zero while another game is running, since the
 * controller may hold on to them. Building the unit also writes the meld rules shared through
 * controller::meldrules.
 */
#include "games/rummy/canasta.h"

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/rummy/canastaend.h"
#include "games/rummy/canastaflow.h"
#include "games/rummy/canastaki.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

bool caIsOpenHand(int32_t player) {
  if (player == 1 || !cg) return false;
  // The result state alone is not enough: in phases 1 and 3 the hands stay closed even then.
  return cg->gs.phase != 1 && cg->gs.phase != 3 && cg->gs.phasestate == csResult;
}

namespace {

bool running() { return cg && cg->gametype == cardtable::gtCanasta; }
// Without a running Canasta the meld test works with the default options instead of reading a
// state that belongs to another game.
TCaOptions options() { return running() ? canastaState().o : TCaOptions{}; }

bool validmeld(const cardtable::THand& meld) { return caIsValidMeld(meld, options()); }

// What the prompt catalogue asks of the deal.
int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  // Has to come first, because everything below reads cg and the Canasta state.
  if (!running()) return 0;
  const TCanastaState s = canastaState();
  const int32_t seat = cg->gs.akspieler;
  switch (fact) {
  case TPromptFact::seat: return seat;
  case TPromptFact::canastatakepile: return s.takemode > 0;
  // Rank 0 in forcedcard means that no card is waiting to be laid.
  case TPromptFact::canastawaiting: return s.forcedcard.t != 0;
  case TPromptFact::canastarow3: return caMayFinish(s);
  case TPromptFact::canastalaidout: return caSideView(seat, s).laidout;
  case TPromptFact::canastalaid: return s.turnpoints;
  case TPromptFact::canastaminimum: return s.minmeld;
  case TPromptFact::playercount: return cg->playercount;
  case TPromptFact::handcards: return cardtable::spieler[seat].anz;
  // The stack number comes from the caller, so one outside 1..STACKCOUNT gives 0 instead of
  // indexing past the stacks.
  case TPromptFact::stackcards: return arg >= 1 && arg <= cardtable::STACKCOUNT ? cardtable::spieler[arg].anz : 0;
  default: return 0;
  }
}

std::string prompttext(controller::TPromptText kind, int32_t arg) {
  // Asked for the waiting card without a running Canasta, this falls through to the empty text;
  // player names need no running game.
  if (kind == controller::TPromptText::waitingcard && running()) return cardtable::cardname(canastaState().forcedcard);
  if (kind == controller::TPromptText::playername) return controller::host().playername(arg);
  return "";
}

void fillmeldrules() {
  controller::TMeldRules& r = controller::meldrules;
  r.caisvalidmeld = validmeld;
  r.casameteam = caSameTeam;
  r.caiswild = caIsWild;
  r.caisteamgame = caIsTeamGame;
  r.teamof = caSide;
}

} // namespace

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
  fillmeldrules();
  u.start = canastaStart;
  u.restore = canastaRestore;
  u.step = canastaStep;
  u.aistep = canastaki_step;
  u.observe = canastaki_observe;
  // s is a copy of the state, so the options read into it take effect only through canastaSave.
  // Loading first keeps the other fields as they were.
  u.readoptions = [] {
    TCanastaState s = canastaState();
    canastaReadOptions(s);
    canastaSave(s);
  };
  u.optionsrefresh = caOptionsRefresh;
  u.listover = canastaListOver;
  u.listhead = canastaListHead;
  u.listrow = canastaListRow;
  u.highscore = canastaHighscore;
  u.prompts.value = promptfact;
  u.prompts.text = prompttext;
  // Both arguments are ignored; the selection is worked out afresh after each click.
  u.selectionclick = [](bool, bool) {
    caUpdateSelection();
    return false;
  };
  u.dialog.keepstimer = [](int32_t code) { return code == 'R'; }; // the meld prompt takes several answers
  u.table.isopenhand = caIsOpenHand;
  u.table.iswild = caIsWild;
  // The table hands over its 64-card list, while the meld rules take a THand, so the list is
  // converted before the test.
  u.table.isvalidmeld = [](const cardtable::THand64& list) {
    cardtable::THand m;
    cardtable::hand64tohand(list, m);
    return validmeld(m);
  };
  u.table.istrump = skatContractTrump;
  u.look.scorearrowgap = 10;
  u.look.imagecaptionlift = 7;
  u.look.crowdedscores = true;
  // Before the first turn of a deal the meld piles rest without a path offset.
  u.steps.meldsrest = [](const cardtable::TTableRec& gs) {
    // All of these must hold: once hcount or stepvalues[1] has left 0, the piles get their path
    // offset again.
    return running() && canastaState().hcount == 0 && gs.phasestate == csMeldStart && gs.stepvalues[1] == 0;
  };
  u.steps.automoveanswers = true;
  // The buttons stand left of the melds, further right while a card waits to be laid.
  u.panels.buttonrow = {135, 60, 0, -130};
  u.panels.ownpicking = true; // the hand's cards are picked by the game's own clicks
  u.ownplatepictures = true; // the plates mark the seat to move through its whole turn
  u.results.points.bytotals = true;
  u.melds.rankpiles = u.melds.sideviewrack = true;
  return u;
}

} // namespace games
