// The end of a Go Fish game: one point per book, the result texts, the match end and the highscore.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/typen.h"
#include "controller/gameend.h"

namespace games {

using TFishPoints = std::array<int32_t, 7>;

// The first seat with the most points (ties to the lower seat).
int32_t gofishWinner(const TFishPoints& points, int32_t seats);
struct TFishTexts {
  std::function<std::string(const std::string& key)> fragment;
  std::function<std::string(int32_t seat)> name;
  std::function<std::string(int32_t points)> points;
};
// The result text: the winner's sentence, then every seat's points.
std::string gofishResultText(const std::string& winner, const TFishPoints& points, int32_t seats, const TFishTexts& t);
bool gofishMatchOver(int32_t games, int32_t roundslimit, int32_t pointslimit, const TFishPoints& totals, int32_t seats);

// A played game's result: every seat's hand written back to the table, its points by pointsof.
controller::TGameResult gofishResultOf(int32_t seats, int32_t (*pointsof)(int32_t seat));

void gofishRoundEnd();
bool gofishListOver();
std::string gofishListHead();
std::string gofishListRow(int32_t row);
std::string gofishHighscore();
// The game list's heading for a match of the limits, best being the leading value.
std::string gofishHeading(int32_t roundslimit, int32_t pointslimit, int32_t best);
// Enters seat 1's value in the game's list, in the category of seat 2's level: the congratulation,
// or empty when the value takes no place.
std::string gofishEnterHighscore(int32_t list, int32_t value);

} // namespace games
