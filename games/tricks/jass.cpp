/*
 * Assembles the record through which the controller runs Jass: layout, moves, start, step,
 * prompts, game list and saves. Many entries are functions of the other Jass units; those defined
 * here answer short questions of the table and the prompts. They load a fresh copy of the state
 * from the region on demand, so they see what was last saved there, not what a running step still
 * holds.
 */
#include "games/tricks/jass.h"

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/jassend.h"
#include "games/tricks/jassflow.h"
#include "games/tricks/jasski.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

bool jassCanPlayOn(const TCard& card, const TCard&) { return cg && cg->gs.phase == JPHPLAY && jassMayPlayNow(card); }

bool jassCanPlayCard(const TTableCard& card) { return cg && cg->gs.phase == JPHPLAY && jassMayPlayNow(card.code); }

void jassPilePointsText(int32_t stack, std::string& text) {
  // Cleared first, so a stack that is no trick pile leaves no old text behind.
  text.clear();
  if (!cg || stack < jassPile(1) || stack > jassPile(JASSSEATS)) return;
  text = std::to_string(jassHandPoints(jassStackCards(stack), jassState().mode));
}

namespace {

int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const TJassState s = jassState();
  switch (fact) {
  case TPromptFact::seat: return cg->gs.akspieler;
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  case TPromptFact::handcards: return spieler[cg->gs.akspieler].anz;
  case TPromptFact::weiscount: return s.weiscount;
  case TPromptFact::weiscode: return arg >= 1 && arg <= JASSWEISOPTIONS ? s.weiscodes[arg] : 0;
  case TPromptFact::jassmode:
    // Here arg is a mode, and the answer is whether the options allow it; a mode without an option
    // of its own gives 0.
    return arg == jmObenabe ? s.obenabe : arg == jmUndenufe ? s.undenufe : arg == jmSlalom ? s.slalom : 0;
  case TPromptFact::playercount: return JASSSEATS;
  default: return 0;
  }
}

std::string prompttext(controller::TPromptText kind, int32_t arg) {
  if (kind == controller::TPromptText::weiscaption)
    return cg && arg >= 1 && arg <= JASSWEISOPTIONS ? jassState().weistexts[arg].str() : std::string();
  return controller::commonprompttext(kind, arg);
}

std::string regionfault(const TTableRec& gs, int32_t players) {
  // The player count is settled before the region is read as a Jass state.
  if (players != JASSSEATS) return "Jass is played by four";
  return jassStateFault(jassLoadState(gs.jass));
}

} // namespace

controller::TGameUnit jassunit() {
  controller::TGameUnit u;
  u.table.layout = jasslayout();
  u.table.flights = jassflights();
  u.table.draws = jassdraws();
  u.table.draws.piletext = jassPilePointsText;
  u.optionpage = jassoptions();
  u.table.moves = jassmoves();
  u.views = jassviews();
  u.start = jassStart;
  u.restore = jassRestore;
  u.step = jassStep;
  u.aistep = jasski_step;
  // jassState returns a copy, so the options read into it must be saved back or they are lost.
  u.readoptions = [] {
    TJassState s = jassState();
    jassReadOptions(s);
    jassSaveState(s);
  };
  u.optionsrefresh = jassOptionsRefresh;
  u.listover = jassListOver;
  u.listhead = jassListHead;
  u.listrow = jassListRow;
  u.highscore = jassHighscore;
  u.prompts.value = promptfact;
  u.prompts.text = prompttext;
  u.table.anycardselectable = [] { return false; };
  u.table.canplayon = [](const TCard& c, const TCard& t, bool) { return jassCanPlayOn(c, t); };
  u.table.canplaycard = jassCanPlayCard;
  // The cg test comes first because jassState reads through cg.
  u.table.istrump = [](const TCard& c) { return cg && jassIsTrump(c, jassState().mode); };
  u.results.points.signs = controller::psPlain;
  u.results.scoretable = jassScoreTable;
  u.saves.regionfault = regionfault;
  return u;
}

} // namespace games
