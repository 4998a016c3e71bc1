#include "games/partnership/dokostate.h"

namespace games {

TDokoState dokoLoadState(const cardtable::TDoppelkopfRegion& region) {
  TDokoState s;
  TStateReader r(region.bytes.data(), region.bytes.size());
  r.seek(DKSTATEAT);
  dokostatefields(s, r);
  return s;
}

void dokoStoreState(cardtable::TDoppelkopfRegion& region, const TDokoState& s) {
  TStateWriter w(region.bytes.data(), region.bytes.size());
  w.seek(DKSTATEAT);
  dokostatefields(s, w);
}

TDokoParties dokoPartiesOf(const TDokoState& s) {
  TDokoParties p;
  for (int32_t v = 0; v <= DKSEATS; ++v)
    for (int32_t e = 1; e <= 39; ++e) p[size_t(v)].e[size_t(e)] = s.parteitab[v][e];
  return p;
}

void dokoSetParties(TDokoState& s, const TDokoParties& p) {
  for (int32_t v = 0; v <= DKSEATS; ++v)
    for (int32_t e = 1; e <= 39; ++e) s.parteitab[v][e] = p[size_t(v)].e[size_t(e)];
}

} // namespace games
