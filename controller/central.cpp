#include "controller/central.h"

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"

namespace {
void linkgame(controller::TCG* state) {
  cardtable::tablegame = state;
  cardtable::tablegs = state ? &state->gs : nullptr;
}
} // namespace

controller::TLinkedPtr<controller::TCG> cg(&linkgame);
controller::TSoundContainer* soundcontainer = nullptr;

namespace controller {

// Nothing plays music yet: with the music off these have nothing to do.
void TSoundContainer::pausemusic() {}
void TSoundContainer::resumemusicnow() {}
void TSoundContainer::resumemusic() {}
// No effects are loaded yet: nothing plays.
void TSoundContainer::effect(int32_t, int32_t, int32_t) {}

void TCG::movedone(int32_t stack, int32_t index) {
  if (!gs.movepending || stack != gs.laststack || index != gs.lastindex) return;
  if (stack != 0) {
    cardtable::TSpieler& s = cardtable::stackof(stack);
    // A landing that emptied a slot inside the stack has already lowered the count: compact up to
    // the slot that holds the last counted card, or the top card would be cut off.
    const int32_t count = s.anz;
    int32_t limit = 0, cards = 0;
    while (limit < cardtable::HANDMAX && (cards < count || limit < count)) {
      ++limit;
      cards += s.k[limit].code.t != 0;
    }
    s.anz = limit;
    cardtable::hand_fromdisplay(s);
    for (int32_t i = s.hand.anz; i >= 1; --i)
      if (s.hand.k[i].t == 0) cardtable::handdeli(s.hand, i);
    cardtable::hand_todisplay(s);
  }
  gs.laststack = 0;
  gs.lastindex = 0;
  gs.movepending = 0;
}

} // namespace controller
