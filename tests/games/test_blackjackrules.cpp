// Blackjack and 17 und 4 rules on card lists: hand values, the dealer's rule, every case of the
// comparison and its payment, the bet limits and tables, and the computer player's pure decisions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/casino/blackjackflow.h"
#include "games/casino/blackjackki.h"
#include "games/casino/chipplaces.h"
#include "games/casino/blackjackrules.h"

using namespace games;
using cardtable::TCard;

namespace {

// Cards by name: "A" Ace, "K" "Q" "J", "T" Ten, "2".."9"; suits cycle so that packs may repeat.
TBjCards cards(const std::string& names) {
  // The text is not checked: a character outside the named ones falls into the default branch and
  // gives a meaningless rank.
  TBjCards out;
  uint8_t suit = 0;
  for (char c : names) {
    uint8_t t = 0;
    switch (c) {
    case 'A': t = rkAce; break;
    case 'K': t = rkKing; break;
    case 'Q': t = rkQueen; break;
    case 'J': t = rkJack; break;
    case 'T': t = rk10; break;
    case '7': t = rk7; break;
    case '8': t = rk8; break;
    case '9': t = rk9; break;
    // Reached by '2' to '6' and counts up from rk2, so '5' becomes rk2 + 3. This relies on those
    // five ranks having consecutive codes; from 7 on each rank is named.
    default: t = uint8_t(rk2 + (c - '2')); break;
    }
    // Suits run 1, 2, 3, 4 and start again, so the fifth Ace of "AAAAA6" repeats the first one's
    // suit, as in a shoe of several packs.
    out.push_back(TCard{t, uint8_t(suit++ % 4 + 1), 0});
  }
  return out;
}

// One hand with the expected answers of the three hand functions. The same letters may appear once
// per game, since the game changes the result.
struct TValueCase {
  const char* hand;
  bool is17und4;
  int32_t value;
  bool blackjack, twoaces;
};

} // namespace

TEST(BlackjackRules, HandValuesOfBothGames) {
  // In Blackjack one Ace counts 11 while that fits and the others 1: "AA9" is 11 + 1 + 9 = 21. In
  // 17 und 4 each Ace stays at 11, so "AAA" is 33, and Jack, Queen and King count 2, 3 and 4, so
  // "JQK" is 9. "AT" there is a plain 21 and no blackjack, and two Aces are special only as a
  // pair.
  const TValueCase cases[] = {
      {"A6", false, 17, false, false},      {"AA9", false, 21, false, false},   {"T9AA", false, 21, false, false},
      {"AAAAA6", false, 21, false, false},  {"AK", false, 21, true, false},     {"TA", false, 21, true, false},
      {"AT", true, 21, false, false},       {"A55", false, 21, false, false},   {"KQ2", false, 22, false, false},
      {"AA", false, 12, false, false},      {"23456", false, 20, false, false}, {"A9A", false, 21, false, false},
      {"AA", true, 21, false, true},        {"AAA", true, 33, false, false},    {"JQK", true, 9, false, false},
      {"T7", true, 17, false, false},       {"A9", true, 20, false, false},     {"KA", true, 15, false, false},
  };
  for (const TValueCase& c : cases) {
    const TBjCards h = cards(c.hand);
    EXPECT_EQ(bjHandValue(h, c.is17und4), c.value) << c.hand << (c.is17und4 ? " in 17 und 4" : "");
    EXPECT_EQ(bjIsBlackjack(h, c.is17und4), c.blackjack) << c.hand;
    EXPECT_EQ(bjTwoAces(h, c.is17und4), c.twoaces) << c.hand;
  }
  // Rank codes outside the game's deck are worth nothing.
  EXPECT_EQ(bjCardValue(TCard{14, 1, 0}, false, false), 0);
  // The last argument selects 17 und 4, where the Two is worthless; the one before it asks for the
  // low Ace and has an effect in Blackjack alone.
  EXPECT_EQ(bjCardValue(TCard{rk2, 1, 0}, false, true), 0);
  EXPECT_EQ(bjCardValue(TCard{rkAce, 1, 0}, true, false), 1);
  EXPECT_EQ(bjCardValue(TCard{rkAce, 1, 0}, true, true), 11) << "the Ace never counts low in 17 und 4";
}

// The option matters for a single kind of hand. "A6" stands without it and draws with it, while
// "A33", also a soft 17, stands because it has three cards. "A5" draws either way, as its total is
// 16.
TEST(BlackjackRules, TheDealerDrawsOnSixteenAndOnlyTwoCardSoftSeventeenWithTheOption) {
  struct TCase {
    const char* hand;
    bool softdraw, draws;
  } cases[] = {{"T6", false, true},  {"T7", false, false}, {"A6", false, false}, {"A6", true, true},
               {"6A", true, true},   {"A33", true, false}, {"A5", false, true},  {"KQ", true, false},
               {"T55", false, false}};
  for (const TCase& c : cases) EXPECT_EQ(bjDealerDraws(cards(c.hand), c.softdraw), c.draws) << c.hand << " " << c.softdraw;
  // The Ace may be the first or the second card.
  EXPECT_TRUE(bjDealerSoft17(cards("6A")));
  // A third card rules the hand out, and its total is 18.
  EXPECT_FALSE(bjDealerSoft17(cards("A6A")));
}

// won is the seat's gain without the stake, negative for a loss. bet is the amount on the table,
// so a doubled 10 is passed as 20 and paid 1:1. For the odd bet the half is taken first: 5 div 2 =
// 2, times 3 = 6, and not 7.
TEST(BlackjackRules, EverySettlementCase) {
  struct TCase {
    const char* what;
    const char* seat;
    const char* dealer;
    bool is17und4, twoaces;
    int32_t bet, result, won;
  } cases[] = {
      {"higher total wins 1:1", "T9", "T8", false, false, 10, bjWon, 10},
      {"lower total loses", "T7", "T8", false, false, 10, bjLost, -10},
      {"tie is a push", "T8", "T8", false, false, 10, bjPush, 0},
      {"dealer bust pays", "T6", "T6K", false, false, 10, bjWon, 10},
      {"blackjack against blackjack is a push", "AK", "AQ", false, false, 10, bjPush, 0},
      {"blackjack beats a three-card 21 at 3:2", "AK", "T65", false, false, 10, bjWon, 15},
      {"an odd bet's blackjack rounds the half down", "AK", "T9", false, false, 5, bjWon, 6},
      {"a three-card 21 loses to blackjack", "T65", "AK", false, false, 10, bjLost, -10},
      {"a doubled bet is paid 1:1", "T9", "T7", false, false, 20, bjWon, 20},
      {"a bust seat loses also to a bust dealer", "T9K", "T6K", false, false, 10, bjLost, -10},
      {"17 und 4: ties go to the dealer", "T9", "T9", true, false, 10, bjLost, -10},
      {"17 und 4: two Aces lose to a dealer's 21", "AA", "TA", true, true, 10, bjLost, -10},
      {"17 und 4: winning two Aces are paid double", "AA", "T9", true, true, 10, bjWon, 20},
      {"17 und 4: without the option 1:1", "AA", "T9", true, false, 10, bjWon, 10},
      {"17 und 4: no blackjack bonus", "AT", "T9", true, true, 10, bjWon, 10},
      {"a bet of 0 wins nothing", "T9", "T8", false, false, 0, bjWon, 0},
  };
  for (const TCase& c : cases) {
    // Both hands are evaluated under the same game's rules, because the totals differ between the
    // two: a seat with "AA" has 21 in 17 und 4, and against the dealer's "TA" that is a tie, which
    // the dealer wins.
    const TBjHand seat = bjHandOf(cards(c.seat), c.is17und4), dealer = bjHandOf(cards(c.dealer), c.is17und4);
    const TBjOutcome o = bjCompare(seat, dealer, c.bet, c.is17und4, c.twoaces);
    EXPECT_EQ(o.result, c.result) << c.what;
    EXPECT_EQ(o.won, c.won) << c.what;
  }
}

TEST(BlackjackRules, BetLimitsAndTables) {
  // The arguments are the wish, the minimum, the maximum and the seat's money. The money caps the
  // bet like the maximum does: a wish of 15 with 8 units gives 8.
  EXPECT_EQ(bjClampBet(1, 2, 20, 100), 2);
  EXPECT_EQ(bjClampBet(30, 2, 20, 100), 20);
  EXPECT_EQ(bjClampBet(15, 2, 20, 8), 8);
  EXPECT_EQ(bjClampBet(15, 10, 20, 8), -1) << "the seat cannot pay the minimum";
  // With a minimum of 0 a seat without money can still take part, so 0 is a valid bet here and
  // differs from the -1 above.
  EXPECT_EQ(bjClampBet(0, 0, 10, 0), 0);
  EXPECT_EQ(bjClampBet(5, 0, BJUNLIMITED, 300), 5);
  // The tables' amounts in units, with page entries counted from 1. Blackjack has six entries and
  // 17 und 4 has five.
  const int32_t bjmin[] = {0, 2, 4, 6, 8, 10}, bjmax[] = {10, 20, 30, 40, 80, BJUNLIMITED};
  const int32_t smin[] = {1, 2, 3, 5, 10}, smax[] = {10, 15, 25, 40, 50};
  for (int32_t e = 1; e <= 6; ++e) {
    // The last argument is what comes back for an entry outside the table. -7 is no amount in
    // either table, so a hit cannot be mistaken for the fallback.
    EXPECT_EQ(bjMinBetChoice(e, false, -7), bjmin[e - 1]);
    EXPECT_EQ(bjMaxBetChoice(e, false, -7), bjmax[e - 1]);
  }
  for (int32_t e = 1; e <= 5; ++e) {
    EXPECT_EQ(bjMinBetChoice(e, true, -7), smin[e - 1]);
    EXPECT_EQ(bjMaxBetChoice(e, true, -7), smax[e - 1]);
  }
  for (int32_t e : {0, 7}) EXPECT_EQ(bjMinBetChoice(e, false, -7), -7);
  // Entry 6 exists in Blackjack but is past the end in 17 und 4.
  EXPECT_EQ(bjMinBetChoice(6, true, -7), -7);
  EXPECT_EQ(bjMaxBetChoice(6, true, -7), -7);
  EXPECT_EQ(bjOptionNumber("10 Runden"), 10);
  EXPECT_EQ(bjOptionNumber("100 Runden"), 100);
  // A caption without a number means no limit and yields 99999, and so does an empty one.
  EXPECT_EQ(bjOptionNumber("Keine Grenze"), 99999);
  EXPECT_EQ(bjOptionNumber(""), 99999);
  EXPECT_EQ(bjStartMoney(1), 100);
  EXPECT_EQ(bjStartMoney(3), 400);
  // An entry past the four start amounts gets the highest, 800.
  EXPECT_EQ(bjStartMoney(9), 800);
}

// The settings page's money rows in each chip set's money: four start amounts of 100..800 units,
// the bet tables, and "no limit" last among Blackjack's maximum bets only.
TEST(BlackjackRules, ThePagesMoneyRowsFollowTheChipSet) {
  // The rows are units turned into money: 100 units are 2500 € or 2,00 €, so a unit is worth 25 €
  // or 2 ct. The highest minimum of 10 units then reads 250 € or 20 ct, and 50 units in the dollar
  // set $1250.
  struct TCase {
    bool is17und4;
    int32_t chipset;
    std::vector<std::string> startmoney;
    const char *lowestbet, *highestmin, *lastmax;
    size_t mins, maxs;
  } cases[] = {
      {false, csetEuro, {"2500 €", "5000 €", "10000 €", "20000 €"}, "0 €", "250 €", "ohne", 6, 6},
      {false, csetCent, {"2,00 €", "4,00 €", "8,00 €", "16,00 €"}, "0 ct", "20 ct", "ohne", 6, 6},
      {true, csetDollar, {"$2500", "$5000", "$10000", "$20000"}, "$25", "$250", "$1250", 5, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.is17und4 ? "17 und 4" : "Blackjack") + " set " + std::to_string(c.chipset));
    // The caller supplies the word for "no limit"; it is expected back as the last maximum in
    // Blackjack.
    const TBjMoneyRows rows = bjMoneyRows(c.is17und4, c.chipset, "ohne");
    EXPECT_EQ(rows.startmoney, c.startmoney);
    // The sizes are asserted first, since front() and back() below need rows that are not empty.
    ASSERT_EQ(rows.minbet.size(), c.mins);
    ASSERT_EQ(rows.maxbet.size(), c.maxs);
    EXPECT_EQ(rows.minbet.front(), c.lowestbet);
    EXPECT_EQ(rows.minbet.back(), c.highestmin);
    EXPECT_EQ(rows.maxbet.back(), c.lastmax);
  }
}

TEST(BlackjackComputer, CountsAndDecisions) {
  // 2..6 count +1, ten values and the Ace -1, 7, 8, 9 nothing; in 17 und 4 the picture cards +1.
  for (const char* low : {"2", "6"}) EXPECT_EQ(bjKICountValue(cards(low)[0], false), 1);
  for (const char* high : {"T", "K", "A"}) EXPECT_EQ(bjKICountValue(cards(high)[0], false), -1);
  for (const char* none : {"7", "9"}) EXPECT_EQ(bjKICountValue(cards(none)[0], false), 0);
  EXPECT_EQ(bjKICountValue(cards("K")[0], true), 1);
  EXPECT_EQ(bjKICountValue(cards("T")[0], true), -1);
  EXPECT_EQ(bjKICountValue(cards("A")[0], true), -1);

  // The arguments are the seat's total and the dealer's card value, with the Ace as 11. A 9
  // doubles up to the dealer's 6, a 10 up to the 9, an 11 even against an Ace, and a 12 not even
  // against the 2.
  EXPECT_TRUE(bjKIDoubleRule(9, 6));
  EXPECT_FALSE(bjKIDoubleRule(9, 7));
  EXPECT_TRUE(bjKIDoubleRule(10, 9));
  EXPECT_FALSE(bjKIDoubleRule(10, 10));
  EXPECT_TRUE(bjKIDoubleRule(11, 11));
  EXPECT_FALSE(bjKIDoubleRule(12, 2));
  // The total from which the seat stands, for dealer cards 2 to 11, so index d - 2. Against a 4 it
  // draws at 11 and stands at 12; against a 7 it draws at 16 and stands at 17.
  const int32_t below[] = {13, 13, 12, 12, 12, 17, 17, 17, 17, 17};
  for (int32_t d = 2; d <= 11; ++d) {
    EXPECT_TRUE(bjKIDrawNormal(below[d - 2] - 1, d)) << d;
    EXPECT_FALSE(bjKIDrawNormal(below[d - 2], d)) << d;
  }
}

// The share is the unseen cards that would bust divided by all unseen cards, so known cards shrink
// both parts. Four seen Kings turn 48 of 52 into 44 of 48. The arguments after the known cards are
// the packs and the cards in one pack.
TEST(BlackjackComputer, TheProfisBustShare) {
  // At 11 or less no card busts in Blackjack (the Ace counts 1 there).
  EXPECT_EQ(bjKIBustShare(11, {}, 1, 52, false), 0.0);
  // At 20 every card but an Ace busts: 48 of 52.
  EXPECT_DOUBLE_EQ(bjKIBustShare(20, {}, 1, 52, false), 48.0 / 52);
  // Known cards leave the count: the four seen Kings are no longer feared.
  EXPECT_DOUBLE_EQ(bjKIBustShare(20, cards("KKKK"), 1, 52, false), 44.0 / 48);
  // In 17 und 4 the Ace counts 11: at 11 every unknown Ace busts.
  EXPECT_DOUBLE_EQ(bjKIBustShare(11, {}, 1, 32, true), 4.0 / 32);
  EXPECT_GE(bjKIBustShare(16, {}, 1, 52, false), 0.0);
}

TEST(BlackjackComputer, StyleBetsKeepToTheTableEvenWithAnEmptyRange) {
  // The same facts are reused from step to step and just the changed fields are set, so the order
  // of the steps matters.
  TBjBetFacts f;
  f.minbet = 2, f.maxbet = 20;
  f.style = bsStrictly, f.count = 3;
  EXPECT_EQ(bjKIStyleBet(f), 6);
  f.count = -1;
  EXPECT_EQ(bjKIStyleBet(f), 2);
  // half and spread stand for random draws; fixed values make the results exact.
  f.style = bsIncreasingly, f.deals = 4, f.half = 0.2, f.count = 2;
  EXPECT_EQ(bjKIStyleBet(f), 8 + 4);
  f.half = 0.7, f.count = 0;
  EXPECT_EQ(bjKIStyleBet(f), 2);
  // The range is 20 - 2 = 18, and 0.99 * 18 = 17.82 is cut to r 17.
  f.style = bsRandomly, f.spread = 0.99;
  EXPECT_EQ(bjKIStyleBet(f), 4); // r 17: (17 + 2) div 8 = 2, doubled
  // The minimum at the maximum leaves nothing to draw from: r is 0.
  f.minbet = f.maxbet = 10, f.spread = 0.5;
  // The result of 2 lies below the minimum of 10, so a style's bet is a wish that still has to
  // pass the table's limits, as the function given to bjKIAllowBet applies them.
  EXPECT_EQ(bjKIStyleBet(f), 2);
  f.minbet = 0, f.maxbet = BJUNLIMITED, f.spread = 0.999999;
  EXPECT_EQ(bjKIStyleBet(f), 10) << "the random bet is capped";
}

namespace {
// Table limits in the form that bjKIAllowBet takes: a minimum of 6 and a maximum of 40 for a seat
// with 100 units. A forced bet of 2 thus becomes 6.
int32_t tablemin6(int32_t amount) { return bjClampBet(amount, 6, 40, 100); }
int32_t tablefree(int32_t amount) { return bjClampBet(amount, 0, 10, 100); }
// Takes the place of the random draw of a new allowance.
int32_t drawthree() { return 3; }
} // namespace

TEST(BlackjackComputer, TheZeroBetAllowanceAndTheForcedBet) {
  // Passed by reference and changed by the calls, so each expectation builds on the one before.
  int32_t allowance = 2;
  // A bet of 0 costs one from the allowance.
  EXPECT_EQ(bjKIAllowBet(0, allowance, drawthree, tablefree), 0);
  EXPECT_EQ(allowance, 1);
  // The second 0 uses up the last one: the seat has to bet 2, and the draw sets the allowance to 3
  // again.
  EXPECT_EQ(bjKIAllowBet(0, allowance, drawthree, tablefree), 2) << "the allowance is used up: the seat bets 2";
  EXPECT_EQ(allowance, 3);
  // A bet above 0 passes unchanged and costs nothing.
  EXPECT_EQ(bjKIAllowBet(4, allowance, drawthree, tablefree), 4);
  EXPECT_EQ(allowance, 3);
  // An allowance drawn as 0 turns the next bet into 2, within the table's minimum of 6.
  allowance = 0;
  // Even the wish of 8 is replaced by the forced 2, which the table then raises to its minimum.
  EXPECT_EQ(bjKIAllowBet(8, allowance, drawthree, tablemin6), 6);
}

// Lists when a card enters the count: it has to be open and the mode has to be 0, 1 or 3. Hidden
// cards stay out even in modes 1 and 3, which would count an open one.
TEST(BlackjackComputer, EachCardIsCountedOnce) {
  struct TCase {
    bool open;
    int32_t mode;
    bool counts;
  } cases[] = {{true, 0, true},  {true, 1, true},   {true, 3, true},  {true, 4, false},
               {true, 2, false}, {true, -1, false}, {false, 1, false}, {false, 3, false}};
  for (const TCase& c : cases) EXPECT_EQ(bjKICounts(c.open, c.mode), c.counts) << c.open << " " << c.mode;
}
