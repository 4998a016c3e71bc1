// The end of a Mau Mau deal: its points, the texts of the game list and of the result, when the
// match is over, and the human's highscore entry.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/gamerecord.h"

namespace games {

using TMauMauPoints = std::array<int32_t, cardtable::MAXSEATS + 1>; // per seat 1..6

// A finished deal: who went out (0 when the deal ended blocked) and the points left in each hand.
struct TMauMauDeal {
  int32_t seats = 2;
  int32_t winner = 0;
  bool posscore = true;
  TMauMauPoints handpoints{};
};
// "Positiv": the winner takes every hand's points; "Negativ": each seat loses its own.
TMauMauPoints maumauScore(const TMauMauDeal& d);

// The result message: the winner, then the settlement (with "Positiv" only seats with points).
struct TMauMauTexts {
  std::function<std::string(const std::string& key)> fragment;
  std::function<std::string(int32_t seat)> name;
  std::function<std::string(int32_t value)> points; // signed
};
std::string maumauResultMessage(const TMauMauDeal& d, const TMauMauPoints& points, const TMauMauTexts& t);

// Is the match over after deals deals with these totals?
bool maumauMatchOver(int32_t deals, int32_t roundslimit, int32_t pointslimit, bool posscore,
                     const TMauMauPoints& totals, int32_t seats);

// Scores the deal on the table and hands it to the controller's game end.
void maumauEndDeal();
bool maumauListOver();
std::string maumauListHead();
std::string maumauListRow(int32_t row);
std::string maumauHighscore();

} // namespace games
