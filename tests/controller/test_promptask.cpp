/*
 * Drives ask, input and randomanswer on the fixture's controller and checks what a prompt leaves
 * behind. ask builds the option record in gs.bl and then, depending on the kind of the seat in
 * gs.akspieler, calls the host's dialog hook or fills gs.blcopy. input takes an answer and frees
 * the input state again; randomanswer draws such an answer from the open prompt in gs.bl. The game
 * type and the acting seat therefore have to be set before ask.
 */
#include <gtest/gtest.h>

#include <set>

#include "cardtable/gtool.h"
#include "controller/promptcatalogue.h"
#include "controllerfixture.h"

using namespace controller;
using controllertest::ControllerTest;

namespace {

class PromptAsk : public ControllerTest {
protected:
  void SetUp() override {
    ControllerTest::SetUp();
    host().showingamedialog = [this](const TPrompt& bl, bool, bool) {
      ++shown;
      shownoptions = bl.optioncount;
    };
    // With seat 1 local and the rest computers, gs.akspieler = 1 leads to the dialog and a higher
    // seat to the copy, unless fast play is on.
    for (int32_t seat = 1; seat <= MAXSEATS; ++seat) cg->seats[seat].seatkind = seat == 1 ? skLocal : skComputer;
  }
  int shown = 0;
  int32_t shownoptions = -1;
};

TEST_F(PromptAsk, ALocalSeatSeesThePromptAComputerSeatOnlyGetsTheCopy) {
  cg->gametype = gtSchwimmen;
  cg->gs.akspieler = 2;
  // Leftovers of an earlier input; ask has to clear both, or the old 55 could pass for the answer
  // to the new prompt.
  cg->gs.res_ii = 55;
  cg->mouseused = 1;
  cg->ask('E');
  EXPECT_EQ(cg->gs.inputstate, isAwaiting);
  EXPECT_EQ(cg->gs.subphase, 3);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(cg->gs.blcopy.promptcode, 'E');
  EXPECT_EQ(cg->gs.blcopy.optioncount, 2);
  EXPECT_EQ(cg->gs.res_ii, 0);
  EXPECT_EQ(cg->mouseused, 0);

  cg->gs.akspieler = 1;
  // A clock set by hand lets the prompt's start tick be compared exactly.
  platform::setmanualclock(true, 600000);
  cg->ask('L');
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(shownoptions, 3);
  EXPECT_EQ(cg->gs.bl.promptcode, 'F');
  EXPECT_EQ(cg->gs.blcopy.promptcode, 'E'); // the copy is only for seats not shown here
  EXPECT_EQ(stepsettings().prompttick, 600000u);

  stepsettings().fastplay = true;
  cg->ask('E');
  EXPECT_EQ(shown, 1); // fast play shows nothing
  EXPECT_EQ(cg->gs.blcopy.promptcode, 'E');
}

TEST_F(PromptAsk, TheAnswerTravelsThroughInput) {
  cg->gametype = gtSchwimmen;
  cg->gs.akspieler = 1;
  cg->ask('E');
  cg->input(akChoice, 0, cg->gs.bl.optioncodes[1]);
  EXPECT_EQ(cg->gs.inputstate, isFree);
  EXPECT_EQ(cg->gs.res_ii, 69);
}

// Every code of the catalogue, asked of a seat holding cards beside a stock and a pile, has an
// answer that the action submission takes.
TEST_F(PromptAsk, RandomAnswerIsLegalForEveryCode) {
  cardtable::rndseed(7);
  // The suit follows from the stack: stack 11 gets ranks 1 to 3 of suit 1 + 11 % 4 = 4.
  for (int32_t stack : {1, 2, 3, 4, 11, 12, 13}) {
    cardtable::TSpieler& s = cardtable::stackof(stack);
    s.anz = 3;
    for (int32_t i = 1; i <= 3; ++i) s.k[i].code = {uint8_t(i), uint8_t(1 + stack % 4), int16_t(i)};
  }
  std::set<int32_t> kinds;
  for (const TPromptKey& key : promptcodes()) {
    cg->gametype = key.game;
    cg->gs.akspieler = 2;
    cg->ask(key.code);
    TAction answer;
    if (!cg->randomanswer(answer)) {
      // Only a prompt that opens nothing leaves no move.
      EXPECT_FALSE(cg->gs.bl.optionsshown && cg->gs.bl.optioncount > 0) << int(key.game) << " " << char(key.code);
      continue;
    }
    kinds.insert(answer.kind);
    cg->input(answer);
    EXPECT_EQ(cg->gs.inputstate, isFree) << int(key.game) << " " << char(key.code);
    if (answer.kind == akChoice) {
      bool offered = false;
      for (int32_t k = 1; k <= cg->gs.bl.optioncount; ++k) offered |= cg->gs.bl.optioncodes[k] == answer.res_ii;
      EXPECT_TRUE(offered) << int(key.game) << " " << char(key.code);
    }
  }
  // Without this check the loop would also pass if randomanswer picked one kind of action
  // throughout.
  EXPECT_EQ(kinds, (std::set<int32_t>{akHandCard, akChoice, akTableCard}));
}

// A random choice carries beside its code what the game's choices carry: nothing, the option's
// place or the raise.
TEST_F(PromptAsk, RandomChoiceCarriesTheGamesValue) {
  TGameUnit u;
  u.prompts.value = [](TPromptFact fact, int32_t) { return fact == TPromptFact::pokerraise ? 40 : 0; };
  TPrompt& bl = cg->gs.bl;
  bl.optionsshown = 1;
  bl.optioncount = 3;
  // Codes 101 to 103 give the place back by subtraction: code 102 is option 2.
  for (int16_t k = 1; k <= 3; ++k) bl.optioncodes[k] = int16_t(100 + k);
  for (TChoiceValue carried : {cvNone, cvOptionIndex, cvRaise}) {
    u.dialog.choicevalue = carried;
    registergameunit(gtSkat, u);
    cg->gametype = gtSkat;
    TAction answer;
    ASSERT_TRUE(cg->randomanswer(answer));
    EXPECT_EQ(answer.kind, akChoice);
    const int32_t expected = carried == cvRaise ? 40 : carried == cvOptionIndex ? answer.res_ii - 100 : 0;
    EXPECT_EQ(answer.res_i, expected) << int(carried);
  }
}

TEST_F(PromptAsk, OldMaidWithNobodyToDrawFromHasNoMove) {
  TGameUnit oldmaid = gameunit(gtOldMaid);
  oldmaid.table.picks.drawfromseats = true;
  registergameunit(gtOldMaid, oldmaid);
  cg->gametype = gtOldMaid;
  cardtable::anzspieler = 3;
  // With six empty stacks there is no card to draw from another seat.
  for (int32_t stack = 1; stack <= 6; ++stack) cardtable::stackof(stack).anz = 0;
  cg->gs.akspieler = 1;
  cg->ask('z');
  TAction answer;
  EXPECT_FALSE(cg->randomanswer(answer));
}

} // namespace
