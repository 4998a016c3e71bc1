// Dezod's and Gin Rummy's player plates: every seat's name with its points of the match, and the
// picture of the seat to move beside its plate while the deal is played.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"

namespace games {

// A seat's plate: its name and its total of the match.
std::string rommePlateText(const std::string& name, int32_t total);
// Writes the plates of the seats at the table; a seat's open speech bubble stays until it closes.
void rommeShowPlates(const cardtable::TTableRec& gs);

} // namespace games
