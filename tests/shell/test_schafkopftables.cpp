// Golden pictures of a Schafkopf table in a computer seat's game, the human to follow, at 4:3,
// 16:9 and 5:4. DEZOD_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <string>

#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/partnership/skflow.h"
#include "support/goldenimage.h"
#include "tests/shell/tableform.h"

namespace {

constexpr int32_t STEPFRAMES = 3000;
constexpr int32_t SETTLEFRAMES = 30;
constexpr uint32_t TABLESEED = 20261230; // its first deal is a computer seat's game

bool asked() {
  return cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 && cardtable::movecount == 0 &&
         cg->gs.bubbleshown == 0;
}

// The human passes and keeps out of Kontra until a computer seat's game is played and the human is
// to follow in its first trick.
bool gameinplay() {
  if (!asked()) return false;
  const cardtable::TPrompt& bl = cg->gs.bl;
  const games::TSkState s = games::skState();
  const bool declared = s.spiel.kind != games::skNone && s.spiel.kind != games::skRamsch && s.declarer != 1;
  if (bl.handinput && declared && s.trick.anz > 0) return true;
  if (!bl.optionsshown || bl.optioncount < 1) return false;
  int32_t pick = bl.promptcode == games::spKontra || bl.promptcode == games::spRe ? 2 : 1;
  for (int32_t i = 1; i <= std::min(bl.optioncount, 8); ++i)
    if (bl.optioncodes[i] == games::saContinue || bl.optioncodes[i] == games::saPass) pick = i;
  cg->input(controller::akChoice, pick, bl.optioncodes[pick]);
  return false;
}

// The human says he plays, declares a Farbsolo in Eichel and keeps to it, until he is to lead.
bool ownsolo() {
  if (!asked()) return false;
  const cardtable::TPrompt& bl = cg->gs.bl;
  const games::TSkState s = games::skState();
  if (bl.handinput) return s.spiel.kind == games::skFarbsolo && s.declarer == 1;
  if (!bl.optionsshown || bl.optioncount < 1) return false;
  const int32_t n = std::min(bl.optioncount, 8);
  const int32_t code = bl.promptcode;
  int32_t pick = code == games::spKontra || code == games::spRe ? 2 : 1;
  if (code == games::spBid || code == games::spKeep || code == games::spGame || code == games::spTout)
    for (int32_t want : {int32_t(games::saNormal), int32_t(games::skFarbsolo), int32_t(games::saDeclare),
                         int32_t(games::saPlay)})
      for (int32_t i = 1; i <= n; ++i)
        if (bl.optioncodes[i] == want) pick = i;
  cg->input(controller::akChoice, pick, bl.optioncodes[pick]);
  return false;
}

class SchafkopfTables : public testsupport::TableFormTest {};

} // namespace

TEST_F(SchafkopfTables, AGameInPlayLooksAsStored) {
  bool found = false;
  for (uint32_t k = 0; k < 4 && !found; ++k) {
    start();
    resize(1024, 768);
    found = startfrompage(controller::gtSchafkopf, 4, TABLESEED + k, STEPFRAMES, gameinplay);
  }
  ASSERT_TRUE(found) << "phase " << int(cg->gs.phase) << "." << cg->gs.phasestate << " seat " << cg->gs.akspieler;
  frames(SETTLEFRAMES);
  struct TWindow {
    const char* name;
    int w, h;
  };
  for (const TWindow& win : {TWindow{"4x3", 1024, 768}, TWindow{"16x9", 1024, 576}, TWindow{"5x4", 960, 768}}) {
    const std::string name = std::string("schafkopf-4-") + win.name;
    SCOPED_TRACE(name);
    resize(win.w, win.h);
    cardtable::tablelayout(false);
    frames(2);
    testsupport::expectgolden(testsupport::shellgolden(name), name, testsupport::readback(win.w, win.h), win.w, win.h);
  }
}

// The player alone's plate carries the picture of his trump suit.
TEST_F(SchafkopfTables, TheSoloistsPlateShowsHisSuit) {
  bool found = false;
  for (uint32_t k = 0; k < 4 && !found; ++k) {
    start();
    resize(1024, 768);
    found = startfrompage(controller::gtSchafkopf, 4, TABLESEED + k, STEPFRAMES, ownsolo);
  }
  ASSERT_TRUE(found) << "phase " << int(cg->gs.phase) << "." << cg->gs.phasestate << " seat " << cg->gs.akspieler;
  frames(SETTLEFRAMES);
  cardtable::tablelayout(false);
  frames(2);
  const std::string name = "schafkopf-4-solo-4x3";
  testsupport::expectgolden(testsupport::shellgolden(name), name, testsupport::readback(1024, 768), 1024, 768);
}
