/*
 * Builds the texts and rows that describe a Dezod or Gin Rummy match from its score sheet and
 * limits, and enters a result in the highscore table. Wording comes from the fragment callback the
 * caller passes in, looked up by key. The functions keep no state between calls; ginBonusRows
 * takes its captions from ginBonusCaption.
 */
#include "games/rummy/rommematch.h"

#include "cardtable/typen.h"

namespace games {

namespace {

constexpr int32_t SHORTMATCH = 10; // deals of Dezod's first category

bool islimit(int32_t limit) { return limit > 0 && limit != NOROUNDSLIMIT; }

// The highest total; with the negative scoring the totals count negated.
int32_t besttotal(const TRommeLimits& l, const cardtable::TScoreSheet& sheet, int32_t seats) {
  // Seat 1 always seeds best, so totals that are all below zero keep their sign: -30 and -10 give
  // -10, not 0.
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
  // The points race heads the list only when no rounds limit is set; with both limits set the
  // rounds heading wins.
  if (!islimit(l.roundslimit) && islimit(l.pointslimit))
    return fragment("f_dialog_spiellistepunkte", std::to_string(besttotal(l, sheet, seats)),
                    limittext(l.pointslimit, fragment));
  if (islimit(l.roundslimit))
    return fragment("f_dialog_spiellisterunden1", std::to_string(deals), limittext(l.roundslimit, fragment));
  return std::to_string(deals) + fragment(deals == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt", "", "");
}

std::string ginBonusCaption(int32_t kind, bool matchover, const TFragment1& fragment) {
  if (!matchover) return "";
  switch (kind) {
  case GINTOTAL: return " " + fragment("f_ginrummy_inclbonus");
  case GINBOX: return fragment("f_ginrummy_boxbonus");
  case GINGAME: return fragment("f_ginrummy_gamebonus");
  case GINSHUTOUT: return fragment("f_ginrummy_shutoutbonus");
  default: return "";
  }
}

std::vector<controller::TBonusRow> ginBonusRows(const cardtable::TScoreSheet& sheet, int32_t pointslimit,
                                                const TFragment1& fragment) {
  constexpr int32_t SEATS = 2;
  TSeatPoints totals{};
  for (int32_t p = 1; p <= SEATS; ++p) totals[size_t(p)] = sheet.totals[p];
  std::vector<TSeatPoints> rows;
  // Game numbers run from the first one shown to the last; gamelistrow turns each into its row of
  // the sheet, so n must not index sheetpoints directly.
  for (int32_t n = controller::firstshowngame(sheet.sheetrows); n <= sheet.sheetrows; ++n) {
    TSeatPoints r{};
    for (int32_t p = 1; p <= SEATS; ++p) r[size_t(p)] = sheet.sheetpoints[p][controller::gamelistrow(n)];
    rows.push_back(r);
  }
  std::vector<controller::TBonusRow> out;
  for (int32_t kind : {GINBOX, GINGAME, GINSHUTOUT}) {
    controller::TBonusRow b;
    for (int32_t p = 1; p <= SEATS; ++p) b.points[p] = ginBonusPoints(p, kind, totals, rows, pointslimit);
    // A kind that brings neither seat points gets no row, so the result holds zero to three rows,
    // in the order box, game, shutout.
    if (b.points[1] <= 0 && b.points[2] <= 0) continue;
    b.caption = ginBonusCaption(kind, true, fragment);
    out.push_back(b);
  }
  return out;
}

std::string rommeEnterHighscore(controller::THighscoreTable& table, const TRommeMatchEnd& m,
                                const std::function<std::string(const std::string&)>& fragment) {
  if (!m.ginrummy && !m.posscore) return "";
  // A Gin strength outside 2 and 3 falls into category 1. Dezod splits by length: 10 deals are
  // still category 1, 11 are category 2.
  const int32_t category =
      m.ginrummy ? (m.strength == 2 || m.strength == 3 ? m.strength : 1) : (m.deals <= SHORTMATCH ? 1 : 2);
  const int32_t list = m.ginrummy ? cardtable::gtGinRummy : cardtable::gtRomme;
  const int32_t place =
      controller::inserthighscore(table, list, category, m.ginrummy ? m.final : m.total, m.name, false);
  // Place 0 means the result did not make the list, so there is no place to name.
  if (place == 0) return "";
  return fragment("f_dialog_hs_habenplatz") + controller::ordinaltext(place, fragment) + fragment("f_dialog_hs_platz");
}

} // namespace games
