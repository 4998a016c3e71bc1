// Mau Mau's rules as plain functions: special actions, legality, points, deck, order, scoring, the
// settings page and the computer player's scores.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "controller/central.h"
#include "games/rummy/maumauend.h"
#include "games/rummy/maumauki.h"
#include "games/rummy/maumaurules.h"
#include "games/rummy/maumaustate.h"

using namespace cardtable;
using namespace games;

namespace {

// "7h", "Tc" (ten), "Ad", "2s": rank codes 1..8 = 7, 8, 9, J, Q, K, T, A; 9..13 = 2..6.
TCard card(const std::string& s) {
  static const std::string ranks = "789JQKTA23456", suits = "cshd";
  return {uint8_t(ranks.find(s[0]) + 1), uint8_t(suits.find(s[1]) + 1), 0};
}

THand hand(const std::string& cards) {
  THand h;
  std::istringstream in(cards);
  std::string c;
  while (in >> c) {
    TCard k = card(c);
    k.pos = int16_t(h.anz + 1);
    h.k[++h.anz] = k;
  }
  return h;
}

// The first start's rules: draw two on the Ace, skip on the 2, reverse on the 3, the Eight wishes.
TMauMauState firststart() {
  TMauMauState s;
  int32_t players = 0;
  maumauReadPage(TMauMauPage{}, s, players);
  return s;
}

} // namespace

TEST(MauMauRules, SelectorEntriesNameRanksAndTheSpecialActionsFollowThem) {
  const int32_t expected[] = {0, 8, 9, 10, 11, 12, 13, 1, 3, 7, 4, 5, 6, 2, 0};
  for (int32_t e = 0; e <= 14; ++e) EXPECT_EQ(maumauRankOfIndex(e), expected[e]) << "entry " << e;
  TMauMauState s = firststart();
  EXPECT_EQ(maumauSpecialOf(card("Ah"), s.specialrank), msDrawTwo);
  EXPECT_EQ(maumauSpecialOf(card("2c"), s.specialrank), msSkip);
  EXPECT_EQ(maumauSpecialOf(card("3d"), s.specialrank), msReverse);
  EXPECT_EQ(maumauSpecialOf(card("8s"), s.specialrank), msChooseSuit);
  EXPECT_EQ(maumauSpecialOf(card("Kh"), s.specialrank), msNone);
  s.specialrank[msDrawTwo] = MAUMAUNORANK;
  EXPECT_EQ(maumauSpecialOf(card("Ah"), s.specialrank), msNone) << "an action bound to no rank";
}

TEST(MauMauRules, WhatMayGoOnWhat) {
  struct Case {
    const char *a, *b;
    int32_t wish;
    bool wishonwish;
    int32_t prompt; // 0 an ordinary turn; 31, 32 a pending penalty
    bool live, owed, expected;
  };
  const Case cases[] = {
      {"Kh", "9h", 0, true, 0, true, false, true},   // same suit
      {"Kh", "Ks", 0, true, 0, true, false, true},   // same rank
      {"Kh", "9s", 0, true, 0, true, false, false},  // neither
      {"8c", "9s", 0, true, 0, true, false, true},   // the Eight goes on anything but an Eight
      {"8c", "8s", 1, true, 0, true, false, true},   // Eight on Eight with the option, whatever the wish
      {"8c", "8s", 1, false, 0, true, false, false}, // and not without it
      {"Kh", "8s", 3, true, 0, true, false, true},   // the wished suit follows the Eight
      {"Ks", "8s", 3, true, 0, true, false, false},  // the Eight's own suit does not after a wish
      {"Ks", "8s", 0, true, 0, true, false, false},  // no suit named yet: nothing on the live prompt
      {"Ks", "8s", 0, true, 0, false, false, true},  // the saved prompt allows the Eight's own suit
      {"Kh", "Ah", 0, true, 31, true, false, false}, // a pending draw: only a draw-two
      {"Ac", "Ah", 0, true, 31, true, false, true},
      {"3h", "2h", 0, true, 32, true, false, false}, // a pending skip: only a skip
      {"2c", "2h", 0, true, 32, true, false, true},
      {"Kh", "9h", 0, true, 0, true, true, false},   // the last card owed: nothing may be played
  };
  for (const Case& c : cases) {
    TMauMauState s = firststart();
    s.wishsuit = c.wish;
    s.wishonwish = c.wishonwish;
    TMauMauPromptView v;
    v.code = c.prompt == 0 ? 37 : c.prompt;
    v.hasoptions = c.prompt != 0;
    v.live = c.live;
    EXPECT_EQ(maumauMayPlay(card(c.a), card(c.b), s, v, c.owed), c.expected)
        << c.a << " on " << c.b << ", wish " << c.wish << ", prompt " << c.prompt;
  }
}

TEST(MauMauRules, PointsOfAHand) {
  const std::pair<const char*, int32_t> cases[] = {
      {"", 0}, {"8h", 50}, {"8h 8s 8c", 150}, {"Ah", 1}, {"Th Jh Qh Kh", 40}, {"9c", 9}, {"7c", 7},
      {"2c 3c 4c 5c 6c", 20},
  };
  for (const auto& [cards, points] : cases) EXPECT_EQ(maumauHandPoints(hand(cards)), points) << cards;
}

TEST(MauMauRules, TheDeckHas52Or84CardsWithOneSetOfLowCards) {
  for (const auto& [decks, size] : {std::pair{1, 52}, std::pair{2, 84}}) {
    std::map<std::pair<int, int>, int> n;
    for (const TCard& c : maumauDeckCards(decks)) ++n[{c.t, c.f}];
    EXPECT_EQ(int32_t(maumauDeckCards(decks).size()), size);
    EXPECT_EQ(n.size(), 52u);
    EXPECT_EQ((n[{1, 1}]), decks) << "a Seven per pack";
    EXPECT_EQ((n[{9, 4}]), 1) << "one 2 of Diamonds whatever the packs";
  }
}

TEST(MauMauRules, HandsSortBySuitOrByRankHighestFirst) {
  // By suit: Clubs first, Ace down to 2 inside a suit; by rank: Ace first, Clubs before Spades.
  const char* order[] = {"Ac", "Kc", "Qc", "Jc", "Tc", "9c", "8c", "7c", "6c", "2c", "As"};
  for (size_t i = 1; i < std::size(order); ++i) {
    const TCard a = card(order[i - 1]), b = card(order[i]);
    EXPECT_GT(maumauSortKey(a.t, a.f, false), maumauSortKey(b.t, b.f, false)) << order[i - 1] << " before " << order[i];
  }
  const char* byrank[] = {"Ac", "As", "Ad", "Kc", "Tc", "9h", "8c", "7c", "6c", "2d"};
  for (size_t i = 1; i < std::size(byrank); ++i) {
    const TCard a = card(byrank[i - 1]), b = card(byrank[i]);
    EXPECT_GT(maumauSortKey(a.t, a.f, true), maumauSortKey(b.t, b.f, true)) << byrank[i - 1] << " before " << byrank[i];
  }
}

TEST(MauMauRules, SeatsFollowThePlayDirectionAndWrap) {
  struct Case {
    int32_t seat, k, direction, n;
    bool forward;
    int32_t expected;
  };
  const Case cases[] = {{1, 1, DIRUP, 4, true, 2},  {4, 1, DIRUP, 4, true, 1},  {1, 1, DIRDOWN, 4, true, 4},
                        {2, 3, DIRUP, 2, true, 1},  {1, 1, DIRUP, 4, false, 4}, {3, 6, DIRUP, 6, true, 3},
                        {1, 8, DIRDOWN, 3, true, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(maumauSeatFrom(c.seat, c.k, c.direction, c.n, c.forward), c.expected)
        << c.seat << " +" << c.k << " of " << c.n << " dir " << c.direction;
}

TEST(MauMauRules, CaptionsCountByTheirLeadingNumber) {
  const std::pair<const char*, int32_t> cases[] = {
      {"1 Runde", 1}, {"100 Runden", 100}, {"Keine Grenze", 99999}, {"500 Punkte", 500}, {"", 99999}};
  for (const auto& [text, n] : cases) EXPECT_EQ(maumauLeadingNumber(text), n) << text;
}

// A chain of penalty cards: each prompt adds a unit only where the option stacks them, and none
// when it is asked again after "Mau".
TEST(MauMauRules, PenaltiesAddUpOnlyWhereTheyStack) {
  for (bool stacks : {false, true}) {
    int32_t pending = 0;
    for (int32_t chain = 1; chain <= 3; ++chain)
      if (maumauAddsUnit(pending, stacks, false)) ++pending;
    EXPECT_EQ(2 * pending, stacks ? 6 : 2) << "the third player of a chain draws";
  }
  EXPECT_FALSE(maumauAddsUnit(1, true, true)) << "asked again after Mau";
  EXPECT_TRUE(maumauAddsUnit(0, false, false));
}

// The talon is made anew from the pile only while that gives cards; a take larger than all there is
// gets what there is.
TEST(MauMauRules, TheTalonIsMadeAnewOnlyWhenThatHelps) {
  struct Case {
    int32_t talon, pile, n;
    bool reshuffle, refill;
    int32_t take; // after a refill, or at once
  };
  const Case cases[] = {
      {5, 10, 1, true, false, 1}, {0, 10, 1, true, true, 1}, {3, 10, 4, true, true, 4},
      {0, 1, 2, true, false, 0},  {1, 1, 4, true, false, 1}, {0, 10, 1, false, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(maumauRefillNeeded(c.talon, c.pile, c.n, c.reshuffle), c.refill) << c.talon << "/" << c.pile;
    const int32_t talon = c.refill ? c.talon + c.pile - 1 : c.talon;
    EXPECT_EQ(maumauTakeCount(talon, c.n), c.take);
  }
}

TEST(MauMauScoring, PositiveAndNegativeScoringAndTheBlockedDeal) {
  TMauMauDeal d;
  d.seats = 3;
  d.winner = 2;
  d.handpoints = {0, 57, 0, 11};
  d.posscore = true;
  EXPECT_EQ(maumauScore(d), (TMauMauPoints{0, 0, 68, 0}));
  d.posscore = false;
  EXPECT_EQ(maumauScore(d), (TMauMauPoints{0, -57, 0, -11}));
  d.winner = 0;
  EXPECT_EQ(maumauScore(d), TMauMauPoints{}) << "nobody went out: nobody scores";
}

TEST(MauMauScoring, TheResultMessageNamesTheWinnerAndTheSettlement) {
  TMauMauTexts t;
  t.fragment = [](const std::string& k) { return "<" + k + ">"; };
  t.name = [](int32_t seat) { return "P" + std::to_string(seat); };
  t.points = [](int32_t v) { return (v > 0 ? "+" : "") + std::to_string(v); };
  TMauMauDeal d;
  d.seats = 3;
  d.winner = 2;
  d.handpoints = {0, 57, 0, 11};
  EXPECT_EQ(maumauResultMessage(d, maumauScore(d), t),
            "P2<f_dialog_gewinntspiel>\r\r<f_dialog_abrechnung>: \rP2: +68<f_dialog_punkte>")
      << "with positive scoring only the winner is listed";
  d.posscore = false;
  EXPECT_EQ(maumauResultMessage(d, maumauScore(d), t),
            "P2<f_dialog_gewinntspiel>\r\r<f_dialog_abrechnung>: \rP1: -57<f_dialog_punkte>\rP2: 0<f_dialog_punkte>"
            "\rP3: -11<f_dialog_punkte>");
  d.winner = 0;
  EXPECT_EQ(maumauResultMessage(d, maumauScore(d), t), "<f_crazyeights_nowingame>");
}

TEST(MauMauScoring, TheMatchEndsAtItsRoundsOrPointsLimit) {
  const TMauMauPoints totals{0, 120, -40, 499};
  EXPECT_TRUE(maumauMatchOver(10, 10, 0, true, totals, 3));
  EXPECT_FALSE(maumauMatchOver(9, 10, 0, true, totals, 3));
  EXPECT_FALSE(maumauMatchOver(3, 99999, 500, true, totals, 3));
  EXPECT_TRUE(maumauMatchOver(3, 99999, 120, true, totals, 2));
  EXPECT_TRUE(maumauMatchOver(3, 99999, 40, false, totals, 2)) << "negative scoring counts the loss";
  EXPECT_FALSE(maumauMatchOver(3, 99999, 0, true, totals, 3)) << "no limit";
}

TEST(MauMauPage, TheFirstStartPageAndItsCorrections) {
  TMauMauState s;
  int32_t players = 0;
  maumauReadPage(TMauMauPage{}, s, players);
  EXPECT_EQ(players, 4);
  EXPECT_EQ(s.decks, 1);
  EXPECT_EQ(s.handsize, 5);
  EXPECT_EQ(s.roundslimit, 99999);
  EXPECT_EQ(s.pointslimit, 500);
  EXPECT_EQ(s.specialrank[msChooseSuit], MAUMAUEIGHT);
  EXPECT_EQ(s.specialrank[msPlayAgain], MAUMAUNORANK);
  EXPECT_TRUE(s.stackdraw && !s.stackskip && s.reshuffle && s.maurule && s.wishonwish);
  TMauMauPage p;
  p.roundschosen = true;
  p.roundscaption = "Keine Grenze";
  p.specialentries[msChooseSuit] = 1;
  maumauReadPage(p, s, players);
  EXPECT_EQ(s.roundslimit, 99999);
  EXPECT_EQ(s.pointslimit, 0);
  EXPECT_EQ(s.specialrank[msChooseSuit], MAUMAUEIGHT) << "the suit-choice card stays the Eight, whatever its selector";
  EXPECT_EQ(s.specialrank[msDrawTwo], 8) << "the Ace";

  // "Aussetzen" moved forward onto the rank of "Richtungswechsel" skips it; "2 Ziehen" moved backwards
  // from entry 1 onto a taken entry turns round.
  TMauMauPage q;
  q.specialentries[msSkip] = 3;
  q = maumauRefreshPage(q, mrSpecialSkip, false);
  EXPECT_EQ(q.specialentries[msSkip], 4);
  TMauMauPage r;
  r.specialentries[msDrawTwo] = 1;
  r.specialentries[msSkip] = 1;
  r.specialentries[msReverse] = 2;
  r = maumauRefreshPage(r, mrSpecialDraw, true);
  EXPECT_EQ(r.specialentries[msDrawTwo], 3);
  // A first dealer beyond the seats steps back into them.
  TMauMauPage d;
  d.playersentry = 1;
  d.firstdealerentry = 5;
  EXPECT_EQ(maumauRefreshPage(d, mrPlayers, true).firstdealerentry, 3);
}

namespace {

TMauMauKiView kiview(const std::string& cards, const std::string& playable) {
  TMauMauKiView v;
  v.state = firststart();
  v.hand = hand(cards);
  const THand p = hand(playable);
  for (int32_t i = 1; i <= p.anz; ++i)
    for (int32_t j = 1; j <= v.hand.anz; ++j)
      if (v.hand.k[j].t == p.k[i].t && v.hand.k[j].f == p.k[i].f) v.playable.k[++v.playable.anz] = v.hand.k[j];
  v.pile = hand("Kh");
  v.unseen = hand("7c 9s Qd Jh 6s 5c");
  v.next = v.prev = 5;
  v.seatcards.fill(5);
  v.otherseat.fill(true);
  v.promptcode = 37;
  v.maydraw = true;
  return v;
}

double never() { return 0.99; }

} // namespace

TEST(MauMauKi, TheScoresOfThePlayableCards) {
  // The first start's rules: draw two on the Ace, skip on the 2, reverse on the 3.
  {
    TMauMauKiView v = kiview("3h 9c", "3h");
    v.prev = 1, v.next = 4;
    EXPECT_EQ(maumaukiScores(v)[0], 0) << "no reverse towards a player about to go out";
    EXPECT_EQ(maumaukiDecide(v, never).kind, controller::akHandCard) << "without options it is still played";
    v.options = {56};
    v.level = 1;
    EXPECT_EQ(maumaukiDecide(v, never).value, 56) << "with options open the first option is answered";
  }
  {
    TMauMauKiView v = kiview("Ah 9h Kh", "Ah 9h Kh");
    v.next = 2;
    const std::vector<double> s = maumaukiScores(v);
    EXPECT_EQ(s[0], 82) << "a draw-two against a seat about to go out";
    EXPECT_LT(s[1], 72);
    EXPECT_EQ(maumaukiDecide(v, never).value, 1);
  }
  {
    TMauMauKiView v = kiview("8h 8c 9h", "8h 8c 9h");
    EXPECT_EQ(maumaukiScores(v)[0], 0) << "the suit-choice card is kept";
    EXPECT_EQ(maumaukiBestSuit(hand("8h 8c"), v.state.specialrank), 4) << "only Eights: Diamonds";
    EXPECT_EQ(maumaukiBestSuit(hand("8h Kc Qh"), v.state.specialrank), 3) << "a tie goes to the higher suit";
  }
  {
    TMauMauKiView v = kiview("Kh 9h", "Kh 9h");
    v.options = {56};
    v.level = 3;
    EXPECT_EQ(maumaukiDecide(v, never).value, 56) << "a Profi always says Mau";
    v.level = 2;
    EXPECT_EQ(maumaukiDecide(v, never).kind, controller::akHandCard) << "the others sometimes forget";
  }
  {
    // The skip fault: the seat two on is the player himself at two seats; his own card count does not
    // keep the skip back.
    TMauMauKiView v = kiview("2h 9c", "2h");
    v.otherseat[2] = false;
    v.seatcards[2] = 1;
    EXPECT_EQ(maumaukiScores(v)[0], 100);
    v.otherseat[2] = true;
    EXPECT_EQ(maumaukiScores(v)[0], 0) << "the skip is kept back when the seat after the skipped one goes out";
  }
}
