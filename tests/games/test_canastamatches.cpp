// Whole Canasta matches on the headless driver, the game's own computer player on every seat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "games/gameunits.h"
#include "games/rummy/canastaend.h"
#include "games/rummy/canastaflow.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

struct TCase {
  int32_t seats = 4, level = 2;
  uint32_t seed = 1;
  bool teams = false;
  int32_t packs = 2;
  int32_t deals = 2;
};

TCanastaPage casepage;
TCanastaPage pagefor() { return casepage; }

struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  std::vector<int32_t> totals;
  std::vector<std::string> notes;
};

int32_t tablecards(int32_t seats) {
  int32_t n = 0;
  for (int32_t st = 1; st <= seats; ++st) n += cardtable::spieler[st].anz;
  for (int32_t st : {CATALON, CAMELDS, CAPILE}) n += cardtable::spieler[st].anz;
  return n;
}

// Every meld on the table is a valid one.
std::string badmeld(const TCaOptions& o) {
  if (!::k12) return "";
  for (int32_t slot = 1; slot <= controller::MELDSLOTS; ++slot) {
    cardtable::THand m;
    cardtable::hand64tohand(::k12->getmeld(slot), m);
    if (m.anz > 0 && !caIsValidMeld(m, o)) return "slot " + std::to_string(slot) + " holds no valid meld";
  }
  return "";
}

TResult play(const TCase& c) {
  TResult out;
  casepage = TCanastaPage{};
  casepage.playersentry = c.seats - 1;
  casepage.teams = c.teams;
  casepage.packsentry = c.packs;
  casepage.roundscaption = std::to_string(c.deals) + (c.deals == 1 ? " Runde" : " Runden");
  casepage.roundschosen = true;
  canastapage = pagefor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtCanasta;
  setup.players = c.seats;
  setup.seed = c.seed;
  setup.fps = 10;
  setup.tickbudget = getenv("CATICKS") ? atoi(getenv("CATICKS")) : 400000;
  setup.everyframe = [&] {
    if (out.faults.size() >= 3 || cardtable::movecount != 0 || cg->gametype != controller::gtCanasta) return;
    const TCanastaState s = canastaState();
    const std::string deal = "deal " + std::to_string(cg->gs.sheet.sheetrows + 1) + ": ";
    if (cg->gs.phase >= CAPHUPCARD && tablecards(c.seats) != 54 * s.o.packs)
      out.faults.push_back(deal + "the deck is not whole: " + std::to_string(tablecards(c.seats)));
    if (cg->gs.phase == CAPHPLAY && cg->gs.phasestate == csResult && out.notes.size() < 20)
      out.notes.push_back(deal + "talon " + std::to_string(cardtable::spieler[CATALON].anz) + " out " + std::to_string(s.outplayer) +
                          " turns " + std::to_string(s.turnsplayed) + " pile " + std::to_string(cardtable::spieler[CAPILE].anz) +
                          " melds " + std::to_string(cardtable::spieler[CAMELDS].anz) + " h1 " + std::to_string(cardtable::spieler[1].anz) + " h2 " + std::to_string(cardtable::spieler[2].anz));
    const std::string bad = badmeld(s.o);
    if (!bad.empty()) out.faults.push_back(deal + bad);
  };
  testsupport::TMatchDriver driver(setup);
  const int32_t level = c.level;
  controller::host().seatstrength = [level](int32_t) { return level; };
  out.run = driver.playmatch();
  for (int32_t p = 1; p <= c.seats; ++p) out.totals.push_back(driver.state().gs.sheet.totals[p]);
  canastapage = nullptr;
  return out;
}

std::string describe(const TCase& c) {
  return std::to_string(c.seats) + " seats" + (c.teams ? " in teams" : "") + ", level " + std::to_string(c.level) +
         ", seed " + std::to_string(c.seed);
}

TResult checkmatch(const TCase& c) {
  SCOPED_TRACE(describe(c));
  const TResult r = play(c);
  for (const std::string& m : r.run.messages) ADD_FAILURE() << m;
  for (const std::string& f : r.faults) ADD_FAILURE() << f;
  EXPECT_EQ(r.run.reason, testsupport::TStop::MatchOver) << "after " << r.run.ticks << " frames, " << r.run.games
                                                          << " deals, still at " << r.run.stillat;
  EXPECT_EQ(r.run.games, c.deals);
  return r;
}

} // namespace

TEST(CanastaMatches, EverySeatCountAndLevelPlaysToTheMatchResult) {
  games::registerallgames();
  for (int32_t seats : {2, 3, 4, 6})
    for (int32_t level = 1; level <= 3; ++level) checkmatch({seats, level, uint32_t(seats * 10 + level)});
}

TEST(CanastaMatches, PartnersShareTheirScore) {
  games::registerallgames();
  for (int32_t seats : {4, 6}) {
    TCase c{seats, 3, uint32_t(seats), true, 3, 2};
    const TResult r = checkmatch(c);
    ASSERT_EQ(int32_t(r.totals.size()), seats);
    for (int32_t p = 0; p + seats / 2 < seats; ++p) EXPECT_EQ(r.totals[size_t(p)], r.totals[size_t(p + seats / 2)]);
  }
}

TEST(CanastaMatches, TheSameSeedPlaysTheSameMatch) {
  games::registerallgames();
  const TResult a = play({3, 2, 7}), b = play({3, 2, 7});
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.totals, b.totals);
}
TEST(CanastaDebug, One) {
  games::registerallgames();
  TCase c{atoi(getenv("CASEATS")), atoi(getenv("CALEVEL")), uint32_t(atoi(getenv("CASEED")))};
  c.teams = getenv("CATEAMS") != nullptr;
  const TResult r = play(c);
  printf("reason %d ticks %lld games %d still %lld at %s\n", int(r.run.reason), (long long)r.run.ticks, r.run.games,
         (long long)r.run.longeststill, r.run.stillat.c_str());
  for (auto& m : r.run.messages) printf("MSG %s\n", m.c_str());
  for (auto& m : r.faults) printf("FAULT %s\n", m.c_str());
  for (auto& m : r.notes) printf("NOTE %s\n", m.c_str());
  for (size_t i = r.run.steps.size() > 30 ? r.run.steps.size() - 30 : 0; i < r.run.steps.size(); ++i) printf("%s\n", r.run.steps[i].c_str());
}
