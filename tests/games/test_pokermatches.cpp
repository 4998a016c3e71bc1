// Whole Poker matches on the headless driver, the game's own computer player on every seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokerflow.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

// The chips' money over seats, bank and pot, and the cards on hands, deck and board.
int32_t allmoney() {
  int32_t m = 0;
  // Covers all places, so moving chips from a seat to the pot does not change the sum; a change
  // means that chips were made or lost.
  for (int32_t p = 1; p <= CHIPPLACES; ++p) m += pkSeatMoney(chipplaces, p);
  return m;
}

int32_t tablecards(int32_t seats) {
  int32_t n = cardtable::spieler[11].anz + cardtable::spieler[12].anz;
  for (int32_t p = 1; p <= seats; ++p) n += cardtable::spieler[p].anz;
  return n;
}

struct TCase {
  int32_t seats = 6, level = 2;
  TPokerLimit limit = plNoLimit;
  uint32_t seed = 1;
  int32_t (*levels)(int32_t seat) = nullptr; // each seat's level, in place of level
};

struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  std::vector<int32_t> money;
};

// Plays one match with the given settings and checks chips and cards while it runs. Faults are
// gathered as text for the caller to report, so a measuring run can leave them aside.
TResult play(const TCase& c) {
  TResult out;
  pokerchosenlimit = c.limit;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtPoker;
  setup.players = c.seats;
  setup.seed = c.seed;
  setup.fps = 10;
  setup.tickbudget = 400000;
  // Below 0 until chips are first seen; that first positive sum is then the amount later frames
  // must show.
  int32_t total = -1;
  setup.everyframe = [&] {
    // After three faults the checks stop, so one lasting error does not fill the list with a line
    // per frame. Frames without a running Poker game are passed over.
    if (out.faults.size() >= 3 || !cg || cg->gametype != controller::gtPoker) return;
    const int32_t m = allmoney();
    if (total < 0 && m > 0) total = m;
    if (total >= 0 && m != total)
      out.faults.push_back("hand " + std::to_string(cg->gs.sheet.sheetrows + 1) + ": money " + std::to_string(m) +
                           " of " + std::to_string(total));
    // Cards are counted with none moving and no move pending; at such a moment either the whole
    // pack of 52 is on the table or none of it.
    if (cardtable::movecount == 0 && !cg->gs.pendingmove && tablecards(c.seats) != 0 && tablecards(c.seats) != 52)
      out.faults.push_back("hand " + std::to_string(cg->gs.sheet.sheetrows + 1) + ": " +
                           std::to_string(tablecards(c.seats)) + " cards" + [&] {
                             std::string t;
                             for (int32_t st : {1, 2, 3, 4, 5, 6, 11, 12}) t += " " + std::to_string(cardtable::spieler[st].anz);
                             return t + " phase " + std::to_string(cg->gs.phase) + "." + std::to_string(cg->gs.phasestate);
                           }());
  };
  testsupport::TMatchDriver driver(setup);
  const int32_t level = c.level;
  const auto levels = c.levels;
  // Captures copies, so the function does not depend on c for as long as the host keeps it. A
  // levels function, if set, takes precedence over the single level.
  controller::host().seatstrength = [level, levels](int32_t seat) { return levels ? levels(seat) : level; };
  out.run = driver.playmatch();
  for (int32_t p = 1; p <= c.seats; ++p) out.money.push_back(pkSeatMoney(chipplaces, p));
  // The chosen limit is a global, so it is put back for whichever test runs next.
  pokerchosenlimit = plNoLimit;
  return out;
}

TEST(PokerMatches, SeededMatchesEndSoundAtEveryLevelAndLimit) {
  for (TPokerLimit limit : {plNoLimit, plPotLimit, plSplitLimit})
    for (int32_t level = 1; level <= 3; ++level) {
      // Level 2 plays heads-up and the other two with six seats, so both table sizes are covered.
      // The seed differs for each pair of limit and level.
      const TCase c{level == 2 ? 2 : 6, level, limit, uint32_t(level + 3 * limit)};
      SCOPED_TRACE("limit " + std::to_string(limit) + ", level " + std::to_string(level));
      const TResult r = play(c);
      for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
      for (const std::string& f : r.faults) ADD_FAILURE() << f;
      EXPECT_EQ(r.run.reason, testsupport::TStop::MatchOver) << r.run.ticks << " frames, at " << r.run.stillat;
      EXPECT_GE(r.run.games, 1);
    }
}

TEST(PokerMatches, OneSeedPlaysOneMatch) {
  const TCase c{4, 2, plPotLimit, 5};
  // The second match starts from whatever the first left behind, so state that leaks between
  // matches and changes the play shows up here too.
  const TResult a = play(c), b = play(c);
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.money, b.money);
}

} // namespace

namespace {

// Strength (opt-in, DEZOD_POKER_STRENGTH_SEEDS matches per level, 20 unless set): the local seat
// plays at "Profi" against five opponents of one level; how often it wins the match.
TEST(PokerMatches, DISABLED_ProfiAgainstEachLevel) {
  const char* n = std::getenv("DEZOD_POKER_STRENGTH_SEEDS");
  // Unset, zero, negative or non-numeric text gives 20 matches, as atoi returns 0 for text without
  // a number.
  const uint32_t seeds = n && std::atoi(n) > 0 ? uint32_t(std::atoi(n)) : 20;
  for (int32_t level = 1; level <= 3; ++level) {
    int32_t won = 0;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      const TResult r = play({6, level, plNoLimit, 1000 + seed});
      ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver);
      // Seat 1 wins if it has money and at least four of the six seats have none; one other seat
      // may still hold a remainder.
      won += r.money[0] > 0 && std::count(r.money.begin(), r.money.end(), 0) >= 4 ? 1 : 0;
    }
    std::printf("Profi against level %d: %d of %u matches won (a fair share is 1 in 6)\n", level, won, seeds);
    int32_t headsup = 0;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      const TResult r = play({2, level, plNoLimit, 3000 + seed});
      ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver);
      headsup += r.money[0] > r.money[1] ? 1 : 0;
    }
    std::printf("Profi heads-up against level %d: %d of %u matches won\n", level, headsup, seeds);
  }
}

// Strength (opt-in, DEZOD_POKER_STRENGTH_SEEDS matches, 20 unless set): Profis on the odd seats
// against beginners on the even ones; whose seat ends the match richest, and the money of each.
TEST(PokerMatches, DISABLED_ProfiSeatsAgainstBeginnerSeats) {
  const char* n = std::getenv("DEZOD_POKER_STRENGTH_SEEDS");
  const uint32_t seeds = n && std::atoi(n) > 0 ? uint32_t(std::atoi(n)) : 20;
  for (const auto& [weak, name] : {std::pair{1, "Anfänger"}, {2, "Normal"}}) {
    std::array<int32_t, 2> richest{}, money{};
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      TCase c{6, 0, plNoLimit, 2000 + seed};
      // The two lambdas have different types; the plus sign turns both into plain function
      // pointers, so that the conditional has one type. The level of 0 in c is not used once
      // levels is set.
      c.levels = weak == 1 ? +[](int32_t seat) { return seat % 2 == 1 ? 3 : 1; } : +[](int32_t seat) { return seat % 2 == 1 ? 3 : 2; };
      const TResult r = play(c);
      ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver);
      // Index 0 is seat 1, so an even index is an odd seat, a Profi. On a tie max_element takes
      // the first, which is the lower seat.
      const size_t top = size_t(std::max_element(r.money.begin(), r.money.end()) - r.money.begin());
      ++richest[top % 2];
      for (size_t p = 0; p < r.money.size(); ++p) money[p % 2] += r.money[p];
    }
    std::printf("Profi seats against %s seats, %u matches: richest at the end %d against %d; money %d against %d\n",
                name, seeds, richest[0], richest[1], money[0], money[1]);
  }
}

} // namespace

namespace {

// A match learnt in "learn.comp.win" fills the store with the winners' decisions; the next match
// plays from it after the flop and still ends sound.
TEST(PokerMatches, TheLearningStoreFillsAndIsPlayedFrom) {
  pokerbrain.clear();
  pokerbrain.learning = true;
  pokerbrain.mode = bmCompWin;
  TResult r = play({4, 2, plNoLimit, 8});
  // Switched off before the checks, because a failing ASSERT leaves the test at once and would
  // keep learning on for later tests.
  pokerbrain.learning = false;
  pokerbrain.mode = bmOff;
  EXPECT_EQ(r.run.reason, testsupport::TStop::MatchOver);
  ASSERT_GT(pokerbrain.storecount(), 0);
  for (int32_t i = 0; i < pokerbrain.storecount(); ++i) {
    const TPokerSample& s = pokerbrain.sample(i);
    EXPECT_GE(s.situation.seat, 1);
    EXPECT_LE(s.situation.seat, 4);
    EXPECT_GE(s.action, saFoldCheck);
    EXPECT_LE(s.action, saAllIn);
  }
  r = play({4, 3, plPotLimit, 9});
  for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
  for (const std::string& f : r.faults) ADD_FAILURE() << f;
  EXPECT_EQ(r.run.reason, testsupport::TStop::MatchOver);
  // Emptied again so that later tests do not play from these samples.
  pokerbrain.clear();
}

} // namespace
