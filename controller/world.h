// One reset of everything a match builds up: the table's stacks and moves, the game state, the meld
// table, and what later subsystems add (sound, network). A new match, a loaded game and every test
// fixture start from it.
#pragma once
#include <functional>
#include <string>

namespace controller {

// Adds a subsystem's reset to the list, or replaces the one of that name.
void addworldreset(const std::string& name, std::function<void()> reset);
// Resets the table, the game state and the meld table in place, then runs the list in the order
// of first addition.
void resetworld();

} // namespace controller
