// The overlay paints in the order it draws: a later dialog covers an earlier one wherever it lies,
// whatever the earlier one held, and the table's depth below stays as it was. Glyphs drawn only
// where their sheet is inked paint what their whole cells painted.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/tessera.h"
#include "framework/ui.h"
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

TEST_F(OverlayDraw, GlyphsCutToTheirInkPaintWhatTheirWholeCellsPainted) {
  // Without a title, which would be centred on its ink: a large plain label stands in for it.
  const int32_t d = opendialog(40, 40, "#Schriften");
  form->addelementex(ekLabel, 20, 0, "Schriften", -1, -1, 0, 1.9f);
  // Every slot, small caps, umlauts, digits, a symbol and blanks, at a hovered state and larger sizes too.
  for (int32_t slot = 0; slot < 4; ++slot)
    form->addelement(ekLabel, 20, 40 + 40 * slot, colorcode(slot) + "Grüße, Jäger & Ölbaum: 17 und 4 / Wählen");
  // Marked "!", the caption stands at a fixed place: a centred one would centre on the ink it is cut to.
  form->addelementex(ekButton, 20, 220, "!Kreuz \x14 Pik", 160, 32, 0, 1.0f);
  fadein(form->dialog(d));
  for (int32_t slot = 0; slot < 4; ++slot) ASSERT_TRUE(uifonts[slot].ink->sheetloaded()) << slot;
  const std::vector<uint8_t> cut = draw();
  std::shared_ptr<TGlyphInk> kept[FONTSLOTS];
  for (int32_t slot = 0; slot < FONTSLOTS; ++slot) kept[slot] = std::exchange(uifonts[slot].ink, std::make_shared<TGlyphInk>());
  const std::vector<uint8_t> cells = draw();
  for (int32_t slot = 0; slot < FONTSLOTS; ++slot) uifonts[slot].ink = kept[slot];
  // Only the rasteriser's rounding may move a colour, and by a step or two.
  int moved = 0;
  for (size_t i = 0; i < cut.size(); ++i) {
    EXPECT_LE(std::abs(cut[i] - cells[i]), 2) << "at byte " << i;
    moved += cut[i] != cells[i];
    if (std::abs(cut[i] - cells[i]) > 2) break;
  }
  EXPECT_LT(moved, 200);
}

// The search of "Hilfe" underlines every place of the word it found: the line starts under the
// word's first glyph and ends under its last, never under the blank before it.
TEST_F(OverlayDraw, TheSearchUnderlineRunsUnderTheMarkedWordsGlyphs) {
  const auto shot = [&](const std::string& text, const std::string& mask) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawtextformatted(text, 0, 1.4f, 100, 100, 0, 2, 0, 1, 0, false, mask, -1, nullptr);
    return testsupport::readback(W, H);
  };
  for (const char* word : {"Geber", "mischt", "Ist"}) {
    SCOPED_TRACE(word);
    const std::string text = " Der Geber mischt. Ist";
    const size_t at = text.find(word), n = std::string(word).size();
    std::string mask(text.size(), ' ');
    mask.replace(at, n, n, '#');
    const testsupport::TBox underline = testsupport::changedbox(shot(text, ""), shot(text, mask), W);
    // The word's glyphs: what the text up to the word's end draws beyond the text before it.
    const testsupport::TBox glyphs = testsupport::changedbox(shot(text.substr(0, at), ""), shot(text.substr(0, at + n), ""), W);
    ASSERT_FALSE(underline.empty());
    ASSERT_FALSE(glyphs.empty());
    EXPECT_NEAR(underline.x0, glyphs.x0, 2) << underline.text() << " under " << glyphs.text();
    EXPECT_NEAR(underline.x1, glyphs.x1, 2) << underline.text() << " under " << glyphs.text();
    EXPECT_GE(underline.y0, glyphs.y1 - 4) << "the line stands below the word";
  }
}
