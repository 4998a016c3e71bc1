// A shell form test of a game's table: a started game drawn frame by frame at a window size, and
// the golden pictures beside the shell tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "controller/central.h"
#include "controller/host.h"
#include "platform/ticks.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "support/goldenimage.h"
#include "tests/shell/shellform.h"

namespace testsupport {

inline std::string shellgolden(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png")).string();
}

// Where the shown buttons and info line of "#ingamedialog" stand on the window, in pixels.
inline TBox promptrowbox(shell::Tglapp& form) {
  const framework::TTSRDialog& dlg = form.dialog(shell::di_ingamedialog);
  const auto view = form.overlayviewport();
  const double ux = view.width / 807.0, uy = view.height / 607.0; // pixels per overlay unit
  TBox b{form.width(), form.height(), -1, -1};
  for (int32_t e = 1; e <= dlg.count; ++e) {
    const framework::TTSRElement& el = dlg.el(e);
    if (!el.visible) continue;
    b.x0 = std::min(b.x0, int(view.x + (dlg.x + el.x) * ux)), b.y0 = std::min(b.y0, int((dlg.y + el.y) * uy));
    b.x1 = std::max(b.x1, int(view.x + (dlg.x + el.x + el.width) * ux));
    b.y1 = std::max(b.y1, int((dlg.y + el.y + el.height) * uy));
  }
  return b;
}

class TableFormTest : public ShellFormTest {
protected:
  void TearDown() override {
    controller::stepsettings().fastplay = false;
    cardtable::rndseededrun(false);
    ShellFormTest::TearDown();
  }
  void resize(int w, int h) {
    form->setsize(w, h);
    form->setprojection(w, h);
  }
  // Up to n frames of 20 ms, until until holds.
  void frames(int32_t n, bool (*until)() = nullptr) {
    for (int32_t i = 0; i < n && !(until && until()); ++i) {
      form->doframe(0);
      platform::advanceclock(20);
    }
  }
  // Game g started from its settings page with the seats and the seed, played quickly for at most
  // n frames until until holds; whether it does.
  bool startfrompage(uint8_t g, int32_t seats, uint32_t seed, int32_t n, bool (*until)()) {
    cardtable::rndseed(seed);
    cardtable::rndseededrun(true);
    shell::gametypecopy = g;
    cg->gametype = cardtable::TGameType(g);
    if (shell::i_spielerzahl[g] > 0)
      form->settopindex(shell::di_gamesettings[g], shell::i_spielerzahl[g], int16_t(seats - 1));
    form->raiseevent(shell::di_gamesettings[g], 2);
    controller::stepsettings().fastplay = true;
    frames(n, until);
    controller::stepsettings().fastplay = false;
    return until();
  }
  // The table laid out and drawn at 4:3, 16:9 and 5:4, each against its golden picture prefix-<shape>.
  void expectshapes(const std::string& prefix) {
    struct TWindow {
      const char* name;
      int w, h;
    };
    const TWindow windows[] = {{"4x3", 1024, 768}, {"16x9", 1024, 576}, {"5x4", 960, 768}};
    for (const TWindow& win : windows) {
      const std::string name = prefix + "-" + win.name;
      SCOPED_TRACE(name);
      resize(win.w, win.h);
      cardtable::tablelayout(false);
      form->doframe(0);
      expectgolden(shellgolden(name), name, readback(win.w, win.h), win.w, win.h);
    }
  }
};

} // namespace testsupport
