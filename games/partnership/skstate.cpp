#include "games/partnership/skstate.h"

#include <algorithm>

namespace games {

TSkAnsage skAnsageOf(const TSkStoredAnsage& a) {
  TSkAnsage r;
  r.kind = a.kind, r.suit = a.suit, r.reserved = a.reserved, r.tout = a.tout;
  const int32_t n = std::min<int32_t>(a.text[0], SKTEXTMAX);
  for (int32_t i = 1; i <= n; ++i) r.text += char(a.text[i]);
  return r;
}

TSkStoredAnsage skStoredOf(const TSkAnsage& a) {
  TSkStoredAnsage r;
  r.kind = a.kind, r.suit = a.suit, r.reserved = a.reserved, r.tout = a.tout;
  const int32_t n = std::min<int32_t>(int32_t(a.text.size()), SKTEXTMAX);
  r.text[0] = uint8_t(n);
  for (int32_t i = 1; i <= n; ++i) r.text[i] = uint8_t(a.text[size_t(i - 1)]);
  return r;
}

TSkState skLoadState(const cardtable::TSchafkopfRegion& region) {
  TSkState s;
  TStateReader r(region.bytes.data(), region.bytes.size());
  r.seek(SKSTATEAT);
  skstatefields(s, r);
  return s;
}

void skStoreState(cardtable::TSchafkopfRegion& region, const TSkState& s) {
  TStateWriter w(region.bytes.data(), region.bytes.size());
  w.seek(SKSTATEAT);
  skstatefields(s, w);
}

TSkParties skPartiesOf(const TSkState& s) {
  TSkParties p;
  for (int32_t v = 0; v <= SKSEATS; ++v)
    for (int32_t e = 0; e <= 32; ++e) p[size_t(v)].e[size_t(e)] = s.parteitab[v][e];
  return p;
}

void skSetParties(TSkState& s, const TSkParties& p) {
  for (int32_t v = 0; v <= SKSEATS; ++v)
    for (int32_t e = 0; e <= 32; ++e) s.parteitab[v][e] = p[size_t(v)].e[size_t(e)];
}

} // namespace games
