// Measuring and fitting texts, and the look the automatic surface choice gives a panel.
#include <gtest/gtest.h>

#include "framework/tessera.h"
#include "framework/ui.h"
#include "platform/ticks.h"
#include "support/formfixture.h"

using namespace framework;

namespace {
class TextTest : public testsupport::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    currentfont = 2;
  }
  float width(const std::string& t) const { return form->textwidth(t, false); }
  // Style 11 measures only: the rest a drawing call would leave.
  void fitted(const std::string& t, float limit, bool wrap, std::string* rest) {
    form->drawtextformatted(t, 0, 1, 0, 0, 0, 11, 0, 1, limit, wrap, "", -1, rest);
  }
};
} // namespace

TEST_F(TextTest, MarkupTakesNoWidth) {
  ASSERT_GT(width("A"), 0);
  EXPECT_FLOAT_EQ(width(std::string("\x19") + "1A"), width("A"));  // font switch
  EXPECT_FLOAT_EQ(width(std::string("A\x18\x96") + "B"), width("AB")); // timer pie
  EXPECT_FLOAT_EQ(width("A\r\nB"), width("AB"));
  EXPECT_FLOAT_EQ(textunits("\x14\x15\x16\x17"), 4 * 1.95f); // the four suit glyphs
  EXPECT_EQ(colorcode(2), std::string("\x19") + "2");
}

TEST_F(TextTest, AspectCorrectionFollowsTheWindow) {
  form->setsize(800, 600);
  const float plain = width("Weiter");
  EXPECT_FLOAT_EQ(form->textwidth("Weiter", true), plain);
  form->setsize(1024, 576);
  ASSERT_EQ(form->appopt.aspect169, 1);
  EXPECT_NEAR(form->textwidth("Weiter", true), plain / 0.75f * (576.0f / 1024) / 0.75f * 0.5625f, 1e-4);
}

TEST_F(TextTest, FittingCutsAtAWordAndOffersTheRestWhenWrapping) {
  std::string rest;
  fitted("Ein sehr langer Satz, der nicht in die schmale Zeile passt", 150, true, &rest);
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest[0], '>');
  EXPECT_NE(rest[1], ' '); // the cut lies at a blank
  fitted("Kurz", 150, true, &rest);
  EXPECT_TRUE(rest.empty());
  // Not wrapping and not pointed at: no rest, the text ends in ".." (measured only).
  fitted("Ein sehr langer Satz, der nicht in die schmale Zeile passt", 150, false, &rest);
  EXPECT_TRUE(rest.empty());
}

// A text cut to its room keeps what stands before the "..", its blank too.
TEST_F(TextTest, ACutTextKeepsItsEndBeforeTheDots) {
  // The room of a text of 20 characters and more at x 0 and margin 0: limit + 10 + 30 - 50 / f.
  const float limit = 11.5f * width("AB ") + 1 + 50 / form->aspectfactor() - 40;
  std::string t = "AB CDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_EQ(form->cuttext(t, 1, 0, 0, limit, false, "~", 0), ""); // "~": no rest offered
  EXPECT_EQ(t, "AB ..");
}

TEST_F(TextTest, SurfaceLookByPlace) {
  struct Case {
    float x, y, w, h;
    int look, cw, ch;
  };
  const Case cases[] = {
      {100, 0, 600, 34.96f, 9, 38, 18},    // top bar
      {100, 568.04f, 600, 30, 9, 20, 20}, // bottom bar
      {100, 568, 600, 30, 10, 80, 70},    // not a bar: an ordinary panel
      {300, 300, 100, 30, 1, 5, 5},       // a small box wins over the other looks
      {100, 100, 400, 300, 10, 80, 70},   // ordinary dialog
      {0, 40, 800, 560, 0, -1, -1},       // too large for a dialog: the caller's corners
  };
  for (const Case& c : cases) {
    const TSurfaceChoice s = form->choosesurface(c.x, c.y, c.w, c.h, 0, 1);
    EXPECT_EQ(s.look, c.look) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    EXPECT_EQ(s.cornerwidth, c.cw);
    EXPECT_EQ(s.cornerheight, c.ch);
  }
  // An ordinary dialog higher than 160 loses its title strip to the glass and the picture.
  const TSurfaceChoice d = form->choosesurface(100, 100, 400, 300, 0, 1);
  EXPECT_FLOAT_EQ(d.y, 145);
  EXPECT_FLOAT_EQ(d.gy, 153);
}
