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
#include "tests/shell/tableform.h"

using namespace shell;

namespace {

constexpr int32_t STEPFRAMES = 6000;
constexpr int32_t SETTLEFRAMES = 30;
constexpr uint32_t TABLESEED = 20261228;

class PokerTables : public testsupport::TableFormTest {
protected:
  static bool asked() {
    return cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 && cardtable::movecount == 0 &&
           !games::chipanimation.busy();
  }
  void starttable(int32_t seats) {
    start();
    resize(1024, 768);
    startfrompage(controller::gtPoker, seats, TABLESEED, STEPFRAMES, asked);
    ASSERT_TRUE(asked()) << "phase " << int(cg->gs.phase) << "." << cg->gs.phasestate << " seat " << cg->gs.akspieler;
    ASSERT_EQ(cardtable::anzspieler, seats);
    frames(SETTLEFRAMES);
  }
};

TEST_F(PokerTables, TablesLookAsStored) {
  for (int32_t seats : {2, 6}) {
    starttable(seats);
    if (HasFatalFailure()) return;
    expectshapes("poker-" + std::to_string(seats));
  }
}

} // namespace
