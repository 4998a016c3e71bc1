// Canasta's rules as plain functions: card and meld values, valid melds, the first meld's minimum,
// laying out, taking the discard pile and whole deal scores worked by hand.
#include <gtest/gtest.h>

#include <string>

#include "games/rummy/canastaend.h"
#include "games/rummy/canastarules.h"
#include "tests/games/canastacards.h"

using namespace cardtable;
using namespace games;
using canastatest::card;
using canastatest::hand;

namespace {

TCaOptions wild(bool on) {
  TCaOptions o;
  o.wildcanasta = on ? 1 : 0;
  return o;
}

TCaSide side(const std::vector<std::string>& melds, bool canasta = false, bool laidout = true) {
  TCaSide s;
  for (const std::string& m : melds) s.melds.push_back(hand(m));
  s.hascanasta = canasta;
  s.laidout = laidout;
  return s;
}

} // namespace

TEST(CanastaRules, CardPointsAndRedThreePiles) {
  const TCaOptions o;
  struct Case {
    const char* cards;
    int32_t points;
  } cases[] = {{"7c", 5}, {"3c", 5}, {"6d", 5}, {"Tc", 10}, {"8h", 10}, {"Ks", 10}, {"2c", 20}, {"Ah", 20},
               {"Xc", 50}, {"4c 4d 3h", 15}, {"3h 4c 4d", 0}};
  for (const Case& c : cases) EXPECT_EQ(caCardPoints(hand(c.cards), o), c.points) << c.cards;
  TCaOptions j;
  j.jokervalue = 30;
  EXPECT_EQ(caCardValue(card("Xs"), j), 30);
  EXPECT_EQ(caCardValue(TCard{0, 1, 0}, o), 0);
  EXPECT_EQ(caCardValue(TCard{15, 1, 0}, o), 0);
}

TEST(CanastaRules, MeldValuesAndCanastaBonuses) {
  const TCaOptions o = wild(true);
  struct Case {
    const char* cards;
    int32_t mode, value;
  } cases[] = {
      {"3h", cvAll, 100},          {"3h 3d 3h", cvAll, 300},      {"3h 3d 3h 3d", cvAll, 800},
      {"3h 3d 3h 3d 3h 3d", cvRed3, 800}, {"3h 3d", cvCards, 0},   {"Kc Kd Ks Kh Kc Kd Ks", cvCanasta, 500},
      {"2c 2d Kc Kd Ks Kh Kc", cvCanasta, 300}, {"2c 2d Xc Xs 2h 2s 2c", cvCanasta, 1000},
      {"Kc Kd Ks Kh Kc Kd Ks", cvAll, 570}, {"Kc Kd Ks", cvCanasta, 0}, {"", cvAll, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(caMeldValue(hand(c.cards), c.mode, o), c.value) << c.cards;
}

TEST(CanastaRules, MeldValidityByNaturalAndWildLimits) {
  struct Case {
    const char* cards;
    bool without, with; // valid without and with "Wilde Canastas"
  } cases[] = {
      {"Qc Qd 2c", true, true},
      {"Qc 2c 2d", false, false},
      {"Qc Qd 2c 2d", true, false},
      {"Qc Qd Qs Qh 2c 2d Xc 2s", false, false},
      {"Qc Qd", false, false},
      {"Qc Qd Kc", false, false},
      {"2c 2d Xc", false, true},
      {"2c Xc", false, false},
      {"2c 2d Xc Xs 2h 2s 2c", false, true},
      {"3c 3s 3c", true, true},
      {"3c 3s", false, false},
      {"3c 3s 3h 3s", false, false}, // every card of a black-three meld is looked at
      {"3h 3c 3d", false, false},    // a red-three pile holds only red threes
      {"3h", true, true},
      {"3h 3d 3h", true, true},
      {"3c 3s 2c", false, false},
      {"2c 3c 3s", false, false},
      {"Ac Ad As Ah Ac 2c 2d Xc", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(caIsValidMeld(hand(c.cards), wild(false)), c.without) << c.cards;
    EXPECT_EQ(caIsValidMeld(hand(c.cards), wild(true)), c.with) << c.cards << " with wild canastas";
  }
  EXPECT_EQ(caMeldRank(hand("2c 2d Xc"), wild(true)), CAWILDRANK);
  EXPECT_EQ(caMeldRank(hand("2c Kd Kc"), wild(false)), caKing);
  EXPECT_TRUE(caIsCanasta(hand("2c Kd Kc Kc Kd Ks Kh"), wild(false)));
  EXPECT_FALSE(caIsCanasta(hand("2c 2d 2s Xc Kc Kd Ks"), wild(false)));
}

TEST(CanastaRules, FirstMeldMinimumByTotalAtItsBoundaries) {
  const int32_t totals[] = {-20, -1, 0, 1499, 1500, 2999, 3000, 20000};
  const int32_t minimum[] = {15, 15, 50, 50, 90, 90, 120, 120};
  for (size_t i = 0; i < std::size(totals); ++i) EXPECT_EQ(caFirstMeldMinimum(totals[i]), minimum[i]) << totals[i];
}

TEST(CanastaRules, NumbersHandSizesDeckAndSides) {
  EXPECT_EQ(caParseNumber("1000 Punkte"), 1000);
  EXPECT_EQ(caParseNumber("100"), 100);
  EXPECT_EQ(caParseNumber("Keine Grenze"), CANOLIMIT);
  EXPECT_EQ(caParseNumber(""), CANOLIMIT);
  EXPECT_EQ(caHandSize(0, false, 2, 2), 15);
  EXPECT_EQ(caHandSize(0, false, 4, 2), 11);
  EXPECT_EQ(caHandSize(0, false, 4, 3), 13);
  EXPECT_EQ(caHandSize(12, true, 4, 2), 12);
  EXPECT_EQ(caHandSize(0, true, 2, 2), 13);
  const std::vector<TCard> deck = caDeckCards(3);
  ASSERT_EQ(deck.size(), 162u);
  int32_t jokers = 0, reds = 0;
  for (const TCard& c : deck) jokers += c.t == caJoker ? 1 : 0, reds += red3(c) ? 1 : 0;
  EXPECT_EQ(jokers, 6);
  EXPECT_EQ(reds, 6);
  EXPECT_LT(caSortValue(card("2s")), caSortValue(card("3c")));
  EXPECT_LT(caSortValue(card("Kh")), caSortValue(card("Ac")));
  EXPECT_LT(caSortValue(card("Ad")), caSortValue(card("Xc")));
  EXPECT_EQ(caSideOf(3, 4, true), 1);
  EXPECT_EQ(caSideOf(4, 6, true), 1);
  EXPECT_EQ(caSideOf(6, 6, true), 3);
  EXPECT_EQ(caSideOf(5, 5, true), 5); // five seats play alone
  EXPECT_EQ(caSideOf(3, 4, false), 3);
}

TEST(CanastaRules, LayingOutANewMeld) {
  const TCaOptions o;
  // A side's second meld of a rank is refused; black threes go only as the last cards.
  EXPECT_FALSE(caCanLayOut(hand("Kc Kd Ks"), 8, 0, false, side({"Kh Kc Kd"}), o));
  EXPECT_TRUE(caCanLayOut(hand("Kc Kd Ks"), 8, 0, false, side({"Qh Qc Qd"}), o));
  EXPECT_FALSE(caCanLayOut(hand("3c 3s 3c"), 6, 0, false, side({}, true), o));
  EXPECT_TRUE(caCanLayOut(hand("3c 3s 3c"), 4, 0, false, side({}, true), o));
  // A computer seat keeps more than one card until its side has a canasta; the meld itself may be one.
  EXPECT_FALSE(caCanLayOut(hand("Kc Kd Ks"), 4, 0, false, side({}), o));
  EXPECT_TRUE(caCanLayOut(hand("Kc Kd Ks"), 4, 0, true, side({}), o));
  EXPECT_TRUE(caCanLayOut(hand("Kc Kd Ks"), 4, 0, false, side({}, true), o));
  EXPECT_TRUE(caCanLayOut(hand("Kc Kd Ks Kh Kc Kd Ks"), 8, 0, false, side({}), o));
  // Cards still to come from the pile count as left in the hand.
  EXPECT_TRUE(caCanLayOut(hand("Kc Kd Ks"), 4, 3, false, side({}), o));
}

TEST(CanastaRules, PilePermissionFrozenAndUnfrozen) {
  const TCaOptions o;
  struct Case {
    const char* pile;
    const char* hand;
    bool laidout;
    int32_t minmeld, maxzug, maxzugpile;
    bool take;
    int32_t mode;
  } cases[] = {
      {"7c 9d Kc", "Kd Ks 4c 5d", true, 0, 30, 40, true, 3},         // unfrozen, laid out
      {"7c 9d Kc", "Kd 2s 4c 5d", true, 0, 30, -1, true, 3},         // a natural and a wild card
      {"7c 9d Kc", "Kd Ks 4c 5d", false, 50, 30, 40, false, 0},      // the best meld misses the minimum
      {"7c 9d Kc", "Kd Ks 4c 5d", false, 50, 60, 60, true, 2},
      {"7c 2d Kc", "Kd Ks 4c 5d", true, 0, 30, 40, true, 1},         // a Two freezes the pile
      {"7c 2d Kc", "Kd 2s 4c 5d", true, 0, 30, -1, false, 0},        // frozen: a natural pair only
      {"7c 2d Kc", "Kd Ks 4c 5d", false, 50, 60, 40, false, 0},      // frozen, the pile's move too small
      {"7c 9d 2c", "2d 2s 4c 5d", true, 0, 30, 40, false, 0},        // a wild card on top
      {"7c 9d 3c", "3d 3s 4c 5d", true, 0, 30, 40, false, 0},        // a black three on top
      {"Kc", "Kd", true, 0, 30, 40, false, 0},                       // one card on the pile, one in hand
      {"Kc", "Kd Ks", true, 0, 30, 40, false, 0},                    // nothing would be left to discard
  };
  for (const Case& c : cases) {
    const TCaSide s = side(c.laidout ? std::vector<std::string>{"Qc Qd Qs"} : std::vector<std::string>{}, false, c.laidout);
    const TCaPileJudge j = caJudgePile(hand(c.pile), hand(c.hand), s, c.minmeld, c.maxzug, c.maxzugpile, o);
    EXPECT_EQ(j.maytake, c.take) << c.pile << " / " << c.hand;
    EXPECT_EQ(j.takemode, c.mode) << c.pile << " / " << c.hand;
  }
  TCaOptions always;
  always.frozenpile = 1;
  EXPECT_TRUE(caJudgePile(hand("7c Kc"), hand("Kd Ks 4c"), side({"Qc Qd Qs"}), 0, 30, 40, always).frozen);
  // The top card laid onto the side's meld, also as the last card when that makes a canasta.
  EXPECT_TRUE(caCanUseTopCard(hand("4c"), card("Qh"), 1, side({"Qc Qd Qs"}), o));
  EXPECT_FALSE(caCanUseTopCard(hand("4c"), card("Qh"), 0, side({"Qc Qd Qs"}), o));
  EXPECT_TRUE(caCanUseTopCard(hand("4c"), card("Qh"), 0, side({"Qc Qd Qs Qh Qc 2d"}), o));
}

TEST(CanastaRules, WholeDealScoresWorkedByHand) {
  const TCaOptions o;
  // 120 laid in melds, one natural canasta, two red threes, 15 left in hand, out normally.
  const std::vector<THand> melds = {hand("Kc Kd Ks Kh Kc Kd Ks"), hand("8c 8d 8s 2c"), hand("3h 3d")};
  TCaScore s = caScoreSide(melds, 15, true, false, o);
  EXPECT_EQ(s.laid, 120);
  EXPECT_EQ(s.red3, 200);
  EXPECT_EQ(s.canastas, 500);
  EXPECT_EQ(s.total, 905);
  EXPECT_EQ(caScoreSide(melds, 15, true, true, o).total, 1005);
  // Red threes alone count against a side that laid nothing, unless they always count plus.
  EXPECT_EQ(caScoreSide({hand("3h 3d")}, 0, false, false, o).total, -200);
  TCaOptions plus;
  plus.red3positive = 1;
  EXPECT_EQ(caScoreSide({hand("3h 3d")}, 0, false, false, plus).total, 200);
  // Without a canasta the laid points count negative; the red threes stay plus.
  TCaOptions neg;
  neg.negnocanasta = 1;
  s = caScoreSide({hand("Kc Kd Ks Kh"), hand("Tc Td Ts Th Tc"), hand("3h")}, 0, false, false, neg);
  EXPECT_EQ(s.laid, -90);
  EXPECT_EQ(s.red3, 100);
  EXPECT_EQ(s.total, 10);
}

TEST(CanastaRules, TheSettingsPageAndItsNumberEdits) {
  TCanastaPage page;
  page.playersentry = 3; // "4 Spieler"
  page.teams = true;
  page.packsentry = 1;   // one pack: four players play with two
  page.edits = {"", "150", "123456", "abc", "800", "300", "500", "1000"};
  TCaOptions o;
  int32_t players = 0;
  canastaReadPage(page, o, players);
  EXPECT_EQ(players, 4);
  EXPECT_TRUE(o.teams);
  EXPECT_EQ(o.packs, 2);
  EXPECT_EQ(o.jokervalue, 50);       // an empty edit keeps the first-start value
  EXPECT_EQ(o.bonusout, 150);
  EXPECT_EQ(o.bonusconcealed, 200);  // above 9999: the first-start value
  EXPECT_EQ(o.bonusred3, 100);       // no number
  page.playersentry = 4;             // five players never play in teams
  canastaReadPage(page, o, players);
  EXPECT_FALSE(o.teams);
}

// The page kept sound as its rows change: the first dealer within the seats (stepping the way the
// change went), the packs by the player count, the team box only with four or six players and never
// while a game runs, and the wild canasta's value never open to editing.
TEST(CanastaRules, TheSettingsPageStaysSoundAsItsRowsChange) {
  constexpr int32_t PLAYERS = 5, DEALER = 6, PACKS = 7, TEAMS = 40, OTHER = 12;
  struct TRow {
    int32_t playersentry, firstdealer, packs;
    bool teams;
    int32_t element;
    bool down, running;
    int32_t wantdealer, wantpacks;
    bool wantteams, wantenabled;
  };
  const TRow rows[] = {
      {2, 7, 2, false, PLAYERS, true, false, 4, 2, false, false},  // 6 to 3 players stepping down: "Spieler 3"
      {2, 7, 2, false, PLAYERS, false, false, 1, 2, false, false}, // stepping up: "Zufall"
      {1, 1, 3, false, PACKS, false, false, 1, 2, false, true},    // two players: two packs
      {4, 1, 1, false, PLAYERS, false, false, 1, 2, false, false}, // five: one pack becomes two
      {4, 1, 3, true, PLAYERS, false, false, 1, 3, false, false},  // five: three stay, no teams
      {3, 5, 1, true, TEAMS, false, false, 5, 1, true, true},      // the team box alone leaves the packs
      {5, 1, 3, true, PLAYERS, false, true, 1, 3, true, false},    // six, in a running game: kept, locked
      {3, 7, 2, true, OTHER, false, false, 7, 2, true, true},      // another row changes nothing
      {2, 7, 1, true, 0, false, false, 1, 2, false, false},        // the dialog opens: every rule
  };
  for (const TRow& r : rows) {
    SCOPED_TRACE("players entry " + std::to_string(r.playersentry) + ", element " + std::to_string(r.element));
    TCanastaPage page;
    page.playersentry = r.playersentry, page.firstdealerentry = r.firstdealer, page.packsentry = r.packs;
    page.teams = r.teams;
    page.wildvalueenabled = true;
    page.playersrow = PLAYERS, page.firstdealerrow = DEALER, page.packsrow = PACKS, page.teamsrow = TEAMS;
    const TCanastaPage p = caRefreshPage(page, r.element, r.down, r.running);
    EXPECT_EQ(p.firstdealerentry, r.wantdealer);
    EXPECT_EQ(p.packsentry, r.wantpacks);
    EXPECT_EQ(p.teams, r.wantteams);
    EXPECT_EQ(p.teamsenabled, r.wantenabled);
    EXPECT_FALSE(p.wildvalueenabled);
  }
}
