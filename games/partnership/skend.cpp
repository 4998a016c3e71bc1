/*
 * Turns the finished Schafkopf table into a settlement and answers the controller's questions
 * around a game. Settlement loads a copy of the stored state, builds the rules' input from it and
 * the won piles, saves the state and passes the result to the controller's game end. The list,
 * highscore and comment functions work independently of that path, from the score sheet, the
 * options or the values passed in.
 */
#include "games/partnership/skend.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "framework/host.h"
#include "games/partnership/schafkopf.h"
#include "games/partnership/skflow.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t N = SKSEATS;
constexpr int32_t NOLIMIT = 99999;

controller::TControllerHost& host() { return controller::host(); }

int32_t handcards() {
  int32_t n = 0;
  for (int32_t p = 1; p <= N; ++p) n += spieler[p].anz;
  return n;
}

} // namespace

TSkTexts skTexts() {
  TSkTexts t;
  t.fragment = [](const std::string& k) { return host().fragment(k); };
  t.fragment2 = [](const std::string& k, const std::string& a, const std::string& b) { return host().fragment2(k, a, b); };
  t.name = [](int32_t seat) { return host().playername(seat); };
  t.spielname = skGameName;
  return t;
}

TSkGame skGameOf(TSkState& s) {
  TSkGame g;
  g.spiel = skAnsageOf(s.spiel);
  g.declarer = s.declarer;
  // Called for its side effect: when the declarer has played the called ace himself, it sets the
  // soloist that the next line reads.
  skIsSoloGame(s);
  g.soloist = s.soloist;
  g.stilles = s.stilles != 0;
  // All cards still in hand means that none was played, as when nobody bids and Ramsch is off.
  g.nogame = handcards() == SKCARDS;
  g.kontra = s.kontra;
  g.laufende = s.opt.laufende && s.declarer >= 1 && s.declarer <= N ? s.seat[s.declarer].laufende : 0;
  for (int32_t p = 1; p <= N; ++p) {
    g.party[size_t(p)] = s.parteitab[0][p - 1];
    // Stacks 7 to 10 hold the cards won by seats 1 to 4; hand_fromdisplay refreshes the pile's
    // hand before it is copied.
    TSpieler& pile = spieler[p + 6];
    hand_fromdisplay(pile);
    g.piles[size_t(p)] = pile.hand;
  }
  return g;
}

void skSettlement() {
  TSkState s = skState();
  skPartyEvent(s, 8, 0);
  const TSkSettled r = skSettle(skGameOf(s), skOrderOf(s), skTexts());
  skSaveState(s);
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  result.winner = 1;
  for (int32_t p = 1; p <= N; ++p) {
    result.points[size_t(p)] = r.points[size_t(p)];
    // The first seat with positive points wins: with -20, 20, 20, -20 seat 2 replaces seat 1, and
    // seat 3 no longer can. If nobody is above zero, seat 1 stays.
    if (r.points[size_t(p)] > 0 && r.points[size_t(result.winner)] <= 0) result.winner = p;
  }
  result.won = r.won;
  result.rowtext = r.scoreline;
  result.message = r.sentence + "\r\r" + r.scoreline;
  cg->gameend(result, false);
}

bool skListOver() {
  if (!cg) return false;
  const TSkOptions o = skState().opt;
  if (cg->gs.sheet.sheetrows >= o.games) return true;
  if (o.points > 0)
    for (int32_t p = 1; p <= N; ++p)
      if (cg->gs.sheet.totals[p] >= o.points) return true;
  return false;
}

std::string skListHead() {
  if (!cg) return "";
  const TSkOptions o = skState().opt;
  const auto& f2 = host().fragment2;
  const auto limit = [&](int32_t v) {
    return v > 0 && v != NOLIMIT ? std::to_string(v) : f2("f_dialog_spielliste_unbegrenzt", "", "");
  };
  const int32_t played = cg->gs.sheet.sheetrows;
  // The points heading appears only when the number of games is unlimited; a limit on games takes
  // precedence.
  if (o.games == NOLIMIT && o.points > 0 && o.points != NOLIMIT) {
    int32_t best = 0;
    for (int32_t p = 1; p <= N; ++p) best = std::max(best, cg->gs.sheet.totals[p]);
    return f2("f_dialog_spiellistepunkte", std::to_string(best), limit(o.points));
  }
  if (o.games != NOLIMIT) return f2("f_dialog_spiellisterunden1", std::to_string(played), limit(o.games));
  return std::to_string(played) + f2(played == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt", "", "");
}

std::string skListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

std::string skHighscore() {
  if (!cg) return "";
  const int32_t played = cg->gs.sheet.sheetrows;
  // Up to 11 games give category 1, 12 to 25 give 2, and 26 or more give 3.
  const int32_t category = played <= 11 ? 1 : played <= 25 ? 2 : 3;
  const int32_t value = cg->gs.sheet.totals[1];
  if (value <= 0) return "";
  const std::string name = host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, gtSchafkopf, category, value, name, false);
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  return host().fragment2("f_schafkopf_hsplatz", std::to_string(place), "");
}

void skReadOptions(TSkOptions& o) {
  o = skReadPage(schafkopfpage ? schafkopfpage() : TSkPage{});
  if (cg) cg->playercount = anzspieler = N;
}

void skComment(int32_t situation, int32_t seat, int32_t value) {
  if (!::soundcontainer || seat < 1 || seat > N) return;
  if (host().isnetgame() && cg->seatkind(seat) != cardtable::skComputer) return;
  struct TStep {
    int32_t from, level, lo, hi;
  };
  // Rows run from the highest threshold down because the first match is taken: 36 points use the
  // second row, and below 30 nothing is said.
  static constexpr TStep WON[] = {{40, 95, 2, 3}, {36, 90, 2, 3}, {33, 80, 2, 3}, {30, 60, 1, 2}};
  static constexpr TStep LOST[] = {{40, 95, -3, -2}, {36, 90, -3, -2}, {33, 80, -2, -1}, {30, 60, -2, -1}};
  switch (situation) {
  case 1:
  case 2:
    for (const TStep& st : situation == 1 ? WON : LOST)
      if (value >= st.from) {
        ::soundcontainer->comment(seat, 0, st.lo, st.hi, st.level);
        return;
      }
    break;
  case 5: ::soundcontainer->comment(seat, 2, 1, 0, 60); break;
  case 6: ::soundcontainer->comment(seat, 2, 2, 0, 80); break;
  default: break;
  }
}

} // namespace games
