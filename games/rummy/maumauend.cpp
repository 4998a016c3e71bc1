/*
 * Settles a finished deal and reports on the match. maumauEndDeal reads the winner and the hands
 * off the table, lets maumauScore turn them into points, and gives the controller one result with
 * points and texts. The list and highscore functions later work from the score sheet's running
 * totals and row count, not from the table. Scoring has two signs: with posscore the totals grow,
 * without it they fall, so limits and best values are compared after negating them in the second
 * case.
 */
#include "games/rummy/maumauend.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/scoresheet.h"
#include "framework/host.h"
#include "games/rummy/maumauflow.h"
#include "games/rummy/maumaurules.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t NOLIMIT = 99999;
constexpr int32_t SHORTMATCH = 10; // deals of the first highscore category

// Zero, negative values and NOLIMIT all count as no limit.
bool islimit(int32_t limit) { return limit > 0 && limit != NOLIMIT; }

controller::TPointsStyle style() {
  controller::TPointsStyle p;
  p.signs = controller::psSigned;
  p.bytotals = true;
  return p;
}

TMauMauPoints totals(int32_t seats) {
  TMauMauPoints t{};
  for (int32_t p = 1; p <= std::min(seats, MAXSEATS); ++p) t[size_t(p)] = cg->gs.sheet.totals[p];
  return t;
}

} // namespace

// Example with winner 2 and hand points 10, 0 and 25: with posscore seat 2 gets 35 and the others
// 0; without it the seats get -10, 0 and -25. A blocked deal leaves all points at 0.
TMauMauPoints maumauScore(const TMauMauDeal& d) {
  TMauMauPoints pts{};
  if (d.winner == 0) return pts;
  for (int32_t p = 1; p <= d.seats; ++p) {
    if (d.posscore) pts[size_t(d.winner)] += d.handpoints[size_t(p)];
    else pts[size_t(p)] = p == d.winner ? 0 : -d.handpoints[size_t(p)];
  }
  return pts;
}

std::string maumauResultMessage(const TMauMauDeal& d, const TMauMauPoints& points, const TMauMauTexts& t) {
  if (d.winner == 0) return t.fragment("f_crazyeights_nowingame");
  std::string m = t.name(d.winner) + t.fragment("f_dialog_gewinntspiel") + "\r\r" + t.fragment("f_dialog_abrechnung") + ": ";
  for (int32_t p = 1; p <= d.seats; ++p) {
    if (d.posscore && points[size_t(p)] <= 0) continue;
    m += "\r" + t.name(p) + ": " + t.points(points[size_t(p)]) + t.fragment("f_dialog_punkte");
  }
  return m;
}

bool maumauMatchOver(int32_t deals, int32_t roundslimit, int32_t pointslimit, bool posscore,
                     const TMauMauPoints& totals, int32_t seats) {
  // The round limit isn't passed through islimit: NOLIMIT works here simply because no match
  // reaches 99999 deals.
  if (deals >= roundslimit) return true;
  if (!islimit(pointslimit)) return false;
  // Without posscore a total of -105 is compared as 105, so it reaches a limit of 100. One seat at
  // the limit is enough.
  for (int32_t p = 1; p <= seats; ++p)
    if ((posscore ? totals[size_t(p)] : -totals[size_t(p)]) >= pointslimit) return true;
  return false;
}

void maumauEndDeal() {
  const TMauMauState s = maumauState();
  const int32_t seats = anzspieler;
  TMauMauDeal d;
  d.seats = seats;
  d.posscore = s.posscore != 0;
  const int32_t w = cg->gs.akspieler;
  // The seat to move is the winner only if its hand is empty, so the flow must not have moved on
  // to the next seat after the last card. Enough passes in a row, or a seat out of range, make the
  // deal blocked.
  const bool blocked = s.passes >= seats || w < 1 || w > seats || spieler[w].anz != 0;
  d.winner = blocked ? 0 : w;
  for (int32_t p = 1; p <= seats; ++p) {
    // Points are counted from the hand, so it is first brought up to date with the displayed
    // cards.
    hand_fromdisplay(spieler[p]);
    d.handpoints[size_t(p)] = maumauHandPoints(spieler[p].hand);
  }
  const TMauMauPoints points = maumauScore(d);
  TMauMauTexts t;
  t.fragment = controller::host().fragment;
  t.name = controller::host().playername;
  t.points = [](int32_t v) { return controller::pointstext(style(), v, true, true); };
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  result.winner = d.winner;
  for (int32_t p = 1; p <= seats; ++p) result.points[size_t(p)] = points[size_t(p)];
  result.rowtext = d.winner == 0 ? t.fragment("f_crazyeights_nowingame")
                                 : t.name(d.winner) + t.fragment("f_dialog_gewinntspiel");
  result.message = maumauResultMessage(d, points, t);
  cg->gameend(result, false);
}

bool maumauListOver() {
  if (!cg) return false;
  const TMauMauState s = maumauState();
  return maumauMatchOver(cg->gs.sheet.sheetrows, s.roundslimit, s.pointslimit, s.posscore != 0, totals(anzspieler),
                         anzspieler);
}

std::string maumauListHead() {
  if (!cg) return "";
  const TMauMauState s = maumauState();
  const auto& f2 = controller::host().fragment2;
  const auto limit = [&](int32_t v) { return islimit(v) ? std::to_string(v) : f2("f_dialog_spielliste_unbegrenzt", "", ""); };
  const int32_t deals = cg->gs.sheet.sheetrows;
  // With only a point limit the head shows the total nearest to it: without posscore, totals of
  // -40 and -70 give 70. If there is a round limit it shows the deals played against that limit,
  // and with neither just the deals played.
  if (s.roundslimit == NOLIMIT && islimit(s.pointslimit)) {
    int32_t best = 0;
    const TMauMauPoints t = totals(anzspieler);
    for (int32_t p = 1; p <= anzspieler; ++p) best = std::max(best, s.posscore ? t[size_t(p)] : -t[size_t(p)]);
    return f2("f_dialog_spiellistepunkte", std::to_string(best), limit(s.pointslimit));
  }
  if (s.roundslimit != NOLIMIT) return f2("f_dialog_spiellisterunden1", std::to_string(deals), limit(s.roundslimit));
  return std::to_string(deals) + f2(deals == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt", "", "");
}

std::string maumauListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

std::string maumauHighscore() {
  if (!cg) return "";
  // A match of 10 deals still belongs to category 1, one of 11 to category 2.
  const int32_t category = cg->gs.sheet.sheetrows <= SHORTMATCH ? 1 : 2;
  const int32_t value = cg->gs.sheet.totals[1];
  if (value <= 0) return "";
  const std::string name = controller::host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, gtMaumau, category, value, name, false);
  // Place 0 means no entry was made, so there is nothing to save or announce.
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  const auto& f = controller::host().fragment;
  return f("f_dialog_hs_habenplatz") + controller::ordinaltext(place, f) + f("f_dialog_hs_platz");
}

} // namespace games
