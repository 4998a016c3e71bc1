// The overlay paints in the order it draws: a later dialog covers an earlier one wherever it lies,
// whatever the earlier one held, and the table's depth below stays as it was.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/tessera.h"
#include "support/formfixture.h"
#include "support/goldenimage.h"

using namespace framework;

namespace {

constexpr int W = 1024, H = 768;

class OverlayDraw : public testsupport::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    form->setsize(W, H);
    form->setprojection(W, H);
    for (int32_t n = 1; n <= form->diags.count; ++n) {
      form->dialog(n).visible = 0;
      form->dialog(n).fade = {};
    }
    form->curdialog = 0;
  }
  int32_t opendialog(int32_t x, int32_t y, const std::string& title) {
    const int32_t d = form->newdialog(x, y, 420, 300, 0, title, 1, 1, "", 1.0f);
    TTSRDialog& dl = form->dialog(d);
    dl.enabled = dl.visible = 1;
    dl.fade = {1, 1, 0, 0, 0, 1.0f};
    return d;
  }
  static void fadein(TTSRDialog& dl) {
    for (int32_t e = 1; e <= dl.count; ++e) dl.el(e).fade = {1, 1, 0, 0, 0, 1.0f};
  }
  std::vector<uint8_t> draw() {
    glClearColor(0.05f, 0.16f, 0.12f, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawui(0);
    return testsupport::readback(W, H);
  }
};

} // namespace

// Fields and lists are drawn as surfaces, which once left a depth test behind: texts drawn after one
// then punched holes into every later panel over them.
TEST_F(OverlayDraw, ALaterOpaquePanelHidesTheTextsBeneathIt) {
  form->appopt.colborder2.a = 1; // the upper panel lets nothing through
  const int32_t lower = opendialog(20, 20, "Unten");
  form->addelement(ekEdit, 20, 40, "Feld");
  for (int32_t i = 0; i < 8; ++i) form->addelement(ekLabel, 80, 80 + 22 * i, "Beschriftung einer Zeile");
  fadein(form->dialog(lower));
  const int32_t upper = opendialog(60, 50, "Oben");
  const std::vector<uint8_t> both = draw();
  form->dialog(lower).visible = 0;
  form->dialog(lower).fade = {};
  const std::vector<uint8_t> alone = draw();
  // Inside the upper panel, below its title band and inside its frame, nothing of the lower dialog shows.
  const TTSRDialog& top = form->dialog(upper);
  const int x0 = static_cast<int>((top.x + 10) * W / 809), x1 = static_cast<int>((top.x + top.width - 10) * W / 809);
  const int y0 = static_cast<int>((top.y + 40) * H / 607), y1 = static_cast<int>((top.y + top.height - 10) * H / 607);
  int differing = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t p = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 3; // rows from the top
      for (int c = 0; c < 3; ++c) differing += both[p + static_cast<size_t>(c)] != alone[p + static_cast<size_t>(c)];
    }
  EXPECT_EQ(differing, 0);
}

TEST_F(OverlayDraw, LeavesTheDepthBufferAsItFoundIt) {
  const int32_t d = opendialog(100, 100, "Einstellungen");
  form->addelement(ekEdit, 20, 40, "Feld");
  form->addelementex(ekButton, 20, 240, "Knopf", 90, 32, 0, 1.0f);
  form->addelement(ekLabel, 20, 80, "Beschriftung");
  fadein(form->dialog(d));
  draw();
  std::vector<float> depth(static_cast<size_t>(W) * H);
  glReadPixels(0, 0, W, H, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  int written = 0;
  for (const float z : depth) written += z != 1.0f;
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "the table's depth test is on again after the overlay";
}
