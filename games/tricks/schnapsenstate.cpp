#include "games/tricks/schnapsenstate.h"

#include <cctype>

#include "cardtable/typen.h"

namespace games {

namespace {

constexpr int32_t NONUMBER = 99999;

template <typename Cursor>
struct TAtOffset {
  Cursor& c;
  template <typename T>
  void operator()(int32_t offset, T& field) const {
    c.seek(offset);
    c(field);
  }
};

bool seatorzero(int32_t v) { return v >= 0 && v <= 2; }
bool handpos(int32_t v) { return v >= 0 && v <= cardtable::HANDMAX; }

} // namespace

TSchnapsenState schnapsenLoadState(const cardtable::TSchnapsenRegion& region) {
  TSchnapsenState s;
  TStateReader r(region.bytes.data(), region.bytes.size());
  schnapsenstatefields(s, TAtOffset<TStateReader>{r});
  return s;
}

void schnapsenStoreState(cardtable::TSchnapsenRegion& region, const TSchnapsenState& s) {
  TStateWriter w(region.bytes.data(), region.bytes.size());
  TSchnapsenState copy = s;
  schnapsenstatefields(copy, TAtOffset<TStateWriter>{w});
}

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

int32_t schnapsenListNumber(const std::string& text) {
  size_t n = 0;
  int32_t v = 0;
  while (n < text.size() && n < 6 && std::isdigit(static_cast<unsigned char>(text[n]))) v = v * 10 + (text[n++] - '0');
  return n == 0 ? NONUMBER : v;
}

void schnapsenReadPage(const TSchnapsenPage& page, TSchnapsenState& s) {
  const int32_t limit = schnapsenListNumber(page.limitcaption);
  s.matchlimit = limit == NONUMBER || limit < 1 || limit > SNNOLIMIT ? SNNOLIMIT : limit;
  // "Keine Grenze" would leave no countdown at all: the page offers only 7 and 11.
  const int32_t points = schnapsenListNumber(page.pointscaption);
  s.bummerlpoints = points == 11 ? 11 : 7;
  s.mayclose = page.mayclose;
  s.mayexchange = page.mayexchange;
}

} // namespace games
