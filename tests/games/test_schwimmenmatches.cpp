// Whole Schwimmen matches on the headless driver, the game's own computer player on every seat.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/ingamecontrols.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/rummy/schwimmen.h"
#include "games/rummy/schwimmenflow.h"
#include "games/rummy/schwimmenrules.h"
#include "platform/ticks.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

using namespace games;

namespace {

// Plays Schwimmen matches with computer players in all seats and checks that they end, keep the
// deck whole, repeat under the same seed and go on unchanged after a save and load. A case's
// options go into the shared casepage; setupfor fills it and installs pagefor as the schwimmenpage
// hook before a driver is built, and the hook is cleared after the match. While a driver runs, the
// checks read the table through globals such as cg and cardtable::spieler, so one driver has to be
// gone before the next starts.
TSchwimmenPage casepage;
// Returns the page as it stands at the moment of the call, so casepage must be filled before the
// hook is used.
TSchwimmenPage pagefor() { return casepage; }

// The tests fill this by position, so the order of the fields matters: {5, 1, 9, {}} is five
// seats, level 1, seed 9 and a default page.
struct TCase {
  int32_t seats = 4, level = 2;
  uint32_t seed = 1;
  TSchwimmenPage page;
};

struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  // Starts at index 0 for seat 1, while the sheet counts seats from 1: totals[1] is seat 2.
  std::vector<int32_t> totals;
};

// Counts every card in four fixed stacks and in the hands of the seats in play. A card lying in
// some other stack counts as missing.
bool deckwhole(int32_t seats) {
  std::map<std::pair<int, int>, int> n;
  std::vector<int32_t> stacks{11, 12, 15, 16};
  for (int32_t p = 1; p <= seats; ++p) stacks.push_back(p);
  for (int32_t st : stacks)
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i) ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  // The size finds a lost card, the loop below a doubled one; 32 different cards with one of them
  // twice would pass the size test.
  if (n.size() != 32) return false;
  for (const auto& [card, count] : n)
    if (count != 1) return false;
  return true;
}

testsupport::TMatchSetup setupfor(const TCase& c) {
  casepage = c.page;
  // The page's entry is one less than the number of seats, so 4 seats give entry 3. This overrides
  // whatever the case's page held.
  casepage.playersentry = c.seats - 1;
  schwimmenpage = pagefor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtSchwimmen;
  setup.players = c.seats;
  setup.seed = c.seed;
  setup.fps = 10;
  setup.tickbudget = 300000;
  return setup;
}

// Without a strength function every seat plays at the case's level. The frame callback refers to c
// and out, so both must outlive the driver.
TResult play(const TCase& c, std::function<int32_t(int32_t)> strength = {}) {
  TResult out;
  testsupport::TMatchSetup setup = setupfor(c);
  // -1 differs from any row count, so the first frame already sets deal and starts the frame
  // count.
  int32_t deal = -1, frames = 0;
  setup.everyframe = [&] {
    // The deck is counted only in phase 4 with no card moving. The limit of three keeps one lost
    // card from being reported again on every later frame.
    if (cardtable::movecount == 0 && cg->gs.phase == 4 && !deckwhole(c.seats) && out.faults.size() < 3)
      out.faults.push_back("deal " + std::to_string(cg->gs.sheet.sheetrows + 1) + ": the deck is not whole");
    // Every deal ends: none runs for ever.
    if (cg->gs.sheet.sheetrows != deal) deal = cg->gs.sheet.sheetrows, frames = 0;
    // Compares for equality, so a deal that hangs is reported once and not on each frame after the
    // 60000th.
    if (++frames == 60000) out.faults.push_back("deal " + std::to_string(deal + 1) + " does not end");
  };
  testsupport::TMatchDriver driver(setup);
  // Copied so that the host's callback holds a plain number and no reference to c.
  const int32_t level = c.level;
  controller::host().seatstrength = strength ? strength : [level](int32_t) { return level; };
  out.run = driver.playmatch();
  for (int32_t p = 1; p <= c.seats; ++p) out.totals.push_back(driver.state().gs.sheet.totals[p]);
  schwimmenpage = nullptr;
  return out;
}

void checkmatch(const TCase& c) {
  SCOPED_TRACE(std::to_string(c.seats) + " seats, level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
  const TResult r = play(c);
  // Messages and faults come before the assertion because ASSERT_EQ leaves the function at once,
  // and a stuck match would then hide its reasons.
  for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
  for (const std::string& f : r.faults) ADD_FAILURE() << f;
  ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver)
      << "after " << r.run.ticks << " frames, " << r.run.games << " deals, still at " << r.run.stillat;
}

} // namespace

TEST(SchwimmenMatches, EverySeatCountAndLevelPlaysToTheMatchResult) {
  games::registerallgames();
  // seats * 10 + level gives each of the 15 matches its own seed, from 21 for two seats at level 1
  // to 63 for six seats at level 3.
  for (int32_t seats = 2; seats <= 6; ++seats)
    for (int32_t level = 1; level <= 3; ++level) checkmatch({seats, level, uint32_t(seats * 10 + level), {}});
}

// Negative scoring, swapping all cards, no Pasch, a points limit.
TEST(SchwimmenMatches, TheRulesOptionsPlayToo) {
  games::registerallgames();
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    TCase c;
    c.seed = seed;
    // The options follow from the seed's remainders. Seed 4 gives 2 + 4 = 6 seats, level 2,
    // scoring entry 1, and swapall, pasch and roundschosen all on. Seeds 1 to 6 reach every seat
    // count from 2 to 6 and pair each remainder by 2 once with each remainder by 3.
    c.seats = 2 + int32_t(seed % 5);
    c.level = 1 + int32_t(seed % 3);
    c.page.scoringentry = 1 + int32_t(seed % 2);
    c.page.swapall = seed % 3 != 0;
    c.page.pasch = seed % 2 == 0;
    c.page.roundschosen = seed % 3 == 1;
    c.page.pointscaption = "3 Punkte";
    checkmatch(c);
  }
}

TEST(SchwimmenMatches, TheSameSeedPlaysTheSameMatch) {
  games::registerallgames();
  const TCase c{5, 1, 9, {}};
  const TResult a = play(c), b = play(c);
  ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver);
  // The steps are compared too, since two different matches could end with equal totals.
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.totals, b.totals);
}

// A match saved at each of its prompts loads into a fresh state and books the same games.
TEST(SchwimmenMatches, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  games::registerallgames();
  testsupport::TempDir dir;
  controller::savehost() = controller::TSaveHost{};
  controller::savehost().filecode = [] { return std::string("swi"); };
  TCase c{3, 2, 4, {}};
  c.page.swapall = true;
  const auto atprompt = [] {
    // A stop counts only when the game waits for input with no card moving and no bubble showing.
    return cg->gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && cg->gs.bubbleshown == 0;
  };
  // Prompt code to the frame of its first appearance; emplace leaves an existing entry alone, so
  // later prompts of the same kind change nothing.
  std::map<int32_t, int64_t> stops;
  {
    testsupport::TMatchDriver d(setupfor(c));
    framework::gamemode = 1;
    d.state().startgame(controller::gtSchwimmen, false);
    // t is the number of ticks done, so a stop noted at t = 120 stands for 120 ticks, which the
    // saving run makes by counting from 0 to 119.
    for (int64_t t = 1; t <= 20000; ++t) {
      d.tick();
      if (atprompt()) stops.emplace(cg->gs.bl.promptcode, t);
    }
  }
  schwimmenpage = nullptr;
  // Without this check the loop over stops could pass with a kind of prompt never tried.
  for (int32_t code : {69, 70, 75}) EXPECT_EQ(stops.count(code), 1u) << "prompt " << code << " was asked";
  // Plays on to the end of the match, or for 100000 frames, and returns only the rows booked since
  // the call: with two rows in the sheet, the list starts at row 3.
  const auto rest = [](testsupport::TMatchDriver& d) {
    std::vector<std::string> rows;
    const int32_t before = cg->gs.sheet.sheetrows;
    for (int64_t t = 0; t < 100000 && !cg->gs.matchover; ++t) d.tick();
    for (int32_t n = before + 1; n <= cg->gs.sheet.sheetrows; ++n) rows.push_back(cg->gs.sheet.sheettexts[n].str());
    return rows;
  };
  for (const auto& [code, at] : stops) {
    SCOPED_TRACE("saved at prompt " + std::to_string(code));
    const std::string path = dir.path() + "/stop" + std::to_string(code);
    // Declared outside the block because they are needed after the first driver is gone.
    uint32_t clock = 0, deals = 0;
    std::vector<std::string> unsaved;
    {
      testsupport::TMatchDriver d(setupfor(c));
      framework::gamemode = 1;
      controller::host().seatstrength = [](int32_t) { return 2; };
      d.state().startgame(controller::gtSchwimmen, false);
      for (int64_t t = 0; t < at; ++t) d.tick();
      // Clock and deal count are read before the save and before rest, which ticks on and would
      // move both.
      clock = platform::gettickcount();
      deals = d.dealsstarted();
      ASSERT_EQ(controller::savegame(d.state(), path, "stop", true), controller::TSaveOutcome::saved);
      unsaved = rest(d);
    }
    testsupport::TMatchSetup s = setupfor(c);
    s.dealsbefore = deals;
    testsupport::TMatchDriver d(s);
    controller::host().seatstrength = [](int32_t) { return 2; };
    framework::gamemode = 1;
    // The clock goes back to the moment of the save; the first run's rest had moved it on.
    platform::setmanualclock(true, clock);
    // No startgame here: the fresh state gets its game type by hand, loadgame fills it and
    // resumegame sets it going.
    d.state().gametype = controller::gtSchwimmen;
    ASSERT_TRUE(controller::loadgame(d.state(), path)) << d.running().boxtexts();
    controller::resumegame(d.state());
    EXPECT_EQ(rest(d), unsaved);
    schwimmenpage = nullptr;
  }
  controller::savehost() = controller::TSaveHost{};
}

// Strength: "Profi" seats against "Anfänger" seats over many matches; opt in with DEZOD_STRENGTH=1.
TEST(SchwimmenMatches, ProfiBeatsAnfaenger) {
  if (!std::getenv("DEZOD_STRENGTH")) GTEST_SKIP() << "set DEZOD_STRENGTH=1 for the long series";
  games::registerallgames();
  int64_t profi = 0, beginner = 0;
  constexpr int32_t MATCHES = 200;
  for (uint32_t seed = 1; seed <= MATCHES; ++seed) {
    // Seats 1 and 2 play at "Profi" (seat 1 always does), seat 3 at "Anfänger".
    const TResult r = play({3, 1, seed, {}}, [](int32_t seat) { return seat == 3 ? 1 : 3; });
    ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver);
    // Index 1 is seat 2 and index 2 is seat 3. Seat 1 is left out, so one "Profi" seat is weighed
    // against one "Anfänger" seat.
    profi += r.totals[1];
    beginner += r.totals[2];
  }
  std::printf("Schwimmen, %d matches of 3 seats and 10 deals: Profi seat 2 won %lld deals, Anfaenger seat 3 %lld\n",
              MATCHES, static_cast<long long>(profi), static_cast<long long>(beginner));
  EXPECT_GT(profi, beginner);
}

// The info panel shows the knock, and before it one mark a pass in a row.
TEST(SchwimmenMatches, TheInfoPanelShowsTheKnockOrThePassesInARow) {
  games::registerallgames();
  testsupport::TMatchSetup setup = setupfor({4, 2, 5, {}});
  testsupport::TMatchDriver driver(setup);
  controller::host().seatstrength = [](int32_t) { return 2; };
  // The host's own callback is kept so that the wrapper below can still pass the marks on to it.
  const auto shown = controller::host().showinfomarks;
  std::vector<std::string> faults;
  int32_t knocks = 0, passes = 0;
  controller::host().showinfomarks = [&](const controller::TInfoMarks& m) {
    shown(m);
    const TSchwimmenState s = schwimmenState();
    int32_t passmarks = 0;
    for (int32_t i = 1; i <= controller::MARKSLOTS; ++i) passmarks += m.slots[size_t(i)] == controller::pmPass;
    // Checked both ways: the mark must show after a knock and must not show without one.
    if ((m.slots[1] == controller::pmKnock) != (s.geklopft != 0)) faults.push_back("the knock's mark");
    // A row of passes longer than the panel has slots can only fill the slots, hence the minimum.
    if (!s.geklopft && passmarks != std::min(s.schiebanz, controller::MARKSLOTS)) faults.push_back("the pass marks");
    if (m.suit != 0 || m.direction != 0) faults.push_back("a suit or an arrow shows");
    knocks += m.slots[1] == controller::pmKnock;
    passes += passmarks > 0;
  };
  const testsupport::TMatchRun run = driver.playmatch();
  schwimmenpage = nullptr;
  ASSERT_EQ(run.reason, testsupport::TStop::MatchOver);
  for (size_t i = 0; i < faults.size() && i < 3; ++i) ADD_FAILURE() << faults[i];
  // Both kinds of mark must have appeared, or the checks in the callback would have proved
  // nothing.
  EXPECT_GT(knocks, 0);
  EXPECT_GT(passes, 0);
}
