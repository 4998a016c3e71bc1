#include "controller/central.h"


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

} // namespace controller
