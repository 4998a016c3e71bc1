// Whole Schafkopf matches on the headless driver, the computer player on every seat: at each level,
// with and without Ramsch, the deck whole after every frame, the trick piles holding 120 card points
// at every game's end, every game and every Ramsch summing to zero; one seed plays one match, and a
// match saved at each kind of prompt loads and books the same rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/partnership/schafkopf.h"
#include "games/partnership/skflow.h"
#include "shell/unit1.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

using namespace games;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

constexpr int64_t BUDGET = 300000;

struct TCase {
  int32_t level = 2;
  bool ramsch = false;
  uint32_t seed = 1;
  std::string games = "12 Spiele";
};

TSkPage casepage;
TSkPage pagefor() { return casepage; }

struct TSeen {
  std::vector<std::string> faults;
  std::set<std::string> kinds;
  int32_t playedout = 0;
};

int32_t cardsontable() {
  int32_t n = 0;
  for (int32_t st : {1, 2, 3, 4, 7, 8, 9, 10, SKTALON, SKTRICK}) n += cardtable::spieler[st].anz;
  return n;
}

int32_t pilepoints() {
  int32_t n = 0;
  for (int32_t st = 7; st <= 10; ++st) {
    cardtable::hand_fromdisplay(cardtable::spieler[st]);
    n += skHandPoints(cardtable::spieler[st].hand);
  }
  return n;
}

void note(TSeen& seen, const TSkState& s) {
  if (s.spiel.kind == skNone) return;
  std::string k = skKindName(s.spiel.kind, false);
  if (s.spiel.tout) k += "-Tout";
  if (s.stilles) k += " still";
  seen.kinds.insert(k);
  if (s.kontra >= 1) seen.kinds.insert("Kontra");
  if (s.kontra >= 2) seen.kinds.insert("Re");
  // Two seats declared: the later one outbid the first, or the first kept the game.
  if (cg->gs.phase == sphPlay && s.declcount >= 2) seen.kinds.insert(s.bidder == s.secondbidder ? "outbid" : "kept");
}

void checkframe(TSeen& seen, int32_t& rows) {
  if (seen.faults.size() >= 3 || !cg || cg->gametype != cardtable::gtSchafkopf) return;
  const cardtable::TScoreSheet& sheet = cg->gs.sheet;
  for (; rows < sheet.sheetrows; ++rows) {
    int32_t sum = 0;
    for (int32_t p = 1; p <= 4; ++p) sum += sheet.sheetpoints[p][(rows + 1) % cardtable::SHEETROWS];
    if (sum != 0) seen.faults.push_back("game " + std::to_string(rows + 1) + " sums to " + std::to_string(sum));
  }
  if (cardtable::movecount != 0 || cg->gs.pendingmove) return;
  const int32_t n = cardsontable();
  if (n != 0 && n != SKCARDS)
    seen.faults.push_back("game " + std::to_string(sheet.sheetrows + 1) + ": " + std::to_string(n) + " cards, phase " +
                          std::to_string(cg->gs.phase) + "." + std::to_string(cg->gs.phasestate));
  const TSkState s = skState();
  note(seen, s);
  bool handsempty = true;
  for (int32_t p = 1; p <= 4; ++p) handsempty = handsempty && cardtable::spieler[p].anz == 0;
  if (handsempty && cardtable::spieler[SKTRICK].anz == 0 && cardtable::spieler[SKTALON].anz == 0 && n == SKCARDS) {
    ++seen.playedout;
    if (pilepoints() != 120) seen.faults.push_back("the trick piles hold " + std::to_string(pilepoints()) + " points");
  }
}

TMatchSetup setupof(const TCase& c, TSeen& seen, int32_t& rows) {
  casepage = TSkPage{};
  casepage.gamescaption = c.games;
  casepage.ramsch = c.ramsch;
  casepage.farbwenz = casepage.farbgeier = true;
  casepage.stillessolo = c.seed % 2 == 0;
  TMatchSetup s;
  s.game = cardtable::gtSchafkopf;
  s.players = 0;
  s.seed = c.seed;
  s.fps = 10;
  s.tickbudget = BUDGET;
  s.everyframe = [&seen, &rows] { checkframe(seen, rows); };
  return s;
}

void prepare(int32_t level) {
  schafkopfpage = pagefor;
  controller::host().seatstrength = [level](int32_t) { return level; };
}

struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> rows;
  std::array<int32_t, 5> totals{};
};

TResult play(const TCase& c, TSeen& seen) {
  int32_t rows = 0;
  TMatchDriver driver(setupof(c, seen, rows));
  prepare(c.level);
  TResult r;
  r.run = driver.playmatch();
  const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
  for (int32_t n = 1; n <= sheet.sheetrows; ++n) r.rows.push_back(sheet.sheettexts[n % cardtable::SHEETROWS].str());
  for (int32_t p = 1; p <= 4; ++p) r.totals[size_t(p)] = sheet.totals[p];
  schafkopfpage = nullptr;
  return r;
}

class SchafkopfMatches : public ::testing::Test {
protected:
  void SetUp() override { shell::connectlayers(); }
  testsupport::TProgram program;
};

} // namespace

TEST_F(SchafkopfMatches, SeededMatchesPlayEveryLevelToTheMatchResult) {
  TSeen seen;
  for (int32_t level = 1; level <= 3; ++level)
    for (bool ramsch : {false, true}) {
      const TCase c{level, ramsch, uint32_t(10 * level + ramsch), "12 Spiele"};
      SCOPED_TRACE("level " + std::to_string(level) + ", Ramsch " + std::to_string(ramsch));
      const TResult r = play(c, seen);
      if (std::getenv("DEZOD_SCHAFKOPF_ROWS"))
        for (const std::string& row : r.rows) std::printf("%s\n", row.c_str());
      for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
      EXPECT_EQ(r.run.reason, testsupport::TStop::MatchOver) << r.run.ticks << " frames, at " << r.run.stillat;
      EXPECT_EQ(r.run.games, 12);
      for (const std::string& f : seen.faults) ADD_FAILURE() << f;
      seen.faults.clear();
      int32_t sum = 0;
      for (int32_t p = 1; p <= 4; ++p) sum += r.totals[size_t(p)];
      EXPECT_EQ(sum, 0);
    }
  EXPECT_GT(seen.playedout, 0);
  std::string all;
  for (const std::string& k : seen.kinds) all += " " + k;
  for (const char* k : {"Sauspiel", "Farbsolo", "Kontra", "Re"})
    EXPECT_EQ(seen.kinds.count(k), 1u) << k << " was played; played:" << all;
}

// The Bettel, the Tout forms, the Wenz, the Ramsch and a second seat outbidding the first are rare: more seeds at the quick Normal
// level, every other one with Ramsch, until each came.
TEST_F(SchafkopfMatches, TheRareGamesArePlayedToo) {
  TSeen seen;
  const auto tout = [&] {
    return std::any_of(seen.kinds.begin(), seen.kinds.end(), [](const std::string& k) { return k.ends_with("Tout"); });
  };
  const auto all = [&] {
    for (const char* k : {"Bettel", "Wenz", "Ramsch", "outbid", "kept"})
      if (!seen.kinds.count(k)) return false;
    return tout();
  };
  for (uint32_t seed = 100; seed < 140 && !all(); ++seed) {
    const TResult r = play({2, seed % 2 == 1, seed, "12 Spiele"}, seen);
    for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
    EXPECT_EQ(r.run.reason, testsupport::TStop::MatchOver) << "seed " << seed << " at " << r.run.stillat;
    for (const std::string& f : seen.faults) ADD_FAILURE() << f;
    seen.faults.clear();
  }
  std::string played;
  for (const std::string& k : seen.kinds) played += " " + k;
  for (const char* k : {"Bettel", "Wenz", "Ramsch", "outbid", "kept"})
    EXPECT_EQ(seen.kinds.count(k), 1u) << k << "; played:" << played;
  EXPECT_TRUE(tout()) << played;
}

TEST_F(SchafkopfMatches, OneSeedPlaysOneMatch) {
  TSeen a, b;
  const TCase c{3, true, 7, "6 Spiele"};
  const TResult x = play(c, a), y = play(c, b);
  EXPECT_EQ(x.run.steps, y.run.steps);
  EXPECT_EQ(x.rows, y.rows);
}

namespace {

// The booked games from the stop on: each row's text and points.
std::vector<std::string> rest(TMatchDriver& d) {
  std::vector<std::string> rows;
  const controller::TCG& game = d.state();
  const int32_t before = game.gs.sheet.sheetrows;
  for (int64_t t = 0; t < BUDGET && !game.gs.matchover && framework::gamemode != 2; ++t) d.tick();
  for (int32_t n = before + 1; n <= game.gs.sheet.sheetrows; ++n) {
    std::string row = game.gs.sheet.sheettexts[n % cardtable::SHEETROWS].str();
    for (int32_t p = 1; p <= 4; ++p) row += " " + std::to_string(game.gs.sheet.sheetpoints[p][n % cardtable::SHEETROWS]);
    rows.push_back(row);
  }
  return rows;
}

} // namespace

// Saved at the first frame each kind of prompt stands open, a match loads into a fresh game and
// books the same rest.
TEST_F(SchafkopfMatches, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  testsupport::TempDir dir;
  TSeen seen;
  int32_t rows = 0;
  testsupport::TSaveStops stops;
  stops.setup = setupof({3, false, 21, "3 Spiele"}, seen, rows);
  stops.setup.everyframe = nullptr;
  stops.prepare = [] {
    framework::gamemode = 1;
    prepare(3);
  };
  stops.stop = [](const controller::TCG& game) {
    const bool asked = game.gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && game.gs.bubbleshown == 0;
    return asked ? int32_t(game.gs.bl.promptcode) : testsupport::NOSTOP;
  };
  stops.rest = rest;
  stops.scout = BUDGET;
  const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
  for (int32_t code : {spBid, spGame, spPlay})
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [&](const auto& st) { return st.kind == code; }), 1)
        << "prompt " << char(code) << " was asked";
  for (const testsupport::TSavedStop& st : saved) {
    SCOPED_TRACE(std::string("saved at prompt ") + char(st.kind) + ", frame " + std::to_string(st.frame));
    EXPECT_TRUE(st.atstop && st.saved && st.loaded);
    EXPECT_FALSE(st.unsaved.empty());
    EXPECT_EQ(st.afterload, st.unsaved) << "the loaded match books the same games";
  }
  schafkopfpage = nullptr;
}

// While seat 1's game prompt stands open, pointing at an option sorts its hand in that game's order
// ("!Passen" in the hearts Sauspiel's); no game is fixed by it, and the match plays on to its end.
TEST_F(SchafkopfMatches, PointingAtAGameSortsTheHandInItsOrder) {
  TSeen seen;
  int32_t rows = 0;
  TMatchDriver driver(setupof({3, false, 21, "12 Spiele"}, seen, rows));
  prepare(3);
  driver.startmatch();
  const controller::TCG& game = driver.state();
  bool previewed = false;
  for (int64_t t = 0; t < BUDGET && !previewed && !game.gs.matchover; ++t) {
    driver.tick();
    const cardtable::TTableRec& gs = game.gs;
    if (gs.phase != sphDeclare || gs.akspieler != 1 || gs.bl.promptcode != spGame || gs.inputstate != cardtable::isAwaiting)
      continue;
    for (const auto& [code, order] : {std::pair{int32_t(skWenz), skTrumpOrder(skWenz, 0)},
                                      std::pair{int32_t(saPass), skTrumpOrder(skSauspiel, SKHERZ)}}) {
      skPreviewOption(spGame, code);
      const cardtable::THand h = skHandOf(1);
      for (int32_t i = 1; i < h.anz; ++i) EXPECT_GE(order.of(h.k[i]), order.of(h.k[i + 1])) << "option " << code;
    }
    previewed = true;
  }
  ASSERT_TRUE(previewed) << "seat 1 never declared";
  for (int64_t t = 0; t < BUDGET && game.gs.phase == sphDeclare; ++t) driver.tick();
  if (game.gs.phase == sphBid) {
    EXPECT_EQ(skState().spiel.kind, skNone) << "the bidding goes on with no game fixed";
  }
  for (int64_t t = 0; t < BUDGET && !game.gs.matchover; ++t) driver.tick();
  EXPECT_TRUE(game.gs.matchover);
  EXPECT_TRUE(seen.faults.empty()) << seen.faults.front();
  schafkopfpage = nullptr;
}

// The strength figures: one level on seats 1 and 3 against another on seats 2 and 4, many matches;
// DEZOD_SCHAFKOPF_FIGURES=N plays N of them (off in the default run), DEZOD_SCHAFKOPF_LEVELS="3,1"
// names the two levels (the default: the Profi against the beginner), DEZOD_SCHAFKOPF_FIRSTSEED
// moves the seeds so that several runs can share a long series.
TEST_F(SchafkopfMatches, ProfiAgainstAnfaengerFigures) {
  const char* env = std::getenv("DEZOD_SCHAFKOPF_FIGURES");
  const int32_t matches = env ? std::atoi(env) : 0;
  if (matches <= 0) GTEST_SKIP() << "set DEZOD_SCHAFKOPF_FIGURES to play the series";
  int32_t odd = 3, even = 1;
  if (const char* levels = std::getenv("DEZOD_SCHAFKOPF_LEVELS"))
    if (std::sscanf(levels, "%d,%d", &odd, &even) != 2) odd = 3, even = 1;
  const char* first = std::getenv("DEZOD_SCHAFKOPF_FIRSTSEED");
  const uint32_t seed0 = first ? uint32_t(std::atoi(first)) : 5000u;
  int64_t strong = 0, weak = 0;
  std::array<int64_t, 5> seats{};
  int32_t won = 0;
  for (int32_t m = 0; m < matches; ++m) {
    TSeen seen;
    int32_t rows = 0;
    const TCase c{3, m % 2 == 1, seed0 + uint32_t(m), "12 Spiele"};
    TMatchDriver driver(setupof(c, seen, rows));
    schafkopfpage = pagefor;
    controller::host().seatstrength = [odd, even](int32_t seat) { return seat % 2 == 1 ? odd : even; };
    const testsupport::TMatchRun run = driver.playmatch();
    ASSERT_EQ(run.reason, testsupport::TStop::MatchOver);
    const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
    const int32_t a = sheet.totals[1] + sheet.totals[3], b = sheet.totals[2] + sheet.totals[4];
    strong += a, weak += b;
    won += a > b;
    for (int32_t p = 1; p <= 4; ++p) seats[size_t(p)] += sheet.totals[p];
  }
  schafkopfpage = nullptr;
  std::printf("Schafkopf: level %d (seats 1, 3) against level %d (seats 2, 4), %d matches of 12 games: "
              "points %lld : %lld, matches won by seats 1 and 3: %d (%.1f %%)\n",
              odd, even, matches, static_cast<long long>(strong), static_cast<long long>(weak), won,
              100.0 * won / matches);
  // Seat 1 plays at the top level whatever it is given, and so does its partner once the sides show:
  // seat 3 against seats 2 and 4 compares the two levels more fairly.
  std::printf("points by seat: %lld, %lld, %lld, %lld; seat 3 per match %.2f, seats 2 and 4 per match %.2f\n",
              static_cast<long long>(seats[1]), static_cast<long long>(seats[2]), static_cast<long long>(seats[3]),
              static_cast<long long>(seats[4]), double(seats[3]) / matches, double(seats[2] + seats[4]) / 2 / matches);
  if (odd > even) {
    EXPECT_GT(strong, weak);
  }
}
