/*
 * Keeps the points of a match in a score sheet and lays them out as text cells for two tables.
 * bookgame stores each game in a ring of rows and adds it to the totals, settle derives the finals
 * from the totals, and addbonuses adds to those finals, so it has to run after settle.
 * gamelistcells only reads the sheet.
 */
#include "controller/scoresheet.h"

#include <algorithm>

namespace controller {

using namespace cardtable;

namespace {

void checkseats(int32_t seats) { platform::checkrange(seats, 1, MAXSEATS, "score sheet seats"); }

// "!" before odd seats' names, "!^" before even ones'.
void namecells(std::vector<std::string>& cells, int32_t seats, const std::vector<std::string>& names) {
  // Names are indexed by seat number, so names[0] is not used, and a list that is too short gives
  // blank names.
  for (int32_t p = 1; p <= seats; ++p)
    cells.push_back((p % 2 ? "!" : "!^") + (size_t(p) < names.size() ? names[size_t(p)] : std::string()));
}

// A row of values with its caption: "!" before the caption, or after it with six seats.
void captionrow(std::vector<std::string>& cells, int32_t seats, const std::vector<std::string>& values,
                const std::string& caption) {
  // Gives seats + 3 cells for any seat count, the row width of the lower table.
  cells.emplace_back();
  for (const std::string& v : values) cells.push_back("!" + v);
  if (seats < MAXSEATS) cells.emplace_back("!");
  cells.push_back(caption);
  if (seats == MAXSEATS) cells.emplace_back("!");
}

using TSeatValues = platform::TRangeArray<int32_t, 0, MAXSEATS>;

std::vector<std::string> valuetexts(const TSeatValues& v, int32_t seats, const TPointsStyle& style) {
  std::vector<std::string> texts;
  for (int32_t p = 1; p <= seats; ++p) texts.push_back(pointstext(style, v[p], true));
  return texts;
}

} // namespace

// showzero counts only for the styles other than psPlain and psPlainPlus, and plussign only for
// psPlainPlus. A value of 5 gives "5" in psPlain, "+5" in psPlainPlus when plussign is set, and
// "+5" in the others.
std::string pointstext(const TPointsStyle& style, int32_t value, bool showzero, bool plussign) {
  const std::string number = std::to_string(value);
  if (style.signs == psPlainPlus) return (plussign && value > 0 ? "+" : "") + number;
  if (style.signs == psPlain) return number;
  if (value == 0) return showzero ? number : std::string();
  return (value > 0 ? "+" : "") + number;
}

// Rows are reused: game SHEETROWS + 1 lands in row 1 and replaces game 1.
int32_t gamelistrow(int32_t n) { return n % SHEETROWS; }

// Shows at most the last SHEETROWS games, exactly those whose rows are not yet overwritten.
int32_t firstshowngame(int32_t sheetrows) { return std::max(1, sheetrows - (SHEETROWS - 1)); }

void bookgame(TScoreSheet& sheet, const int32_t (&points)[MAXSEATS + 1], int32_t seats, const std::string& rowtext) {
  checkseats(seats);
  const int32_t n = ++sheet.sheetrows, row = gamelistrow(n);
  for (int32_t p = 1; p <= seats; ++p) {
    sheet.sheetpoints[p][row] = points[p];
    // The totals run on over the whole match, so they still include games whose rows have been
    // reused.
    sheet.totals[p] = platform::addchecked(sheet.totals[p], points[p]);
  }
  sheet.sheettexts[row] = rowtext;
}

// Each seat settles the difference with every other seat. Totals of 10, 4 and -2 give finals of
// 18, 0 and -18, which sum to zero. Earlier finals are overwritten, bonuses included.
void settle(TScoreSheet& sheet, int32_t seats) {
  checkseats(seats);
  for (int32_t p = 1; p <= seats; ++p) {
    int32_t sum = 0;
    for (int32_t q = 1; q <= seats; ++q)
      sum = platform::addchecked(sum, platform::addchecked(sheet.totals[p], -sheet.totals[q]));
    sheet.finals[p] = sum;
  }
}

// Adds anew on each call, so it should run once per settle.
void addbonuses(TScoreSheet& sheet, int32_t seats, const std::vector<TBonusRow>& bonuses) {
  checkseats(seats);
  for (const TBonusRow& b : bonuses)
    for (int32_t p = 1; p <= seats; ++p) sheet.finals[p] = platform::addchecked(sheet.finals[p], b.points[p]);
}

// The cells are flat lists read row by row: seats + 2 to a row in upper, seats + 3 in lower. A
// part that pushes one cell more or less shifts all rows after it.
TGameListCells gamelistcells(const TScoreSheet& sheet, int32_t seats, const TPointsStyle& style,
                             const std::vector<std::string>& names, const std::string& sumcaption,
                             const std::string& settlementcaption, const std::vector<TBonusRow>& bonuses,
                             std::string (*settlementcell)(int32_t final)) {
  checkseats(seats);
  TGameListCells c;
  c.upper.emplace_back("!");
  namecells(c.upper, seats, names);
  c.upper.emplace_back("!");
  for (int32_t n = firstshowngame(sheet.sheetrows); n <= sheet.sheetrows; ++n) {
    const int32_t row = gamelistrow(n);
    c.upper.push_back("!" + std::to_string(n) + ".");
    for (int32_t p = 1; p <= seats; ++p) c.upper.push_back("!" + pointstext(style, sheet.sheetpoints[p][row], false));
    c.upper.push_back(sheet.sheettexts[row].str());
  }
  for (const TBonusRow& b : bonuses) {
    c.upper.emplace_back();
    for (int32_t p = 1; p <= seats; ++p)
      c.upper.push_back(b.points[p] == 0 ? std::string() : "!" + pointstext(style, b.points[p], false, true));
    c.upper.push_back("+ " + b.caption);
  }
  // Closes the table with one row of empty cells.
  c.upper.resize(c.upper.size() + size_t(seats + 2));

  c.lower.emplace_back("!");
  namecells(c.lower, seats, names);
  c.lower.insert(c.lower.end(), {"!", "!"});
  captionrow(c.lower, seats, valuetexts(sheet.totals, seats, style), sumcaption);
  if (!settlementcaption.empty()) {
    std::vector<std::string> cells = valuetexts(sheet.finals, seats, style);
    // The callback, when given, replaces the texts of the finals; seat p stands at index p - 1.
    if (settlementcell)
      for (int32_t p = 1; p <= seats; ++p) cells[size_t(p - 1)] = settlementcell(sheet.finals[p]);
    captionrow(c.lower, seats, cells, settlementcaption);
  }
  c.lower.resize(c.lower.size() + size_t(seats + 3));
  return c;
}

} // namespace controller
