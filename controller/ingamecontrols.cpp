#include "controller/ingamecontrols.h"

#include "cardtable/tablestate.h"

namespace controller {

namespace {

constexpr int32_t BUTTON = 60, SMALLBUTTON = 50;
constexpr int32_t LEFT = 16, ROW1 = 470, ROW2 = 530;
constexpr int32_t NARROWX = 745; // the second column on a window that is not wide
constexpr int32_t POKEROUT = 7;  // a poker seat in this state has left the table

TPanelButton standard(int32_t element) {
  const int32_t y = element >= 11 ? ROW1 : ROW2;
  return {element, OWNPICTURE, BUTTON, BUTTON, LEFT, y, BUTTON, LEFT};
}

TPanelButton small(int32_t element, int32_t picture, int32_t x, int32_t y, int32_t basex) {
  return {element, picture, SMALLBUTTON, SMALLBUTTON, x, y, SMALLBUTTON, basex};
}

TPanelButton& of(std::vector<TPanelButton>& list, int32_t element) {
  for (TPanelButton& b : list)
    if (b.element == element) return b;
  throw platform::ERangeError("panel button " + std::to_string(element));
}

// The first usable focus button over the hand when a card input is open, else the options.
int32_t focustarget(const TFocusButtons& b, const TPrompt& bl) {
  if (bl.handinput || bl.tableinput)
    for (int32_t i = 1; i <= FIRSTFOCUSBUTTONS; ++i)
      if (b.visible[i] == 1 && b.enabled[i] == 1) return i;
  return bl.optionsshown ? OPTIONFOCUS : 0;
}

} // namespace

std::vector<TPanelButton> panelbuttons(TGameType game, bool widescreen) {
  std::vector<TPanelButton> list;
  for (int32_t e : {11, 12, 13, 14, 15, 16, 17, 18, 9, 10}) list.push_back(standard(e));
  const int32_t second = widescreen ? 75 : NARROWX;
  if (game == gtSchafkopf) {
    of(list, 9) = small(9, 1, second, 535, second);
    of(list, 10) = small(10, 0, second, 480, second);
    of(list, 11).y = 525;
    of(list, 11).basex = 10;
  } else if (game == gtDoppelkopf) {
    const int32_t companions[6] = {0, 9, 10, 16, 17, 18};
    for (int32_t k = 1; k <= 5; ++k) {
      const int32_t y = 590 - 55 * k;
      of(list, 10 + k) = small(10 + k, k, 20, y, 15);
      of(list, companions[k]) = small(companions[k], k == 1 ? 0 : k, 80, y, second);
    }
  }
  return list;
}

std::array<TSuitButton, 4> suitbuttons(TGameType game, bool germanterms) {
  if (game == gtSchafkopf) return {{{105, -80}, {105, 30}, {105, 140}, {105, 250}}};
  if (game == gtPoker && germanterms) return {{{80, 20}, {140, 110}, {130, 260}, {100, 438}}};
  if (game == gtPoker) return {{{80, 20}, {110, 110}, {110, 230}, {80, 390}}};
  return {{{75, 0}, {75, 80}, {75, 160}, {75, 240}}};
}

TFocusButtons focusbuttons(const TCG& g, const std::function<bool(int32_t)>& playable, bool keyboardfocus) {
  TFocusButtons b;
  const TGs& gs = g.gs;
  if (g.gametype == gtPoker) {
    for (int32_t i = 1; i <= std::min(cardtable::anzspieler, MAXSEATS); ++i) b.visible[i] = gs.poker.seatstate(i) != POKEROUT;
    return b;
  }
  const bool mine = gs.akspieler == 1;
  const bool table = mine && gs.bl.tableinput;
  const auto onpile = [&](int32_t stack) { return gs.bl.tablestack1 == stack || gs.bl.tablestack2 == stack; };
  b.visible[STOCKBUTTON] = table && onpile(11) && cardtable::spieler[11].anz > 0;
  b.visible[STOCKBUTTON + 1] = 0;
  for (int32_t i = PILEBUTTONS; i <= FOCUSBUTTONS; ++i) b.visible[i] = table && onpile(12) && cardtable::spieler[12].anz > 0;
  const bool ownpicking = g.gametype == gtRomme || g.gametype == gtCanasta; // they pick cards their own way
  for (int32_t i = 1; i <= HANDBUTTONS; ++i) {
    if (!mine || !gs.bl.handinput || ownpicking) {
      if (!gs.tutorialmode) b.visible[i] = 1;
      b.enabled[i] = 0;
    } else {
      const bool can = i <= cardtable::spieler[1].anz && playable(i);
      b.visible[i] = b.enabled[i] = can;
    }
  }
  if (keyboardfocus && mine && !ownpicking) b.focus = focustarget(b, gs.bl);
  return b;
}

} // namespace controller
