// The chip component of Poker and Blackjack.
#pragma once
#include <cstdint>

namespace games {

// Draws every chip place for a render pass (0 normal, 2 shadow volumes, 3 selection, 4 mirrored,
// 7 from the frame tick).
void pkDrawChips(int32_t renderstate);

} // namespace games
