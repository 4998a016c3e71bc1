/*
 * Turns the hands lying on the table into a scored result and passes it to the controller, which
 * keeps the sheet of totals. The other functions read that sheet together with the stored options
 * to tell whether the match is over and to build the list texts. The highscore entry uses the
 * total of seat 1 alone. Apart from the message builder and the deal end, each function returns an
 * empty or false answer while there is no controller.
 */
#include "games/rummy/schwimmenend.h"

#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "framework/host.h"
#include "games/rummy/schwimmenflow.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t NOLIMIT = 99999;
constexpr int32_t SHORTMATCH = 10;

// Measures progress towards the points limit. Without positive scoring the sign is turned, so
// totals of -3 and -1 give 3, and the seat with the most losses decides. With no seats the result
// is 0.
int32_t besttotal(const TSchwimmenState& s) {
  int32_t best = INT32_MIN;
  for (int32_t p = 1; p <= anzspieler; ++p) {
    const int32_t t = cg->gs.sheet.totals[p];
    best = std::max(best, s.posscore ? t : -t);
  }
  return best == INT32_MIN ? 0 : best;
}

} // namespace

std::string schwimmenMessage(const TSchwimmenResult& r, bool posscore,
                             const std::function<std::string(const std::string& key)>& fragment,
                             const std::function<std::string(int32_t seat)>& name) {
  std::string m;
  for (size_t i = 0; i < r.named.size(); ++i) {
    // The separator stands before each name but the first: a comma, or the joining fragment before
    // the last one.
    if (i > 0) m += i + 1 == r.named.size() ? fragment("f_dialog_und") : ", ";
    m += name(r.named[i]);
  }
  const bool one = r.named.size() == 1;
  if (posscore) m += fragment(one ? "f_dialog_gewinntmit" : "f_schwimmen_gewinnenmit");
  else m += fragment(one ? "f_schwimmen_verliertmit" : "f_schwimmen_verlierenmit");
  return m + schwimmenValueText(r.value) + fragment("f_schwimmen_augen") + ".";
}

// The hands must still lie on the table, as their values are read from there. gameend comes last
// because it may already start the next deal.
void schwimmenDealEnd() {
  const TSchwimmenState s = schwimmenState();
  const int32_t n = anzspieler;
  TSwValues values{};
  for (int32_t p = 1; p <= n; ++p) values[size_t(p)] = schwimmenHandValue(p);
  const TSchwimmenResult r = schwimmenScore(values, n, s.posscore != 0);
  const auto& f = controller::host().fragment;
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  result.winner = r.winner;
  for (int32_t p = 1; p <= n; ++p) result.points[size_t(p)] = r.points[size_t(p)];
  result.rowtext = schwimmenValueText(r.value) + f("f_schwimmen_augen");
  result.message = schwimmenMessage(r, s.posscore != 0, f, controller::host().playername);
  cg->gameend(result, false);
}

bool schwimmenListOver() {
  if (!cg) return false;
  const TSchwimmenState s = schwimmenState();
  if (cg->gs.sheet.sheetrows >= s.roundslimit) return true;
  // Both 0 and NOLIMIT switch the points limit off, leaving the rounds limit to end the match.
  return s.pointslimit > 0 && s.pointslimit != NOLIMIT && besttotal(s) >= s.pointslimit;
}

std::string schwimmenListHead() {
  if (!cg) return "";
  const TSchwimmenState s = schwimmenState();
  const auto& f2 = controller::host().fragment2;
  const std::string unlimited = controller::host().fragment("f_schwimmen_unbegrenzt");
  const std::string rounds = s.roundslimit == NOLIMIT ? unlimited : std::to_string(s.roundslimit);
  const std::string points = s.pointslimit == 0 ? unlimited : std::to_string(s.pointslimit);
  return f2("f_schwimmen_listhead", std::to_string(cg->gs.sheet.sheetrows), rounds) +
         f2("f_schwimmen_listhead2", std::to_string(besttotal(s)), points);
}

// The row number is not used; the text is the message of the last result.
std::string schwimmenListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

std::string schwimmenHighscore() {
  if (!cg) return "";
  // A sheet of up to SHORTMATCH rows counts as short: 10 rows give category 1, 11 give category 2.
  const int32_t category = cg->gs.sheet.sheetrows <= SHORTMATCH ? 1 : 2;
  const int32_t value = cg->gs.sheet.totals[1];
  if (value <= 0) return "";
  const std::string name = controller::host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, gtSchwimmen, category, value, name, false);
  // Place 0 means the value did not get into the list, so nothing is saved or announced.
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  const auto& f = controller::host().fragment;
  return f("f_schwimmen_hsplatz1") + std::to_string(place) + f("f_schwimmen_hsplatz2");
}

} // namespace games
