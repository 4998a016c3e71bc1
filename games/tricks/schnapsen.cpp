/*
 * Connects Schnapsen to the card table and the controller: schnapsenunit fills a row of callbacks,
 * and the functions before it answer what the table asks about playable cards, placement,
 * marriages and pile points. They read the live stacks and a copy of the state loaded from the
 * current record, so a change takes effect only once schnapsenSaveState has stored it. Where the
 * state is needed, cg is tested first, because without a controller there is no record to load.
 */
#include "games/tricks/schnapsen.h"

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/schnapsenend.h"
#include "games/tricks/schnapsenflow.h"
#include "games/tricks/schnapsenki.h"
#include "games/tricks/schnapsenrules.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

bool schnapsenCanPlayOn(const TCard& card, const TCard& target) {
  // Phase 4 is the play phase; during the deal no card can be put on another.
  return cg && cg->gs.phase == 4 && schnapsenMayPlayNow(card, target);
}

bool schnapsenCanPlayCard(const TTableCard& card) {
  // An empty trick takes any lead; otherwise the card is measured against the one led, which lies
  // in slot 1.
  if (!cg || spieler[SNTRICK].anz == 0) return true;
  return schnapsenMayPlayNow(card.code, spieler[SNTRICK].k[1].code);
}

void schnapsenTrickLanding() {
  constexpr float SPREAD = 40;
  TSpieler& t = spieler[SNTRICK];
  for (int32_t i = 1; i <= std::min(t.anz, 2); ++i) {
    t.k[i].place.at.x = i == 1 ? -SPREAD : SPREAD;
    t.k[i].place.at.c = 0;
  }
}

void schnapsenTableLayout() {
  // The piles and the talon are shifted relative to their present bases, so these must have been
  // set afresh before each call; a second call on the same bases would shift them again. The
  // trump's base is set outright.
  TPlacement& own = spieler[snPile(1)].base;
  own.x += 1300, own.z += 250, own.c = 195;
  TPlacement& other = spieler[snPile(2)].base;
  other.x += 700, other.c = 0;
  TPlacement& talon = spieler[SNTALON].base;
  talon.x -= 100, talon.z -= 400;
  // The turned trump lies face up across the table under the talon's edge.
  constexpr int32_t TRUMPSPOTS = 2;
  TSpieler& trump = spieler[SNTRUMPCARD];
  trump.base = TPlacement{0, 274, -350, -80, -6, 0};
  // The jitter is the slot's own: a layout (a resize) draws nothing from the game's random numbers.
  constexpr int32_t JITTER[TRUMPSPOTS + 1][3] = {{0, 0, 0}, {-4, 6, 7}, {5, -7, 16}};
  // Slot 1 gets x -4, y 6, z 1 and a turn of 95 + 7 = 102; slot 2 gets z 3 and a turn of 111, so
  // it lies above and slightly askew.
  for (int32_t i = 1; i <= TRUMPSPOTS; ++i) {
    TCardPlace& p = trump.k[i].place;
    p.at.x = float(JITTER[i][0]);
    p.at.y = float(JITTER[i][1]);
    p.at.z = float(2 * i - 1);
    p.at.a = 0, p.at.b = 0;
    p.at.c = float(95 + JITTER[i][2]);
    p.fanned = 0;
  }
  // A closed talon shows the turned trump across it.
  if (cg && schnapsenState().closed && spieler[SNTALON].anz > 0) spieler[SNTALON].k[spieler[SNTALON].anz].place.at.c = 90;
}

bool schnapsenMarriagePartner(int32_t mode, int32_t filter) {
  if (!cg || spieler[SNTRICK].anz != 0) return false;
  TSchnapsenState s = schnapsenState();
  if (s.checking) return false;
  int32_t seat = cg->gs.akspieler, pos = 0;
  // Mode 2 takes the raised card, mode 50 takes res_ii, and mode 103 takes position 3 of seat 2.
  if (mode <= 2) pos = raisedcard;
  else if (mode <= 100) pos = cg->gs.res_ii;
  else seat = 2, pos = mode - 100;
  if (seat != 1 && mode < 20) return false;
  if (mode == 1 && seat == 1) schnapsenPrecompute(pos);
  // The mark is stored before the search, so a call that arrives while it runs stops at the test
  // of checking above.
  s.checking = 1;
  schnapsenSaveState(s);
  const int32_t partner = schnapsenMarriagePartnerOf(schnapsenStackCards(seat), pos, filter);
  s.checking = 0;
  // Without a partner the earlier partnerpos stays in the state, so callers must go by the return
  // value.
  if (partner > 0) s.partnerpos = partner;
  schnapsenSaveState(s);
  return partner > 0;
}

bool schnapsenCardOpen(int32_t seat, int32_t index) {
  // Index 0 is refused here because shown holds 0 while no marriage is open, and the comparison
  // below would match it.
  if (!cg || seat != 2 || index <= 0) return false;
  const TSchnapsenState s = schnapsenState();
  return index == s.shown[1] || index == s.shown[2];
}

void schnapsenPilePointsText(int32_t stack, std::string& text) {
  text.clear();
  if (!cg || stack < snPile(1) || stack > snPile(SNSEATS)) return;
  const int32_t announced = schnapsenState().announced[stack - 6];
  const int32_t points = schnapsenPoints(schnapsenStackCards(stack));
  // With 20 points in the pile and 40 announced the plate reads 60; with no pile points it reads
  // (40), or (0) if nothing was announced.
  text = points > 0 ? std::to_string(points + announced) : "(" + std::to_string(announced) + ")";
}

namespace {

int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const TSchnapsenState s = schnapsenState();
  switch (fact) {
  case TPromptFact::seat: return cg->gs.akspieler;
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  case TPromptFact::handcards: return spieler[cg->gs.akspieler].anz;
  // strict is also set when the talon runs out, so this fact holds then too, not only after a seat
  // has closed.
  case TPromptFact::talonclosed: return s.strict;
  case TPromptFact::maycloses: return s.mayclose;
  case TPromptFact::mayexchange: return schnapsenMayExchange(cg->gs.akspieler);
  case TPromptFact::playercount: return SNSEATS;
  default: return 0;
  }
}

std::string regionfault(const TTableRec& gs, int32_t players) {
  if (players != SNSEATS) return "Schnapsen is played by two";
  return schnapsenStateFault(schnapsenLoadState(gs.schnapsen));
}

} // namespace

controller::TGameUnit schnapsenunit() {
  controller::TGameUnit u;
  u.table.layout = schnapsenlayout();
  u.table.flights = schnapsenflights();
  u.table.draws = schnapsendraws();
  u.optionpage = schnapsenoptions();
  u.table.hands.anysuitfollows = true;
  u.table.moves = schnapsenmoves();
  u.views = schnapsenviews();
  u.start = schnapsenStart;
  u.restore = schnapsenRestore;
  u.step = schnapsenStep;
  u.aistep = schnapsenki_step;
  u.steps.thinkahead = schnapsenThinkAhead;
  // The options go into a copy of the state, which must be stored back or the page's values would
  // be lost.
  u.readoptions = [] {
    TSchnapsenState s = schnapsenState();
    schnapsenReadOptions(s);
    schnapsenSaveState(s);
  };
  u.listover = schnapsenListOver;
  u.listhead = schnapsenListHead;
  u.listrow = schnapsenListRow;
  u.highscore = schnapsenHighscore;
  u.prompts.value = promptfact;
  u.table.anycardselectable = [] { return false; };
  u.table.canplayon = [](const TCard& c, const TCard& t, bool) { return schnapsenCanPlayOn(c, t); };
  u.table.canplaycard = schnapsenCanPlayCard;
  u.table.tricklanding = schnapsenTrickLanding;
  u.table.tablelayout = schnapsenTableLayout;
  u.table.handcardshown = schnapsenCardOpen;
  u.table.cardlifted = [] { schnapsenMarriagePartner(1, 0); };
  u.table.istrump = [](const TCard& c) { return cg && c.f == schnapsenState().trump; };
  // A match counts its totals down from the Bummerl's start value.
  u.starts.starttotal = [](const TTableRec& gs) { return gs.schnapsen.bummerlstart(); };
  u.results.points.signs = controller::psPlain;
  u.results.scoretable = schnapsenScoreTable;
  u.saves.regionfault = regionfault;
  return u;
}

} // namespace games
