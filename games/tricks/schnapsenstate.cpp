/*
 * Moves Schnapsen's state in and out of its region, checks a loaded state and takes the match
 * options from the settings page. Loading and storing walk the same schnapsenstatefields list, so
 * a field added there is covered both ways. Loading itself checks nothing: schnapsenStateFault is
 * a separate call.
 */
#include "games/tricks/schnapsenstate.h"

#include "cardtable/typen.h"

namespace games {

namespace {

constexpr int32_t NONUMBER = 99999;

bool seatorzero(int32_t v) { return v >= 0 && v <= 2; }
bool handpos(int32_t v) { return v >= 0 && v <= cardtable::HANDMAX; }

} // namespace

TSchnapsenState schnapsenLoadState(const cardtable::TSchnapsenRegion& region) {
  return readregion<TSchnapsenState>(region, [](auto& s, auto v) { schnapsenstatefields(s, v); });
}

void schnapsenStoreState(cardtable::TSchnapsenRegion& region, const TSchnapsenState& s) {
  writeregion(region, s, [](auto& s, auto v) { schnapsenstatefields(s, v); });
}

// Stops at the first fault and returns its text. Seats and hand positions may be 0, which stands
// for none.
std::string schnapsenStateFault(const TSchnapsenState& s) {
  if (s.bummerlpoints < 1 || s.bummerlpoints > 100) return "the points per Bummerl are out of range";
  if (s.matchlimit < 1 || s.matchlimit > SNNOLIMIT) return "the match limit is out of range";
  if (!seatorzero(s.closer) || !seatorzero(s.lasttrick) || !seatorzero(s.precalcseat)) return "a seat is out of range";
  if (s.trump < 0 || s.trump > 4) return "the trump suit is out of range";
  for (int32_t p = 1; p <= 2; ++p) {
    if (s.bummerl[p] < 0 || s.augen[p] < 0 || s.announced[p] < 0 || s.augenatclose[p] < 0)
      return "a count is below zero";
    if (!handpos(s.shown[p])) return "a shown card is out of range";
  }
  if (!handpos(s.partnerpos) || !handpos(s.precalcpos)) return "a hand position is out of range";
  return "";
}

int32_t schnapsenListNumber(const std::string& text) { return captionnumber(text, NONUMBER); }

void schnapsenReadPage(const TSchnapsenPage& page, TSchnapsenState& s) {
  const int32_t limit = schnapsenListNumber(page.limitcaption);
  // "1 Bummerl" gives 1. "Keine Grenze" has no leading digit, so it arrives as NONUMBER and
  // becomes SNNOLIMIT, as do 0 and numbers above 200.
  s.matchlimit = limit == NONUMBER || limit < 1 || limit > SNNOLIMIT ? SNNOLIMIT : limit;
  // "Keine Grenze" would leave no countdown at all: the page offers only 7 and 11.
  const int32_t points = schnapsenListNumber(page.pointscaption);
  s.bummerlpoints = points == 11 ? 11 : 7;
  s.mayclose = page.mayclose;
  s.mayexchange = page.mayexchange;
}

} // namespace games
