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
#include "support/testsupport.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

TMatchSetup match() {
  TMatchSetup s;
  s.game = gtMaumau;
  s.players = 3;
  s.seed = 11;
  s.fps = 10;
  return s;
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

TEST(MauMauSave, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  games::registerallgames();
  testsupport::TempDir dir;
  savehost() = TSaveHost{};
  savehost().filecode = [] { return std::string("crz"); };
  testsupport::TSaveStops stops;
  stops.setup = match();
  stops.prepare = [] {
    framework::gamemode = 1;
    controller::host().seatstrength = [](int32_t) { return 2; };
  };
  // Each kind of prompt, by its code.
  stops.stop = [](const TCG& game) {
    const bool asked = game.gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && game.gs.bubbleshown == 0;
    return asked ? int32_t(game.gs.bl.promptcode) : testsupport::NOSTOP;
  };
  stops.rest = rest;
  const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
  for (int32_t code : {31, 32, 33, 37})
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [&](const auto& st) { return st.kind == code; }), 1)
        << "prompt " << code << " was asked";
  for (const testsupport::TSavedStop& st : saved) {
    SCOPED_TRACE("saved at prompt " + std::to_string(st.kind) + ", frame " + std::to_string(st.frame));
    EXPECT_TRUE(st.atstop && st.saved && st.loaded);
    EXPECT_FALSE(st.unsaved.empty());
    EXPECT_EQ(st.afterload, st.unsaved) << "the loaded match books the same games";
  }
  savehost() = TSaveHost{};
}
