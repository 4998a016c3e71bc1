// Golden pictures of a Skat table started from its settings page: at the human's first bid and in
// the play, at 4:3, 16:9 and 5:4; and the keyboard's focus buttons over the hand in the play.
// DEZOD_WRITE_GOLDEN=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/picking.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "cardtable/plates.h"
#include "games/tricks/skatflow.h"
#include "games/tricks/skatrules.h"
#include "shell/cardpicking.h"
#include "shell/dialogids.h"
#include "shell/platefill.h"
#include "support/goldenimage.h"
#include "tests/shell/tableform.h"

using namespace shell;

namespace {

constexpr int32_t STEPFRAMES = 6000;
constexpr int32_t SETTLEFRAMES = 30; // 600 ms, past every fade
constexpr uint32_t TABLESEED = 20261228;

bool humanasked() {
  return cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 && cardtable::movecount == 0 &&
         cg->gs.bubbleshown == 0;
}
// The human is to play a card into a trick that already holds one.
bool humanplays() {
  return humanasked() && cg->gs.phase == games::skPlay && cardtable::spieler[games::SKATMIDDLE].anz >= 1;
}

class SkatTables : public testsupport::TableFormTest {
protected:
  // From the settings page to the human's first prompt; with the computer on the human's seat too
  // when the play is wanted, which it hands back there.
  bool starttable(bool (*until)(), uint32_t seed) {
    start();
    resize(1024, 768);
    controller::stepsettings().autoplay = until == humanplays;
    const bool reached = startfrompage(controller::gtSkat, 3, seed, STEPFRAMES, until);
    controller::stepsettings().autoplay = false;
    // The quick run asked without showing: the prompt shows as the player at the table sees it.
    if (reached) cg->showprompt(false, false);
    return reached;
  }
  void looksasstored(const std::string& stage) {
    frames(SETTLEFRAMES);
    struct TWindow {
      const char* name;
      int w, h;
    };
    for (const TWindow& win : {TWindow{"4x3", 1024, 768}, TWindow{"16x9", 1024, 576}, TWindow{"5x4", 960, 768}}) {
      const std::string name = "skat-" + stage + "-" + win.name;
      SCOPED_TRACE(name);
      resize(win.w, win.h);
      cardtable::tablelayout(false);
      form->doframe(0);
      testsupport::expectgolden(testsupport::shellgolden(name), name, testsupport::readback(win.w, win.h), win.w, win.h);
    }
  }
};

} // namespace

TEST_F(SkatTables, TablesLookAsStored) {
  ASSERT_TRUE(starttable(humanasked, TABLESEED)) << "phase " << int(cg->gs.phase) << " seat " << cg->gs.akspieler;
  EXPECT_EQ(cg->gs.phase, games::skBid);
  frames(SETTLEFRAMES * 5); // the others' bubbles close while the human thinks
  // Every seat's name tag stands, also of a seat whose bubble closed while the human is asked.
  for (int32_t p = 1; p <= 3; ++p) {
    EXPECT_NE(form->element(di_ipanel, ipanelplatetext[p]).visible, 0) << "seat " << p;
    EXPECT_FALSE(form->gettext(di_ipanel, ipanelplatetext[p]).empty()) << "seat " << p;
  }
  looksasstored("bid");
  ASSERT_TRUE(starttable(humanplays, TABLESEED)) << "phase " << int(cg->gs.phase) << " seat " << cg->gs.akspieler;
  looksasstored("play");
}

// With the keyboard the hand's focus buttons stand for the cards that follow the trick: the button
// of such a card picks it, and pressing it plays that card.
TEST_F(SkatTables, TheKeyboardsFocusButtonsPickACardThatFollowsTheTrick) {
  ASSERT_TRUE(starttable(humanplays, TABLESEED + 1)) << "phase " << int(cg->gs.phase) << " seat " << cg->gs.akspieler;
  frames(SETTLEFRAMES);
  const cardtable::TSpieler& own = cardtable::spieler[1];
  int32_t slot = 0;
  for (int32_t i = 1; i <= own.anz; ++i) {
    const bool playable = cardtable::canplaycard(own.k[i]);
    EXPECT_EQ(form->element(di_ipanel, cardtable::handslotelems[i]).enabled != 0, playable) << "slot " << i;
    if (playable && slot == 0) slot = i;
  }
  ASSERT_GT(slot, 0);
  form->keyboardmode = 1;
  form->focusdialog = di_ipanel;
  form->focuselement = cardtable::handslotelems[slot];
  cardtable::seltablestack = cardtable::seltableindex = 0;
  cg->lastpointerkey = -1; // the pointer has not moved: the test runs all the same
  performseltests(*form, 0, 0);
  EXPECT_EQ(cardtable::selcard, slot);
  cardtable::aStatus = 1; // the human is asked
  form->raiseevent(di_ipanel, cardtable::handslotelems[slot]);
  EXPECT_EQ(cg->gs.inputstate, 0) << "the card was submitted";
  EXPECT_EQ(cg->gs.res_kind, controller::akHandCard);
  EXPECT_EQ(cg->gs.res_ii, slot);
}

// The declarer's hand lies open in an Ouvert game: from every view its seat's plate and name tag
// read forwards, the tag's as well as the plate's.
TEST_F(SkatTables, AnOuvertDeclarersPlateAndTagReadForwards) {
  ASSERT_TRUE(starttable(humanplays, TABLESEED)) << "phase " << int(cg->gs.phase) << " seat " << cg->gs.akspieler;
  frames(SETTLEFRAMES);
  cardtable::namemode = 1; // every seat's tag with its number
  const int32_t view = cardtable::envparam.perspective;
  for (const int32_t declarer : {2, 3}) {
    games::TSkatState s = games::skatState();
    s.declarer = s.playdeclarer = declarer;
    s.announce = games::alOuvert;
    games::skatSaveState(s);
    for (const int32_t perspective : {0, 1, 2}) {
      SCOPED_TRACE("declarer " + std::to_string(declarer) + ", view " + std::to_string(perspective));
      cardtable::envparam.perspective = perspective;
      cardtable::tablelayout(false);
      // As a card leaving the open hand lays it out again, and as a restored game places it.
      cardtable::TSpieler& open = cardtable::spieler[declarer];
      cardtable::placehand(open, true, float(open.anz));
      cardtable::openhandpos(open.base, declarer, open.base);
      form->doframe(0);
      if (const char* dump = std::getenv("DEZOD_SHOTS"))
        testsupport::writepng(std::string(dump) + "/skat-ouvert" + std::to_string(declarer) + "-view" +
                                  std::to_string(perspective) + ".png",
                              testsupport::readback(1024, 768), 1024, 768);
      ASSERT_TRUE(cardtable::isopenhand(declarer));
      for (const auto& [what, at] :
           {std::pair{"plate", cardtable::platearea(declarer)}, {"name tag", cardtable::seattagarea(declarer)}})
        EXPECT_TRUE(at.drawn && !at.mirrored) << what;
    }
  }
  cardtable::envparam.perspective = view;
}
