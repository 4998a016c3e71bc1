/*
 * Moves the Jass state between its struct and the raw region of the game record, checks it and
 * fills its options from the settings page. Loading and storing walk the same field list,
 * jassstatefields, through one cursor visitor, so both directions share a single layout. Loading
 * repairs overlong text lengths only; jassStateFault judges other ranges on the loaded struct and
 * returns the first complaint, or an empty text.
 */
#include "games/tricks/jassstate.h"

#include "games/rummy/statebytes.h"

namespace games {

namespace {

// Writes and reads each field at its offset; a text as its length byte and its characters.
template <typename Cursor>
struct TAtOffset {
  Cursor& c;
  template <typename T>
  void operator()(int32_t offset, T& field) const {
    c.seek(offset);
    put(field);
  }
  template <typename T>
  void put(T& field) const {
    c(field);
  }
  void put(TJassText& t) const {
    c(t.len);
    for (char& ch : t.chars) {
      // The byte passes through a local and back into the character, so one loop serves both a
      // reading and a writing cursor.
      uint8_t b = uint8_t(ch);
      c(b);
      ch = char(b);
    }
  }
  template <typename T, int Lo, int Hi>
  void put(platform::TRangeArray<T, Lo, Hi>& a) const {
    // The elements follow each other from the array's one offset; nested arrays recurse down to
    // texts or plain fields.
    for (T& x : a) put(x);
  }
};

constexpr int32_t TEXTBYTES = 33;
static_assert(TJassText::capacity + 1 == TEXTBYTES);

bool seat(int32_t v) { return v >= 1 && v <= JASSSEATS; }
bool seatorzero(int32_t v) { return v == 0 || seat(v); }
bool cardlist(const cardtable::THand& h, int32_t most) { return h.anz >= 0 && h.anz <= most; }

std::string listfault(const TJassState& s) {
  if (!cardlist(s.legal, JASSHAND) || !cardlist(s.handcopy, JASSHAND) || !cardlist(s.trick, JASSSEATS) ||
      !cardlist(s.played, JASSCARDS))
    return "a card list is too long";
  for (int32_t p = 1; p <= JASSSEATS; ++p)
    if (!cardlist(s.weishand[p], JASSHAND) || !cardlist(s.weiscards[p], JASSHAND)) return "a Weis list is too long";
  // The trick's count was checked above, so this loop stays within JASSSEATS entries.
  for (int32_t i = 1; i <= s.trick.anz; ++i)
    if (!seat(s.trick.k[i].pos)) return "a trick card names no seat";
  return "";
}

std::string countfault(const TJassState& s) {
  if (s.weiscount < 0 || s.weiscount > JASSWEISOPTIONS) return "the Weis list is out of range";
  for (int32_t side = 1; side <= 2; ++side)
    if (s.kindcount[side] < 0 || s.kindcount[side] > JASSKINDS) return "a list of counted kinds is out of range";
  if (s.tiedseats < 0 || s.tiedseats > JASSSEATS || !seatorzero(s.weisseat)) return "the Weis comparison is out of range";
  for (int32_t p = 1; p <= JASSSEATS; ++p)
    for (int32_t f = 1; f <= 4; ++f)
      if (s.stoecktrack[p][f] < 0 || s.stoecktrack[p][f] > 2) return "a Stöck mark is out of range";
  return "";
}

} // namespace

TJassState jassLoadState(const cardtable::TJassRegion& region) {
  TJassState s = readregion<TJassState, TAtOffset>(region, [](auto& s, auto v) { jassstatefields(s, v); });
  // A length above the capacity would point past the characters, so such a text is taken as empty
  // instead of failing the load.
  for (int32_t i = 1; i <= JASSWEISOPTIONS; ++i)
    if (s.weistexts[i].len > TJassText::capacity) s.weistexts[i].len = 0;
  for (auto& side : s.kinds)
    for (TJassText& t : side)
      if (t.len > TJassText::capacity) t.len = 0;
  return s;
}

void jassStoreState(cardtable::TJassRegion& region, const TJassState& s) {
  writeregion<TAtOffset>(region, s, [](auto& s, auto v) { jassstatefields(s, v); });
}

std::string jassStateFault(const TJassState& s) {
  if (s.roundslimit < 1 || s.roundslimit > JASSNOROUNDLIMIT) return "the rounds limit is out of range";
  if (s.pointslimit < 0 || s.pointslimit > JASSNOROUNDLIMIT) return "the points limit is out of range";
  if (s.countorder < 1 || s.countorder > 3) return "the counting order is out of range";
  if (s.mode != jmNone && !jassValidMode(s.mode)) return "the trump mode is out of range";
  // The opener must be a real seat; winner and lasttrickseat may be 0, as they are in a fresh
  // state.
  if (!seat(s.opener) || !seatorzero(s.winner) || !seatorzero(s.lasttrickseat)) return "a seat is out of range";
  if (s.cardnumber < 1 || s.cardnumber > JASSSEATS || s.tricks < 0 || s.tricks > JASSTRICKS)
    return "the trick count is out of range";
  if (const std::string f = listfault(s); !f.empty()) return f;
  return countfault(s);
}

void jassReadPage(const TJassPage& page, TJassState& s) {
  const int32_t rounds = captionnumber(page.roundscaption, JASSNOROUNDLIMIT);
  s.roundslimit = rounds < 1 ? 1 : rounds;
  const int32_t points = captionnumber(page.pointscaption, JASSNOROUNDLIMIT);
  // No points limit is stored as 0, so 99999 or more becomes 0 and 1000 stays 1000; the rounds
  // keep 99999 itself for no limit.
  s.pointslimit = points >= JASSNOROUNDLIMIT ? 0 : points;
  s.firstdealer = 0;
  s.weis = page.weis, s.stoeck = page.stoeck;
  s.obenabe = page.obenabe, s.undenufe = page.undenufe, s.slalom = page.slalom;
  // An entry outside 1 to 3 falls back to 1, which keeps the value in the range jassStateFault
  // accepts.
  s.countorder = page.countorder >= 1 && page.countorder <= 3 ? page.countorder : 1;
}

} // namespace games
