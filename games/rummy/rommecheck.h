// A loaded Dezod or Gin Rummy deal checked before it replaces the running one.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "games/rummy/rommestate.h"

namespace games {

// Why the state record cannot be played on at a table of players seats; empty when it is sound.
std::string rommeStateFault(const TRommeState& s, int32_t players);
// The same for the game's region of a loaded record and the step header's values the game owns.
std::string rommeRegionFault(const cardtable::TTableRec& gs, int32_t players);

} // namespace games
