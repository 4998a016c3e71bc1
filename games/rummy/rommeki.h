// The Dezod and Gin Rummy computer player.
#pragma once

namespace games {

// One computer step for the seat whose turn it is.
void rommeki_step();

} // namespace games
