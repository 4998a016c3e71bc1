/*
 * Closes a Hearts deal and reports on the match. heartsEndDisplay scores hands and piles, puts the
 * points into the state and sends the penalty cards flying into the hands; a later step calls
 * heartsGameEnd, which books those points instead of counting again. The state must therefore be
 * saved between the two. The list functions read the totals and limits to tell whether the match
 * is over and to word its progress, and the highscore takes seat 1's total.
 */
#include "games/tricks/heartsend.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/matchresult.h"
#include "framework/host.h"
#include "games/tricks/heartsflow.h"

namespace games {

using namespace cardtable;

THeartsPage (*heartspage)() = nullptr;

void heartsReadOptions(THeartsState& s) {
  // Without a page reader the options come from the page's default values.
  heartsReadPage(heartspage ? heartspage() : THeartsPage{}, s);
  cg->playercount = anzspieler = HTSEATS;
}

namespace {

constexpr float SHOWDELAY = 0.1f;
constexpr int32_t HIGHSCORECATEGORY = 1;

// The pile with its penalty cards on top, the Queen of Spades topmost: they leave from the top.
THand penaltyontop(const THand& pile) {
  THand sorted = pile, out;
  handsort(sorted, 1, 0, false);
  // Three passes over the sorted pile collect the plain cards, then the hearts, then the Queen of
  // Spades, each keeping the sorted order. Five of Hearts, Queen of Spades, Nine of Clubs become
  // Nine of Clubs, Five of Hearts, Queen of Spades.
  for (int32_t group = 0; group < 3; ++group)
    for (int32_t i = 1; i <= sorted.anz; ++i) {
      const TCard& c = sorted.k[i];
      const int32_t g = heartsIsQueenOfSpades(c) ? 2 : c.f == HTHEARTS ? 1 : 0;
      if (g == group) out.k[++out.anz] = c;
    }
  return out;
}

// The penalty cards of seat's pile fly into its hand, the Queen of Spades first; false when it
// has none.
bool showpenalties(TTableRec& gs, int32_t seat) {
  TSpieler& pile = spieler[htPile(seat)];
  hand_fromdisplay(pile);
  pile.hand = penaltyontop(pile.hand);
  hand_todisplay(pile);
  int32_t n = 0;
  for (int32_t i = 1; i <= pile.anz; ++i) n += heartsIsPenaltyCard(pile.k[i].code) ? 1 : 0;
  if (n == 0) return false;
  TSpieler& shadow = shadowstack[seat];
  const int32_t had = spieler[seat].anz;
  shadow.nr = seat;
  shadow.anz = had + n;
  // The shadow is laid out for the hand's final size before a card starts, so the places fit all
  // had + n cards.
  placehand(shadow, isopenhand(seat), float(had + n));
  for (int32_t k = 1; k <= n; ++k) {
    // Counted down from the pile's top: with 12 cards, 4 of them penalties, cards 12, 11, 10 and 9
    // fly to places 1 to 4 of an empty hand.
    const int32_t from = pile.anz - k + 1;
    shadow.k[had + k].code = pile.k[from].code;
    movecard(htPile(seat), from, -seat, had + k, true, fmNormal, mkToHand, SHOWDELAY * float(k), 0, 0);
  }
  gs.lastmovestack = int16_t(htPile(seat));
  gs.lastmoveindex = int16_t(pile.anz - n + 1);
  return true;
}

std::string pointsword(int32_t v) { return std::to_string(v) + controller::host().fragment("f_dialog_punkte"); }

} // namespace

THtScore heartsDealScore(const THeartsState& s) {
  THtDealCards d;
  for (int32_t p = 1; p <= HTSEATS; ++p) {
    const THand h = heartsStackCards(p), pile = heartsStackCards(htPile(p));
    d.cards[size_t(p)] = h.anz + pile.anz;
    d.points[size_t(p)] = heartsPoints(h) + heartsPoints(pile);
  }
  return heartsScore(d, s.sonne != 0);
}

void heartsEndDisplay(THeartsState& s) {
  TTableRec& gs = cg->gs;
  // Counted once, before a card moves: the display takes the penalty cards off the piles.
  const THtScore score = heartsDealScore(s);
  s.sonneseat = score.sonne;
  s.shooterseat = score.shooter;
  for (int32_t p = 1; p <= HTSEATS; ++p) s.dealpoints[p] = uint8_t(score.points[size_t(p)]);
  // Seat 1 keeps its place. The shadow needs the same base as its seat before showpenalties lays
  // it out.
  for (int32_t p = 2; p <= HTSEATS; ++p) {
    openhandpos(spieler[p].base, p, spieler[p].base);
    shadowstack[p].base = spieler[p].base;
  }
  bool moved = false;
  // The call stands before the || so that it runs for each seat; the other way round, the first
  // seat with penalties would keep the later seats' cards on their piles.
  for (int32_t p = 1; p <= HTSEATS; ++p) moved = showpenalties(gs, p) || moved;
  for (int32_t p = 1; p <= HTSEATS; ++p)
    if (::soundcontainer)
      ::soundcontainer->speak(heartsResultWords(score, p, controller::host().fragment), p, 0, true);
  if (moved) gs.pendingmove = 3;
}

void heartsGameEnd() {
  const THeartsState s = heartsState();
  for (int32_t p = 1; p <= HTSEATS; ++p) hand_fromdisplay(spieler[p]);
  std::array<int32_t, HTSEATS + 1> points{};
  for (int32_t p = 1; p <= HTSEATS; ++p) points[size_t(p)] = s.dealpoints[p];
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  result.winner = heartsDealWinner(points);
  for (int32_t p = 1; p <= HTSEATS; ++p) result.points[size_t(p)] = points[size_t(p)];
  cg->gameend(result, false);
}

bool heartsListOver() {
  if (!cg) return false;
  const THeartsState s = heartsState();
  if (cg->gs.sheet.sheetrows >= s.roundslimit) return true;
  // A points limit of 0 or less, or HTNOROUNDS, does not end the match; otherwise the first total
  // to reach the limit does.
  if (s.pointslimit <= 0 || s.pointslimit == HTNOROUNDS) return false;
  for (int32_t p = 1; p <= HTSEATS; ++p)
    if (cg->gs.sheet.totals[p] >= s.pointslimit) return true;
  return false;
}

std::string heartsListHead() {
  if (!cg) return "";
  const THeartsState s = heartsState();
  const auto& f2 = controller::host().fragment2;
  const auto islimit = [](int32_t v) { return v > 0 && v != HTNOROUNDS; };
  const auto limit = [&](int32_t v) { return islimit(v) ? std::to_string(v) : f2("f_dialog_spielliste_unbegrenzt", "", ""); };
  const int32_t deals = cg->gs.sheet.sheetrows;
  // Points are shown when they alone can end the match; with both limits set the deals are shown.
  // best is the highest total, the one nearest the limit, not the leader's.
  if (!islimit(s.roundslimit) && islimit(s.pointslimit)) {
    int32_t best = 0;
    for (int32_t p = 1; p <= HTSEATS; ++p) best = std::max(best, cg->gs.sheet.totals[p]);
    return f2("f_dialog_spiellistepunkte", std::to_string(best), limit(s.pointslimit));
  }
  if (islimit(s.roundslimit)) return f2("f_dialog_spiellisterunden1", std::to_string(deals), limit(s.roundslimit));
  return std::to_string(deals) + f2(deals == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt", "", "");
}

// Words the last booked result, whatever row is asked for, and stays empty unless that result is a
// played one.
std::string heartsListRow(int32_t) {
  if (!cg || cg->lastresult.kind != controller::rkPlayed) return "";
  const controller::TGameResult& r = cg->lastresult;
  const auto& h = controller::host();
  std::string m = controller::winnertext(r, HTSEATS, h.playername, h.fragment) + ".\r\r" + h.fragment("f_dialog_abrechnung") + ": ";
  for (int32_t p = 1; p <= HTSEATS; ++p) m += "\r" + h.playername(p) + ": " + pointsword(r.points[size_t(p)]);
  return m;
}

std::string heartsHighscore() {
  if (!cg) return "";
  const int32_t value = cg->gs.sheet.totals[1];
  const std::string name = controller::host().playername(1).substr(0, 100);
  const int32_t place =
      controller::inserthighscore(controller::highscores, gtHearts, HIGHSCORECATEGORY, value, name, true);
  // Place 0 means the total earned no entry, so nothing is saved or announced.
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  const auto& f = controller::host().fragment;
  return f("f_dialog_hs_habenplatz") + controller::ordinaltext(place, f) + f("f_dialog_hs_platz");
}

} // namespace games
