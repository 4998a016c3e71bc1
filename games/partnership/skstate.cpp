/*
 * Moves the Schafkopf state between its record and the region's bytes, and turns declarations and
 * party tables from the stored form into the one the rules use and back. Loading and storing hand
 * the same field visitor to the shared frame, so both walk the bytes in one order from SKSTATEAT
 * on.
 */
#include "games/partnership/skstate.h"

#include <algorithm>

#include "games/partnership/trickstate.h"

namespace games {

TSkAnsage skAnsageOf(const TSkStoredAnsage& a) {
  TSkAnsage r;
  r.kind = a.kind, r.suit = a.suit, r.reserved = a.reserved, r.tout = a.tout;
  // A stored length above 20 is cut, so the loop stays inside the text array.
  const int32_t n = std::min<int32_t>(a.text[0], SKTEXTMAX);
  for (int32_t i = 1; i <= n; ++i) r.text += char(a.text[i]);
  return r;
}

TSkStoredAnsage skStoredOf(const TSkAnsage& a) {
  TSkStoredAnsage r;
  r.kind = a.kind, r.suit = a.suit, r.reserved = a.reserved, r.tout = a.tout;
  // A text longer than 20 bytes loses its tail. Place 0 holds the length, so character 0 goes to
  // place 1.
  const int32_t n = std::min<int32_t>(int32_t(a.text.size()), SKTEXTMAX);
  r.text[0] = uint8_t(n);
  for (int32_t i = 1; i <= n; ++i) r.text[i] = uint8_t(a.text[size_t(i - 1)]);
  return r;
}

namespace {
constexpr int32_t FIRSTENTRY = 0, LASTENTRY = 32;
const auto fields = [](auto& s, auto& cursor) { skstatefields(s, cursor); };
} // namespace

TSkState skLoadState(const cardtable::TSchafkopfRegion& region) {
  return trickLoadState<TSkState>(region, SKSTATEAT, fields);
}

void skStoreState(cardtable::TSchafkopfRegion& region, const TSkState& s) {
  trickStoreState(region, SKSTATEAT, s, fields);
}

TSkParties skPartiesOf(const TSkState& s) {
  return trickPartiesOf<TSkParties>(s.parteitab, FIRSTENTRY, LASTENTRY, SKSEATS);
}

void skSetParties(TSkState& s, const TSkParties& p) {
  trickSetParties(s.parteitab, p, FIRSTENTRY, LASTENTRY, SKSEATS);
}

} // namespace games
