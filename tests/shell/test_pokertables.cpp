// Golden pictures of a Poker table started from its settings page at the human's first betting
// prompt, the chips at rest: 2 and 6 seats at 4:3, 16:9 and 5:4. DEZOD_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/casino/chipanim.h"
#include "platform/ticks.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "support/goldenimage.h"
#include "tests/shell/shellform.h"

using namespace shell;

namespace {

constexpr int32_t STEPFRAMES = 6000;
constexpr int32_t SETTLEFRAMES = 30;
constexpr uint32_t TABLESEED = 20261228;

std::string goldenpath(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png")).string();
}

class PokerTables : public testsupport::ShellFormTest {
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
  void frames(int32_t n, bool (*until)() = nullptr) {
    for (int32_t i = 0; i < n && !(until && until()); ++i) {
      form->doframe(0);
      platform::advanceclock(20);
    }
  }
  static bool asked() {
    return cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 && cardtable::movecount == 0 &&
           !games::chipanimation.busy();
  }
  void starttable(int32_t seats) {
    start();
    resize(1024, 768);
    cardtable::rndseed(TABLESEED);
    cardtable::rndseededrun(true);
    const uint8_t g = controller::gtPoker;
    gametypecopy = g;
    cg->gametype = cardtable::TGameType(g);
    if (i_spielerzahl[g] > 0) form->settopindex(di_gamesettings[g], i_spielerzahl[g], int16_t(seats - 1));
    form->raiseevent(di_gamesettings[g], 2);
    controller::stepsettings().fastplay = true;
    frames(STEPFRAMES, asked);
    controller::stepsettings().fastplay = false;
    ASSERT_TRUE(asked()) << "phase " << int(cg->gs.phase) << "." << cg->gs.phasestate << " seat " << cg->gs.akspieler;
    ASSERT_EQ(cardtable::anzspieler, seats);
    frames(SETTLEFRAMES);
  }
};

TEST_F(PokerTables, TablesLookAsStored) {
  struct TWindow {
    const char* name;
    int w, h;
  };
  const TWindow windows[] = {{"4x3", 1024, 768}, {"16x9", 1024, 576}, {"5x4", 960, 768}};
  for (int32_t seats : {2, 6}) {
    starttable(seats);
    if (HasFatalFailure()) return;
    for (const TWindow& win : windows) {
      const std::string name = "poker-" + std::to_string(seats) + "-" + win.name;
      SCOPED_TRACE(name);
      resize(win.w, win.h);
      cardtable::tablelayout(false);
      form->doframe(0);
      testsupport::expectgolden(goldenpath(name), name, testsupport::readback(win.w, win.h), win.w, win.h);
    }
  }
}

} // namespace
