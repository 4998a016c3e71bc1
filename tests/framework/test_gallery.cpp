// The look of every element kind, compared with a stored picture of the gallery dialog, and the
// fields the element drawing recomputes on every pass.
//
// DEZOD_WRITE_GOLDEN=1 writes the picture anew into tests/framework/golden/gallery.ppm.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/atlascells.h"
#include "framework/host.h"
#include "framework/tessera.h"
#include "framework/tsroptions.h"
#include "framework/ui.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"
#include "support/goldenimage.h"
#include "support/testsupport.h"
#include "tests/framework/gallery.h"

using namespace framework;

namespace {
constexpr int W = 1024, H = 768;

std::string goldenpath() {
  return (std::filesystem::path(__FILE__).parent_path() / "golden" / "gallery.png").string();
}

std::vector<uint8_t> readback() { return testsupport::readback(W, H); }

class GalleryTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true);
    form = std::make_unique<TTSRApplication>();
    form->closequery = [this] { return form->quitconfirmed = 1; };
    ASSERT_TRUE(form->startup());
    form->setsize(W, H);
    form->setprojection(W, H);
    ASSERT_EQ(form->width(), W);
    ASSERT_EQ(form->height(), H);
    g = gallery::build(*form);
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }
  std::unique_ptr<TTSRApplication> form;
  gallery::TGallery g;
};
} // namespace

TEST_F(GalleryTest, GalleryLooksAsStored) {
  gallery::draw(*form, g);
  testsupport::expectgolden(goldenpath(), "gallery", readback(), W, H);
}

TEST_F(GalleryTest, DrawingRecomputesItsFields) {
  const int32_t d = g.dialog;
  // A group frame without height, a check box built with the wrong width, a label's height.
  const int32_t group = form->addelementex(ekGroup, 600, 400, "Leer", 100, 1, 0, 1.0f);
  TTSRElement& box = form->element(d, g.boxoff);
  box.width = 999;
  gallery::draw(*form, g);
  EXPECT_EQ(form->element(d, group).height, 150);
  currentfont = 2;
  EXPECT_EQ(box.width, platform::pround(12.5 * form->textwidth("Spiegelung", false) + 21 + 9));
  EXPECT_EQ(form->element(d, g.label).height, 1); // a one-line label
  EXPECT_GT(form->element(d, g.list + 1).enabled, 0);   // arrows of a list with more lines than fit
  EXPECT_EQ(form->gettext(d, g.listselector), "Standard"); // a selector shows its entry
  EXPECT_EQ(form->gettext(d, g.slider), "#HL_Image");
  EXPECT_EQ(form->element(d, g.slider + 3).thumb, platform::pround(form->element(d, g.slider + 3).width / 6.0));
  const TTSRElement& list = form->element(d, g.list);
  EXPECT_EQ(form->element(d, g.list + 3).thumb, platform::pround((list.height - 58.0) * list.pagesize / list.linecount));
}

// Seen from the top, a picture sprite of a running game turns with the table; outside a game, in
// the other views and on the loading screen it lies flat.
TEST_F(GalleryTest, PictureSpritesTurnWithTheTableSeenFromTheTop) {
  const auto drawn = [&](uint8_t mode, int32_t room) {
    framework::gamemode = mode;
    host.topviewroom = [room] { return room; };
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawsprite(form->tex_back, 300, 200, 200, 150);
    return readback();
  };
  const std::vector<uint8_t> flat = drawn(0, 0);
  EXPECT_EQ(testsupport::changedpixels(drawn(1, 0), flat), 0u) << "side view";
  EXPECT_EQ(testsupport::changedpixels(drawn(0, 3), flat), 0u) << "no game running";
  for (const int32_t room : {1, 2, 3, 4})
    for (const uint8_t mode : {1, 2})
      EXPECT_GT(testsupport::changedpixels(drawn(mode, room), flat), 5000u) << "room " << room << ", mode " << int(mode);
  form->flatsprites = true;
  EXPECT_EQ(testsupport::changedpixels(drawn(1, 3), flat), 0u) << "the loading screen";
  form->flatsprites = false;
  framework::gamemode = 0;
  host.topviewroom = [] { return 0; };
}

namespace {
// Pixels inside the rectangle x0..x1, y0..y1 (window pixels, top row 0) where two shots differ.
size_t changedinside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 3;
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(a[i + c]) - int(b[i + c])) > 24) {
          ++n;
          break;
        }
    }
  return n;
}

// Pixels inside the rectangle that one picture covers and the other leaves black.
size_t outlinediffers(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
  const auto covered = [](const std::vector<uint8_t>& p, size_t i) { return p[i] + p[i + 1] + p[i + 2] > 12; };
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 3;
      if (covered(a, i) != covered(b, i)) ++n;
    }
  return n;
}

void cleared() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The drawing origin of a dialog panel at (x, y).
void panelorigin(float x, float y) {
  glLoadIdentity();
  glTranslatef(-0.803f, 0.605f, -1.9f);
  glTranslatef(x / 502, -y / 502, 0);
}
} // namespace

// In the "Texture" window style a framed label stands on the textured surface, in the place the
// rounded frame takes and nowhere else.
TEST_F(GalleryTest, TextureStyleFramesLieWhereTheRoundedOnesDo) {
  const int32_t framed = g.label + 2; // "Gerahmt"
  ASSERT_EQ(form->gettext(g.dialog, framed), "Gerahmt");
  const auto shot = [&](int32_t style, bool shown) {
    form->appopt.windowstyle = style;
    form->element(g.dialog, framed).image = shown ? 123 : 0;
    gallery::draw(*form, g);
    return readback();
  };
  // Pixels that differ between two shots, inside and outside the rectangle around the label.
  const auto differs = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool inside) {
    const size_t near = changedinside(a, b, 395, 185, 520, 250);
    return static_cast<int>(inside ? near : testsupport::changedpixels(a, b) - near);
  };
  const std::vector<uint8_t> plain = shot(4, false), textured = shot(4, true), rounded = shot(1, true);
  form->appopt.windowstyle = 1;
  EXPECT_GT(differs(plain, textured, true), 500) << "the frame is drawn";
  EXPECT_EQ(differs(plain, textured, false), 0) << "only around its label";
  EXPECT_GT(differs(rounded, textured, true), 300) << "in the surface's look";
}

// A button face narrower than its natural width keeps its rounded ends as they are and leaves out its
// middle; a wider one stretches as a whole.
TEST_F(GalleryTest, NarrowButtonFacesKeepTheirEnds) {
  const auto faces = [&](float width) {
    cleared();
    form->drawsprite(elemcell::buttonface, 100, 300, width, 30);         // left edge at x 100
    form->drawsprite(elemcell::buttonface, 700 - width, 400, width, 30); // right edge at x 700
    return readback();
  };
  // The outline of the first 18 units inside each face's outer edge (about 1.27 pixels a unit): the
  // shading runs across the whole face, so only where the face covers the black counts.
  const auto endsdiffer = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return outlinediffers(a, b, 128, 378, 150, 422) + outlinediffers(a, b, 864, 505, 886, 549);
  };
  // The texture is sampled a little differently at each width: a few rim pixels differ even so.
  EXPECT_LT(endsdiffer(faces(60), faces(168)), 45u);
  EXPECT_LT(endsdiffer(faces(90), faces(150)), 45u);
  EXPECT_GT(endsdiffer(faces(100), faces(200)), 50u);
  EXPECT_GT(endsdiffer(faces(200), faces(300)), 100u);
}

namespace {
// The mean of the three channels summed over the pixels x0..x1, y0..y1 (ends excluded).
double brightness(const std::vector<uint8_t>& shot, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 3;
      sum += shot[i] + shot[i + 1] + shot[i + 2];
    }
  return sum / ((x1 - x0) * (y1 - y0));
}
} // namespace

// The stock button face is shaded: lit at its top-left corner, fading toward the bottom and the right.
TEST_F(GalleryTest, ButtonFacesAreLitFromTheirTopLeft) {
  cleared();
  form->drawsprite(elemcell::buttonface, 100, 300, 300, 30); // about pixels 127..507 across, 378..416 down
  const std::vector<uint8_t> shot = readback();
  const double topleft = brightness(shot, 150, 384, 200, 392), bottomright = brightness(shot, 430, 402, 480, 410);
  EXPECT_GT(topleft, 1.8 * bottomright);
  EXPECT_GT(bottomright, 0) << "the whole face is drawn";
}

// A round face (a picture or symbol button, on the table too) stands solid, lit from its top-left:
// the cloth never shows through it. A long face lets its panel show through where its light leaves it.
TEST_F(GalleryTest, RoundButtonFacesStandSolidAndLongOnesLetThePanelThrough) {
  const auto shot = [&](float green, float width, float height) {
    glClearColor(0, green, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawsprite(elemcell::buttonface, 100, 300, width, height); // from pixel 127, 378 on
    return readback();
  };
  const auto mean = brightness;
  const std::vector<uint8_t> roundblack = shot(0, 40, 40), roundgreen = shot(0.6f, 40, 40);
  EXPECT_LT(std::abs(mean(roundblack, 145, 395, 160, 410) - mean(roundgreen, 145, 395, 160, 410)), 8)
      << "nothing shows through a round face";
  EXPECT_GT(mean(roundblack, 138, 388, 148, 398), mean(roundblack, 158, 408, 168, 418)) << "lit from its top-left";
  EXPECT_GT(std::abs(mean(shot(0, 300, 30), 290, 392, 340, 402) - mean(shot(0.6f, 300, 30), 290, 392, 340, 402)), 20)
      << "a long face shows its panel through";
}

// A rounded frame 350..480 units high and wider than 300 whose middle lies right of x 550 is drawn
// at 92 % of its width, moved right by 6 % of that; every other frame keeps its size.
TEST_F(GalleryTest, TallWideFramesOnTheRightAreDrawnNarrower) {
  form->appopt.windowstyle = 2;
  form->appopt.colborder1 = form->appopt.colborder2 = {1, 1, 1, 1}; // a bright frame on black
  // Leftmost and rightmost lit pixel in the frame's middle row.
  const auto span = [&](int32_t left, int32_t width, int32_t height) {
    cleared();
    panelorigin(20, 60);
    form->drawframe(-7, left, 0, width, height, 30, 1, 0);
    const std::vector<uint8_t> shot = readback();
    const int row = platform::pround((60 + height / 2.0) * 1.263);
    int first = W, last = -1;
    for (int x = 0; x < W; ++x)
      if (shot[(static_cast<size_t>(row) * W + static_cast<size_t>(x)) * 3] > 60) {
        first = std::min(first, x);
        last = x;
      }
    return std::pair<int, int>{first, last};
  };
  struct Case {
    int32_t left, width, height;
    bool narrower;
  };
  for (const Case c : {Case{480, 400, 400, true}, Case{351, 400, 350, true}, Case{480, 400, 480, true},
                       Case{350, 400, 400, false}, Case{480, 300, 400, false}, Case{480, 400, 349, false},
                       Case{480, 400, 481, false}}) {
    const auto [x0, x1] = span(0, c.width, c.height);
    const auto [n0, n1] = span(c.left, c.width, c.height);
    ASSERT_LT(x0, x1);
    const double share = static_cast<double>(n1 - n0) / (x1 - x0);
    if (c.narrower) {
      EXPECT_NEAR(share, 0.92, 0.01) << c.left << " " << c.width << "x" << c.height;
      // The shift is in the sprite units of 1/639, the frame in those of 1/497.
      EXPECT_NEAR(n0 - x0, 0.06 * 0.92 * (x1 - x0) * 497 / 639, 2) << c.left << " " << c.width << "x" << c.height;
    } else {
      EXPECT_EQ(n0, x0) << c.left << " " << c.width << "x" << c.height;
      EXPECT_EQ(n1, x1) << c.left << " " << c.width << "x" << c.height;
    }
  }
}

// In the "Curved" style a tall panel wears the crest and the trim at its top, and only there; a short
// panel has neither.
TEST_F(GalleryTest, TallCurvedPanelsWearTheCrestAtTheirTop) {
  ASSERT_NE(form->tex_logo, 0);
  ASSERT_NE(form->tex_logo2, 0);
  const auto panel = [&](int32_t height, bool crest) {
    const int32_t logo = form->tex_logo;
    if (!crest) form->tex_logo = 0;
    cleared();
    panelorigin(260, 85);
    form->drawcurvedpanel(0, 260, 85, 276, height, 1);
    form->tex_logo = logo;
    return testsupport::readback(form->width(), form->height());
  };
  const std::vector<uint8_t> worn = panel(414, true), bare = panel(414, false);
  EXPECT_GT(changedinside(worn, bare, 0, 0, W, 40), 1500u) << "the crest and the trim";
  EXPECT_EQ(changedinside(worn, bare, 0, 60, W, H), 0u) << "the rest of the panel";
  EXPECT_EQ(testsupport::changedpixels(panel(300, true), panel(300, false)), 0u) << "a short panel";

  // On a wide window the overlay is stretched across; the crest is not: its gold spans as many pixels
  // as on a 4:3 window of the same height.
  const auto crestshare = [&](int32_t width, int32_t height) {
    form->setsize(width, height);
    form->setprojection(width, height);
    const bool wide = form->appopt.aspect169 != 0;
    if (wide) form->wideprojection();
    const std::vector<uint8_t> shot = panel(414, true);
    if (wide) form->restoreprojection();
    const size_t w = static_cast<size_t>(form->width());
    int first = form->width(), last = -1;
    for (size_t i = 0; i < w * 40 * 3; i += 3)
      if (shot[i] > 150 && shot[i + 1] > 110 && shot[i + 2] < 120) {
        const int x = static_cast<int>(i / 3 % w);
        first = std::min(first, x);
        last = std::max(last, x);
      }
    return static_cast<double>(last - first) / form->height();
  };
  const double plain = crestshare(W, H);
  EXPECT_GT(plain * H, 80);
  EXPECT_NEAR(crestshare(1024, 576), plain, 0.006);
  form->setsize(W, H);
  form->setprojection(W, H);
}

TEST_F(GalleryTest, TooltipWaitsForContinuousHover) {
  const int32_t d = g.dialog;
  struct Case {
    uint32_t hovered; // ms since the hover began
    int16_t mousestate;
    uint8_t shown;
  };
  for (const Case c : {Case{1499, 1, 0}, Case{1500, 1, 1}, Case{5000, 0, 0}, Case{5000, 2, 1}}) {
    gallery::setstates(*form, g);
    form->element(d, g.hoverbutton).mousestate = c.mousestate;
    form->hoverstart = platform::gettickcount() - c.hovered;
    form->hoverseen = g.hoverbutton;
    form->drawelement(d, g.hoverbutton, 200, 60, 1, c.mousestate);
    EXPECT_EQ(form->tooltips[1].shown, c.shown) << c.hovered << " ms, state " << c.mousestate;
  }
}

// The heads of a score list stand on one line while each fits its column; only names too wide for
// their columns are raised in turns.
TEST_F(GalleryTest, ListHeadsStandOnOneLineWhileTheyFit) {
  const int32_t d = g.dialog;
  const int32_t list = form->addelementex(ekLongList, 20, 300, "Liste", 400, 150, 5, 1.0f);
  form->setcreatein(d);
  const auto heads = [&](std::initializer_list<const char*> names) {
    form->clearlist(d, list, 1);
    form->element(d, list).columns = 5;
    form->addstring(list, "!", 0);
    int p = 1;
    for (const char* n : names) form->addstring(list, std::string(p++ % 2 ? "!" : "!^") + n, 0);
    return form->headscrowd(d, list, 68);
  };
  EXPECT_FALSE(heads({"Anna", "Bernd", "Clara", "Dieter"}));
  EXPECT_TRUE(heads({"Anna", "Bernhard-Maximilian", "Clara", "Dieter"}));
}

TEST_F(GalleryTest, LabelsBreakIntoLinesAndKeepTheirCount) {
  const int32_t d = g.dialog;
  const int32_t label = form->addelementex(ekLabel, 20, 500, "", 100, -1, 0, 1.0f);
  struct Case {
    const char* text;
    int32_t lines;
  };
  // A line holds round(12 / 1.22) = 10 characters; a blank before a euro sign is no break.
  for (const Case c : {Case{"kurz", 1}, Case{"eins zwei drei vier", 2}, Case{"abcdefghijklmnopqrstuvwxyz", 3},
                       Case{"eins\rzwei", 2}, Case{"eins\r\nzwei\rdrei", 3}, Case{"ab cd \x80" "efgh ij", 3},
                       Case{"!eine Zeile, wie lang sie auch ist", 1}}) {
    form->settext(d, label, 0, c.text);
    form->element(d, label).basewidth = 12;
    form->drawelement(d, label, 30, 508, 1, 0);
    EXPECT_EQ(form->element(d, label).height, c.lines) << c.text;
  }
}

namespace {
// The graphics dialog's display choice: a window of resolution row r, or full-screen mode m.
void choosedisplay(TTSRApplication& app, bool fullscreen, int16_t row) {
  const TTSROptions& o = app.appopt;
  const int32_t g = o.di_tsrgrafik;
  app.setchecked(g, o.i_g_fullscreen, fullscreen ? 1 : 0);
  app.setchecked(g, o.i_g_window, fullscreen ? 0 : 1);
  app.settopindex(g, fullscreen ? o.i_g_lbfull : o.i_g_lbwindow, row);
}
} // namespace

// Every way the display is made anew (another window size, full screen and back, "Aktualisieren")
// leaves a probed context with every texture in it: the gallery draws as before.
TEST_F(GalleryTest, DisplayRoundTripKeepsTheLook) {
  testsupport::TempDir user;
  const char* old = std::getenv("APPDATA");
  const std::string oldappdata = old ? old : "";
  ::setenv("APPDATA", user.path().c_str(), 1); // "Aktualisieren" saves the option files
  std::vector<int32_t> events;
  form->OnMouseWheelDown = [&](platform::TObject*, platform::TShiftState, platform::TPoint p, bool&) {
    events.push_back(p.x);
  };
  struct TUnhook {
    TTSRApplication& app;
    ~TUnhook() { app.OnMouseWheelDown = nullptr; } // the events above end with this test
  } unhook{*form};
  TTSROptions& o = form->appopt;
  const int32_t g = o.di_tsrgrafik;
  const auto apply = [&] {
    events.clear();
    form->applyoptions(false); // as the hover pass does while the dialog is open
    form->elementclick(g, o.i_g_apply);
    return events;
  };
  const auto raised = [](const std::vector<int32_t>& v, int32_t code) {
    return std::find(v.begin(), v.end(), code) != v.end();
  };
  form->fullscr.modes = {{W, H, 32}, {0, 0, 0}};
  form->fullscr.resolutionscount = 1;
  filldisplaymodes(*form, {{W, H, 32}});

  choosedisplay(*form, false, 4); // 800 x 600
  EXPECT_TRUE(raised(apply(), EV_OPTIONSCLOSED)) << "a new window size keeps the mode";
  EXPECT_EQ(form->width(), 800);
  EXPECT_EQ(o.appliedmode, o.modekey);
  choosedisplay(*form, false, 9); // back to the size full screen keeps for its return
  EXPECT_TRUE(raised(apply(), EV_OPTIONSCLOSED));

  choosedisplay(*form, true, 1);
  const std::vector<int32_t> full = apply();
  EXPECT_TRUE(raised(full, EV_DISPLAYCHANGED));
  ASSERT_EQ(form->appstate, asRunning) << "the switch failed";
  EXPECT_EQ(form->isfullscreen, 1);
  EXPECT_EQ(o.appliedmode, o.modekey);
  EXPECT_GE(o.modekey, 100);

  choosedisplay(*form, false, 9); // 1024 x 768
  const std::vector<int32_t> back = apply();
  EXPECT_TRUE(raised(back, EV_DISPLAYCHANGED)) << "leaving full screen changes the mode";
  EXPECT_TRUE(raised(back, EV_LOADTEXTURES)) << "the game makes its textures again";
  EXPECT_EQ(o.appliedmode, o.modekey);
  EXPECT_EQ(form->isfullscreen, 0);

  // "Aktualisieren" with a display choice not yet applied makes the context anew.
  choosedisplay(*form, false, 4);
  form->applyoptions(false);
  ASSERT_NE(o.displaykey, o.applieddisplay);
  events.clear();
  form->elementclick(o.di_tsropt, o.i_o_refresh);
  EXPECT_TRUE(raised(events, EV_LOADTEXTURES));

  // "Zurück" in the mode that is applied puts the window to the chosen row.
  choosedisplay(*form, false, 4);
  events.clear();
  EXPECT_TRUE(form->optionsaction(g, 2));
  EXPECT_TRUE(raised(events, EV_OPTIONSCLOSED));
  EXPECT_EQ(form->width(), 800);

  choosedisplay(*form, false, 9);
  EXPECT_TRUE(raised(apply(), EV_OPTIONSCLOSED));
  ASSERT_EQ(form->width(), W);
  ASSERT_EQ(form->height(), H);
  const gallery::TGallery again = gallery::build(*form);
  gallery::draw(*form, again);
  testsupport::expectgolden(goldenpath(), "gallery-roundtrip", readback(), W, H);
  if (old) ::setenv("APPDATA", oldappdata.c_str(), 1);
  else ::unsetenv("APPDATA");
}
