// Golden pictures of a Doppelkopf table started from its settings page: at the human's first card
// at 4:3, 16:9 and 5:4, and at 4:3 with an announcement on the table and with a Hochzeit.
// DEZOD_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <string>

#include "cardtable/layout.h"
#include "cardtable/scene.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/partnership/dokoflow.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/tablepanels.h"
#include "support/goldenimage.h"
#include "tests/shell/tableform.h"

namespace {

constexpr int32_t STEPFRAMES = 20000;
constexpr int32_t SETTLEFRAMES = 30;
constexpr uint32_t TABLESEED = 20261228;
constexpr uint32_t SEEDSTRIED = 12;

bool asked() {
  return cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 && cardtable::movecount == 0 &&
         cg->gs.bubbleshown == 0;
}
bool playing() { return asked() && cg->gs.phase == games::dphPlay; }
bool announced() {
  if (!playing()) return false;
  const games::TDokoState s = games::dokoState();
  return s.seat[0].ansagere > 0 || s.seat[0].ansagekontra > 0;
}
bool hochzeit() { return playing() && games::dokoState().seat[0].hochzeitseat > 0; }
shell::Tglapp* table = nullptr; // the form under test
// A trick taken, and the human asked for his card without a question of the in-game dialog.
bool lasttrickready() {
  return playing() && cardtable::spieler[cardtable::LASTTRICKSTACK].anz == 4 && table &&
         !table->dialog(shell::di_ingamedialog).visible;
}

bool (*moment)() = nullptr;

// The computer answers the human's reservation questions and cards too, up to the moment.
bool autoplayeduntil() {
  controller::stepsettings().autoplay = true;
  return moment();
}

class DokoTables : public testsupport::TableFormTest {
protected:
  void TearDown() override {
    controller::stepsettings().autoplay = false;
    table = nullptr;
    TableFormTest::TearDown();
  }
  // The first of the seeds whose match reaches the moment, the human then asked for his card.
  bool reach(bool (*when)()) {
    moment = when;
    for (uint32_t k = 0; k < SEEDSTRIED; ++k) {
      start();
      table = form.get();
      resize(1024, 768);
      const bool reached = startfrompage(controller::gtDoppelkopf, 4, TABLESEED + k, STEPFRAMES, autoplayeduntil);
      controller::stepsettings().autoplay = false;
      if (reached) {
        frames(SETTLEFRAMES);
        return true;
      }
    }
    return false;
  }
  void expectlooks(const std::string& name, int w, int h) {
    SCOPED_TRACE(name);
    resize(w, h);
    cardtable::tablelayout(false);
    form->doframe(0);
    testsupport::expectgolden(testsupport::shellgolden(name), name, testsupport::readback(w, h), w, h);
  }
};

} // namespace

// The toolbar's button opens the panel with the last trick's four cards on it, its own button
// closes it; the button stands only while the game runs and the in-game dialog asks nothing.
TEST_F(DokoTables, TheLastTrickPanelShowsTheLastTrickAndCloses) {
  ASSERT_TRUE(reach(lasttrickready));
  const auto button = [this] { return form->element(shell::di_toolbar, shell::TB_LASTTRICK).visible != 0; };
  const auto panel = [this] { return form->dialog(form->di_letzterstich).visible != 0; };
  ASSERT_TRUE(button());
  ASSERT_TRUE(shell::routedialogevent(*form, shell::di_toolbar, shell::TB_LASTTRICK));
  frames(SETTLEFRAMES);
  ASSERT_TRUE(panel());
  EXPECT_EQ(cardtable::tablerules().lasttrickfade(), 1.0f);
  expectlooks("doppelkopf-letzterstich-4x3", 1024, 768);
  ASSERT_TRUE(shell::routedialogevent(*form, form->di_letzterstich, 2));
  frames(SETTLEFRAMES);
  EXPECT_FALSE(panel());
  EXPECT_EQ(cardtable::tablerules().lasttrickfade(), 0.0f) << "faded out";
  // A question of the in-game dialog takes the button away and closes the panel.
  shell::routedialogevent(*form, shell::di_toolbar, shell::TB_LASTTRICK);
  form->setdialogvisible(shell::di_ingamedialog, 1);
  frames(1);
  EXPECT_FALSE(button());
  EXPECT_FALSE(panel());
  form->setdialogvisible(shell::di_ingamedialog, 0);
  frames(1);
  EXPECT_TRUE(button());
  // So does the game's end.
  cg->setgamemode(2);
  frames(1);
  EXPECT_FALSE(button());
}

TEST_F(DokoTables, TablesLookAsStored) {
  ASSERT_TRUE(reach(playing));
  expectlooks("doppelkopf-4x3", 1024, 768);
  expectlooks("doppelkopf-16x9", 1024, 576);
  expectlooks("doppelkopf-5x4", 960, 768);
  ASSERT_TRUE(reach(announced));
  expectlooks("doppelkopf-ansage-4x3", 1024, 768);
  ASSERT_TRUE(reach(hochzeit));
  expectlooks("doppelkopf-hochzeit-4x3", 1024, 768);
}
