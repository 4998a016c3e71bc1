/*
 * Turns a finished game into texts, score sheet entries, Bummerl counts and a highscore.
 * schnapsenGameEnd counts the points, lets schnapsenDecide settle the game, runs the countdown,
 * stores the state and hands the result to the controller. The match end and the highscore are
 * then judged from the stored Bummerl counts. The score table keeps no countdown values of its own
 * but replays them from the point differences on the sheet.
 */
#include "games/tricks/schnapsenend.h"

#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/statunit.h"
#include "framework/host.h"
#include "games/tricks/schnapsenflow.h"

namespace games {

using namespace cardtable;

TSchnapsenPage (*schnapsenpage)() = nullptr;

void schnapsenReadOptions(TSchnapsenState& s) {
  schnapsenReadPage(schnapsenpage ? schnapsenpage() : TSchnapsenPage{}, s);
  // Needs a live controller; its player count and the table's own count are set together so that
  // they agree.
  cg->playercount = anzspieler = SNSEATS;
}

namespace {

const char* decisionkey(TSnDecision d) {
  switch (d) {
  case TSnDecision::closerlost: return "f_schnapsen_verloren";
  case TSnDecision::closerwon: return "f_schnapsen_gewonnen";
  case TSnDecision::reached: return "f_schnapsen_erzielt";
  case TSnDecision::lasttrick10: return "f_schnapsen_letzterstich10";
  default: return "f_schnapsen_letzterstich";
  }
}

const char* reasonkey(TSnReason r) {
  switch (r) {
  case TSnReason::closedunder33: return "f_schnapsen_gesperrtunter33";
  case TSnReason::closedzero: return "f_schnapsen_gesperrtnull";
  case TSnReason::under33: return "f_schnapsen_unter33";
  case TSnReason::zero: return "f_schnapsen_null";
  default: return "";
  }
}

constexpr const char* NEWLINE = "\n\r";

} // namespace

TSnResultText schnapsenResultText(const TSnOutcome& o, bool bummerl, const TSnTexts& t) {
  TSnResultText r;
  const std::string n = std::to_string(o.points);
  r.label = t.fragment(o.points == 1 ? "f_schnapsen_erhaeltpunkt" : "f_schnapsen_erhaeltpunkte", t.name(o.winner), n);
  // The Bummerl phrase continues the sentence, so the closing full stop is removed first. A label
  // that ends in another way is left alone and gets no such phrase.
  if (bummerl && !r.label.empty() && r.label.back() == '.') {
    r.label.pop_back();
    r.label += t.fragment("f_schnapsen_undbummerl", "", "");
  }
  std::string t1 = t.fragment(decisionkey(o.decision), t.name(o.decider), std::to_string(o.augen[size_t(o.decider)]));
  if (o.reason != TSnReason::none) t1 += NEWLINE + t.fragment(reasonkey(o.reason), t.name(o.reasonseat), "");
  // The row text is the label, an empty line, the decision and, where there is one, the reason on
  // a line of its own.
  r.row = t1.empty() ? r.label : r.label + NEWLINE + NEWLINE + t1;
  return r;
}

void schnapsenGameEnd() {
  TSchnapsenState s = schnapsenState();
  TTableRec& gs = cg->gs;
  // The piles are counted anew, because the decision below works on the copied augen.
  schnapsenCountAugen(s);
  TSnGameState g;
  g.is66 = s.is66 != 0;
  g.current = gs.akspieler;
  // A talon that merely ran out sets strict but not closed, so 0 is passed and no seat is held to
  // have closed.
  g.closer = s.closed ? s.closer : 0;
  g.lasttrick = s.lasttrick;
  for (int32_t p = 1; p <= SNSEATS; ++p) g.augen[size_t(p)] = s.augen[p], g.augenatclose[size_t(p)] = s.augenatclose[p];
  const TSnOutcome o = schnapsenDecide(g);
  controller::statadd(o.winner, controller::srPointsWon, o.points);
  // The totals before this game are kept to form the differences below: a total that the countdown
  // takes from 7 to 5 is handed on as -2.
  const std::array<int32_t, 3> before{0, gs.sheet.totals[1], gs.sheet.totals[2]};
  const TSnCountdown c = schnapsenCountdown(before, o.winner, o.points);
  if (c.bummerl) ++s.bummerl[o.winner];
  // The raised Bummerl count must be stored before gameend, since schnapsenListOver reads the
  // record and not this copy.
  schnapsenSaveState(s);
  TSnTexts t;
  t.fragment = controller::host().fragment2;
  t.name = controller::host().playername;
  const TSnResultText text = schnapsenResultText(o, c.bummerl, t);
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  result.winner = o.winner;
  // The controller adds the points to the totals: the difference leaves them at the countdown.
  for (int32_t p = 1; p <= SNSEATS; ++p) result.points[size_t(p)] = c.values[size_t(p)] - before[size_t(p)];
  result.rowtext = text.row;
  result.message = text.label;
  cg->gameend(result, false);
}

bool schnapsenListOver() {
  if (!cg) return false;
  const TSchnapsenState s = schnapsenState();
  return std::max(s.bummerl[1], s.bummerl[2]) >= s.matchlimit;
}

std::string schnapsenListHead() { return ""; }

// The row number is ignored: the text is that of the last result.
std::string schnapsenListRow(int32_t) { return cg ? cg->lastresult.rowtext : std::string(); }

std::string schnapsenHighscore() {
  if (!cg) return "";
  const TSchnapsenState s = schnapsenState();
  const int32_t value = s.bummerl[1] - s.bummerl[2];
  // Only a lead of seat 1 is entered: 3 Bummerl to 1 give the value 2, a tie or a deficit gives no
  // entry.
  if (value <= 0) return "";
  const int32_t level = cg->gs.seatsettings[2][TTableRec::STRENGTH];
  // The strength of seat 2 picks the list's category; values other than 2 and 3 go to category 1.
  const int32_t category = level == 2 ? 2 : level == 3 ? 3 : 1;
  const auto& f2 = controller::host().fragment2;
  const std::string name =
      (controller::host().playername(1) +
       f2("f_schnapsen_endstand", std::to_string(s.bummerl[1]), std::to_string(s.bummerl[2])))
          .substr(0, 100);
  const int32_t list = s.is66 ? gtSechsundsechzig : gtSchnapsen;
  const int32_t place = controller::inserthighscore(controller::highscores, list, category, value, name, false);
  // Place 0 means the value did not enter the list, so nothing is saved and no text is returned.
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  return f2("f_schnapsen_hsplatz", std::to_string(place), "");
}

namespace {

void namerow(std::vector<std::string>& cells, int32_t seats, const std::vector<std::string>& names) {
  cells.emplace_back("!");
  // The names are indexed by seat, so element 0 is unused; a seat beyond the list gets an empty
  // name.
  for (int32_t p = 1; p <= seats; ++p) cells.push_back("!^" + (size_t(p) < names.size() ? names[size_t(p)] : ""));
}

} // namespace

controller::TGameListCells schnapsenScoreTable(const TScoreSheet& sheet, int32_t seats,
                                               const std::vector<std::string>& names) {
  controller::TGameListCells c;
  const TSchnapsenState s = cg ? schnapsenState() : TSchnapsenState{};
  const int32_t start = s.bummerlpoints;
  namerow(c.upper, seats, names);
  c.upper.emplace_back("!");
  std::array<int32_t, 3> value{0, start, start};
  const int32_t first = controller::firstshowngame(sheet.sheetrows);
  // The replay starts at game 1 even if the first rows are not shown, because value is a running
  // sum. From a start of 7, differences of -3, -2 and -2 give 4, 2 and 0, and game 4 begins at 7
  // again.
  for (int32_t n = 1; n <= sheet.sheetrows; ++n) {
    const int32_t row = controller::gamelistrow(n);
    // A Bummerl was won: the next game counts down from the start again.
    const bool fresh = n > 1 && (value[1] == 0 || value[2] == 0);
    if (fresh) value = {0, start, start};
    for (int32_t p = 1; p <= SNSEATS; ++p) value[size_t(p)] += sheet.sheetpoints[p][row];
    if (n < first) continue;
    if (fresh) {
      // Each row of the upper part has four cells: number, two values and text. The separator and
      // the start values keep to that, or later cells would slip into wrong columns.
      c.upper.insert(c.upper.end(), {"!", "!-----", "!-----", "------------------------------"});
      c.upper.insert(c.upper.end(), {"!", "!" + std::to_string(start), "!" + std::to_string(start), ""});
    }
    c.upper.push_back("!" + std::to_string(n) + ".");
    for (int32_t p = 1; p <= SNSEATS; ++p) c.upper.push_back("!" + std::to_string(value[size_t(p)]));
    c.upper.push_back(sheet.sheettexts[row].str());
  }
  c.upper.resize(c.upper.size() + size_t(seats + 2));
  namerow(c.lower, seats, names);
  // The lower part is five cells wide for two seats: the names row fills three, and these two
  // complete it.
  c.lower.insert(c.lower.end(), {"!", "!"});
  const std::string word = controller::host().fragment("f_schnapsen_bummerlwort");
  c.lower.emplace_back();
  for (int32_t p = 1; p <= SNSEATS; ++p) c.lower.push_back("!" + std::to_string(s.bummerl[p]) + " " + word);
  c.lower.emplace_back("!");
  c.lower.emplace_back();
  c.lower.resize(c.lower.size() + size_t(seats + 3));
  return c;
}

} // namespace games
