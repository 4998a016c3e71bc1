/*
 * Exercises the trace ring, the choice of the hand to draw from and the reading of the limit
 * choice. Trace entries go into 32 slots, and the display walks down from the newest, so what it
 * shows depends on where the write index stands. The hand tests set the global seat counts and
 * register a game unit before they ask.
 */
#include "controllerfixture.h"

using namespace controller;

class Trace : public controllertest::ControllerTest {};

// Slots 1..31 then 0 are written in turn; the display shows at most five, never slot 0.
TEST_F(Trace, RingWrapsAndTheDisplayStopsAboveSlotZero) {
  cg->traceadd(2, "erste", 0, "b");
  EXPECT_EQ(cg->tracering.writeindex, 1);
  EXPECT_EQ(cg->tracering.texta[1].str(), "erste");
  for (int i = 2; i <= 32; ++i) cg->traceadd(i, "e" + std::to_string(i), i, "");
  EXPECT_EQ(cg->tracering.writeindex, 0);
  EXPECT_EQ(cg->tracering.texta[0].str(), "e32");
  // The newest entry is in slot 0, where the display stops, so nothing is shown although the ring
  // is full.
  EXPECT_TRUE(cg->tracedisplay().empty());
  cg->traceadd(33, "e33", 0, "");
  EXPECT_EQ(cg->tracering.writeindex, 1);
  EXPECT_EQ(cg->tracering.texta[1].str(), "e33");
  EXPECT_EQ(cg->tracedisplay().size(), 1u);
  // These fill slots 2 to 8. The display runs from e40 in slot 8 down to e36 in slot 4.
  for (int i = 34; i <= 40; ++i) cg->traceadd(i, "e" + std::to_string(i), 0, "");
  const std::vector<std::string> shown = cg->tracedisplay();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_NE(shown[0].find("e40"), std::string::npos);
  EXPECT_NE(shown[4].find("e36"), std::string::npos);
}

TEST_F(Trace, EntryTextTagAndCuts) {
  cg->gs.akspieler = 3;
  cg->trace(std::string(300, 'a'), "Stich");
  EXPECT_EQ(cg->tracering.texta[1].str().size(), 255u);
  EXPECT_EQ(cg->tracering.values[1], 0);
  const std::string text = cg->tracetext(1);
  // The literals are joined at run time because "\x191" would be read as one hex escape.
  EXPECT_EQ(text.substr(0, 2), std::string("\x19") + "1");
  EXPECT_NE(text.find("<3> aaa"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 9), std::string("\x19") + "2[Stich]");
}

// The turbo self-test adds no entries.
TEST_F(Trace, TurboSelfTestTracesNothing) {
  TStepSettings& s = stepsettings();
  s.autoplay = s.debugmode = true;
  s.speedoption = 6;
  // Only the row count changes between the two checks: 3 is enough for the turbo test, 2 is not.
  cg->gs.sheet.sheetrows = 3;
  EXPECT_TRUE(cg->isturbotest());
  cg->traceadd(1, "x", 0, "y");
  EXPECT_EQ(cg->tracering.writeindex, 0);
  cg->gs.sheet.sheetrows = 2;
  EXPECT_FALSE(cg->isturbotest());
}

class InGame : public controllertest::ControllerTest {};

// Old Maid picks from the highest seat that still holds cards, never below seat 2.
TEST_F(InGame, PickHand) {
  // Without a game that draws from seats the answer is hand 1.
  EXPECT_EQ(cg->pickhand(), 1);
  controller::TGameUnit oldmaid;
  oldmaid.table.picks.drawfromseats = true; // as Old Maid's row
  controller::registergameunit(gtOldMaid, oldmaid);
  cg->gametype = gtOldMaid;
  cardtable::anzspieler = 3;
  cardtable::spieler[2].anz = 4;
  cardtable::spieler[3].anz = 0;
  EXPECT_EQ(cg->pickhand(), 2);
  cardtable::spieler[3].anz = 1;
  EXPECT_EQ(cg->pickhand(), 3);
  cardtable::spieler[2].anz = cardtable::spieler[3].anz = 0;
  EXPECT_EQ(cg->pickhand(), 2);
  EXPECT_TRUE(cg->ispickhand(3));
  EXPECT_FALSE(cg->ispickhand(1));
  // Seat 4 lies beyond the three players.
  EXPECT_FALSE(cg->ispickhand(4));
}

TEST_F(InGame, LimitChoice) {
  int32_t rounds = 10, points = 500;
  TCG::readlimitchoice(rounds, points, false);
  EXPECT_EQ(rounds, 99999);
  EXPECT_EQ(points, 500);
  // The call before overwrote the rounds. The limit not chosen is replaced: rounds by 99999,
  // points by 0.
  rounds = 10;
  TCG::readlimitchoice(rounds, points, true);
  EXPECT_EQ(rounds, 10);
  EXPECT_EQ(points, 0);
}
