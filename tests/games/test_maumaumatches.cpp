// Whole Mau Mau matches on the headless driver, the game's own computer player on every seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/ingamecontrols.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/rummy/maumau.h"
#include "games/rummy/maumauflow.h"
#include "games/rummy/maumaurules.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

// The table's cards, counted on the hands, the talon, the pile and the stack the pile's top card
// waits on while the talon is made anew.
std::map<std::pair<int, int>, int> tablecards(int32_t seats) {
  std::map<std::pair<int, int>, int> n;
  std::vector<int32_t> stacks{11, 12, 13};
  for (int32_t p = 1; p <= seats; ++p) stacks.push_back(p);
  for (int32_t st : stacks)
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i)
      ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  return n;
}

struct TCase {
  int32_t seats = 4, level = 2;
  uint32_t seed = 1;
  TMauMauPage page; // playersentry follows seats
};

TMauMauPage casepage;
TMauMauPage pagefor() { return casepage; }

struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  std::vector<int32_t> totals;
};

TResult play(const TCase& c) {
  TResult out;
  casepage = c.page;
  casepage.playersentry = c.seats - 1;
  maumaupage = pagefor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtMaumau;
  setup.players = c.seats;
  setup.seed = c.seed;
  setup.fps = 10;
  setup.tickbudget = 400000;
  TMauMauState s;
  int32_t players = 0;
  maumauReadPage(casepage, s, players);
  std::map<std::pair<int, int>, int> deck;
  for (const cardtable::TCard& k : maumauDeckCards(s.decks)) ++deck[{k.t, k.f}];
  setup.everyframe = [&] {
    if (out.faults.size() >= 3 || cardtable::movecount != 0) return;
    const std::string deal = "deal " + std::to_string(cg->gs.sheet.sheetrows + 1);
    if (tablecards(c.seats) != deck) out.faults.push_back(deal + ": the deck is not whole");
    // Once the talon is made anew the pile's top card is back on the pile.
    if (maumauState().refillstage == 0 && cardtable::spieler[13].anz != 0)
      out.faults.push_back(deal + ": a card stays aside after the talon was made anew");
  };
  testsupport::TMatchDriver driver(setup);
  const int32_t level = c.level;
  controller::host().seatstrength = [level](int32_t) { return level; };
  out.run = driver.playmatch();
  for (int32_t p = 1; p <= c.seats; ++p) out.totals.push_back(driver.state().gs.sheet.totals[p]);
  maumaupage = nullptr;
  return out;
}

std::string describe(const TCase& c) {
  return std::to_string(c.seats) + " seats, level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed);
}

void checkmatch(const TCase& c) {
  SCOPED_TRACE(describe(c));
  const TResult r = play(c);
  for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
  for (const std::string& f : r.faults) ADD_FAILURE() << f;
  ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver) << "after " << r.run.ticks << " frames, " << r.run.games
                                                          << " deals, still at " << r.run.stillat;
  EXPECT_GE(r.run.games, 1);
}

} // namespace

// The first start's rules at every seat count and strength.
TEST(MauMauMatches, EverySeatCountAndLevelPlaysToTheMatchResult) {
  games::registerallgames();
  for (int32_t seats = 2; seats <= 6; ++seats)
    for (int32_t level = 1; level <= 3; ++level) checkmatch({seats, level, uint32_t(seats * 10 + level), {}});
}

// The options that change play: two packs, negative scoring, skips that stack, a play-again card,
// no reshuffle, no last-card rule, Eight not on Eight, a rounds limit.
TEST(MauMauMatches, TheRulesOptionsPlayToo) {
  games::registerallgames();
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    TCase c;
    c.seed = seed;
    c.seats = 2 + int32_t(seed % 5);
    c.level = 1 + int32_t(seed % 3);
    TMauMauPage& p = c.page;
    p.decksentry = 1 + int32_t(seed % 2);
    p.scoringentry = 1 + int32_t(seed / 2 % 2);
    p.stackskipentry = 1 + int32_t(seed / 3 % 2);
    p.stackdrawentry = 1 + int32_t(seed / 4 % 2);
    p.specialentries[msPlayAgain] = seed % 3 == 0 ? 7 : 13; // the Seven plays again
    p.reshuffle = seed % 4 != 1;
    p.maurule = seed % 5 != 2;
    p.wishonwish = seed % 2 == 0;
    p.sortentry = 1 + int32_t(seed % 2);
    p.handsizeentry = 1 + int32_t(seed % 5);
    p.roundschosen = seed % 3 != 1;
    p.roundscaption = "3 Runden";
    p.pointscaption = "200 Punkte";
    checkmatch(c);
  }
}

TEST(MauMauMatches, TheSameSeedPlaysTheSameMatch) {
  games::registerallgames();
  const TCase c{3, 2, 7, {}};
  const TResult a = play(c), b = play(c);
  ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver);
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.totals, b.totals);
}

// Strength: "Profi" seats against "Anfänger" seats over many matches; opt in with
// DEZOD_STRENGTH=1 (the figures are printed).
TEST(MauMauMatches, ProfiBeatsAnfaenger) {
  if (!std::getenv("DEZOD_STRENGTH")) GTEST_SKIP() << "set DEZOD_STRENGTH=1 for the long series";
  games::registerallgames();
  int64_t profi = 0, beginner = 0;
  int32_t profiwins = 0, beginnerwins = 0;
  constexpr int32_t MATCHES = 200;
  for (uint32_t seed = 1; seed <= MATCHES; ++seed) {
    // Seats 1 and 2 play at "Profi" (seat 1 always does), seat 3 at "Anfänger".
    TCase c{3, 1, seed, {}};
    casepage = c.page;
    casepage.playersentry = 2;
    maumaupage = pagefor;
    testsupport::TMatchSetup setup;
    setup.game = controller::gtMaumau;
    setup.players = 3;
    setup.seed = seed;
    setup.fps = 10;
    setup.tickbudget = 400000;
    testsupport::TMatchDriver driver(setup);
    controller::host().seatstrength = [](int32_t seat) { return seat == 3 ? 1 : 3; };
    const testsupport::TMatchRun run = driver.playmatch();
    ASSERT_EQ(run.reason, testsupport::TStop::MatchOver);
    const auto& t = driver.state().gs.sheet.totals;
    profi += t[2];
    beginner += t[3];
    profiwins += t[2] > t[3];
    beginnerwins += t[3] > t[2];
    maumaupage = nullptr;
  }
  std::printf("Mau Mau, %d matches of 3 seats: Profi seat 2 %lld points, %d matches ahead; Anfaenger seat 3 %lld "
              "points, %d matches ahead\n",
              MATCHES, static_cast<long long>(profi), profiwins, static_cast<long long>(beginner), beginnerwins);
  EXPECT_GT(profi, beginner);
  EXPECT_GT(profiwins, beginnerwins);
}

// The info panel follows the deal: one mark a penalty unit, of the units' kind, the suit to follow
// while no penalty waits, and the arrow of the play direction.
TEST(MauMauMatches, TheInfoPanelShowsThePenaltiesTheSuitAndTheDirection) {
  games::registerallgames();
  casepage = TMauMauPage{};
  casepage.playersentry = 3;
  maumaupage = pagefor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtMaumau;
  setup.players = 4;
  setup.seed = 11;
  setup.fps = 10;
  setup.tickbudget = 400000;
  testsupport::TMatchDriver driver(setup);
  controller::host().seatstrength = [](int32_t) { return 2; };
  const auto shown = controller::host().showinfomarks;
  std::vector<std::string> faults;
  std::map<int, int> marks;
  bool reversed = false;
  controller::host().showinfomarks = [&](const controller::TInfoMarks& m) {
    shown(m);
    const TMauMauState s = maumauState();
    const controller::TPanelMark kind = s.pendingkind == msSkip ? controller::pmSitOut : controller::pmDraw;
    int32_t n = 0;
    for (int32_t i = 1; i <= controller::MARKSLOTS; ++i) {
      n += m.slots[size_t(i)] != controller::pmNone;
      if (m.slots[size_t(i)] != controller::pmNone && m.slots[size_t(i)] != kind) faults.push_back("a mark of the other kind");
    }
    if (n != std::clamp(s.pending, 0, controller::MARKSLOTS)) faults.push_back("marks do not count the units");
    if ((m.suit != 0) != (s.pending <= 0)) faults.push_back("the suit shows beside the penalty");
    if (m.direction != s.direction) faults.push_back("the arrow is not the play direction");
    ++marks[m.slots[1]];
    reversed = reversed || m.direction == DIRDOWN;
  };
  const testsupport::TMatchRun run = driver.playmatch();
  maumaupage = nullptr;
  ASSERT_EQ(run.reason, testsupport::TStop::MatchOver);
  for (size_t i = 0; i < faults.size() && i < 3; ++i) ADD_FAILURE() << faults[i];
  EXPECT_GT(marks[controller::pmDraw], 0);
  EXPECT_GT(marks[controller::pmSitOut], 0);
  EXPECT_GT(marks[controller::pmNone], 0);
  EXPECT_TRUE(reversed);
}
