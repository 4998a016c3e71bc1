/*
 * Checks the rules of a poker hand on states built by hand, without a running match: splitting
 * pots, raising blinds, moving the buttons, walking the seats, offering and applying bets, ranking
 * and scoring. A TPokerState goes in with the seat count, and the tests read the returned value or
 * what was written back into the state. Money held and chips in the pot are kept apart, so the
 * betting tests also check that they still add up. Seats count from 1, and seat 1 is the human's
 * where a rule treats one seat differently.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <tuple>

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "games/casino/pokerki.h"
#include "games/casino/pokerrules.h"

using namespace games;

namespace {

// A hand that beats every hand of a lower strength.
TPokerHand strength(int32_t n) {
  // Class and value are the same for all of these hands, so key1 alone decides; two seats given
  // the same number tie.
  TPokerHand h;
  h.handclass = h.value = pkHighCard;
  h.key1 = n;
  return h;
}

// Seats 1..n in the hand with the given stakes put in; hands by the strengths given.
struct TTable {
  TPokerState s;
  TPokerHands hands;
  int32_t players = 0;
  // Both lists go by seat, entry p - 1 for seat p, and strengths must be at least as long as
  // stakes. The pot is summed from the stakes, so it matches them unless a test changes it.
  TTable(std::vector<int32_t> stakes, std::vector<int32_t> strengths) : players(int32_t(stakes.size())) {
    for (int32_t p = 1; p <= players; ++p) {
      s.seats[p].inmatch = pkPlaying;
      s.seats[p].setsum = stakes[size_t(p - 1)];
      hands[p] = strength(strengths[size_t(p - 1)]);
      s.potsum += s.seats[p].setsum;
    }
  }
  std::vector<int32_t> won() const {
    std::vector<int32_t> w;
    for (int32_t p = 1; p <= players; ++p) w.push_back(s.seats[p].won);
    return w;
  }
  std::vector<int32_t> pots() const {
    std::vector<int32_t> w;
    for (int32_t p = 1; p <= players; ++p) w.push_back(s.seats[p].potnumber);
    return w;
  }
};

// The expected pots hold the number of the first pot a seat wins a share of, 1 for the main pot,
// and 0 for a seat that wins nothing. A seat that shares the main pot and also takes a side pot
// keeps 1.
struct TSplitCase {
  const char* what;
  std::vector<int32_t> stakes, strengths, folded;
  std::vector<int32_t> won, pots;
};

TEST(PokerRules, PotSplitsMainAndSidePotsExactly) {
  // Stakes are cut into layers at the height of each smaller stake. With 50, 100, 200, 200 the
  // main pot is 4 * 50 = 200 for seat 1, the next 3 * 50 = 150 for seat 2, and the last 2 * 100 =
  // 200 for seat 4, the better of the two left. Chips that do not divide go to the highest tied
  // seat: 71 among three is 23, 23 and 25.
  const TSplitCase cases[] = {
      {"one winner", {40, 40, 40}, {1, 3, 2}, {}, {0, 120, 0}, {0, 1, 0}},
      {"two all-ins: the short stack wins the main pot", {30, 80, 80}, {3, 2, 1}, {}, {90, 100, 0}, {1, 2, 0}},
      {"two all-ins: the big stack takes its excess back", {50, 100, 150}, {3, 2, 1}, {}, {150, 100, 50}, {1, 2, 3}},
      {"three all-ins, worst hand on the biggest stack", {50, 100, 200, 200}, {4, 3, 1, 2}, {},
       {200, 150, 0, 200}, {1, 2, 0, 3}},
      {"three all-ins as the rules' example", {50, 100, 200}, {3, 2, 1}, {}, {150, 100, 100}, {1, 2, 3}},
      {"odd chip to the higher seat", {15, 15, 15, 0}, {2, 2, 1, 1}, {4}, {22, 23, 0, 0}, {1, 1, 0, 0}},
      {"odd chip of a three-way tie", {20, 20, 20, 11}, {2, 2, 2, 1}, {4}, {23, 23, 25, 0}, {1, 1, 1, 0}},
      {"a folded seat's chips are won", {10, 20, 20}, {9, 1, 2}, {1}, {0, 0, 50}, {0, 0, 1}},
      {"tied main pot, side pot to one", {30, 60, 60}, {2, 2, 1}, {}, {45, 105, 0}, {1, 1, 0}},
      {"chips only a folded seat put in go to the best hand", {100, 40, 40}, {9, 2, 1}, {1}, {0, 180, 0},
       {0, 1, 0}},
  };
  for (const TSplitCase& c : cases) {
    TTable t(c.stakes, c.strengths);
    // A folded seat cannot win, whatever its strength, but its stake stays in the pot: the seat
    // with strength 9 folds after putting in 10, and seat 3 gets all 50.
    for (int32_t p : c.folded) t.s.seats[p].inmatch = pkFolded;
    EXPECT_TRUE(pkPotSplit(t.s, t.hands, t.players).empty()) << c.what;
    EXPECT_EQ(t.won(), c.won) << c.what;
    EXPECT_EQ(t.pots(), c.pots) << c.what;
    const std::vector<int32_t> w = t.won();
    // Rounding may neither lose nor make a chip, so the shares add up to the pot.
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), t.s.potsum) << c.what;
  }
}

TEST(PokerRules, PotSplitReportsAPotThatDiffersFromTheStakes) {
  TTable t({10, 10}, {1, 2});
  // The stakes add up to 20, not 25. The difference is reported once, and the payout follows the
  // stakes.
  t.s.potsum = 25;
  EXPECT_EQ(pkPotSplit(t.s, t.hands, t.players).size(), 1u);
  EXPECT_EQ(t.won(), (std::vector<int32_t>{0, 20}));
}

TEST(PokerRules, BlindScheduleRisesEveryIntervalWhileSomeoneCanPay) {
  struct TCase {
    int32_t startmoney;
    std::vector<int32_t> blinds;
  };
  // The blind doubles until the step would exceed half the start money, then rises by that half:
  // with 100 it goes from 64 to 64 + 50 = 114, with 200 from 64 to 128 and then to 228.
  for (const TCase& c : {TCase{100, {4, 8, 16, 32, 64, 114, 164, 214}}, TCase{200, {4, 8, 16, 32, 64, 128, 228, 328}}}) {
    int32_t bb = 2;
    std::vector<int32_t> seen;
    for (int32_t round = 1; round <= 80; ++round) {
      // The last argument is so large that the seats' money does not hold the blind back here;
      // rounds 10, 20 and so on to 80 give the eight values expected.
      const int32_t next = pkNextBigBlind(bb, c.startmoney, round, 10, 1000000);
      if (next != bb) seen.push_back(next);
      EXPECT_EQ(next != bb, round % 10 == 0) << round;
      bb = next;
    }
    EXPECT_EQ(seen, c.blinds) << c.startmoney;
  }
  EXPECT_EQ(pkNextBigBlind(16, 100, 20, 10, 31), 16) << "no seat in the hand holds twice the blind";
  // Exactly twice the blind is enough for the rise.
  EXPECT_EQ(pkNextBigBlind(16, 100, 20, 10, 32), 32);
  EXPECT_EQ(pkNextBigBlind(2, 200, 10, PKNEVER, 500), 2) << "never";
}

TEST(PokerRules, ButtonsMoveOnAndHeadsUpPutsTheDealerOnTheBigBlind) {
  struct TCase {
    const char* what;
    int32_t players, previoussb;
    std::vector<int32_t> out;
    int32_t smallblind, dealer, bigblind, firstactor;
  };
  // The small blind goes to the next seat still in after the previous one, the dealer is the seat
  // before it, and big blind and first actor follow. With seats 3 and 5 out and 2 as the previous
  // small blind, that gives 4, 2, 6 and 1. A previous seat of 0 means the first hand and starts
  // the search at seat 1.
  const TCase cases[] = {
      {"first hand of six", 6, 0, {}, 1, 6, 2, 3},
      {"six seats move on", 6, 1, {}, 2, 1, 3, 4},
      {"wrap at the table's end", 6, 5, {}, 6, 5, 1, 2},
      {"left seats are skipped", 6, 2, {3, 5}, 4, 2, 6, 1},
      {"heads-up: dealer is the big blind, the small blind acts first", 2, 1, {}, 2, 1, 1, 2},
      {"heads-up after eliminations", 4, 2, {1, 3}, 4, 2, 2, 4},
      {"first hand without seat 1", 3, 0, {1}, 2, 3, 3, 2},
  };
  for (const TCase& c : cases) {
    TPokerState s;
    for (int32_t p = 1; p <= c.players; ++p) s.seats[p].inmatch = pkPlaying;
    for (int32_t p : c.out) s.seats[p].inmatch = pkOut;
    s.smallblindseat = c.previoussb;
    const TButtons b = pkMoveButtons(s, c.players);
    EXPECT_EQ(b.smallblind, c.smallblind) << c.what;
    EXPECT_EQ(b.dealer, c.dealer) << c.what;
    EXPECT_EQ(b.bigblind, c.bigblind) << c.what;
    EXPECT_EQ(b.firstactor, c.firstactor) << c.what;
  }
}

TEST(PokerRules, SeatWalkStopsAfterOneCircle) {
  TPokerState s;
  for (int32_t p = 1; p <= 4; ++p) s.seats[p].inmatch = pkPlaying;
  const TSeatWalk w{4, true, 1};
  EXPECT_EQ(pkNextSeat(s, w, 4, 1, true, false), 1);
  // The fourth argument is how many seats to move on: three from seat 2 are 3, 4 and, after the
  // wrap, 1.
  EXPECT_EQ(pkNextSeat(s, w, 2, 3, true, false), 1);
  EXPECT_EQ(pkPrevSeat(s, w, 1, 1, true, false), 4);
  s.seats[2].allin = 1;
  EXPECT_EQ(pkNextSeat(s, w, 1, 1, true, false), 3) << "an all-in seat is not asked";
  // Nobody left that can act: every walk ends at no seat after one circle.
  for (int32_t p = 1; p <= 4; ++p) s.seats[p].inmatch = pkFolded;
  EXPECT_EQ(pkNextSeat(s, w, 1, 1, true, false), PKNOSEAT);
  EXPECT_EQ(pkPrevSeat(s, w, 1, 2, true, true), PKNOSEAT);
  for (int32_t p = 1; p <= 4; ++p) s.seats[p].inmatch = pkOut;
  // With every seat out nobody can hold the buttons, which valid() reports, and the round counts
  // as over.
  EXPECT_FALSE(pkMoveButtons(s, 4).valid());
  EXPECT_TRUE(pkRoundOver(s, 4));
  // Every seat in the hand all-in: all are taken again.
  for (int32_t p = 1; p <= 4; ++p) s.seats[p].inmatch = pkPlaying, s.seats[p].allin = 1;
  EXPECT_EQ(pkNextSeat(s, w, 1, 1, true, false), 2);
}

// A seat asked with money and the betting state given.
struct TOfferCase {
  const char* what;
  TPokerLimit limit;
  // The money is held beside setsum, so 30 with 10 already in makes a total of 40, too little to
  // call a bet of 50.
  int32_t round, raises, money, setsum, poteinsatz, rminimum, fixedbet, potsum;
  int32_t maximum;
  bool maycall, mayraise, mayallin;
};

TEST(PokerRules, BetOffersUnderTheThreeLimits) {
  // All-in is offered if the total stays within the bet plus the maximum: 80 just reaches 20 + 60,
  // while 500 is too much for a pot of 60. Under the split limit three raises are allowed pre-flop
  // and four later; at the cap the raise goes, but a seat with enough money may still call.
  const TOfferCase cases[] = {
      {"no limit: all-in at any size", plNoLimit, 1, 0, 500, 2, 4, 4, 4, 6, PKNOLIMITMAX, true, true, true},
      {"no limit: too short to call", plNoLimit, 3, 1, 30, 10, 50, 40, 4, 100, PKNOLIMITMAX, false, false, true},
      {"pot limit: the maximum is the pot", plPotLimit, 3, 0, 500, 0, 0, 4, 4, 60, 60, true, true, false},
      {"pot limit: all-in within the pot", plPotLimit, 3, 0, 50, 0, 0, 4, 4, 60, 60, true, true, true},
      {"pot limit: pot and the call", plPotLimit, 5, 1, 80, 0, 20, 4, 4, 60, 60, true, true, true},
      {"split limit pre-flop: third raise allowed", plSplitLimit, 1, 2, 500, 4, 8, 4, 4, 20, 4, true, true, false},
      {"split limit pre-flop: no fourth raise", plSplitLimit, 1, 3, 500, 4, 16, 4, 4, 20, 4, true, false, false},
      {"split limit later: fourth raise allowed", plSplitLimit, 5, 3, 500, 0, 24, 8, 8, 40, 8, true, true, false},
      {"split limit later: no fifth raise", plSplitLimit, 7, 4, 500, 0, 32, 8, 8, 40, 8, true, false, false},
      {"split limit capped: a short stack still goes all-in", plSplitLimit, 7, 4, 8, 0, 32, 8, 8, 40, 8, false, false,
       true},
      {"split limit capped: all-in within the fixed bet", plSplitLimit, 7, 4, 6, 30, 32, 8, 8, 40, 8, true, false, true},
  };
  for (const TOfferCase& c : cases) {
    TPokerState s;
    s.potlimit = c.limit == plPotLimit, s.splitlimit = c.limit == plSplitLimit;
    s.bettinground = uint8_t(c.round);
    s.raisesinround = c.raises;
    s.seats[1].setsum = c.setsum;
    s.poteinsatz = c.poteinsatz, s.rminimum = c.rminimum, s.fixedbet = c.fixedbet, s.potsum = c.potsum;
    // Put into the state first, as pkBetOffer is given no limit of its own and has to go by what
    // the state holds.
    s.maximumbet = pkMaximumBet(c.limit, c.fixedbet, c.potsum);
    EXPECT_EQ(s.maximumbet, c.maximum) << c.what;
    const TBetOffer o = pkBetOffer(s, 1, c.money);
    EXPECT_EQ(o.total, c.money + c.setsum) << c.what;
    EXPECT_EQ(o.maycall, c.maycall) << c.what;
    EXPECT_EQ(o.mayraise, c.mayraise) << c.what;
    EXPECT_EQ(o.mayallin, c.mayallin) << c.what;
  }
}

// Three seats pre-flop, blinds 1 and 2 posted; money held beside the stakes.
struct TBetting {
  TPokerState s;
  TPokerMoney money;
  TBetting() {
    for (int32_t p = 1; p <= 3; ++p) s.seats[p].inmatch = pkPlaying, money[p] = 100;
    s.bigblind = s.rminimum = s.poteinsatz = 2;
    s.bettinground = 1, s.bettingopen = 1, s.betmade = 1;
    post(2, 1), post(3, 2);
    s.seats[2].state = s.seats[3].state = psBlind;
  }
  // Moves chips from the seat to its stake and the pot together, so chips() stays the same.
  void post(int32_t p, int32_t n) { money[p] -= n, s.seats[p].setsum += n, s.potsum += n; }
  // pkApplyAnswer updates stake and pot in the state; the seat's money is taken down here by
  // topot, without which the total in chips() would grow.
  TBetOutcome answer(int32_t p, int32_t code, int32_t amount = 0) {
    const TBetOutcome r = pkApplyAnswer(s, p, money[p], code, amount, 3);
    money[p] -= r.topot;
    return r;
  }
  int32_t chips() const { return money[1] + money[2] + money[3] + s.potsum; }
};

TEST(PokerRules, AnswersMoveTheStakesAndKeepTheMoney) {
  TBetting b;
  // Raising by 6 over the bet of 2 puts in 8 and makes 6 the new minimum raise. Seat 2 already has
  // its blind of 1 in, so its call costs 7; seat 3 folds and its 2 stay in the pot.
  TBetOutcome r = b.answer(1, paRaise, 6);
  EXPECT_EQ(r.topot, 8);
  EXPECT_EQ(r.speech, "f_poker_raise");
  EXPECT_EQ(r.learned, 4);
  EXPECT_EQ(b.s.poteinsatz, 8);
  EXPECT_EQ(b.s.rminimum, 6);
  EXPECT_EQ(b.s.seats[1].state, psRaised);
  EXPECT_FALSE(pkRoundOver(b.s, 3));
  r = b.answer(2, paCall);
  EXPECT_EQ(r.topot, 7);
  EXPECT_EQ(b.s.seats[2].state, psCalled);
  r = b.answer(3, paFold);
  EXPECT_EQ(b.s.seats[3].inmatch, pkFolded);
  EXPECT_TRUE(pkRoundOver(b.s, 3));
  EXPECT_EQ(b.chips(), 300);
  EXPECT_TRUE(pkCheckConsistency(b.s, 3, 1).empty());
}

TEST(PokerRules, AllInsShortCallsAndOversizedRaises) {
  TBetting b;
  b.money[1] = 20;
  TBetOutcome r = b.answer(1, paAllIn);
  EXPECT_EQ(r.topot, 20);
  EXPECT_EQ(r.learned, 100);
  EXPECT_EQ(b.s.poteinsatz, 20);
  EXPECT_EQ(b.s.seats[1].state, psAllIn);
  EXPECT_TRUE(b.s.allinhappened);
  // A call larger than the money is an all-in for the money.
  b.money[2] = 10;
  r = b.answer(2, paCall);
  EXPECT_EQ(r.topot, 10);
  EXPECT_EQ(b.s.seats[2].allin, 1);
  // A raise past the money is the seat's all-in and raises the bet only as far as it reaches.
  r = b.answer(3, paRaise, 500);
  // Seat 3 holds 98 and has 2 in, so its stake and the bet end at 100, far below the 500 asked
  // for.
  EXPECT_EQ(r.topot, 98);
  EXPECT_EQ(b.s.poteinsatz, 100);
  EXPECT_EQ(b.s.seats[3].state, psAllIn);
  // The seats held 20, 10 and 98 before answering, and the blinds add 3.
  EXPECT_EQ(b.chips(), 131);
  EXPECT_TRUE(pkNoBettingNeeded(b.s, 3));
  EXPECT_TRUE(pkRoundOver(b.s, 3));
}

TEST(PokerRules, ARaiseUnderTheMinimumIsReported) {
  TBetting b;
  const TBetOutcome r = b.answer(1, paRaise, 1);
  // An ASSERT, because the next line reads the first message. Its text names both amounts, 1
  // raised and 2 required.
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0], "ACHTUNG! Regelverstoss Raise(1) unter Minimum(2)");
}

TEST(PokerRules, EliminatedSeatsShareTheirPlace) {
  TPokerState s;
  TPokerMoney money;
  for (int32_t p = 1; p <= 5; ++p) s.seats[p].inmatch = pkPlaying, money[p] = 50;
  s.bigblind = 8;
  // 0 and 7 are both below the blind of 8, so seats 2 and 4 leave in the same hand and share place
  // 4, behind the three that stay.
  money[2] = 0, money[4] = 7;
  pkEliminate(s, money, 5, 12, false);
  EXPECT_EQ(s.seats[2].place, 4);
  EXPECT_EQ(s.seats[4].place, 4);
  EXPECT_EQ(s.seats[2].inmatch, pkOut);
  EXPECT_EQ(s.seats[4].outinround, 12);
  EXPECT_EQ(pkPlayersInMatch(s, 5), 3);
  // Neither 3 nor 2 pays the blind, so seat 5 is the one other seat that can, which puts seat 1
  // second.
  money[1] = 3, money[3] = 2;
  EXPECT_EQ(pkPlayersLeft(s, money, 5), 2) << "the human's place counts the others still able to pay";
}

TEST(PokerRules, MatchScoreRanksAndDecodes) {
  struct TCase {
    int32_t place, level, hands;
  };
  // All three parts must survive the round trip, both for a winner, whose score falls with the
  // number of hands, and for a loser, whose score rises with it.
  const TCase cases[] = {{1, 2, 12}, {1, 3, 600}, {2, 1, 30}, {6, 3, 2}, {3, 2, 49999}};
  for (const TCase& c : cases) {
    const TScoreParts d = pkDecodeScore(pkMatchScore(c.place, c.level, c.hands));
    EXPECT_EQ(d.place, c.place);
    EXPECT_EQ(d.level, c.level);
    EXPECT_EQ(d.hands, c.hands);
  }
  EXPECT_EQ(pkMatchScore(0, 3, 5), pkMatchScore(1, 3, 5)) << "place 0 is the winner";
  // Better place first, then the opponents' level; a winner faster, a loser longer.
  EXPECT_GT(pkMatchScore(1, 1, 900), pkMatchScore(2, 3, 1));
  EXPECT_GT(pkMatchScore(2, 3, 1), pkMatchScore(2, 2, 900));
  EXPECT_GT(pkMatchScore(1, 2, 10), pkMatchScore(1, 2, 11));
  EXPECT_GT(pkMatchScore(3, 2, 11), pkMatchScore(3, 2, 10));
  // A count above the cap is stored as the cap, so very long matches decode to the same number of
  // hands.
  EXPECT_EQ(pkDecodeScore(pkMatchScore(1, 3, 80000)).hands, PKHANDSCAP);
}

TEST(PokerRules, AggroFollowsTheHumansTakenPots) {
  TPokerState s;
  for (int32_t p = 1; p <= 3; ++p) s.seats[p].inmatch = pkPlaying;
  s.bigblind = 2, s.startmoney = 200;
  // Seat 1 takes the pot because the others folded. A pot of 10 is five blinds of 2 and counts; 9
  // falls short, unless seat 1 is all-in.
  s.seats[2].inmatch = s.seats[3].inmatch = pkFolded;
  s.potsum = 10;
  EXPECT_EQ(pkAggroValue(s, 3), 100);
  s.potsum = 9;
  EXPECT_EQ(pkAggroValue(s, 3), 0);
  s.seats[1].allin = 1;
  EXPECT_EQ(pkAggroValue(s, 3), 100);
  pkUpdateAggro(s, 100, 0, 3);
  EXPECT_EQ(s.aggro, 180) << "after one hand";
  pkUpdateAggro(s, 0, 1, 3);
  // The older value has moved one place back to make room for the new one.
  EXPECT_EQ(s.aggrohistory[1], 100);
  // c = 2 hands: S = (0 + 100) / 50 = 2, 2 / 2 * 3 * 100.
  EXPECT_EQ(s.aggro, 300);
}

} // namespace

namespace {

TEST(PokerKi, WinChanceOfKnownHands) {
  // Takes pairs of rank and suit codes, in which Ace is 8, King 6, Queen 5, Jack 4 and Ten 7.
  const auto hand = [](std::initializer_list<std::pair<int, int>> cards) {
    cardtable::THand64 h;
    for (const auto& [t, f] : cards) cardtable::hand64addk(h, cardtable::makecard(t, f));
    return h;
  };
  // The chances are drawn with rnd, so a fixed seed makes them repeatable; the bounds for the
  // unsure hands leave room for sampling error.
  cardtable::rndseed(5);
  // A royal flush made on the flop cannot lose; seven-high against a paired board mostly does.
  EXPECT_EQ(pkWinChance(hand({{8, 1}, {6, 1}}), hand({{5, 1}, {4, 1}, {7, 1}}), 3, 200, cardtable::rnd), 1.0f);
  EXPECT_LT(pkWinChance(hand({{1, 2}, {9, 3}}), hand({{8, 1}, {8, 4}, {6, 1}}), 3, 400, cardtable::rnd), 0.2f);
  const float aces = pkWinChance(hand({{8, 1}, {8, 2}}), {}, 1, 400, cardtable::rnd);
  EXPECT_GT(aces, 0.75f);
  EXPECT_LT(aces, 0.9f);
}

} // namespace

namespace {

// Serves as the random source, so the winner's remark comes out the same on each run.
double half() { return 0.5; }

// The end of a hand: the one winner of the main pot remarks on what it took, the loser who put in
// most on what it lost, each by its size against its money and the start money.
TEST(PokerRules, TheRemarksAtTheEndOfAHand) {
  struct TCase {
    const char* what;
    int32_t won, loserset, loserexpected;
    TPkRemark winner, loser;
  };
  // With a blind of 2, thirty blinds are 60 and three are 6, so a pot of 70 changes the remark and
  // one of 5 brings none. An expected value of 1 keeps the loser silent, where 10 with the same
  // loss does not.
  const TCase cases[] = {
      {"a fair pot, a fair loss", 40, 30, 10, {1, 1, 95}, {12, 2, 84}},
      {"a pot of thirty big blinds", 70, 30, 10, {3, 1, 100}, {12, 2, 84}},
      {"a pot below three big blinds", 5, 30, 10, {}, {12, 2, 84}},
      {"a loser who never expected to win", 40, 30, 1, {1, 1, 95}, {}},
      {"a loser of all it had", 40, 170, 10, {1, 1, 95}, {13, 2, 87}},
  };
  for (const TCase& c : cases) {
    TPokerState s;
    s.bigblind = 2, s.startmoney = 200;
    TPokerMoney money{};
    for (int32_t p = 1; p <= 2; ++p) s.seats[p].inmatch = pkPlaying;
    s.seats[1].won = c.won, s.seats[1].potnumber = 1, s.seats[1].setsum = 20, money[1] = 100;
    s.seats[2].setsum = c.loserset, s.seats[2].expected = float(c.loserexpected), money[2] = 200 - c.loserset;
    const TPkRemark w = pkWinnerRemark(s, money, 2, half), l = pkLoserRemark(s, money, 2);
    // An empty remark is compared like the others, so {} in a case means that nothing is said.
    EXPECT_EQ(std::tie(w.code, w.seat, w.level), std::tie(c.winner.code, c.winner.seat, c.winner.level)) << c.what;
    EXPECT_EQ(std::tie(l.code, l.seat, l.level), std::tie(c.loser.code, c.loser.seat, c.loser.level)) << c.what;
  }
}

} // namespace

namespace {

// After a showdown nobody remarked on, steps 10 and 11 hold the table by a blank speech at the
// first seat in the hand; never after a remark, with one seat left, or at step 12.
TEST(PokerRules, APauseAfterTheSplitWhenNobodyRemarks) {
  struct TCase {
    const char* what;
    int32_t step;
    bool remark, seat1folded, onlyone;
    // The seat expected to hold the pause, 0 for none.
    int32_t seat;
  };
  const TCase cases[] = {
      {"step 10", 10, false, false, false, 1},
      {"step 11", 11, false, false, false, 1},
      {"step 12 goes on", 12, false, false, false, 0},
      {"the split itself", 9, false, false, false, 0},
      {"a remark was made", 10, true, false, false, 0},
      {"the human folded", 10, false, true, false, 2},
      {"one seat left", 10, false, true, true, 0},
  };
  for (const TCase& c : cases) {
    TPokerState s;
    for (int32_t p = 1; p <= 3; ++p) s.seats[p].inmatch = pkPlaying;
    // With seat 1 folded the pause moves to seat 2. The last case folds seat 3 as well, which
    // leaves seat 2 alone, and then there is no pause.
    if (c.seat1folded) s.seats[1].inmatch = pkFolded;
    if (c.onlyone) s.seats[3].inmatch = pkFolded;
    s.endcomment = c.remark;
    EXPECT_EQ(pkSplitPauseSeat(s, c.step, 3), c.seat) << c.what;
  }
}

} // namespace
