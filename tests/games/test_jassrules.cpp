// The Jass rules without a game state: card orders and points per mode, trick winners, the
// following rules, the Weis and their comparison, the counting orders and the computer's choices;
// the two sides' score sheet and the page's counting-order selector.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "games/tricks/jassend.h"
#include "games/tricks/jasski.h"
#include "games/tricks/jassrules.h"
#include "games/tricks/jassstate.h"

using namespace games;
using cardtable::TCard;
using cardtable::THand;

namespace {

// Cards written as rank and suit letters: "6", "7", "8", "9", "T", "J", "Q", "K", "A" and "c", "s",
// "h", "d" (suits 1..4), e.g. "Jh" the Jack of Hearts.
TCard card(const std::string& s) {
  const std::string ranks = "6789TJQKA";
  const int32_t codes[] = {jr6, jr7, jr8, jr9, jr10, jrJack, jrQueen, jrKing, jrAce};
  const std::string suits = "cshd";
  return TCard{uint8_t(codes[ranks.find(s[0])]), uint8_t(suits.find(s[1]) + 1), 0};
}

THand hand(const std::vector<std::string>& cards) {
  THand h;
  for (const std::string& c : cards) h.k[++h.anz] = card(c);
  return h;
}

constexpr int32_t CLUBS = 1, SPADES = 2, HEARTS = 3;

} // namespace

TEST(JassRules, TheDeckHas36CardsAnd152PointsInEveryMode) {
  const std::vector<TCard> deck = jassDeck();
  ASSERT_EQ(deck.size(), 36u);
  for (int32_t mode : {1, 2, 3, 4, int32_t(jmObenabe), int32_t(jmUndenufe), int32_t(jmSlalomObenabe),
                       int32_t(jmSlalomUndenufe)}) {
    int32_t sum = 0;
    for (const TCard& c : deck) sum += jassCardPoints(c, mode);
    EXPECT_EQ(sum, JASSROUNDPOINTS) << "mode " << mode;
    EXPECT_EQ(sum + JASSLASTTRICK, 157);
  }
}

TEST(JassRules, CardPointsPerMode) {
  struct TCase {
    const char* c;
    int32_t mode, points;
  } cases[] = {
      {"Jh", HEARTS, 20}, {"9h", HEARTS, 14}, {"Ah", HEARTS, 11}, {"Th", HEARTS, 10}, {"Kh", HEARTS, 4},
      {"Qh", HEARTS, 3},  {"8h", HEARTS, 0},  {"Jc", HEARTS, 2},  {"9c", HEARTS, 0},  {"6c", HEARTS, 0},
      {"8c", jmObenabe, 8}, {"6c", jmObenabe, 0}, {"Ac", jmObenabe, 11}, {"Jc", jmObenabe, 2},
      {"6c", jmUndenufe, 11}, {"Ac", jmUndenufe, 0}, {"8c", jmUndenufe, 8}, {"8s", jmSlalomObenabe, 8},
      {"6s", jmSlalomUndenufe, 11}, {"As", jmSlalomUndenufe, 0},
  };
  for (const TCase& k : cases) EXPECT_EQ(jassCardPoints(card(k.c), k.mode), k.points) << k.c << " in mode " << k.mode;
}

// Each row: the cards from highest to lowest in the order of that trick.
TEST(JassRules, CardOrdersPerMode) {
  struct TCase {
    int32_t mode, tricksdone;
    std::vector<std::string> descending;
  } cases[] = {
      {HEARTS, 0, {"Jh", "9h", "Ah", "Kh", "Qh", "Th", "8h", "7h", "6h", "Ac"}},
      {HEARTS, 0, {"6h", "Ac", "Kc", "Qc", "Jc", "Tc", "9c", "8c", "7c", "6c"}},
      {jmObenabe, 0, {"Ac", "Kc", "Qc", "Jc", "Tc", "9c", "8c", "7c", "6c"}},
      {jmUndenufe, 4, {"6c", "7c", "8c", "9c", "Tc", "Jc", "Qc", "Kc", "Ac"}},
      {jmSlalomObenabe, 0, {"Ac", "Kc", "6c"}},
      {jmSlalomObenabe, 1, {"6c", "Kc", "Ac"}},
      {jmSlalomUndenufe, 0, {"6c", "Kc", "Ac"}},
      {jmSlalomUndenufe, 7, {"Ac", "Kc", "6c"}},
  };
  for (const TCase& k : cases)
    for (size_t i = 1; i < k.descending.size(); ++i)
      EXPECT_GT(jassTrickKey(card(k.descending[i - 1]), k.mode, k.tricksdone),
                jassTrickKey(card(k.descending[i]), k.mode, k.tricksdone))
          << k.descending[i - 1] << " over " << k.descending[i] << " in mode " << k.mode << ", trick " << k.tricksdone;
  // The table's keys: a trump ranks above every other card through its bonus.
  EXPECT_EQ(jassOrderKey(card("Jh"), false, false, HEARTS), 3060);
  EXPECT_EQ(jassOrderKey(card("9h"), false, false, HEARTS), 2040);
  EXPECT_EQ(jassOrderKey(card("Ah"), false, false, HEARTS), 1090);
  EXPECT_EQ(jassOrderKey(card("Ac"), false, false, HEARTS), 390);
  EXPECT_EQ(jassOrderKey(card("6d"), true, true, 0), 90);
}

TEST(JassRules, TrickWinners) {
  struct TCase {
    int32_t mode, tricksdone;
    std::vector<std::string> trick;
    int32_t winner;
  } cases[] = {
      {HEARTS, 0, {"Kc", "Ac", "6h", "Qc"}, 3},  // the trump six takes the Ace
      {HEARTS, 0, {"Kc", "Ac", "Ad", "Qc"}, 2},  // a card of another suit never takes
      {HEARTS, 0, {"Ah", "9h", "Jh", "Kc"}, 3},  // trump led: the Jack over the Nell over the Ace
      {HEARTS, 0, {"7h", "Ac", "As", "Ad"}, 1},  // trump led, nobody follows
      {jmObenabe, 0, {"Tc", "Ac", "6c", "As"}, 2},
      {jmUndenufe, 0, {"Tc", "Ac", "6c", "6s"}, 3}, // the six of the led suit beats its Ace
      {jmSlalomObenabe, 1, {"Tc", "Ac", "7c", "6s"}, 3},
      {jmSlalomUndenufe, 1, {"Tc", "Ac", "7c", "6s"}, 2},
      {SPADES, 0, {"Kc", "7s", "9s", "Ac"}, 3},  // the higher trump over the lower
  };
  for (const TCase& k : cases) EXPECT_EQ(jassTrickWinner(hand(k.trick), k.mode, k.tricksdone), k.winner) << k.trick[0];
}

TEST(JassRules, LegalCardsFollowTheJassRules) {
  struct TCase {
    const char* what;
    int32_t mode;
    std::vector<std::string> hand, trick;
    std::vector<int32_t> legal;
  } cases[] = {
      {"an empty trick takes any card", HEARTS, {"Ac", "7h", "Ks"}, {}, {1, 2, 3}},
      {"follow suit or trump", HEARTS, {"Ac", "7h", "Ks"}, {"Qc"}, {1, 2}},
      {"without the suit any card", HEARTS, {"Ad", "7h", "Ks"}, {"Qc"}, {1, 2, 3}},
      {"trump led: trump must follow", HEARTS, {"Ac", "7h", "Kh"}, {"Qh"}, {2, 3}},
      {"the trump Jack alone need not follow", HEARTS, {"Ac", "Jh", "Ks"}, {"Qh"}, {1, 2, 3}},
      {"no undertrumping", HEARTS, {"Ad", "7h", "Kh"}, {"Qc", "9h"}, {1}},
      {"no undertrumping while the suit is held", HEARTS, {"Ac", "7h", "Jh"}, {"Qc", "9h"}, {1, 3}},
      {"only lower trumps: the whole hand", HEARTS, {"7h", "8h"}, {"Qc", "9h"}, {1, 2}},
      {"without trump the suit must follow", jmObenabe, {"Ac", "7h", "Kc"}, {"Qc"}, {1, 3}},
      {"Undenufe: no suit, any card", jmUndenufe, {"Ad", "7h"}, {"Qc"}, {1, 2}},
  };
  for (const TCase& k : cases) EXPECT_EQ(jassLegalCards(hand(k.hand), hand(k.trick), k.mode, 0), k.legal) << k.what;
}

TEST(JassRules, WeisValuesAndTheirCards) {
  struct TCase {
    const char* what;
    int32_t mode;
    std::vector<std::string> hand;
    std::vector<int32_t> values;
  } cases[] = {
      {"a run of three", HEARTS, {"6c", "7c", "8c", "Ks", "Ad"}, {20}},
      {"a run of four", HEARTS, {"9c", "Tc", "Jc", "Qc", "Ad"}, {50, 20}},
      {"a run of six", HEARTS, {"8s", "9s", "Ts", "Js", "Qs", "Ks", "Ad"}, {100, 50, 20}},
      {"ten, Jack, Queen run across 10 and Jack", HEARTS, {"Th", "Jh", "Qh"}, {20}},
      {"no run across suits", HEARTS, {"6c", "7s", "8c"}, {}},
      {"four Jacks", HEARTS, {"Jc", "Js", "Jh", "Jd"}, {200}},
      {"four Nines", HEARTS, {"9c", "9s", "9h", "9d"}, {150}},
      {"four Kings", HEARTS, {"Kc", "Ks", "Kh", "Kd"}, {100}},
      {"four Aces", jmObenabe, {"Ac", "As", "Ah", "Ad"}, {100}},
      {"four Aces in Undenufe are none", jmUndenufe, {"Ac", "As", "Ah", "Ad"}, {}},
      {"four sixes in Undenufe", jmUndenufe, {"6c", "6s", "6h", "6d"}, {100}},
      {"four eights are none", HEARTS, {"8c", "8s", "8h", "8d"}, {}},
  };
  for (const TCase& k : cases) EXPECT_EQ(jassWeisValues(hand(k.hand), k.mode), k.values) << k.what;
  // The run's highest cards; four of a kind takes the place of a run of five.
  EXPECT_EQ(jassFindWeis(hand({"6c", "7c", "8c", "9c"}), 20, HEARTS).k[1].t, jr9);
  EXPECT_EQ(jassFindWeis(hand({"6c", "7c", "8c", "9c"}), 20, jmUndenufe).k[1].t, jr6);
  const THand four = jassFindWeis(hand({"Kc", "Ks", "Kh", "Kd", "6h", "7h", "8h", "9h", "Th"}), 100, HEARTS);
  EXPECT_FALSE(jassIsRun(four));
  EXPECT_EQ(four.k[1].t, jrKing);
}

TEST(JassRules, WeisComparisonCriteria) {
  const THand five = hand({"6c", "7c", "8c", "9c", "Tc"}), six = hand({"6s", "7s", "8s", "9s", "Ts", "Js"});
  EXPECT_GT(jassWeisRank(six, 1, HEARTS, 0), jassWeisRank(five, 1, HEARTS, 0)) << "the longer run";
  const THand lowfour = jassFindWeis(hand({"6c", "7c", "8c", "9c"}), 50, HEARTS);
  const THand highfour = jassFindWeis(hand({"Js", "Qs", "Ks", "As"}), 50, HEARTS);
  EXPECT_EQ(jassWeisRank(lowfour, 1, HEARTS, 0), jassWeisRank(highfour, 1, HEARTS, 0));
  EXPECT_GT(jassWeisRank(highfour, 2, HEARTS, 0), jassWeisRank(lowfour, 2, HEARTS, 0)) << "the higher card";
  EXPECT_GT(jassWeisRank(lowfour, 2, jmUndenufe, 0), jassWeisRank(highfour, 2, jmUndenufe, 0)) << "low wins Undenufe";
  const THand trumprun = jassFindWeis(hand({"6h", "7h", "8h", "9h"}), 50, HEARTS);
  EXPECT_EQ(jassWeisRank(trumprun, 2, HEARTS, 0), jassWeisRank(lowfour, 2, HEARTS, 0)) << "ranks as a plain suit";
  EXPECT_EQ(jassWeisRank(trumprun, 3, HEARTS, 0), 1);
  EXPECT_EQ(jassWeisRank(lowfour, 3, HEARTS, 0), 0);
  // The announcement position: the opener first, then each seat in play order.
  const bool announced[JASSSEATS + 1] = {false, true, true, false, true};
  EXPECT_EQ(jassWeisPosition(1, 1, announced), 9);
  EXPECT_EQ(jassWeisPosition(4, 1, announced), 8);
  EXPECT_EQ(jassWeisPosition(2, 1, announced), 7);
  EXPECT_GT(jassWeisPosition(4, 1, announced), jassWeisPosition(2, 1, announced));
}

TEST(JassRules, SeatsSidesAndCountingOrders) {
  EXPECT_EQ(jassNextSeat(1), 4);
  EXPECT_EQ(jassNextSeat(4), 3);
  EXPECT_EQ(jassNextSeat(2), 1);
  EXPECT_EQ(jassNextSeat(1, -1), 2);
  EXPECT_EQ(jassPartner(2), 4);
  EXPECT_EQ(jassSide(3), 1);
  using C = TJassCount;
  EXPECT_EQ(jassCountingOrder(1), (std::vector<C>{C::stoeck, C::weis, C::trick}));
  EXPECT_EQ(jassCountingOrder(2), (std::vector<C>{C::stoeck, C::trick, C::weis}));
  EXPECT_EQ(jassCountingOrder(3), (std::vector<C>{C::trick, C::stoeck, C::weis}));
}

TEST(JassComputer, TrumpChoiceAndPushing) {
  EXPECT_EQ(jasskiPreferredSuit(hand({"6c", "7c", "8c", "Ac", "6s", "7s", "8s", "Kh", "Qd"})), CLUBS);
  // 3-3-2-1 with the Jack in the second three-card suit.
  EXPECT_EQ(jasskiPreferredSuit(hand({"6c", "7c", "8c", "Js", "7s", "8s", "Kh", "Qh", "Ad"})), SPADES);
  const THand own = hand({"6c", "7c", "8c", "Js", "7s", "8s", "Kh", "Qh", "Ad"});
  EXPECT_TRUE(jasskiPushes(own, hand({"6d", "7d", "8d", "9d", "Td", "Jc", "Kc", "As", "Ah"})));
  EXPECT_FALSE(jasskiPushes(own, hand({"6d", "7d", "8d", "9c", "Tc", "Jc", "Kh", "As", "Ah"}))) << "equal: no push";
}

TEST(JassComputer, RichestAndCheapestLegalCards) {
  const THand h = hand({"Ah", "Tc", "6c", "Kd"});
  const std::vector<int32_t> all{1, 2, 3, 4};
  EXPECT_EQ(jasskiRichest(h, all, HEARTS), 2) << "the most points, trumps kept back";
  EXPECT_EQ(jasskiCheapest(h, all, HEARTS), 3);
  EXPECT_EQ(jasskiRichest(h, {1}, HEARTS), 1) << "only trump left";
}

// The region keeps each field at its place: the point arrays one after the other from the
// last-trick seat (index 0 of the Weis credited), the table's card field behind the game's own.
TEST(JassState, FieldsLieAtTheirPlacesAndComeBack) {
  TJassState s;
  s.lasttrickseat = 3;
  s.weiscredited[1] = 11, s.trickpoints[1] = 22, s.stoeckcredited[4] = 33, s.lastbonus[4] = 5;
  s.weistexts[2] = "!50";
  s.kinds[2][1] = "Stich";
  s.trickcard = card("Jh");
  cardtable::TJassRegion region;
  jassStoreState(region, s);
  const auto at = [&](int32_t offset) { return region.get<int32_t>(offset); };
  EXPECT_EQ(at(175884 - 172664), 3);
  EXPECT_EQ(at(175884 - 172664 + 4), 11);
  EXPECT_EQ(at(175900 - 172664 + 4), 22);
  EXPECT_EQ(at(175916 - 172664 + 16), 33);
  EXPECT_EQ(at(175964 - 172664 + 16), 5);
  EXPECT_EQ(region.bytes[size_t(175959 - 172664 + 33 * 2)], 3);
  EXPECT_EQ(region.trickcard().t, jrJack);
  const TJassState back = jassLoadState(region);
  EXPECT_EQ(back.weistexts[2].str(), "!50");
  EXPECT_EQ(back.kinds[2][1].str(), "Stich");
  EXPECT_EQ(back.stoeckcredited[4], 33);
  EXPECT_EQ(jassStateFault(back), "");
  TJassState bad = back;
  bad.trick.anz = 7;
  EXPECT_NE(jassStateFault(bad), "") << "a trick of seven cards is refused";
}

// The score sheet lists the two sides, each headed by its two players: every round's points of
// both sides (a round a side got nothing shows 0) with the round's text, and the totals.
TEST(JassScoreSheet, TwoSidesWithTheirRoundsAndTotals) {
  cardtable::TScoreSheet sheet;
  sheet.sheetrows = 2;
  sheet.sheetpoints[1][1] = 100, sheet.sheetpoints[2][1] = 57, sheet.sheettexts[1] = std::string("first");
  sheet.sheetpoints[1][2] = 0, sheet.sheetpoints[2][2] = 257, sheet.sheettexts[2] = std::string("match");
  sheet.totals[1] = sheet.totals[3] = 100, sheet.totals[2] = sheet.totals[4] = 314;
  const std::vector<std::string> names{"", "Anna", "Ben", "Cora", "Dan"};
  const controller::TGameListCells c = jassScoreTable(sheet, JASSSEATS, names);
  constexpr size_t UPPER = JASSSEATS + 2, LOWER = JASSSEATS + 3;
  ASSERT_EQ(c.upper.size(), 4 * UPPER) << "the heading, two rounds, the closing blank row";
  const std::vector<std::string> heading(c.upper.begin(), c.upper.begin() + UPPER);
  EXPECT_EQ(heading, (std::vector<std::string>{"!", "!^Anna+Cora", "!^Ben+Dan", "", "", ""}));
  const std::vector<std::string> second(c.upper.begin() + 2 * UPPER, c.upper.begin() + 3 * UPPER);
  EXPECT_EQ(second, (std::vector<std::string>{"!2.", "!0", "!257", "", "", "match"}));
  EXPECT_EQ(c.upper[UPPER + 1], "!100");
  ASSERT_EQ(c.lower.size(), 3 * LOWER);
  const std::vector<std::string> totals(c.lower.begin() + LOWER, c.lower.begin() + 2 * LOWER);
  EXPECT_EQ(totals, (std::vector<std::string>{"", "!100", "!314", "", "", "", jassText("f_jass_gesamtpunkte")}));
}

// The counting order matters only with Weis or with Stöck: the page's selector and its label are
// enabled just then.
TEST(JassPage, TheCountingOrderIsOfferedWithWeisOrStoeck) {
  static TJassPage page;
  static int32_t enabled = -1;
  jasspage = [] { return page; };
  jasscountorderenable = [](bool on) { enabled = on ? 1 : 0; };
  const struct {
    bool weis, stoeck;
    int32_t enabled;
  } cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 1}, {false, false, 0}};
  for (const auto& c : cases) {
    page.weis = c.weis, page.stoeck = c.stoeck;
    enabled = -1;
    jassOptionsRefresh(0, 0);
    EXPECT_EQ(enabled, c.enabled) << "Weis " << c.weis << ", Stöck " << c.stoeck;
  }
  jasspage = nullptr;
  jasscountorderenable = nullptr;
}
