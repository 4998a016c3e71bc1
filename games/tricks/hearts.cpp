/*
 * Binds Hearts to the controller and the card table: one function fills the unit record with row
 * tables, callbacks and display settings, and the others answer what the table and the prompts ask
 * during a game. Answers are worked out from the current game state at each call. The questions
 * about play test cg first and give false, zero or an empty hand without it.
 */
#include "games/tricks/hearts.h"

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/rummy/rommeflow.h"
#include "games/tricks/heartsend.h"
#include "games/tricks/heartsflow.h"
#include "games/tricks/heartski.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

namespace {
constexpr uint8_t PLAYPHASE = 4;
} // namespace

bool heartsIsOpenHand(int32_t player) {
  if (!cg || player < 2 || player > cardtable::anzspieler) return false;
  return cg->gs.phasestate == HTDEALEND || cg->gs.phase == 5;
}

// The hand used is the copy stored when the mover's card was asked for, so the answer rests on the
// same hand as the prompt.
bool heartsCanPlayOn(const TCard& card, const TCard& target) {
  return cg && cg->gs.phase == PLAYPHASE && heartsMayFollowIn(card, target, heartsState().handcopy);
}

bool heartsCanPlayCard(const TTableCard& card) { return cg && cg->gs.phase == PLAYPHASE && heartsIsLegal(card.code); }

// The number of booked deals sets the direction in a cycle of four: after 6 deals 6 % 4 is 2, so
// the seventh passes across.
bool heartsPassAcross() { return cg && cg->gs.sheet.sheetrows % 4 == 2; }

THand heartsAutoPass() {
  if (!cg) return THand{};
  // Raised cards count for seat 1 only when exactly three are up; with two or four the choice
  // falls to heartsChoosePass, as for the other seats.
  const int32_t seat = cg->gs.akspieler;
  if (seat == 1) {
    const THand raised = rummyLiftedCards();
    if (raised.anz == HTPASSCOUNT) return raised;
  }
  return heartsChoosePass(heartsStackCards(seat));
}

namespace {

int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  switch (fact) {
  case TPromptFact::seat: return cg->gs.akspieler;
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  case TPromptFact::handcards: return spieler[cg->gs.akspieler].anz;
  case TPromptFact::localmanual:
    return cg->gs.akspieler == 1 && cg->seatkind(1) == skLocal && !controller::stepsettings().autoplay;
  // 3 is returned for any deal that passes neither left nor right. passround puts no pass prompt
  // in a deal without passing, so a prompt can read it as across.
  case TPromptFact::heartspass: return heartsPassLeft() ? 1 : heartsPassRight() ? 2 : 3;
  case TPromptFact::playercount: return HTSEATS;
  default: return 0;
  }
}

// The own hand stands higher than the table's default, so that every card's index reads; the pass
// line and its button stand above it, clear of the cards raised into the pass.
constexpr float HANDRAISE = 140;
constexpr int16_t DIALOGTOP = 380;
void heartsPlaceHand(cardtable::TSpieler& stack, bool, float) {
  if (stack.nr == 1) stack.base.y -= HANDRAISE;
}

std::string regionfault(const TTableRec& gs, int32_t players) {
  if (players != HTSEATS) return "Hearts is played by four";
  return heartsStateFault(heartsLoadState(gs.hearts));
}

} // namespace

controller::TGameUnit heartsunit() {
  controller::TGameUnit u;
  u.table.layout = heartslayout();
  u.table.flights = heartsflights();
  u.table.draws = heartsdraws();
  u.optionpage = heartsoptions();
  u.table.moves = heartsmoves();
  u.views = heartsviews();
  u.start = heartsStart;
  u.restore = heartsRestore;
  u.step = heartsStep;
  u.createcardai = heartski_create;
  // The state lives in the region as bytes, so it is loaded, changed and stored whole; without the
  // store the options would be lost with the local record.
  u.readoptions = [] {
    THeartsState s = heartsState();
    heartsReadOptions(s);
    heartsSaveState(s);
  };
  u.listover = heartsListOver;
  u.listhead = heartsListHead;
  u.listrow = heartsListRow;
  u.highscore = heartsHighscore;
  u.prompts.value = promptfact;
  u.selectionclick = [](bool, bool) {
    heartsPassSelection();
    return false;
  };
  u.table.isopenhand = heartsIsOpenHand;
  u.table.placehand = heartsPlaceHand;
  u.table.canplayon = [](const TCard& c, const TCard& t, bool) { return heartsCanPlayOn(c, t); };
  u.table.canplaycard = heartsCanPlayCard;
  u.table.passacross = heartsPassAcross;
  u.steps.autoselection = heartsAutoPass;
  u.starts.aiseats = HTSEATS;
  u.panels.buttonrow.offset = 81;
  // The pass line and its button stand between the trick and the raised hand.
  u.dialog.top = DIALOGTOP;
  // The totals are the finals, and the fewest points win.
  u.results.finals = controller::fnTotals;
  u.results.points.lowestwins = true;
  u.results.points.winkey = "f_dialog_spielgewinn2";
  u.saves.regionfault = regionfault;
  return u;
}

} // namespace games
