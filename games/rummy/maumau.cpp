/*
 * Binds Mau Mau to the controller and the card table. maumauunit fills a row of callbacks, some
 * pointing straight at the flow, end and computer-player code, others at the small adapters here.
 * The adapters load the state from the game record when called and pass it to the rules together
 * with a view of the prompt, so they keep no state of their own. Many of them can be called while
 * cg is null and then give a neutral answer. Settings come from the shell's page hook or, while
 * that is unset, from a default page.
 */
#include "games/rummy/maumau.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/pagerows.h"
#include "games/rummy/maumauend.h"
#include "games/rummy/maumauflow.h"
#include "games/rummy/maumauki.h"
#include "games/rummy/maumaurules.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

TMauMauPage (*maumaupage)() = nullptr;
void (*maumaupagewrite)(const TMauMauPage& page) = nullptr;

TMauMauPage maumauDefaultPage() {
  TMauMauPage page;
  // The entry is one less than the seat count: four players give entry 3, and a count of 0 or 1
  // still gives entry 1.
  if (cg) page.playersentry = std::max(1, cg->playercount - 1);
  return page;
}

// Changes only the caller's s, so the caller has to save it. The seat count takes effect at once,
// in cg and in the table's anzspieler together, as both are used as the number of seats. cg must
// not be null.
void maumauReadOptions(TMauMauState& s) {
  int32_t players = 0;
  maumauReadPage(maumaupage ? maumaupage() : maumauDefaultPage(), s, players);
  cg->playercount = cardtable::anzspieler = players;
}

void maumauOptionsRefresh(int32_t element, int32_t direction) {
  if (!maumaupage) return;
  const TMauMauPage page = maumaupage();
  // On the page entry 2 is sorting by rank.
  if (framework::gamemode != 0) maumauSetSortMode(page.sortentry == 2);
  const TMauMauPage sound = maumauRefreshPage(page, element, direction != 0);
  if (maumaupagewrite) maumaupagewrite(sound);
}

bool maumauIsOpenHand(int32_t player) {
  return player != 1 && cg && cg->gs.phasestate == MMDEALOVER;
}

bool maumauAnySelectable() { return false; }

namespace {

// Can the seat to move play a card under the prompt being built (its code is set already)?
bool playableunderbuild() {
  const TMauMauState s = maumauState();
  TMauMauPromptView v;
  v.code = cg->gs.bl.promptcode;
  // The view is put together by hand because the prompt is still being built: only its code can be
  // relied on, so the option flag is derived from that.
  v.hasoptions = v.code == mpDraw || v.code == mpSkip;
  cardtable::TSpieler& h = cardtable::spieler[cg->gs.akspieler];
  cardtable::hand_fromdisplay(h);
  const cardtable::TCard top = cardtable::gettopcard().code;
  for (int32_t i = 1; i <= h.hand.anz; ++i)
    if (maumauMayPlay(h.hand.k[i], top, s, v, maumauMauMissed(s))) return true;
  return false;
}

int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const int32_t seat = cg->gs.akspieler;
  switch (fact) {
  case TPromptFact::seat: return seat;
  // arg comes from the caller, so a stack number outside the table counts as empty instead of
  // indexing past the array.
  case TPromptFact::stackcards: return arg >= 1 && arg <= cardtable::STACKCOUNT ? cardtable::spieler[arg].anz : 0;
  case TPromptFact::handcards: return cardtable::spieler[seat].anz;
  case TPromptFact::playable: return playableunderbuild();
  case TPromptFact::lastcardsaid: return seat >= 1 && seat <= MAUMAUSEATS ? maumauState().saidmau[seat] : 0;
  case TPromptFact::pendingdraw: return maumauState().pending;
  case TPromptFact::playercount: return cg->playercount;
  default: return 0;
  }
}


} // namespace

bool maumauCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target, bool savedprompt) {
  if (!cg) return true;
  const TMauMauState s = maumauState();
  // The saved copy is judged as not live, the open prompt as live.
  return maumauMayPlay(card, target, s, maumauViewOf(savedprompt ? cg->gs.blcopy : cg->gs.bl, !savedprompt),
                       maumauMauMissed(s));
}

bool maumauCanPlayCard(const cardtable::TTableCard& card) { return maumauMayPlayNow(card.code, false); }

int32_t maumauSpecialOf(const cardtable::TCard& card) {
  return cg ? maumauSpecialOf(card, maumauState().specialrank) : 0;
}

controller::TGameUnit maumauunit() {
  controller::TGameUnit u;
  u.table.layout = maumaulayout();
  u.table.flights = maumauflights();
  u.table.draws = maumaudraws();
  u.views = maumauviews();
  u.optionpage = maumauoptions();
  u.start = maumauStart;
  u.restore = maumauRestore;
  u.step = maumauStep;
  u.aistep = maumauki_step;
  u.readoptions = [] {
    // The options are written into a loaded copy; without the save afterwards they would be lost.
    TMauMauState s = maumauState();
    maumauReadOptions(s);
    maumauSaveState(s);
  };
  u.optionsrefresh = maumauOptionsRefresh;
  // Here mode 1 is by rank, unlike the settings page, where it is entry 2.
  u.sortmode = [](int32_t mode) { maumauSetSortMode(mode == 1); };
  u.listover = maumauListOver;
  u.listhead = maumauListHead;
  u.listrow = maumauListRow;
  u.highscore = maumauHighscore;
  u.prompts.value = promptfact;
  u.prompts.text = controller::commonprompttext;
  u.table.isopenhand = maumauIsOpenHand;
  u.table.anycardselectable = maumauAnySelectable;
  u.table.canplayon = maumauCanPlayOn;
  u.table.canplaycard = maumauCanPlayCard;
  u.table.topsuit = [](const cardtable::TTableCard& top) {
    // A wished suit counts while the card that wished it lies on top.
    const int32_t wished = cg ? cg->gs.maumau.wishedsuit() : 0;
    if (wished != 0 && maumauSpecialOf(top.code) == msChooseSuit) return wished;
    return int32_t(top.code.f);
  };
  u.table.istrump = skatContractTrump;
  u.look.crowdedscores = true;
  u.look.listcolumns = framework::lcPlain;
  u.results.finals = controller::fnBestLead;
  return u;
}

} // namespace games
