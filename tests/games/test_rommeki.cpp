#include <gtest/gtest.h>

#include "cardtable/skat_1.h"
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
