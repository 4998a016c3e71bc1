/*
 * Joins the asking game to the controller and places its piles on the table. askingunit fills the
 * part of the game unit that gofishunit starts from and then completes with start, step, options,
 * saves and its own prompt facts. The fact functions change nothing and answer 0 while cg is null.
 * Pile positions are derived from the seats and from the stock after it has been moved.
 */
#include "games/casino/gofish.h"

#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/casino/gofishend.h"
#include "games/casino/gofishflow.h"
#include "games/casino/gofishki.h"
#include "games/casino/gofishrules.h"
#include "games/drawrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

// Any hand card may be asked for.
bool gofishCanPlayCard(const TTableCard&) { return true; }

void gofishLayPiles(int32_t players, const TPlacement& middle) {
  const int32_t n = std::clamp(players, 1, GFMAXSEATS);
  const TSpieler& stock = spieler[GFSTOCK];
  constexpr int32_t PILECARDS = 52;
  for (int32_t s = 1; s <= n; ++s) {
    TSpieler& pile = spieler[gofishPile(s)];
    const TPlacement& seat = spieler[s].base;
    TPlacement p = seat;
    // Seat 1's pile is shifted by a fixed step; the others move from their seat 6 percent towards
    // the middle in x and 10 percent in z. A seat at x 1000 with the middle at 0 gets its pile at
    // 940.
    if (s == 1) {
      p.x -= 420, p.z -= 200;
    } else {
      p.x = 0.94f * p.x + 0.06f * middle.x;
      p.z = 0.9f * p.z + 0.1f * middle.z;
    }
    p.c = seat.b + 70;
    p.a = middle.a, p.b = middle.b, p.y = middle.y;
    pile.base = pile.current = p;
    // All 52 places are set, however few cards lie in the pile. The height falls from seat to
    // seat: with 4 players it is 130, 112.5, 95 and 77.5.
    for (int32_t i = 1; i <= PILECARDS; ++i) {
      pile.k[i].place = stock.k[i].place;
      pile.k[i].place.at.y = 130.0f - 70.0f * float(s - 1) / float(n);
    }
  }
}

TPlacement gofishStockPlace(const TPlacement& stock) {
  TPlacement p = stock;
  p.x += 570, p.z -= 440, p.c = 60;
  return p;
}

void gofishTableLayout() {
  TSpieler& stock = spieler[GFSTOCK];
  // The stock has to move first, because the piles are laid in relation to its new place. The
  // shift is added to the present base, so the base must be set afresh before each call.
  stock.base = stock.current = gofishStockPlace(stock.base);
  gofishLayPiles(anzspieler, stock.base);
}

void gofishTrickLanding() {}

int32_t askingPromptFact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  switch (fact) {
  case TPromptFact::seat: return cg->gs.akspieler;
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  case TPromptFact::handcards: return gofishHandCount(cg->gs.akspieler);
  case TPromptFact::playercount: return cg->playercount;
  default: return 0;
  }
}

controller::TGameUnit askingunit() {
  controller::TGameUnit u;
  u.table.draws = askingdraws();
  u.table.moves = askingmoves();
  u.table.istrump = skatContractTrump;
  // Nothing lands in the middle as a trick: the hands keep their fans.
  u.table.tricklanding = gofishTrickLanding;
  u.listrow = gofishListRow;
  u.prompts.value = askingPromptFact;
  u.prompts.text = controller::commonprompttext;
  return u;
}

int32_t gofishBookCount(int32_t stack) {
  if (!cg) return 0;
  // Takes a seat or a pile number: a seat is mapped to its pile, and a stack that is neither gives
  // 0.
  const int32_t pile = stack >= 1 && stack <= GFMAXSEATS ? gofishPile(stack) : stack;
  if (pile < gofishPile(1) || pile > gofishPile(GFMAXSEATS)) return 0;
  return gofishBooks(spieler[pile].anz, gofishState().pairs != 0);
}

namespace {

int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const int32_t seat = cg->gs.akspieler;
  switch (fact) {
  case TPromptFact::nextseat: return gofishNextSeat(arg);
  case TPromptFact::gofishchosen: return gofishState().askedseat;
  case TPromptFact::rankcount: {
    const int32_t rank = gofishState().askedrank;
    int32_t n = 0;
    for (int32_t i = 1; i <= gofishHandCount(seat); ++i) n += spieler[seat].k[i].code.t == rank;
    return n;
  }
  case TPromptFact::localmanual:
    // True only while akspieler is seat 1, that seat is played locally and autoplay is off.
    return seat == 1 && cg->seatkind(1) == controller::skLocal && !controller::stepsettings().autoplay;
  default: return askingPromptFact(fact, arg);
  }
}

std::string regionfault(const TTableRec& gs, int32_t players) {
  return gofishStateFault(gofishLoadState(gs.gofish), players);
}

} // namespace

controller::TGameUnit gofishunit() {
  controller::TGameUnit u = askingunit();
  u.table.layout = gofishlayout();
  u.optionpage = gofishoptions();
  u.views = gofishviews();
  u.start = gofishStart;
  u.restore = gofishRestore;
  u.step = gofishStep;
  u.readoptions = [] {
    // Works on a copy of the present state, so fields that the options do not set are kept;
    // without the save the changes would be lost.
    TGoFishState s = gofishState();
    gofishReadOptions(s);
    gofishSaveState(s);
  };
  u.optionsrefresh = gofishOptionsRefresh;
  u.listover = gofishListOver;
  u.listhead = gofishListHead;
  u.highscore = gofishHighscore;
  u.createcardai = gofishki_create;
  u.prompts.value = promptfact;
  u.table.canplaycard = gofishCanPlayCard;
  u.table.tablelayout = gofishTableLayout;
  u.results.finals = controller::fnTotals;
  u.saves.regionfault = regionfault;
  return u;
}

} // namespace games
