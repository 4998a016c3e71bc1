// Golden pictures of a Mau Mau, a Schwimmen and a Canasta table started from their settings pages,
// at the human's first prompt, for 2, 4 and 6 seats at 4:3 and 16:9, and for 6 seats at 16:10 and 5:4.
// DEZOD_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "platform/ticks.h"
#include "cardtable/hooks.h"
#include "cardtable/picking.h"
#include "shell/cardpicking.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "support/goldenimage.h"
#include "tests/shell/tableform.h"

using namespace shell;

namespace {

constexpr int32_t STEPFRAMES = 4000;
constexpr int32_t SETTLEFRAMES = 30; // 600 ms, past every fade
constexpr uint32_t TABLESEED = 20261227;
constexpr int32_t OKANSWER = 1;

class ShedTables : public testsupport::TableFormTest {
protected:
  // The game's settings page with the seats, its start button, and the frames up to the human's
  // first prompt.
  // A deal may end before the human moves (a Knack at once): the next seed is tried then.
  void starttable(uint8_t g, int32_t seats) {
    for (uint32_t k = 0; k < 4; ++k) {
      start();
      resize(1024, 768);
      // A message box before the first prompt (Canasta's partner notice) is answered "OK".
      form->answerhook = [this](const std::string& text, const std::string&, int32_t) {
        boxes.push_back(text);
        return OKANSWER;
      };
      if (tryseed(g, seats, TABLESEED + k)) break;
    }
    ASSERT_TRUE(asked()) << "the human is asked; phase " << int(cg->gs.phase) << "." << cg->gs.phasestate << " seat "
                         << cg->gs.akspieler;
    ASSERT_EQ(cardtable::anzspieler, seats);
  }
  bool tryseed(uint8_t g, int32_t seats, uint32_t seed) { return startfrompage(g, seats, seed, STEPFRAMES, asked); }
  // The window's buttons and the toolbar fade in as the human's first prompt comes: the pictures
  // show them as the player sees them once they stand.
  void settle() { frames(SETTLEFRAMES); }
  // The game's tables at 2, 4 and 6 seats, each at its windows; 16:10 and 5:4 at the most crowded
  // table only.
  void tableslookasstored(uint8_t g, const std::string& game) {
    struct TWindow {
      const char* name;
      int w, h;
    };
    const TWindow windows[] = {{"4x3", 1024, 768}, {"16x9", 1024, 576}, {"16x10", 1024, 640}, {"5x4", 960, 768}};
    for (int32_t seats : {2, 4, 6}) {
      starttable(g, seats);
      if (HasFatalFailure()) return;
      settle();
      for (const TWindow& win : windows) {
        if (seats < 6 && win.w * 9 != win.h * 16 && win.w * 3 != win.h * 4) continue;
        const std::string name = game + "-" + std::to_string(seats) + "-" + win.name;
        SCOPED_TRACE(name);
        resize(win.w, win.h);
        cardtable::tablelayout(false);
        form->doframe(0);
        testsupport::expectgolden(testsupport::shellgolden(name), name, testsupport::readback(win.w, win.h), win.w, win.h);
      }
    }
  }
  std::vector<std::string> boxes; // the message boxes shown so far
  static bool asked() {
    return cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 && cardtable::movecount == 0 &&
           cg->gs.bubbleshown == 0;
  }
};

} // namespace

TEST_F(ShedTables, MauMauTablesLookAsStored) { tableslookasstored(controller::gtMaumau, "maumau"); }

TEST_F(ShedTables, SchwimmenTablesLookAsStored) { tableslookasstored(controller::gtSchwimmen, "schwimmen"); }

// The human's draw: every seat's plate with its name and points, the turn picture at the own plate;
// with four and six seats the first start plays in teams, and the partner is named before the draw.
TEST_F(ShedTables, CanastaTablesLookAsStored) {
  tableslookasstored(controller::gtCanasta, "canasta");
  EXPECT_EQ(boxes.size(), 2u) << "the partner notice at four and at six seats";
}

// With the keyboard the focus buttons of "#ipanel" pick what they stand for, the talon or a hand card
// that may be played, and pressing a hand card's button plays that card.
TEST_F(ShedTables, TheKeyboardsFocusButtonsPickTheTalonOrAHandCard) {
  starttable(controller::gtMaumau, 2);
  if (HasFatalFailure()) return;
  const cardtable::TSpieler& own = cardtable::spieler[1];
  int32_t slot = 0;
  for (int32_t i = 1; i <= own.anz && slot == 0; ++i)
    if (cardtable::canplaycard(own.k[i])) slot = i;
  form->keyboardmode = 1;
  form->focusdialog = di_ipanel;
  const auto pick = [&](int32_t element) {
    form->focuselement = element;
    cardtable::seltablestack = cardtable::seltableindex = 0;
    cg->lastpointerkey = -1; // the pointer has not moved: the test runs all the same
    performseltests(*form, 0, 0);
  };
  pick(i_stockfocusbutton);
  EXPECT_EQ(cardtable::seltablestack, 11);
  EXPECT_EQ(cardtable::seltableindex, cardtable::spieler[11].anz);
  EXPECT_EQ(cardtable::selcard, 0);
  ASSERT_GT(slot, 0) << "the seed deals the human a card that may be played";
  pick(cardtable::handslotelems[slot]);
  EXPECT_EQ(cardtable::selcard, slot);
  cardtable::aStatus = 1; // the human is asked
  form->raiseevent(di_ipanel, cardtable::handslotelems[slot]);
  EXPECT_EQ(cg->gs.inputstate, 0) << "the card was submitted";
  EXPECT_EQ(cg->gs.res_kind, controller::akHandCard);
  EXPECT_EQ(cg->gs.res_ii, slot);
}
