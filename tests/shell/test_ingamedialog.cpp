// "#ingamedialog" shows the open prompt's row and answers it with the clicked option.
#include <gtest/gtest.h>

#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/prompts.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/ingamedialog.h"
#include "shellform.h"

using namespace controller;
using namespace shell;

namespace {

class InGameDialog : public testsupport::ShellFormTest {
protected:
  // Puts a prompt to seat 1, the one local seat. The code is an integer, so letters and numbers
  // mix: 'L' arrives as 76, while the discard prompt is given as 80.
  void askhere(TGameType game, int32_t code) {
    cg->gametype = game;
    for (int32_t seat = 1; seat <= MAXSEATS; ++seat) cg->seats[seat].seatkind = seat == 1 ? skLocal : skComputer;
    // Game, seats and the seat to act are set before ask(), so the prompt opens on a complete
    // situation.
    cg->gs.akspieler = 1;
    cg->ask(code);
  }
  // The element numbers come back in ascending order, so the tests can compare them with plain
  // lists.
  std::vector<int32_t> visiblebuttons() const {
    std::vector<int32_t> shown;
    for (int32_t e = 1; e <= ARROWLAST; ++e)
      if (form->element(di_ingamedialog, e).visible) shown.push_back(e);
    return shown;
  }
};

TEST_F(InGameDialog, TheRowOfTheOptionCountShowsTheCaptions) {
  start();
  askhere(gtSchwimmen, 'L');
  EXPECT_EQ(visiblebuttons(), (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(form->element(di_ingamedialog, 4).caption, "Schieben"); // without its "!" mark: centred
  EXPECT_EQ(form->element(di_ingamedialog, 6).caption, "Alle tauschen");
  EXPECT_TRUE(form->dialog(di_ingamedialog).visible);
  // The row is laid out by the formula, left to right.
  EXPECT_LT(form->element(di_ingamedialog, 4).x, form->element(di_ingamedialog, 5).x);
  EXPECT_EQ(form->element(di_ingamedialog, 4).basewidth, 153);

  // Asked while the first prompt is still open: the absence of 4 to 6 from the list shows that the
  // old row is hidden as well as the new one shown.
  askhere(gtSkat, '7');
  EXPECT_EQ(visiblebuttons(), (std::vector<int32_t>{12, 13, 14, 15, 16, 17, 18}));
}

TEST_F(InGameDialog, APromptAnsweredOnTheTableShowsNoButtons) {
  start();
  // As built, every button of every row is visible: the first prompt must not show them.
  ASSERT_GT(visiblebuttons().size(), 10u);
  askhere(gtRomme, 80); // discard: a hand card is clicked
  EXPECT_EQ(visiblebuttons(), std::vector<int32_t>{});
  EXPECT_FALSE(form->element(di_ingamedialog, INFOLINE).visible);
}

TEST_F(InGameDialog, EveryRowStandsInTheMiddleOfTheWindow) {
  start();
  cg->gametype = gtRomme;
  // The prompts are built by hand and shown directly, which covers each option count without
  // needing a game that asks with that many.
  for (int32_t n = 1; n <= MAXOPTIONS; ++n) {
    cardtable::TPrompt bl;
    bl.optionsshown = 1;
    bl.optioncount = uint8_t(n);
    // Option texts start at 1; slot 0 holds the text of the info line.
    for (int32_t k = 1; k <= n; ++k) bl.optiontexts[k] = std::string("!x");
    showingamedialog(*form, bl, false, false);
    const framework::TTSRDialog& dlg = form->dialog(di_ingamedialog);
    // Each bound starts at the opposite edge of the 800-wide window, so the row's buttons pull
    // both into place.
    int32_t left = 800, right = 0;
    for (const TRowButton& b : promptrow(n)) {
      const framework::TTSRElement& el = form->element(di_ingamedialog, b.element);
      // Elements are placed relative to their dialog, so its x is added to get a position in the
      // window.
      left = std::min(left, dlg.x + el.x);
      right = std::max(right, dlg.x + el.x + el.width);
    }
    EXPECT_GE(left, 0) << n << " buttons";
    EXPECT_LE(right, 800) << n << " buttons";
    // The middle may lie from 375 to 425: a row from 100 to 690 has its middle at 395 and passes.
    EXPECT_NEAR((left + right) / 2, 400, 25) << n << " buttons";
  }
}

TEST_F(InGameDialog, AClickAnswersWithTheOptionsCode) {
  start();
  askhere(gtSchwimmen, 'L');
  ASSERT_TRUE(routedialogevent(*form, di_ingamedialog, 5));
  EXPECT_EQ(cg->gs.inputstate, isFree);
  EXPECT_EQ(cg->gs.res_kind, akChoice);
  // The answer is the option's code, not the number of the clicked element; the index below stays
  // 0 in this game.
  EXPECT_EQ(cg->gs.res_ii, 71);
  EXPECT_EQ(cg->gs.res_i, 0);

  askhere(gtSchafkopf, '^');
  routedialogevent(*form, di_ingamedialog, 3);
  EXPECT_EQ(cg->gs.res_ii, 95);
  EXPECT_EQ(cg->gs.res_i, 2); // Schafkopf answers with the option's index too
}

TEST_F(InGameDialog, ArrowsAndTheInfoLineAnswerNothing) {
  start();
  askhere(gtSchwimmen, 'E');
  // One prompt serves all three clicks, since it must still be waiting after each of them.
  for (int32_t element : {ARROWFIRST, ARROWLAST, INFOLINE}) {
    routedialogevent(*form, di_ingamedialog, element);
    EXPECT_EQ(cg->gs.inputstate, isAwaiting) << element;
  }
}

} // namespace

namespace {

// Kept outside the test so that the lambdas can read and change it without a capture.
int32_t raise = 40;

TEST_F(InGameDialog, PokerArrowsChangeTheRaiseAndItsCaption) {
  TGameUnit poker;
  poker.prompts.value = [](TPromptFact fact, int32_t) { return fact == TPromptFact::pokerraise ? raise : 0; };
  poker.prompts.text = [](TPromptText kind, int32_t arg) {
    return kind == TPromptText::money ? std::to_string(arg) + " $" : std::string("Erhöhen");
  };
  // The unit holds the raise within what the seat can pay.
  poker.prompts.arrow = [](int32_t which) {
    // Even arrows raise and odd ones lower; 0 and 1 step by 5, 2 and 3 by 40. Arrow 2 turns 40
    // into 80, which clampraise holds at 70; arrow 3 then gives 30, and once more -10, held at 10.
    raise = clampraise(raise + (which % 2 == 0 ? 1 : -1) * (which < 2 ? 5 : 40), which >= 2, 100, 10, 120, 50);
  };
  poker.dialog.ownplace = true;
  poker.dialog.arrows = daRaise;
  poker.dialog.choicevalue = cvRaise;
  registergameunit(gtPoker, poker);
  start();
  askhere(gtPoker, 'b');
  EXPECT_EQ(form->element(di_ingamedialog, 9).caption, "Erhöhen 40 $");
  routedialogevent(*form, di_ingamedialog, ARROWFIRST + 2); // far up: 80, held at 70
  EXPECT_EQ(raise, 70);
  EXPECT_EQ(form->element(di_ingamedialog, 9).caption, "Erhöhen 70 $");
  routedialogevent(*form, di_ingamedialog, ARROWFIRST + 3); // far down: 30
  routedialogevent(*form, di_ingamedialog, ARROWFIRST + 3); // held at the minimum 10
  EXPECT_EQ(raise, 10);
  EXPECT_EQ(cg->gs.inputstate, isAwaiting);
  routedialogevent(*form, di_ingamedialog, 9);
  EXPECT_EQ(cg->gs.res_ii, 100);
  EXPECT_EQ(cg->gs.res_i, 10); // the raise travels with the choice
  // Replaces the unit by an empty one, so that later tests do not meet these lambdas. The checks
  // above are EXPECTs, so a failed one does not skip this line.
  registergameunit(gtPoker, TGameUnit{});
}

} // namespace

namespace {

bool knocked = false;

TEST_F(InGameDialog, GinRummyPutsItsInfoLineBelowTheButtonsUntilTheKnock) {
  TGameUnit gin;
  gin.dialog.infobelow = [](const cardtable::TPrompt&) { return !knocked; };
  registergameunit(gtGinRummy, gin);
  start();
  askhere(gtGinRummy, 'O');
  // ask() has already run, so a text set now needs another showprompt() to reach the dialog.
  cg->gs.bl.optiontexts[0] = std::string("!Lege ab");
  cg->showprompt(false, false);
  // The line's y is relative to the dialog: 530 + 41 puts it at 571 in the window, below the
  // buttons. After the knock, 560 - 35 puts it at 525, above them.
  EXPECT_EQ(form->dialog(di_ingamedialog).y, 530);
  EXPECT_EQ(form->element(di_ingamedialog, INFOLINE).y, 41);
  knocked = true;
  cg->showprompt(false, false);
  EXPECT_EQ(form->dialog(di_ingamedialog).y, 560);
  EXPECT_EQ(form->element(di_ingamedialog, INFOLINE).y, -35);
  // The game's selection fills the line after the prompt showed without it: the line moves below.
  knocked = false;
  gin.dialog.infobelow = [](const cardtable::TPrompt& bl) { return !knocked && bl.optiontexts[0].len > 0; };
  registergameunit(gtGinRummy, gin);
  // With slot 0 empty, infobelow returns false although nobody has knocked, so the dialog takes
  // its 560 position.
  cg->gs.bl.optiontexts[0] = std::string();
  cg->showprompt(false, false);
  EXPECT_EQ(form->dialog(di_ingamedialog).y, 560);
  cg->gs.bl.optiontexts[0] = std::string("!47 Restpunkte");
  // Slot 0 is filled first because infobelow reads the text there. showprompt() is not called
  // again, so the move to 530 has to come from this hook.
  host().promptinfo("!47 Restpunkte", true);
  EXPECT_EQ(form->dialog(di_ingamedialog).y, 530);
  EXPECT_EQ(form->element(di_ingamedialog, INFOLINE).y, 41);
  EXPECT_EQ(form->gettext(di_ingamedialog, INFOLINE), "!47 Restpunkte");
  registergameunit(gtGinRummy, TGameUnit{});
}

} // namespace

// The table keeps the keyboard's card while the focus is on this dialog or on a hand slot.
TEST_F(InGameDialog, TheFocusOnItOrOnAHandSlotKeepsTheSelectedCard) {
  start();
  // The second case repeats the first with the focus not shown, and the fourth stays on the panel
  // but leaves the hand slot; both must give up the card.
  struct TCase {
    uint8_t shown;
    int32_t dialog, element;
    bool kept;
  } cases[] = {{1, di_ingamedialog, 4, true},  {0, di_ingamedialog, 4, false},
               {1, di_ipanel, cardtable::handslotelems[2], true}, {1, di_ipanel, 1, false},
               {1, di_mainmenu, 2, false}};
  for (const TCase& c : cases) {
    form->focusshown = c.shown;
    form->focusdialog = c.dialog;
    form->focuselement = c.element;
    // The three focus fields are all that changes between the cases, so they alone account for
    // differing answers.
    EXPECT_EQ(cardtable::tablehost.handfocus(), c.kept) << c.dialog << "/" << c.element;
  }
  form->focusshown = 0;
}
