// The framework's own dialogs at every window size a player may have: every shown element inside
// its dialog's frame and on screen.
//
// Golden pictures at 1024 x 768 and 1366 x 768; DEZOD_WRITE_GOLDEN=1 writes them anew into
// tests/framework/golden/. DEZOD_SHOTS=<folder> writes each drawn dialog there as a picture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/aspect.h"
#include "framework/tessera.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"
#include "support/goldenimage.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

struct TWindow {
  int w, h;   // the window a player has
  int dw, dh; // drawn at this size of the same class (the offscreen display is 1024 x 768)
};
const TWindow windows[] = {{800, 600, 800, 600},    {1024, 768, 1024, 768}, {1280, 1024, 960, 768},
                           {1366, 768, 1024, 576},  {1440, 900, 1024, 640}, {1920, 1080, 1024, 576}};

// The sizes whose pictures are stored.
bool golden(const TWindow& win) { return win.h == 768 && (win.w == 1024 || win.w == 1366); }

std::string goldenpath(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png")).string();
}

class DialogGeometry : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true);
    form = std::make_unique<TTSRApplication>();
    form->closequery = [this] { return form->quitconfirmed = 1; };
    ASSERT_TRUE(form->startup());
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }
  void resize(int w, int h) {
    form->setsize(w, h);
    form->setprojection(w, h);
    ASSERT_EQ(form->width(), w);
    ASSERT_EQ(form->height(), h);
  }
  // Only dialog d is on screen, fully faded in, drawn twice so the sizes the first pass computes settle.
  std::vector<uint8_t> draw(int32_t d) {
    for (int32_t n = 1; n <= form->diags.count; ++n) {
      form->dialog(n).visible = 0;
      form->dialog(n).fade = {};
    }
    TTSRDialog& dl = form->dialog(d);
    dl.visible = 1;
    dl.fade = {1, 1, 0, 0, 0, 1.0f};
    form->curdialog = d;
    for (int32_t e = 1; e <= dl.count; ++e)
      dl.el(e).fade = dl.el(e).visible ? TTSRFade{1, 1, 0, 0, 0, 1.0f} : TTSRFade{};
    glClearColor(0.05f, 0.16f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawui(0);
    form->drawui(0);
    return testsupport::readback(form->width(), form->height());
  }
  // Every shown element of d inside the dialog and inside the window's overlay area. A box's title
  // is drawn centred over its band whatever its label's width, which then only says where it starts.
  void expectinside(int32_t d, bool titlebywidth = true) {
    const TTSRDialog& dl = form->dialog(d);
    // What of the 4:3 area the window shows.
    const TTSRApplication::TOverlaySpan span = form->overlayspan();
    const double left = span.left, right = span.right;
    for (int32_t e = 1; e <= dl.count; ++e) {
      const TTSRElement& el = dl.el(e);
      if (!el.visible || !form->isvisible(d, e)) continue;
      SCOPED_TRACE("element " + std::to_string(e) + " \"" + el.caption + "\"");
      const double x = dl.x + el.x, y = dl.y + el.y;
      const int32_t width = e == 1 && !titlebywidth ? 0 : el.width;
      EXPECT_GE(x, left);
      EXPECT_LE(x + width, right);
      EXPECT_GE(y, -2);
      EXPECT_LE(y + el.height, 602);
      EXPECT_GE(el.x, 0) << "left of its dialog's frame";
      EXPECT_GE(el.y, 0) << "above its dialog's frame";
      EXPECT_LE(el.x + width, dl.width) << "right of its dialog's frame";
      EXPECT_LE(el.y + el.height, dl.height) << "below its dialog's frame";
    }
  }
  std::unique_ptr<TTSRApplication> form;
};

TEST_F(DialogGeometry, EveryElementStaysInsideItsDialogAtEveryWindowSize) {
  const struct {
    const char* name;
    int32_t TTSROptions::*dialog;
    int16_t page; // of the graphics dialog's tabs
  } dialogs[] = {{"tsropt", &TTSROptions::di_tsropt, 1},
                 {"tsrgrafik", &TTSROptions::di_tsrgrafik, 1},
                 {"tsrsound", &TTSROptions::di_tsrgrafik, 2}};
  for (const TWindow& win : windows) {
    ASSERT_EQ(classifyaspect(win.w, win.h, 4.0 / 3.0).aspect, classifyaspect(win.dw, win.dh, 4.0 / 3.0).aspect);
    resize(win.dw, win.dh);
    for (const auto& [name, member, page] : dialogs) {
      const std::string where = std::string(name) + " at " + std::to_string(win.w) + "x" + std::to_string(win.h);
      SCOPED_TRACE(where);
      const int32_t d = form->appopt.*member;
      ASSERT_GE(d, 1);
      form->setpage(form->appopt.di_tsrgrafik, form->appopt.i_g_tabs, page);
      const std::vector<uint8_t> shot = draw(d);
      const std::string picture = std::string(name) + "-" + std::to_string(win.w) + "x" + std::to_string(win.h);
      if (const char* dump = std::getenv("DEZOD_SHOTS"))
        testsupport::writepng(std::string(dump) + "/" + picture + ".png", shot, form->width(), form->height());
      expectinside(d);
      if (golden(win)) testsupport::expectgolden(goldenpath(picture), picture, shot, form->width(), form->height());
    }
  }
}

// The knob of each level slider stands on its level strip, its middle over the band of the chosen
// entry, at every window shape: a knob is matched to its row at a glance.
TEST_F(DialogGeometry, SliderKnobsStandOnTheirLevelBars) {
  TTSROptions& o = form->appopt;
  const int32_t g = o.di_tsrgrafik;
  form->setpage(g, o.i_g_tabs, 2);
  for (const TWindow& win : {windows[1], windows[3]}) {
    resize(win.dw, win.dh);
    for (const int32_t e : {o.i_g_speech, o.i_g_sfx, o.i_g_music}) {
      for (const int16_t row : {int16_t(1), int16_t(4), int16_t(6)}) {
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + " selector " + std::to_string(e) +
                     " row " + std::to_string(row));
        form->settopindex(g, e, row);
        draw(g);
        const TTSRElement& sel = form->element(g, e);
        ASSERT_LT(sel.image, 0) << "a level slider";
        const TTSRElement& knob = form->element(g, e + 3);
        ASSERT_EQ(knob.kind, ekLeftRight);
        const float f = form->aspectfactor();
        const double stripleft = sel.x + 17 - 7 * f + platform::pround((1 - sel.effect) * sel.width / 2);
        const double stripwidth = platform::pround((sel.width + 20) * sel.effect);
        const double ph = platform::pround(0.92 * sel.thumb);
        const double n = sel.stringcount;
        const double middle = knob.x + 2 + knob.TopIndex + knob.thumb / 2.0;
        EXPECT_GE(middle, stripleft + (row - 1) / n * stripwidth);
        EXPECT_LE(middle, stripleft + row / n * stripwidth);
        const double centre = knob.y + (knob.height - 2) / 2.0;
        EXPECT_NEAR(centre, sel.y + 2 + ph / 2, 1.0);
      }
    }
  }
}

// The boxes the framework opens for the game: the message box with one and with two buttons, in
// its wide and its compact layout, and the error dialog, each with a text of several lines. A box's
// buttons stand about its middle.
TEST_F(DialogGeometry, TheMessageBoxAndTheErrorDialogStayInsideTheirFramesAtEveryWindowSize) {
  form->setlanguage("deutsch", 1);
  form->loadfragments();
  const std::string text = "Die Einstellungen konnten nicht gespeichert werden, weil auf dem Datenträger kein Platz "
                           "mehr frei ist. Bitte schaffen Sie Platz und versuchen Sie es noch einmal.";
  for (const TWindow& win : windows) {
    resize(win.dw, win.dh);
    const std::string where = " at " + std::to_string(win.w) + "x" + std::to_string(win.h);
    for (const int32_t kind : {0, 4})
      for (const int32_t layout : {0, -77, 100, 101}) {
        SCOPED_TRACE("message box " + std::to_string(kind) + "/" + std::to_string(layout) + where);
        form->answerhook = [&](const std::string&, const std::string&, int32_t) {
          const std::vector<uint8_t> shot = draw(form->messagedialog);
          if (const char* dump = std::getenv("DEZOD_SHOTS"))
            testsupport::writepng(std::string(dump) + "/msgbox" + std::to_string(kind) + "_" + std::to_string(layout) +
                                      "-" + std::to_string(win.w) + "x" + std::to_string(win.h) + ".png",
                                  shot, form->width(), form->height());
          expectinside(form->messagedialog, false);
          const TTSRDialog& dl = form->dialog(form->messagedialog);
          int32_t left = dl.width, right = 0;
          for (const int32_t e : {form->msgcenter, form->msgleft, form->msgright})
            if (dl.el(e).visible) left = std::min<int32_t>(left, dl.el(e).x), right = std::max(right, dl.el(e).x + dl.el(e).width);
          EXPECT_NEAR(left + right, dl.width, 2) << "the buttons " << left << ".." << right << " about the middle";
          return 1;
        };
        form->msgbox(text, "Einstellungen", kind, "", layout, 0);
      }
    SCOPED_TRACE("error dialog" + where);
    form->showerror(text, "Fehler");
    draw(form->errordialog);
    expectinside(form->errordialog, false);
    form->closedialog(form->errordialog);
  }
  form->answerhook = nullptr;
}

} // namespace
