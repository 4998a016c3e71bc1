// Every game of the unit table played through the program with no fixture of its own: seeded
// matches at each seat count its option dialog offers and at each level, the computer on every
// seat. Each match must end, show no consistency message and keep its deck whole after every
// frame; one seed plays one match; a match saved at a prompt loads into a fresh program and plays
// the same rest. DEZOD_ALLGAMES_SEEDS=N plays N seeds per table in place of the short default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/savegame.h"
#include "games/casino/blackjackflow.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokerstate.h"
#include "games/rummy/rommeflow.h"
#include "framework/dialogs.h"
#include "framework/ui.h"
#include "platform/ticks.h"
#include "shell/gameoptions.h"
#include "shell/unit1.h"
#include "cardtable/skat_1.h"
#include "controller/k12.h"
#include "games/rummy/canastaflow.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchRun;
using testsupport::TMatchSetup;
using testsupport::TStop;

namespace {

// The games whose units are not built yet, one line a game. A game's own work removes its line
// and, where the game has some, adds its table stacks and invariants to gamechecks below.
const std::map<TGameType, const char*> waiting = {};

// A game's own checks after a frame: an empty text, or what is wrong (trick points that do not
// add up, a pot that lost chips).
using TInvariant = std::function<std::string(const TCG& game)>;

// The score sheet's rows add up to its totals.
std::string sheetadds(const TCG& game) {
  const cardtable::TScoreSheet& sheet = game.gs.sheet;
  for (int32_t p = 1; p <= cardtable::anzspieler; ++p) {
    int32_t sum = 0;
    for (int32_t n = 1; n <= sheet.sheetrows; ++n) sum += sheet.sheetpoints[p][n % cardtable::SHEETROWS];
    if (sum != sheet.totals[p]) return "seat " + std::to_string(p) + " totals " + std::to_string(sheet.totals[p]) + ", rows " + std::to_string(sum);
  }
  return {};
}

// Every booked deal gives the winners what the losers lose.
std::string zerosum(const TCG& game) {
  const cardtable::TScoreSheet& sheet = game.gs.sheet;
  for (int32_t n = 1; n <= sheet.sheetrows; ++n) {
    int32_t sum = 0;
    for (int32_t p = 1; p <= cardtable::anzspieler; ++p) sum += sheet.sheetpoints[p][n % cardtable::SHEETROWS];
    if (sum != 0) return "deal " + std::to_string(n) + " sums to " + std::to_string(sum);
  }
  return {};
}

// Poker's chips over seats, bank and pot hold the money the bank was filled with.
std::string pokerchips(const TCG& game) {
  const games::TPokerState s = games::pokerLoadState(game.gs.poker);
  const int32_t want = games::pkBankMoney({false, s.startmoney, game.playercount});
  const int32_t have = games::pkAllMoney(games::chipplaces);
  if (have == want) return {};
  return "the chips hold " + std::to_string(have) + ", the bank was filled with " + std::to_string(want);
}

// Blackjack's chips over seats, bets and bank hold the money the bank was filled with, until a seat
// has broken the bank.
std::string blackjackchips(const TCG& game) {
  const int32_t dealer = game.gs.blackjack.dealer();
  for (int32_t p = 1; p <= game.playercount; ++p)
    if (p != dealer && games::pkSeatMoney(games::chipplaces, p) >= games::BJBROKE) return {};
  const int32_t want = games::pkBankMoney({true, games::bjLoadState(game.gs.blackjack).startmoney, game.playercount});
  const int32_t have = games::pkAllMoney(games::chipplaces);
  if (have == want) return {};
  return "the chips hold " + std::to_string(have) + ", the bank was filled with " + std::to_string(want);
}

// Schnapsen's totals count a Bummerl down from its start value to 0.
std::string countdown(const TCG& game) {
  const int32_t start = game.gs.schnapsen.bummerlstart();
  for (int32_t p = 1; p <= 2; ++p)
    if (game.gs.sheet.totals[p] < 0 || game.gs.sheet.totals[p] > start)
      return "seat " + std::to_string(p) + " counts " + std::to_string(game.gs.sheet.totals[p]) + " of " + std::to_string(start);
  return {};
}

// Every meld on Canasta's table is a valid one.
std::string canastamelds(const TCG&) {
  const games::TCaOptions o = games::canastaState().o;
  for (int32_t slot = 1; ::k12 && slot <= controller::MELDSLOTS; ++slot) {
    cardtable::THand m;
    cardtable::hand64tohand(::k12->getmeld(slot), m);
    if (m.anz > 0 && !games::caIsValidMeld(m, o)) return "meld slot " + std::to_string(slot) + " is no valid meld";
  }
  return "";
}

// What a game adds to the common checks: the table's stacks its deck lies on besides the seats'
// hands (none named: every stack), and its invariants.
struct TGameChecks {
  std::vector<int32_t> tablestacks;
  std::vector<TInvariant> invariants;
};

const std::map<TGameType, TGameChecks> gamechecks = {
    {gtRomme, {{games::RTALON, games::RMELDS, games::RPILE}, {sheetadds}}},
    {gtGinRummy, {{games::RTALON, games::RMELDS, games::RPILE}, {sheetadds}}},
    {gtMaumau, {{11, 12, 13}, {}}},        // talon, pile, the pile's top held during a refill
    {gtSchwimmen, {{11, 12, 15, 16}, {}}}, // talon, middle, used and set-aside cards
    {gtPoker, {{11, 12}, {pokerchips}}},   // deck and board; the chips' money
    // the trick piles, talon, trick and the turned trump; the countdown stays within the Bummerl
    {gtSchnapsen, {{7, 8, 11, 12, 13}, {countdown}}},
    {gtSechsundsechzig, {{7, 8, 11, 12, 13}, {countdown}}},
    {gtCanasta, {{11, 12, 13}, {sheetadds, canastamelds}}}, // talon, melds, pile; every meld valid
    {gtSkat, {{11, 12, 7, 8, 9}, {sheetadds}}}, // skat, trick, the seats' won tricks
    {gtDoppelkopf, {{7, 8, 9, 10, 11, 12}, {sheetadds, zerosum}}}, // trick piles, talon, trick
    {gtSchafkopf, {{7, 8, 9, 10, 11, 12}, {sheetadds, zerosum}}},  // trick piles, talon, trick
    {gtHearts, {{7, 8, 9, 10, 11, 12}, {sheetadds}}},                // trick piles, stock, trick
    {gtJass, {{7, 8, 9, 10, 11, 12}, {sheetadds}}},                   // trick piles, stock, trick
    {gtBlackjack, {{11}, {zerosum, blackjackchips}}}, // the shoe; the bank pays what the seats win
    {gt17und4, {{11}, {zerosum, blackjackchips}}},
    {gtWar, {{7, 8, 11, 15, 16}, {}}}, // won piles, stock, the cards turned
    {gtGoFish, {{11, 12, 15, 16, 17, 18, 19, 20}, {sheetadds}}},   // stock, middle, book piles
    {gtOldMaid, {{11, 12, 15, 16, 17, 18, 19, 20}, {sheetadds}}},  // stock, middle, pair piles
};

constexpr uint32_t SHORTSEEDS = 2;    // seeds per seat count and level in the default run
constexpr int64_t TICKBUDGET = 300000; // frames before a match counts as a hang
constexpr int32_t FPS = 10;
constexpr int32_t LEVELS = 3;          // "Anfänger", "Normal", "Profi"
constexpr int32_t SAVEPROMPT = 12;     // the prompt of seat 1 at which a match is saved

uint32_t seedcount() {
  const char* n = std::getenv("DEZOD_ALLGAMES_SEEDS");
  const long v = n ? std::strtol(n, nullptr, 10) : 0;
  return v > 0 ? uint32_t(v) : SHORTSEEDS;
}

std::vector<TGameType> builtgames() {
  std::vector<TGameType> games;
  for (uint8_t g = 0; g < gtNone; ++g)
    if (!waiting.count(TGameType(g))) games.push_back(TGameType(g));
  return games;
}

// The seat counts the game's option dialog offers ("2 Spieler" is its first entry); a game without
// a player count plays with the seats its start gives it.
std::vector<int32_t> seatcounts(shell::Tglapp& form, TGameType g) {
  const int32_t d = shell::di_gamesettings[g], sel = shell::i_spielerzahl[g];
  if (d <= 0 || sel <= 0) return {0};
  std::vector<int32_t> seats;
  for (int32_t e = 1; e <= form.element(d, sel).stringcount; ++e) seats.push_back(e + 1);
  return seats;
}

using TDeck = std::map<std::pair<int, int>, int>;

// The cards on the table (the seats' hands and the game's table stacks), when none is under way.
TDeck tablecards(TGameType g) {
  std::vector<int32_t> stacks;
  for (int32_t p = 1; p <= cardtable::anzspieler; ++p) stacks.push_back(p);
  if (gamechecks.count(g) && !gamechecks.at(g).tablestacks.empty())
    stacks.insert(stacks.end(), gamechecks.at(g).tablestacks.begin(), gamechecks.at(g).tablestacks.end());
  else
    for (int32_t st = cardtable::anzspieler + 1; st <= cardtable::STACKCOUNT; ++st) stacks.push_back(st);
  TDeck n;
  for (int32_t st : stacks)
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i)
      ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  return n;
}

// The cards the table holds more or fewer of than the deck, as "rank.suit:table/deck".
std::string difference(const TDeck& deck, const TDeck& table) {
  std::string d;
  TDeck all = deck;
  for (const auto& [card, n] : table) all.emplace(card, 0);
  for (const auto& [card, n] : all) {
    const int on = table.count(card) ? table.at(card) : 0, in = deck.count(card) ? deck.at(card) : 0;
    if (on != in) d += " " + std::to_string(card.first) + "." + std::to_string(card.second) + ":" + std::to_string(on) + "/" + std::to_string(in);
  }
  return d;
}

// Watches every frame of a match: the deck stays what the first deal laid out while no card flies,
// and the game's own invariants hold.
struct TFrameChecks {
  TGameType game;
  TDeck deck;
  std::vector<std::string> faults;
  void operator()() {
    if (!faults.empty() || cardtable::movecount != 0 || !cg || cg->gs.pendingmove) return;
    const TDeck now = tablecards(game);
    if (now.empty()) return; // between two deals
    if (deck.empty()) deck = now;
    else if (now != deck) faults.push_back("deal " + std::to_string(cg->gs.sheet.sheetrows) + ": the deck is not whole," + difference(deck, now));
    if (gamechecks.count(game))
      for (const TInvariant& check : gamechecks.at(game).invariants)
        if (const std::string f = check(*cg); !f.empty()) faults.push_back(f);
  }
};

struct TCase {
  TGameType game;
  int32_t seats, level;
  uint32_t seed;
};

std::string describe(const TCase& c) {
  const std::string seats = c.seats > 0 ? std::to_string(c.seats) + " seats" : "its seats";
  return "game " + std::to_string(c.game) + ", " + seats + ", level " + std::to_string(c.level) + ", seed " +
         std::to_string(c.seed);
}

TMatchSetup setupof(const TCase& c) {
  TMatchSetup s;
  s.game = c.game;
  s.players = c.seats;
  s.level = c.level;
  s.seed = c.seed;
  s.fps = FPS;
  s.tickbudget = TICKBUDGET;
  return s;
}

TMatchRun playchecked(const TCase& c) {
  SCOPED_TRACE(describe(c));
  TMatchSetup s = setupof(c);
  TFrameChecks checks{c.game, {}, {}};
  s.everyframe = [&checks] { checks(); };
  TMatchDriver driver(s);
  const TMatchRun run = driver.playmatch();
  for (const std::string& m : run.messages) ADD_FAILURE() << m;
  EXPECT_EQ(run.reason, TStop::MatchOver) << "after " << run.ticks << " frames at " << run.stillat;
  EXPECT_GE(run.games, 1);
  for (const std::string& f : checks.faults) ADD_FAILURE() << f;
  return run;
}

bool atprompt() {
  return cg && cg->gs.akspieler == 1 && cg->gs.inputstate == isAwaiting && cardtable::movecount == 0;
}

// The steps of the rest of a match after the stop, to its end.
std::vector<std::string> rest(TMatchDriver& d) {
  TMatchRun run;
  d.watch(run); // the step it stands at: the prompt that was saved
  for (int64_t t = 0; t < TICKBUDGET && !d.state().gs.matchover && framework::gamemode != 2; ++t) {
    d.tick();
    d.watch(run);
  }
  return run.steps;
}

// Where two step lists part, for the failure message.
std::string firstdifference(const std::vector<std::string>& loaded, const std::vector<std::string>& unsaved) {
  size_t i = 0;
  while (i < loaded.size() && i < unsaved.size() && loaded[i] == unsaved[i]) ++i;
  const auto at = [i](const std::vector<std::string>& v) { return i < v.size() ? v[i] : std::string("(the end)"); };
  return "step " + std::to_string(i) + " of " + std::to_string(unsaved.size()) + ": after the load " + at(loaded) +
         ", unsaved " + at(unsaved);
}

// The layers connected as the program's start connects them, whatever an earlier test of this
// program registered in their place.
class AllGames : public ::testing::Test {
protected:
  void SetUp() override { shell::connectlayers(); }
};

} // namespace

// The waiting list holds exactly the games whose unit has no game step yet: a game built without
// leaving the list, or a list line for a game that plays, fails here.
TEST_F(AllGames, TheWaitingListHoldsTheGamesNotBuiltYet) {
  testsupport::TProgram program;
  for (uint8_t g = 0; g < gtNone; ++g) {
    const bool built = gameunit(TGameType(g)).step != TGameUnit{}.step; // a stub keeps the stand-in step
    EXPECT_GT(shell::di_gamesettings[g], 0) << int(g) << ": a game of the table has its option dialog";
    if (waiting.count(TGameType(g))) EXPECT_FALSE(built) << waiting.at(TGameType(g)) << " plays: take it off the waiting list";
    else EXPECT_TRUE(built) << int(g) << " is built but has no game step";
  }
  EXPECT_FALSE(builtgames().empty());
}

// Every built game at each seat count and level: the matches end, whole and without a message.
// One test a game and level, so that each keeps within its time.
using TShard = std::pair<int32_t, int32_t>; // the game's type and the level
class AllGamesMatches : public AllGames, public ::testing::WithParamInterface<TShard> {};

std::vector<TShard> shards() {
  std::vector<TShard> out;
  for (const TGameType g : builtgames())
    for (int32_t level = 1; level <= LEVELS; ++level) out.push_back({int32_t(g), level});
  return out;
}

TEST_P(AllGamesMatches, SeededMatchesAtEverySeatCountAndLevelEndSound) {
  testsupport::TProgram program;
  const TGameType g = TGameType(GetParam().first);
  const int32_t level = GetParam().second;
  for (int32_t seats : seatcounts(program.form(), g))
    for (uint32_t seed = 1; seed <= seedcount(); ++seed) playchecked({g, seats, level, seed});
}

INSTANTIATE_TEST_SUITE_P(Each, AllGamesMatches, ::testing::ValuesIn(shards()),
                         [](const ::testing::TestParamInfo<TShard>& info) {
                           return "Game" + std::to_string(info.param.first) + "Level" +
                                  std::to_string(info.param.second);
                         });

// One seed plays one match, step for step.
TEST_F(AllGames, OneSeedPlaysOneMatch) {
  testsupport::TProgram program;
  for (TGameType g : builtgames()) {
    const TCase c{g, seatcounts(program.form(), g).back(), 2, 7};
    const std::vector<std::string> first = playchecked(c).steps;
    EXPECT_EQ(playchecked(c).steps, first) << describe(c);
  }
}

// Saved at a prompt of the local seat, a match loads into a fresh program and plays the same rest
// as the run that went on unsaved.
TEST_F(AllGames, AMatchSavedAtAPromptPlaysTheSameRestAfterTheLoad) {
  testsupport::TempDir dir;
  for (TGameType g : builtgames()) {
    TCase c{g, 0, 2, 3};
    {
      testsupport::TProgram program;
      c.seats = seatcounts(program.form(), g).front();
    }
    SCOPED_TRACE(describe(c));
    const std::string path = dir.path() + "/stand" + std::to_string(g);
    std::vector<std::string> unsaved;
    uint32_t clock = 0, deals = 0;
    // A match over before the local seat is asked that often (a short heads-up) gives way to the next seed.
    for (int32_t attempt = 0; attempt < 3; ++attempt, ++c.seed) {
      TMatchDriver d(setupof(c));
      int32_t prompts = 0;
      bool was = false;
      d.startmatch();
      for (int64_t t = 0; t < TICKBUDGET && prompts < SAVEPROMPT && !d.state().gs.matchover; ++t) {
        d.tick();
        const bool now = atprompt();
        if (now && !was) ++prompts;
        was = now;
      }
      if (prompts < SAVEPROMPT) continue;
      ASSERT_EQ(savegame(d.state(), path, "stand", true), TSaveOutcome::saved);
      clock = platform::gettickcount();
      deals = d.dealsstarted();
      unsaved = rest(d);
      break;
    }
    ASSERT_FALSE(unsaved.empty()) << "the local seat was asked " << SAVEPROMPT << " times";
    TMatchSetup s = setupof(c);
    s.dealsbefore = deals;
    TMatchDriver d(s);
    platform::setmanualclock(true, clock);
    d.state().gametype = g;
    ASSERT_TRUE(loadgame(d.state(), path)) << d.running().boxtexts();
    resumegame(d.state());
    stepsettings().autoplay = true;
    const std::vector<std::string> loaded = rest(d);
    ASSERT_FALSE(unsaved.empty());
    EXPECT_TRUE(d.state().gs.matchover || framework::gamemode == 2) << "the loaded match ends";
    EXPECT_TRUE(loaded == unsaved) << firstdifference(loaded, unsaved);
  }
}
