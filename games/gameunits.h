// The one place that knows every game: registers each game's unit row with the controller.
#pragma once

namespace games {

// Registers the rows of all game types and connects the lower layers to them. Called by the shell
// at start and by test fixtures; safe to call again.
void registerallgames();

} // namespace games
