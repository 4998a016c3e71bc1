// The table a player sees when a Dezod deal starts from the menus with the display options as they come:
// the own hand whole and big enough to read, every opponent and the talon inside the window, at 4:3,
// 16:9 and 5:4 window sizes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/scene.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "shell/dialogids.h"
#include "shell/displayhelpers.h"
#include "shell/gameoptions.h"
#include "shell/globals.h"
#include "support/goldenimage.h"
#include "tests/shell/shellform.h"

using namespace shell;

namespace {

constexpr int32_t STOCK = 11, DISCARD = 13;
constexpr int32_t DEALFRAMES = 3000; // far more than a deal of six hands takes

using testsupport::TBox;

class TableView : public testsupport::ShellFormTest {
protected:
  void TearDown() override {
    controller::stepsettings().fastplay = false;
    ShellFormTest::TearDown();
  }
  void resize(int w, int h) {
    form->setsize(w, h);
    form->setprojection(w, h);
  }
  // From the main menu through "Neues Spiel" and "Einzelspiel" to a started deal of seats hands.
  void startdezod(int32_t seats) {
    const uint8_t g = controller::gtRomme;
    form->settopindex(di_gamesettings[g], i_spielerzahl[g], seats - 1); // "2 Spieler" is the first entry
    for (const auto& [d, e] : {std::pair{di_mainmenu, mainmenubuttons[g]}, {di_gamemenue, 3}, {di_neuesspiel, 3},
                               {di_gamesettings[g], 2}})
      form->raiseevent(d, e);
    controller::stepsettings().fastplay = true; // a hundred steps a frame: the deal is over soon
    for (int i = 0; i < DEALFRAMES && !(spieler[DISCARD].anz == 1 && cardtable::movecount == 0); ++i) {
      form->doframe(0);
      platform::advanceclock(20);
    }
    ASSERT_EQ(spieler[DISCARD].anz, 1) << "the upcard was turned";
    ASSERT_EQ(cardtable::movecount, 0);
    ASSERT_EQ(anzspieler, seats);
  }
  TBox box(int32_t s) { return testsupport::stackbox(form->width(), form->height(), s); }
};

TEST_F(TableView, TheDezodTableShowsEveryHandAndTheTalonAtEveryWindowShape) {
  struct TWindow {
    const char* name;
    int w, h; // drawn at a size of the class that fits the offscreen display
  };
  const TWindow windows[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"5:4", 960, 768}};
  for (const int32_t seats : {2, 6}) {
    start();
    resize(1024, 768);
    startdezod(seats);
    if (HasFatalFailure()) return;
    // The cards are as big as the card-size option says, not the plain scale of a new game.
    TCardSizeInput option;
    option.size = envparam.cardsize;
    option.game = controller::gtRomme;
    option.topview = cardtable::isvonoben();
    EXPECT_FLOAT_EQ(cg->gs.cardscale, cardsizefor(option).cardscale);
    for (const TWindow& win : windows) {
      SCOPED_TRACE(std::string(win.name) + ", " + std::to_string(seats) + " seats");
      resize(win.w, win.h);
      cardtable::tablelayout(false);
      const int w = form->width(), h = form->height();
      const auto inside = [&](const TBox& b) { return b.inside(w, h); };
      const auto text = [](const TBox& b) { return b.text(); };
      const TBox hand = box(1);
      EXPECT_TRUE(inside(hand)) << "own hand " << text(hand) << " in " << w << "x" << h;
      EXPECT_GE(hand.y1 - hand.y0, h / 5) << "the own cards are big enough to read";
      for (int32_t s = 2; s <= seats; ++s) EXPECT_TRUE(inside(box(s))) << "seat " << s << " " << text(box(s));
      const TBox stock = box(STOCK), discard = box(DISCARD);
      EXPECT_TRUE(inside(stock)) << "stock " << text(stock);
      EXPECT_TRUE(inside(discard)) << "discard pile " << text(discard);
      EXPECT_LT(discard.y1, hand.y0) << "the hand leaves the discard pile's top card free";
    }
  }
}

// Nothing on the table moves while it waits for the player: the frames rest.
TEST_F(TableView, TheTableWaitingForThePlayersMoveRests) {
  start();
  resize(1024, 768);
  startdezod(2);
  if (HasFatalFailure()) return;
  bool rests = false;
  for (int i = 0; i < DEALFRAMES && !rests; ++i) {
    form->doframe(0);
    platform::advanceclock(20);
    rests = form->mayrest(platform::gettickcount());
  }
  EXPECT_TRUE(rests);
  EXPECT_EQ(cardtable::tablegs->akspieler, 1) << "the table rests while the player is to move";
}

} // namespace
