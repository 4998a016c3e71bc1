/*
 * Turns the books on the table into a finished game's result and answers the game list's questions
 * about the match. gofishRoundEnd collects the points, picks the winner, builds the texts and
 * passes the result to cg->gameend. The list functions work from the score sheet in cg, with its
 * totals and row count, and from the limits in the Go Fish state. Points are kept in arrays
 * indexed by seat from 1, so slot 0 stays unused.
 */
#include "games/casino/gofishend.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/matchresult.h"
#include "controller/scoresheet.h"
#include "framework/host.h"
#include "games/casino/gofish.h"
#include "games/casino/gofishflow.h"

namespace games {

using namespace cardtable;

namespace {

bool islimit(int32_t limit) { return limit > 0 && limit != GFNOLIMIT; }

int32_t seatcount() { return std::clamp(anzspieler, 1, GFMAXSEATS); }

TFishPoints totals() {
  TFishPoints t{};
  for (int32_t p = 1; p <= seatcount(); ++p) t[size_t(p)] = cg->gs.sheet.totals[p];
  return t;
}

std::string pointsof(int32_t v) {
  controller::TPointsStyle style;
  style.signs = controller::psSigned;
  return controller::pointstext(style, v, true, true);
}

} // namespace

int32_t gofishWinner(const TFishPoints& points, int32_t seats) {
  int32_t w = 1;
  // Only a strictly higher score replaces the leader: with 3, 5 and 5 points, seat 2 wins.
  for (int32_t p = 2; p <= seats; ++p)
    if (points[size_t(p)] > points[size_t(w)]) w = p;
  return w;
}

std::string gofishResultText(const std::string& winner, const TFishPoints& points, int32_t seats, const TFishTexts& t) {
  std::string m = winner + ".\r\r" + t.fragment("f_dialog_abrechnung") + ": ";
  for (int32_t p = 1; p <= seats; ++p) m += "\r" + t.name(p) + ": " + t.points(points[size_t(p)]) + t.fragment("f_dialog_punkte");
  return m;
}

bool gofishMatchOver(int32_t games, int32_t roundslimit, int32_t pointslimit, const TFishPoints& totals, int32_t seats) {
  if (games >= roundslimit) return true;
  // A points limit of 0 or less must not count, or a total of 0 would already end the match.
  if (!islimit(pointslimit)) return false;
  for (int32_t p = 1; p <= seats; ++p)
    if (totals[size_t(p)] >= pointslimit) return true;
  return false;
}

controller::TGameResult gofishResultOf(int32_t seats, int32_t (*pointsof)(int32_t seat)) {
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  for (int32_t p = 1; p <= seats; ++p) {
    // The hand is written back before its points are taken, so the table shows the cards the
    // result belongs to.
    hand_todisplay(spieler[p]);
    result.points[size_t(p)] = pointsof(p);
  }
  return result;
}

void gofishRoundEnd() {
  const int32_t seats = seatcount();
  controller::TGameResult result = gofishResultOf(seats, gofishBookCount);
  TFishPoints points{};
  for (int32_t p = 1; p <= seats; ++p) points[size_t(p)] = result.points[size_t(p)];
  // The winner has to be set before the result goes to winnertext, whose sentence becomes both the
  // list row and the start of the message.
  result.winner = gofishWinner(points, seats);
  TFishTexts t;
  t.fragment = controller::host().fragment;
  t.name = controller::host().playername;
  t.points = pointsof;
  const std::string winner = controller::winnertext(result, seats, t.name, t.fragment);
  result.rowtext = winner;
  result.message = gofishResultText(winner, points, seats, t);
  cg->gameend(result, false);
}

bool gofishListOver() {
  if (!cg) return false;
  const TGoFishState s = gofishState();
  return gofishMatchOver(cg->gs.sheet.sheetrows, s.roundslimit, s.pointslimit, totals(), seatcount());
}

std::string gofishHeading(int32_t roundslimit, int32_t pointslimit, int32_t best) {
  const auto& f2 = controller::host().fragment2;
  const int32_t games = cg->gs.sheet.sheetrows;
  // The leading total is shown only when points alone decide. With a round limit the heading
  // counts games, even if a points limit applies as well; with neither it states just the number
  // played.
  if (roundslimit == GFNOLIMIT && islimit(pointslimit))
    return f2("f_dialog_spiellistepunkte", std::to_string(best), std::to_string(pointslimit));
  if (roundslimit != GFNOLIMIT) return f2("f_dialog_spiellisterunden1", std::to_string(games), std::to_string(roundslimit));
  return std::to_string(games) + f2(games == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt", "", "");
}

std::string gofishListHead() {
  if (!cg) return "";
  const TGoFishState s = gofishState();
  const TFishPoints t = totals();
  int32_t best = t[1];
  for (int32_t p = 2; p <= seatcount(); ++p) best = std::max(best, t[size_t(p)]);
  return gofishHeading(s.roundslimit, s.pointslimit, best);
}

std::string gofishListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

std::string gofishEnterHighscore(int32_t list, int32_t value) {
  if (!cg || value <= 0) return "";
  const int32_t level = cg->gs.seatsettings[2][TTableRec::STRENGTH];
  // Levels 2 and 3 have categories of their own; any other level falls into category 1.
  const int32_t category = level == 2 ? 2 : level == 3 ? 3 : 1;
  const std::string name = controller::host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, list, category, value, name, false);
  // Place 0 means the value did not make the list, so nothing is written to disk.
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  const auto& f = controller::host().fragment;
  return f("f_dialog_hs_habenplatz") + controller::ordinaltext(place, f) + f("f_dialog_hs_platz");
}

std::string gofishHighscore() { return cg ? gofishEnterHighscore(gtGoFish, cg->gs.sheet.totals[1]) : ""; }

} // namespace games
