// A Dezod deal saved part-way, loaded into a fresh game state and played on gives the same rest of
// the match as the run that was never saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "controller/savegame.h"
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

TEnding playon(TMatchDriver& d) {
  cardtable::rndseed(RESUMESEED);
  for (int64_t t = 0; t < PLAYON; ++t) d.tick();
  d.state().snapshotstacks();
  // When the last step ran is timing: a deal saved while a packet flew deals it again and asks later.
  d.state().gs.laststeptick = d.state().gs.steptime = 0;
  return {saverecord::write(d.state(), saverecord::TChipRecord{}), d.state().gs.sheet.sheetrows};
}

} // namespace

TEST(RommeSave, ASavedDealPlaysOnAsTheUnsavedOne) {
  games::registerallgames();
  testsupport::TempDir dir;
  savehost() = TSaveHost{};
  savehost().filecode = [] { return std::string("rum"); };
  for (int64_t at : {1, 40, 300, 1500}) {
    const std::string path = dir.path() + "/stop" + std::to_string(at);
    TEnding unsaved;
    uint32_t clock = 0;
    {
      TMatchDriver d(dezod());
      framework::gamemode = 1;
      d.state().startgame(gtRomme, false);
      for (int64_t t = 0; t < at; ++t) d.tick();
      clock = platform::gettickcount();
      ASSERT_EQ(savegame(d.state(), path, "stop", true), TSaveOutcome::saved);
      const std::vector<uint8_t> stopped = saverecord::write(d.state(), saverecord::TChipRecord{});
      unsaved = playon(d);
      ASSERT_NE(unsaved.image, stopped) << at; // play went on
    }
    TMatchDriver d(dezod());
    framework::gamemode = 1;
    platform::setmanualclock(true, clock);
    std::string why;
    controller::host().logmessage = [&why](const std::string& m) { why = m; };
    d.state().gametype = gtRomme; // the game chosen selects the file code and the layout
    ASSERT_TRUE(loadgame(d.state(), path)) << at << " " << why;
    resumegame(d.state());
    EXPECT_EQ(playon(d), unsaved) << at;
  }
  savehost() = TSaveHost{};
}
