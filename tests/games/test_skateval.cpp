// Skat's bid evaluation and the computer player's decisions: the weight files, the bid limits, the
// Null safety and the answers to the prompts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "controller/central.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/skatcards.h"
#include "games/tricks/skateval.h"
#include "games/tricks/skatflow.h"
#include "games/tricks/skatki.h"
#include "support/testsupport.h"

using namespace cardtable;
using namespace games;

namespace {

using skattest::card;
using skattest::hand;

TEST(SkatWeights, TheFileSyntaxAndItsFaults) {
  struct Case {
    const char* text;
    bool ok;
    int32_t count;
  } cases[] = {
      {"Kopf\n|data|\n#1(4,1)5# Kreuz-Bube\n#1(8,0)-3#", true, 2},
      {"|data|#1(4,1)5##0(4,2)9#", true, 1},        // a flag-0 record is not stored, also at the end
      {"|data|#0(4,2)9# Text #1(4,3)3#", true, 1},
      {"kein Kopf #1(4,1)5#", false, 0},             // no |data|
      {"|data|#1(x,1)5#", false, 0},                 // not a number
      {"|data|#1(4,1)200#", false, 0},               // weight outside -128..127
      {"|data|#1(9,1)2#", false, 0},                 // no rank 9
      {"|data|#1(4,1", false, 0},                    // cut off
  };
  for (const Case& c : cases) {
    TSkatWeights w;
    std::string fault;
    EXPECT_EQ(skatParseWeights(c.text, w, fault), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w.count, c.count) << c.text;
    }
  }
  std::string many = "|data|";
  for (int i = 0; i < 21; ++i) many += "#1(1,1)1#";
  TSkatWeights w;
  std::string fault;
  EXPECT_FALSE(skatParseWeights(many, w, fault));
  // The suit considered (5) and any suit (0).
  ASSERT_TRUE(skatParseWeights("|data|#1(8,5)4##1(4,0)2##1(7,2)1#", w, fault));
  EXPECT_EQ(skatWeightSum(w, hand("Ah Jd Js Ts"), 3), 4 + 2 + 1);
  EXPECT_EQ(skatWeightSum(w, hand("Ah Jd Js Ts"), 1), 2 + 1);
}

// A damaged user copy is named once and the installed copy is used; a missing user copy is copied.
TEST(SkatWeights, DamagedAndMissingCopies) {
  namespace fs = std::filesystem;
  testsupport::TempDir install, user;
  fs::create_directories(fs::path(install.path()) / "data" / "oldsk");
  for (const char* name : SKATWEIGHTFILES) {
    std::ofstream(fs::path(install.path()) / "data" / "oldsk" / name) << "|data|#1(4,1)5#";
  }
  std::ofstream(fs::path(user.path()) / "karten.txt") << "kaputt";
  const auto installdir = framework::host.installdir, appdatadir = framework::host.appdatadir;
  framework::host.installdir = [&] { return install.path(); };
  framework::host.appdatadir = [&] { return user.path(); };
  std::vector<std::string> shown;
  controller::savehost().message = [&](int32_t id, const std::string& p1) {
    shown.push_back(std::to_string(id) + " " + p1);
    return 0;
  };
  skatForgetWeightFaults();
  for (int deal = 0; deal < 3; ++deal) {
    const TSkatWeightSet w = skatLoadWeights();
    for (const TSkatWeights& t : w) EXPECT_EQ(t.count, 1);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("52 "), std::string::npos);
  EXPECT_NE(shown[0].find("karten.txt"), std::string::npos);
  EXPECT_TRUE(fs::exists(fs::path(user.path()) / "buben.txt"));
  // Without the installed copies: one message each, not one a deal.
  fs::remove_all(fs::path(install.path()) / "data");
  fs::remove(fs::path(user.path()) / "kartenf.txt");
  shown.clear();
  skatLoadWeights();
  skatLoadWeights();
  EXPECT_EQ(shown.size(), 2u); // karten.txt damaged without an installed copy, kartenf.txt missing
  framework::host.installdir = installdir;
  framework::host.appdatadir = appdatadir;
  controller::savehost() = controller::TSaveHost{};
  skatForgetWeightFaults();
}

TEST(SkatEval, BidLimits) {
  struct Case {
    int32_t strength, value, limit;
  } cases[] = {{100, 48, 0}, {103, 18, 18}, {110, 48, 19}, {117, 24, 19}, {118, 48, 48}, {118, 72, 72},
               {125, 96, 96}, {120, 36, 36}};
  for (const Case& c : cases) EXPECT_EQ(skatBidLimit(c.strength, c.value), c.limit) << c.strength << " " << c.value;
}

TEST(SkatEval, NullSafety) {
  // Low cards in every suit, the others hold higher ones: nothing is dangerous.
  const THand own = hand("7c 8c 7s 9s 7h 8h 9h 7d 8d Td");
  const THand a = hand("Ac Kc Qc As Ks Ah Kh Ad Kd Jd"), b = hand("Tc Jc 9c Ts Qs Js Th Qh Jh Qd");
  EXPECT_EQ(skatNullDanger(own, a, b).count, 0);
  // An Ace alone against longer suits is dangerous.
  const TSkatNullDanger d = skatNullDanger(hand("Ac 7s 8s"), hand("7c 8c 9c"), hand("Tc Jc Qc"));
  EXPECT_EQ(d.count, 1);
  EXPECT_TRUE(samecard(d.first, card("Ac")));
}

TEST(SkatEval, StrongHandsBidHighWeakOnesPass) {
  TSkatWeightSet w;
  std::string fault;
  ASSERT_TRUE(skatParseWeights("|data|#1(4,1)5##1(4,2)4##1(4,3)3##1(4,4)3#", w[wfBuben], fault));
  ASSERT_TRUE(skatParseWeights("|data|#1(8,1)4##1(8,2)4##1(8,3)4##1(8,4)4##1(7,1)2##1(7,2)2##1(7,3)2##1(7,4)2#",
                               w[wfKarten], fault));
  ASSERT_TRUE(skatParseWeights("|data|#1(4,1)5##1(4,2)4##1(4,3)4##1(4,4)3##1(8,5)5##1(7,5)4##1(6,5)2##1(5,5)2#",
                               w[wfKartenf], fault));
  const THand strong = hand("Jc Js Jh Ac Tc Kc 9c As Ts Ah");
  const THand weak = hand("7c 8s 9s Qh 8h 9d Kd Qs 7h 8d");
  const THand other = hand("Jd Qc 8c 7s Ks Th Kh Ad Td 7d");
  const THand skat = hand("Qd 9h");
  const TSkatEval e = skatEvaluateHand(strong, skat, weak, other, w, 24);
  EXPECT_GE(e.reizgrenze, 48);
  EXPECT_TRUE(e.planspiel == stClubs || e.planspiel == stGrand) << e.planspiel;
  const TSkatEval f = skatEvaluateHand(weak, skat, other, strong, w, 24);
  EXPECT_EQ(f.reizgrenze == 0 || f.planspiel == stNull, true) << f.reizgrenze;
  // A seat that bids nothing keeps no announcement wishes.
  if (f.spielstaerke <= 140) {
    EXPECT_EQ(f.wish[wiSchwarz] + f.wish[wiOuvert] + f.wish[wiSchneider], 0);
  }
}

TSkatKiView viewat(int32_t prompt, std::vector<int32_t> options) {
  TSkatKiView v;
  v.seat = 2;
  v.promptcode = prompt;
  v.options = std::move(options);
  return v;
}

TEST(SkatKi, AnswersOnlyWithOptionsOnOffer) {
  // A Null declarer with Schwarz and Ouvert wishes left over answers the Null kind prompt with its own codes.
  TSkatKiView v = viewat(spNullKind, {1, 4});
  v.state.contract = stNull;
  v.state.eval[2].planspiel = stNull;
  v.state.eval[2].wish[wiSchwarz] = v.state.eval[2].wish[wiOuvert] = 1;
  v.state.eval[2].nullart = 0;
  EXPECT_EQ(skatkiDecide(v).value, 1);
  v.state.eval[2].nullart = 2;
  EXPECT_EQ(skatkiDecide(v).value, 4);
  // Bidding: a bid equal to the limit is still made.
  TSkatKiView b = viewat(spBid, {41, 43});
  b.state.eval[2].reizgrenze = 18;
  b.nextbid = 18;
  EXPECT_EQ(skatkiDecide(b).value, 41);
  b.nextbid = 20;
  EXPECT_EQ(skatkiDecide(b).value, 43);
  EXPECT_EQ(skatkiDecide(viewat(spSpitze, {61, 62})).value, 62);
}

TEST(SkatKi, KontraThresholds) {
  TSkatKiView v = viewat(spKontra, {1, -1});
  v.state.contract = stHearts;
  v.state.declarer = 1;
  v.state.eval[2].planspiel = stNull;
  v.state.eval[1].spielstaerke = 94;
  EXPECT_TRUE(skatkiKontra(v));
  v.state.eval[1].spielstaerke = 95;
  EXPECT_FALSE(skatkiKontra(v));
  v.state.eval[2].planspiel = stClubs, v.state.eval[2].spielstaerke = 120;
  EXPECT_TRUE(skatkiKontra(v)); // below 115 and below its own
  v.seat = 1, v.state.kontralevel = 1;
  v.state.eval[1].spielstaerke = 115;
  EXPECT_FALSE(skatkiKontra(v));
  v.state.eval[1].spielstaerke = 116;
  EXPECT_TRUE(skatkiKontra(v));
  v.state.contract = stNull;
  EXPECT_FALSE(skatkiKontra(v));
}

// In a Schieberamsch the dangerous Null cards of the evaluation may be cards the seat no longer
// holds: the discard names two cards it holds, no Jack unless Jacks may be pushed.
TEST(SkatKi, PushedCardsAreCardsTheSeatHolds) {
  TSkatKiView v = viewat(spDiscard, {});
  v.state.schieberamsch = 1;
  v.state.contract = stRamsch;
  v.state.eval[2].planspiel = stNull;
  v.state.eval[2].dangercount = 2;
  v.state.eval[2].danger1 = card("Ac");
  v.state.eval[2].danger2 = card("As");
  v.hands[2] = hand("Jc Js 7h 8h 9h Th Kd Qd 7d 8d Jd 9c");
  const std::array<TCard, 2> pair = skatkiDiscard(v);
  for (const TCard& c : pair) {
    bool held = false;
    for (int32_t i = 1; i <= v.hands[2].anz; ++i) held = held || samecard(v.hands[2].k[i], c);
    EXPECT_TRUE(held);
    EXPECT_NE(c.t, rkJack);
  }
  EXPECT_FALSE(samecard(pair[0], pair[1]));
  const TSkatKiMove m = skatkiDecide(v);
  EXPECT_EQ(m.kind, controller::akHandCard);
  EXPECT_GE(m.value, 1);
}

} // namespace
