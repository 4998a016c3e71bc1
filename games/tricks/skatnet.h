// Skat's rule options in a network game.
#pragma once
#include "controller/netoptions.h"

namespace games {

// The catalogue; the option fields it writes at the start wait for Skat's options (apply stays null).
controller::TNetRules skatnetrules();

} // namespace games
