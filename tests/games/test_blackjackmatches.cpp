// Whole Blackjack, 17 und 4 and War matches on the headless driver: the rule options play to the
// match's end with the deck whole and the chips kept, one seed plays one match, and a match saved
// at each kind of prompt loads and plays the same rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/casino/blackjackflow.h"
#include "games/casino/chipanim.h"
#include "games/casino/chipplaces.h"
#include "games/casino/warflow.h"
#include "games/gameunits.h"
#include "shell/options_casino.h"
#include "support/matchdriver.h"
#include "support/matchexpect.h"
#include "support/testsupport.h"

using namespace games;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

TBjPage casepage;
// Does for the War hook what casepage does for the Blackjack one.
TWarPage casewar;

using TDeck = std::map<std::pair<int, int>, int>;

// Counts how often each card, as the pair of code.t and code.f, lies on the given stacks. A count
// instead of a set keeps shoes of several packs apart: with two packs the same card stands at 2,
// and losing one copy changes the map. Cards in k start at index 1. A stack left out of the list
// makes its cards look lost.
TDeck tablecards(const std::vector<int32_t>& stacks) {
  TDeck n;
  for (int32_t st : stacks)
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i)
      ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  return n;
}

// Called once a frame through everyframe. The first settled look that finds cards becomes the
// reference for the deck, the first look at the chips the one for the money, and later looks are
// compared with them. One object therefore serves one match.
struct TChecks {
  std::vector<int32_t> stacks;
  TDeck deck;
  int32_t money = -1; // the chips' money at the first look
  std::vector<std::string> faults;
  // Once set it stays set, and from then on the chips' sum is no longer compared for the rest of
  // the match.
  bool broke = false;

  void operator()() {
    // Looks are taken only on a settled table: with cards still moving or a move pending, the
    // stacks need not add up to the deck. cg is tested before its fields are read. After three
    // entries the checks stop, because a lasting difference would otherwise add a line on every
    // following frame.
    if (faults.size() >= 3 || cardtable::movecount != 0 || !cg || cg->gs.pendingmove) return;
    const TDeck now = tablecards(stacks);
    // An empty table is accepted on both branches: before the first deal deck stays empty and is
    // tried again on the next look, and later an empty count is no finding.
    if (deck.empty()) deck = now;
    else if (now != deck && !now.empty()) faults.push_back("deal " + std::to_string(cg->gs.sheet.sheetrows) + ": the deck is not whole");
    // The chip count applies to gtBlackjack; other game types end here after the deck check.
    if (cg->gametype != controller::gtBlackjack) return;
    // Looks at each seat but the dealer for money at BJBROKE or above. This has to run before the
    // comparison below, so that the look that first finds such a seat already skips it.
    for (int32_t p = 1; p <= cg->playercount; ++p) broke = broke || (p != bjDealer() && bjMoney(p) >= BJBROKE);
    // The sum runs over the chip places together, so a bet or a payment moves chips between places
    // and leaves it unchanged. The -1 in money marks that no sum was taken yet, which a sum of 0
    // could not do.
    const int32_t have = pkAllMoney(chipplaces);
    if (money < 0) money = have;
    else if (have != money && !broke)
      faults.push_back("deal " + std::to_string(cg->gs.sheet.sheetrows) + ": the chips hold " + std::to_string(have) +
                       " of " + std::to_string(money));
  }
};

// One match to play. The page's own player count is overwritten with seats in play(), so the two
// cannot disagree.
struct TCase {
  bool is17und4 = false;
  int32_t seats = 4, level = 2;
  uint32_t seed = 1;
  TBjPage page;
};

// What is left of a match once its driver is gone. money is indexed from 0 while seats count from
// 1: money[0] belongs to seat 1.
struct TResult {
  testsupport::TMatchRun run;
  TChecks checks;
  std::vector<int32_t> money;
  std::string matchtext; // the result box's text
};

// Installs the computer seats' strength and the page hook. level is captured by value because the
// host keeps the function after this call has returned. Callers run it after their TMatchDriver
// has been constructed.
void prepare(int32_t level) {
  controller::host().seatstrength = [level](int32_t) { return level; };
  blackjackpage = [](bool) { return casepage; }; // in place of the program's dialog
}

// Plays one whole match and collects its result. The seats' money and the result text are read
// from global game state, so this happens while the driver still exists and before another match
// starts.
TResult play(const TCase& c) {
  TResult out;
  casepage = c.page;
  casepage.players = c.seats;
  TMatchSetup setup;
  setup.game = c.is17und4 ? controller::gt17und4 : controller::gtBlackjack;
  setup.players = c.seats;
  setup.seed = c.seed;
  setup.fps = 10;
  // An upper bound in frames, so that a match that hangs ends the run instead of blocking the test
  // program.
  setup.tickbudget = 300000;
  // The stacks whose cards are added up for the deck check. Every stack on which a card can rest
  // in these two games has to be listed, or dealing onto it would read as a changed deck.
  out.checks.stacks = {1, 2, 3, 4, 5, 6, 11, 13};
  // Refers to out in this function, which is declared before the driver and so outlives its use of
  // the callback.
  setup.everyframe = [&] { out.checks(); };
  TMatchDriver driver(setup);
  prepare(c.level);
  blackjackpage = [](bool) { return casepage; }; // in place of the program's dialog
  out.run = driver.playmatch();
  for (int32_t p = 1; p <= c.seats; ++p) out.money.push_back(bjMoney(p));
  const auto matchtext = controller::gameunit(setup.game).results.matchtext;
  // A game unit need not supply a result text; the string then stays empty.
  if (matchtext) out.matchtext = matchtext();
  // Hooks are global, so the page hook is cleared to keep it from reaching the next test.
  blackjackpage = nullptr;
  return out;
}

std::string describe(const TCase& c) {
  return std::string(c.is17und4 ? "17 und 4" : "Blackjack") + ", " + std::to_string(c.seats) + " seats, level " +
         std::to_string(c.level) + ", seed " + std::to_string(c.seed);
}

// Plays a case and reports an unfinished match or any entry in faults under the case's
// description.
TResult checkmatch(const TCase& c) {
  SCOPED_TRACE(describe(c));
  TResult r = play(c);
  testsupport::expectmatchover(r.run, r.checks.faults);
  // Setting BJDEBUG to any value, even an empty one, prints a line per match; the checks are the
  // same with or without it.
  if (std::getenv("BJDEBUG")) {
    std::printf("%s: %d games, %ld frames, money", describe(c).c_str(), r.run.games, long(r.run.ticks));
    for (int32_t m : r.money) std::printf(" %d", m);
    std::printf("\n");
  }
  return r;
}

} // namespace

TEST(BlackjackMatches, TheRuleOptionsPlayToTheEnd) {
  registerallgames();
  // set changes a default page, so a row names just the options in which it differs from the
  // first-start rules.
  struct TOption {
    const char* what;
    bool is17und4;
    std::function<void(TBjPage&)> set;
  } options[] = {
      {"the first-start rules", false, [](TBjPage&) {}},
      {"no minimum, no maximum, all cards open", false, [](TBjPage& p) { p.minbet = 1, p.maxbet = 6, p.secondcard = 1; }},
      {"all second cards hidden, soft 17 drawn, a new shoe each round", false,
       [](TBjPage& p) { p.secondcard = 3, p.nosoftdraw = false, p.newshoe = true; }},
      {"three packs, high stakes, no doubling", false,
       [](TBjPage& p) { p.packs = 3, p.minbet = 6, p.maxbet = 5, p.doubling = false, p.startmoney = 1; }},
      {"17 und 4", true, [](TBjPage&) {}},
      {"17 und 4 with two Aces double and two packs", true, [](TBjPage& p) { p.twoaceswin = true, p.packs = 2, p.minbet = 5; }},
  };
  int32_t seed = 1;
  for (const TOption& o : options) {
    SCOPED_TRACE(o.what);
    // Seats and level follow from the seed, so the rows cover different tables: seed 1 gives 2 + 1
    // = 3 seats at level 2, seed 4 gives 6 seats at level 2, seed 5 gives 2 seats at level 3.
    // Seats stay within 2..6 and levels within 1..3.
    TCase c{o.is17und4, 2 + seed % 5, 1 + seed % 3, uint32_t(seed), {}};
    // Comes before o.set, so that a row could still choose another length.
    c.page.roundscaption = "15 Runden";
    o.set(c.page);
    checkmatch(c);
    ++seed;
  }
}

TEST(BlackjackMatches, TheSameSeedPlaysTheSameMatch) {
  registerallgames();
  const TCase c{false, 5, 3, 7, {}};
  const TResult a = play(c), b = play(c);
  // Stops here if the first match did not end: two matches stuck at the same place would also have
  // equal steps and money.
  ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver);
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.money, b.money);
  // The result box tells the human's money and the weakest computer seat's level.
  const std::string money = pkMoneyText(a.money[0], false, csetEuro);
  // The blanks on both sides keep a shorter amount from being found inside a longer one, as 50
  // within 250.
  EXPECT_NE(a.matchtext.find(" " + money + " "), std::string::npos) << a.matchtext;
  // ": Profi" has 7 characters, hence the length cut from the end. Level 3 was chosen for every
  // seat of this case.
  EXPECT_EQ(a.matchtext.substr(a.matchtext.size() - 7), ": Profi") << a.matchtext;
}

// The chip stacks lift under the pointer, and a click on one at the bet or the card prompt is no
// answer: the human is asked the same again with his money and cards untouched. While the human is
// not asked, a click submits nothing (the dealer's own draw waits in the action fields).
TEST(BlackjackMatches, AClickedChipStackAsksTheHumanAgain) {
  registerallgames();
  // Drops the options that an earlier test left in the page.
  casepage = TBjPage{};
  casepage.players = 4;
  TMatchSetup setup;
  setup.game = controller::gtBlackjack;
  setup.players = 4;
  setup.seed = 3;
  setup.fps = 10;
  TMatchDriver d(setup);
  prepare(2);
  // The match is started directly and not through playmatch, because the test has to tick it frame
  // by frame and click in between.
  d.state().startgame(controller::gtBlackjack, false);
  const controller::TGameUnit& unit = controller::gameunit(controller::gtBlackjack);
  controller::TCG& game = d.state();
  bool clickedaway = false;
  // The order follows the round: the bet prompt 'j' comes first, then the card prompt 'k'.
  for (int32_t prompt : {'j', 'k'}) {
    SCOPED_TRACE(std::string("prompt ") + char(prompt));
    const auto asked = [&] {
      // Waiting for 'k' also accepts 'm', the card prompt that offers doubling, since the hand
      // dealt decides which of the two appears.
      return testsupport::promptopen(game) && game.gs.akspieler == 1 &&
             (game.gs.bl.promptcode == prompt || (prompt == 'k' && game.gs.bl.promptcode == 'm'));
    };
    for (int64_t t = 0; t < 30000 && !asked(); ++t) {
      // Tried once in the whole test, on the first frame on which another seat is at work and no
      // input is awaited. res_kind must be the same before and after the click.
      if (!clickedaway && game.gs.akspieler != 1 && game.gs.inputstate != cardtable::isAwaiting) {
        const uint8_t kind = game.gs.res_kind;
        unit.table.chiphover(pkHoverId(CPBANK, ctOne));
        unit.table.chipclick();
        EXPECT_EQ(game.gs.res_kind, kind) << "no click while the human is not asked";
        clickedaway = true;
      }
      d.tick();
    }
    ASSERT_TRUE(asked());
    // The code is noted as it was asked, 'k' or 'm', because the repeated prompt has to match it
    // exactly.
    const int32_t code = game.gs.bl.promptcode, money = bjMoney(1), cards = cardtable::spieler[1].anz;
    unit.table.chiphover(pkHoverId(1, ctTwenty));
    EXPECT_EQ(chipanimation.hovered(), pkHoverId(1, ctTwenty));
    unit.table.chipclick();
    EXPECT_EQ(game.gs.res_kind, controller::akChip);
    // Checks place and chip in one number: the place, here 1, in the tens and the chip's code in
    // the units.
    EXPECT_EQ(game.gs.res_i * 10 + game.gs.res_ii, 1 * 10 + pkChipCode(ctTwenty));
    // Gives the game up to 200 frames to take the click and open the prompt again.
    for (int64_t t = 0; t < 200 && !testsupport::promptopen(game); ++t) d.tick();
    ASSERT_TRUE(testsupport::promptopen(game));
    EXPECT_EQ(game.gs.akspieler, 1);
    EXPECT_EQ(game.gs.bl.promptcode, code);
    EXPECT_EQ(bjMoney(1), money);
    EXPECT_EQ(cardtable::spieler[1].anz, cards);
    // Takes the pointer off the stack again, so the next prompt starts without a lifted one.
    unit.table.chiphover(0);
  }
  // Without this the test would pass even if no frame had offered the chance for the click outside
  // the human's turn.
  EXPECT_TRUE(clickedaway);
  blackjackpage = nullptr;
}

namespace {

// A table at rest with a question open: no card moves and no bubble is shown. The save stops use
// it so that a match is saved between movements.
bool atprompt(const controller::TCG& game) {
  return game.gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && game.gs.bubbleshown == 0;
}

// The games booked from the stop on and the money or totals at the end.
std::vector<std::string> rest(TMatchDriver& d) {
  std::vector<std::string> rows;
  const controller::TCG& game = d.state();
  // Rows booked before the stop are left out: stopped after row 1 of 8, the result holds rows 2 to
  // 8 and the closing money row.
  const int32_t before = game.gs.sheet.sheetrows;
  for (int64_t t = 0; t < 300000 && !game.gs.matchover; ++t) d.tick();
  for (int32_t n = before + 1; n <= game.gs.sheet.sheetrows; ++n) {
    std::string row;
    // The sheet's rows are stored in a ring of SHEETROWS entries, so the running row number is
    // reduced to its slot.
    for (int32_t p = 1; p <= game.playercount; ++p) row += " " + std::to_string(game.gs.sheet.sheetpoints[p][n % cardtable::SHEETROWS]);
    rows.push_back(row);
  }
  std::string money = "end";
  for (int32_t p = 1; p <= games::CHIPPLACES; ++p) money += " " + std::to_string(games::pkSeatMoney(games::chipplaces, p));
  rows.push_back(money);
  return rows;
}

// Expects exactly one stop for each listed kind, then compares for every stop the rest played
// without saving with the rest played after loading.
void checksaves(const std::vector<testsupport::TSavedStop>& saved, const std::vector<int32_t>& kinds) {
  for (int32_t kind : kinds)
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [&](const auto& st) { return st.kind == kind; }), 1)
        << "prompt " << char(kind) << " was asked";
  for (const testsupport::TSavedStop& st : saved) {
    SCOPED_TRACE(std::string("saved at prompt ") + char(st.kind) + ", frame " + std::to_string(st.frame));
    EXPECT_TRUE(st.atstop && st.saved && st.loaded);
    // rest() adds its closing row in any case, so more than one row proves that at least one game
    // was booked after the stop. Otherwise two empty remainders would count as equal.
    EXPECT_GT(st.unsaved.size(), 1u);
    EXPECT_EQ(st.afterload, st.unsaved) << "the loaded match books the same games";
  }
}

} // namespace

TEST(BlackjackMatches, AMatchSavedAtEachKindOfPromptPlaysTheSameRest) {
  registerallgames();
  for (bool is17und4 : {false, true}) {
    SCOPED_TRACE(is17und4 ? "17 und 4" : "Blackjack");
    testsupport::TempDir dir;
    // A new TSaveHost removes what earlier tests connected; the file code and the casino hooks are
    // then set on the clean one, in this order.
    controller::savehost() = controller::TSaveHost{};
    controller::savehost().filecode = [] { return std::string("bjk"); };
    shell::connectcasinohooks();
    casepage = TBjPage{};
    casepage.players = 4;
    casepage.roundscaption = "8 Runden";
    testsupport::TSaveStops stops;
    stops.setup.game = is17und4 ? controller::gt17und4 : controller::gtBlackjack;
    stops.setup.players = 4;
    stops.setup.seed = 5;
    stops.setup.fps = 10;
    stops.prepare = [] { prepare(2); };
    // The bet, the card prompt and the card prompt that offers doubling, from the second round on.
    stops.stop = [](const controller::TCG& game) {
      // The prompt's code doubles as the kind of the stop. One booked row means that the first
      // round is over, so the save also has to carry earlier results.
      return atprompt(game) && game.gs.sheet.sheetrows >= 1 ? game.gs.bl.promptcode : testsupport::NOSTOP;
    };
    stops.rest = rest;
    // Leaves the chip places in a state foreign to the saved match, with extra ctForty chips at
    // place 1. Chips that loading failed to replace would show in the closing row of rest().
    stops.freshtable = [] {
      for (int32_t p = 1; p <= CHIPPLACES; ++p) pkInitChipPlace(chipplaces, p, true, {}, false);
      pkAddChips(chipplaces, 1, ctForty, 7, -1, 0);
    };
    const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
    // 17 und 4 is expected to stop at two kinds; the doubling prompt 'm' is listed for Blackjack
    // alone.
    if (is17und4) checksaves(saved, {'j', 'k'});
    else checksaves(saved, {'j', 'k', 'm'});
    blackjackpage = nullptr;
    controller::savehost() = controller::TSaveHost{};
  }
}

// ---- War ----

namespace {

// The War counterpart of play(): other stacks hold the deck, and the two results come from the
// sheet's totals, not from chips.
TResult playwar(uint32_t seed, const TWarPage& page) {
  TResult out;
  casewar = page;
  TMatchSetup setup;
  setup.game = controller::gtWar;
  setup.seed = seed;
  setup.fps = 10;
  setup.tickbudget = 300000;
  out.checks.stacks = {1, 2, 7, 8, 11, 15, 16};
  setup.everyframe = [&] { out.checks(); };
  TMatchDriver driver(setup);
  warpage = [] { return casewar; };
  out.run = driver.playmatch();
  for (int32_t p = 1; p <= 2; ++p) out.money.push_back(driver.state().gs.sheet.totals[p]);
  warpage = nullptr;
  return out;
}

} // namespace

TEST(WarMatches, JokersAndEveryWinningLimitPlayToTheEnd) {
  registerallgames();
  for (int32_t wars = 1; wars <= 4; ++wars)
    for (bool jokers : {false, true}) {
      SCOPED_TRACE("wars entry " + std::to_string(wars) + (jokers ? ", with Jokers" : ""));
      TWarPage page;
      page.roundschosen = true;
      page.roundscaption = "2 Runden";
      page.jokers = jokers;
      page.warsentry = wars;
      // Gives each of the eight combinations its own seed, 2 to 9: entry 1 without Jokers plays
      // seed 2, entry 4 with Jokers seed 9.
      const TResult r = playwar(uint32_t(wars * 2 + jokers), page);
      for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
      for (const std::string& f : r.checks.faults) ADD_FAILURE() << f;
      EXPECT_EQ(r.run.reason, testsupport::TStop::MatchOver) << "after " << r.run.ticks << " frames at " << r.run.stillat;
      EXPECT_EQ(r.run.games, 2);
      // Wars that end a game, by page entry less one. The 0 fills the place of entry 4, which the
      // condition below leaves out.
      static constexpr int32_t NEEDED[] = {3, 6, 9, 0};
      if (wars < 4) {
        // Two games are played, so entry 1 allows a total of at most 2 * 3 = 6 for either player.
        EXPECT_LE(std::max(r.money[0], r.money[1]), 2 * NEEDED[wars - 1]) << "a game ends at its wars";
      }
    }
}

TEST(WarMatches, TheSameSeedPlaysTheSameMatchAndASaveAtEachPromptPlaysTheSameRest) {
  registerallgames();
  TWarPage page;
  page.roundschosen = true;
  page.roundscaption = "2 Runden";
  page.jokers = true;
  const TResult a = playwar(9, page), b = playwar(9, page);
  ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver);
  EXPECT_EQ(a.run.steps, b.run.steps);

  testsupport::TempDir dir;
  controller::savehost() = controller::TSaveHost{};
  controller::savehost().filecode = [] { return std::string("war"); };
  // The hook returns this global and not the local page, so it is assigned before the stops are
  // played.
  casewar = page;
  testsupport::TSaveStops stops;
  stops.prepare = [] { warpage = [] { return casewar; }; };
  stops.setup.game = controller::gtWar;
  stops.setup.seed = 9;
  stops.setup.fps = 10;
  stops.stop = [](const controller::TCG& game) {
    // Both War prompts are taken at seat 1, and not before stepvalues[0] has reached 3.
    return atprompt(game) && game.gs.akspieler == 1 && game.gs.stepvalues[0] >= 3 ? game.gs.bl.promptcode
                                                                                    : testsupport::NOSTOP;
  };
  stops.rest = rest;
  // Seed and page are those of the match above, which was seen to reach its end.
  checksaves(testsupport::saveateverystop(stops, dir.path()), {'|', '%'});
  warpage = nullptr;
  controller::savehost() = controller::TSaveHost{};
}

// The long series: every seat at one level against the bank; the money the seats end with.
TEST(BlackjackMatches, StrengthByLevel) {
  if (!std::getenv("DEZOD_STRENGTH")) GTEST_SKIP() << "set DEZOD_STRENGTH=1 for the long series";
  registerallgames();
  // This series prints averages and sets no expectations on them.
  for (bool is17und4 : {false, true})
    for (int32_t level = 1; level <= 3; ++level) {
      int64_t money = 0, seats = 0;
      for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Seeds 501 to 530 are the same for each level and game, so the levels meet the same
        // starting seeds.
        TCase c{is17und4, 5, level, 500 + seed, {}};
        c.page.roundscaption = "20 Runden";
        const TResult r = play(c);
        // Leaves out the bank's seat: with 5 seats that is 5 / 2 + 1 = 3, index 2. Four seats in
        // 30 matches give 120 results per average.
        for (int32_t p = 0; p < c.seats; ++p)
          if (p + 1 != c.seats / 2 + 1) money += r.money[size_t(p)], ++seats;
      }
      std::printf("%s level %d: a seat ends 20 rounds with %.1f of its 200 units\n", is17und4 ? "17 und 4" : "Blackjack",
                  level, double(money) / double(seats));
    }
}
