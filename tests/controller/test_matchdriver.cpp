#include <gtest/gtest.h>

#include "cardduel.h"
#include "controller/ICardAI.h"
#include "framework/achtung.h"
#include "support/matchdriver.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;
using testsupport::TStop;

// Every seed plays the small game to its match end, without a consistency message.
TEST(MatchDriver, PlaysTheCardDuelToMatchEndForAHundredSeeds) {
  cardduel::TRegistration duel;
  testsupport::TProgram program; // one started program for the series
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    TMatchSetup setup;
    setup.game = cardduel::TYPE;
    setup.players = 2 + int32_t(seed % 5);
    setup.seed = seed;
    setup.tickbudget = 20000;
    TMatchDriver driver(setup);
    const testsupport::TMatchRun run = driver.playmatch();
    ASSERT_EQ(run.reason, TStop::MatchOver) << "seed " << seed;
    EXPECT_EQ(run.games, cardduel::GAMESPERMATCH) << "seed " << seed;
    EXPECT_TRUE(run.messages.empty());
    int32_t wins = 0;
    for (int32_t p = 1; p <= setup.players; ++p) wins += driver.state().gs.sheet.totals[p];
    EXPECT_EQ(wins, cardduel::GAMESPERMATCH) << "seed " << seed;
  }
}

// The same seed plays the same match.
TEST(MatchDriver, OneSeedPlaysOneMatch) {
  cardduel::TRegistration duel;
  testsupport::TProgram program;
  auto totals = [](uint32_t seed) {
    TMatchSetup setup;
    setup.seed = seed;
    TMatchDriver driver(setup);
    driver.playmatch();
    std::vector<int32_t> t;
    for (int32_t p = 1; p <= setup.players; ++p) t.push_back(driver.state().gs.sheet.totals[p]);
    return t;
  };
  EXPECT_EQ(totals(17), totals(17));
}

namespace {
void waitforever(TGs& gs) { gs.phase = 1; }
void complain(TGs&) { framework::achtung("ACHTUNG! test: the rules lost a card"); }
} // namespace

// A game that never ends is reported as a hang when the budget runs out; a consistency message
// stops the run at once.
TEST(MatchDriver, ReportsAHangAndAConsistencyMessage) {
  struct Case {
    void (*step)(TGs&);
    TStop reason;
  };
  for (const Case& c : {Case{waitforever, TStop::Hang}, Case{complain, TStop::Achtung}}) {
    TGameUnit unit;
    unit.step = c.step;
    registergameunit(gtWar, unit);
    TMatchSetup setup;
    setup.game = gtWar;
    setup.tickbudget = 500;
    TMatchDriver driver(setup);
    const testsupport::TMatchRun run = driver.playmatch();
    EXPECT_EQ(run.reason, c.reason);
    EXPECT_LE(run.ticks, 500);
    if (c.reason == TStop::Achtung) {
      EXPECT_EQ(run.messages.size(), 1u);
    }
    registergameunit(gtWar, {});
  }
}

// One card-AI object serves a whole match: a thousand deals keep one alive, each match makes its own.
TEST(MatchDriver, CardAIObjectsStayOnePerMatchOverAThousandDeals) {
  cardduel::TRegistration duel(true);
  const int32_t madebefore = cardduel::madeais();
  TMatchSetup setup;
  setup.seed = 5;
  TMatchDriver driver(setup);
  int32_t deals = 0, matches = 0;
  while (deals < 1000) {
    const testsupport::TMatchRun run = driver.playmatch();
    ASSERT_EQ(run.reason, TStop::MatchOver);
    deals += cardduel::GAMESPERMATCH;
    ++matches;
    EXPECT_EQ(cardduel::liveais(), 1);
    EXPECT_EQ(cardaicount(), 1);
  }
  EXPECT_EQ(cardduel::madeais() - madebefore, matches);
}
