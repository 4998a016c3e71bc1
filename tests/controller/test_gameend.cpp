// The end of a game: the booked row, the totals and finals, the match-over question, the list's
// button and the next game that starts exactly once.
#include "tests/controller/controllerfixture.h"

using namespace controller;
using controllertest::calls;

namespace {

constexpr int32_t GAMESPERMATCH = 3;

class GameEnd : public controllertest::ControllerTest {
protected:
  void SetUp() override {
    ControllerTest::SetUp();
    TGameUnit u = gameunit(gtSkat);
    u.listover = [] { return cg->gs.sheet.sheetrows >= GAMESPERMATCH; };
    u.listrow = [](int32_t row) { return "Spiel " + std::to_string(row) + ": " + cg->lastresult.message; };
    u.results.settlementrow = true;
    registergameunit(gtSkat, u);
    host().showgameend = [this] { ++shown; };
    cardtable::anzspieler = 3;
    cg->startgame(gtSkat, false);
    calls.starts = 0;
  }
  TGameResult result(int32_t a, int32_t b, int32_t c) {
    TGameResult r;
    r.points = {0, a, b, c};
    r.winner = a > 0 ? 1 : 2;
    r.rowtext = "Grand";
    r.message = "vorbei";
    return r;
  }
  int shown = 0;
};

} // namespace

TEST_F(GameEnd, TheListButtonStartsTheNextGameOnce) {
  const int32_t games[GAMESPERMATCH][3] = {{24, 0, 0}, {0, -48, 0}, {0, 0, 36}};
  for (int32_t n = 1; n <= GAMESPERMATCH; ++n) {
    const auto& g = games[n - 1];
    cg->gameend(result(g[0], g[1], g[2]), false);
    EXPECT_EQ(cg->gs.phase, 5);
    EXPECT_EQ(shown, n);
    EXPECT_EQ(framework::gamemode, 2);
    EXPECT_EQ(cg->gameendview.message, "Spiel " + std::to_string(n) + ": vorbei");
    const bool over = n == GAMESPERMATCH;
    EXPECT_EQ(cg->gs.matchover, over ? 1 : 0);
    EXPECT_EQ(cg->listbutton, over ? TListButton::matchover : TListButton::nextgame);
    // Pressed twice (a click and the code that presses it too): one game follows.
    cg->continuematch();
    cg->continuematch();
    EXPECT_EQ(calls.starts, over ? n - 1 : n);
  }
  EXPECT_EQ(framework::gamemode, 2); // the match result waits for the player
  const TScoreSheet& s = cg->gs.sheet;
  EXPECT_EQ(s.sheetrows, 3);
  EXPECT_EQ(s.totals[1], 24);
  EXPECT_EQ(s.totals[2], -48);
  EXPECT_EQ(s.totals[3], 36);
  EXPECT_EQ(s.finals[1], (24 + 48) + (24 - 36));
  EXPECT_EQ(s.finals[1] + s.finals[2] + s.finals[3], 0);
  EXPECT_EQ(s.sheettexts[2].str(), "Grand");
  // The list shows every game and the settlement row.
  EXPECT_EQ(cg->gameendview.cells.upper.size(), size_t(5 * (1 + 3 + 1)));
  EXPECT_EQ(cg->gameendview.cells.lower.size(), size_t(6 * 4));
}

TEST_F(GameEnd, AutomaticPlayAndReloadGoOnByThemselves) {
  stepsettings().autoplay = true;
  cg->gameend(result(10, 0, -10), false);
  EXPECT_EQ(calls.starts, 1);
  EXPECT_EQ(shown, 0);
  cg->continuematch(); // a late press starts nothing more
  EXPECT_EQ(calls.starts, 1);

  stepsettings().autoplay = false;
  TGameResult reloaded = result(99, 99, 99);
  reloaded.kind = rkReloaded;
  cg->gameend(reloaded, true);
  EXPECT_EQ(cg->gs.sheet.sheetrows, 1); // no row for a reloaded end
  EXPECT_EQ(cg->gs.sheet.totals[1], 10);
  EXPECT_EQ(calls.starts, 2);
}

TEST_F(GameEnd, FinalsByGame) {
  struct Case {
    TGameType game;
    TFinals kind;
    std::array<int32_t, 3> totals, finals;
  };
  const Case cases[] = {
      {gtMaumau, fnBestLead, {5, 9, 9}, {0, 4, 4}},    // the best lead, never below 0
      {gtHearts, fnTotals, {5, 9, 9}, {5, 9, 9}},      // the totals themselves
      {gtRomme, fnSettled, {10, 0, -4}, {24, -6, -18}}, // the settlement
  };
  for (const Case& c : cases) {
    TGameUnit u = gameunit(c.game);
    u.results.finals = c.kind;
    registergameunit(c.game, u);
    cg->gametype = c.game;
    cg->gs.sheet = {};
    cg->gameend(result(c.totals[0], c.totals[1], c.totals[2]), false);
    for (int32_t p = 1; p <= 3; ++p) EXPECT_EQ(cg->gs.sheet.finals[p], c.finals[size_t(p - 1)]) << c.game;
  }
}
