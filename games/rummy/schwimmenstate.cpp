#include "games/rummy/schwimmenstate.h"

#include <algorithm>

#include "games/rummy/maumaurules.h"

namespace games {

namespace {

template <typename Region>
class TFields {
public:
  explicit TFields(Region& r) : r(r) {}
  template <typename T>
  void io(int32_t& at, T& v, bool write) {
    if (write) r.set(at, v);
    else v = r.template get<T>(at);
    at += int32_t(sizeof(T));
  }

private:
  Region& r;
};

// Every stored field in its place; write: into the region, else out of it.
template <typename Region, typename State>
void fields(Region& region, State& s, bool write) {
  TFields<Region> f(region);
  int32_t at = 0;
  f.io(at, s.abgelegt, write);
  at = SWOPTIONS;
  f.io(at, s.firstdealer, write), f.io(at, s.pasch, write), f.io(at, s.swapall, write), f.io(at, s.posscore, write);
  f.io(at, s.roundslimit, write), f.io(at, s.pointslimit, write), f.io(at, s.nachklopf, write);
  f.io(at, s.schiebanz, write), f.io(at, s.geklopft, write), f.io(at, s.stillrounds, write), f.io(at, s.turns, write);
  at = SWKI;
  for (TSchwimmKI& k : s.ki) {
    f.io(at, k.give, write), f.io(at, k.take, write), f.io(at, k.givecard, write), f.io(at, k.takecard, write);
    f.io(at, k.kind, write), f.io(at, k.code, write), f.io(at, k.score, write);
    f.io(at, k.hist1, write), f.io(at, k.hist2, write), f.io(at, k.hist3, write);
  }
}

} // namespace

TSchwimmenState schwimmenLoadState(const cardtable::TSchwimmenRegion& region) {
  TSchwimmenState s;
  cardtable::TSchwimmenRegion copy = region;
  fields(copy, s, false);
  return s;
}

void schwimmenStoreState(cardtable::TSchwimmenRegion& region, const TSchwimmenState& s) {
  TSchwimmenState copy = s;
  fields(region, copy, true);
}

void schwimmenReadPage(const TSchwimmenPage& page, TSchwimmenState& s, int32_t& players) {
  players = std::clamp(page.playersentry + 1, 2, SWSEATS);
  s.firstdealer = std::clamp(page.firstdealerentry, 1, 7);
  s.pasch = page.pasch;
  s.swapall = page.swapall;
  s.posscore = page.scoringentry == 1;
  s.roundslimit = maumauLeadingNumber(page.roundscaption);
  s.pointslimit = page.pointscaption == "Keine Grenze" ? 0 : maumauLeadingNumber(page.pointscaption);
  if (page.roundschosen) s.pointslimit = 0;
  else s.roundslimit = 99999;
}

TSchwimmenPage schwimmenRefreshPage(const TSchwimmenPage& page, int32_t element, bool backwards) {
  TSchwimmenPage p = page;
  if (element != srDealer && element != srPlayers) return p;
  const int32_t m = p.playersentry + 2;
  while (p.firstdealerentry >= 2 && p.firstdealerentry > m) {
    p.firstdealerentry += backwards ? -1 : 1;
    if (p.firstdealerentry <= 0 || p.firstdealerentry > 7) p.firstdealerentry = 1;
  }
  return p;
}

} // namespace games
