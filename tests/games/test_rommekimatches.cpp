// Whole matches with the computer player on every seat: every one reaches its result without a
// consistency message and within the deal-length bound, and "Profi" beats "Anfänger" clearly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeki.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

// No deal lasts longer than this many frames at 50 frames a second (6 minutes 40 seconds on the
// table's clock); the longest of the 500 takes about 7 600.
constexpr int64_t DEALFRAMES = 20000;

TRommePage page;
TRommePage pagefor(bool) { return page; }
int32_t strengths[7] = {};
int32_t strengthof(int32_t seat) { return seat >= 1 && seat <= 6 ? strengths[seat] : KINORMAL; }

struct TRegisteredRomme {
  controller::Tk12Container melds;
  TRegisteredRomme() {
    k12 = &melds;
    controller::registergameunit(controller::gtRomme, rommeunit());
    rommepage = pagefor;
  }
  ~TRegisteredRomme() {
    rommepage = nullptr;
    controller::registergameunit(controller::gtRomme, {});
    k12 = nullptr;
  }
};

struct TMatchCase {
  bool gin = false;
  int32_t seats = 2, packs = 1, level = KINORMAL;
  bool positive = true;
  int32_t rules = 0; // which of the table rules below
  uint32_t seed = 1;
};

// Table rules the computer player must get along with: the first meld's minimum, the Joker's value
// and the check boxes of each game.
struct TTableRules {
  const char *firstmeld, *joker;
  bool aroundcorner, dupsuits, layoffothers;
  bool oklahoma, layoffknock, layoffgin;
};
constexpr TTableRules TABLERULES[] = {
    {"0 Punkte", "20 Punkte", false, false, false, false, false, false},
    {"40 Punkte", "20 Punkte", false, false, true, false, true, false},
    {"30 Punkte", "40 Punkte", true, true, false, true, false, false},
    {"20 Punkte", "15 Punkte", true, false, true, false, true, true},
};
constexpr int32_t TABLERULECOUNT = int32_t(std::size(TABLERULES));

std::string describe(const TMatchCase& c) {
  return std::string(c.gin ? "Gin" : "Dezod") + " seats " + std::to_string(c.seats) + " packs " +
         std::to_string(c.packs) + (c.positive ? " positive" : " negative") + " level " + std::to_string(c.level) +
         " rules " + std::to_string(c.rules) + " seed " + std::to_string(c.seed);
}

// The matches: Dezod by seats, packs, scoring, strength and table rules, Gin Rummy by strength and
// its rules.
TMatchCase matchcase(int32_t i) {
  TMatchCase c;
  c.seed = uint32_t(1000 + i);
  c.level = KIBEGINNER + i % 3;
  c.rules = (i / 7) % TABLERULECOUNT;
  if (i % 5 == 4) {
    c.gin = true;
    return c;
  }
  c.seats = 2 + (i / 3) % 5;
  // One pack deals at most three hands with a talon to draw from.
  c.packs = std::max(c.seats <= 3 ? 1 : 2, 1 + (i / 15) % 3);
  c.positive = (i / 45) % 2 == 0;
  return c;
}

// One deal played to its end; the match is one deal long.
testsupport::TMatchRun play(const TMatchCase& c) {
  page = TRommePage{};
  page.playersentry = c.seats - 1;
  page.packsentry = c.packs;
  page.scoringentry = c.positive ? 1 : 2;
  page.roundscaption = "1 Runde";
  page.roundschosen = true;
  const TTableRules& r = TABLERULES[c.rules];
  page.firstmeldcaption = r.firstmeld;
  page.jokercaption = r.joker;
  page.aroundcorner = r.aroundcorner, page.dupsuits = r.dupsuits, page.layoffothers = r.layoffothers;
  page.oklahoma = r.oklahoma, page.layoffknock = r.layoffknock, page.layoffgin = r.layoffgin;
  testsupport::TMatchSetup setup;
  setup.game = c.gin ? controller::gtGinRummy : controller::gtRomme;
  setup.players = c.seats;
  setup.seed = c.seed;
  setup.tickbudget = DEALFRAMES;
  testsupport::TMatchDriver driver(setup);
  for (int32_t s = 1; s <= 6; ++s) strengths[s] = c.level;
  controller::host().seatstrength = strengthof;
  return driver.playmatch();
}

constexpr int32_t SHARDS = 10;
// A longer hunt by hand: DEZOD_KIMATCHES=5000.
const int32_t MATCHES = [] {
  const char* n = std::getenv("DEZOD_KIMATCHES");
  return n ? std::atoi(n) : 500;
}();
// No computer seat thinks, and no card flies, this long with nothing moving on (10 s on the table's
// clock): a prompt the seat cannot answer shows here long before the deal's bound.
constexpr int64_t STILLFRAMES = 500;

class KiMatches : public ::testing::TestWithParam<int32_t> {};

TEST_P(KiMatches, EveryMatchReachesItsResultWithoutAConsistencyMessage) {
  TRegisteredRomme unit;
  for (int32_t i = GetParam(); i < MATCHES; i += SHARDS) {
    const TMatchCase c = matchcase(i);
    const testsupport::TMatchRun run = play(c);
    EXPECT_EQ(run.reason, testsupport::TStop::MatchOver) << describe(c) << " after " << run.ticks << " frames";
    EXPECT_LE(run.longeststill, STILLFRAMES) << describe(c) << ": " << run.stillat;
    for (const std::string& m : run.messages) ADD_FAILURE() << describe(c) << ": " << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, KiMatches, ::testing::Range(0, SHARDS));

// "Profi" deals of the long hunts that once went on to the bound: two seats passing Jokers to each
// other through the discard pile; a seat of nothing but Jokers keeping them back, or taking the other
// one's Joker from the pile when no meld takes one any more; seats of one or two cards that none could
// ever lay, the talon going round for ever; seats holding more Jokers than they could meld; a seat of
// a few cards keeping its Joker back at low danger for ever; and seats each holding back the cards
// another waits for.
TEST(KiMatchesOnceEndless, EveryDealEndsWithinTheBound) {
  TRegisteredRomme unit;
  const TMatchCase cases[] = {
      {false, 2, 3, KIPRO, false, 1, 2607}, {false, 2, 2, KIPRO, true, 1, 5517},
      {false, 2, 3, KIPRO, false, 1, 5937}, {false, 2, 3, KIPRO, true, 1, 1572},
      {false, 3, 1, KIPRO, false, 0, 4560}, {false, 3, 1, KIPRO, false, 3, 3210},
      {false, 2, 2, KIPRO, true, 1, 12717}, {false, 2, 3, KIPRO, true, 1, 18312},
      {false, 3, 3, KIPRO, false, 1, 14760}, {false, 3, 1, KIPRO, false, 1, 8880},
      {false, 3, 1, KIPRO, false, 0, 6630}, {false, 3, 1, KIPRO, false, 0, 20040},
  };
  for (const TMatchCase& c : cases) {
    const testsupport::TMatchRun run = play(c);
    EXPECT_EQ(run.reason, testsupport::TStop::MatchOver) << describe(c) << " after " << run.ticks << " frames";
    for (const std::string& m : run.messages) ADD_FAILURE() << describe(c) << ": " << m;
  }
}

// What a match leaves behind: every step it went through, its length, the game list, the table and
// where the random numbers stand.
struct TMatchTrace {
  std::vector<std::string> steps;
  int64_t ticks = 0;
  std::vector<int32_t> totals;
  std::vector<std::string> table;
  cardtable::TRndState rnd;
  bool operator==(const TMatchTrace&) const = default;
};

std::string firstdifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return "step " + std::to_string(i) + ": " + a[i] + " against " + b[i];
  return a.size() == b.size() ? "the same steps" : "one run has more steps";
}

// A match of rounds deals with two packs; the page set for it.
testsupport::TMatchSetup twopackmatch(bool gin, int32_t seats, uint32_t seed, int32_t rounds) {
  page = TRommePage{};
  page.playersentry = seats - 1;
  page.packsentry = 2;
  page.roundscaption = std::to_string(rounds) + (rounds == 1 ? " Runde" : " Runden");
  page.roundschosen = true;
  testsupport::TMatchSetup setup;
  setup.game = gin ? controller::gtGinRummy : controller::gtRomme;
  setup.players = seats;
  setup.seed = seed;
  setup.tickbudget = rounds * DEALFRAMES;
  return setup;
}

// Three deals of a seeded run of the program, the seats playing the three strengths in turn.
TMatchTrace seededmatch(bool gin, int32_t seats, uint32_t seed) {
  testsupport::TMatchSetup setup = twopackmatch(gin, seats, seed, 3);
  setup.seededrun = true;
  testsupport::TMatchDriver driver(setup);
  for (int32_t s = 1; s <= 6; ++s) strengths[s] = KIBEGINNER + s % 3;
  controller::host().seatstrength = strengthof;
  const testsupport::TMatchRun run = driver.playmatch();
  EXPECT_EQ(run.reason, testsupport::TStop::MatchOver) << "seed " << seed;
  EXPECT_EQ(run.games, 3) << "seed " << seed;
  TMatchTrace t{run.steps, run.ticks, {}, {}, cardtable::rndget()};
  for (int32_t p = 1; p <= seats; ++p) t.totals.push_back(driver.state().gs.sheet.totals[p]);
  for (int32_t st = 1; st <= cardtable::STACKCOUNT; ++st) {
    std::string cards;
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i)
      cards += " " + std::to_string(cardtable::spieler[st].k[i].code.t) + "." + std::to_string(cardtable::spieler[st].k[i].code.f);
    t.table.push_back(cards);
  }
  return t;
}

// A seeded match is the same match every time it is played: the same deals, the same answers of
// every computer seat, the same frames.
TEST(KiMatchesSeeded, OneSeedPlaysTheSameMatchTwice) {
  TRegisteredRomme unit;
  struct TCase {
    bool gin;
    int32_t seats;
    uint32_t seed;
  };
  for (const TCase& c : {TCase{false, 2, 31}, TCase{false, 4, 32}, TCase{false, 6, 33}, TCase{true, 2, 34}}) {
    SCOPED_TRACE(std::string(c.gin ? "Gin" : "Dezod") + " seats " + std::to_string(c.seats));
    const TMatchTrace first = seededmatch(c.gin, c.seats, c.seed), second = seededmatch(c.gin, c.seats, c.seed);
    EXPECT_GT(first.steps.size(), 100u);
    EXPECT_TRUE(first == second) << firstdifference(first.steps, second.steps);
    EXPECT_FALSE(first == seededmatch(c.gin, c.seats, c.seed + 100)) << "another seed plays another match";
  }
}

// Strength on real deals: the seats of the first side play "Profi", the others "Anfänger". A deal
// counts for the side whose seat leads the game list after it; a void Gin deal for nobody.
struct TSideScore {
  int32_t profi = 0, beginner = 0;
};

TSideScore playside(bool gin, int32_t seats, uint32_t firstseed, int32_t deals) {
  TSideScore score;
  for (int32_t n = 0; n < deals; ++n) {
    const testsupport::TMatchSetup setup = twopackmatch(gin, seats, firstseed + uint32_t(n), 1);
    testsupport::TMatchDriver driver(setup);
    for (int32_t s = 1; s <= 6; ++s) strengths[s] = s % 2 == 1 ? KIPRO : KIBEGINNER;
    controller::host().seatstrength = strengthof;
    const testsupport::TMatchRun run = driver.playmatch();
    EXPECT_EQ(run.reason, testsupport::TStop::MatchOver) << "seed " << setup.seed;
    const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
    int32_t lead = 0;
    bool tie = false;
    for (int32_t p = 1; p <= seats; ++p) {
      if (lead == 0 || sheet.totals[p] > sheet.totals[lead]) lead = p, tie = false;
      else if (sheet.totals[p] == sheet.totals[lead]) tie = true;
    }
    if (tie) continue;
    ++(lead % 2 == 1 ? score.profi : score.beginner);
  }
  return score;
}

constexpr int32_t STRENGTHSHARDS = 3;

class KiStrength : public ::testing::TestWithParam<int32_t> {};

// Over 300 Gin deals (100 a shard) "Profi" wins three in four of those decided (184 to 61, 55
// void); each shard must reach 60 in a hundred.
TEST_P(KiStrength, ProfiBeatsAnfaengerAtGinRummy) {
  TRegisteredRomme unit;
  const TSideScore s = playside(true, 2, 5000 + uint32_t(GetParam()) * 100, 100);
  EXPECT_GT(s.profi * 100, (s.profi + s.beginner) * 60) << s.profi << " to " << s.beginner;
}

// Two "Profi" seats against two "Anfänger" seats at a Dezod table of four, 300 deals: the "Profi"
// side leads the game list after seven deals in ten (212 to 82, 6 tied); each shard must reach 55
// in a hundred.
TEST_P(KiStrength, ProfiBeatsAnfaengerAtDezodWithFourSeats) {
  TRegisteredRomme unit;
  const TSideScore s = playside(false, 4, 7000 + uint32_t(GetParam()) * 100, 100);
  EXPECT_GT(s.profi * 100, (s.profi + s.beginner) * 55) << s.profi << " to " << s.beginner;
}

INSTANTIATE_TEST_SUITE_P(Shards, KiStrength, ::testing::Range(0, STRENGTHSHARDS));

} // namespace

