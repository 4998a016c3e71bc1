#include "games/rummy/rommematch.h"

#include "cardtable/typen.h"

namespace games {

namespace {

constexpr int32_t SHORTMATCH = 10; // deals of Dezod's first category

bool islimit(int32_t limit) { return limit > 0 && limit != NOROUNDSLIMIT; }

// The highest total; with the negative scoring the totals count negated.
int32_t besttotal(const TRommeLimits& l, const cardtable::TScoreSheet& sheet, int32_t seats) {
  int32_t best = 0;
  for (int32_t p = 1; p <= seats; ++p) {
    const int32_t v = l.posscore ? sheet.totals[p] : -sheet.totals[p];
    if (p == 1 || v > best) best = v;
  }
  return best;
}

std::string limittext(int32_t limit, const TFragment2& fragment) {
  return islimit(limit) ? std::to_string(limit) : fragment("f_dialog_spielliste_unbegrenzt", "", "");
}

} // namespace

std::string rommeListHead(const TRommeLimits& l, const cardtable::TScoreSheet& sheet, int32_t seats,
                          const TFragment2& fragment) {
  const int32_t deals = sheet.sheetrows;
  if (!islimit(l.roundslimit) && islimit(l.pointslimit))
    return fragment("f_dialog_spiellistepunkte", std::to_string(besttotal(l, sheet, seats)),
                    limittext(l.pointslimit, fragment));
  if (islimit(l.roundslimit))
    return fragment("f_dialog_spiellisterunden1", std::to_string(deals), limittext(l.roundslimit, fragment));
  return std::to_string(deals) + fragment(deals == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt", "", "");
}

std::string rommeEnterHighscore(controller::THighscoreTable& table, const TRommeMatchEnd& m,
                                const std::function<std::string(const std::string&)>& fragment) {
  if (!m.ginrummy && !m.posscore) return "";
  const int32_t category =
      m.ginrummy ? (m.strength == 2 || m.strength == 3 ? m.strength : 1) : (m.deals <= SHORTMATCH ? 1 : 2);
  const int32_t list = m.ginrummy ? cardtable::gtGinRummy : cardtable::gtRomme;
  const int32_t place =
      controller::inserthighscore(table, list, category, m.ginrummy ? m.final : m.total, m.name, false);
  if (place == 0) return "";
  return fragment("f_dialog_hs_habenplatz") + controller::ordinaltext(place, fragment) + fragment("f_dialog_hs_platz");
}

} // namespace games
