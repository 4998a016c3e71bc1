// Dezod's and Gin Rummy's player plates through whole seeded deals: every seat's name with its
// points of the match, and the turn picture on the seat to move only.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cardtable/plates.h"
#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/k12.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommeplates.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

// The page reader is a plain function without captures, so the page it returns has to live outside
// the test.
TRommePage testpage;
TRommePage pagefor(bool) { return testpage; }

// Must differ from 0, which is what a seat not on the move has to show.
constexpr int32_t TURNPICTURE = 41;

// Holds the last text and picture sent to each plate. Seats index the arrays directly: 1 to 10 are
// used, 0 stays free.
struct TPlates {
  std::array<std::string, 11> text;
  std::array<int32_t, 11> picture{};
};

} // namespace

// Both games run in one loop over the same globals, so each pass sets up the unit, the page reader
// and the melds afresh and takes the first two down again at its end.
TEST(RommePlates, EverySeatShowsItsNameAndTotalAndTheSeatToMoveItsTurnPicture) {
  EXPECT_EQ(rommePlateText("Anna", -35), "Anna: -35");
  struct Case {
    controller::TGameType game;
    int32_t seats;
  };
  // The computer players lay their melds into the meld table, which the program owns.
  controller::Tk12Container melds;
  // The global points at a local object and has to be cleared before the test returns.
  k12 = &melds;
  for (const Case c : {Case{controller::gtRomme, 4}, Case{controller::gtGinRummy, 2}}) {
    SCOPED_TRACE(c.seats);
    melds.clear();
    controller::registergameunit(controller::gtRomme, rommeunit());
    ASSERT_TRUE(controller::gameunit(controller::gtRomme).ownplatepictures) << "the shell leaves the pictures alone";
    testpage = TRommePage{};
    // The entry counts from two players: 1 means two seats, 3 means four.
    testpage.playersentry = c.seats - 1;
    rommepage = pagefor;
    testsupport::TMatchSetup setup;
    setup.game = c.game;
    setup.seed = 3;
    testsupport::TMatchDriver driver(setup);
    TPlates plates;
    controller::TControllerHost& h = controller::host();
    // The hooks write into the local record, so a check after a tick sees what the plates show at
    // that moment.
    h.platetext = [&](int32_t seat, const std::string& text) { plates.text.at(size_t(seat)) = text; };
    h.platepicture = [&](int32_t seat, int32_t texture) { plates.picture.at(size_t(seat)) = texture; };
    h.playername = [](int32_t seat) { return "Spieler" + std::to_string(seat); };
    cardtable::plateturnpicture = TURNPICTURE;
    controller::TCG& g = driver.state();
    framework::gamemode = 1;
    g.startgame(setup.game, false);
    int32_t checked = 0;
    // The tick limit ends a deal that hangs; the row count checked below then fails instead of the
    // test running forever.
    for (int32_t t = 0; t < 40000 && g.gs.sheet.sheetrows < 2; ++t) {
      driver.tick();
      // Outside phase 4, or with no seat on the move, there is no turn picture to compare.
      if (g.gs.phase != 4 || g.gs.akspieler < 1) continue;
      for (int32_t s = 1; s <= c.seats; ++s) {
        EXPECT_EQ(plates.text[size_t(s)], rommePlateText("Spieler" + std::to_string(s), g.gs.sheet.totals[s]))
            << "seat " << s << ", tick " << t;
        EXPECT_EQ(plates.picture[size_t(s)], s == g.gs.akspieler ? TURNPICTURE : 0) << "seat " << s << ", tick " << t;
      }
      ++checked;
    }
    EXPECT_EQ(g.gs.sheet.sheetrows, 2) << "two deals played";
    // Guards against a loop that skipped nearly all ticks and so compared nothing.
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(g.gs.sheet.totals[1] != 0 || g.gs.sheet.totals[2] != 0) << "the plates carried points";
    for (int32_t s = c.seats + 1; s <= 10; ++s) EXPECT_EQ(plates.text[size_t(s)], "") << "no plate for a free seat";
    // Removes the page reader and the unit, so neither outlives this pass.
    rommepage = nullptr;
    controller::registergameunit(controller::gtRomme, {});
  }
  cardtable::plateturnpicture = 0;
  k12 = nullptr;
}
