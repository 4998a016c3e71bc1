// Golden pictures of a Hearts table started from its settings page at the human's first pass, at
// 4:3, 16:9 and 5:4: the pass line and its button stand clear above the raised hand.
// DEZOD_WRITE_GOLDEN=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <string>

#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/tricks/heartsflow.h"
#include "support/goldenimage.h"
#include "tests/shell/tableform.h"

namespace {

constexpr int32_t STEPFRAMES = 6000;
constexpr int32_t SETTLEFRAMES = 30; // 600 ms, past every fade
constexpr uint32_t TABLESEED = 20261228;
constexpr float SELECTEDLIFT = 40; // the card under the pointer rises highest

bool humanpasses() {
  return cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 && cardtable::movecount == 0 &&
         cg->gs.bubbleshown == 0 && games::heartsIsPassPrompt(cg->gs.bl.promptcode);
}

// Every card of the own hand raised as a card chosen for the pass, or none.
void raisehand(bool up) {
  for (int32_t i = 1; i <= cardtable::spieler[1].anz; ++i) {
    cardtable::TFlight& f = cardtable::spieler[1].k[i].flight;
    f = cardtable::TFlight{};
    if (up) f.moving = 1, f.mode = cardtable::fmLift, f.liftstate = 2, f.fy = -SELECTEDLIFT;
  }
}

class HeartsTables : public testsupport::TableFormTest {};

} // namespace

TEST_F(HeartsTables, ThePassStandsAboveTheRaisedHandAndTheTablesLookAsStored) {
  start();
  resize(1024, 768);
  ASSERT_TRUE(startfrompage(controller::gtHearts, 4, TABLESEED, STEPFRAMES, humanpasses))
      << "phase " << int(cg->gs.phase) << " seat " << cg->gs.akspieler;
  // The quick run asked without showing: the prompt shows as the player at the table sees it, its
  // button waiting for three cards.
  cg->showprompt(false, false);
  games::heartsPassSelection();
  frames(SETTLEFRAMES);
  struct TWindow {
    const char* name;
    int w, h;
  };
  for (const TWindow& win : {TWindow{"4x3", 1024, 768}, TWindow{"16x9", 1024, 576}, TWindow{"5x4", 960, 768}}) {
    const std::string name = std::string("hearts-pass-") + win.name;
    SCOPED_TRACE(name);
    resize(win.w, win.h);
    cardtable::tablelayout(false);
    form->doframe(0);
    const std::vector<uint8_t> picture = testsupport::readback(win.w, win.h);
    const testsupport::TBox row = testsupport::promptrowbox(*form), hand = testsupport::stackbox(win.w, win.h, 1);
    raisehand(true);
    const testsupport::TBox raised = testsupport::stackbox(win.w, win.h, 1);
    raisehand(false);
    EXPECT_TRUE(row.inside(win.w, win.h)) << "row " << row.text();
    EXPECT_LT(raised.y0, hand.y0) << "the cards rise";
    EXPECT_LT(row.y1, raised.y0) << "row " << row.text() << ", raised hand " << raised.text();
    testsupport::expectgolden(testsupport::shellgolden(name), name, picture, win.w, win.h);
  }
}
