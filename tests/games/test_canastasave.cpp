// A Canasta match saved at each kind of prompt loads into a fresh game state and plays the same rest.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/rummy/canastaend.h"
#include "platform/ticks.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

constexpr int64_t SCOUT = 30000; // frames searched for the prompts

TMatchSetup match(uint32_t dealsbefore = 0) {
  TMatchSetup s;
  s.game = gtCanasta;
  s.players = 3;
  s.seed = 11;
  s.fps = 10;
  s.dealsbefore = dealsbefore;
  return s;
}

void start(TMatchDriver& d) {
  framework::gamemode = 1;
  controller::host().seatstrength = [](int32_t) { return 2; };
  d.state().startgame(gtCanasta, false);
}

bool atprompt(const TCG& game) {
  return game.gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && game.gs.bubbleshown == 0;
}

// The first frame at which each kind of prompt stands open.
std::map<int32_t, int64_t> promptframes() {
  std::map<int32_t, int64_t> first;
  TMatchDriver d(match());
  start(d);
  for (int64_t t = 1; t <= SCOUT && !d.state().gs.matchover; ++t) {
    d.tick();
    if (atprompt(d.state())) first.emplace(d.state().gs.bl.promptcode, t);
  }
  return first;
}

// The games booked from the stop on: each row's points and text.
std::vector<std::string> rest(TMatchDriver& d) {
  std::vector<std::string> rows;
  const TCG& game = d.state();
  const int32_t before = game.gs.sheet.sheetrows;
  for (int64_t t = 0; t < 200000 && !game.gs.matchover; ++t) d.tick();
  for (int32_t n = before + 1; n <= game.gs.sheet.sheetrows; ++n) {
    std::string row = game.gs.sheet.sheettexts[n % cardtable::SHEETROWS].str();
    for (int32_t p = 1; p <= 3; ++p) row += " " + std::to_string(game.gs.sheet.sheetpoints[p][n % cardtable::SHEETROWS]);
    rows.push_back(row);
  }
  return rows;
}

} // namespace

// Two deals of three seats.
games::TCanastaPage twodeals() {
  games::TCanastaPage p;
  p.playersentry = 2;
  p.roundscaption = "2 Runden";
  p.roundschosen = true;
  return p;
}

TEST(CanastaSave, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  games::registerallgames();
  games::canastapage = twodeals;
  testsupport::TempDir dir;
  savehost() = TSaveHost{};
  savehost().filecode = [] { return std::string("can"); };
  const std::map<int32_t, int64_t> stops = promptframes();
  for (int32_t code : {'P', 'Q', 'R'}) EXPECT_EQ(stops.count(code), 1u) << "prompt " << code << " was asked";
  for (const auto& [code, at] : stops) {
    SCOPED_TRACE("saved at prompt " + std::to_string(code) + ", frame " + std::to_string(at));
    const std::string path = dir.path() + "/stop" + std::to_string(code);
    uint32_t clock = 0, deals = 0;
    std::vector<std::string> unsaved;
    {
      TMatchDriver d(match());
      start(d);
      for (int64_t t = 0; t < at; ++t) d.tick();
      ASSERT_TRUE(atprompt(d.state()));
      clock = platform::gettickcount();
      deals = d.dealsstarted();
      ASSERT_EQ(savegame(d.state(), path, "stop", true), TSaveOutcome::saved);
      unsaved = rest(d);
    }
    ASSERT_FALSE(unsaved.empty());
    TMatchDriver d(match(deals));
    controller::host().seatstrength = [](int32_t) { return 2; };
    framework::gamemode = 1;
    platform::setmanualclock(true, clock);
    d.state().gametype = gtCanasta;
    ASSERT_TRUE(loadgame(d.state(), path));
    resumegame(d.state());
    EXPECT_EQ(rest(d), unsaved) << "the loaded match books the same games";
  }
  savehost() = TSaveHost{};
  games::canastapage = nullptr;
}
