// The end of a match: who won and the text of the result box.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"
#include "controller/scoresheet.h"

namespace controller {

using TSeatValues = platform::TRangeArray<int32_t, 0, cardtable::MAXSEATS>;

struct TMatchWinners {
  int32_t winner = 1;
  std::vector<int32_t> cowinners; // the later seats with the same best value, in seat order
  int32_t best = 0;
};
// The best value among seats 1..seats (the lowest with lowestwins); the first seat wins a tie.
// Any value can win, also when every seat is below zero.
TMatchWinners matchwinners(const TSeatValues& measure, int32_t seats, bool lowestwins);

// A text fragment by key with its first placeholder.
using TFragment = std::function<std::string(const std::string& key, const std::string& arg)>;

// The result box's text for the point games: the winners' sentence, the deciding value and every
// seat's standing. names[p] is seat p's display name.
std::string matchresulttext(const cardtable::TScoreSheet& sheet, int32_t seats, const TPointsStyle& style,
                            const std::vector<std::string>& names, const TFragment& fragment);

} // namespace controller
