#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cardtable/skat_1.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeend.h"
#include "games/rummy/rommeki.h"
#include "support/rummycards.h"

using namespace cardtable;
using namespace games;
using namespace rummytest;

namespace {

// Dice that always roll the same numbers.
double fixedreal = 0.99;
int32_t fixedpick = 0;
TKiDice fixeddice(double real, int32_t pick = 0) {
  fixedreal = real;
  fixedpick = pick;
  return TKiDice{[] { return fixedreal; }, [](int32_t) { return fixedpick; }};
}
const TKiDice calm = fixeddice(0.99);

TSearchContext context(const TRommeOptions& o, int32_t seat = 2) {
  TSearchContext c;
  c.opts = o;
  c.seat = seat;
  c.maylayoffothers = o.layoffothers;
  c.kigefahr = 30;
  return c;
}

TMeldCase meldcase(const std::string& cards, int32_t level, const TRommeOptions& o = rommeDezodOptions()) {
  TMeldCase c;
  c.hand = hand(cards);
  c.ctx = context(o);
  c.level = level;
  c.cardcounts = {0, 14, c.hand.anz, 14, 14};
  return c;
}

TEST(RommeKiDecision, DangerCountsShortHandsTurnsAndAverageWithHalvesToEven) {
  struct Case {
    std::vector<int32_t> counts;
    int32_t turns, expected;
  } cases[] = {
      {{0, 13, 13}, 0, 0},
      {{0, 1, 13}, 0, 16},          // one card 10, average 7: + 6
      {{0, 2, 3}, 0, 18},           // 2 + 10, average 2.5 -> 2: + 6
      {{0, 6, 5, 4, 13}, 0, 9},     // 1 + 1 + 1, average 7: + 6
      {{0, 13, 13}, 1, 2},          // 1.5 -> 2
      {{0, 13, 13}, 3, 4},          // 4.5 -> 4
      {{0, 13, 13}, 5, 8},          // 7.5 -> 8
      {{0, 12, 13}, 0, 2},          // average 12.5 -> 12
      {{0, 11, 12}, 0, 2},          // 11.5 -> 12, not 11
      {{0, 10, 11}, 0, 6},          // 10.5 -> 10
      {{0, 14, 14, 14, 14, 14, 14}, 3, 2}, // 1.5 -> 2 with six seats
  };
  for (const Case& c : cases) EXPECT_EQ(rommekiDanger(c.counts, c.turns), c.expected) << c.counts[1] << " " << c.turns;
}

TEST(RommeKiDecision, KnockOnlyWithinTheLimitAndTheBeginnerSometimes) {
  struct Case {
    int32_t limit, deadwood, level;
    double roll;
    bool knocks;
  } cases[] = {
      {10, 10, KIPRO, 0.0, true},   {10, 11, KIPRO, 0.99, false}, {10, 0, KINORMAL, 0.0, true},
      {10, 5, KIBEGINNER, 0.41, true}, {10, 5, KIBEGINNER, 0.4, false}, {3, 4, KIBEGINNER, 0.99, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rommekiKnocks(c.limit, c.deadwood, c.level, c.roll), c.knocks) << c.limit << " " << c.deadwood;
}

TEST(RommeKiDecision, DrawTakesTheDiscardOnlyForMoreCardsAndGinPassesTwice) {
  EXPECT_EQ(rommekiDrawChoice(3, 4, false, 0), kdTakeDiscard);
  EXPECT_EQ(rommekiDrawChoice(4, 4, false, 0), kdTalon);
  EXPECT_EQ(rommekiDrawChoice(4, 4, true, 1), kdPass);
  EXPECT_EQ(rommekiDrawChoice(4, 4, true, 2), kdTalon);
  EXPECT_EQ(rommekiDrawAction(kdTakeDiscard, 5, 30).res_i, DISCARDSTACK);
  EXPECT_EQ(rommekiDrawAction(kdTakeDiscard, 5, 30).res_ii, 5);
  EXPECT_EQ(rommekiDrawAction(kdTalon, 5, 30).res_ii, 30);
  EXPECT_EQ(rommekiDrawAction(kdPass, 5, 30).res_ii, CHOICEPASS);
}

TEST(RommeKiDecision, DrawSearchesTheHandWithAndWithoutTheTopCard) {
  const TSearchContext dz = context(rommeDezodOptions());
  const TMeldView none;
  const THand h = hand("5h 6h 9c Jd Kc");
  EXPECT_EQ(rommekiDrawDecision(h, none, dz, card("7h"), KIPRO, 0, calm), kdTakeDiscard);
  EXPECT_EQ(rommekiDrawDecision(h, none, dz, card("2c"), KIPRO, 0, calm), kdTalon);
  // A joker is always taken, even when it adds no meld.
  EXPECT_EQ(rommekiDrawDecision(hand("2c 9h Kd"), none, dz, card("X"), KIPRO, 0, calm), kdTakeDiscard);
  // ... but by a hand that could not meld one more, which would throw one back, only when it lays more.
  EXPECT_EQ(rommekiDrawDecision(hand("X X2"), none, dz, card("X"), KIPRO, 0, calm), kdTalon);
  // A careless beginner compares random counts: equal ones leave the discard.
  EXPECT_EQ(rommekiDrawDecision(h, none, dz, card("7h"), KIBEGINNER, 0, fixeddice(0.1, 7)), kdTalon);
  const TSearchContext gin = context(rommeGinOptions());
  EXPECT_EQ(rommekiDrawDecision(h, none, gin, card("2c"), KIPRO, 1, calm), kdPass);
  EXPECT_EQ(rommekiDrawDecision(h, none, gin, card("2c"), KIPRO, 2, calm), kdTalon);
}

TEST(RommeKiDecision, WeakSeatsSkipSmallChoicesInDezodOnly) {
  struct Case {
    bool gin;
    int32_t level, zuganz;
    double roll;
    bool skips;
  } cases[] = {
      {false, KINORMAL, 4, 0.05, true},   {false, KINORMAL, 5, 0.05, false}, {false, KINORMAL, 4, 0.1, false},
      {false, KIBEGINNER, 8, 0.29, true}, {false, KIBEGINNER, 9, 0.0, false}, {false, KIPRO, 1, 0.0, false},
      {true, KIBEGINNER, 1, 0.0, false},  {false, KIBEGINNER, 0, 0.0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(rommekiSkips(c.gin, c.level, c.zuganz, c.roll), c.skips) << c.level << c.zuganz;
}

TEST(RommeKiDecision, HoldBackOnlyAStrongEarlyHandAtLowDanger) {
  const THoldBackCase base{9, 10, 14, 0, 4, KIPRO, false};
  EXPECT_TRUE(rommekiHoldsBack(base));
  struct Change {
    const char* what;
    void (*apply)(THoldBackCase&);
    bool holds;
  } changes[] = {
      {"beginner", [](THoldBackCase& c) { c.level = KIBEGINNER; }, true},
      {"normal never", [](THoldBackCase& c) { c.level = KINORMAL; }, false},
      {"twelve cards", [](THoldBackCase& c) { c.kartensumme = 12; }, true},
      {"five cards", [](THoldBackCase& c) { c.kartensumme = 5; }, false},
      {"thirteen goes out", [](THoldBackCase& c) { c.kartensumme = 13, c.handcount = 16; }, false},
      {"danger 18", [](THoldBackCase& c) { c.danger = 18; }, false},
      {"13 cards in hand", [](THoldBackCase& c) { c.handcount = 13; }, false},
      {"one round gone", [](THoldBackCase& c) { c.turnsplayed = 4; }, false},
      {"one round gone, 10 cards", [](THoldBackCase& c) { c.turnsplayed = 4, c.kartensumme = 10; }, true},
      {"all but one card", [](THoldBackCase& c) { c.kartensumme = 12, c.handcount = 13; }, false},
      {"gin", [](THoldBackCase& c) { c.ginrummy = true; }, false},
  };
  for (const Change& ch : changes) {
    THoldBackCase c = base;
    ch.apply(c);
    EXPECT_EQ(rommekiHoldsBack(c), ch.holds) << ch.what;
  }
}

TDiscardCase discard(const std::string& list, const std::string& pool, const TRommeOptions& o = rommeDezodOptions()) {
  TDiscardCase c;
  c.list = hand(list);
  c.pool = hand(pool);
  c.opts = o;
  return c;
}

TEST(RommeKiDiscard, ScoresFollowTheChancesOfCompletingPairs) {
  // 5h 6h wait for 4h or 7h: two of the four unseen cards; 4h alone completes 5h 6h below.
  TDiscardCase c = discard("Kd 5h 6h 9c", "7h 4h 8s 3c");
  std::vector<double> s = rommekiDiscardScores(c);
  EXPECT_DOUBLE_EQ(s[2], 0.5);
  EXPECT_DOUBLE_EQ(s[3], 0.5);
  EXPECT_DOUBLE_EQ(s[1], 0.0);
  EXPECT_EQ(rommekiChooseDiscardIndex(c), 1); // of two useless cards the higher, the first on a tie
  // Two of one rank wait for a third of another suit.
  c = discard("9h 9c Kd", "9s 9d 2c 3c");
  s = rommekiDiscardScores(c);
  EXPECT_DOUBLE_EQ(s[1], 0.5);
  EXPECT_EQ(rommekiChooseDiscardIndex(c), 3);
  // Two complete groups on the table: pairs count nothing.
  c.quartet = true;
  EXPECT_DOUBLE_EQ(rommekiDiscardScores(c)[1], 0.0);
}

TEST(RommeKiDiscard, PlannedCardsCopiesAndJokers) {
  TDiscardCase c = discard("Kd 5h", "2c");
  c.planned[1] = 1;
  EXPECT_DOUBLE_EQ(rommekiDiscardScores(c)[1], 1.0);
  EXPECT_EQ(rommekiChooseDiscardIndex(c), 2);
  // Of two equal cards the later goes, whatever it would score.
  c = discard("7h 8h 7h", "9h 6h");
  EXPECT_GT(rommekiDiscardScores(c)[1], 0.0);
  EXPECT_DOUBLE_EQ(rommekiDiscardScores(c)[3], 0.0);
  EXPECT_EQ(rommekiChooseDiscardIndex(c), 3);
  // A joker keeps half a point on top.
  c = discard("X 9c", "2c");
  EXPECT_DOUBLE_EQ(rommekiDiscardScores(c)[1], 0.5);
  EXPECT_EQ(rommekiChooseDiscardIndex(c), 2);
  // ... but is never thrown while another card may go, even one that scores more: the next seat
  // would take it and throw it back. Only a hand of more Jokers than it could meld gives one away.
  c = discard("X 5h 6h", "4h 7h");
  EXPECT_LT(rommekiDiscardScores(c)[1], rommekiDiscardScores(c)[2]);
  EXPECT_EQ(rommekiChooseDiscardIndex(c), 3);
  for (const char* surplus : {"X X", "X X 5h 6h"}) {
    c = discard(surplus, "4h 7h");
    EXPECT_TRUE(rommeIsJoker(c.list.k[rommekiChooseDiscardIndex(c)])) << surplus;
  }
  // Every card kept: the first goes unless a later one ties at 1.0 with at least its points.
  c = discard("5c Kd 9s", "2c");
  for (int32_t i = 1; i <= 3; ++i) c.planned[i] = 1;
  EXPECT_EQ(rommekiChooseDiscardIndex(c), 2);
  c = discard("Kd 5c", "2c");
  c.planned[1] = c.planned[2] = 1;
  EXPECT_EQ(rommekiChooseDiscardIndex(c), 1);
}

TEST(RommeKiDiscard, QuartetNeedsExactlyTwoCompleteGroups) {
  const TRommeOptions o = rommeDezodOptions();
  EXPECT_TRUE(rommekiQuartet({hand("9h 9c 9s 9d"), hand("Kh Kc Ks Kd")}, o));
  EXPECT_FALSE(rommekiQuartet({hand("9h 9c 9s 9d")}, o));
  EXPECT_FALSE(rommekiQuartet({hand("9h 9c 9s 9d"), hand("5h 6h 7h 8h")}, o));
  TRommeOptions dup = o;
  dup.dupsuits = true;
  EXPECT_FALSE(rommekiQuartet({hand("9h 9c 9s 9d"), hand("Kh Kc Ks Kd")}, dup));
}

TEST(RommeKiDiscard, CarelessLevelsPickAtRandomWithTheirChance) {
  EXPECT_EQ(rommekiSloppyPick(2, 5, KIBEGINNER, fixeddice(0.29, 3)), 4);
  EXPECT_EQ(rommekiSloppyPick(2, 5, KIBEGINNER, fixeddice(0.3, 3)), 2);
  EXPECT_EQ(rommekiSloppyPick(2, 5, KINORMAL, fixeddice(0.09, 0)), 1);
  EXPECT_EQ(rommekiSloppyPick(2, 5, KINORMAL, fixeddice(0.1, 0)), 2);
  EXPECT_EQ(rommekiSloppyPick(2, 5, KIPRO, fixeddice(0.0, 0)), 2);
}

// A deal that drags on makes every seat's draw and discard as careless as a beginner's, from its
// DRAGTURNS-th turn on; the Profi's discard then goes astray with the beginner's chance.
TEST(RommeKiDiscard, EverySeatGrowsCarelessWhenTheDealDragsOn) {
  const struct {
    int32_t level, ownturns, careless;
  } cases[] = {{KIPRO, DRAGTURNS - 1, KIPRO}, {KIPRO, DRAGTURNS, KIBEGINNER}, {KINORMAL, DRAGTURNS - 1, KINORMAL},
               {KINORMAL, DRAGTURNS + 40, KIBEGINNER}, {KIBEGINNER, 0, KIBEGINNER}};
  TKiTurn t;
  t.substate = SUBDISCARD;
  t.hand = hand("Kd 5h 6h 9c");
  t.discardable = t.hand;
  t.pool = hand("7h 4h 8s 3c");
  for (const auto& c : cases) {
    t.level = c.level, t.ownturns = c.ownturns;
    EXPECT_EQ(rommekiCarelessLevel(t), c.careless) << c.level << " after " << c.ownturns << " turns";
  }
  t.level = KIPRO;
  t.ownturns = DRAGTURNS - 1;
  EXPECT_EQ(rommekiDiscardPosition(t, fixeddice(0.2, 2), nullptr), 1) << "the Kd, as ever";
  t.ownturns = DRAGTURNS;
  EXPECT_EQ(rommekiDiscardPosition(t, fixeddice(0.2, 2), nullptr), 3) << "a card at random";
}

TEST(RommeKiMeld, PositionsUseEachHandCardOnceAndNeverInventOne) {
  const THand h = hand("7h X 7h 8h X 9c");
  EXPECT_EQ(rommekiMeldPositions(h, hand("7h 7h X"), TCard{}, false), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(rommekiMeldPositions(h, hand("7h 8h 9h"), TCard{}, false), (std::vector<int32_t>{1, 4, 0}));
  // The card just taken from the discard pile goes into the meld before its twin.
  TCard taken = card("7h");
  taken.pos = 3;
  EXPECT_EQ(rommekiMeldPositions(h, hand("7h"), taken, false), (std::vector<int32_t>{3}));
}

TEST(RommeKiMeld, HoldsAStrongEarlyHandBackAndMarksItsCards) {
  TMeldCase c = meldcase("2h 3h 4h 5h 6h 7h 8h 9h Th Kd 4s 9s Jc 7d", KIPRO);
  const TMeldDecision d = rommekiMeldDecision(c, nullptr, calm);
  EXPECT_TRUE(d.heldback);
  EXPECT_FALSE(d.played);
  ASSERT_EQ(d.actions.size(), 2u);
  EXPECT_EQ(d.actions[1].res_ii, CHOICENOMORE);
  for (int32_t p = 1; p <= 9; ++p) EXPECT_EQ(d.planned[p], 1) << p;
  for (int32_t p = 10; p <= 14; ++p) EXPECT_EQ(d.planned[p], 0) << p;
  // Its discard then keeps the marked cards.
  TDiscardCase dc = discard("2h 3h 4h 5h 6h 7h 8h 9h Th Kd 4s 9s Jc 7d", "2c 3c 4c");
  dc.planned = d.planned;
  EXPECT_GE(rommekiChooseDiscardIndex(dc), 10);
}

TEST(RommeKiMeld, NormalLaysTheMeldWithTheHandPositionsOfItsCards) {
  TMeldCase c = meldcase("2h 3h 4h 5h 6h 7h 8h 9h Th Kd 4s 9s Jc 7d", KINORMAL);
  const TMeldDecision d = rommekiMeldDecision(c, nullptr, calm);
  ASSERT_TRUE(d.played);
  ASSERT_EQ(d.actions.size(), 2u);
  EXPECT_EQ(d.actions[0].kind, KINDSELECTION);
  EXPECT_EQ(d.actions[1].res_ii, CHOICELAYOUT);
  const THand& sel = d.actions[0].hand;
  ASSERT_GE(sel.anz, 3);
  for (int32_t i = 1; i <= sel.anz; ++i) {
    ASSERT_GE(sel.k[i].pos, 1);
    EXPECT_TRUE(samecard(c.hand.k[sel.k[i].pos], sel.k[i])) << show(sel);
  }
  EXPECT_TRUE(rommeIsValidMeld(sel, c.ctx.opts));
}

TEST(RommeKiMeld, ARefusedMoveIsNeverOfferedAgainAndNothingLeftMeansNoMore) {
  TMeldCase c = meldcase("5h 6h 7h Kd 2c", KIPRO);
  THand memory;
  TKiRefused refused{memory};
  TMeldDecision d = rommekiMeldDecision(c, &refused, calm);
  ASSERT_TRUE(d.played);
  // Refuse every move the seat tries: it ends with "no more melds" and never repeats one.
  for (int32_t tries = 0; tries < 20 && d.played; ++tries) {
    EXPECT_FALSE(refused.contains(d.best.next[0]));
    refused.add(d.best.next[0]);
    d = rommekiMeldDecision(c, &refused, calm);
  }
  EXPECT_FALSE(d.played);
  EXPECT_EQ(d.actions.back().res_ii, CHOICENOMORE);
}

// Where others' melds may be extended, a low danger keeps a Joker back from the meld the search found.
// Before the first laying-out the meld without it must still reach the minimum: three Queens with a
// Joker make 40, without it 30, which the table refuses. A seat that offered those 30 was refused
// and offered them again, turn after turn, and the deal stood still.
TEST(RommeKiMeld, AJokerKeptBackNeverLeavesAFirstMeldTheTableRefuses) {
  struct Case {
    int32_t minimum, level;
  };
  for (const Case& k : {Case{40, KINORMAL}, Case{40, KIPRO}, Case{40, KIBEGINNER}, Case{0, KINORMAL}}) {
    SCOPED_TRACE("minimum " + std::to_string(k.minimum) + " level " + std::to_string(k.level));
    TRommeOptions o = rommeDezodOptions();
    o.layoffothers = true;
    o.firstmeldmin = k.minimum;
    TMeldCase c = meldcase("X Qd 7h 9h Kh Ah 6s 9s Js Qs 2c Jc Qc X", k.level, o);
    c.substep = 1;
    THand memory;
    TKiRefused refused{memory};
    TMeldDecision d = rommekiMeldDecision(c, &refused, calm);
    for (int32_t tries = 0; tries < 20 && d.played; ++tries) {
      ASSERT_EQ(d.actions.size(), 2u);
      const THand& sel = d.actions[0].hand;
      EXPECT_TRUE(rommeIsValidMeldFor(sel, o, false, false, false)) << show(sel);
      TZug played;
      played.karten = sel;
      EXPECT_FALSE(refused.contains(played)) << "offered again: " << show(sel);
      refused.add(played);
      d = rommekiMeldDecision(c, &refused, calm);
    }
    EXPECT_FALSE(d.played) << "every move refused ends in no more melds";
  }
}

TEST(RommeKiMeld, RefusedListKeepsLayOffsAndMeldsApart) {
  THand memory;
  TKiRefused r{memory};
  TZug layoff;
  layoff.anlegen = 1;
  layoff.karten = hand("8h");
  layoff.ziel = 7;
  TZug meld;
  meld.karten = hand("5c 5s 5d");
  r.add(layoff);
  r.add(meld);
  r.add(meld);
  EXPECT_EQ(memory.anz, 5);
  EXPECT_TRUE(r.contains(layoff));
  EXPECT_TRUE(r.contains(meld));
  TZug other = layoff;
  other.ziel = 8;
  EXPECT_FALSE(r.contains(other));
  TZug shorter;
  shorter.karten = hand("5c 5s");
  EXPECT_FALSE(r.contains(shorter));
}

TEST(RommeKiMeld, GinLaysNothingBeforeTheKnockAndAfterItTheLeastDeadwood) {
  TMeldCase c = meldcase("Ah 2h 3h 4h 5h 5c 5s 7d 9c Kd", KIPRO, rommeGinOptions());
  c.cardcounts = {0, 10, 10};
  TMeldDecision d = rommekiMeldDecision(c, nullptr, calm);
  EXPECT_FALSE(d.played);
  EXPECT_EQ(d.actions.back().res_ii, CHOICENOMORE);
  c.knocked = true;
  d = rommekiMeldDecision(c, nullptr, calm);
  ASSERT_TRUE(d.played);
  // The five-card run would leave 36 points; A-4 with the three Fives leaves 26.
  const std::string laid = show(d.actions[0].hand);
  EXPECT_TRUE(laid != "Ah 2h 3h 4h 5h") << laid;
  EXPECT_EQ(d.best.kartensumme, laid.size() == 11 ? 4 : 3) << laid;
}

TEST(RommeKiDecision, KnockDiscardTakesTheLeastCachedDeadwood) {
  EXPECT_EQ(rommekiKnockDiscard({0, 12, 4, 4, 9999}, {false, true, true, true, true}), 2);
  EXPECT_EQ(rommekiKnockDiscard({0, 12, 4, 3}, {false, true, true, false}), 2);
  EXPECT_EQ(rommekiKnockDiscard({0, 9999, 9999}, {false, true, true}), 0);
}

} // namespace

namespace {

TKiTurn turn(const std::string& cards, int32_t substate, const TRommeOptions& o) {
  TKiTurn t;
  t.hand = hand(cards);
  t.ctx = context(o);
  t.substate = substate;
  t.cardcounts = {0, 10, t.hand.anz};
  t.discardable = t.hand;
  return t;
}

TEST(RommeKiTurn, GinKnocksWithinTheLimitOtherwiseLaysNothing) {
  TKiTurn t = turn("Ah 2h 3h 5c 5s 5d 7h 7c 7s 2d 3c", SUBMELD, rommeGinOptions());
  t.promptoptions = true;
  t.knockoption = 71;
  TKiTurnAnswer a = rommekiTurn(t, nullptr, calm);
  ASSERT_EQ(a.actions.size(), 1u);
  EXPECT_EQ(a.actions[0].kind, KINDCHOICE);
  EXPECT_EQ(a.actions[0].res_ii, 71);
  // 2 points left: a limit of 1 blocks the knock as it blocks a human's.
  t.knocklimit = 1;
  a = rommekiTurn(t, nullptr, calm);
  EXPECT_EQ(a.actions.back().res_ii, CHOICENOMORE);
  t = turn("Ah 2h 3h 9c Ks Qd 7h Jc 8s 2d Tc", SUBMELD, rommeGinOptions());
  t.promptoptions = true;
  a = rommekiTurn(t, nullptr, calm);
  EXPECT_EQ(a.actions.back().res_ii, CHOICENOMORE);
}

TEST(RommeKiTurn, GinDiscardAfterTheKnockComesFirst) {
  TKiTurn t = turn("Ah 2h 3h 9c", SUBMELD, rommeGinOptions());
  t.knocked = true;
  t.discardcache = {0, 10, 10, 10, 3};
  t.maydiscard = {false, true, true, true, true};
  const TKiTurnAnswer a = rommekiTurn(t, nullptr, calm);
  ASSERT_GE(a.actions.size(), 2u);
  EXPECT_EQ(a.actions[0].kind, KINDHAND);
  EXPECT_EQ(a.actions[0].res_i, 0);
  EXPECT_EQ(a.actions[0].res_ii, 4);
}

TEST(RommeKiTurn, DiscardNamesAHandPositionAndNeverZero) {
  TKiTurn t = turn("5h 6h Kd 7h", SUBDISCARD, rommeDezodOptions());
  t.pool = hand("8h 4h 2c");
  TKiTurnAnswer a = rommekiTurn(t, nullptr, calm);
  ASSERT_EQ(a.actions.size(), 1u);
  EXPECT_EQ(a.actions[0].kind, KINDHAND);
  EXPECT_EQ(a.actions[0].res_i, t.ctx.seat);
  EXPECT_EQ(a.actions[0].res_ii, 3);
  EXPECT_TRUE(a.warning.empty());
  // A candidate that is not in the hand: the consistency message, and position 1.
  t.discardable = hand("2c");
  a = rommekiTurn(t, nullptr, calm);
  EXPECT_EQ(a.actions[0].res_ii, 1);
  EXPECT_EQ(a.warning, "Rummy Error 17: breach of the rules");
}

// Gin: the discard never breaks one of the hand's least-deadwood melds while a loose card can go;
// a hand of nothing but melds throws what the scoring picks.
TEST(RommeKiTurn, GinDiscardKeepsTheLeastDeadwoodMelds) {
  const TRommeOptions o = rommeGinOptions();
  struct Case {
    const char* held;
    const char* thrown;
    int32_t deadwood; // least deadwood of the ten cards kept
  };
  const Case cases[] = {
      {"7s 8s 3c 8c 6d 7d 3h 4h 6h 7h 8h", "6d", 16}, // the Eights and Sevens stay together
      {"Ah 2h 3h 5c 5s 5d 7h 7c 7s 2d 3c", "3c", 2},
      {"9c 9s 9h Tc Jc Qc 2d 2s Kh Kd 4c", "4c", 24}, // the pairs wait for their third
      {"Ah 2h 3h 5c 5s 5d 5h 7c 7s 7d 7h", "Ah", 5},  // nothing loose: the scoring picks among all
  };
  for (const Case& c : cases) {
    TKiTurn t = turn(c.held, SUBDISCARD, o);
    t.level = KIPRO;
    for (const TCard& k : rommeDeckCards(1, true))
      if (!handhask(t.hand, k)) handaddk(t.pool, k);
    const TKiTurnAnswer a = rommekiTurn(t, nullptr, calm);
    ASSERT_EQ(a.actions.size(), 1u) << c.held;
    const int32_t d = a.actions[0].res_ii;
    ASSERT_TRUE(d >= 1 && d <= t.hand.anz) << c.held;
    THand kept = t.hand;
    const TCard thrown = handdeli(kept, d);
    THand one;
    handaddk(one, thrown);
    EXPECT_EQ(show(one), c.thrown) << c.held;
    EXPECT_EQ(rommeLeastDeadwood(kept, o).points, c.deadwood) << c.held;
  }
}

TEST(RommeKiTurn, DrawAnswersWithTheTableCardOfThePile) {
  TKiTurn t = turn("5h 6h 9c Jd Kc", SUBDRAW, rommeDezodOptions());
  t.top = card("7h");
  t.discardcount = 4;
  t.taloncount = 60;
  TKiTurnAnswer a = rommekiTurn(t, nullptr, calm);
  ASSERT_EQ(a.actions.size(), 1u);
  EXPECT_EQ(a.actions[0].kind, KINDTABLE);
  EXPECT_EQ(a.actions[0].res_i, DISCARDSTACK);
  EXPECT_EQ(a.actions[0].res_ii, 4);
  t.top = TCard{};
  a = rommekiTurn(t, nullptr, calm);
  EXPECT_EQ(a.actions[0].res_i, TALONSTACK);
  EXPECT_EQ(a.actions[0].res_ii, 60);
}

} // namespace

namespace {

TEST(RommeKiMeld, LaysOffOnAMeldBeyondSlotFifty) {
  TRommeOptions o = rommeDezodOptions();
  o.layoffothers = true;
  TMeldCase c = meldcase("8c Kd 2s", KIPRO, o);
  c.melds.slot[21] = hand("9h 9s 9d");
  c.melds.slot[21].owner = 2;
  THand& far = c.melds.slot[55];
  far = hand("5c 6c 7c");
  for (int32_t i = 1; i <= 3; ++i) far.k[i].pos = int16_t(100 + i);
  far.owner = 6;
  c.melds.a2 = 35;
  const TMeldDecision d = rommekiMeldDecision(c, nullptr, calm);
  ASSERT_TRUE(d.played);
  ASSERT_EQ(d.actions.size(), 2u);
  EXPECT_EQ(show(d.actions[0].hand), "8c");
  EXPECT_EQ(d.actions[0].hand.k[1].pos, 1);
  EXPECT_EQ(d.actions[1].kind, KINDTABLE);
  EXPECT_EQ(d.actions[1].res_i, MELDSTACK);
  EXPECT_EQ(d.actions[1].res_ii, 103);
}

} // namespace

namespace {

// Gin deals between two strengths on the decisions alone: draw, knock and discard, the knocker's
// deadwood against the other's least deadwood (lay-offs left out). Answers the seat that won, 0 for a
// deal the talon ends.
struct TGinDeal {
  THand hands[3], talon, pile;
  int32_t levels[3] = {0, KIPRO, KIBEGINNER};
  TRommeOptions o = rommeGinOptions();

  void deal() {
    THand deck;
    for (int32_t f = 1; f <= 4; ++f)
      for (int32_t t = rkSeven; t <= rkSix; ++t) handaddk(deck, makecard(t, f));
    while (deck.anz > 0) handaddk(talon, handdeli(deck, 1 + rndint(deck.anz)));
    for (int32_t i = 0; i < 10; ++i)
      for (int32_t s = 1; s <= 2; ++s) handaddk(hands[s], handdeli(talon, talon.anz));
    handaddk(pile, handdeli(talon, talon.anz));
  }

  // One turn; true when the seat knocked.
  bool turn(int32_t s) {
    THand& h = hands[s];
    TSearchContext ctx = context(o, s);
    const TCard top = pile.k[pile.anz];
    const TKiDraw d = rommekiDrawDecision(h, TMeldView{}, ctx, top, levels[s], 2, TKiDice{});
    handaddk(h, d == kdTakeDiscard ? handdeli(pile, pile.anz) : handdeli(talon, talon.anz));
    handsetpos(h);
    if (d == kdTakeDiscard) ctx.cfdiscardx = h.k[h.anz];
    const int32_t r = rommeDeadwood(ginLeastDeadwood(h, 0, o), false, false, o);
    if (rommekiKnocks(10, r, levels[s], rnd())) {
      int32_t place = 0;
      ginBestDiscardDeadwood(h, o, &place);
      handaddk(pile, handdeli(h, place));
      return true;
    }
    TKiTurn t;
    t.level = levels[s];
    t.hand = h;
    t.ctx = ctx;
    for (int32_t i = 1; i <= h.anz; ++i)
      if (d != kdTakeDiscard || i != h.anz) handaddk(t.discardable, h.k[i]);
    t.pool = talon;
    handaddh(t.pool, hands[3 - s]);
    handaddk(pile, handdeli(h, rommekiDiscardPosition(t, TKiDice{}, nullptr)));
    return false;
  }

  int32_t play(int32_t first) {
    deal();
    for (int32_t s = first; talon.anz > 2; s = 3 - s)
      if (turn(s)) {
        const int32_t mine = rommeLeastDeadwood(hands[s], o).points;
        const int32_t other = rommeLeastDeadwood(hands[3 - s], o).points;
        return mine < other ? s : 3 - s;
      }
    return 0;
  }
};

TEST(RommeKiStrength, ProfiBeatsTheBeginnerAtGin) {
  rndseed(20);
  int32_t wins[3] = {0, 0, 0};
  constexpr int32_t DEALS = 300;
  for (int32_t n = 0; n < DEALS; ++n) ++wins[TGinDeal{}.play(1 + n % 2)];
  const int32_t decided = wins[1] + wins[2];
  ASSERT_GT(decided, DEALS / 2);
  // Profi 2, Anfänger 1.
  EXPECT_GT(double(wins[1]) / decided, 0.6) << wins[1] << " : " << wins[2] << " of " << DEALS;
}

// The three levels against each other on the decisions alone, 2000 deals a pair, the seats taking
// turns to start; opt-in (DEZOD_GINLEVELS=1), for the figures of the levels.
TEST(RommeKiStrength, GinLevelsAgainstEachOther) {
  if (!std::getenv("DEZOD_GINLEVELS")) GTEST_SKIP() << "set DEZOD_GINLEVELS=1 for the figures";
  constexpr int32_t DEALS = 2000;
  for (const auto& [a, b] : {std::pair{KIPRO, KIBEGINNER}, {KIPRO, KINORMAL}, {KINORMAL, KIBEGINNER}, {KIPRO, KIPRO}}) {
    rndseed(20);
    int32_t wins[3] = {0, 0, 0};
    for (int32_t n = 0; n < DEALS; ++n) {
      TGinDeal d;
      d.levels[1] = a, d.levels[2] = b;
      ++wins[d.play(1 + n % 2)];
    }
    std::printf("level %d : level %d  %d : %d, %d void\n", a, b, wins[1], wins[2], wins[0]);
  }
}

} // namespace

namespace {

// Dezod deals with four seats, Profi at seats 1 and 3, Anfänger at 2 and 4, on the decisions alone:
// the moves the decisions choose are laid on a meld view, the seat that goes out wins.
struct TDezodDeal {
  static constexpr int32_t SEATS = 4;
  THand hands[SEATS + 1], talon, pile;
  TMeldView melds;
  int32_t turnsplayed = 0;
  TRommeOptions o = rommeDezodOptions();

  static int32_t level(int32_t s) { return s % 2 == 1 ? KIPRO : KIBEGINNER; }

  void deal() {
    THand deck;
    for (int32_t pack = 0; pack < 2; ++pack) {
      for (int32_t f = 1; f <= 4; ++f)
        for (int32_t t = rkSeven; t <= rkSix; ++t) handaddk(deck, makecard(t, f));
      for (int32_t j = 1; j <= 3; ++j) handaddk(deck, makecard(rkJoker, j));
    }
    while (deck.anz > 0) handaddk(talon, handdeli(deck, 1 + rndint(deck.anz)));
    for (int32_t i = 0; i < 13; ++i)
      for (int32_t s = 1; s <= SEATS; ++s) handaddk(hands[s], handdeli(talon, talon.anz));
    handaddk(pile, handdeli(talon, talon.anz));
  }

  // Table indexes run through every meld card, slot by slot, as on stack 12.
  void renumber() {
    int16_t n = 0;
    for (THand& m : melds.slot)
      for (int32_t i = 1; i <= m.anz; ++i) m.k[i].pos = ++n;
  }

  // Carries out one decided move; false when the table would refuse it.
  bool apply(int32_t s, const TSearchContext& ctx, const TMeldDecision& d) {
    THand& h = hands[s];
    const THand& sel = d.actions[0].hand;
    if (d.actions[1].kind == KINDTABLE) {
      for (THand& m : melds.slot)
        if (m.anz > 0 && (m.k[1].pos == d.actions[1].res_ii || m.k[m.anz].pos == d.actions[1].res_ii)) {
          bool laid = false;
          for (const THand& x : melds.slot) laid = laid || (x.anz > 0 && x.owner == s);
          THand fresh = TRommeSearch(ctx).layoffmeld(m, sel.k[1], laid);
          if (fresh.anz == 0) return false;
          const int32_t joker = fresh.anz == m.anz ? handlastt(m, rkJoker) : 0;
          const uint8_t owner = m.owner;
          if (joker > 0) handaddk(h, m.k[joker]);
          m = fresh;
          m.owner = owner;
          handdeli(h, sel.k[1].pos);
          return true;
        }
      return false;
    }
    THand meld = sel;
    const size_t slot = size_t(20 + ++melds.a2);
    if (slot > 60) return false;
    meld.owner = uint8_t(s);
    melds.slot[slot] = meld;
    std::vector<int32_t> places;
    for (int32_t i = 1; i <= sel.anz; ++i) places.push_back(sel.k[i].pos);
    std::sort(places.rbegin(), places.rend());
    for (const int32_t p : places) handdeli(h, p);
    return true;
  }

  // One turn; true when the seat went out.
  bool turn(int32_t s) {
    THand& h = hands[s];
    TSearchContext ctx = context(o, s);
    ctx.kigefahr = 0;
    handsetpos(h);
    const TCard top = pile.k[pile.anz];
    const TKiDraw d = rommekiDrawDecision(h, melds, ctx, top, level(s), 2, TKiDice{});
    handaddk(h, d == kdTakeDiscard ? handdeli(pile, pile.anz) : handdeli(talon, talon.anz));
    ++turnsplayed;
    TPlannedMarks planned{};
    THand memory;
    TKiRefused refused{memory};
    for (int32_t substep = 1; substep < 40; ++substep) {
      handsetpos(h);
      ctx.cfdiscardx = d == kdTakeDiscard ? h.k[h.anz] : TCard{};
      TMeldCase c{h, melds, ctx, level(s), substep, turnsplayed, {0}, false, {}};
      for (int32_t x = 1; x <= SEATS; ++x) c.cardcounts.push_back(hands[x].anz);
      const TMeldDecision m = rommekiMeldDecision(c, &refused, TKiDice{});
      ctx.kigefahr = std::max(m.danger, 0);
      planned = m.planned;
      if (!m.played) break;
      if (!apply(s, ctx, m)) refused.add(m.best.next[0]);
      renumber();
    }
    handsetpos(h);
    TKiTurn t;
    t.level = level(s);
    t.hand = h;
    t.ctx = ctx;
    t.planned = planned;
    for (int32_t i = 1; i <= h.anz; ++i)
      if (h.anz == 1 || !samecardpos(h.k[i], ctx.cfdiscardx)) handaddk(t.discardable, h.k[i]);
    t.pool = talon;
    for (int32_t x = 1; x <= SEATS; ++x)
      if (x != s) handaddh(t.pool, hands[x]);
    handaddk(pile, handdeli(h, rommekiDiscardPosition(t, TKiDice{}, nullptr)));
    return h.anz == 0;
  }

  // The seat that went out, 0 when the talon ran out, -1 past the turn bound.
  static constexpr int32_t MAXTURNS = 400;
  int32_t play(int32_t first) {
    deal();
    for (int32_t s = first, n = 0; talon.anz > 0; s = s % SEATS + 1, ++n)
      if (n >= MAXTURNS) return -1;
      else if (turn(s)) return s;
    return 0;
  }
};

TEST(RommeKiStrength, ProfiBeatsTheBeginnerAtDezodWithFourSeats) {
  rndseed(21);
  int32_t profi = 0, beginner = 0, open = 0, endless = 0;
  constexpr int32_t DEALS = 200;
  for (int32_t n = 0; n < DEALS; ++n) {
    const int32_t w = TDezodDeal{}.play(1 + n % 4);
    (w < 0 ? endless : w == 0 ? open : TDezodDeal::level(w) == KIPRO ? profi : beginner)++;
  }
  EXPECT_EQ(endless, 0);
  ASSERT_GT(profi + beginner, DEALS / 2) << open;
  EXPECT_GT(double(profi) / (profi + beginner), 0.6) << profi << " : " << beginner << ", " << open << " open";
}

} // namespace

namespace {

// The situation a seat comments on, for best laying cards of a hand of count cards.
int32_t situation(int32_t count, int32_t laid, int32_t moves, bool hasmelds, int32_t turncount = 0) {
  TMeldCase c;
  c.hand.anz = int16_t(count);
  c.hasmelds = hasmelds;
  c.turncount = turncount;
  TZugNode best;
  best.kartensumme = laid;
  best.n = moves - 1;
  return rommekiCommentSituation(c, best);
}

} // namespace

TEST(RommeKiComment, GoingOutAndTheFirstLayingOutAreTheSituations) {
  struct {
    const char* name;
    int32_t count, laid, moves;
    bool hasmelds;
    int32_t turncount, expected;
  } const cases[] = {
      {"the whole hand of 14 goes out", 14, 13, 3, false, 0, 1},
      {"13 cards go out in one move", 13, 12, 1, true, 0, 1},
      {"a small hand goes out in one move", 5, 4, 1, true, 0, 2},
      {"a small hand that needs two moves to go out lays its first meld", 5, 4, 2, false, 0, 3},
      {"the same with melds on the table says nothing", 5, 4, 2, true, 0, 0},
      {"a first meld that does not go out", 9, 3, 1, false, 0, 3},
      {"a later meld says nothing", 9, 3, 1, true, 0, 0},
      {"a prompt the rules asked again says nothing", 5, 4, 1, false, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(situation(c.count, c.laid, c.moves, c.hasmelds, c.turncount), c.expected) << c.name;
}

TEST(RommeKiComment, TheMeldDecisionCommentsWhatItPlaysAndGinBeforeItsKnock) {
  TMeldCase out = meldcase("7h 8h 9h Kd", KIPRO);
  out.hasmelds = true;
  EXPECT_EQ(rommekiMeldDecision(out, nullptr, calm).comment, 2) << "goes out with one move";
  const TMeldCase first = meldcase("7h 8h 9h 2c 5d Kc Js", KIPRO);
  EXPECT_EQ(rommekiMeldDecision(first, nullptr, calm).comment, 3);
  const TMeldDecision held = rommekiMeldDecision(meldcase("2h 3h 4h 5h 6h 7h 8h 9h Th Kd 4s 9s Jc 7d", KIPRO), nullptr, calm);
  ASSERT_TRUE(held.heldback);
  EXPECT_EQ(held.comment, 0) << "a seat that holds its melds back keeps quiet";
  // Gin lays nothing before the knock but tells what it holds.
  TMeldCase gin = meldcase("Ah 2h 3h 4h 5h 5c 5s 7d 9c Kd", KIPRO, rommeGinOptions());
  gin.cardcounts = {0, 10, 10};
  const TMeldDecision g = rommekiMeldDecision(gin, nullptr, calm);
  EXPECT_FALSE(g.played);
  EXPECT_EQ(g.comment, 3);
}

TEST(RommeKiComment, EachSituationHasItsMoodsAndChance) {
  struct {
    bool gin;
    int32_t situation, from, to, level;
  } const cases[] = {
      {true, 1, 3, 3, 43}, {true, 2, 1, 3, 43}, {true, 3, 1, 2, 37},
      {false, 1, 2, 3, 96}, {false, 2, 1, 3, 93}, {false, 3, 1, 3, 82},
  };
  for (const auto& c : cases) {
    const TRommeMood m = rommeCommentMood(c.gin, c.situation);
    EXPECT_EQ(m.from, c.from);
    EXPECT_EQ(m.to, c.to);
    EXPECT_EQ(m.level, c.level) << c.gin << " " << c.situation;
  }
  EXPECT_EQ(rommeCommentMood(false, 0).level, 0);
}
