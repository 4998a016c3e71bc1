// Canasta's rule options in a network game.
#pragma once
#include "controller/netoptions.h"

namespace games {

// The catalogue; the option fields it writes at the start wait for Canasta's options (apply stays null).
controller::TNetRules canastanetrules();

} // namespace games
