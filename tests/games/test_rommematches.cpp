// Whole Dezod and Gin Rummy matches on the headless driver, an automatic player on every seat.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/highscores.h"
#include "controller/k12.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommeend.h"
#include "rommeautoplay.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

TRommePage page;
TRommePage pagefor(bool) { return page; }

using TCardCount = std::map<std::pair<int, int>, int>;

// What every deal end is checked for, while the table still holds the deal's cards.
struct TDealChecks {
  int32_t seats = 2, packs = 1;
  bool gin = false;
  std::vector<std::string> faults;
};
TDealChecks checks;

TCardCount tablecards() {
  TCardCount n;
  std::vector<int32_t> stacks{11, 12, 13};
  for (int32_t p = 1; p <= checks.seats; ++p) stacks.push_back(p);
  for (int32_t st : stacks)
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i) ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  return n;
}

bool checkeddeal() {
  TCardCount deck;
  for (const cardtable::TCard& c : rommeDeckCards(checks.packs, checks.gin)) ++deck[{c.t, c.f}];
  const int32_t deal = cg->gs.sheet.sheetrows;
  const TCardCount table = tablecards();
  if (table != deck) {
    std::string diff;
    for (const auto& [card, n] : deck)
      if (table.count(card) == 0 || table.at(card) != n)
        diff += " " + std::to_string(card.first) + "." + std::to_string(card.second) + ":" +
                std::to_string(table.count(card) ? table.at(card) : 0) + "/" + std::to_string(n);
    for (const auto& [card, n] : table)
      if (deck.count(card) == 0) diff += " extra " + std::to_string(card.first) + "." + std::to_string(card.second);
    checks.faults.push_back("deal " + std::to_string(deal) + ": cards on the table/in the deck" + diff);
  }
  const cardtable::TScoreSheet& sheet = cg->gs.sheet;
  for (int32_t p = 1; p <= checks.seats; ++p) {
    int32_t sum = 0;
    for (int32_t n = 1; n <= sheet.sheetrows; ++n) sum += sheet.sheetpoints[p][n % cardtable::SHEETROWS];
    if (sum != sheet.totals[p])
      checks.faults.push_back("deal " + std::to_string(deal) + ": seat " + std::to_string(p) + " totals " +
                              std::to_string(sheet.totals[p]) + ", rows " + std::to_string(sum));
  }
  return rommeListOver();
}

// The matches run in one started program; the game's row and its page reader are the program's,
// with this file's deal checks (and unless ownplayer its automatic player) and its seeded page.
struct TAutoRomme {
  testsupport::TProgram program;
  const controller::TGameUnit programunit = controller::gameunit(controller::gtRomme);
  TRommePage (*const programpage)(bool) = rommepage;
  // ownplayer: the game's own computer player on every seat, else the tests' automatic one.
  explicit TAutoRomme(bool ownplayer = false) {
    controller::TGameUnit u = programunit;
    if (!ownplayer) u.aistep = rummytest::rommeautoplay;
    u.listover = checkeddeal;
    controller::registergameunit(controller::gtRomme, u);
    rommepage = pagefor;
  }
  ~TAutoRomme() {
    rommepage = programpage;
    controller::registergameunit(controller::gtRomme, programunit);
  }
};

// One match's table, drawn from its seed so that the seeds cover the seat counts, packs, scorings,
// limits and rule options.
struct TMatchCase {
  bool gin = false;
  int32_t seats = 2, packs = 1;
  bool posscore = true;
  bool byrounds = true; // else by points
  int32_t limit = 1;
  TRommePage page;
};

TMatchCase matchcase(bool gin, uint32_t seed) {
  TMatchCase c;
  c.gin = gin;
  c.byrounds = seed % 2 == 0;
  TRommePage& p = c.page;
  if (gin) {
    c.posscore = false;
    c.limit = c.byrounds ? 1 + int32_t(seed % 4) : (seed % 3 == 0 ? 100 : 60);
    p.oklahoma = seed % 3 == 1;
    p.layoffknock = seed % 4 != 0;
    p.layoffgin = seed % 5 == 2;
    p.sortentry = 1 + int32_t(seed % 2);
  } else {
    c.seats = 2 + int32_t(seed % 5);
    c.packs = std::max(1 + int32_t(seed / 5 % 3), c.seats >= 4 ? 2 : 1); // as the settings page insists
    c.posscore = seed / 2 % 2 == 0;
    c.limit = c.byrounds ? 1 + int32_t(seed % 3) : (c.posscore ? 300 : 150);
    p.aroundcorner = seed % 3 == 0;
    p.dupsuits = seed % 4 == 1;
    p.layoffothers = seed % 2 == 1;
    p.firstmeldcaption = seed % 7 == 3 ? "30 Punkte" : "0 Punkte";
    p.jokercaption = seed % 5 == 4 ? "40 Punkte" : "20 Punkte";
    p.sortentry = 1 + int32_t(seed % 5);
  }
  p.playersentry = c.seats - 1;
  p.packsentry = c.packs;
  p.scoringentry = c.posscore ? 1 : 2;
  p.roundschosen = c.byrounds;
  p.roundscaption = c.byrounds ? std::to_string(c.limit) + (c.limit == 1 ? " Runde" : " Runden") : "Keine Grenze";
  p.pointscaption = c.byrounds ? "Keine Grenze" : std::to_string(c.limit) + " Punkte";
  return c;
}

std::string describe(const TMatchCase& c, uint32_t seed) {
  return std::string(c.gin ? "Gin Rummy" : "Dezod") + " " + std::to_string(c.seats) + " seats, " +
         std::to_string(c.packs) + " packs, " + (c.posscore ? "positive" : "negative") + ", " +
         (c.byrounds ? "rounds " : "points ") + std::to_string(c.limit) + ", seed " + std::to_string(seed);
}

// The best total as the limit counts it; without the points of game row minusrow when above 0.
int32_t best(const cardtable::TScoreSheet& sheet, int32_t seats, bool negated, int32_t minusrow) {
  int32_t b = INT32_MIN;
  for (int32_t p = 1; p <= seats; ++p) {
    int32_t t = sheet.totals[p] - (minusrow > 0 ? sheet.sheetpoints[p][minusrow % cardtable::SHEETROWS] : 0);
    b = std::max(b, negated ? -t : t);
  }
  return b;
}

void playmatch(bool gin, uint32_t seed, std::function<void()> everyframe = {}) {
  const TMatchCase c = matchcase(gin, seed);
  SCOPED_TRACE(describe(c, seed));
  page = c.page;
  checks = TDealChecks{c.seats, c.packs, c.gin, {}};
  rummytest::resetautoplay();
  testsupport::TMatchSetup setup;
  setup.game = c.gin ? controller::gtGinRummy : controller::gtRomme;
  setup.players = c.seats;
  setup.seed = seed;
  setup.fps = 10;
  setup.tickbudget = 300000;
  setup.everyframe = std::move(everyframe);
  testsupport::TMatchDriver driver(setup);
  const testsupport::TMatchRun run = driver.playmatch();
  for (const std::string& m : run.messages) ADD_FAILURE() << m;
  ASSERT_EQ(run.reason, testsupport::TStop::MatchOver) << "after " << run.ticks << " frames, " << run.games << " deals";
  for (const std::string& f : checks.faults) ADD_FAILURE() << f;
  const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
  if (c.byrounds) {
    EXPECT_EQ(sheet.sheetrows, c.limit);
  } else {
    const bool negated = !c.gin && !c.posscore;
    EXPECT_GE(best(sheet, c.seats, negated, 0), c.limit);
    EXPECT_LT(best(sheet, c.seats, negated, sheet.sheetrows), c.limit) << "the match went on past the limit";
  }
}

void playseeds(bool gin, uint32_t first, uint32_t last, bool ownplayer = false) {
  TAutoRomme unit(ownplayer);
  for (uint32_t seed = first; seed <= last; ++seed) playmatch(gin, seed);
}

} // namespace

// 200 matches of each game, split so that they run side by side.
TEST(RommeMatches, DezodSeeds1To50) { playseeds(false, 1, 50); }
TEST(RommeMatches, DezodSeeds51To100) { playseeds(false, 51, 100); }
TEST(RommeMatches, DezodSeeds101To150) { playseeds(false, 101, 150); }
TEST(RommeMatches, DezodSeeds151To200) { playseeds(false, 151, 200); }
TEST(RommeMatches, GinRummySeeds1To100) { playseeds(true, 1, 100); }
TEST(RommeMatches, GinRummySeeds101To200) { playseeds(true, 101, 200); }

// The same matches with the game's own computer player answering every prompt.
TEST(RommeMatches, TheComputerPlayerPlaysThemToo) {
  playseeds(false, 1, 10, true);
  playseeds(true, 1, 10, true);
}

// A window resized while cards fly lays the table out again at every frame of their flights: no
// move may get lost and no card doubled.
TEST(RommeMatches, ARelayoutWhileCardsFlyLosesNoMove) {
  TAutoRomme unit;
  const auto relayout = [] {
    if (cardtable::movecount > 0) cardtable::tablelayout(false);
  };
  for (uint32_t seed = 1; seed <= 6; ++seed) playmatch(false, seed, relayout);
  for (uint32_t seed = 1; seed <= 3; ++seed) playmatch(true, seed, relayout);
}

// A seeded Gin match to 60 points, its figures worked out by hand from its game list. Seat 1 scored
// in six of the 13 deals (3, 6, 8, 10, 11, 13) and reached 87, seat 2 in four (1, 2, 4, 7) with 49:
// box bonus 150 and 100, the game bonus 100 for seat 1 alone, no shutout; finals 87 + 150 + 100 =
// 337 and 49 + 100 = 149, and 337 enters the list against "Profi" opponents.
TEST(RommeMatches, AGinMatchEndsWithItsBonuses) {
  TAutoRomme unit;
  constexpr uint32_t SEED = 1; // by points, to 60
  const TMatchCase c = matchcase(true, SEED);
  ASSERT_FALSE(c.byrounds);
  page = c.page;
  checks = TDealChecks{2, 1, true, {}};
  rummytest::resetautoplay();
  testsupport::TMatchSetup setup;
  setup.game = controller::gtGinRummy;
  setup.players = 2;
  setup.seed = SEED;
  setup.fps = 10;
  setup.tickbudget = 300000;
  testsupport::TMatchDriver driver(setup);
  controller::host().seatstrength = [](int32_t) { return 3; };
  controller::host().fragment = [](const std::string& key) { return "<" + key + ">"; };
  controller::host().playername = [](int32_t seat) { return "S" + std::to_string(seat); };
  ASSERT_EQ(driver.playmatch().reason, testsupport::TStop::MatchOver);
  controller::TCG& g = driver.state();
  const cardtable::TScoreSheet& sheet = g.gs.sheet;
  ASSERT_EQ(sheet.sheetrows, 13);
  EXPECT_EQ(sheet.totals[1], 87);
  EXPECT_EQ(sheet.totals[2], 49);
  EXPECT_EQ(sheet.finals[1], 337);
  EXPECT_EQ(sheet.finals[2], 149);
  // The upper list: header, 13 deals, the two bonus rows, the empty row.
  const std::vector<std::string>& upper = g.gameendview.cells.upper;
  ASSERT_EQ(upper.size(), size_t(4 * (1 + 13 + 2 + 1)));
  const std::vector<std::string> bonusrows(upper.end() - 12, upper.end() - 4);
  EXPECT_EQ(bonusrows, (std::vector<std::string>{"", "!+150", "!+100", "+ <f_ginrummy_boxbonus>", "", "!+100", "",
                                                 "+ <f_ginrummy_gamebonus>"}));
  const std::vector<std::string>& lower = g.gameendview.cells.lower;
  const std::vector<std::string> settlement(lower.begin() + 10, lower.begin() + 15);
  EXPECT_EQ(settlement,
            (std::vector<std::string>{"", "!337", "!149", "!", "<f_dialog_gewinnverlust> <f_ginrummy_inclbonus>"}));
  controller::resethighscores(controller::highscores, "-");
  EXPECT_EQ(controller::gameunit(controller::gtGinRummy).highscore(),
            "<f_dialog_hs_habenplatz><f_1st><f_dialog_hs_platz>");
  EXPECT_EQ(controller::highscores.at(controller::gtGinRummy, 3, 1).score, 337);
  EXPECT_EQ(controller::highscores.at(controller::gtGinRummy, 3, 1).text(), "S1");
}
