// A Poker match saved at the betting prompt of each betting round loads into a fresh game state,
// chips included, and plays the same rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/casino/chipanim.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokerflow.h"
#include "games/gameunits.h"
#include "shell/options_casino.h"
#include "support/matchdriver.h"
#include "support/savestops.h"
#include "support/testsupport.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

constexpr int64_t SCOUT = 30000; // frames searched for the prompts
constexpr int32_t SEATS = 4;

TMatchSetup match() {
  TMatchSetup s;
  s.game = gtPoker;
  s.players = SEATS;
  s.seed = 21;
  s.fps = 10;
  return s;
}

void prepare() {
  framework::gamemode = 1;
  controller::host().seatstrength = [](int32_t) { return 2; };
  cardtable::anzspieler = SEATS;
}

void start(TMatchDriver& d) {
  prepare();
  d.state().startgame(gtPoker, false);
}

// The hands booked from the stop on, with each seat's result, and the money at the end.
std::vector<std::string> rest(TMatchDriver& d) {
  std::vector<std::string> rows = testsupport::bookedrest(d, SEATS);
  std::string money = "money";
  for (int32_t p = 1; p <= games::CHIPPLACES; ++p) money += " " + std::to_string(games::pkSeatMoney(games::chipplaces, p));
  rows.push_back(money);
  return rows;
}

} // namespace

TEST(PokerSave, AMatchSavedInEachBettingRoundPlaysTheSameRest) {
  games::registerallgames();
  testsupport::TempDir dir;
  savehost() = TSaveHost{};
  savehost().filecode = [] { return std::string("pok"); };
  shell::connectcasinohooks(); // the chip record travels with the saved game
  testsupport::TSaveStops stops;
  stops.setup = match();
  stops.prepare = prepare;
  // A seat asked in each betting round of the second hand on.
  stops.stop = [](const TCG& game) {
    return testsupport::promptopen(game) && game.gs.sheet.sheetrows >= 1 ? games::pokerState().bettinground : testsupport::NOSTOP;
  };
  stops.rest = rest;
  // A fresh table: the chips of another match lie there until the load lays the saved ones.
  stops.freshtable = [] {
    for (int32_t p = 1; p <= games::CHIPPLACES; ++p) games::pkInitChipPlace(games::chipplaces, p, true, {}, false);
    games::pkAddChips(games::chipplaces, 1, games::ctForty, 7, -1, 0);
  };
  const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
  testsupport::expectsamerests(saved, {1, 3, 5, 7}, 2);
  savehost() = TSaveHost{};
}

// The raise arrows move the proposed raise by big blinds, never below the minimum nor past the
// seat's money; the raise travels with the answer.
TEST(PokerSave, RaiseArrowsStayWithinTheSeatsMoney) {
  games::registerallgames();
  TMatchDriver d(match());
  start(d);
  for (int64_t t = 0; t < SCOUT && !(testsupport::promptopen(d.state()) && d.state().gs.akspieler == 1); ++t) d.tick();
  ASSERT_EQ(d.state().gs.akspieler, 1);
  const games::TPokerState before = games::pokerState();
  const int32_t bb = before.bigblind, money = games::pkSeatMoney(games::chipplaces, 1);
  const int32_t tocall = std::max(0, before.poteinsatz - before.seats[1].setsum);
  gameunit(gtPoker).prompts.arrow(0);
  EXPECT_EQ(games::pokerState().raiseamount, before.raiseamount + bb);
  gameunit(gtPoker).prompts.arrow(3);
  EXPECT_EQ(games::pokerState().raiseamount, before.rminimum) << "not below the minimum raise";
  for (int32_t k = 0; k < 100; ++k) gameunit(gtPoker).prompts.arrow(2);
  EXPECT_EQ(games::pokerState().raiseamount, money - tocall) << "not past the money after the call";
  EXPECT_EQ(gameunit(gtPoker).prompts.value(TPromptFact::pokerraise, 0), money - tocall);
}

// A click on a chip stack at the betting prompt is the table's chip action, no answer: the seat is
// asked again with its money and its place in the hand untouched.
TEST(PokerSave, AClickedChipStackLeavesTheBetOpen) {
  games::registerallgames();
  TMatchDriver d(match());
  start(d);
  for (int64_t t = 0; t < SCOUT && !(testsupport::promptopen(d.state()) && d.state().gs.akspieler == 1); ++t) d.tick();
  ASSERT_EQ(d.state().gs.akspieler, 1);
  const int32_t money = games::pkSeatMoney(games::chipplaces, 1), round = games::pokerState().bettinground;
  games::chipanimation.sethover(games::pkHoverId(games::CPBANK, games::ctOne));
  games::chipanimation.clickchip();
  EXPECT_EQ(d.state().gs.res_kind, akChip);
  EXPECT_EQ(d.state().gs.res_i * 10 + d.state().gs.res_ii, games::CPBANK * 10 + 1);
  for (int64_t t = 0; t < 200 && !testsupport::promptopen(d.state()); ++t) d.tick();
  EXPECT_TRUE(testsupport::promptopen(d.state()));
  EXPECT_EQ(d.state().gs.akspieler, 1);
  EXPECT_EQ(games::pokerState().bettinground, round);
  EXPECT_EQ(games::pokerState().seats[1].inmatch, games::pkPlaying);
  EXPECT_EQ(games::pkSeatMoney(games::chipplaces, 1), money);
}
