// Skat's rule core and settlement as plain functions: trumps, orders, tricks, matadors, the bid
// table, the display sort, game values of worked cases for every contract and the Ramsch count.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "controller/central.h"
#include "games/skatcards.h"
#include "games/tricks/skatend.h"
#include "games/tricks/skatflow.h"
#include "games/tricks/skatnet.h"
#include "games/tricks/skatstate.h"
#include "games/tricks/skatrules.h"
#include "games/tricks/skatvalue.h"

using namespace cardtable;
using namespace games;

namespace {

// "Jc", "Ts" (ten), "7d": rank codes 1..8 = 7 8 9 J Q K T A, suits c s h d = 1..4.
using skattest::card;
using skattest::hand;
using skattest::text;

// The four Jacks are trumps in every suit game, in Grand and in Ramsch, while Null has no trumps
// at all, so the same Jack changes its answer with the contract.
TEST(SkatRules, TrumpsAndTricksPerContract) {
  EXPECT_TRUE(skatIsTrump(card("7d"), stDiamonds));
  EXPECT_TRUE(skatIsTrump(card("Js"), stHearts));
  EXPECT_FALSE(skatIsTrump(card("Ah"), stGrand));
  EXPECT_TRUE(skatIsTrump(card("Jd"), stRamsch));
  EXPECT_FALSE(skatIsTrump(card("Jc"), stNull));
  struct Case {
    const char *a, *b;
    int32_t contract;
    bool beats;
  } cases[] = {
      {"Jc", "Js", stGrand, true},   {"Jd", "Ac", stClubs, true},  {"Ac", "Jd", stClubs, false},
      {"Tc", "Kc", stClubs, true},   {"9c", "Qc", stClubs, false}, {"7d", "Ac", stDiamonds, true},
      {"As", "Ks", stNull, true},    {"Js", "Ts", stNull, true},   {"Ts", "9s", stNull, true},
      {"Ah", "Th", stRamsch, true},  {"Jc", "Jd", stRamsch, true}, {"Ah", "Kc", stHearts, true},
      {"Kc", "Ah", stHearts, false},
  };
  // The first card is laid on the second. Trump beats any plain card, whatever the ranks, as the
  // Diamonds 7 takes the Clubs Ace; the Ten stands above the King except in Null, where it falls
  // below the Jack.
  for (const Case& c : cases)
    EXPECT_EQ(skatBeats(card(c.a), card(c.b), c.contract), c.beats) << c.a << " on " << c.b << " in " << c.contract;
  // The order comparisons: under Ramsch winsu calls the lower Jack the winner, winsu2 does not.
  EXPECT_TRUE(winsu(card("Jd"), card("Jc"), stRamsch));
  // On these two Jacks skatBeats agrees with winsu2 and not with winsu, so the two comparisons
  // cannot be swapped for each other under Ramsch.
  EXPECT_TRUE(winsu2(card("Jc"), card("Jd"), stRamsch));
  // In Null the lower card is the "higher" one by order value.
  EXPECT_TRUE(winsu(card("7s"), card("As"), stNull));
  // Diamonds: Clubs 10 led, Diamonds 7, Clubs Ace: the trump wins.
  const TSkatTrick trick{TCard{}, card("Tc"), card("7d"), card("Ac")};
  // Slot 0 of a trick is a filler, so seats index it directly from 1; the second argument is the
  // seat that led. In Grand the Diamonds 7 is a mere discard, and the Clubs Ace of seat 3 beats
  // the Ten.
  EXPECT_EQ(skatTrickWinner(trick, 1, stDiamonds), 2);
  EXPECT_EQ(skatTrickWinner(trick, 1, stGrand), 3);
}

TEST(SkatRules, PlayableCardsFollowTheLedSuitOrTrumps) {
  const THand h = hand("Jc As 7s Kh");
  // A null led card means this seat leads, and then the whole hand is playable, in its own order.
  EXPECT_EQ(text(skatPlayable(h, nullptr, stHearts)), "Jc As 7s Kh");
  const TCard trump = card("Jd");
  // A led Jack asks for trumps and not for its printed suit, so the Jack of Clubs and the King of
  // Hearts both answer the Jack of Diamonds.
  EXPECT_EQ(text(skatPlayable(h, &trump, stHearts)), "Jc Kh");
  const TCard spade = card("Ts");
  EXPECT_EQ(text(skatPlayable(h, &spade, stHearts)), "As 7s");
  const TCard club = card("Kc");
  EXPECT_EQ(text(skatPlayable(h, &club, stHearts)), "Jc As 7s Kh"); // the Jack is no Club
  // In Null the Jack goes back to its suit and has to follow the Club.
  EXPECT_EQ(text(skatPlayable(h, &club, stNull)), "Jc");
  // With neither a Jack nor a Club in hand the led trump cannot be followed, and any card may go.
  EXPECT_EQ(text(skatPlayable(hand("As 7h"), &trump, stClubs)), "As 7h");
}

// Matadors are the unbroken run from the Jack of Clubs down the trump order, either all held or
// all missing. The first hand stops at 8 because the Clubs 9 is missing, so its 7 adds nothing;
// the second lacks four Jacks, Ace, Ten, King and Queen before its Hearts 9. Grand and Ramsch end
// at the four Jacks, a suit game at 11.
TEST(SkatRules, MatadorsWithAndWithout) {
  struct Case {
    const char* cards;
    int32_t contract;
    int32_t count;
    bool with;
  } cases[] = {
      {"Jc Js Jh Jd Ac Tc Kc Qc 7c", stClubs, 8, true},
      {"9h 8h 7h Ac Tc", stHearts, 8, false},
      {"Jc Js Jh Jd Ah", stGrand, 4, true},
      {"Jc Js Jh Jd Ah Th", stRamsch, 4, true},
      {"Jc Jh", stSpades, 1, true},
      {"Jc Js Jd", stSpades, 2, true},
      {"Jh Jd", stSpades, 2, false},
      {"Jc Js Jh Jd As Ts Ks Qs 9s 8s 7s", stSpades, 11, true},
  };
  for (const Case& c : cases) {
    bool with = false;
    // The count is returned and the side comes back through the bool, which is true when the Jack
    // of Clubs is held.
    EXPECT_EQ(skatMatadors(hand(c.cards), c.contract, with), c.count) << c.cards;
    EXPECT_EQ(with, c.with) << c.cards;
  }
}

// Each value is 2 to 18 times a suit base of 9, 10, 11 or 12, or one of the Null values 23, 35, 46
// and 59. That is why changing the Grand base leaves the list as it is.
TEST(SkatRules, BidTableHasTheSixtyOneValuesForBothGrandBases) {
  const int32_t expected[] = {18,  20,  22,  23,  24,  27,  30,  33,  35,  36,  40,  44,  45,  46,  48,  50,
                              54,  55,  59,  60,  63,  66,  70,  72,  77,  80,  81,  84,  88,  90,  96,  99,
                              100, 108, 110, 117, 120, 121, 126, 130, 132, 135, 140, 143, 144, 150, 153, 154,
                              156, 160, 162, 165, 168, 170, 176, 180, 187, 192, 198, 204, 216};
  for (int32_t base : {24, 20}) {
    const TSkatBidTable t = skatBuildBidTable(base);
    // A wrong count ends the test here, before the loop reads entries that may not be filled.
    ASSERT_EQ(t.count, 61) << base;
    // The table counts its entries from 1, the expected list from 0.
    for (int32_t i = 1; i <= 61; ++i) EXPECT_EQ(t.v[size_t(i)], expected[i - 1]) << base << " entry " << i;
  }
  // The result is the first multiple of the contract's base that covers the bid: 3 times 9 is 27
  // for 25 in Diamonds, and 2 times 24 is 48 in Grand. A bid of 500, far beyond the table's last
  // value of 216, gives 9999 and not the next multiple, 504.
  EXPECT_EQ(skatOverbidValue(25, stDiamonds, 24), 27);
  EXPECT_EQ(skatOverbidValue(25, stGrand, 24), 48);
  EXPECT_EQ(skatOverbidValue(500, stDiamonds, 24), 9999);
}

// Jacks come first, then the trump suit, then the other suits as Clubs, Spades, Hearts, Diamonds.
// Null sets no Jacks apart and ranks the Ten between Jack and 9, so the Jack of Clubs follows its
// Queen.
TEST(SkatRules, DisplaySortPerContract) {
  const THand dealt = hand("7h Jd Ac Th Jc 9s Kh Ts 8d Qc");
  struct Case {
    int32_t contract;
    const char* sorted;
  } cases[] = {
      {stHearts, "Jc Jd Th Kh 7h Ac Qc Ts 9s 8d"},
      {stGrand, "Jc Jd Ac Qc Ts 9s Th Kh 7h 8d"},
      {stNull, "Ac Qc Jc Ts 9s Kh Th 7h Jd 8d"},
  };
  for (const Case& c : cases) {
    // Sorting works in place, so each contract starts from a fresh copy of the dealt order.
    THand h = dealt;
    skatSortHand(h, c.contract);
    EXPECT_EQ(text(h), c.sorted) << c.contract;
  }
}

TEST(SkatRules, PickersOfTheComputerPlayer) {
  const THand h = hand("9s Ts Js As 7s");
  EXPECT_TRUE(samecard(skatLowestRankCode(h), card("7s")));
  EXPECT_TRUE(samecard(skatHighestPointCard(h), card("As")));
  EXPECT_TRUE(samecard(skatStrongestCard(h, stSpades), card("Js")));
  EXPECT_TRUE(samecard(skatWeakestCard(h, stSpades, false), card("7s")));
  // Both Ten and Ace would beat the King, and the weaker of the two is taken. When nothing beats
  // the card, as in the third case, the pick falls back to a cheap card, the 7, instead of
  // reporting failure.
  EXPECT_TRUE(samecard(skatCheapestBeater(hand("9s Ts As 7s"), card("Ks"), stSpades), card("Ts")));
  EXPECT_TRUE(samecard(skatCheapestBeater(hand("As 9s"), card("Ts"), stSpades), card("As")));
  EXPECT_TRUE(samecard(skatCheapestBeater(hand("Kh 9s 7s"), card("Ts"), stSpades), card("7s")));
  // Pushing in Ramsch gives the highest Jack first.
  EXPECT_TRUE(samecard(skatWeakestCard(hand("7h Jd Js 8c"), stRamsch, true), card("Js")));
}

// ---- The settlement ----

TSkatGameFacts suit(int32_t contract, int32_t matadors, bool with, int32_t declarerpoints, int32_t bid) {
  TSkatGameFacts g;
  g.contract = contract;
  g.matadors = matadors;
  g.with = with;
  g.declarerpoints = declarerpoints;
  // A deal holds 120 card points, so the defenders have whatever the declarer lacks.
  g.defenderpoints = 120 - declarerpoints;
  // Schwarz depends on tricks and not on points, so a side with all 120 points also gets all ten
  // tricks; any other score gets a neutral 6 to 4 split.
  g.declarertricks = declarerpoints == 120 ? 10 : declarerpoints == 0 ? 0 : 6;
  g.defendertricks = 10 - g.declarertricks;
  g.bid = bid;
  return g;
}

// The level is the matadors plus one for the game, plus one for each extra; the value is level
// times base, and a lost game counts double and negative. Clubs with 1 gives 2 times 12, or 24;
// Diamonds without 3 at 59 points gives 4 times 9, doubled to -72.
TEST(SkatSettle, WorkedCasesOfSuitAndGrandGames) {
  struct Case {
    const char* name;
    TSkatGameFacts g;
    int32_t level, value;
  };
  std::vector<Case> cases;
  // The facts are taken by value, so g can be changed for the next case without touching those
  // already stored.
  const auto add = [&](const char* name, TSkatGameFacts g, int32_t level, int32_t value) {
    cases.push_back({name, g, level, value});
  };
  add("Clubs with 1, 61", suit(stClubs, 1, true, 61, 18), 2, 24);
  add("Diamonds without 3, lost", suit(stDiamonds, 3, false, 59, 18), 4, -72);
  add("Grand with 2", suit(stGrand, 2, true, 70, 48), 3, 72);
  // 95 points leave the defenders 25, which is Schneider: 2 matadors, game, Hand and Schneider
  // make level 5. The next four cases add one level each, since a higher announcement includes the
  // lower ones.
  TSkatGameFacts g = suit(stClubs, 2, true, 95, 18);
  g.hand = true;
  add("Clubs Hand with 2, Schneider", g, 5, 60);
  g.declarerpoints = 120, g.defenderpoints = 0, g.declarertricks = 10, g.defendertricks = 0;
  add("Clubs Hand with 2, Schwarz reached", g, 6, 72);
  g.announced = alSchneiderAnnounced;
  add("Clubs Hand with 2, Schneider announced, Schwarz reached", g, 7, 84);
  g.announced = alSchwarzAnnounced;
  add("Clubs Hand with 2, Schwarz announced and made", g, 8, 96);
  g.announced = alOuvert;
  add("Clubs Ouvert with 2", g, 9, 108);
  g = suit(stClubs, 2, true, 95, 18);
  // The announced Schwarz still counts in the level though it was missed, so 8 times 12 is lost
  // double, -192, in spite of 95 points.
  g.hand = true, g.announced = alSchwarzAnnounced, g.earlyend = true;
  add("Schwarz announced, broken", g, 8, -192);
  g = suit(stHearts, 1, false, 70, 18);
  g.spitze = true;
  add("Hearts Spitze", g, 3, 30);
  // A failed Spitze loses the game even with 70 points, and its level stays in the value.
  g.spitzefailed = true;
  add("Hearts Spitze failed", g, 3, -60);
  g = suit(stSpades, 1, true, 70, 18);
  g.rum = true;
  add("Spades Rum", g, 3, 33);
  g = suit(stGrand, 1, true, 70, 48);
  // Bock doubles once and Kontra level 2 twice more, so 48 becomes 384; losing doubles that again.
  g.bock = true, g.kontra = 2;
  add("Grand with 1, Bock, Kontra and Re", g, 2, 384);
  g.declarerpoints = 50, g.defenderpoints = 70;
  add("the same lost", g, 2, -768);
  g = suit(stGrand, 1, true, 70, 40);
  g.grandbase = 20;
  add("Grand counting 20", g, 2, 40);
  // Zero points come with zero tricks here, which adds Schneider and Schwarz against the declarer:
  // level 4 times 11, doubled to -88.
  g = suit(stSpades, 1, true, 0, 18);
  add("declarer without a trick is Schwarz", g, 4, -88);
  g = suit(stHearts, 1, true, 100, 18);
  g.declarertricks = 5, g.defendertricks = 5;
  // Level 4 means four doublings: 3 times 10 times 16 is 480.
  g.kontra = 4;
  add("Hirsch", g, 3, 480);
  for (const Case& c : cases) {
    const TSkatSettlement s = skatSettleGame(c.g);
    EXPECT_EQ(s.level, c.level) << c.name;
    EXPECT_EQ(s.value, c.value) << c.name;
    EXPECT_EQ(s.points[1], c.value) << c.name;
  }
}

// A game worth less than its bid is lost even when the card points were won. It is charged at the
// first value of its contract that covers the bid, doubled: Diamonds without 1 is worth 18, the
// bid of 30 needs 36, so -72.
TEST(SkatSettle, OverbidGamesAndNull) {
  struct Case {
    const char* name;
    TSkatGameFacts g;
    int32_t value;
    bool overbid;
  };
  std::vector<Case> cases;
  cases.push_back({"Diamonds without 1 at 30", suit(stDiamonds, 1, false, 61, 30), -72, true});
  TSkatGameFacts g = suit(stClubs, 2, true, 95, 77);
  g.hand = true, g.announced = alSchneiderAnnounced;
  cases.push_back({"Clubs Hand with 2, Schneider announced, bid 77", g, -168, true});
  g = suit(stClubs, 2, true, 120, 84);
  g.hand = true;
  g.declarertricks = 10, g.defendertricks = 0;
  cases.push_back({"Clubs Hand with 2 at 72 through Schwarz", g, -168, true});
  // A bid equal to the value is covered; only a higher one overbids.
  g.bid = 72;
  cases.push_back({"... at 72", g, 72, false});
  TSkatGameFacts n;
  n.contract = stNull, n.bid = 23;
  cases.push_back({"Null won", n, 23, false});
  // In Null an early end means the declarer took a trick and lost.
  n.earlyend = true;
  cases.push_back({"Null lost", n, -46, false});
  // The facts are reused, so the early end has to be cleared or this game would count as lost.
  n.hand = true, n.announced = alOuvert, n.bid = 59, n.earlyend = false;
  cases.push_back({"Null Hand Ouvert", n, 59, false});
  // A plain Null is worth 23. A bid of 24 moves up to the next Null value, 35, and a bid of 60,
  // above the highest one, to 3 times 23.
  n.hand = false, n.announced = alNone, n.bid = 24;
  cases.push_back({"Null at 24 counts 35", n, -70, true});
  n.bid = 60;
  cases.push_back({"Null at 60 counts 69", n, -138, true});
  // With no game to value, the bid itself is lost double, and the overbid flag stays clear.
  TSkatGameFacts none;
  none.contract = stOverbid, none.bid = 20;
  cases.push_back({"no game chosen", none, -40, false});
  for (const Case& c : cases) {
    const TSkatSettlement s = skatSettleGame(c.g);
    EXPECT_EQ(s.value, c.value) << c.name;
    EXPECT_EQ(s.overbid, c.overbid) << c.name;
  }
}

TEST(SkatSettle, ScoringModes) {
  struct Case {
    int32_t mode;
    int32_t declarerpoints;
    std::array<int32_t, 4> points;
  } cases[] = {
      {scStandard, 70, {0, 0, 24, 0}},     {scStandard, 50, {0, 0, -48, 0}},
      {scTournament, 70, {0, 0, 74, 0}},   {scTournament, 50, {0, 40, -98, 40}},
      {scMinusOnly, 70, {0, -24, 0, -24}}, {scMinusOnly, 50, {0, 0, -48, 0}},
      {scPlusOnly, 70, {0, 0, 24, 0}},     {scPlusOnly, 50, {0, 48, 0, 48}},
  };
  for (const Case& c : cases) {
    // No matadors leave level 1, so the value is a bare 24, or -48 when lost. Tournament adds or
    // takes 50 and gives each defender 40 on a loss; the minus-only and plus-only modes book the
    // result on the other two seats when its sign does not fit.
    TSkatGameFacts g = suit(stGrand, 0, false, c.declarerpoints, 18);
    g.declarer = 2, g.scoring = c.mode;
    EXPECT_EQ(skatSettleGame(g).points, c.points) << c.mode << " " << c.declarerpoints;
  }
  TSkatGameFacts passed;
  passed.contract = stPassed;
  EXPECT_EQ(skatSettleGame(passed).points, (std::array<int32_t, 4>{}));
}

TEST(SkatSettle, RamschWithJungfrauPushesAndDurchmarsch) {
  TSkatRamschFacts r;
  // Points are indexed by seat with slot 0 unused, and with the Skat they come to 120. The Skat
  // goes to the winner of the last trick, so seat 1 has 50 and seat 2 loses with 60.
  r.trickpoints = {0, 40, 60, 10};
  r.skatpoints = 10;
  r.lasttrickwinner = 1;
  TSkatRamschResult out = skatSettleRamsch(r);
  EXPECT_EQ(out.loser, 2);
  EXPECT_EQ(out.value, -60);
  r.trickpoints = {0, 40, 70, 0};
  r.virgin = {false, false, false, true};
  r.pushes = 1;
  out = skatSettleRamsch(r);
  EXPECT_EQ(out.loser, 2);
  EXPECT_EQ(out.value, -280); // 70, pushed once, a Jungfrau
  // Announcing the Jungfrau doubles once more, on top of the push and the Jungfrau itself.
  r.announced[3] = true;
  EXPECT_EQ(skatSettleRamsch(r).value, -560);
  r.trickpoints = {0, 55, 55, 0};
  r.pushes = 0;
  r.announced = {};
  // The Skat now goes to the loser instead of the last trick's winner: 55 and 10 make 65, doubled
  // because seat 3's virgin flag is still set.
  r.skattomost = true;
  out = skatSettleRamsch(r);
  EXPECT_EQ(out.loser, 1); // the earlier seat on equal points
  EXPECT_EQ(out.value, -130);
  r = {};
  r.trickpoints = {0, 110, 0, 0};
  r.skatpoints = 10;
  r.durchmarschallowed = true;
  r.virgin = {false, false, true, true};
  out = skatSettleRamsch(r);
  EXPECT_TRUE(out.durchmarsch);
  EXPECT_EQ(out.value, 120);
  // A failed Jungfrau overrides the Durchmarsch: seat 3 loses although seat 1 holds every point.
  r.failedjungfrau = 3;
  out = skatSettleRamsch(r);
  EXPECT_EQ(out.loser, 3);
  EXPECT_FALSE(out.durchmarsch);
  EXPECT_EQ(out.value, -240);
}

} // namespace

// "Um Geld": the finals at a tariff of 1/10, 1/4, 1/2 or 1 cent a point, cents rounded halves to even.
TEST(SkatSettle, MoneyAtEachTariff) {
  // 250 points at a quarter cent are 62.5 cents and round to 62, while 15 at a tenth are 1.5 and
  // round to 2. Tariff 9 is read as 4 and tariff 0 as 1.
  const struct {
    int32_t final, tariff;
    const char* text;
  } cases[] = {
      {250, 2, "0,62 €"},   {-250, 2, "-0,62 €"}, {1234, 1, "1,23 €"},    {15, 1, "0,02 €"},
      {5, 1, "0,00 €"},     {-3, 3, "-0,02 €"},   {12345, 4, "123,45 €"}, {0, 4, "0,00 €"},
      {-7, 4, "-0,07 €"},   {100, 9, "1,00 €"},   {100, 0, "0,10 €"}, // a stored tariff out of range is clamped
  };
  for (const auto& c : cases) EXPECT_EQ(skatMoneyText(c.final, c.tariff), c.text) << c.final << " " << c.tariff;
}

// The computer seats' comments: a trick of 20 points or more in a suit or Grand game, the winner
// glad and a loser cross, louder the more it held; each Kontra level louder than the last.
TEST(SkatComments, WhatASeatSaysOnATrickOrAKontra) {
  // The bands start at 20, 24 and 30 points, and the rows test their edges. A loser gets the same
  // loudness with the emotion negated. Kontra comments do not depend on the contract, so Null has
  // them too.
  const struct {
    TSkatCommentType type;
    int32_t value, contract, family, emotion, level;
  } cases[] = {
      {vcTrickWon, 30, stGrand, EMOTIONFAMILY, 3, 82},  {vcTrickLost, 35, 1, EMOTIONFAMILY, -3, 82},
      {vcTrickWon, 24, 2, EMOTIONFAMILY, 2, 70},        {vcTrickLost, 29, 3, EMOTIONFAMILY, -2, 70},
      {vcTrickWon, 20, 4, EMOTIONFAMILY, 1, 58},        {vcTrickLost, 23, 4, EMOTIONFAMILY, -1, 58},
      {vcTrickWon, 19, stGrand, 0, 0, 0},               {vcTrickWon, 33, stNull, 0, 0, 0},
      {vcTrickLost, 33, stRamsch, 0, 0, 0},             {vcKontra, 1, stNull, KONTRAFAMILY, 0, 70},
      {vcKontra, 2, 1, KONTRAFAMILY, 0, 85},            {vcKontra, 3, 1, KONTRAFAMILY, 0, 92},
      {vcKontra, 4, stGrand, KONTRAFAMILY, 0, 96},
  };
  for (const auto& c : cases) {
    const TSkatComment got = skatCommentFor(c.type, c.value, c.contract);
    EXPECT_EQ(got.level, c.level) << int(c.type) << " " << c.value << " " << c.contract;
    // Level 0 means the seat says nothing, so family and emotion are not compared.
    if (c.level == 0) continue;
    EXPECT_EQ(got.family, c.family) << int(c.type) << " " << c.value;
    EXPECT_EQ(got.emotion, c.emotion) << int(c.type) << " " << c.value;
  }
}

// The options a network game agreed on become the match's options: the Kontra levels, Ramsch when
// nobody bids, one Bock or Ramsch game per event named, the special rule, the number of games.
TEST(SkatNet, TheAgreedOptionsBecomeTheMatchsOptions) {
  controller::TNetAgreed a;
  // With every option at 1 the extras are off, which gives the baseline for the changes further
  // down.
  a.option.fill(1);
  a.optionnumber3 = 12;
  const TSkatOptions plain = skatNetOptions(a);
  EXPECT_EQ(plain.gameslimit, 12);
  EXPECT_EQ(plain.firstdealer, 1);
  EXPECT_EQ(plain.kontra + plain.bockramsch + plain.rum + plain.spitze + plain.grand20 + plain.ramschnobid, 0);
  a.option[4] = 3, a.option[5] = 2, a.option[6] = 4, a.option[7] = 2, a.option[8] = 4;
  const TSkatOptions o = skatNetOptions(a);
  EXPECT_EQ(std::vector<int>({o.kontra, o.kontraonly, o.kontrare, o.kontraall, o.kontraafterdeclaration}),
            std::vector<int>({1, 1, 1, 0, 1}));
  EXPECT_EQ(o.ramschnobid, 1);
  EXPECT_EQ(std::vector<int>({o.bockramsch, o.bockchoice, o.ramschchoice}), std::vector<int>({1, 2, 2}));
  EXPECT_EQ(std::vector<int>({o.ongrandhandwon, o.ongrandhandlost, o.on6060, o.onkontralost, o.over100}),
            std::vector<int>({1, 1, 1, 0, 0}));
  EXPECT_EQ(std::vector<int>({o.pushjacks, o.jungfrau, o.grandhand, o.durchmarsch, o.skattomost}),
            std::vector<int>({1, 1, 1, 1, 1}));
  EXPECT_EQ(std::vector<int>({o.rum, o.spitze, o.grand20, o.grandbase()}), std::vector<int>({0, 0, 1, 20}));
  EXPECT_TRUE(skatNetRuleMatches(6, 0)) << "outside network play every event counts";
}

// The network state checksum names the last game's declarer; a game passed in names nobody.
TEST(SkatNet, TheChecksumSeatIsTheDeclarer) {
  const auto seat = skatnetrules().checksumseat;
  // This check must stay ahead of the swap of cg: it leaves the test on failure, and cg would
  // otherwise keep pointing at a dead local.
  ASSERT_NE(seat, nullptr);
  controller::TCG g;
  controller::TCG* const previous = cg;
  cg = &g;
  TSkatState s;
  s.contract = stHearts, s.declarer = 3;
  // The seat function takes no argument and reads the state through cg, so each change has to be
  // saved before it is asked.
  skatSaveState(s);
  EXPECT_EQ(seat(), 3);
  s.contract = stRamsch, s.declarer = 2; // the Ramsch's loser
  skatSaveState(s);
  EXPECT_EQ(seat(), 2);
  // The declarer field still holds 2, yet a passed game answers 0.
  s.contract = stPassed;
  skatSaveState(s);
  EXPECT_EQ(seat(), 0);
  // The local game ends with this test, so the global pointer has to go back to what it was.
  cg = previous;
}
