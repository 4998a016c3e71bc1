/*
 * Checks where a game's panel buttons lie and which of the focus buttons are visible, enabled or
 * focused. The layout tests register the games and read the button lists directly, without a
 * match. The others use the controller fixture: they set the turn, the input flags and the card
 * counts, give a game its panel rules through panelrow, and then ask focusbuttons for a newly
 * worked out state. Settings add up within a test, so later expectations build on the earlier
 * assignments and the order of the steps matters.
 */
#include "controller/ingamecontrols.h"
#include "controllerfixture.h"
#include "games/gameunits.h"

using namespace controller;

namespace {
// The result refers into the given list, which must outlive it. An element that is not in the list
// throws and so ends the test.
const TPanelButton& button(const std::vector<TPanelButton>& list, int32_t element) {
  for (const TPanelButton& b : list)
    if (b.element == element) return b;
  throw std::runtime_error("no button");
}

// Gives the recording unit of game the panel row its game unit fills.
void panelrow(TGameType game, void (*fill)(TPanelRules&)) {
  // The change is made on a copy of the registered unit, so its other settings survive when it is
  // registered again.
  TGameUnit u = gameunit(game);
  fill(u.panels);
  registergameunit(game, u);
}
} // namespace

// The picture buttons per game, and the companions' column on windows that are not wide.
TEST(PanelButtons, LayoutPerGameAndWindow) {
  games::registerallgames();
  struct Case {
    uint8_t game;
    bool wide;
    int32_t element, picture, size, x, y, basex;
  };
  const Case cases[] = {
      {gtSkat, true, 11, OWNPICTURE, 60, 16, 470, 16},  {gtSkat, false, 9, OWNPICTURE, 60, 16, 530, 16},
      {gtSchafkopf, true, 9, 1, 50, 75, 535, 75},       {gtSchafkopf, false, 10, 0, 50, 745, 480, 745},
      {gtSchafkopf, true, 11, OWNPICTURE, 60, 16, 525, 10}, {gtSchafkopf, true, 12, OWNPICTURE, 60, 16, 470, 16},
      {gtDoppelkopf, true, 11, 1, 50, 20, 535, 15},     {gtDoppelkopf, true, 15, 5, 50, 20, 315, 15},
      {gtDoppelkopf, true, 9, 0, 50, 80, 535, 75},      {gtDoppelkopf, false, 9, 0, 50, 80, 535, 745},
      {gtDoppelkopf, false, 18, 5, 50, 80, 315, 745},   {gtDoppelkopf, true, 10, 2, 50, 80, 480, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " element " + std::to_string(c.element) + (c.wide ? " wide" : " 4:3"));
    const std::vector<TPanelButton> list = panelbuttons(TGameType(c.game), c.wide);
    // Ten buttons are expected whatever the game and the window; only their places and pictures
    // differ.
    ASSERT_EQ(list.size(), 10u);
    const TPanelButton& b = button(list, c.element);
    EXPECT_EQ(b.picture, c.picture);
    EXPECT_EQ(b.width, c.size);
    EXPECT_EQ(b.height, c.size);
    EXPECT_EQ(b.basewidth, c.size);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    // The base can move while the shown x stays: Doppelkopf's element 9 is at x 80 on both
    // windows, but its basex is 75 on the wide one and 745 on the other.
    EXPECT_EQ(b.basex, c.basex);
  }
}

TEST(PanelButtons, SuitButtonsPerGame) {
  games::registerallgames();
  EXPECT_EQ(suitbuttons(gtSchafkopf, true)[0].x, -80);
  EXPECT_EQ(suitbuttons(gtPoker, true)[3].x, 438);
  EXPECT_EQ(suitbuttons(gtPoker, false)[1].width, 110);
  EXPECT_EQ(suitbuttons(gtSkat, true)[3].x, 240);
}

class FocusButtons : public controllertest::ControllerTest {};

// A re-layout for a changed aspect keeps the shown widths and skips the framework's re-layout.
TEST_F(FocusButtons, RelayoutKeepsWidths) {
  int widths = 0, relayouts = 0;
  // setwidth counts as 0 or 1, so widths is the number of buttons whose width was set, not the
  // number of buttons placed.
  host().placepanelbutton = [&](const TPanelButton&, bool setwidth) { widths += setwidth; };
  host().relayoutall = [&] { ++relayouts; };
  cg->gametype = gtDoppelkopf;
  cg->layoutgameui(true);
  EXPECT_EQ(widths, 0);
  EXPECT_EQ(relayouts, 0);
  cg->layoutgameui(false);
  // This is one width for each of the ten panel buttons, since the aspect is now taken as
  // unchanged.
  EXPECT_EQ(widths, 10);
  EXPECT_EQ(relayouts, 1);
}

// The hand buttons follow the playable cards on the local turn; Dezod and Canasta keep them disabled.
TEST_F(FocusButtons, HandAndPileButtons) {
  panelrow(gtRomme, [](TPanelRules& r) { r.ownpicking = true; });
  cg->gametype = gtSkat;
  cg->gs.akspieler = 1;
  cg->gs.bl.handinput = 1;
  cardtable::spieler[1].anz = 5;
  // Stands in for the game's own check of playable cards: slots 1, 3 and 5 may be played, 2 and 4
  // may not.
  const auto odd = [](int32_t slot) { return slot % 2 == 1; };
  TFocusButtons b = focusbuttons(*cg, odd, false);
  EXPECT_EQ(b.enabled[1], 1);
  EXPECT_EQ(b.visible[2], 0);
  EXPECT_EQ(b.enabled[5], 1);
  // Slot 7 is odd and would count as playable, so only the hand size of 5 can hide it.
  EXPECT_EQ(b.visible[7], 0); // beyond the hand
  EXPECT_EQ(b.visible[STOCKBUTTON], 0);
  cg->gametype = gtRomme;
  b = focusbuttons(*cg, odd, false);
  EXPECT_EQ(b.visible[1], 1);
  // ownpicking keeps the button in view but never enables it here, although slot 1 is playable.
  EXPECT_EQ(b.enabled[1], 0);
  cg->gs.tutorialmode = 1;
  b = focusbuttons(*cg, odd, false);
  // In the tutorial the visibility is not decided at all: LEAVE stands in place of 0 or 1.
  EXPECT_EQ(b.visible[1], LEAVE);
  EXPECT_EQ(b.enabled[1], 0);
  cg->gs.bl.tableinput = 1;
  cg->gs.bl.tablestack2 = 12;
  cardtable::spieler[12].anz = 1;
  cardtable::spieler[11].anz = 0;
  b = focusbuttons(*cg, odd, false);
  EXPECT_EQ(b.visible[STOCKBUTTON], 0);
  // The one card on stack 12, named as tablestack2, brings up the first pile button.
  EXPECT_EQ(b.visible[PILEBUTTONS], 1);
  cg->gs.akspieler = 2;
  // Nothing but the seat to move has changed, so the pile button goes because it is no longer the
  // local turn.
  b = focusbuttons(*cg, odd, false);
  EXPECT_EQ(b.visible[PILEBUTTONS], 0);
}

TEST_F(FocusButtons, PokerShowsTheSeatsStillAtTheTable) {
  panelrow(gtPoker, [](TPanelRules& r) { r.seatbutton = [](const TGs& gs, int32_t seat) { return gs.poker.inmatch(seat) != 0; }; });
  cg->gametype = gtPoker;
  // Seat 3 is left out of the match, and the row's seatbutton hides its button although the
  // playable check says yes to every slot.
  for (int32_t p : {1, 2, 4}) cg->gs.poker.setinmatch(p, 1);
  const TFocusButtons b = focusbuttons(*cg, [](int32_t) { return true; }, false);
  EXPECT_EQ(b.visible[2], 1);
  EXPECT_EQ(b.visible[3], 0);
  EXPECT_EQ(b.visible[STOCKBUTTON], LEAVE);
}

// With keyboard focus on, the first usable hand button takes it, else the prompt's options.
TEST_F(FocusButtons, KeyboardFocusGoesToTheFirstUsableButton) {
  panelrow(gtCanasta, [](TPanelRules& r) { r.ownpicking = true; });
  cg->gametype = gtSkat;
  cg->gs.akspieler = 1;
  cg->gs.bl.handinput = 1;
  cg->gs.bl.optionsshown = 1;
  cardtable::spieler[1].anz = 5;
  EXPECT_EQ(focusbuttons(*cg, [](int32_t slot) { return slot >= 3; }, true).focus, 3);
  // With no playable card the focus falls to the options, which needs optionsshown to be set.
  EXPECT_EQ(focusbuttons(*cg, [](int32_t) { return false; }, true).focus, OPTIONFOCUS);
  EXPECT_EQ(focusbuttons(*cg, [](int32_t) { return true; }, false).focus, 0);
  cg->gametype = gtCanasta;
  // The hand buttons are disabled under ownpicking, and the focus does not pass to the options
  // either, although they are still shown.
  EXPECT_EQ(focusbuttons(*cg, [](int32_t) { return true; }, true).focus, 0);
}
