/*
 * Carries the game's settings between the settings page, the running state and the saved bytes.
 * Loading and storing run the same field list, once with a reader and once with a writer, so both
 * agree on the layout. maumauReadPage turns selector entries into rule values, while
 * maumauRefreshPage adjusts the page itself after one selector has changed.
 */
#include "games/rummy/maumaustate.h"

#include <algorithm>

namespace games {

TMauMauState maumauLoadState(const cardtable::TMauMauRegion& region) {
  TMauMauState s;
  maumaustatefields(s, TStateReader(region.bytes.data(), region.bytes.size()));
  return s;
}

void maumauStoreState(cardtable::TMauMauRegion& region, const TMauMauState& s) {
  maumaustatefields(s, TStateWriter(region.bytes.data(), region.bytes.size()));
}

} // namespace games

#include "games/rummy/maumaurules.h"

namespace games {

void maumauReadPage(const TMauMauPage& page, TMauMauState& s, int32_t& players) {
  constexpr int32_t NONE = 13;
  for (int32_t k = msDrawTwo; k <= msPlayAgain; ++k) {
    const int32_t e = page.specialentries[k];
    // Entry 13 is the selectors' "none", so it is caught here before maumauRankOfIndex would turn
    // it into the Eight.
    s.specialrank[k] = e >= NONE || e < 1 ? MAUMAUNORANK : maumauRankOfIndex(e);
  }
  s.specialrank[msChooseSuit] = MAUMAUEIGHT; // always the Eight, whatever its selector shows
  s.firstdealer = std::clamp(page.firstdealerentry, 1, 7);
  s.decks = std::clamp(page.decksentry, 1, 2);
  players = std::clamp(page.playersentry + 1, 2, MAUMAUSEATS);
  s.handsize = std::clamp(page.handsizeentry + 2, 3, 7);
  s.posscore = page.scoringentry == 1;
  s.wishonwish = page.wishonwish;
  s.stackdraw = page.stackdrawentry == 2;
  s.stackskip = page.stackskipentry == 2;
  s.sortbyrank = page.sortentry == 2;
  s.reshuffle = page.reshuffle;
  s.maurule = page.maurule;
  s.roundslimit = maumauLeadingNumber(page.roundscaption);
  // "Keine Grenze" has no leading digit and would read as 99999; it is stored as 0, the same value
  // the points limit gets when rounds are chosen.
  s.pointslimit = page.pointscaption == "Keine Grenze" ? 0 : maumauLeadingNumber(page.pointscaption);
  // One of the two limits applies, as the page's rounds box says.
  if (page.roundschosen) s.pointslimit = 0;
  else s.roundslimit = 99999;
}

namespace {

constexpr int32_t SPECIALROWS[] = {mrSpecialDraw, mrSpecialSkip, mrSpecialSuit, mrSpecialReverse, mrSpecialAgain};

// Returns a reference into p, so stepping the result changes the page. SPECIALROWS must stay in
// the order of the action codes, which index it.
int32_t& specialentry(TMauMauPage& p, int32_t row) {
  for (int32_t k = msDrawTwo; k <= msPlayAgain; ++k)
    if (SPECIALROWS[k - msDrawTwo] == row) return p.specialentries[k];
  return p.specialentries[msDrawTwo];
}

bool isspecialrow(int32_t e) {
  for (int32_t row : SPECIALROWS)
    if (row == e) return true;
  return false;
}

// The changed special selector steps on past every entry another one holds; "Keine" may be shared.
void keepspecialsapart(TMauMauPage& p, int32_t element, bool backwards) {
  constexpr int32_t NONE = 13;
  int32_t& v = specialentry(p, element);
  for (int32_t guard = 0; guard < 64; ++guard) {
    bool taken = false;
    for (int32_t row : SPECIALROWS)
      if (row != element && specialentry(p, row) == v && v < NONE) taken = true;
    if (!taken) return;
    v += backwards ? -1 : 1;
    // Turning forwards at the lower end keeps a backward step from sticking on a taken entry 1.
    if (v < 1) v = 1, backwards = false;
    if (v > NONE) v = 1;
  }
}

} // namespace

TMauMauPage maumauRefreshPage(const TMauMauPage& page, int32_t element, bool backwards) {
  constexpr int32_t LASTSEATENTRY = 6;
  TMauMauPage p = page;
  // m is the highest dealer entry for the chosen number of players. With playersentry 2 it is 4: a
  // dealer entry of 6 goes down to 4 when stepping backwards, and forwards runs past 7 and
  // restarts at 1.
  const int32_t m = p.playersentry + 2;
  if (element == mrDealer || element == mrPlayers)
    while (p.firstdealerentry > 1 && p.firstdealerentry > m) {
      p.firstdealerentry += backwards ? -1 : 1;
      if (p.firstdealerentry < 1 || p.firstdealerentry > LASTSEATENTRY + 1) p.firstdealerentry = 1;
    }
  if (isspecialrow(element)) keepspecialsapart(p, element, backwards);
  return p;
}

} // namespace games
