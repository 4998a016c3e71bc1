// The end of a Hearts deal: its points with Durchmarsch and "Sonne", the end display, the booking,
// the match end, the list's texts and the highscore.
#pragma once
#include <cstdint>
#include <string>

#include "games/tricks/heartsstate.h"

namespace games {

// The settings page as the shell reads it (null: the first-start values).
extern THeartsPage (*heartspage)();
void heartsReadOptions(THeartsState& s);

// The deal's cards of every seat (hand and trick pile), scored.
THtScore heartsDealScore(const THeartsState& s);
// The deal's points counted, the penalty cards laid open before their seats, the result bubbles.
void heartsEndDisplay(THeartsState& s);
// The deal booked with the points the end display counted.
void heartsGameEnd();
bool heartsListOver();
std::string heartsListHead();
std::string heartsListRow(int32_t row);
std::string heartsHighscore();

} // namespace games
