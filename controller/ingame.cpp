// The in-game controls: the game mode, the limit choice and the hand the local player picks from.
#include "cardtable/picking.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/ingamecontrols.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"

namespace controller {

namespace {
constexpr int32_t NOROUNDSLIMIT = 99999;
} // namespace

void TCG::setgamemode(uint8_t mode) {
  framework::gamemode = mode;
  host().menubutton(mode);
}

// A match runs to a number of games (no points limit) or to a points limit (no rounds limit).
void TCG::readlimitchoice(int32_t& roundslimit, int32_t& pointslimit, bool roundschosen) {
  if (roundschosen) pointslimit = 0;
  else roundslimit = NOROUNDSLIMIT;
}

int32_t TCG::pickhand() const { return cardtable::pickhand(); }

bool TCG::ispickhand(int32_t n) const { return cardtable::ispickhand(n); }

void TCG::layoutgameui(bool relayout) {
  for (const TPanelButton& b : panelbuttons(gametype, host().widescreen())) host().placepanelbutton(b, !relayout);
  if (!relayout) host().relayoutall();
}

void TCG::enablehandbuttons() {
  host().showfocusbuttons(focusbuttons(*this, host().playable, host().keyboardfocus()));
}

} // namespace controller
