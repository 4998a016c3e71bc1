// The end of a Schwimmen deal: the result handed to the controller, the game list's texts, when the
// match is over, and the human's highscore entry.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "games/rummy/schwimmenrules.h"

namespace games {

// The message of a scored deal: the seats named, "gewinnt mit" or "verliert mit" (plural forms for
// several), the value and " Augen.".
std::string schwimmenMessage(const TSchwimmenResult& r, bool posscore,
                             const std::function<std::string(const std::string& key)>& fragment,
                             const std::function<std::string(int32_t seat)>& name);

void schwimmenDealEnd();
bool schwimmenListOver();
std::string schwimmenListHead();
std::string schwimmenListRow(int32_t row);
std::string schwimmenHighscore();

} // namespace games
