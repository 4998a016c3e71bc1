// Dezod's and Gin Rummy's rule options in a network game.
#pragma once
#include "controller/netoptions.h"

namespace games {

controller::TNetRules rommenetrules(bool ginrummy);

} // namespace games
