// The main menu's flying cards as the program draws them at a window 768 pixels high or more: each
// card over the ones before it, whatever their depths, as with the depth cleared before each card.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "cardtable/drawcard.h"
#include "cardtable/flyingcards.h"
#include "cardtable/gtool.h"
#include "cardtable/scene.h"
#include "cardtable/tablestate.h"
#include "support/goldenimage.h"
#include "tests/shell/shellform.h"

namespace {

constexpr int W = 1024, H = 768;
constexpr int32_t FREECARD = -5;

// The cards alone, each one drawn after a depth clear, in the projection the menu has set.
void drawcardsafterclears() {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  cardtable::lowdetailpass = 0;
  for (int32_t i = 1; i <= cardtable::FLYINGCARDS; ++i) {
    const cardtable::TFlyingCard& c = cardtable::flyingcard[i];
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const bool back : {false, true})
      cardtable::drawcard(back ? cardtable::tex_back : c.tex, c.sideways, back, c.x, c.y, c.z, 200, 350, 7,
                          cardtable::flyingbend(c), c.bendtaper, c.tilt, c.roll, c.turn, 0, FREECARD, FREECARD, false);
  }
}

class MenuFrame : public testsupport::ShellFormTest {};

TEST_F(MenuFrame, EachFlyingCardCoversTheOnesBeforeIt) {
  start();
  form->setsize(W, H);
  form->setprojection(W, H);
  form->tex_back = 0;         // no background picture: the cards alone are compared
  form->backgroundmarker = 1; // and they stand still while they are drawn
  cardtable::rndseed(5);
  for (int throws = 0; throws < 8; ++throws) {
    SCOPED_TRACE(throws);
    form->backgroundmarker = 0;
    for (int i = 0; i < 12; ++i) cardtable::moveflyingcards(0.05f, false); // the cards cross each other
    form->backgroundmarker = 1;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cardtable::drawflyingcards();
    const std::vector<uint8_t> drawn = testsupport::readback(W, H);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawcardsafterclears();
    EXPECT_EQ(testsupport::changedpixels(drawn, testsupport::readback(W, H)), 0u);
  }
}

// A tumbling card shows each side only where that side faces the camera: its back, drawn on the
// same bent surface, never breaks through its face in jagged bands. So the order in which the two
// sides are drawn changes nothing.
TEST_F(MenuFrame, ATumblingCardShowsEachSideOnlyWhereItFacesTheCamera) {
  start();
  form->setsize(W, H);
  form->setprojection(W, H);
  form->tex_back = 0;
  form->backgroundmarker = 1;
  cardtable::flyingcards();
  cardtable::lowdetailpass = 0;
  struct TPose {
    float roll, bend;
  };
  const TPose poses[] = {{0, 0}, {0, 20}, {180, 0}, {180, 25}, {20, 12}, {160, 12}};
  for (const TPose& p : poses) {
    SCOPED_TRACE(testing::Message() << "roll " << p.roll << " bend " << p.bend);
    auto draw = [&](std::initializer_list<bool> sides) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_TRUE);
      for (const bool back : sides)
        cardtable::drawcard(back ? cardtable::tex_back : cardtable::tex_cards[1][3], false, back, 380, 300, -400, 200,
                            350, 7, p.bend, 0.5f, 0, p.roll, 0, 0, FREECARD, FREECARD, false);
      return testsupport::readback(W, H);
    };
    const std::vector<uint8_t> blank = draw({}), facefirst = draw({false, true}), backfirst = draw({true, false});
    ASSERT_GT(testsupport::changedpixels(facefirst, blank), 1000u);
    EXPECT_EQ(testsupport::changedpixels(facefirst, backfirst), 0u);
  }
}

// The cards stand still while the program is in the background: the menu's frames may rest.
TEST_F(MenuFrame, TheCardsMoveOnlyInTheForeground) {
  start();
  EXPECT_TRUE(cardtable::scenemoving());
  form->backgroundmarker = 1;
  EXPECT_FALSE(cardtable::scenemoving());
}

// The backdrop reaches every edge of the window in every aspect class: no strip of the cleared
// screen stays at the right or the bottom (5:4 drawn at 960 x 768, as 1280 x 1024 is).
TEST_F(MenuFrame, TheBackdropReachesEveryEdgeOfTheWindow) {
  start();
  ASSERT_GT(form->tex_back, 0);
  form->backgroundmarker = 1;
  constexpr int EDGE = 4; // pixels looked at along each side
  for (const auto& [w, h] : {std::pair{1024, 768}, {1024, 576}, {960, 768}, {1024, 640}, {1000, 500}, {800, 600}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    form->setsize(w, h);
    form->setprojection(w, h);
    glClearColor(1, 0, 1, 1); // a colour the backdrop does not have
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cardtable::drawflyingcards();
    glClearColor(0, 0, 0, 1);
    const std::vector<uint8_t> px = testsupport::readback(w, h);
    size_t uncovered = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (x >= EDGE && x < w - EDGE && y >= EDGE && y < h - EDGE) continue;
        const uint8_t* p = &px[3 * (static_cast<size_t>(y) * w + x)];
        if (p[0] == 255 && p[1] == 0 && p[2] == 255) ++uncovered;
      }
    EXPECT_EQ(uncovered, 0u);
  }
}

} // namespace
