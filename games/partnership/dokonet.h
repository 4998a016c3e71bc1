// Doppelkopf's and Schafkopf's rule options in a network game.
#pragma once
#include "controller/netoptions.h"

namespace games {

// The catalogues; the option fields they write at the start wait for the games' options (apply
// stays null), and so does Doppelkopf's extra rules text.
controller::TNetRules doppelkopfnetrules();
controller::TNetRules schafkopfnetrules();

} // namespace games
