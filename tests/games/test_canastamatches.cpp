// Whole Canasta matches on the headless driver, the game's own computer player on every seat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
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
  std::vector<int32_t> levels; // by seat from seat 2 (empty: every seat at level)
  int16_t dealstyle = 0, dealdirection = 0; // the display options' deal (0: as the program has it)
};

// What the first deal's packets did: the step count after each deal step, the seat each step
// served, the dealer, and the seat that took the talon's top packet.
struct TDealSeen {
  std::vector<int32_t> steps, seats;
  int32_t dealer = 0, toptaker = 0;
  std::multiset<int32_t> topblock;
  std::vector<int32_t> full = std::vector<int32_t>(7);
};

std::multiset<int32_t> cardcodes(const cardtable::TSpieler& st, int32_t from, int32_t to) {
  std::multiset<int32_t> out;
  for (int32_t i = std::max(from, 1); i <= to; ++i) out.insert(st.k[i].code.t * 10 + st.k[i].code.f);
  return out;
}

// Watches the first deal frame by frame.
void watchdeal(TDealSeen& d, int32_t seats) {
  const cardtable::TTableRec& gs = cg->gs;
  if (gs.phase != CAPHDEAL || gs.sheet.sheetrows > 0) return;
  const int32_t handsize = canastaState().o.handsize;
  const cardtable::TSpieler& talon = cardtable::spieler[CATALON];
  if (gs.phasestate == 0 && d.steps.empty()) {
    d.topblock = cardcodes(talon, talon.anz - handsize + 1, talon.anz);
    d.dealer = gs.startspieler;
  }
  if (gs.phasestate > 0 && gs.phasestate <= seats && (d.steps.empty() || d.steps.back() != gs.phasestate)) {
    d.steps.push_back(gs.phasestate);
    d.seats.push_back(gs.akspieler);
  }
  for (int32_t p = 1; p <= seats; ++p) {
    const cardtable::TSpieler& hand = cardtable::spieler[p];
    if (d.full[size_t(p)] || hand.anz < handsize) continue;
    d.full[size_t(p)] = 1;
    if (cardcodes(hand, 1, hand.anz) == d.topblock) d.toptaker = p;
  }
}

TCanastaPage casepage;
TCanastaPage pagefor() { return casepage; }

struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults;
  std::vector<int32_t> totals;
  std::vector<std::string> boxes; // the message boxes the match showed
  std::string partner;            // the display name of the human's partner, in a team game
  TDealSeen deal;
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

// A wild card on the discard pile lies across it, every other card along it.
std::string badpileturn() {
  constexpr float HALFWAY = 45;
  const cardtable::TSpieler& pile = cardtable::spieler[CAPILE];
  for (int32_t i = 1; i <= pile.anz; ++i) {
    const cardtable::TTableCard& c = pile.k[i];
    if (caIsWild(c.code) != (c.place.at.c >= HALFWAY))
      return "pile card " + std::to_string(i) + " (" + std::to_string(c.code.t) + "." + std::to_string(c.code.f) +
             ") turned " + std::to_string(c.place.at.c);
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
  setup.tickbudget = 400000;
  setup.everyframe = [&] {
    if (cg->gametype == controller::gtCanasta) watchdeal(out.deal, c.seats);
    if (out.faults.size() >= 3 || cardtable::movecount != 0 || cg->gametype != controller::gtCanasta) return;
    const TCanastaState s = canastaState();
    const std::string deal = "deal " + std::to_string(cg->gs.sheet.sheetrows + 1) + ": ";
    if (cg->gs.phase >= CAPHUPCARD && tablecards(c.seats) != 54 * s.o.packs)
      out.faults.push_back(deal + "the deck is not whole: " + std::to_string(tablecards(c.seats)));
    const std::string bad = badmeld(s.o);
    if (!bad.empty()) out.faults.push_back(deal + bad);
    const std::string lying = badpileturn();
    if (!lying.empty()) out.faults.push_back(deal + lying);
  };
  testsupport::TMatchDriver driver(setup);
  const int32_t level = c.level;
  const std::vector<int32_t> levels = c.levels;
  controller::TControllerHost& h = controller::host();
  const auto style = h.dealstyle, direction = h.dealdirection;
  if (c.dealstyle) h.dealstyle = [c] { return c.dealstyle; };
  if (c.dealdirection) h.dealdirection = [c] { return c.dealdirection; };
  controller::host().seatstrength = [level, levels](int32_t seat) {
    return seat >= 2 && size_t(seat - 2) < levels.size() ? levels[size_t(seat - 2)] : level;
  };
  out.run = driver.playmatch();
  for (int32_t p = 1; p <= c.seats; ++p) out.totals.push_back(driver.state().gs.sheet.totals[p]);
  h.dealstyle = style, h.dealdirection = direction;
  out.boxes = driver.running().messageboxes();
  if (c.teams) out.partner = controller::host().playername(c.seats / 2 + 1);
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
  for (int32_t seats = 2; seats <= 6; ++seats)
    for (int32_t level = 1; level <= 3; ++level) checkmatch({seats, level, uint32_t(seats * 10 + level), false, 2, 2, {}});
}

TEST(CanastaMatches, PartnersShareTheirScore) {
  games::registerallgames();
  for (int32_t seats : {4, 6}) {
    TCase c{seats, 3, uint32_t(seats), true, 3, 2, {}};
    const TResult r = checkmatch(c);
    ASSERT_EQ(int32_t(r.totals.size()), seats);
    for (int32_t p = 0; p + seats / 2 < seats; ++p) EXPECT_EQ(r.totals[size_t(p)], r.totals[size_t(p + seats / 2)]);
    // The partner notice names the seat opposite, once a match of two deals.
    EXPECT_EQ(r.boxes, std::vector<std::string>{"Sie spielen im Team mit " + r.partner + "."});
  }
}

// One packet a seat, round from the dealer the way the seat order runs, or every packet in one step
// (the top packet to seat 1, or to the last seat backwards); the deck stays whole and the match
// plays on to its result either way.
TEST(CanastaMatches, TheDealGoesRoundTheWayTheSeatOrderRuns) {
  games::registerallgames();
  constexpr int32_t SEATS = 4;
  for (int16_t style : {2, 1})
    for (int16_t direction : {1, 2}) {
      TCase c{SEATS, 2, 5, false, 2, 1, {}};
      c.dealstyle = style, c.dealdirection = direction;
      SCOPED_TRACE("deal style " + std::to_string(style) + ", direction " + std::to_string(direction));
      const TResult r = checkmatch(c);
      const TDealSeen& d = r.deal;
      ASSERT_GE(d.dealer, 1);
      if (style == 1) {
        EXPECT_EQ(d.steps, std::vector<int32_t>{SEATS}) << "every packet leaves in one step";
        EXPECT_EQ(d.toptaker, direction == 1 ? 1 : SEATS);
        continue;
      }
      std::vector<int32_t> want;
      for (int32_t i = 1; i <= SEATS; ++i)
        want.push_back((d.dealer - 1 + (direction == 1 ? i : -i) + SEATS) % SEATS + 1);
      EXPECT_EQ(d.seats, want) << "dealer " << d.dealer;
      EXPECT_EQ(d.toptaker, want[0]);
    }
}

TEST(CanastaMatches, TheSameSeedPlaysTheSameMatch) {
  games::registerallgames();
  const TResult a = play({3, 2, 7, false, 2, 2, {}}), b = play({3, 2, 7, false, 2, 2, {}});
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.totals, b.totals);
}
// "Profi" against "Anfänger": three seats, the two strengths on seats 2 and 3 by turns (seat 1
// plays as "Profi" whatever it is set to). An opt-in series: DEZOD_CANASTA_STRENGTH=matches.
TEST(CanastaStrength, ProfiBeatsAnfaenger) {
  const char* n = std::getenv("DEZOD_CANASTA_STRENGTH");
  if (!n) GTEST_SKIP() << "set DEZOD_CANASTA_STRENGTH to the number of matches";
  games::registerallgames();
  const int32_t matches = std::max(2, std::atoi(n));
  int64_t profi = 0, anfaenger = 0;
  int32_t profiwins = 0;
  for (int32_t m = 0; m < matches; ++m) {
    const bool swap = m % 2 == 1;
    TCase c{3, 2, uint32_t(1000 + m), false, 2, 3, swap ? std::vector<int32_t>{1, 3} : std::vector<int32_t>{3, 1}};
    const TResult r = play(c);
    ASSERT_EQ(r.run.reason, testsupport::TStop::MatchOver);
    const int32_t p = r.totals[swap ? 2 : 1], a = r.totals[swap ? 1 : 2];
    profi += p, anfaenger += a, profiwins += p > a ? 1 : 0;
  }
  printf("Profi %lld, Anfaenger %lld points over %d matches of three deals; Profi ahead in %d\n", (long long)profi,
         (long long)anfaenger, matches, profiwins);
  EXPECT_GT(profi, anfaenger);
  EXPECT_GT(profiwins * 3, matches * 2);
}
