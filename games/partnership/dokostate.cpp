/*
 * Moves TDokoState and its party table between the region's bytes and the rules' types through the
 * shared trick helpers. Load and store pass the same offset and visitor, so both keep one byte
 * layout.
 */
#include "games/partnership/dokostate.h"

#include "games/partnership/trickstate.h"

namespace games {

namespace {
// The stored views run from 1 to 39, so element 0 of a TDokoView has no place there.
constexpr int32_t FIRSTENTRY = 1, LASTENTRY = 39;
const auto fields = [](auto& s, auto& cursor) { dokostatefields(s, cursor); };
} // namespace

TDokoState dokoLoadState(const cardtable::TDoppelkopfRegion& region) {
  return trickLoadState<TDokoState>(region, DKSTATEAT, fields);
}

void dokoStoreState(cardtable::TDoppelkopfRegion& region, const TDokoState& s) {
  trickStoreState(region, DKSTATEAT, s, fields);
}

TDokoParties dokoPartiesOf(const TDokoState& s) {
  return trickPartiesOf<TDokoParties>(s.parteitab, FIRSTENTRY, LASTENTRY, DKSEATS);
}

void dokoSetParties(TDokoState& s, const TDokoParties& p) {
  trickSetParties(s.parteitab, p, FIRSTENTRY, LASTENTRY, DKSEATS);
}

} // namespace games
