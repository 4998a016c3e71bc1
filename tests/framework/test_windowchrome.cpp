// The window's own buttons and its gold frame on the empty desktop, at every window shape: the
// buttons sit inside the window at its top right corner, keep their round shape and take the
// pointer where they are drawn; the frame runs along all four edges of the window.
//
// Golden pictures at 16:9 and 5:4; DEZOD_WRITE_GOLDEN=1 writes them anew into
// tests/framework/golden/. DEZOD_SHOTS=<folder> writes every shape's picture there.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/aspect.h"
#include "framework/tessera.h"
#include "support/formfixture.h"
#include "support/goldenimage.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

struct TShape {
  const char* name;
  int w, h;
  TAspect aspect;
  bool golden;
};
// Drawn on the 1024 x 768 offscreen display.
const TShape shapes[] = {{"4x3", 1024, 768, TAspect::a43, false},   {"5x4", 960, 768, TAspect::a54, true},
                         {"16x10", 1024, 640, TAspect::a1610, false}, {"16x9", 1024, 576, TAspect::a169, true},
                         {"free", 1024, 680, TAspect::free, false}};

constexpr float CLEAR[3] = {0.05f, 0.16f, 0.12f};

std::string goldenpath(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png")).string();
}

struct TRect {
  double x0, y0, x1, y1;
};

class WindowChrome : public testsupport::FormFixture {
protected:
  void resize(const TShape& s) {
    form->setsize(s.w, s.h);
    form->setprojection(s.w, s.h);
    ASSERT_EQ(form->width(), s.w);
    ASSERT_EQ(form->height(), s.h);
    ASSERT_EQ(classifyaspect(s.w, s.h, 4.0 / 3.0).aspect, s.aspect);
  }
  // The desktop with no menu open: only the window-button dialog, fully faded in.
  std::vector<uint8_t> drawdesktop() {
    const int32_t buttons = form->appopt.di_tsrfps;
    for (int32_t n = 1; n <= form->diags.count; ++n) {
      TTSRDialog& dl = form->dialog(n);
      dl.visible = n == buttons;
      dl.fade = n == buttons ? TTSRFade{1, 1, 0, 0, 0, 1.0f} : TTSRFade{};
    }
    form->curdialog = 0;
    TTSRDialog& dl = form->dialog(buttons);
    for (int32_t e = 1; e <= dl.count; ++e)
      dl.el(e).fade = dl.el(e).visible ? TTSRFade{1, 1, 0, 0, 0, 1.0f} : TTSRFade{};
    glClearColor(CLEAR[0], CLEAR[1], CLEAR[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawui(0);
    return testsupport::readback(form->width(), form->height());
  }
  // Where an element is drawn, in window pixels: the overlay shows its span of units across the window.
  TRect drawn(int32_t d, int32_t e) const {
    const TTSRDialog& dl = form->dialog(d);
    const TTSRElement& el = dl.el(e);
    const TTSRApplication::TOverlaySpan span = form->overlayspan();
    const double sx = form->width() / (span.right - span.left), sy = form->height() / 607.0;
    return {(dl.x + el.x - span.left) * sx, (dl.y + el.y) * sy, (dl.x + el.x + el.width - span.left) * sx,
            (dl.y + el.y + el.height) * sy};
  }
  bool isbackground(const std::vector<uint8_t>& shot, int x, int y) const {
    const uint8_t* p = &shot[(static_cast<size_t>(y) * form->width() + x) * 3];
    for (int c = 0; c < 3; ++c)
      if (std::abs(p[c] - std::lround(CLEAR[c] * 255)) > 40) return false;
    return true;
  }
  // The gold of the frame shows in one of the outermost pixels at (x, y) stepping inwards by (dx, dy).
  bool framedrawn(const std::vector<uint8_t>& shot, int x, int y, int dx, int dy) const {
    for (int i = 0; i < 3; ++i) {
      const uint8_t* p = &shot[(static_cast<size_t>(y + i * dy) * form->width() + x + i * dx) * 3];
      if (p[0] > 120 && p[0] > p[2] + 40) return true;
    }
    return false;
  }
};

TEST_F(WindowChrome, ButtonsAtTheTopRightAndFrameAlongEveryEdge) {
  const int32_t d = form->appopt.di_tsrfps;
  for (const TShape& s : shapes) {
    SCOPED_TRACE(s.name);
    resize(s);
    const std::vector<uint8_t> shot = drawdesktop();
    if (const char* dump = std::getenv("DEZOD_SHOTS"))
      testsupport::writepng(std::string(dump) + "/desktop-" + s.name + ".png", shot, s.w, s.h);

    int shown = 0;
    for (int32_t e = 1; e <= form->dialog(d).count; ++e) {
      const TTSRElement& el = form->element(d, e);
      const bool windowbutton = el.kind == ekImage && (el.style == stMinimize || el.style == stMoveHandle);
      if (!windowbutton || !el.visible) continue;
      SCOPED_TRACE("window button " + std::to_string(e));
      ++shown;
      const TRect r = drawn(d, e);
      EXPECT_GE(r.x0, 0);
      EXPECT_LE(r.x1, s.w) << "cut by the window's right edge";
      EXPECT_GE(r.x1, s.w - 0.03 * s.w) << "away from the right edge";
      EXPECT_LE(r.y1, 0.2 * s.h) << "below the top corner";
      EXPECT_NEAR(r.x1 - r.x0, r.y1 - r.y0, 0.12 * (r.y1 - r.y0)) << "round, not squeezed or stretched";
      const int cx = static_cast<int>((r.x0 + r.x1) / 2), cy = static_cast<int>((r.y0 + r.y1) / 2);
      EXPECT_FALSE(isbackground(shot, cx, cy)) << "nothing drawn at its place";
      // The pointer finds it where it is drawn.
      form->pointer(cx, cy, 1, 1, 0, 0);
      EXPECT_EQ(form->element(d, e).mousestate, 1) << "the pointer at its centre misses it";
      form->pointer(0, s.h / 2, 1, 1, 0, 0);
    }
    EXPECT_EQ(shown, 2) << "minimise and move";

    const int w = s.w, h = s.h;
    for (double t : {0.25, 0.5, 0.75}) {
      const int x = static_cast<int>(t * w), y = static_cast<int>(t * h);
      EXPECT_TRUE(framedrawn(shot, 0, y, 1, 0)) << "left edge at " << t;
      EXPECT_TRUE(framedrawn(shot, w - 1, y, -1, 0)) << "right edge at " << t;
      EXPECT_TRUE(framedrawn(shot, x, 0, 0, 1)) << "top edge at " << t;
      EXPECT_TRUE(framedrawn(shot, x, h - 1, 0, -1)) << "bottom edge at " << t;
    }
    if (s.golden) testsupport::expectgolden(goldenpath(std::string("desktop-") + s.name), s.name, shot, w, h);
  }
}

} // namespace
