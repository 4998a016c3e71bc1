// Whole Go Fish and Old Maid matches on the headless driver: every seat count, level and rule
// option to the match result, one seed one match, and a match saved at every kind of prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "controller/ICardAI.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/casino/gofish.h"
#include "games/casino/gofishflow.h"
#include "games/casino/gofishki.h"
#include "games/casino/oldmaidflow.h"
#include "games/gameunits.h"
#include "platform/files.h"
#include "support/matchdriver.h"
#include "support/matchexpect.h"
#include "support/testsupport.h"

using namespace games;
using controller::TCG;

namespace {

// Plays seeded matches on a headless driver and checks them while they run and once they end. A
// case is put into global page hooks, the driver plays it, and a callback on each frame compares
// the cards on the table with a snapshot taken at the first settled frame. Faults, booked score
// rows and totals come back in one result, which the tests compare with the rules of the game. The
// save tests use the same hooks but stop at prompts and compare the games booked afterwards with
// and without a reload. The hooks must be set after a driver is built and are cleared after play.
struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  std::vector<std::string> rows;
  std::vector<int32_t> totals; // by seat, from 1
};

using TDeck = std::map<std::pair<int, int>, int>;

// The hands, the stock, the middle and the piles (stack 14 only echoes the card sent to the middle).
TDeck tablecards() {
  // Counts cards by their pair of t and f, so a duplicated card shows as a count too high and a
  // lost one as a missing key. Stacks are read from index 1 to anz.
  TDeck n;
  for (int32_t st : {1, 2, 3, 4, 5, 6, 11, 12, 15, 16, 17, 18, 19, 20})
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i)
      ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  return n;
}

// Lists the cards whose counts differ, as rank.suit:on the table/in the deck. " 5.2:0/1" says that
// card 5.2 is missing, " 5.2:2/1" that it lies there twice.
std::string difference(const TDeck& deck, const TDeck& table) {
  std::string d;
  TDeck all = deck;
  // Adds the cards found on the table alone; emplace leaves existing keys as they are. Without
  // this a card foreign to the deck would never be listed.
  for (const auto& [k, n] : table) all.emplace(k, 0);
  for (const auto& [k, n] : all) {
    const int on = table.count(k) ? table.at(k) : 0, in = deck.count(k) ? deck.at(k) : 0;
    if (on != in) d += " " + std::to_string(k.first) + "." + std::to_string(k.second) + ":" + std::to_string(on) + "/" + std::to_string(in);
  }
  return d;
}

// Keeps the first five faults, since a broken state would otherwise be reported again on each
// following frame. The running game is not booked yet, hence the number of booked rows plus one.
void note(TResult& out, const std::string& f) {
  if (out.faults.size() < 5) out.faults.push_back("game " + std::to_string(cg->gs.sheet.sheetrows + 1) + ": " + f);
}

// Go Fish: the whole deck on the table, every book pile holds whole books of one rank each.
void gofishframe(const TDeck& deck, TResult& out) {
  // Judges settled frames alone: no card moving, no move pending, and the phase in which play()
  // took its snapshot. Between those, a card may be on its way from one stack to another.
  if (cardtable::movecount != 0 || cg->gs.pendingmove || cg->gs.phase != 4) return;
  if (tablecards() != deck) note(out, "the deck is not whole:" + difference(deck, tablecards()));
  const int32_t size = gofishState().pairs ? 2 : 4;
  for (int32_t p = 1; p <= cardtable::anzspieler; ++p) {
    const cardtable::TSpieler& pile = cardtable::spieler[gofishPile(p)];
    if (pile.anz % size != 0) note(out, "a book pile holds a broken book");
    // Steps through whole books and compares the cards of a book with its first. With size 4 and 8
    // cards, b is 0 and 4, covering cards 1 to 4 and 5 to 8. A remainder is skipped here, having
    // been noted above.
    for (int32_t b = 0; b + size <= pile.anz; b += size)
      for (int32_t i = 2; i <= size; ++i)
        if (pile.k[b + i].code.t != pile.k[b + 1].code.t) note(out, "a book mixes ranks");
  }
}

// Old Maid: the deck on the table; every laid pair matches (by colour with the colour rule); the one
// card without a partner stays in a hand.
void oldmaidframe(const TDeck& deck, TResult& out) {
  if (cardtable::movecount != 0 || cg->gs.pendingmove || cg->gs.phase != 4) return;
  if (tablecards() != deck) note(out, "the deck is not whole:" + difference(deck, tablecards()));
  const TOldMaidState s = oldmaidState();
  for (int32_t p = 1; p <= cardtable::anzspieler; ++p) {
    const cardtable::TSpieler& pile = cardtable::spieler[oldmaidPile(p)];
    if (pile.anz % 2 != 0) note(out, "a pile holds half a pair");
    // Pairs lie at 1 and 2, 3 and 4 and so on; with an odd count the last card has no partner to
    // compare and is left out.
    for (int32_t i = 1; i + 1 <= pile.anz; i += 2) {
      const cardtable::TCard a = pile.k[i].code, b = pile.k[i + 1].code;
      if (a.t != b.t) note(out, "a pair of two ranks");
      // Suits 1 and 2 are one colour and the higher ones the other, so a pair of suits 1 and 3 is
      // a fault while 1 and 2 is not.
      if (s.colours && ((a.f <= 2) != (b.f <= 2))) note(out, "a pair of two colours");
      // Rank 14 may never be paired, rank 5 just when the queen is the Old Maid. Looking at the
      // first card is enough, because a second card of another rank has already been noted.
      if (a.t == 14 || (s.oldmaid == omQueen && a.t == 5)) note(out, "the Old Maid was paired");
    }
  }
}

struct TCase {
  controller::TGameType game = controller::gtGoFish;
  int32_t seats = 4, level = 2;
  std::array<int32_t, 7> levels{}; // by seat, where not 0 in place of level
  uint32_t seed = 1;
  TGoFishPage fish;
  TOldMaidPage maid;
};

// The page functions take no arguments, so the case reaches them through this copy. It has to be
// set before the match asks for its page.
TCase current;
TGoFishPage fishpage() { return current.fish; }
TOldMaidPage maidpage() { return current.maid; }

void hookpages(const TCase& c) {
  current = c;
  // The players entry counts from zero: 4 seats are entry 3. Both pages get it, whichever game is
  // played.
  current.fish.playersentry = current.maid.playersentry = c.seats - 1;
  gofishpage = fishpage;
  gofishpagewrite = nullptr;
  oldmaidpage = maidpage;
  const int32_t level = c.level;
  const std::array<int32_t, 7> levels = c.levels;
  // Captures copies of the levels, so the function stays valid after the caller's case is gone.
  // With level 2 and levels[3] = 1, seat 3 plays at 1 and seat 4 at 2; a seat outside 1 to 6 gets
  // the common level.
  controller::host().seatstrength = [level, levels](int32_t s) {
    return s >= 1 && s <= 6 && levels[size_t(s)] > 0 ? levels[size_t(s)] : level;
  };
}

// Returns the rows booked after row number from, which itself is left out; 0 gives them from the
// first. A row is its caption, a bar, then the points by seat.
std::vector<std::string> bookedrows(const TCG& game, int32_t from) {
  std::vector<std::string> rows;
  const cardtable::TScoreSheet& sheet = game.gs.sheet;
  for (int32_t n = from + 1; n <= sheet.sheetrows; ++n) {
    // Row numbers run on while the sheet stores them in a ring, so rows SHEETROWS apart share a
    // slot.
    std::string row = sheet.sheettexts[n % cardtable::SHEETROWS].str() + " |";
    for (int32_t p = 1; p <= cardtable::anzspieler; ++p) row += " " + std::to_string(sheet.sheetpoints[p][n % cardtable::SHEETROWS]);
    rows.push_back(row);
  }
  return rows;
}

TResult play(const TCase& c) {
  TResult out;
  testsupport::TMatchSetup setup;
  setup.game = c.game;
  setup.players = c.seats;
  setup.seed = c.seed;
  setup.fps = 10;
  setup.tickbudget = 300000;
  TDeck deck;
  setup.everyframe = [&] {
    // The snapshot is taken once and kept for the whole match, so later games are held to the same
    // deck as the first. Until it exists there is nothing to compare with.
    if (deck.empty() && cg->gs.phase == 4 && cardtable::movecount == 0) deck = tablecards();
    if (deck.empty()) return;
    if (c.game == controller::gtGoFish) gofishframe(deck, out);
    else oldmaidframe(deck, out);
  };
  // The driver is built before the pages are hooked, because the program's start fills the same
  // hooks with the pages of its dialogs and would replace the case's.
  testsupport::TMatchDriver driver(setup);
  hookpages(c);
  out.run = driver.playmatch();
  out.rows = bookedrows(driver.state(), 0);
  for (int32_t p = 1; p <= c.seats; ++p) out.totals.push_back(driver.state().gs.sheet.totals[p]);
  gofishpage = nullptr;
  oldmaidpage = nullptr;
  return out;
}

std::string describe(const TCase& c) {
  return std::string(c.game == controller::gtGoFish ? "Go Fish" : "Old Maid") + ", " + std::to_string(c.seats) +
         " seats, level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed);
}

// The trace puts the case's description on failures raised inside, including those from
// expectmatchover. The result is returned so that a test can add checks on its rows.
TResult checkmatch(const TCase& c) {
  SCOPED_TRACE(describe(c));
  TResult r = play(c);
  testsupport::expectmatchover(r.run, r.faults);
  return r;
}

} // namespace

// Every seat count and level; the books of a game add up to the deck.
TEST(FishMatches, GoFishPlaysToTheMatchResultAtEverySeatCountAndLevel) {
  games::registerallgames();
  for (int32_t seats = 2; seats <= 6; ++seats)
    for (int32_t level = 1; level <= 3; ++level) {
      TCase c;
      c.seats = seats, c.level = level, c.seed = uint32_t(10 * seats + level);
      c.fish.roundscaption = "2 Runden";
      c.fish.pairs = level == 2;
      const TResult r = checkmatch(c);
      for (const std::string& row : r.rows) {
        // Reading starts behind the bar, so digits in the caption do not enter the sum.
        std::istringstream in(row.substr(row.find('|') + 1));
        int32_t sum = 0, v = 0;
        while (in >> v) sum += v;
        // 52 cards make 26 books of two or 13 of four. A sum below that means a game was booked
        // with books still open.
        EXPECT_EQ(sum, c.fish.pairs ? 26 : 13) << describe(c) << ": " << row;
      }
    }
}

// What a seat without cards does, and the end as soon as one runs out.
TEST(FishMatches, GoFishSeatsWithoutCardsPlayEveryOption) {
  games::registerallgames();
  for (int32_t e = geNoDraw; e <= geGameOver; ++e) {
    TCase c;
    c.seats = 2 + e, c.level = 1 + e % 3, c.seed = uint32_t(100 + e);
    c.fish.emptyentry = e;
    c.fish.dealtcaption = e == geGameOver ? "9 Karten" : "5 Karten";
    c.fish.roundscaption = "2 Runden";
    checkmatch(c);
  }
}

// The long series: Profi and Anfänger seats take turns on seats 2..5 (seat 1, which the computer
// always plays as "Normal", sits in); the books a seat of each level lays in a game.
TEST(FishMatches, GoFishStrengthByLevel) {
  if (!std::getenv("DEZOD_STRENGTH")) GTEST_SKIP() << "set DEZOD_STRENGTH=1 for the long series";
  games::registerallgames();
  constexpr int32_t MATCHES = 60, GAMES = 5;
  std::array<double, 4> books{};
  std::array<int32_t, 4> seats{};
  for (uint32_t seed = 1; seed <= MATCHES; ++seed) {
    TCase c;
    c.seats = 5, c.seed = 900 + seed;
    c.fish.roundscaption = std::to_string(GAMES) + " Runden";
    // The parity of seat plus seed picks the level: with seed 1, seats 3 and 5 get level 3 and
    // seats 2 and 4 level 1; seed 2 swaps them. Over 60 matches a seat thus plays 30 at either
    // level, which evens out any advantage of position.
    for (int32_t p = 2; p <= c.seats; ++p) c.levels[size_t(p)] = (p + int32_t(seed)) % 2 == 0 ? 3 : 1;
    c.levels[1] = 2;
    const TResult r = checkmatch(c);
    for (int32_t p = 1; p <= c.seats; ++p) {
      // A total covers the whole match, so dividing by GAMES gives books a game. Totals are stored
      // from index 0, so seat p is at p - 1.
      books[size_t(c.levels[size_t(p)])] += double(r.totals[size_t(p - 1)]) / GAMES;
      ++seats[size_t(c.levels[size_t(p)])];
    }
  }
  for (int32_t level = 1; level <= 3; ++level)
    std::printf("Go Fish level %d: %.2f books a game\n", level, books[size_t(level)] / seats[size_t(level)]);
  // Level 2 comes from seat 1 alone and is printed but not judged; levels 1 and 3 are compared
  // over 120 seats each.
  EXPECT_GT(books[3] / seats[3], books[1] / seats[1]);
}

TEST(FishMatches, OldMaidPlaysEveryDeckAndDrawAtEverySeatCount) {
  games::registerallgames();
  for (int32_t seats = 2; seats <= 6; ++seats)
    for (int32_t variant = 0; variant < 4; ++variant) {
      TCase c;
      c.game = controller::gtOldMaid;
      c.seats = seats, c.level = 1 + variant % 3, c.seed = uint32_t(10 * seats + variant);
      c.maid.roundscaption = "2 Runden";
      // The four variants mix the options: 0 is queen with draw entry 1, 1 joker with colours, 2
      // queen with draw entry 2 and colours, 3 joker with draw entry 2.
      c.maid.cardentry = variant % 2 == 0 ? omQueen : omJoker;
      c.maid.drawentry = variant >= 2 ? 2 : 1;
      c.maid.colours = variant == 1 || variant == 2;
      const TResult r = checkmatch(c);
      // The seat holding the last card scores -1, everybody else 0.
      for (const std::string& row : r.rows) {
        std::istringstream in(row.substr(row.find('|') + 1));
        int32_t sum = 0, v = 0, losers = 0;
        while (in >> v) sum += v, losers += v == -1;
        EXPECT_EQ(sum, -1) << describe(c) << ": " << row;
        // The sum alone would accept -2 and 1, so the count of seats at -1 is checked as well.
        EXPECT_EQ(losers, 1) << describe(c) << ": " << row;
      }
    }
}

TEST(FishMatches, TheSameSeedPlaysTheSameMatch) {
  games::registerallgames();
  for (controller::TGameType g : {controller::gtGoFish, controller::gtOldMaid}) {
    TCase c;
    c.game = g, c.seats = 5, c.level = 3, c.seed = 7;
    c.fish.roundscaption = c.maid.roundscaption = "2 Runden";
    // Both runs share one process, so state left behind by the first match would show up as
    // different steps or rows in the second.
    const TResult a = play(c), b = play(c);
    ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver) << describe(c);
    EXPECT_EQ(a.run.steps, b.run.steps) << describe(c);
    EXPECT_EQ(a.rows, b.rows) << describe(c);
  }
}

// ---- Saved at every kind of prompt ----

namespace {

std::vector<testsupport::TSavedStop> saveatprompts(const TCase& c, const char* code, const std::string& folder) {
  controller::savehost() = controller::TSaveHost{};
  controller::savehost().filecode = [code] { return std::string(code); };
  testsupport::TSaveStops stops;
  stops.setup.game = c.game;
  stops.setup.players = c.seats;
  stops.setup.seed = c.seed;
  stops.setup.fps = 10;
  stops.prepare = [c] {
    framework::gamemode = 1;
    hookpages(c);
  };
  // A stop is a prompt at rest: input awaited, no card moving, no bubble shown. Its prompt code
  // names the kind of stop.
  stops.stop = [](const TCG& game) {
    const bool asked = game.gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && game.gs.bubbleshown == 0;
    return asked ? int32_t(game.gs.bl.promptcode) : testsupport::NOSTOP;
  };
  // Plays on to the end of the match, or for 200000 ticks at most, and returns just the games
  // booked from here on, so the unsaved and the loaded match can be compared.
  stops.rest = [](testsupport::TMatchDriver& d) {
    const int32_t before = d.state().gs.sheet.sheetrows;
    for (int64_t t = 0; t < 200000 && !d.state().gs.matchover; ++t) d.tick();
    return bookedrows(d.state(), before);
  };
  return testsupport::saveateverystop(stops, folder);
}

void expectsamerest(const std::vector<testsupport::TSavedStop>& saved, std::initializer_list<int32_t> codes) {
  for (int32_t code : codes)
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [&](const auto& st) { return st.kind == code; }), 1)
        << "prompt " << char(code) << " was asked";
  for (const testsupport::TSavedStop& st : saved) {
    SCOPED_TRACE("saved at prompt " + std::string(1, char(st.kind)) + ", frame " + std::to_string(st.frame));
    EXPECT_TRUE(st.atstop && st.saved && st.loaded);
    // Two empty lists would compare equal below, so the rest must have booked at least one game.
    EXPECT_FALSE(st.unsaved.empty());
    EXPECT_EQ(st.afterload, st.unsaved) << "the loaded match books the same games";
  }
}

} // namespace

// The computer's memory travels in the side file: without it the rest would be asked differently.
TEST(FishSave, AGoFishMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  games::registerallgames();
  testsupport::TempDir dir;
  TCase c;
  c.seats = 4, c.level = 2, c.seed = 12;
  c.fish.roundscaption = "2 Runden";
  const auto saved = saveatprompts(c, "gof", dir.path());
  expectsamerest(saved, {gpAsk, gpGoFish, gpGive, gpDraw});
  for (const testsupport::TSavedStop& st : saved) {
    // The file name carries the prompt code as a decimal number, while the messages print it as a
    // letter.
    const auto side = platform::readfile(dir.path() + "/stop" + std::to_string(st.kind) + ".xgof");
    ASSERT_TRUE(side.has_value()) << "the side file of prompt " << char(st.kind);
    EXPECT_EQ(side->size(), 364u);
  }
  controller::savehost() = controller::TSaveHost{};
}

TEST(FishSave, AnOldMaidMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  games::registerallgames();
  testsupport::TempDir dir;
  TCase c;
  c.game = controller::gtOldMaid;
  c.seats = 3, c.seed = 5;
  c.maid.roundscaption = "2 Runden";
  expectsamerest(saveatprompts(c, "oma", dir.path()), {opPair, opDraw});
  // The draw entry decides which draw prompt is asked, so a second match is needed to reach
  // opDrawAny.
  c.maid.drawentry = 2;
  c.seed = 6;
  expectsamerest(saveatprompts(c, "oma", dir.path()), {opPair, opDrawAny});
  controller::savehost() = controller::TSaveHost{};
}

// A damaged side file: the box says so, the computer's memory starts empty, the game loads and plays.
TEST(FishSave, ADamagedSideFileLoadsTheGameWithAnEmptyMemory) {
  games::registerallgames();
  testsupport::TempDir dir;
  controller::savehost() = controller::TSaveHost{};
  controller::savehost().filecode = [] { return std::string("gof"); };
  std::vector<int32_t> shown;
  TCase c;
  c.seats = 3, c.seed = 4;
  const std::string path = dir.path() + "/damaged";
  {
    testsupport::TMatchSetup setup;
    setup.game = c.game, setup.players = c.seats, setup.seed = c.seed, setup.fps = 10;
    testsupport::TMatchDriver d(setup);
    hookpages(c);
    d.startmatch();
    for (int64_t t = 0; t < 3000; ++t) d.tick();
    ASSERT_EQ(controller::savegame(d.state(), path, "damaged", true), controller::TSaveOutcome::saved);
  }
  // Replaces the side file with 100 bytes where an intact one has 364; the game's own file stays
  // as saved.
  ASSERT_TRUE(platform::writefileatomic(path + ".xgof", std::string(100, '\x7f')));
  testsupport::TMatchSetup setup;
  setup.game = c.game, setup.players = c.seats, setup.seed = c.seed, setup.fps = 10;
  testsupport::TMatchDriver d(setup);
  hookpages(c);
  controller::savehost().filecode = [] { return std::string("gof"); };
  controller::savehost().message = [&](int32_t id, const std::string&) {
    shown.push_back(id);
    return 1;
  };
  d.state().gametype = controller::gtGoFish;
  ASSERT_TRUE(controller::loadgame(d.state(), path));
  controller::resumegame(d.state());
  EXPECT_EQ(shown, std::vector<int32_t>{MSGFISHMEMORY});
  auto* ai = dynamic_cast<TGoFishAI*>(controller::getCardAIByType(controller::gtGoFish));
  ASSERT_NE(ai, nullptr);
  // Checked before the first tick, since play would begin to fill the memory again.
  EXPECT_EQ(ai->memory(), TFishMemory{});
  // The loaded match does not pass through startmatch, so automatic play is switched on here; the
  // loop below gives no input of its own for seat 1.
  controller::stepsettings().autoplay = true;
  testsupport::TMatchRun run;
  for (int64_t t = 0; t < 200000 && !d.state().gs.matchover; ++t) {
    d.tick();
    d.watch(run);
  }
  EXPECT_TRUE(d.state().gs.matchover) << "the loaded match plays to its end";
  gofishpage = nullptr;
  controller::savehost() = controller::TSaveHost{};
}
