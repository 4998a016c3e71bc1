// The end of a Dezod or Gin Rummy match: the human's highscore entry.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "controller/highscores.h"

namespace games {

struct TRommeMatchEnd {
  bool ginrummy = false;
  bool posscore = true;  // Dezod's positive scoring; with the negative one nothing is entered
  int32_t deals = 0;     // deals played in the match
  int32_t total = 0;     // the human's total (Dezod's value)
  int32_t final = 0;     // the human's final total with bonuses (Gin Rummy's value)
  int32_t strength = 2;  // the opponent's strength 1..3 (Gin Rummy's category)
  std::string name;      // the human's display name
};

// Enters the human's result; the congratulation text, or empty when no place was reached.
std::string rommeEnterHighscore(controller::THighscoreTable& table, const TRommeMatchEnd& m,
                                const std::function<std::string(const std::string&)>& fragment);

} // namespace games
