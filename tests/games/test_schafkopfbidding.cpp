// The Schafkopf bidding played through the game's step with scripted answers: a second seat
// outbids the first, the first gives up his claim, a Sie or nobody ends the round, and what the
// declaration prompt offers a later bidder.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "framework/host.h"
#include "games/partnership/schafkopf.h"
#include "games/partnership/skflow.h"
#include "shell/unit1.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

using namespace games;
using testsupport::TMatchDriver;

namespace {

// One scripted answer: at the prompt, from the seat (0 any), the option code.
struct TAnswer {
  int32_t prompt, seat, code;
};
std::deque<TAnswer> script;
std::vector<std::string> offered; // the declaration prompt's texts, each time it was asked
TSkPage page;

void answerscripted() {
  const cardtable::TPrompt& bl = cg->gs.bl;
  const int32_t seat = cg->gs.akspieler;
  if (bl.optionsshown && bl.optioncount > 0) {
    if (bl.promptcode == spGame) {
      std::string list;
      for (int32_t i = 1; i <= bl.optioncount; ++i) list += (i > 1 ? "," : "") + bl.optiontexts[i].str();
      offered.push_back(std::to_string(seat) + ":" + list);
    }
    int32_t code = bl.optioncodes[bl.optioncount]; // unscripted: the last option ("Weiter", "Normal", none)
    if (!script.empty() && script.front().prompt == bl.promptcode && (script.front().seat == 0 || script.front().seat == seat)) {
      code = script.front().code;
      script.pop_front();
    }
    for (int32_t i = 1; i <= bl.optioncount; ++i)
      if (bl.optioncodes[i] == code) return cg->input(controller::akChoice, i, code);
    return cg->input(controller::akChoice, 1, bl.optioncodes[1]);
  }
  if (bl.handinput) {
    const TSkState s = skState();
    if (s.legalcards.anz > 0) cg->input(controller::akHandCard, 0, s.legalcards.k[1].pos);
  }
}

class SchafkopfFlow : public ::testing::Test {
protected:
  void SetUp() override {
    shell::connectlayers();
    saved = controller::gameunit(cardtable::gtSchafkopf);
    controller::TGameUnit u = saved;
    u.aistep = answerscripted;
    controller::registergameunit(cardtable::gtSchafkopf, u);
    offered.clear();
    page = TSkPage{};
    page.gamescaption = "1 Spiel";
    page.farbwenz = page.farbgeier = true;
  }
  void TearDown() override {
    controller::registergameunit(cardtable::gtSchafkopf, saved);
    schafkopfpage = nullptr;
  }
  // Plays the first game of a match from the seed until the play starts (or the game ends).
  TSkState bid(TMatchDriver& d) {
    schafkopfpage = [] { return page; };
    d.startmatch();
    for (int64_t t = 0; t < 20000 && !d.state().gs.matchover && framework::gamemode != 2; ++t) {
      d.tick();
      if (d.state().gs.phase == sphPlay && d.state().gs.phasestate == 1) break;
    }
    return skState();
  }
  testsupport::TProgram program;
  controller::TGameUnit saved;
};

testsupport::TMatchSetup setup(uint32_t seed) {
  testsupport::TMatchSetup s;
  s.game = cardtable::gtSchafkopf;
  s.players = 0;
  s.seed = seed;
  s.fps = 10;
  return s;
}

// The bidding order of a game: the four seats after the dealer.
std::vector<int32_t> order(int32_t dealer) {
  std::vector<int32_t> v;
  for (int32_t i = 1; i <= 4; ++i) v.push_back(skSeatPlus(dealer, i));
  return v;
}

} // namespace

// Seat A wants to play, seat B too: A keeps his claim and declares a Wenz, B outbids it with a
// Farbsolo and plays it; B's prompt offers only games above the Wenz, the Wenz itself as Tout.
TEST_F(SchafkopfFlow, ALaterSeatOutbidsTheFirst) {
  TMatchDriver d(setup(3));
  script = {{spBid, 0, saPlay}, {spBid, 0, saPlay}, {spKeep, 0, saDeclare}, {spGame, 0, skWenz},
            {spTout, 0, saNormal}, {spGame, 0, skFarbsolo}, {spSuit, 0, SKEICHEL}, {spTout, 0, saNormal}};
  page.kontra = false;
  const TSkState s = bid(d);
  const std::vector<int32_t> seats = order(s.opener);
  EXPECT_TRUE(script.empty()) << script.size() << " answers left";
  EXPECT_EQ(s.spiel.kind, skFarbsolo);
  EXPECT_EQ(s.spiel.suit, SKEICHEL);
  EXPECT_EQ(s.declarer, seats[1]) << "the second seat after the dealer outbid the first";
  EXPECT_EQ(s.gebot.kind, skFarbsolo);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1].substr(0, 2), std::to_string(seats[1]) + ":");
  EXPECT_NE(offered[1].find("Wenz-Tout"), std::string::npos) << offered[1];
  EXPECT_EQ(offered[1].find("Sauspiel"), std::string::npos) << offered[1];
  EXPECT_EQ(offered[1].find("Bettel"), std::string::npos) << offered[1];
  EXPECT_EQ(cg->gs.akspieler, skSeatPlus(s.opener, -1)) << "the seat before the dealer leads";
}

// The first bidder gives up his claim: the second becomes the first, the round goes on after him,
// and he declares alone.
TEST_F(SchafkopfFlow, TheFirstBidderGivesUpHisClaim) {
  TMatchDriver d(setup(4));
  script = {{spBid, 0, saPlay}, {spBid, 0, saPlay}, {spKeep, 0, saPass}, {spGame, 0, skGeier}, {spTout, 0, saNormal}};
  page.kontra = false;
  const TSkState s = bid(d);
  const std::vector<int32_t> seats = order(s.opener);
  EXPECT_TRUE(script.empty()) << script.size() << " answers left";
  EXPECT_EQ(s.spiel.kind, skGeier);
  EXPECT_EQ(s.declarer, seats[1]);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_NE(offered[0].find("Bettel"), std::string::npos) << "declaring alone, every game is offered: " << offered[0];
  EXPECT_EQ(offered[0].find("-Tout"), std::string::npos) << offered[0];
}

// Nobody plays: without Ramsch there is no game, with it a Ramsch that the seat before the dealer leads.
TEST_F(SchafkopfFlow, NobodyPlays) {
  {
    TMatchDriver d(setup(5));
    script.clear();
    page.ramsch = false;
    const TSkState s = bid(d);
    EXPECT_EQ(s.spiel.kind, skNone);
    EXPECT_EQ(d.state().gs.sheet.sheetrows, 1);
    EXPECT_EQ(d.state().gs.sheet.sheettexts[1].str(), controller::host().fragment("f_schafkopf_keinspiel"));
  }
  TMatchDriver d(setup(5));
  script.clear();
  page.ramsch = true;
  const TSkState s = bid(d);
  EXPECT_EQ(s.spiel.kind, skRamsch);
  EXPECT_EQ(cg->gs.phase, sphPlay) << "no Kontra in a Ramsch";
  EXPECT_EQ(cg->gs.akspieler, skSeatPlus(s.opener, -1));
  for (int32_t p = 1; p <= 4; ++p) EXPECT_EQ(s.parteitab[0][p - 1], spEach);
}

// A single bidder's Sauspiel: the Ace holder knows he is the partner, the others only themselves.
TEST_F(SchafkopfFlow, ASingleSauspielAndWhatEachSeatKnows) {
  for (uint32_t seed = 10; seed < 30; ++seed) {
    TMatchDriver d(setup(seed));
    script = {{spBid, 0, saPlay}, {spGame, 0, skSauspiel}};
    page.kontra = false;
    const TSkState s = bid(d);
    if (s.spiel.kind != skSauspiel) continue; // the first bidder could call no Ace
    int32_t holder = 0;
    for (int32_t p = 1; p <= 4; ++p)
      if (skHolds(skHandOf(p), SKACE, s.spiel.suit)) holder = p;
    ASSERT_GT(holder, 0);
    ASSERT_NE(holder, s.declarer);
    EXPECT_EQ(s.parteitab[0][s.declarer - 1], spDecl);
    for (int32_t p = 1; p <= 4; ++p) {
      if (p == s.declarer) continue;
      EXPECT_EQ(s.parteitab[0][p - 1], spOpen) << "the table does not know seat " << p;
      EXPECT_EQ(s.parteitab[p][p - 1], p == holder ? spDecl : spOpp) << "seat " << p << " knows itself";
      for (int32_t q = 1; q <= 4; ++q) {
        if (p == holder && q != holder && q != s.declarer) {
          EXPECT_EQ(s.parteitab[p][q - 1], spOpp) << "the holder knows the others";
        }
      }
    }
    return;
  }
  FAIL() << "no seed gave the first bidder an Ace to call";
}
