#include "controller/central.h"

controller::TCG* cg = nullptr;
controller::TSoundContainer* soundcontainer = nullptr;

namespace controller {

// Nothing plays music yet: with the music off these have nothing to do.
void TSoundContainer::pausemusic() {}
void TSoundContainer::resumemusicnow() {}
void TSoundContainer::resumemusic() {}

} // namespace controller
