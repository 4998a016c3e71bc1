// An automatic Dezod and Gin Rummy seat for the headless matches: it answers the open prompt the
// way a plain, sound player would (lays the melds of its least deadwood, lays off where the table
// lets it, discards its highest loose card, knocks when it can), through the controller's input.
#pragma once

namespace rummytest {

// Answers the open prompt of the seat to move; the unit's computer step in the tests.
void rommeautoplay();
// Forgets the turn under way: a new match's first turn is tried afresh.
void resetautoplay();

} // namespace rummytest
