#include "games/casino/oldmaid.h"

#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/casino/gofish.h"
#include "games/casino/oldmaidflow.h"
#include "games/casino/oldmaidki.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/pagerows.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

bool oldmaidIsOpenHand(int32_t player) {
  if (!cg || cg->gs.phase != 5 || player < 2 || player > cardtable::anzspieler) return false;
  return cardtable::spieler[player].anz > 0;
}

// The computer seats' fans spread wider the fewer seats there are.
void oldmaidPlaceHand(TSpieler& stack, bool, float) {
  if (!cg) return;
  const int32_t n = anzspieler;
  const float f = n == 2 ? 2.0f : n == 3 ? 1.5f : n == 4 ? 0.8f : 0.0f;
  const bool computer = stack.nr > 1;
  if (computer)
    for (int32_t i = 1; i <= stack.anz; ++i) {
      TPlacement& at = stack.k[i].place.at;
      at.x *= 1 + 0.7f * f;
      at.z *= 1 + 0.5f * f, at.b *= 1 + 0.5f * f, at.c *= 1 + 0.5f * f;
    }
  stack.base.x -= 50;
  if (computer && (n == 3 || n == 4)) stack.base.b = 0.8f * stack.base.b + 46;
  if (computer && n >= 5) stack.base.b = 0.9f * stack.base.b + 23;
}

// The piles lean towards the table's middle: the stock, where the deck waits for the deal, lies
// behind the far seat, and a pile drawn towards it would lie under that seat's hand.
void oldmaidTableLayout() { gofishLayPiles(anzspieler, gofishStockPlace(spieler[OMSTOCK].base)); }

namespace {

int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  if (fact == controller::TPromptFact::oldmaiddraw) return cg ? oldmaidState().anyseat : 0;
  return askingPromptFact(fact, arg);
}

std::string prompttext(controller::TPromptText kind, int32_t arg) {
  if (kind != controller::TPromptText::pairrank) return controller::commonprompttext(kind, arg);
  const int32_t r = cg ? oldmaidState().pairrank : 0;
  return r >= 1 && r <= 14 ? ranknames[4][r] : std::string();
}

std::string regionfault(const TTableRec& gs, int32_t players) {
  return oldmaidStateFault(oldmaidLoadState(gs.oldmaid), players);
}

} // namespace

// The hands keep the fan the table gives them (the shared row's landing does nothing): turning them
// end for end at every landing would flip them back and forth as often as the middle is laid out.
controller::TGameUnit oldmaidunit() {
  controller::TGameUnit u = askingunit();
  u.table.layout = oldmaidlayout();
  u.table.flights = oldmaidflights();
  u.optionpage = oldmaidoptions();
  u.table.picks.drawfromseats = true;
  u.views = oldmaidviews();
  u.start = oldmaidStart;
  u.restore = oldmaidRestore;
  u.step = oldmaidStep;
  u.readoptions = [] {
    TOldMaidState s = oldmaidState();
    oldmaidReadOptions(s);
    oldmaidSaveState(s);
  };
  u.listover = oldmaidListOver;
  u.listhead = oldmaidListHead;
  u.highscore = oldmaidHighscore;
  u.createcardai = oldmaidki_create;
  u.prompts.value = promptfact;
  u.prompts.text = prompttext;
  u.table.isopenhand = oldmaidIsOpenHand;
  u.table.placehand = oldmaidPlaceHand;
  u.table.tablelayout = oldmaidTableLayout;
  u.panels.buttonrow.offset = -3;
  u.panels.buttonrow.singlewidth = 185;
  u.results.applause = false;
  u.saves.regionfault = regionfault;
  return u;
}

} // namespace games
