// Poker's computer player: the draw formulas and the class-by-class estimate on fixed hands worked
// out by hand, the estimate in slices, and the decision's rules on fixed situations.
#include <gtest/gtest.h>

#include <string>

#include "cardtable/skat_1.h"
#include "games/casino/pokerki.h"
#include "games/casino/pokerodds.h"

using namespace games;
using cardtable::THand64;

namespace {

// Cards written as "As Kh 9c": rank 2..9, T, J, Q, K, A and suit c, s, h, d.
THand64 cards(const std::string& text) {
  THand64 h;
  for (size_t i = 0; i + 1 < text.size(); i += 3) {
    const std::string ranks = "789JQKTA23456", suits = "cshd";
    const int32_t t = int32_t(ranks.find(text[i])) + 1, f = int32_t(suits.find(text[i + 1])) + 1;
    cardtable::hand64addk(h, cardtable::makecard(t, f));
  }
  return h;
}

std::vector<cardtable::TCard> unseenof(const THand64& hole, const THand64& board) {
  std::vector<cardtable::TCard> u;
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t : {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8}) {
      bool seen = false;
      for (const THand64* h : {&hole, &board})
        for (int32_t i = 1; i <= h->anz; ++i) seen = seen || (h->k[i].t == t && h->k[i].f == f);
      if (!seen) u.push_back(cardtable::makecard(t, f));
    }
  return u;
}

TEST(PokerOdds, DrawFormulasGiveTheHandWorkedFigures) {
  struct TCase {
    const char* what;
    double got, want;
  };
  const TCase cases[] = {
      {"one of four ranks in the two cards after the flop", pkAtLeastChance(4, 47, 2, 1), 178.0 / 1081},
      {"both of two wanted cards", pkAtLeastChance(4, 47, 2, 2), 12.0 / 2162},
      {"one of nine flush cards in two", pkDrawChance(9, 47, 2), 756.0 / 2162},
      {"one of nine in the river's one card", pkDrawChance(9, 46, 1), 9.0 / 46},
      {"a card of each of two sets of four", pkDrawChance2(4, 47, 2, 4), 16.0 / 2162},
      {"the hole cards weighted by a half", pkAtLeastChance(4, 47, 2, 1, 0.5), 182.0 / 2162},
      {"more wanted than drawn", pkAtLeastChance(4, 47, 2, 3), 0},
  };
  for (const TCase& c : cases) EXPECT_NEAR(c.got, c.want, 1e-9) << c.what;
  const TPkWeighting profi{true, true, 1}, river{true, true, 3}, normal{true, false, 1};
  EXPECT_NEAR(pkHoleWeight(profi, {cards("As").k[1], cards("Kd").k[1]}), 0.8 * (1.38 + 1.28) / 2 + 0.2, 1e-6);
  EXPECT_NEAR(pkHoleWeight(river, {cards("2s").k[1], cards("2d").k[1]}), 0.8 * 0.5 + 0.2, 1e-6);
  EXPECT_EQ(pkHoleWeight(normal, {cards("2s").k[1]}), 1);
}

// One class of the engine after the flop: the chance the seat's cards make it.
TEST(PokerOdds, ClassChancesOnTheFlop) {
  struct TCase {
    const char* hole;
    const char* board;
    int32_t cls;
    double p;
  };
  const TCase cases[] = {
      // Four hearts: one of the nine others in two cards.
      {"Ah 7h", "Kh 9h 2c", pkFlush, 756.0 / 2162},
      // Three Nines: the last Nine in two cards; no other rank can make four.
      {"9c 9d", "9h Ks 2d", pkFourOfAKind, 2.0 / 47},
      // No flush can come with two cards of a suit.
      {"Ah 7c", "Kh 9s 2d", pkFlush, 0},
      // The royal flush is made: nothing to draw.
      {"Ah Kh", "Qh Jh Th", pkRoyalFlush, 1},
  };
  for (const TCase& c : cases) {
    const THand64 hole = cards(c.hole), board = cards(c.board);
    std::vector<cardtable::TCard> u = unseenof(hole, board);
    const TPkClassResult r = TPkEstimate::classchance(u, hole, board, {1, 1}, 1, {}, c.cls);
    EXPECT_NEAR(r.p, c.p, 1e-9) << c.hole << " / " << c.board;
    EXPECT_LE(r.w[0], r.p + 1e-12);
  }
}

TEST(PokerOdds, TheEstimateOnFixedHands) {
  // Four Aces on the river: no opponent can make a straight flush on this board.
  const auto quads = TPkEstimate::run(cards("As Ah"), cards("Ad Ac Ks 7h 2d"), {1, 5}, 2, {});
  EXPECT_DOUBLE_EQ(quads[0], 1);
  EXPECT_DOUBLE_EQ(quads[1], 1);
  // A made royal flush on the flop is never beaten.
  EXPECT_DOUBLE_EQ(TPkEstimate::run(cards("Ah Kh"), cards("Qh Jh Th"), {3, 5}, 2, {})[1], 1);
  // Seven high against a paired board: more opponents, less chance; and always a chance.
  const auto weak = TPkEstimate::run(cards("7c 2d"), cards("Kh Ks 9c"), {1, 5}, 2, {});
  EXPECT_GT(weak[0], weak[1]);
  EXPECT_GT(weak[1], 0);
  EXPECT_LT(weak[0], 0.5);
  // A pair of Aces on a dry flop is a favourite against one opponent.
  const auto aces = TPkEstimate::run(cards("As Ad"), cards("9c 5h 2s"), {1, 5}, 2, {});
  EXPECT_GT(aces[0], 0.6);
  EXPECT_GT(aces[0], aces[1]);
}

// Sliced or at once, the estimate is the same; small slices take many calls.
TEST(PokerOdds, TheEstimateInSlicesIsTheEstimateAtOnce) {
  const TPkWeighting profi{true, true, 1};
  const auto whole = TPkEstimate::run(cards("Qh Jh"), cards("Th 9c 2h"), {5, 5}, 2, profi);
  TPkEstimate e;
  e.start(cards("Qh Jh"), cards("Th 9c 2h"), {5, 5}, 2, profi);
  int32_t calls = 0;
  while (!e.slice(50)) ++calls;
  EXPECT_GT(calls, 10);
  EXPECT_DOUBLE_EQ(e.chance(0), whole[0]);
  EXPECT_GT(pkSliceBudget(0), 0);
  EXPECT_EQ(pkSliceBudget(0), pkSliceBudget(PKNOMINALFPS));
  EXPECT_GT(pkSliceBudget(25), pkSliceBudget(100));
}

double fixedvalue = 0.5;
double fixed() { return fixedvalue; }

TPkSeatView afterflop() {
  TPkSeatView v;
  v.seat = 3, v.level = 3, v.players = 4, v.seatsinhand = 3;
  v.bettinground = 5, v.stepcounter = 5;
  v.bigblind = 2, v.poteinsatz = 4, v.setsum = 0, v.potsum = 20, v.rminimum = 2, v.money = 200;
  return v;
}

TPokerSituation weaksituation(int16_t ev) {
  TPokerSituation q;
  q.blended = q.chancehand = q.chanceactive = 10;
  q.callvalue = ev;
  return q;
}

TEST(PokerKi, PreflopHeadsUpCallsFromTwentyTwo) {
  // At level 2 a draw of 0.58 misjudges by nothing and hits no raise band.
  fixedvalue = 0.58;
  TPkSeatView v;
  v.seat = 2, v.level = 2, v.players = 2, v.seatsinhand = 2, v.bettinground = 1;
  v.poteinsatz = 2, v.setsum = 1, v.smallblind = true;
  for (const auto& [chance, kind] : {std::pair{22.0, pdCall}, {21.0, pdFold}, {60.0, pdCall}}) {
    TPkInputs in;
    in.a3 = in.b3 = chance;
    EXPECT_EQ(pkDecide(v, in, fixed).kind, kind) << chance;
  }
}

TEST(PokerKi, TheFinalChecksOnLearnedActions) {
  struct TCase {
    const char* what;
    double random;
    int16_t learned;
    TPkDecision want;
    void (*change)(TPkSeatView&);
  };
  const TCase cases[] = {
      {"a beginner plays a learned raise as a call at 0.1", 0.1, 4, {pdCall, 0, 0},
       [](TPkSeatView& v) { v.level = 1; }},
      {"and halves it at 0.5", 0.5, 4, {pdRaise, puChips, 4}, [](TPkSeatView& v) { v.level = 1; }},
      {"nobody left to raise against: a call", 0.99, 10, {pdCall, 0, 0}, [](TPkSeatView& v) { v.othersallin = true; }},
      {"a Profi raises what it learned", 0.99, 10, {pdRaise, puChips, 20}, [](TPkSeatView&) {}},
      {"split limit with no raise left: a call", 0.99, 5, {pdCall, 0, 0},
       [](TPkSeatView& v) { v.splitlimit = true, v.mayraise = false, v.maximumbet = 4; }},
      {"an all-in over the fixed bet raises the fixed bet", 0.99, saAllIn, {pdRaise, puChips, 4},
       [](TPkSeatView& v) { v.splitlimit = true, v.mayallin = false, v.maximumbet = 4; }},
      {"a call that leaves less than a big blind goes all-in", 0.99, saCall, {pdAllIn, 0, 0},
       [](TPkSeatView& v) { v.money = 5; }},
      {"a call it cannot pay goes all-in", 0.99, saCall, {pdAllIn, 0, 0}, [](TPkSeatView& v) { v.money = 3; }},
      {"a fold with less than a big blind goes all-in", 0.99, saFoldCheck, {pdAllIn, 0, 0},
       [](TPkSeatView& v) { v.money = 1; }},
      {"a fold with money left stays a fold", 0.99, saFoldCheck, {pdFold, 0, 0}, [](TPkSeatView&) {}},
  };
  for (const TCase& c : cases) {
    TPkSeatView v = afterflop();
    c.change(v);
    fixedvalue = c.random;
    TPkInputs in;
    in.q = weaksituation(-5);
    in.learned = c.learned;
    EXPECT_EQ(pkDecide(v, in, fixed), c.want) << c.what;
  }
}

TEST(PokerKi, AStrongHandAfterTheFlopBets) {
  for (double r : {0.5, 0.99}) {
    fixedvalue = r;
    TPkSeatView v = afterflop();
    v.bettinground = 3, v.poteinsatz = 0, v.potsum = 6;
    TPkInputs in;
    in.a2 = in.b2 = 96;
    in.q = weaksituation(0);
    in.q.blended = in.q.chancehand = 245;
    const TPkDecision d = pkDecide(v, in, fixed);
    EXPECT_TRUE(d.kind == pdRaise || d.kind == pdAllIn) << r;
  }
  // A weak one with nothing to call checks.
  fixedvalue = 0.99;
  TPkSeatView v = afterflop();
  v.poteinsatz = 0;
  TPkInputs in;
  in.a2 = in.b2 = 10;
  in.q = weaksituation(0);
  EXPECT_EQ(pkDecide(v, in, fixed), (TPkDecision{pdCall, 0, 0}));
}

TEST(PokerKi, TheProfisCorrectionFromTheHumansAggro) {
  struct TCase {
    int32_t aggro, others;
    bool human;
    int32_t active, want;
  };
  const TCase cases[] = {
      {20, 0, true, 6, -2}, {100, 1, true, 6, 2}, {1000, 4, true, 6, 11}, {1000, 4, false, 6, 3}, {450, 2, true, 2, 7},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(pkAggroOffset(c.aggro, c.others, c.human, c.active), c.want) << c.aggro << " " << c.others;
}

} // namespace
