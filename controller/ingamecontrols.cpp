/*
 * Works out where the in-game buttons stand and which are on, as plain values for the caller to
 * apply. The panel list starts from one standard layout, which the game's own hook may then
 * rearrange. Focus states are computed afresh from the table and the open prompt, so nothing is
 * kept between calls.
 */
#include "controller/ingamecontrols.h"

#include "cardtable/tablestate.h"
#include "controller/gameunit.h"

namespace controller {

namespace {

constexpr int32_t BUTTON = 60, SMALLBUTTON = 50;
constexpr int32_t LEFT = 16, ROW1 = 470, ROW2 = 530;
constexpr int32_t WIDESECONDX = 75, NARROWX = 745; // the second column on a wide window and on others

TPanelButton standard(int32_t element) {
  // Elements 11 to 18 get y 470, while 9 and 10 get 530.
  const int32_t y = element >= 11 ? ROW1 : ROW2;
  return {element, OWNPICTURE, BUTTON, BUTTON, LEFT, y, BUTTON, LEFT};
}

// The first usable focus button over the hand when a card input is open, else the options.
int32_t focustarget(const TFocusButtons& b, const TPrompt& bl) {
  // Comparing with 1 matters: LEAVE is -1 and would pass a plain truth test.
  if (bl.handinput || bl.tableinput)
    for (int32_t i = 1; i <= FIRSTFOCUSBUTTONS; ++i)
      if (b.visible[i] == 1 && b.enabled[i] == 1) return i;
  return bl.optionsshown ? OPTIONFOCUS : 0;
}

} // namespace

std::vector<TPanelButton> panelbuttons(TGameType game, bool widescreen) {
  std::vector<TPanelButton> list;
  for (int32_t e : {11, 12, 13, 14, 15, 16, 17, 18, 9, 10}) list.push_back(standard(e));
  // Without a hook all ten buttons keep x 16.
  if (const auto arrange = gameunit(game).panels.arrangebuttons) arrange(list, widescreen ? WIDESECONDX : NARROWX);
  return list;
}

TPanelButton smallpanelbutton(int32_t element, int32_t picture, int32_t x, int32_t y, int32_t basex) {
  return {element, picture, SMALLBUTTON, SMALLBUTTON, x, y, SMALLBUTTON, basex};
}

// The reference points into the list, so adding buttons afterwards may invalidate it.
TPanelButton& panelbutton(std::vector<TPanelButton>& list, int32_t element) {
  for (TPanelButton& b : list)
    if (b.element == element) return b;
  throw platform::ERangeError("panel button " + std::to_string(element));
}

TSuitButtons suitbuttons(TGameType game, bool germanterms) {
  const TPanelRules& rules = gameunit(game).panels;
  return germanterms ? rules.germansuitbuttons : rules.suitbuttons;
}

TFocusButtons focusbuttons(const TCG& g, const std::function<bool(int32_t)>& playable, bool keyboardfocus) {
  TFocusButtons b;
  const TGs& gs = g.gs;
  const TPanelRules& rules = gameunit(g.gametype).panels;
  // Games with seat buttons stop here: enabled stays LEAVE throughout and focus stays 0.
  if (rules.seatbutton) {
    for (int32_t i = 1; i <= std::min(cardtable::anzspieler, MAXSEATS); ++i) b.visible[i] = rules.seatbutton(gs, i);
    return b;
  }
  const bool mine = gs.akspieler == 1;
  const bool table = mine && gs.bl.tableinput;
  const auto onpile = [&](int32_t stack) { return gs.bl.tablestack1 == stack || gs.bl.tablestack2 == stack; };
  b.visible[STOCKBUTTON] = table && onpile(11) && cardtable::spieler[11].anz > 0;
  b.visible[STOCKBUTTON + 1] = 0;
  for (int32_t i = PILEBUTTONS; i <= FOCUSBUTTONS; ++i) b.visible[i] = table && onpile(12) && cardtable::spieler[12].anz > 0;
  const bool ownpicking = rules.ownpicking;
  for (int32_t i = 1; i <= HANDBUTTONS; ++i) {
    if (!mine || !gs.bl.handinput || ownpicking) {
      // In the tutorial visible stays LEAVE, so only the enabled state is cleared.
      if (!gs.tutorialmode) b.visible[i] = 1;
      b.enabled[i] = 0;
    } else {
      // The count is tested first, so playable is never asked about a slot beyond the hand.
      const bool can = i <= cardtable::spieler[1].anz && playable(i);
      b.visible[i] = b.enabled[i] = can;
    }
  }
  // Must follow the loop, since the target is chosen from the states set there.
  if (keyboardfocus && mine && !ownpicking) b.focus = focustarget(b, gs.bl);
  return b;
}

} // namespace controller
