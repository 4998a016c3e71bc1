/*
 * Carries Schwimmen's options, counters and computer seats' records between a typed record and the
 * game state's bytes, and turns the settings page into the options. Loading and storing share one
 * field list, so a field added there is read and written at the same place. The page functions
 * touch no bytes: one corrects the dealer's entry, the other fills the record from the page.
 */
#include "games/rummy/schwimmenstate.h"

#include <algorithm>

#include "games/rummy/maumaurules.h"
#include "games/rummy/statebytes.h"

namespace games {

namespace {

// Every stored field in its place, in the order the reader and the writer visit them.
template <typename State, typename Visitor>
void fields(State& s, Visitor&& v) {
  v.seek(0);
  v(s.abgelegt);
  v.seek(SWOPTIONS);
  v(s.firstdealer), v(s.pasch), v(s.swapall), v(s.posscore), v(s.roundslimit), v(s.pointslimit), v(s.nachklopf);
  v(s.schiebanz), v(s.geklopft), v(s.stillrounds), v(s.turns);
  v.seek(SWKI);
  for (auto& k : s.ki) {
    v(k.give), v(k.take), v(k.givecard), v(k.takecard), v(k.kind), v(k.code), v(k.score);
    v(k.hist1), v(k.hist2), v(k.hist3);
  }
}

} // namespace

TSchwimmenState schwimmenLoadState(const cardtable::TSchwimmenRegion& region) {
  TSchwimmenState s;
  fields(s, TStateReader(region.bytes.data(), region.bytes.size()));
  return s;
}

void schwimmenStoreState(cardtable::TSchwimmenRegion& region, const TSchwimmenState& s) {
  fields(s, TStateWriter(region.bytes.data(), region.bytes.size()));
}

void schwimmenReadPage(const TSchwimmenPage& page, TSchwimmenState& s, int32_t& players) {
  players = std::clamp(page.playersentry + 1, 2, SWSEATS);
  s.firstdealer = std::clamp(page.firstdealerentry, 1, 7);
  s.pasch = page.pasch;
  s.swapall = page.swapall;
  s.posscore = page.scoringentry == 1;
  s.roundslimit = maumauLeadingNumber(page.roundscaption);
  s.pointslimit = page.pointscaption == "Keine Grenze" ? 0 : maumauLeadingNumber(page.pointscaption);
  // One kind of limit stays in force: the other is set to 0 for points or 99999 for rounds.
  if (page.roundschosen) s.pointslimit = 0;
  else s.roundslimit = 99999;
}

TSchwimmenPage schwimmenRefreshPage(const TSchwimmenPage& page, int32_t element, bool backwards) {
  TSchwimmenPage p = page;
  if (element != srDealer && element != srPlayers) return p;
  // The highest dealer entry is the number of seats plus one, as entry 1 names no seat. With
  // playersentry 3, four players, that is 5: entry 6 goes backwards to 5, or forwards over 7 and
  // round to 1.
  const int32_t m = p.playersentry + 2;
  while (p.firstdealerentry >= 2 && p.firstdealerentry > m) {
    p.firstdealerentry += backwards ? -1 : 1;
    if (p.firstdealerentry <= 0 || p.firstdealerentry > 7) p.firstdealerentry = 1;
  }
  return p;
}

} // namespace games
