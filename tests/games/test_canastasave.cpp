// A Canasta match saved at each kind of prompt loads into a fresh game state and plays the same rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/rummy/canastaend.h"
#include "support/matchdriver.h"
#include "support/savestops.h"
#include "support/testsupport.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

// One fixed setup, seed included, serves the whole test, so a change here can alter which prompts
// the match reaches.
TMatchSetup match() {
  TMatchSetup s;
  s.game = gtCanasta;
  s.players = 3;
  s.seed = 11;
  s.fps = 10;
  return s;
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
  // A process-wide hook: the match gets its page settings from twodeals() until the hook is
  // cleared at the end.
  games::canastapage = twodeals;
  testsupport::TempDir dir;
  // Start from a default host, so no callback left by an earlier test takes part; only the file
  // code is then supplied.
  savehost() = TSaveHost{};
  savehost().filecode = [] { return std::string("can"); };
  testsupport::TSaveStops stops;
  stops.setup = match();
  stops.prepare = [] {
    framework::gamemode = 1;
    // The seat argument is ignored: whichever seat is asked about gets strength 2.
    controller::host().seatstrength = [](int32_t) { return 2; };
  };
  stops.stop = testsupport::promptstop;
  stops.rest = [](TMatchDriver& d) { return testsupport::bookedrest(d, 3); };
  const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
  testsupport::expectsamerests(saved, {'P', 'Q', 'R'});
  // Both globals outlive the test and are put back for later ones. A fatal assertion inside a
  // helper returns only from that helper, so this still runs.
  savehost() = TSaveHost{};
  games::canastapage = nullptr;
}
