#include "games/casino/oldmaid.h"

#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/casino/gofish.h"
#include "games/casino/oldmaidflow.h"
#include "games/casino/oldmaidki.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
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

void oldmaidTableLayout() { gofishLayPiles(anzspieler); }

// The hands keep the fan the table gives them: turning them end for end at every landing would
// flip them back and forth as often as the middle is laid out.
void oldmaidTrickLanding() {}

namespace {

int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const int32_t seat = cg->gs.akspieler;
  switch (fact) {
  case TPromptFact::seat: return seat;
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  case TPromptFact::handcards: return seat >= 1 && seat <= OMMAXSEATS ? spieler[seat].anz : 0;
  case TPromptFact::playercount: return cg->playercount;
  case TPromptFact::oldmaiddraw: return oldmaidState().anyseat;
  default: return 0;
  }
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

controller::TGameUnit oldmaidunit() {
  controller::TGameUnit u;
  u.table.layout = oldmaidlayout();
  u.table.flights = oldmaidflights();
  u.table.draws = askingdraws();
  u.optionpage = oldmaidoptions();
  u.table.picks.drawfromseats = true;
  u.table.moves = askingmoves();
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
  u.listrow = oldmaidListRow;
  u.highscore = oldmaidHighscore;
  u.createcardai = oldmaidki_create;
  u.prompts.value = promptfact;
  u.prompts.text = prompttext;
  u.table.isopenhand = oldmaidIsOpenHand;
  u.table.placehand = oldmaidPlaceHand;
  u.table.tablelayout = oldmaidTableLayout;
  u.table.tricklanding = oldmaidTrickLanding;
  u.table.istrump = skatContractTrump;
  u.panels.buttonrow.offset = -3;
  u.panels.buttonrow.singlewidth = 185;
  u.results.applause = false;
  u.saves.regionfault = regionfault;
  return u;
}

} // namespace games
