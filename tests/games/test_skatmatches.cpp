// Whole Skat matches on the headless driver with the computer player on every seat, and a match
// saved at every kind of prompt that loads and plays the same rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cardtable/layout.h"
#include "cardtable/plates.h"
#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/tricks/skatflow.h"
#include "platform/ticks.h"
#include "support/matchdriver.h"
#include "support/savestops.h"
#include "support/testsupport.h"

using namespace games;

namespace {

TSkatOptions caseoptions;
TSkatOptions optionsfor() { return caseoptions; }

// The cards on the table: hands, the skat, the middle and the three trick piles.
int32_t tablecards() {
  int32_t n = 0;
  std::set<std::pair<int, int>> seen;
  for (int32_t st : {1, 2, 3, SKATDECK, SKATMIDDLE, 7, 8, 9})
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i) {
      const auto& c = cardtable::spieler[st].k[i].code;
      if (seen.insert({c.t, c.f}).second) ++n;
    }
  return n;
}

struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  std::vector<int32_t> totals;
  int32_t declared = 0, declarerwon = 0, passedin = 0, ramsch = 0;
};

TSkatOptions shortmatch(int32_t games) {
  TSkatOptions o;
  o.gameslimit = games;
  return o;
}

TResult play(const TSkatOptions& o, uint32_t seed) {
  TResult out;
  caseoptions = o;
  skatpage = optionsfor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtSkat;
  setup.players = 3;
  setup.seed = seed;
  setup.fps = 10;
  setup.tickbudget = 60000 * o.gameslimit;
  int32_t booked = 0;
  // A booked game: its contract (kept by the next game's start) and the result.
  const auto count = [&](int32_t contract) {
    booked = cg->gs.sheet.sheetrows;
    if (contract == stPassed) ++out.passedin;
    else if (contract == stRamsch) ++out.ramsch;
    else {
      ++out.declared;
      out.declarerwon += cg->lastresult.won;
    }
  };
  setup.everyframe = [&] {
    if (out.faults.size() >= 3 || cardtable::movecount != 0 || !cg || cg->gs.phase < skBid) return;
    const std::string game = "game " + std::to_string(cg->gs.sheet.sheetrows + 1);
    if (tablecards() != SKATCARDS) out.faults.push_back(game + ": the deck is not whole");
    const TSkatState s = skatState();
    if (cg->gs.phase == skPlay && s.trickorder.anz == 0) {
      const int32_t points = skatPoints(s.declarertricks) + skatPoints(s.defendertricks) + skatPoints(s.skatcopy) +
                             skatPoints(skatHandOf(1)) + skatPoints(skatHandOf(2)) + skatPoints(skatHandOf(3));
      if (points != SKATPOINTSTOTAL) out.faults.push_back(game + ": the cards hold " + std::to_string(points));
    }
    const cardtable::TSpieler& skat = cardtable::spieler[SKATDECK];
    if (cg->gs.phase == skPlay && skat.anz == 2 && std::abs(skat.k[2].place.at.c - skat.k[1].place.at.c) < 20)
      out.faults.push_back(game + ": the skat's two cards lie on each other");
    if (cg->gs.sheet.sheetrows > booked) count(cg->lastresult.spare);
  };
  testsupport::TMatchDriver driver(setup);
  controller::host().seatstrength = [](int32_t) { return 2; };
  out.run = driver.playmatch();
  if (cg->gs.sheet.sheetrows > booked) count(cg->lastresult.spare);
  for (int32_t p = 1; p <= 3; ++p) out.totals.push_back(driver.state().gs.sheet.totals[p]);
  skatpage = nullptr;
  return out;
}

// The last steps of a run that did not end, for the failure message.
std::string lasttext(const testsupport::TMatchRun& run) {
  std::string t;
  for (size_t i = run.steps.size() > 12 ? run.steps.size() - 12 : 0; i < run.steps.size(); ++i) t += "\n  " + run.steps[i];
  return t;
}

void checkmatch(const TSkatOptions& o, uint32_t seed, const std::string& what) {
  SCOPED_TRACE(what + ", seed " + std::to_string(seed));
  const TResult r = play(o, seed);
  for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
  for (const std::string& f : r.faults) ADD_FAILURE() << f;
  ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver) << "after " << r.run.ticks << " frames, " << r.run.games
                                                          << " games, still at " << r.run.stillat << lasttext(r.run);
  EXPECT_EQ(r.run.games, o.gameslimit);
}

} // namespace

// The first start's options, and each option set that changes play.
TEST(SkatMatches, EveryOptionSetPlaysToTheMatchResult) {
  registerallgames();
  checkmatch(shortmatch(6), 1, "first start");
  TSkatOptions o = shortmatch(6);
  o.bockramsch = 1, o.ramschnobid = 1, o.bockchoice = 3, o.ramschchoice = 2;
  o.onpassed = o.onkontralost = o.ongrandhandwon = o.ongrandhandlost = o.over100 = o.on6060 = o.onschneider = 1;
  o.onmatchend = 1, o.jungfrau = 1, o.grandhand = 1, o.durchmarsch = 1;
  checkmatch(o, 2, "Bock and Ramsch");
  o.pushjacks = 1, o.skattomost = 1, o.ramschchoice = 4;
  checkmatch(o, 3, "Schieberamsch with Jacks");
  o = shortmatch(6);
  o.kontra = 1, o.kontraall = 1, o.kontrare = 0, o.kontraafterdeclaration = 0;
  o.spitze = 1, o.rum = 1, o.grand20 = 1, o.scoring = scTournament;
  checkmatch(o, 4, "Kontra to Hirsch after the first trick, Spitze, Rum, Grand 20, tournament");
}

TEST(SkatMatches, TheSameSeedPlaysTheSameMatch) {
  registerallgames();
  const TResult a = play(shortmatch(4), 7), b = play(shortmatch(4), 7);
  ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver);
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.totals, b.totals);
}

// The computer's bidding over many seeded games; opt in with DEZOD_STRENGTH=1 (the figures are printed).
TEST(SkatMatches, BiddingFigures) {
  if (!std::getenv("DEZOD_STRENGTH")) GTEST_SKIP() << "set DEZOD_STRENGTH=1 for the long series";
  registerallgames();
  int32_t declared = 0, won = 0, passed = 0, games = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const TResult r = play(shortmatch(15), seed);
    ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver);
    declared += r.declared, won += r.declarerwon, passed += r.passedin;
    games += r.run.games;
  }
  std::printf("Skat, %d games: %d declared, %d of them won (%.0f%%); %d passed in (%.0f%%)\n", games, declared, won,
              100.0 * won / std::max(1, declared), passed, 100.0 * passed / std::max(1, games));
  EXPECT_GT(won * 2, declared);
}

namespace {

constexpr int64_t SCOUT = 120000;

testsupport::TMatchSetup savematch() {
  testsupport::TMatchSetup s;
  s.game = controller::gtSkat;
  s.players = 3;
  s.seed = 5;
  s.fps = 10;
  return s;
}

} // namespace

TEST(SkatSave, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  registerallgames();
  TSkatOptions o = shortmatch(4);
  o.bockramsch = 1, o.ramschnobid = 1, o.onpassed = 1, o.ramschchoice = 2, o.jungfrau = 1, o.grandhand = 1;
  caseoptions = o;
  skatpage = optionsfor;
  testsupport::TempDir dir;
  controller::savehost() = controller::TSaveHost{};
  controller::savehost().filecode = [] { return std::string("skt"); };
  testsupport::TSaveStops stops;
  stops.setup = savematch();
  stops.prepare = [] {
    framework::gamemode = 1;
    controller::host().seatstrength = [](int32_t) { return 2; };
  };
  stops.stop = testsupport::promptstop;
  stops.rest = [](testsupport::TMatchDriver& d) { return testsupport::bookedrest(d, 3, 400000); };
  stops.scout = SCOUT;
  const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
  testsupport::expectsamerests(saved, {spBid, spHold, spSkat, spContract, spPlayCard});
  controller::savehost() = controller::TSaveHost{};
  skatpage = nullptr;
}

// A table laid out anew in the middle of a trick (a loaded game, another window shape) lays the
// trick's cards where their seats play them: within a landing spot's jitter of where they lay,
// not on the first seat's spot 120 across.
TEST(SkatMatches, ALayoutInTheMiddleOfATrickKeepsItsCardsWhereTheyLanded) {
  registerallgames();
  caseoptions = shortmatch(1);
  skatpage = optionsfor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtSkat;
  setup.players = 3;
  setup.seed = 5;
  int32_t checked = 0;
  setup.everyframe = [&] {
    const cardtable::TSpieler& middle = cardtable::spieler[SKATMIDDLE];
    if (checked > 0 || !cg || cg->gs.phase != skPlay || middle.anz != 2 || cardtable::movecount != 0) return;
    std::vector<float> landed;
    const auto places = [&] {
      std::vector<float> v;
      for (int32_t i = 1; i <= middle.anz; ++i)
        for (float f : {middle.k[i].place.at.x, middle.k[i].place.at.y, middle.k[i].place.at.c}) v.push_back(f);
      return v;
    };
    landed = places();
    cardtable::tablelayout(false);
    const std::vector<float> after = places();
    ASSERT_EQ(after.size(), landed.size());
    constexpr float JITTER = 40; // two spots each up to 20 off their seat's place
    for (size_t k = 0; k < after.size(); ++k) EXPECT_NEAR(after[k], landed[k], JITTER) << k;
    ++checked;
  };
  testsupport::TMatchDriver driver(setup);
  controller::host().seatstrength = [](int32_t) { return 2; };
  driver.playmatch();
  skatpage = nullptr;
  EXPECT_EQ(checked, 1) << "a trick of two cards lay in the middle";
}

// "Rum" shows the skat face up in the middle; a table laid out anew while it lies there keeps its
// two cards apart, not on one spot.
TEST(SkatMatches, ALayoutWhileTheRumSkatIsShownKeepsItsTwoCardsApart) {
  registerallgames();
  caseoptions = shortmatch(12);
  caseoptions.rum = 1;
  skatpage = optionsfor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtSkat;
  setup.players = 3;
  setup.seed = 3;
  int32_t checked = 0;
  setup.everyframe = [&] {
    const cardtable::TSpieler& middle = cardtable::spieler[SKATMIDDLE];
    if (checked > 0 || !cg || cg->gs.phase != skDeclare || middle.anz != 2 || cardtable::movecount != 0) return;
    cardtable::tablelayout(false);
    constexpr float APART = 200; // more than a card's width between the two
    EXPECT_GE(std::fabs(middle.k[1].place.at.x - middle.k[2].place.at.x), APART);
    ++checked;
  };
  testsupport::TMatchDriver driver(setup);
  controller::host().seatstrength = [](int32_t) { return 3; };
  driver.playmatch();
  skatpage = nullptr;
  EXPECT_EQ(checked, 1) << "a declarer said Rum";
}

// The info panel shows no game while the bidding runs and the declared one in the play; the seat
// plates mark the seat to speak while bidding and the declarer's game in the play (none in Ramsch).
TEST(SkatMatches, TheInfoPanelAndThePlatesShowTheDeclaredGame) {
  registerallgames();
  caseoptions = shortmatch(3);
  skatpage = optionsfor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtSkat;
  setup.players = 3;
  setup.seed = 8;
  constexpr int32_t TEXTURES = 1000; // a game's picture as the test's host names it
  int32_t shown = -1;
  std::map<int32_t, int32_t> pictures;
  int32_t bidding = 0, playing = 0;
  setup.everyframe = [&] {
    if (!cg || shown < 0) return;
    const TSkatState s = skatState();
    if (cg->gs.phase == skBid) {
      ++bidding;
      EXPECT_EQ(shown, 0);
      EXPECT_EQ(pictures[cg->gs.akspieler], cardtable::plateturnpicture);
    } else if (cg->gs.phase == skPlay && s.contract != stRamsch) {
      ++playing;
      EXPECT_EQ(shown, s.contract);
      for (int32_t p = 1; p <= 3; ++p) EXPECT_EQ(pictures[p], p == s.declarer ? TEXTURES + s.contract : 0) << p;
    }
  };
  testsupport::TMatchDriver driver(setup);
  controller::TControllerHost& h = controller::host();
  const controller::TControllerHost kept = h;
  h.seatstrength = [](int32_t) { return 2; };
  h.panelcontract = [&](int32_t c) { shown = c; };
  h.contracttexture = [](int32_t c) { return TEXTURES + c; };
  h.platepicture = [&](int32_t seat, int32_t texture) { pictures[seat] = texture; };
  const int32_t turnpicture = cardtable::plateturnpicture;
  cardtable::plateturnpicture = TEXTURES - 1;
  driver.playmatch();
  cardtable::plateturnpicture = turnpicture;
  h.panelcontract = kept.panelcontract, h.contracttexture = kept.contracttexture, h.platepicture = kept.platepicture;
  skatpage = nullptr;
  EXPECT_GT(bidding, 0);
  EXPECT_GT(playing, 0);
}
