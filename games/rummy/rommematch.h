// The end of a Dezod or Gin Rummy match: the game list's heading and the human's highscore entry.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"
#include "controller/highscores.h"
#include "controller/scoresheet.h"
#include "games/rummy/rommerules.h"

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

// The limits of the match: 0 or NOROUNDSLIMIT means none.
struct TRommeLimits {
  int32_t roundslimit = NOROUNDSLIMIT;
  int32_t pointslimit = 0;
  bool posscore = true; // with the negative scoring a seat's total counts negated
};

// The game list's heading: the points race, the rounds played of the limit, or the deals played.
using TFragment2 = std::function<std::string(const std::string& key, const std::string& a, const std::string& b)>;
std::string rommeListHead(const TRommeLimits& l, const cardtable::TScoreSheet& sheet, int32_t seats,
                          const TFragment2& fragment);

// The caption of a Gin Rummy bonus kind (0 the settlement's note, 1 box, 2 game, 3 shutout); empty
// before the match is over.
using TFragment1 = std::function<std::string(const std::string& key)>;
std::string ginBonusCaption(int32_t kind, bool matchover, const TFragment1& fragment);

// The bonus rows of a Gin Rummy match that is over: box, game and shutout, each only when one of the
// two seats earns it.
std::vector<controller::TBonusRow> ginBonusRows(const cardtable::TScoreSheet& sheet, int32_t pointslimit,
                                                const TFragment1& fragment);

// Enters the human's result; the congratulation text, or empty when no place was reached.
std::string rommeEnterHighscore(controller::THighscoreTable& table, const TRommeMatchEnd& m,
                                const std::function<std::string(const std::string&)>& fragment);

} // namespace games
