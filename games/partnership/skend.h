// What a Schafkopf game ends with: the settlement handed to the controller's game end, the game
// list's texts, the highscore, the options read from the settings page and the opponents' comments.
#pragma once
#include <cstdint>
#include <string>

#include "games/partnership/skstate.h"

namespace games {

TSkTexts skTexts();
// The finished game on the table, as the rules settle it.
TSkGame skGameOf(TSkState& s);
void skSettlement();

bool skListOver();
std::string skListHead();
std::string skListRow(int32_t row);
std::string skHighscore();

void skReadOptions(TSkOptions& o);
// A computer opponent may comment: 1 the trick's winner, 2 an opponent of his (value: the trick's
// points), 5 Kontra or Re against the player alone, 6 Re by the player alone.
void skComment(int32_t situation, int32_t seat, int32_t value);

} // namespace games
