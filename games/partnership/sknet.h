// Schafkopf in a network game: the agreed rule options written into the match's options.
#pragma once
#include "controller/netoptions.h"
#include "games/partnership/skstate.h"

namespace games {

// The options of a network match from the agreed values.
TSkOptions skNetOptions(const controller::TNetAgreed& a);
// The catalogue with its step that writes the agreed options at the start.
controller::TNetRules schafkopfnetgame();

} // namespace games
