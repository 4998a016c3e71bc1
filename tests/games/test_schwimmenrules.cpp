// Schwimmen's rules as plain functions: hand values with and without the Pasch, the knock's last
// round, the deal's result and the computer player's swaps.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "games/rummy/schwimmenend.h"
#include "games/rummy/schwimmenki.h"
#include "games/rummy/schwimmenrules.h"
#include "games/rummy/schwimmenstate.h"

using namespace cardtable;
using namespace games;

namespace {

// "7h", "Tc" (ten), "Ad": rank codes 1..8 = 7, 8, 9, J, Q, K, T, A.
THand hand(const std::string& cards) {
  // A character's position plus 1 is its code: T stands at index 6 and h at index 2, so "Th"
  // becomes rank 7, suit 3. An unknown character raises no error: npos + 1 wraps round to 0.
  static const std::string ranks = "789JQKTA", suits = "cshd";
  // Cards are stored from k[1] on, because anz is raised before it serves as the index.
  THand h;
  std::istringstream in(cards);
  std::string c;
  while (in >> c) h.k[++h.anz] = {uint8_t(ranks.find(c[0]) + 1), uint8_t(suits.find(c[1]) + 1), 0};
  return h;
}

} // namespace

TEST(SchwimmenRules, HandValuesWithAndWithoutThePasch) {
  struct Case {
    const char* cards;
    // Values are in tenths of a point, so that 30,5 fits a whole number as 305. Ah Kh 7h is 11 +
    // 10 + 7 = 28, or 280. In 9c 8c Ks only the best suit counts: 9 + 8 = 17, or 170. The Pasch
    // column differs only for three of a rank.
    int32_t plain, pasch;
  };
  const Case cases[] = {
      {"Ah Kh Qh", 310, 310}, {"Ah Kh 7h", 280, 280}, {"Ah Th Jh", 310, 310}, // 31 with a ten-counter pair
      {"Ac Ah As", 110, 310},  {"Kc Kh Ks", 100, 305}, {"7c 7h 7s", 70, 305},  // three of a rank
      {"Ac Kh 9s", 110, 110},  {"9c 8c Ks", 170, 170}, {"7c 8h 9s", 90, 90},   // mixed suits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(schwimmenHandValueOf(hand(c.cards), false), c.plain) << c.cards;
    EXPECT_EQ(schwimmenHandValueOf(hand(c.cards), true), c.pasch) << c.cards << " with Pasch";
  }
  // A half point is written with a comma, and a whole value gets no decimal.
  EXPECT_EQ(schwimmenValueText(305), "30,5");
  EXPECT_EQ(schwimmenValueText(280), "28");
  EXPECT_EQ(schwimmenDeckCards().size(), 32u);
}

// After a knock every other seat plays once more: counted round the table from the knocker.
TEST(SchwimmenRules, TheKnocksLastRoundAtEverySeatCount) {
  for (int32_t n = 2; n <= 6; ++n)
    for (int32_t knocker = 1; knocker <= n; ++knocker) {
      int32_t turns = 0;
      int32_t mover = schwimmenNextSeat(knocker, n);
      // nachklopf counts the turns since the knock. With 4 seats there are three turns, and 2, 1
      // and then 0 seats are still to play after the mover.
      for (int32_t nachklopf = 1; nachklopf <= n - 1; ++nachklopf) {
        ++turns;
        // Seen from this mover, the seats still to play are exactly those after him up to the knocker.
        for (int32_t t = 1; t <= n; ++t) {
          // Walks from the mover to the knocker and ends at 1 if seat t is passed, else at 0. The
          // mover and the knocker are not counted, so the rule must say false for both. For the
          // last mover the walk is empty and every seat must give false.
          int32_t ahead = 0;
          for (int32_t s = schwimmenNextSeat(mover, n); s != knocker; s = schwimmenNextSeat(s, n)) ahead += s == t;
          EXPECT_EQ(schwimmenStillPlays(t, mover, n, true, nachklopf), ahead == 1)
              << n << " seats, knocker " << knocker << ", mover " << mover << ", seat " << t;
        }
        mover = schwimmenNextSeat(mover, n);
      }
      EXPECT_EQ(turns, n - 1);
      EXPECT_EQ(mover, knocker) << "the knocker does not play again";
    }
  EXPECT_TRUE(schwimmenStillPlays(3, 1, 4, false, 0)) << "nobody knocked";
}

TEST(SchwimmenScoring, BestOrWorstHandsAndTheWinnerField) {
  // Index 0 is filler so that the index is the seat: seat 1 holds 28, seats 2 and 3 hold 31, seat
  // 4 holds 15.
  const TSwValues values{0, 280, 310, 310, 150};
  TSchwimmenResult r = schwimmenScore(values, 4, true);
  EXPECT_EQ(r.named, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(r.points, (TSwValues{0, 0, 1, 1, 0}));
  EXPECT_EQ(r.winner, 2) << "the lowest seat with the best hand, not seat 1";
  // With the last argument false the same values name the worst hand: seat 4 gets -1 and nobody
  // gains a point.
  r = schwimmenScore(values, 4, false);
  EXPECT_EQ(r.named, (std::vector<int32_t>{4}));
  EXPECT_EQ(r.points, (TSwValues{0, 0, 0, 0, -1}));
  EXPECT_EQ(r.winner, 2) << "in the negative scoring too the best hand is the winner";
  EXPECT_EQ(schwimmenScore({0, 310, 310, 100}, 3, true).winner, 1) << "seat 1 sharing the best value";

  // Echoes each text key in angle brackets, so the expected strings show which pieces are joined
  // and in what order, whatever the language.
  const auto fragment = [](const std::string& k) { return "<" + k + ">"; };
  const auto name = [](int32_t s) { return "P" + std::to_string(s); };
  EXPECT_EQ(schwimmenMessage(schwimmenScore(values, 4, true), true, fragment, name),
            "P2<f_dialog_und>P3<f_schwimmen_gewinnenmit>31<f_schwimmen_augen>.");
  EXPECT_EQ(schwimmenMessage(schwimmenScore(values, 4, false), false, fragment, name),
            "P4<f_schwimmen_verliertmit>15<f_schwimmen_augen>.");
}

namespace {

// Seat 1 is to move at a table of three, and seats 2 and 3 hold fixed low cards. The hands need
// not form a real deal: 7c may lie in seat 1's hand and in seat 2's at once.
TSchwimmenKiView view(const std::string& own, const std::string& middle, int32_t level = 2) {
  TSchwimmenKiView v;
  v.seats = 3;
  v.mover = 1;
  v.level = level;
  v.hands[1] = hand(own);
  v.hands[2] = hand("7c 8c 9s");
  v.hands[3] = hand("7d 8d 9d");
  v.middle = hand(middle);
  return v;
}

// Gives the evaluation the same number at each call, so its choice cannot vary from run to run.
double half() { return 0.5; }

} // namespace

TEST(SchwimmenKi, SwapsThatReach31AndTheBestSwap) {
  // give and take count from 1: the third card, 7c, goes for the first in the middle, Qh, and Ah
  // Kh Qh makes 11 + 10 + 10 = 31.
  TSchwimmenKiView v = view("Ah Kh 7c", "Qh 8s 9d");
  TSchwimmKI r = schwimmenkiFind31(v);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.give, 3);
  EXPECT_EQ(r.take, 1);
  v = view("7c 8s 9d", "Ah Kh Qh");
  v.swapall = true;
  EXPECT_EQ(schwimmenkiFind31(v).kind, 2) << "the middle worth 31 is taken whole";
  // Ah with Kh makes 21, hence the score of 210. Giving 8s would reach the same value, but the
  // lower card is expected to go.
  v = view("Ah 7c 8s", "Kh 9d 7d");
  r = schwimmenkiEvaluate(v, half);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.give, 2) << "the Seven goes for the King of Hearts";
  EXPECT_EQ(r.score, 210);
  // Qh for 9h would make 31, yet the evaluation is expected to keep the 30; swaps that reach 31
  // are what schwimmenkiFind31 looks for.
  v = view("Ah Kh 9h", "Qh Jh 7c");
  EXPECT_EQ(schwimmenkiEvaluate(v, half).kind, 0) << "30 in positive scoring keeps the hand";
}

TEST(SchwimmenKi, AProfiLeavesTheNextSeatNo30) {
  // The next seat holds Ah Kh: the Queen of Hearts would give it 31.
  TSchwimmenKiView v = view("Qh 7c 8c", "9c Ts 7s", 3);
  v.hands[2] = hand("Ah Kh 8d");
  v.posscore = true;
  const TSchwimmKI profi = schwimmenkiEvaluate(v, half);
  // Only giving card 1 is ruled out; another swap or keeping the hand passes. At level 2 the same
  // view must lead to a one-card swap, whichever card goes.
  EXPECT_NE(profi.give, 1) << "the Queen of Hearts stays in hand";
  v.level = 2;
  const TSchwimmKI normal = schwimmenkiEvaluate(v, half);
  EXPECT_EQ(normal.kind, 1);
}

TEST(SchwimmenKi, ALongDealEndsWithAKnock) {
  // Either number is enough by itself: 7 in the first place at four seats, or 80 in the second.
  // With 0 and 10 the deal goes on.
  EXPECT_FALSE(schwimmenkiLongDeal(0, 10, 4));
  EXPECT_TRUE(schwimmenkiLongDeal(7, 10, 4)) << "the middle went round once unchanged";
  EXPECT_TRUE(schwimmenkiLongDeal(0, 80, 4));
}

TEST(SchwimmenPage, TheFirstStartPage) {
  TSchwimmenState s;
  int32_t players = 0;
  schwimmenReadPage(TSchwimmenPage{}, s, players);
  EXPECT_EQ(players, 4);
  EXPECT_EQ(s.roundslimit, 10);
  EXPECT_EQ(s.pointslimit, 0);
  EXPECT_TRUE(s.pasch);
  EXPECT_FALSE(s.swapall);
  TSchwimmenPage p;
  // Entry 1 stands for two seats, so a first dealer entry of 6 is too high; refreshing after a
  // change of players must bring it down to 3 in the returned page.
  p.playersentry = 1;
  p.firstdealerentry = 6;
  EXPECT_EQ(schwimmenRefreshPage(p, srPlayers, true).firstdealerentry, 3);
}
