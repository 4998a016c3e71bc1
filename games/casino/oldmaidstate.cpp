/*
 * Carries the match options between the game's region, TOldMaidState and the settings page.
 * Loading and storing pass through the same field list, so their offsets agree. Checking is a
 * separate step: oldmaidStateFault returns the first fault's text, or an empty string.
 */
#include "games/casino/oldmaidstate.h"

#include <algorithm>

#include "games/casino/gofishstate.h"

namespace games {

namespace {

constexpr int32_t JOKER = 14;

bool soundpair(const cardtable::THand& h) {
  // The count is checked first because it bounds the index below; an empty list passes as no pair.
  if (h.anz < 0 || h.anz > 2) return false;
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].t < 1 || h.k[i].t > JOKER || h.k[i].f < 1 || h.k[i].f > 4 || h.k[i].pos < 1 ||
        h.k[i].pos > cardtable::HANDMAX)
      return false;
  return true;
}

} // namespace

TOldMaidState oldmaidLoadState(const cardtable::TOldMaidRegion& region) {
  return readregion<TOldMaidState>(region, [](auto& s, auto v) { oldmaidstatefields(s, v); });
}

void oldmaidStoreState(cardtable::TOldMaidRegion& region, const TOldMaidState& s) {
  writeregion(region, s, [](auto& s, auto v) { oldmaidstatefields(s, v); });
}

std::string oldmaidStateFault(const TOldMaidState& s, int32_t players) {
  if (players < 2 || players > OMMAXSEATS) return "Old Maid is played by two to six";
  if (s.seatorder != 1 && s.seatorder != 2) return "the seat order is out of range";
  if (s.oldmaid != omQueen && s.oldmaid != omJoker) return "the Old Maid card is out of range";
  if (s.decksize != OMQUEENDECK && s.decksize != OMJOKERDECK) return "the deck size is out of range";
  if (s.roundslimit < 1 || s.pointslimit < 0) return "a limit is out of range";
  if (s.pairrank < 0 || s.pairrank > JOKER) return "the pair's rank is out of range";
  if (s.keepturn != 0 && s.keepturn != 1) return "the keep-turn flag is out of range";
  if (!soundpair(s.pair)) return "the pair list is damaged";
  return "";
}

void oldmaidReadPage(const TOldMaidPage& page, TOldMaidState& s, int32_t& players) {
  // The entry counts from 0 for one player: 3 gives 4 players.
  players = std::clamp(page.playersentry + 1, 2, OMMAXSEATS);
  s.roundslimit = std::max(1, gofishOptionNumber(page.roundscaption));
  s.pointslimit = gofishOptionNumber(page.pointscaption);
  // No points limit is stored as 0, but no rounds limit as OMNOLIMIT, since oldmaidStateFault
  // wants at least one round.
  if (s.pointslimit == OMNOLIMIT) s.pointslimit = 0;
  // The limit not chosen is switched off, so at most one ends the match.
  if (page.roundschosen) s.pointslimit = 0;
  else s.roundslimit = OMNOLIMIT;
  s.colours = page.colours;
  s.oldmaid = page.cardentry == omJoker ? omJoker : omQueen;
  s.anyseat = page.drawentry == 2;
}

} // namespace games
