// The end of a match: who won and the text of the result box.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"
#include "controller/gameend.h"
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

// A seat's name cut to fit limit (overlay units at text size 1, the text's measure times 11.5): the
// last characters go and a shortened name ends in "..", with no blank before the points.
constexpr int32_t PLAYERNAMEWIDTH = 195; // the names of the lists, plates and results
std::string shortenname(std::string name, int32_t limit, const std::function<float(const std::string&)>& textwidth);

// One game's winners as a sentence: one to four names joined with "," and "und", then "gewinnt" or
// "gewinnen"; further names are left out.
using TFragmentKey = std::function<std::string(const std::string& key)>;
std::string winnersentence(const std::vector<std::string>& names, const TFragmentKey& fragment);
// The winner of one game and, in seat order, up to three more seats with the winner's points.
std::string winnertext(const TGameResult& result, int32_t seats, const std::function<std::string(int32_t seat)>& name,
                       const TFragmentKey& fragment);

} // namespace controller
