// Doppelkopf matches saved at a stop and loaded into a fresh game: the rows the match books after
// the stop must be the same either way.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "platform/ticks.h"
#include "support/matchdriver.h"

namespace dokotest {

constexpr int64_t SAVEBUDGET = 400000;

inline bool atprompt() {
  return cg && cg->gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && cg->gs.bubbleshown == 0;
}

// The booked games from the stop on: each row's text and points.
inline std::vector<std::string> rest(testsupport::TMatchDriver& d) {
  std::vector<std::string> rows;
  const controller::TCG& game = d.state();
  const int32_t before = game.gs.sheet.sheetrows;
  for (int64_t t = 0; t < SAVEBUDGET && !game.gs.matchover && framework::gamemode != 2; ++t) d.tick();
  for (int32_t n = before + 1; n <= game.gs.sheet.sheetrows; ++n) {
    std::string row = game.gs.sheet.sheettexts[n % cardtable::SHEETROWS].str();
    for (int32_t p = 1; p <= 4; ++p) row += " " + std::to_string(game.gs.sheet.sheetpoints[p][n % cardtable::SHEETROWS]);
    rows.push_back(row);
  }
  return rows;
}

// Saved at frame at into path, the match loads and books the same rest as the one played on.
inline void expectsamerest(const std::function<testsupport::TMatchSetup()>& setup, int64_t at, const std::string& path) {
  uint32_t clock = 0, deals = 0;
  std::vector<std::string> unsaved;
  {
    testsupport::TMatchDriver d(setup());
    d.startmatch();
    for (int64_t t = 0; t < at; ++t) d.tick();
    ASSERT_TRUE(atprompt());
    clock = platform::gettickcount();
    deals = d.dealsstarted();
    ASSERT_EQ(controller::savegame(d.state(), path, "doko", true), controller::TSaveOutcome::saved);
    unsaved = rest(d);
  }
  ASSERT_FALSE(unsaved.empty());
  testsupport::TMatchSetup s = setup();
  s.dealsbefore = deals;
  testsupport::TMatchDriver d(s);
  platform::setmanualclock(true, clock);
  d.state().gametype = cardtable::gtDoppelkopf;
  ASSERT_TRUE(controller::loadgame(d.state(), path)) << d.running().boxtexts();
  controller::resumegame(d.state());
  controller::stepsettings().autoplay = true;
  EXPECT_EQ(rest(d), unsaved);
}

} // namespace dokotest
