/*
 * Turns a finished deal into points, a game-list row and a result message, then hands them to the
 * central game object. rommeDealEnd drives this: it rebuilds the melds, has score() value hands or
 * melds, formats the texts and calls gameend. The list and comment functions work from the state
 * kept in the game region, not from the caller's copy, so that copy has to be stored before
 * gameend runs. Dezod and Gin Rummy share the path and part ways on the record's ginrummy flag.
 */
#include "games/rummy/rommeend.h"

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "controller/scoresheet.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommematch.h"

namespace games {

using namespace cardtable;

namespace {

// Going out by hand need not win the deal: for roHandOther the row names both the seat that went
// out and the winner. The stuck deal names the winner alone, since t.wentout is 0 when nobody went
// out.
std::string dezodrow(const TRommeDealScore& r, const TRommeTexts& t) {
  const std::string wins = t.fragment("f_dialog_gewinnt") + ".";
  switch (r.outcome) {
  case roHandWin: return t.name(t.wentout) + t.fragment("f_romme_gewinnthand");
  case roHandOther:
    return t.name(t.wentout) + " " + t.fragment("f_romme_rhand2x") + ". " + t.name(r.winner) + wins;
  case roNoMoreLays: return t.fragment("f_romme_festgefahren") + ". " + t.name(r.winner) + wins;
  default: return t.name(r.winner) + wins;
  }
}

std::string ginrow(const TRommeDealScore& r, const TRommeTexts& t) {
  std::string text = t.fragment("f_ginrummy_difference") + ": " + t.points(r.difference, true);
  if (r.outcome == roGinUndercut) text += ", " + t.fragment("f_ginrummy_undercutbonus") + ": " + t.points(r.bonus, true);
  if (r.outcome == roGin) text += ", " + t.fragment("f_ginrummy_ginbonus") + ": " + t.points(r.bonus, true);
  return text;
}

// The finished row is passed in and quoted in brackets, so list and message show the same
// difference and bonus.
std::string ginmessage(const TRommeDealScore& r, const TRommeTexts& t, const std::string& row) {
  const int32_t won = r.points[size_t(r.winner)];
  std::string m = t.name(r.winner) + t.fragment("f_dialog_gewinnt") + " " + t.fragment("f_dialog_underhält") + " " +
                  std::to_string(won) + t.fragment(won == 1 ? "f_dialog_punkt" : "f_dialog_punkte") + " (" + row +
                  ")." + "\r";
  for (int32_t p = 1; p <= t.seats; ++p)
    m += "\r" + t.name(p) + " " + t.fragment("f_ginrummy_restpunkte") + ": " + std::to_string(t.deadwood[size_t(p)]);
  return m;
}

// Refreshes h.hand from the displayed cards first; the value would otherwise come from an older
// copy of the hand.
int32_t handpoints(int32_t seat, const TRommeOptions& o) {
  TSpieler& h = spieler[seat];
  hand_fromdisplay(h);
  return rommeMeldValue(h.hand, true, false, o);
}

// wentout is 0 when nobody went out. deadwood receives the same values the scoring used, which are
// points left in hand except under Dezod's positive scoring, where they are laid points.
TRommeDealScore score(const TRommeState& s, int32_t seats, int32_t wentout, TSeatPoints& deadwood) {
  const TRommeOptions o = rommeOptionsOf(s);
  TSeatPoints v{};
  for (int32_t p = 1; p <= seats; ++p) v[size_t(p)] = s.posscore && !s.ginrummy ? rommeLaidPoints(p, o) : handpoints(p, o);
  deadwood = v;
  if (s.ginrummy) {
    // A Gin Rummy deal needs a knock to count, and a stock-out voids it.
    if (!s.knocked || s.stockout) return ginScoreVoid();
    return ginScoreKnock(v, s.knocker, spieler[s.knocker].anz == 0);
  }
  // turnstart is the hand size before the last draw, so it still tells a whole-hand finish once
  // the hand is empty.
  const bool handdeal = rommeIsHandDeal(s.turnstart);
  return s.posscore ? rommeScorePositive(seats, v, wentout, handdeal) : rommeScoreNegative(seats, v, wentout, handdeal);
}

TRommeState runningstate() { return rommeLoadState(cg->gs.romme); }

controller::TPointsStyle style() { return rommePointsStyle(cg->isgin()); }

} // namespace

controller::TPointsStyle rommePointsStyle(bool ginrummy) {
  controller::TPointsStyle p;
  p.signs = ginrummy ? controller::psPlainPlus : controller::psSigned;
  p.bytotals = !ginrummy;
  return p;
}

controller::TResultRules rommeResultRules(bool ginrummy) {
  controller::TResultRules r;
  r.settlementrow = true;
  r.points = rommePointsStyle(ginrummy);
  if (!ginrummy) return r;
  r.finals = controller::fnTotals;
  // Runs later than this set-up, so it reads the points limit at that moment and passes 0 if no
  // game object exists.
  r.bonusrows = [](const TScoreSheet& sheet, int32_t) {
    return ginBonusRows(sheet, cg ? runningstate().pointslimit : 0, controller::host().fragment);
  };
  r.settlementnote = [] { return ginBonusCaption(GINTOTAL, true, controller::host().fragment); };
  return r;
}

// Yields 0 without a meld table. Each entry's pos in slots is a meld slot number, not a hand
// place: entries with pos 4 and 7 add the values of melds 4 and 7.
int32_t rommeLaidPoints(int32_t seat, const TRommeOptions& o) {
  if (!::k12) return 0;
  THand slots;
  ::k12->meldsofplayer(seat, slots);
  int32_t sum = 0;
  for (int32_t i = 1; i <= slots.anz; ++i) {
    THand m;
    hand64tohand(::k12->getmeld(slots.k[i].pos), m);
    sum += rommeMeldValue(m, false, false, o);
  }
  return sum;
}

void rommeResultTexts(const TRommeDealScore& r, bool ginrummy, const TRommeTexts& t, std::string& row,
                      std::string& message) {
  // A void deal is handled first because the other texts name a winner.
  if (r.outcome == roGinVoid) {
    row = message = t.fragment("f_ginrummy_nogame") + ".";
    return;
  }
  if (ginrummy) {
    row = ginrow(r, t);
    message = ginmessage(r, t, row);
    return;
  }
  row = dezodrow(r, t);
  message = row + "\r";
  for (int32_t p = 1; p <= t.seats; ++p) message += "\r" + t.name(p) + ": " + t.points(r.points[size_t(p)], true);
}

void rommeDealEnd(cardtable::TTableRec& gs, TRommeState& s) {
  // The melds must be current before score() reads them through rommeLaidPoints.
  if (::k12) ::k12->rebuild();
  const int32_t seats = anzspieler;
  s.wentout = s.lastplayer; // the dealer rule "Letzter Spieler" asks for him at the next deal
  TRommeTexts t;
  t.seats = seats;
  // Nobody went out of a deal that ended because nobody could lay a card any more.
  const bool out = s.lastplayer >= 1 && s.lastplayer <= seats && spieler[s.lastplayer].anz == 0;
  // Differs from s.wentout when the deal got stuck: if seat 3 played last and still holds two
  // cards, s.wentout is 3 but this is 0.
  t.wentout = out ? s.lastplayer : 0;
  const TRommeDealScore r = score(s, seats, t.wentout, t.deadwood);
  t.fragment = controller::host().fragment;
  t.name = controller::host().playername;
  t.points = [](int32_t v, bool plus) { return controller::pointstext(style(), v, true, plus); };
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  result.winner = r.winner;
  result.spare = r.doubled ? 1 : 0;
  for (int32_t p = 1; p <= seats; ++p) result.points[size_t(p)] = r.points[size_t(p)];
  rommeResultTexts(r, s.ginrummy, t, result.rowtext, result.message);
  // gameend can lead to rommeListOver and rommeListHeading, which load the state from the region.
  rommeStoreState(gs.romme, s);
  cg->gameend(result, false);
  s = rommeLoadState(gs.romme); // a next deal may have started in there
}

bool rommeListOver() {
  if (!cg) return false;
  const TRommeState s = runningstate();
  const TScoreSheet& sheet = cg->gs.sheet;
  TSeatPoints totals{};
  // The bound keeps the index inside TSeatPoints even if more seats are set.
  for (int32_t p = 1; p <= std::min(anzspieler, ROMMEMAXSEATS); ++p) totals[size_t(p)] = sheet.totals[p];
  return rommeMatchOver(sheet.sheetrows, s.roundslimit, s.pointslimit, totals, anzspieler, !s.ginrummy && !s.posscore);
}

std::string rommeListHeading() {
  if (!cg) return "";
  const TRommeState s = runningstate();
  TRommeLimits l;
  l.roundslimit = s.roundslimit;
  l.pointslimit = s.pointslimit;
  l.posscore = s.ginrummy || s.posscore;
  return rommeListHead(l, cg->gs.sheet, anzspieler, controller::host().fragment2);
}

std::string rommeListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

// Situations are 1-based and the tables 0-based: Dezod's situation 2 takes the second entry, {1,
// 3, 93}. Outside 1 to 3 the level stays 0, which rommeComment treats as silence.
TRommeMood rommeCommentMood(bool ginrummy, int32_t situation) {
  static const TRommeMood gin[] = {{3, 3, 43}, {1, 3, 43}, {1, 2, 37}};
  static const TRommeMood dezod[] = {{2, 3, 96}, {1, 3, 93}, {1, 3, 82}};
  if (situation < COMMENTHANDOUT || situation > COMMENTFIRSTMELD) return {};
  return (ginrummy ? gin : dezod)[situation - 1];
}

void rommeComment(int32_t situation) {
  if (!cg || !::soundcontainer) return;
  const TRommeState s = runningstate();
  if (s.ginrummy && (s.knocked || cardtable::rnd() >= 0.5)) return;
  const TRommeMood m = rommeCommentMood(s.ginrummy, situation);
  if (m.level > 0) ::soundcontainer->comment(cg->gs.akspieler, 0, m.from, m.to, m.level);
}

} // namespace games
