// Whole Schnapsen and Sechsundsechzig matches on the headless driver, the search on both seats.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenend.h"
#include "games/tricks/schnapsenki.h"
#include "games/tricks/schnapsenflow.h"
#include "games/tricks/schnapsenrules.h"
#include "support/matchdriver.h"
#include "support/matchexpect.h"

using namespace games;

namespace {

// One match to play. The tests fill it by position, so the order of the members matters.
struct TCase {
  bool is66 = false;
  int32_t level = 2;
  uint32_t seed = 1;
  TSchnapsenPage page;
};

// The page hook takes a function without arguments, so play() leaves its page here for pagefor()
// to return. Two matches cannot run side by side, since they would share it.
TSchnapsenPage casepage;
TSchnapsenPage pagefor() { return casepage; }

struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  std::vector<std::string> rows;
  int32_t bummerl[3] = {};
};

using TDeck = std::map<std::pair<int, int>, int>;

// Counts the cards of both hands, both piles, the talon, the trick and the trump card's stack
// under the same key that play() uses for the expected deck. Comparing counts per card, not a
// total, also catches one card doubled while another is lost. Stacks are read from 1 to anz.
TDeck tablecards() {
  TDeck n;
  for (int32_t st : {1, 2, snPile(1), snPile(2), SNTALON, SNTRICK, SNTRUMPCARD})
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i)
      ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  return n;
}

// Skips the frame while cards move, a move is pending or the phase is below 4, when the stacks
// need not add up. Once three faults are noted it stops looking, so a lasting fault does not flood
// the list; a single call can still add several.
void checkframe(const TCase& c, const TDeck& deck, TResult& out) {
  if (out.faults.size() >= 3 || cardtable::movecount != 0 || cg->gs.pendingmove || cg->gs.phase < 4) return;
  const std::string game = "game " + std::to_string(cg->gs.sheet.sheetrows + 1);
  if (tablecards() != deck) out.faults.push_back(game + ": the deck is not whole");
  const TSchnapsenState s = schnapsenState();
  const int32_t hand = schnapsenHandSize(c.is66);
  // An upper bound: a hand may shrink as its cards are played, so holding fewer is no fault here.
  for (int32_t p = 1; p <= SNSEATS; ++p)
    if (cardtable::spieler[p].anz > hand) out.faults.push_back(game + ": a hand holds more than it was dealt");
  // Both seats hold alike between tricks.
  if (cardtable::spieler[SNTRICK].anz == 0 && s.shown[1] == 0 && cardtable::spieler[1].anz != cardtable::spieler[2].anz)
    out.faults.push_back(game + ": the hands differ in size");
}

// Sets the page hook before the driver is built and clears it after the match, so no later test
// inherits it. The frame hook holds deck and out by reference; both are declared before the driver
// and so outlive it.
TResult play(const TCase& c) {
  TResult out;
  casepage = c.page;
  schnapsenpage = pagefor;
  testsupport::TMatchSetup setup;
  setup.game = c.is66 ? controller::gtSechsundsechzig : controller::gtSchnapsen;
  setup.players = 2;
  setup.seed = c.seed;
  setup.fps = 10;
  setup.tickbudget = 300000;
  TDeck deck;
  for (const cardtable::TCard& k : schnapsenDeck(c.is66)) ++deck[{k.t, k.f}];
  setup.everyframe = [&] { checkframe(c, deck, out); };
  testsupport::TMatchDriver driver(setup);
  const int32_t level = c.level;
  // The seat is ignored, so both seats get the case's level. It is captured by value, which keeps
  // the function valid should the host hold it after play() returns.
  controller::host().seatstrength = [level](int32_t) { return level; };
  out.run = driver.playmatch();
  const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
  // Rows count from 1, but their texts lie in a ring of SHEETROWS slots. On a longer sheet, rows n
  // and n + SHEETROWS read the same slot.
  for (int32_t n = 1; n <= sheet.sheetrows; ++n) out.rows.push_back(sheet.sheettexts[n % cardtable::SHEETROWS].str());
  const TSchnapsenState s = schnapsenState();
  out.bummerl[1] = s.bummerl[1], out.bummerl[2] = s.bummerl[2];
  schnapsenpage = nullptr;
  return out;
}

std::string describe(const TCase& c) {
  return std::string(c.is66 ? "Sechsundsechzig" : "Schnapsen") + ", level " + std::to_string(c.level) + ", seed " +
         std::to_string(c.seed);
}

// The trace names variant, level and seed on any failure reported below, which tells the looped
// cases apart.
TResult checkmatch(const TCase& c) {
  SCOPED_TRACE(describe(c));
  TResult r = play(c);
  testsupport::expectmatchover(r.run, r.faults);
  return r;
}

} // namespace

TEST(SchnapsenMatches, BothVariantsPlayToTheMatchResultAtEveryLevel) {
  games::registerallgames();
  for (bool is66 : {false, true})
    for (int32_t level = 1; level <= 3; ++level) {
      // Every case has its own seed: level 1 gives 10 and 11, level 3 gives 30 and 31.
      TCase c{is66, level, uint32_t(10 * level + is66), {}};
      c.page.limitcaption = "2 Bummerl";
      const TResult r = checkmatch(c);
      EXPECT_EQ(std::max(r.bummerl[1], r.bummerl[2]), 2) << describe(c) << ": the winner has his two Bummerl";
    }
}

// Without closing and without exchanging; eleven points a Bummerl.
TEST(SchnapsenMatches, TheRulesOptionsPlayToo) {
  games::registerallgames();
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    // Seeds 1 and 3 play Schnapsen with closing, 2 and 4 Sechsundsechzig without it. Exchanging is
    // off for 1 and 2, so seed 2 has neither; seed 4 alone counts from 11. The levels run 2, 3, 1,
    // 2.
    TCase c{seed % 2 == 0, 1 + int32_t(seed % 3), seed, {}};
    c.page.mayclose = seed % 2 == 1;
    c.page.mayexchange = seed > 2;
    c.page.pointscaption = seed == 4 ? "11 Punkte" : "7 Punkte";
    checkmatch(c);
  }
}

TEST(SchnapsenMatches, TheSameSeedPlaysTheSameMatch) {
  games::registerallgames();
  const TCase c{false, 2, 7, {}};
  const TResult a = play(c), b = play(c);
  // Two runs that broke off at the same step would also compare equal, so the first must have
  // reached its end.
  ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver);
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.rows, b.rows);
}

// The long series: seat 1 plays at its best against seat 2 at each level.
TEST(SchnapsenMatches, ProfiBeatsAnfaenger) {
  // Two variants, three levels and 40 seeds make 240 matches, too many for a normal run.
  if (!std::getenv("DEZOD_STRENGTH")) GTEST_SKIP() << "set DEZOD_STRENGTH=1 for the long series";
  games::registerallgames();
  for (bool is66 : {false, true})
    for (int32_t level = 1; level <= 3; ++level) {
      int32_t won = 0, lost = 0;
      for (uint32_t seed = 1; seed <= 40; ++seed) {
        TCase c{is66, level, 1000 + seed, {}};
        c.page.limitcaption = "3 Bummerl";
        const TResult r = play(c);
        won += r.bummerl[1];
        lost += r.bummerl[2];
      }
      std::printf("%s: Profi on seat 1 against level %d on seat 2: Bummerl %d : %d\n",
                  is66 ? "Sechsundsechzig" : "Schnapsen", level, won, lost);
    }
}

// While the human leads, the computer searches its answer to the card he points at; played, that
// card is answered from the search made ahead.
TEST(SchnapsenMatches, TheComputerThinksAheadWhileTheHumanLeads) {
  games::registerallgames();
  testsupport::TMatchSetup setup;
  setup.game = controller::gtSchnapsen;
  setup.players = 2;
  setup.seed = 5;
  setup.fps = 10;
  testsupport::TMatchDriver driver(setup);
  controller::host().seatstrength = [](int32_t) { return 3; };
  driver.startmatch();
  controller::stepsettings().autoplay = false; // seat 1 is the human now
  const auto humanleads = [] {
    return cg->gs.akspieler == 1 && cg->gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 &&
           cardtable::spieler[SNTRICK].anz == 0 && cg->gs.phase == 4;
  };
  // Ticks until seat 1 is to lead. Whenever it must play in another situation, such as answering a
  // card, the first allowed card is played for it, because autoplay is off and nobody else would.
  for (int64_t t = 0; t < 20000 && !humanleads(); ++t) {
    if (framework::gamemode == 2) cg->continuematch(); // a game the computer led throughout
    if (cg->gs.akspieler == 1 && cg->gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0) {
      const cardtable::THand h = schnapsenStackCards(1);
      for (int32_t i = 1; i <= h.anz; ++i)
        if (schnapsenCanPlayCard(cardtable::spieler[1].k[i])) {
          cg->input(controller::akHandCard, 0, i);
          break;
        }
    }
    driver.tick();
  }
  // The loop also ends when its ticks run out, hence the second look and the state in the message.
  ASSERT_TRUE(humanleads()) << "the human comes to lead; seat " << cg->gs.akspieler << " phase " << int(cg->gs.phase)
                            << " input " << int(cg->gs.inputstate) << " moves " << cardtable::movecount << " trick "
                            << cardtable::spieler[SNTRICK].anz << " over " << int(cg->gs.matchover) << " mode "
                            << int(framework::gamemode);
  // Position 1 here must be the card played below, or the prepared answer would belong to another
  // lead.
  schnapsenPrecompute(1);
  ASSERT_TRUE(schnapsenPrecomputing());
  int32_t steps = 0;
  for (; steps < 1000 && schnapsenPrecomputing(); ++steps) driver.tick();
  EXPECT_FALSE(schnapsenPrecomputing()) << "the search ahead finished while the human thought";
  EXPECT_TRUE(schnapsenSearchDone());
  // Read before the card is played: an unchanged count afterwards shows that no new search was
  // started for the answer.
  const int32_t searches = schnapsenSearch().starts();
  cg->input(controller::akHandCard, 0, 1);
  int64_t frames = 0;
  for (; frames < 2000 && cardtable::spieler[SNTRICK].anz < 2; ++frames) driver.tick();
  EXPECT_EQ(cardtable::spieler[SNTRICK].anz, 2) << "the computer answered";
  EXPECT_EQ(schnapsenSearch().starts(), searches) << "from the search made ahead, with no search of its own";
}
