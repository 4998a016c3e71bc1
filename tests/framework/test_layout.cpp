// Placing the dialogs for the window: the first pass at start-up and the passes after a change of
// the window's aspect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/tessera.h"
#include "framework/ui.h"
#include "platform/ticks.h"

using namespace framework;

namespace {

struct TBox {
  int32_t x, y, width, height;
};

// A form whose game dialogs exist before the start-up, as the game builds them at EV_INIT.
class LayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    form = std::make_unique<TTSRApplication>();
    form->closequery = [this] { return form->quitconfirmed = 1; };
    form->OnMouseWheelDown = [this](platform::TObject*, platform::TShiftState, platform::TPoint p, bool&) {
      if (p.x == EV_RELAYOUT) ++relayouts;
    };
    bottom = dialogat({100, 500, 600, 100});
    lowbutton = form->addelementex(ekButton, 40, 60, "Unten", 100, 30, 0, 1.0f);
    thinline = form->addelementex(ekButton, 40, 590, "", 100, 2, 0, 1.0f);
    centred = dialogat({80, 255, 640, 100});
    high = dialogat({200, 100, 400, 100});
    fixed = dialogat({100, 500, 600, 100});
    form->dialog(fixed).colour.r = 77.0f;
    fixedelement = form->addelementex(ekButton, 40, 560, "Fest", 100, 30, 0, 1.0f);
    leftside = dialogat({10, 100, 200, 300});
    leftbutton = form->addelementex(ekButton, 40, 60, "Links", 100, 30, 0, 1.0f);
    leftimage = form->addimage(ekImage, 40, 100, 39, 39, 0, "");
    leftlabel = form->addelementex(ekLabel, 40, 150, "Text", 100, 20, 0, 1.0f);
    rightside = dialogat({500, 100, 280, 300});
    ASSERT_TRUE(form->startup());
    ASSERT_EQ(form->width() * 3, form->height() * 4) << "the tests start from a 4:3 window";
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }
  int32_t dialogat(TBox b) { return form->newdialog(b.x, b.y, b.width, b.height, 0, "", 1, 0, "", 1.0f); }
  TBox box(int32_t d) const {
    const TTSRDialog& dl = form->dialog(d);
    return {dl.x, dl.y, dl.width, dl.height};
  }
  TBox box(int32_t d, int32_t e) const {
    const TTSRElement& el = form->element(d, e);
    return {el.x, el.y, el.width, el.height};
  }
  void widen() { form->setsize(1024, 576); } // 16:9

  std::unique_ptr<TTSRApplication> form;
  int relayouts = 0;
  int32_t bottom = 0, centred = 0, high = 0, fixed = 0, leftside = 0, rightside = 0;
  int32_t lowbutton = 0, thinline = 0, fixedelement = 0, leftbutton = 0, leftimage = 0, leftlabel = 0;
};

void expectbox(TBox got, TBox want, const std::string& what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_EQ(got.height, want.height) << what;
}

} // namespace

TEST_F(LayoutTest, FirstPassShrinksAnchorsAndCentres) {
  EXPECT_EQ(box(bottom).y, 468);
  EXPECT_EQ(box(bottom).height, 92);
  EXPECT_EQ(box(centred).y, 244);
  EXPECT_EQ(box(high).y, 92);
  // The fixed dialog keeps plain scaling, its elements too.
  EXPECT_EQ(box(fixed).y, 460);
  EXPECT_EQ(box(fixed, fixedelement).y, 515);
  // Elements that reach the bottom edge are put on it.
  EXPECT_EQ(box(bottom, lowbutton).y, 55);
  EXPECT_EQ(box(bottom, lowbutton).height, 28);
  EXPECT_EQ(box(bottom, thinline).y, 589);
  EXPECT_EQ(box(bottom, thinline).height, 2);
  const TTSRElement& el = form->element(bottom, lowbutton);
  EXPECT_EQ(el.basex, 40);
  EXPECT_EQ(el.basewidth, 100);
  // The framework's window-resize handle sits on the bottom edge.
  EXPECT_EQ(form->element(form->appopt.di_tsrfps, 4).y, 569);
}

TEST_F(LayoutTest, ElementAtTheBottomEdge) {
  const int32_t d = form->newdialog(100, 100, 600, 500, 0, "", 1, 0, "", 1.0f);
  const int32_t e = form->addelementex(ekButton, 40, 560, "", 100, 30, 0, 1.0f);
  form->relayout(1, d, 0);
  EXPECT_EQ(box(d, e).y, 577);
  EXPECT_EQ(box(d, e).height, 28);
}

TEST_F(LayoutTest, HorizontalPassesFollowTheAspect) {
  const int32_t overlay = form->appopt.di_tsrfps, closebutton = 1;
  struct TCase {
    const char* what;
    int32_t d, e;
    TBox at43, at169;
  };
  const std::vector<TCase> cases = {
      {"centred", centred, 0, {103, 244, 589, 92}, {177, 244, 442, 92}},
      // The sides follow the window's edges: a 16:9 window shows the 4:3 area across its whole width,
      // one of its units being 1.33 times wider than high.
      {"left-anchored", leftside, 0, {9, 92, 202, 276}, {7, 92, 152, 276}},
      {"button of left-anchored", leftside, leftbutton, {39, 55, 97, 28}, {29, 55, 72, 28}},
      // Images are 39 units square and not widened on the left.
      {"image of left-anchored", leftside, leftimage, {39, 92, 36, 36}, {29, 92, 27, 36}},
      {"right-anchored", rightside, 0, {497, 92, 280, 276}, {505, 92, 280, 276}},
      // Off screen past the right edge, as far on every window, and as wide on screen as high; its
      // panel stands at the left edge.
      {"window button keeps its distance from the right edge", overlay, closebutton, {853, 3, 36, 36},
       {842, 3, 27, 36}},
  };
  for (const TCase& c : cases)
    expectbox(c.e ? box(c.d, c.e) : box(c.d), c.at43, std::string(c.what) + " at 4:3");
  const int32_t labelwidth = box(leftside, leftlabel).width;
  ASSERT_EQ(form->element(leftside, leftlabel).basex, 42); // labels sit 2 units in
  EXPECT_EQ(box(leftside, leftlabel).x, 41);
  relayouts = 0;
  widen();
  EXPECT_EQ(box(leftside, leftlabel).width, labelwidth) << "labels keep their width";
  EXPECT_EQ(box(leftside, leftlabel).x, 30);
  EXPECT_EQ(relayouts, 1) << "the new aspect lays the dialogs out once";
  for (const TCase& c : cases)
    expectbox(c.e ? box(c.d, c.e) : box(c.d), c.at169, std::string(c.what) + " at 16:9");
  // Every pass in the same window puts the dialogs in the same places, and back at 4:3 they stand
  // where they stood.
  form->relayoutall();
  for (const TCase& c : cases)
    expectbox(c.e ? box(c.d, c.e) : box(c.d), c.at169, std::string(c.what) + " at 16:9 again");
  form->setsize(1024, 768);
  form->relayoutall();
  for (const TCase& c : cases)
    expectbox(c.e ? box(c.d, c.e) : box(c.d), c.at43, std::string(c.what) + " at 4:3 again");
}

// On a wide window every dialog keeps the shape it has on a 4:3 window, the framework's own panels as
// well as the game's: each element's width on screen, against its height, is what it is at 4:3.
TEST_F(LayoutTest, WideWindowsKeepEveryDialogsShape) {
  const auto shapes = [&](int32_t d) {
    const float stretch = form->overlayspan().stretch;
    std::vector<double> out = {form->dialog(d).width * stretch / form->dialog(d).height};
    for (int32_t e = 1; e <= form->dialog(d).count; ++e) {
      const TTSRElement& el = form->element(d, e);
      if (el.kind != ekLabel && el.basewidth >= 20 && el.height >= 10) out.push_back(el.width * stretch / el.height);
    }
    return out;
  };
  const int32_t dialogs[] = {form->appopt.di_tsrgrafik, form->appopt.di_tsropt, centred};
  std::vector<std::vector<double>> at43;
  for (const int32_t d : dialogs) at43.push_back(shapes(d));
  for (const auto& [w, h] : {std::pair{1024, 576}, std::pair{1280, 800}}) {
    form->setsize(w, h);
    for (size_t i = 0; i < std::size(dialogs); ++i) {
      const std::vector<double> now = shapes(dialogs[i]);
      ASSERT_EQ(now.size(), at43[i].size());
      for (size_t k = 0; k < now.size(); ++k)
        EXPECT_NEAR(now[k], at43[i][k], 0.03 * at43[i][k]) << w << "x" << h << " dialog " << dialogs[i] << " item " << k;
    }
  }
}

TEST_F(LayoutTest, MessageDialogOnTheRightAndInTheMiddle) {
  TTSRDialog& dl = form->dialog(form->messagedialog);
  TTSRElement& centre = form->element(form->messagedialog, form->msgcenter);
  // The compact box near the bottom right.
  dl.basex = 370;
  dl.basewidth = 420;
  centre.basex = 125;
  form->relayout(0, form->messagedialog, 0);
  EXPECT_EQ(dl.width, 386);
  EXPECT_EQ(dl.x, 421);
  EXPECT_EQ(centre.x, 115);
  widen();
  EXPECT_EQ(dl.width, 290);
  EXPECT_EQ(dl.x, 518); // 1 unit short of the window's edge at 809
  EXPECT_EQ(centre.x, 86);
  // The normal box is centred.
  dl.basex = 100;
  dl.basewidth = 600;
  form->relayout(0, form->messagedialog, 0);
  EXPECT_EQ(dl.width, 414);
  EXPECT_EQ(dl.x, 191);
}

TEST_F(LayoutTest, FixedKeepsSideAnchoringOffAndLateDialogsStay) {
  form->relayout(0, leftside, 1);
  EXPECT_EQ(box(leftside).width, 184);
  EXPECT_EQ(box(leftside).x, 307);
  // Built after the first pass: no base, so the window change leaves it alone.
  const int32_t late = dialogat({50, 50, 300, 200});
  const int32_t e = form->addelementex(ekButton, 40, 60, "", 100, 30, 0, 1.0f);
  form->setcreatein(bottom);
  const int32_t lateelement = form->addelementex(ekButton, 300, 60, "", 100, 30, 0, 1.0f);
  const TBox d0 = box(late), e0 = box(late, e), l0 = box(bottom, lateelement);
  widen();
  expectbox(box(late), d0, "late dialog");
  expectbox(box(late, e), e0, "its element");
  expectbox(box(bottom, lateelement), l0, "late element of an early dialog");
}

TEST(FitText, StepsDownWithFontTwoUntilTheMinimum) {
  TTSROptions options;
  TTSRDialogs model(options);
  const int32_t d = model.newdialog(0, 0, 300, 200, 0, "", 1, 0, "", 1.0f);
  const int32_t e = model.addelementex(ekLabel, 0, 0, "Ab", 225, 20, 0, 1.0f);
  std::vector<int32_t> fonts;
  model.measure = [&](const std::string& text) {
    fonts.push_back(currentfont);
    return static_cast<float>(text.size());
  };
  model.element(d, e).basewidth = 225;
  currentfont = 1;
  model.fittext(d, e, 1, 2.2f, 1.7f);
  EXPECT_FLOAT_EQ(model.element(d, e).textscale, 2.2f);
  EXPECT_EQ(fonts, std::vector<int32_t>{2}) << "measured with font 2";
  EXPECT_EQ(currentfont, 1) << "the active font comes back";

  model.settext(d, e, 0, std::string(26, 'W'));
  model.fittext(d, e, 0, 2.2f, 1.7f);
  const float s = model.element(d, e).textscale;
  EXPECT_LE(s, 1.7f);
  EXPECT_GT(s, 1.7f - 0.03f);

  model.element(d, e).textscale = 1.0f;
  model.fittext(d, e, 2, 2.2f, 1.7f);
  EXPECT_FLOAT_EQ(model.element(d, e).textscale, 1.0f) << "mode 2 leaves the scale";
}
