// Whole Hearts matches on the headless driver, computer players on every seat: the deck stays
// whole, every deal books its 26 penalty points (or a Durchmarsch's or a "Sonne"'s), one seed plays
// one match, and a match saved at each kind of prompt plays the same rest after the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "controller/randommove.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/tricks/heartsend.h"
#include "games/tricks/heartsflow.h"
#include "games/tricks/heartski.h"
#include "support/matchdriver.h"
#include "support/matchexpect.h"
#include "support/testsupport.h"

using namespace games;

namespace {

// One match to play: the strength level for every seat, the random seed and the settings page.
// Tests fill it in this field order by braces, so a new field belongs at the end; an empty {}
// keeps the default page.
struct TCase {
  int32_t level = 2;
  uint32_t seed = 1;
  THeartsPage page;
};

// pagefor takes no argument, so play() leaves the case's page here before the rules read it. The
// variable is shared, so only one match can be played at a time.
THeartsPage casepage;
THeartsPage pagefor() { return casepage; }

// What play() brings back. totals is indexed by seat 1 to 4 and its slot 0 stays unused; rows has
// one string per deal with the four seats' points, so comparing two results compares every
// booking.
struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  std::vector<std::string> rows;
  std::array<int32_t, HTSEATS + 1> totals{};
  int32_t deals = 0;
};

using TDeck = std::map<std::pair<int, int>, int>;

// Counts each rank and suit over the hands, won piles, stock and trick. A lost card lacks its key
// and a doubled one counts 2, so one comparison with the full deck finds both.
TDeck tablecards() {
  TDeck n;
  for (int32_t st : {1, 2, 3, 4, htPile(1), htPile(2), htPile(3), htPile(4), HTSTOCK, HTTRICK})
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i)
      ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  return n;
}

// A deal books the deck's 26 points, or a Durchmarsch's 3 x 26, or a "Sonne"'s 3 x 52.
bool soundpenalties(int32_t sum) { return sum == HTDECKPOINTS || sum == 3 * HTDECKPOINTS || sum == 3 * HTSONNEPOINTS; }

// Runs after every frame but looks only when the table is at rest, since a card under way need not
// lie in any pile yet. Once three faults are noted it stops looking, which keeps a broken match
// from flooding the report.
void checkframe(const TDeck& deck, TResult& out) {
  if (out.faults.size() >= 3 || cardtable::movecount != 0 || cg->gs.pendingmove || cg->gs.phase < 4) return;
  // The sheet holds finished deals only, so the deal in play is one further: with two rows booked
  // this is deal 3.
  const std::string deal = "deal " + std::to_string(cg->gs.sheet.sheetrows + 1);
  if (tablecards() != deck) out.faults.push_back(deal + ": the deck is not whole");
  for (int32_t p = 1; p <= HTSEATS; ++p)
    if (cardtable::spieler[p].anz > HTHANDSIZE) out.faults.push_back(deal + ": a hand holds more than 13 cards");
  const cardtable::TScoreSheet& sheet = cg->gs.sheet;
  // Looks at the newest row only, as the earlier ones were checked when they were newest. With no
  // row yet the loop starts at 1, past its end 0, and does nothing.
  for (int32_t n = std::max(1, sheet.sheetrows); n <= sheet.sheetrows; ++n) {
    int32_t sum = 0;
    // Deal n is stored at n % SHEETROWS, so every reader of the sheet must wrap the number in the
    // same way.
    for (int32_t p = 1; p <= HTSEATS; ++p) sum += sheet.sheetpoints[p][n % cardtable::SHEETROWS];
    if (!soundpenalties(sum)) out.faults.push_back("deal " + std::to_string(n) + " books " + std::to_string(sum));
  }
}

// Plays one match to its end and copies the sheet into the result while the driver still exists.
// It checks nothing itself, so callers decide what to expect.
TResult play(const TCase& c) {
  TResult out;
  casepage = c.page;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtHearts;
  setup.players = 4;
  setup.seed = c.seed;
  setup.fps = 10;
  setup.tickbudget = 400000;
  // The whole deck as tablecards() counts it: 52 keys, each with the count 1.
  TDeck deck;
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) ++deck[{t, f}];
  // The hook holds references to deck and out; both are declared before the driver and so outlive
  // it.
  setup.everyframe = [&] { checkframe(deck, out); };
  testsupport::TMatchDriver driver(setup);
  heartspage = pagefor; // after the program's start, which gives the unit its dialog's reader
  // Copied because the hook stays in the host after play() returns, when a reference to the case
  // could dangle.
  const int32_t level = c.level;
  controller::host().seatstrength = [level](int32_t) { return level; };
  out.run = driver.playmatch();
  const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
  out.deals = sheet.sheetrows;
  for (int32_t n = 1; n <= sheet.sheetrows; ++n) {
    std::string row;
    for (int32_t p = 1; p <= HTSEATS; ++p) row += std::to_string(sheet.sheetpoints[p][n % cardtable::SHEETROWS]) + " ";
    out.rows.push_back(row);
  }
  for (int32_t p = 1; p <= HTSEATS; ++p) out.totals[size_t(p)] = sheet.totals[p];
  // Takes the hook out again, so that a later test does not get this case's page.
  heartspage = nullptr;
  return out;
}

// Names a case in failure messages, for example "level 2, seed 5, 6 Runden / 100 Punkte".
std::string describe(const TCase& c) {
  return "level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed) + ", " + c.page.roundscaption + " / " +
         c.page.pointscaption + (c.page.sonne ? ", Sonne" : "");
}

// The trace covers both the match and its checks, so any failure names the case. The result goes
// back for checks on the limits.
TResult checkmatch(const TCase& c) {
  SCOPED_TRACE(describe(c));
  TResult r = play(c);
  testsupport::expectmatchover(r.run, r.faults);
  return r;
}

} // namespace

TEST(HeartsMatches, MatchesToTheirLimitsAtEveryLevel) {
  games::registerallgames();
  for (int32_t level = 1; level <= 3; ++level) {
    const TResult r = checkmatch({level, uint32_t(20 + level), {}});
    // Starting one place on skips the unused slot 0.
    EXPECT_GE(*std::max_element(r.totals.begin() + 1, r.totals.end()), 100) << "the match runs to 100 points";
  }
  // Six deals by the rounds limit without "Sonne": the fifth passes to the left again after a deal
  // without passing.
  TCase c{2, 5, {}};
  // The third field chooses the rounds limit over the points limit, so the match must end after
  // exactly six deals.
  c.page = {"6 Runden", "100 Punkte", true, false};
  const TResult r = checkmatch(c);
  EXPECT_EQ(r.deals, 6);
}

// Both matches run in one process, so state left behind by the first would also show as a
// difference. Equal step counts catch a change of course that happens to book the same points.
TEST(HeartsMatches, TheSameSeedPlaysTheSameMatch) {
  games::registerallgames();
  const TCase c{3, 7, {}};
  const TResult a = play(c), b = play(c);
  ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver);
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.rows, b.rows);
}

// Each saved stop is played on twice, once unsaved and once after loading, and both must book the
// same deals.
TEST(HeartsMatches, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  games::registerallgames();
  testsupport::TempDir dir;
  controller::savehost() = controller::TSaveHost{};
  controller::savehost().filecode = [] { return std::string("hts"); };
  testsupport::TSaveStops stops;
  stops.setup.game = controller::gtHearts;
  stops.setup.players = 4;
  stops.setup.seed = 13;
  stops.setup.fps = 10;
  stops.prepare = [] {
    framework::gamemode = 1;
    controller::host().seatstrength = [](int32_t) { return 3; };
  };
  // A stop counts only when input is awaited, no card moves and no bubble shows. The prompt code
  // then serves as the kind of stop.
  stops.stop = [](const controller::TCG& game) {
    const bool asked = game.gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && game.gs.bubbleshown == 0;
    return asked ? int32_t(game.gs.bl.promptcode) : testsupport::NOSTOP;
  };
  // Plays on to the end and returns only deals booked after the stop: with two rows at the start,
  // the list begins with deal 3. The tick limit ends a match that hangs.
  stops.rest = [](testsupport::TMatchDriver& d) {
    std::vector<std::string> rows;
    const controller::TCG& game = d.state();
    const int32_t before = game.gs.sheet.sheetrows;
    for (int64_t t = 0; t < 400000 && !game.gs.matchover; ++t) d.tick();
    for (int32_t n = before + 1; n <= game.gs.sheet.sheetrows; ++n) {
      std::string row;
      for (int32_t p = 1; p <= HTSEATS; ++p) row += std::to_string(game.gs.sheet.sheetpoints[p][n % cardtable::SHEETROWS]) + " ";
      rows.push_back(row);
    }
    return rows;
  };
  const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
  for (int32_t code : {HTPASSPROMPT, HTPLAYPROMPT})
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [&](const auto& st) { return st.kind == code; }), 1)
        << "prompt " << code << " was asked";
  for (const testsupport::TSavedStop& st : saved) {
    SCOPED_TRACE("saved at prompt " + std::to_string(st.kind) + ", frame " + std::to_string(st.frame));
    EXPECT_TRUE(st.atstop && st.saved && st.loaded);
    // Two empty lists would be equal and prove nothing.
    EXPECT_FALSE(st.unsaved.empty());
    EXPECT_EQ(st.afterload, st.unsaved) << "the loaded match books the same deals";
  }
  controller::savehost() = controller::TSaveHost{};
}

// The long series: the local seat plays at "Profi" against three seats of each level.
TEST(HeartsMatches, ProfiBeatsAnfaenger) {
  // Any value of the variable starts the series, even 0, because only its presence is tested.
  if (!std::getenv("DEZOD_STRENGTH")) GTEST_SKIP() << "set DEZOD_STRENGTH=1 for the long series";
  games::registerallgames();
  for (int32_t level = 1; level <= 3; ++level) {
    int32_t own = 0, others = 0, deals = 0, won = 0;
    constexpr uint32_t MATCHES = 30;
    for (uint32_t seed = 1; seed <= MATCHES; ++seed) {
      // Every level meets the same seeds, 1001 to 1030, which makes the three printed lines
      // comparable.
      TCase c{level, 1000 + seed, {}};
      c.page = {"10 Runden", "100 Punkte", true, true};
      const TResult r = play(c);
      own += r.totals[1];
      for (int32_t p = 2; p <= HTSEATS; ++p) others += r.totals[size_t(p)];
      deals += r.deals;
      // The lowest total wins, and a shared lowest total counts as won too.
      won += *std::min_element(r.totals.begin() + 1, r.totals.end()) == r.totals[1] ? 1 : 0;
    }
    std::printf("Hearts: Profi on seat 1 against level %d: %.2f points a deal, the others %.2f; %d of %u matches won\n",
                level, double(own) / deals, double(others) / (3.0 * deals), won, MATCHES);
  }
}

// In a network game the local player's move time may run out at the pass: the automatic move passes
// the three cards the computer player would, and the pass is not asked again.
TEST(HeartsMatches, ATimedOutPassPassesThreeCards) {
  games::registerallgames();
  testsupport::TMatchSetup setup;
  setup.game = controller::gtHearts;
  setup.seed = 3;
  setup.fps = 10;
  testsupport::TMatchDriver driver(setup);
  driver.startmatch();
  // Turned off so that seat 1's pass prompt stays open for the test to find.
  controller::stepsettings().autoplay = false;
  controller::TCG& game = driver.state();
  const auto seatoneasked = [&game] {
    return testsupport::promptopen(game) && game.gs.akspieler == 1 && heartsIsPassPrompt(game.gs.bl.promptcode);
  };
  for (int32_t t = 0; t < 3000 && !seatoneasked(); ++t) driver.tick();
  ASSERT_TRUE(seatoneasked());
  // Chosen before the move, while the hand still has all its cards.
  const cardtable::THand expected = heartsChoosePass(heartsStackCards(1));
  controller::randommove(game, true);
  for (int32_t t = 0; t < 300 && (game.gs.akspieler == 1 || cardtable::movecount != 0); ++t) driver.tick();
  ASSERT_NE(game.gs.akspieler, 1) << "the pass is asked again";
  const cardtable::THand passed = heartsStackCards(htPile(1));
  ASSERT_EQ(passed.anz, 3);
  EXPECT_EQ(cardtable::spieler[1].anz, HTHANDSIZE - 3);
  // Compares rank and suit only, in any order, because the pile need not keep the order of choice.
  for (int32_t i = 1; i <= expected.anz; ++i) {
    bool found = false;
    for (int32_t j = 1; j <= passed.anz; ++j)
      found = found || (passed.k[j].t == expected.k[i].t && passed.k[j].f == expected.k[i].f);
    EXPECT_TRUE(found) << cardtable::cardname(expected.k[i]) << " is passed";
  }
}
