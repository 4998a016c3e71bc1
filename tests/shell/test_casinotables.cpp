// Golden pictures of the Blackjack, 17 und 4, Go Fish, Old Maid and War tables started from their
// settings pages, each at a prompt of the human with everything at rest, at 4:3, 16:9 and 5:4.
// DEZOD_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <string>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/casino/chipanim.h"
#include "support/goldenimage.h"
#include "tests/shell/tableform.h"

namespace {

constexpr int32_t STEPFRAMES = 9000;
constexpr int32_t SETTLEFRAMES = 40;
constexpr uint32_t TABLESEED = 20261228;

// The prompt the picture waits for (0: any prompt of the human).
int32_t wantedprompt = 0;

bool asked() {
  const bool idle = cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 &&
                    cardtable::movecount == 0 && !cg->gs.pendingmove && !games::chipanimation.busy();
  if (!idle) return false;
  const int32_t code = cg->gs.bl.promptcode;
  // Blackjack's card prompt is 'm' where it offers doubling.
  if (wantedprompt == 0 || code == wantedprompt || (wantedprompt == 'k' && code == 'm')) return true;
  // On the way the human answers the prompts before with their first option (a bet, a pair laid).
  if (cg->gs.bl.optioncount >= 1) cg->input(controller::akChoice, 0, cg->gs.bl.optioncodes[1]);
  return false;
}

struct TTable {
  const char* name;
  uint8_t game;
  int32_t pageseats; // the page's player count (Blackjack's counts the seats beside the dealer)
  int32_t players;
  int32_t prompt;
};

class CasinoTables : public testsupport::TableFormTest {
protected:
  void starttable(const TTable& t) {
    start();
    resize(1024, 768);
    wantedprompt = t.prompt;
    startfrompage(t.game, t.pageseats, TABLESEED, STEPFRAMES, asked);
    ASSERT_TRUE(asked()) << "phase " << int(cg->gs.phase) << "." << cg->gs.phasestate << " seat " << cg->gs.akspieler
                         << " prompt " << cg->gs.bl.promptcode;
    ASSERT_EQ(cardtable::anzspieler, t.players);
    frames(SETTLEFRAMES);
  }
};

TEST_F(CasinoTables, TablesLookAsStored) {
  // Blackjack waits for the human's cards, Old Maid for the draw after the pairs of the deal, War
  // for the human's card to turn.
  const TTable tables[] = {
      {"blackjack", controller::gtBlackjack, 5, 6, 'k'}, {"17und4", controller::gt17und4, 3, 4, 'k'},
      {"gofish", controller::gtGoFish, 4, 4, 0},
      {"oldmaid", controller::gtOldMaid, 4, 4, 'z'},   {"oldmaid", controller::gtOldMaid, 6, 6, 'z'},
      {"war", controller::gtWar, 2, 2, '|'},
  };
  for (const TTable& t : tables) {
    SCOPED_TRACE(t.name);
    starttable(t);
    if (HasFatalFailure()) return;
    expectshapes(std::string(t.name) + "-" + std::to_string(t.players));
  }
}

} // namespace
