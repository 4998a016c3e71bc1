/*
 * Moves the Hearts state between its byte region and a plain struct, checks a loaded struct for
 * values out of range, and fills the match options from the settings page. Loading and storing run
 * the same field visitor, so both directions agree on the offsets.
 */
#include "games/tricks/heartsstate.h"

#include "controller/central.h"

namespace games {

namespace {

bool seatorzero(int32_t v) { return v >= 0 && v <= HTSEATS; }

// The count is tested before the loop, so a damaged one cannot lead the index past the list.
bool cardsvalid(const cardtable::THand& h, int32_t most) {
  if (h.anz < 0 || h.anz > most) return false;
  for (int32_t i = 1; i <= h.anz; ++i)
    if (!cardtable::isvalidcard(h.k[i])) return false;
  return true;
}

} // namespace

THeartsState heartsLoadState(const cardtable::THeartsRegion& region) {
  return readregion<THeartsState>(region, [](auto& s, auto v) { heartsstatefields(s, v); });
}

void heartsStoreState(cardtable::THeartsRegion& region, const THeartsState& s) {
  writeregion(region, s, [](auto& s, auto v) { heartsstatefields(s, v); });
}

std::string heartsStateFault(const THeartsState& s) {
  if (s.place < 1 || s.place > HTSEATS) return "the place in the trick is out of range";
  if (!seatorzero(s.lastwinner) || !seatorzero(s.sonneseat) || !seatorzero(s.shooterseat)) return "a seat is out of range";
  if (s.tricks < 0 || s.tricks > HTHANDSIZE) return "the trick count is out of range";
  if (!cardsvalid(s.trick, HTSEATS) || !cardsvalid(s.passrecord, 3) || !cardsvalid(s.played, HTDECKCARDS))
    return "a card list is out of range";
  // Here seat 0 is refused as well, since a card in the trick must have been played by someone.
  for (int32_t i = 1; i <= s.trick.anz; ++i)
    if (!seatorzero(s.trick.k[i].pos) || s.trick.k[i].pos == 0) return "a trick card's seat is out of range";
  if (s.roundslimit < 1 || s.pointslimit < 0) return "a limit is out of range";
  return "";
}

void heartsReadPage(const THeartsPage& page, THeartsState& s) {
  s.roundslimit = captionnumber(page.roundscaption, HTNOROUNDS);
  if (s.roundslimit < 1) s.roundslimit = HTNOROUNDS;
  // No points limit is kept as 0, while no rounds limit stays HTNOROUNDS; hence the change after
  // reading.
  s.pointslimit = captionnumber(page.pointscaption, HTNOROUNDS);
  if (s.pointslimit == HTNOROUNDS) s.pointslimit = 0;
  controller::TCG::readlimitchoice(s.roundslimit, s.pointslimit, page.roundschosen);
  s.sonne = page.sonne ? 1 : 0;
}

} // namespace games
