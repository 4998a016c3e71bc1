// A Dezod deal saved part-way and loaded into a fresh game state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "controller/k12.h"
#include "controller/savegame.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "platform/ticks.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

constexpr uint32_t RESUMESEED = 4711;
constexpr int64_t PLAYON = 20000; // frames played on after the stop

// The whole saved image of the state where the run stopped, and the games booked by then.
struct TEnding {
  std::vector<uint8_t> image;
  int32_t games = 0;
  bool operator==(const TEnding&) const = default;
};

TMatchSetup dezod() {
  TMatchSetup s;
  s.game = gtRomme;
  s.players = 3;
  s.seed = 5;
  return s;
}

// The saved image without what a resume sets anew: the step timing, and the pending move with the
// open prompt and its copy (the move is settled and the prompt asked again).
std::vector<uint8_t> image(TCG& game) {
  game.gs.laststeptick = game.gs.steptime = 0;
  std::vector<uint8_t> img = saverecord::write(game, saverecord::TChipRecord{});
  using namespace saverecord;
  std::fill(img.begin() + PENDINGMOVE, img.begin() + BLCOPY + BLSIZE, uint8_t(0));
  return img;
}

TEnding playon(TMatchDriver& d) {
  cardtable::rndseed(RESUMESEED);
  for (int64_t t = 0; t < PLAYON; ++t) d.tick();
  d.state().snapshotstacks();
  // When the last step ran is timing: a deal saved while a packet flew deals it again and asks later.
  d.state().gs.laststeptick = d.state().gs.steptime = 0;
  return {saverecord::write(d.state(), saverecord::TChipRecord{}), d.state().gs.sheet.sheetrows};
}

// The first frame of the match at which the play phase stands in each of its sub-states, after
// a few early frames of the deal itself.
std::vector<int64_t> stopframes() {
  constexpr uint8_t PLAYPHASE = 4;
  constexpr int64_t SCOUT = 20000;
  std::vector<int64_t> stops{1, 40};
  std::set<int32_t> seen;
  TMatchDriver d(dezod());
  framework::gamemode = 1;
  d.state().startgame(gtRomme, false);
  for (int64_t t = 1; t <= SCOUT; ++t) {
    d.tick();
    const cardtable::TTableRec& gs = d.state().gs;
    const bool atrest = cardtable::movecount == 0;
    if (gs.phase == PLAYPHASE && atrest && seen.insert(gs.phasestate).second) stops.push_back(t);
  }
  return stops;
}

} // namespace

// Saved at rest in each sub-state of the play phase, a deal loads into a fresh program exactly as
// it was saved and plays on from there: the computer seats keep answering and more games are booked.
TEST(RommeSave, ADealSavedInEverySubStateLoadsAsItWasAndPlaysOn) {
  games::registerallgames();
  // The computer players lay their melds into the meld table, which the program owns.
  controller::Tk12Container melds;
  k12 = &melds;
  testsupport::TempDir dir;
  savehost() = TSaveHost{};
  savehost().filecode = [] { return std::string("rum"); };
  const std::vector<int64_t> stops = stopframes();
  EXPECT_GE(stops.size(), 8u) << "the play phase went through its sub-states";
  for (int64_t at : stops) {
    const std::string path = dir.path() + "/stop" + std::to_string(at);
    std::vector<uint8_t> stopped;
    int32_t booked = 0;
    uint32_t clock = 0;
    {
      melds.clear();
      TMatchDriver d(dezod());
      framework::gamemode = 1;
      d.state().startgame(gtRomme, false);
      for (int64_t t = 0; t < at; ++t) d.tick();
      clock = platform::gettickcount();
      ASSERT_EQ(savegame(d.state(), path, "stop", true), TSaveOutcome::saved);
      stopped = image(d.state());
      booked = d.state().gs.sheet.sheetrows;
    }
    melds.clear(); // a fresh program: the meld table comes from the save alone
    TMatchDriver d(dezod());
    framework::gamemode = 1;
    platform::setmanualclock(true, clock);
    std::string why;
    controller::host().logmessage = [&why](const std::string& m) { why = m; };
    d.state().gametype = gtRomme; // the game chosen selects the file code and the layout
    ASSERT_TRUE(loadgame(d.state(), path)) << at << " " << why;
    resumegame(d.state());
    EXPECT_TRUE(image(d.state()) == stopped) << at << ": the deal loads as it was saved";
    EXPECT_GT(playon(d).games, booked) << at << ": the loaded deal plays on";
  }
  savehost() = TSaveHost{};
  k12 = nullptr;
}
