/*
 * Moves Go Fish's state between the game's region and a struct, checks a loaded one and turns the
 * settings page into options. Loading and storing run the same field list, so both sides use the
 * same offsets. gofishReadPage gets its numbers through gofishOptionNumber and settles the seat
 * count first, because the cards per seat depend on it.
 */
#include "games/casino/gofishstate.h"

#include <algorithm>
#include <cctype>

namespace games {

namespace {

bool seatorzero(int32_t v, int32_t players) { return v >= 0 && v <= players; }
bool rankorzero(int32_t v) { return v >= 0 && v <= GFRANKS; }

// The count is checked before the loop, so a damaged one cannot lead past the cards. Jokers fail,
// as GFRANKS is 13.
bool soundlist(const cardtable::THand& h, int32_t most) {
  if (h.anz < 0 || h.anz > most) return false;
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].t < 1 || h.k[i].t > GFRANKS || h.k[i].f < 1 || h.k[i].f > 4 || h.k[i].pos < 0 ||
        h.k[i].pos > cardtable::HANDMAX)
      return false;
  return true;
}

} // namespace

TGoFishState gofishLoadState(const cardtable::TRegion<GOFISHREGIONBYTES>& region) {
  TGoFishState s;
  TStateReader r(region.bytes.data(), region.bytes.size());
  gofishstatefields(s, TFieldAt<TStateReader>{r});
  return s;
}

void gofishStoreState(cardtable::TRegion<GOFISHREGIONBYTES>& region, const TGoFishState& s) {
  TStateWriter w(region.bytes.data(), region.bytes.size());
  TGoFishState copy = s;
  gofishstatefields(copy, TFieldAt<TStateWriter>{w});
}

std::string gofishStateFault(const TGoFishState& s, int32_t players) {
  if (players < 2 || players > GFMAXSEATS) return "Go Fish is played by two to six";
  if (s.seatorder != 1 && s.seatorder != 2) return "the seat order is out of range";
  if (s.dealt < 1 || s.dealt > 9) return "the cards per seat are out of range";
  if (s.booksize != GFBOOK && s.booksize != GFPAIR) return "the book size is out of range";
  // Relies on the check of dealt above, which is the upper bound here.
  if (s.emptydraw < 0 || s.emptydraw > s.dealt) return "the draw of an empty seat is out of range";
  if (s.roundslimit < 1 || s.pointslimit < 0) return "a limit is out of range";
  if (!seatorzero(s.askedseat, players) || !seatorzero(s.asker, players)) return "a seat is out of range";
  if (!rankorzero(s.askedrank) || !rankorzero(s.bookrank)) return "a rank is out of range";
  if (!soundlist(s.selection, cardtable::HANDMAX) || !soundlist(s.book, GFBOOK)) return "a card list is damaged";
  return "";
}

int32_t gofishOptionNumber(const std::string& text) {
  // At most six digits are read, so v stays at 999999 or below and cannot overflow; "10 Runden"
  // gives 10, "Keine Grenze" 99999.
  size_t n = 0;
  int32_t v = 0;
  while (n < text.size() && n < 6 && std::isdigit(static_cast<unsigned char>(text[n]))) v = v * 10 + (text[n++] - '0');
  return n == 0 ? GFNOLIMIT : v;
}

void gofishReadPage(const TGoFishPage& page, TGoFishState& s, int32_t& players) {
  players = std::clamp(page.playersentry + 1, 2, GFMAXSEATS);
  s.roundslimit = std::max(1, gofishOptionNumber(page.roundscaption));
  s.pointslimit = gofishOptionNumber(page.pointscaption);
  // In the state 0 means no points limit, while the rounds use GFNOLIMIT.
  if (s.pointslimit == GFNOLIMIT) s.pointslimit = 0;
  // One of the two limits applies, as the page's rounds box says.
  if (page.roundschosen) s.pointslimit = 0;
  else s.roundslimit = GFNOLIMIT;
  // Six seats of nine cards would leave no stock to fish in.
  const int32_t dealt = gofishOptionNumber(page.dealtcaption);
  s.dealt = dealt >= 1 && dealt <= 9 ? dealt : 5;
  if (players == GFMAXSEATS) s.dealt = std::min(s.dealt, 8);
  s.pairs = page.pairs;
  s.fromset = page.fromset;
  s.booksize = s.pairs ? GFPAIR : GFBOOK;
  const int32_t e = std::clamp(page.emptyentry, int32_t(geNoDraw), int32_t(geGameOver));
  // Must follow the cap on dealt: nine cards at six seats become 8, and geDrawHand then draws 8;
  // gofishStateFault refuses a draw larger than dealt.
  s.emptydraw = e == geDrawOne ? 1 : e == geDrawHand ? s.dealt : 0;
  s.endsempty = e == geGameOver;
}

TGoFishPage gofishRefreshPage(const TGoFishPage& page) {
  constexpr int32_t LASTENTRY = 5;
  TGoFishPage p = page;
  if (p.playersentry + 1 == GFMAXSEATS && p.dealtentry == LASTENTRY) p.dealtentry = LASTENTRY - 1;
  return p;
}

} // namespace games
