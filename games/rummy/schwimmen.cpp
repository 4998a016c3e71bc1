/*
 * Wires the game into the controller: schwimmenunit fills one TGameUnit with the layout, the rules
 * step, the computer player and the result functions. Settings pass through two hooks, one that
 * reads the page and one that writes it back, and either may be unset. Reading them fills a
 * TSchwimmenState and sets the player count, which the deal and the scoring then loop over.
 */
#include "games/rummy/schwimmen.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/rummy/schwimmenend.h"
#include "games/rummy/schwimmenflow.h"
#include "games/rummy/schwimmenki.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

TSchwimmenPage (*schwimmenpage)() = nullptr;
void (*schwimmenpagewrite)(const TSchwimmenPage& page) = nullptr;

TSchwimmenPage schwimmenDefaultPage() {
  TSchwimmenPage page;
  // The entry lies one below the player count and not under 1: four players give 3, two give 1.
  if (cg) page.playersentry = std::max(1, cg->playercount - 1);
  return page;
}

void schwimmenReadOptions(TSchwimmenState& s) {
  int32_t players = 0;
  schwimmenReadPage(schwimmenpage ? schwimmenpage() : schwimmenDefaultPage(), s, players);
  // Both counts must change together: the flow loops over cg->playercount, the scoring over
  // anzspieler.
  cg->playercount = cardtable::anzspieler = players;
}

void schwimmenOptionsRefresh(int32_t element, int32_t direction) {
  if (!schwimmenpage) return;
  const TSchwimmenPage page = schwimmenpage();
  const TSchwimmenPage sound = schwimmenRefreshPage(page, element, direction != 0);
  // Only a changed first dealer is written back, so a page that was already consistent causes no
  // write.
  if (schwimmenpagewrite && sound.firstdealerentry != page.firstdealerentry) schwimmenpagewrite(sound);
}

void schwimmenSetSortKeys() {
  // The suit weighs 100 and the rank at most 8, so suits cannot mix: f 1 with t 8 gives 408, f 4
  // with t 1 gives 101.
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= 8; ++t) cardtable::prltab[f][t] = (5 - f) * 100 + t;
}

bool schwimmenIsOpenHand(int32_t player) {
  return player != 1 && cg && cg->gs.phasestate == SWRESULT;
}

// Any card may be exchanged with any middle card.
bool schwimmenCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool schwimmenCanPlayCard(const cardtable::TTableCard&) { return true; }

controller::TGameUnit schwimmenunit() {
  controller::TGameUnit u;
  u.table.layout = schwimmenlayout();
  u.table.flights = schwimmenflights();
  u.table.moves = schwimmenmoves();
  u.views = schwimmenviews();
  u.optionpage = schwimmenoptions();
  u.start = schwimmenStart;
  u.restore = schwimmenRestore;
  u.step = schwimmenStep;
  u.aistep = schwimmenki_step;
  u.observe = schwimmenki_observe;
  u.readoptions = [] {
    // schwimmenReadOptions changes only the copy it is given, so the state is loaded before and
    // stored after it.
    TSchwimmenState s = schwimmenState();
    schwimmenReadOptions(s);
    schwimmenSaveState(s);
  };
  u.optionsrefresh = schwimmenOptionsRefresh;
  u.listover = schwimmenListOver;
  u.listhead = schwimmenListHead;
  u.listrow = schwimmenListRow;
  u.highscore = schwimmenHighscore;
  u.table.isopenhand = schwimmenIsOpenHand;
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) {
    return schwimmenCanPlayOn(c, t);
  };
  u.table.canplaycard = schwimmenCanPlayCard;
  u.table.istrump = skatContractTrump;
  u.look.crowdedscores = true;
  u.look.listcolumns = framework::lcPlain;
  u.results.settlementrow = true;
  return u;
}

} // namespace games
