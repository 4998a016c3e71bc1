// The computer player's step on a running Dezod deal: it answers the open sub-state with the
// actions a human would give, and a move the table refused is not offered again in that turn.
#include <gtest/gtest.h>

#include <memory>

#include "cardtable/skat_1.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeki.h"
#include "shell/globals.h"
#include "support/rummycards.h"

using namespace cardtable;
using namespace games;
using namespace rummytest;

namespace {

constexpr int32_t SEAT = 2;

class KiStep : public ::testing::Test {
protected:
  void SetUp() override {
    state = std::make_unique<controller::TCG>();
    cg = state.get();
    cg->gametype = gtRomme;
    cg->playercount = 3;
    shell::anzspieler = 3;
    static const TSpieler empty;
    for (auto& s : shell::spieler) s = empty;
    table = std::make_unique<controller::Tk12Container>();
    k12 = table.get();
    cg->gs.meldsactive = 1;
    cg->gs.phase = 4;
    cg->gs.akspieler = SEAT;
    savedhost = controller::host();
    cg->gs.seatsettings[SEAT][TTableRec::STRENGTH] = KIPRO;
    TRommeState s;
    rommeStoreState(cg->gs.romme, s);
    deal(1, "2c 5d 9h Kc 7s 3h 4d 8c Td Jc Qd Ks As");
    deal(3, "2d 5c 9c Kd 7d 3d 4c 8d Tc Js Qh Kh Ah");
    deal(TALONSTACK, "2h 3s 4h 5h 6h 7h");
  }
  void TearDown() override {
    controller::host() = savedhost;
    k12 = nullptr;
    cg = nullptr;
  }
  static void deal(int32_t stack, const std::string& cards) {
    const THand h = hand(cards);
    TSpieler& s = shell::spieler[stack];
    s.anz = h.anz;
    for (int32_t i = 1; i <= h.anz; ++i) s.k[i].code = h.k[i];
  }
  // One step in the sub-state with the prompt's inputs open.
  void step(int32_t substate) {
    cg->gs.phasestate = substate;
    cg->gs.bl.tableinput = cg->gs.bl.handinput = 1;
    cg->gs.res_kind = 99;
    rommeki_step();
  }
  std::unique_ptr<controller::TCG> state;
  std::unique_ptr<controller::Tk12Container> table;
  controller::TControllerHost savedhost;
};

TEST_F(KiStep, AJokerOnThePileIsTakenWithTheTableCardAHumanWouldClick) {
  deal(SEAT, "2c 5d 9h Kc 7s 3h 4d 8c Td Jc Qd Ks As");
  deal(DISCARDSTACK, "6c X");
  step(SUBDRAW);
  EXPECT_EQ(cg->gs.res_kind, KINDTABLE);
  EXPECT_EQ(cg->gs.res_i, DISCARDSTACK);
  EXPECT_EQ(cg->gs.res_ii, 2) << "the pile's card count";
}

TEST_F(KiStep, ARefusedMeldIsNotOfferedAgainAndNothingLeftMeansNoMoreMelds) {
  deal(SEAT, "7h 8h 9h 2c 5d Kc Js");
  deal(DISCARDSTACK, "6c");
  step(SUBDRAW); // a new turn: nothing refused yet
  step(SUBMELD);
  ASSERT_EQ(cg->gs.res_kind, KINDCHOICE);
  EXPECT_EQ(cg->gs.res_ii, CHOICELAYOUT);
  EXPECT_EQ(show(cg->gs.bl.selhand), "7h 8h 9h");
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(cg->gs.bl.selhand.k[i].pos, i) << "hand positions, never 0";
  // The table refused the meld: the hand is as it was, and the seat gives up melding.
  step(SUBMELD);
  EXPECT_EQ(cg->gs.res_kind, KINDCHOICE);
  EXPECT_EQ(cg->gs.res_ii, CHOICENOMORE);
  // The next turn may try it again.
  step(SUBDRAW);
  step(SUBMELD);
  EXPECT_EQ(cg->gs.res_ii, CHOICELAYOUT);
}

TEST_F(KiStep, TheDiscardIsAHandPositionOfTheActingSeat) {
  deal(SEAT, "7h 8h 9h 2c 5d Kc Js");
  step(SUBDISCARD);
  EXPECT_EQ(cg->gs.res_kind, KINDHAND);
  EXPECT_GE(cg->gs.res_ii, 1);
  EXPECT_LE(cg->gs.res_ii, 7);
  EXPECT_EQ(cg->gs.res_i, SEAT);
}

} // namespace
