// A Mau Mau match saved at each kind of prompt loads into a fresh game state and plays the same rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "support/matchdriver.h"
#include "support/savestops.h"
#include "support/testsupport.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

// The seed and the seat count are fixed, so a match resumed from a save can be compared with the
// one that was saved.
TMatchSetup match() {
  TMatchSetup s;
  s.game = gtMaumau;
  s.players = 3;
  s.seed = 11;
  s.fps = 10;
  return s;
}

std::vector<std::string> rest(TMatchDriver& d) { return testsupport::bookedrest(d, 3); }

} // namespace

TEST(MauMauSave, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  games::registerallgames();
  testsupport::TempDir dir;
  // The save host is global: it is reset here and again at the end, so the file code set below
  // does not reach other tests.
  savehost() = TSaveHost{};
  savehost().filecode = [] { return std::string("crz"); };
  testsupport::TSaveStops stops;
  stops.setup = match();
  stops.prepare = [] {
    framework::gamemode = 1;
    controller::host().seatstrength = [](int32_t) { return 2; };
  };
  stops.stop = testsupport::promptstop;
  stops.rest = rest;
  const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
  // 31 and 32 are the prompts with a draw or a skip penalty pending, 37 is the ordinary turn.
  testsupport::expectsamerests(saved, {31, 32, 33, 37});
  savehost() = TSaveHost{};
}
