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

// Where a stack shows in the window, in pixels, top row 0.
struct TBox {
  int x0, y0, x1, y1;
  bool empty() const { return x1 < x0; }
};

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
  // Stack s drawn alone on black at half size about the window's centre, so that what would lie
  // outside the window is seen too; its box mapped back to the window's pixels.
  TBox box(int32_t s) {
    const int w = form->width(), h = form->height();
    GLfloat projection[16];
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glLoadIdentity();
    glScalef(0.5f, 0.5f, 1);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cardtable::renderstate = 0;
    cardtable::drawstacks(0, s);
    glFinish();
    const std::vector<uint8_t> px = testsupport::readback(w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    TBox b{w, h, -1, -1};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = &px[(size_t(y) * w + x) * 3];
        if (p[0] + p[1] + p[2] <= 30) continue;
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
      }
    if (b.empty()) return b;
    const auto back = [](int v, int n) { return (v - n / 2) * 2 + n / 2; };
    return {back(b.x0, w), back(b.y0, h), back(b.x1, w), back(b.y1, h)};
  }
};

std::string text(const TBox& b) {
  return std::to_string(b.x0) + ".." + std::to_string(b.x1) + " x " + std::to_string(b.y0) + ".." + std::to_string(b.y1);
}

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
      const auto inside = [&](const TBox& b) { return !b.empty() && b.x0 >= 0 && b.y0 >= 0 && b.x1 < w && b.y1 < h; };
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

} // namespace
