// Match statistics: counts per seat that long unattended test series read. Only the counting runs;
// the display and the automatic Blackjack series act when statenabled is switched on.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace controller {

constexpr int STATROWS = 11, STATSEATS = 11;
// Rows in use: game points won, times the talon was closed (Schnapsen).
enum TStatRow : int32_t { srPointsWon = 1, srClosed = 2 };

constexpr bool statenabled = false;
// [row][seat], all 0 at program start and at every new match.
extern std::array<std::array<int32_t, STATSEATS>, STATROWS> stattable;
extern int32_t statmatches, statgames;

void statreset();
// stattable[row][seat] += value; a seat or row outside the table, or an overflow, is a range error.
void statadd(int32_t seat, int32_t row, int32_t value);
// The statistics text the debug panel shows: games and matches, or Schnapsen's counts per seat
// (seatline gives the text of "f_dialog_spielerhat" for a seat and its points).
std::string stattext(bool schnapsen, int32_t seats, int32_t sheetrows, const std::string& gamesword,
                     const std::function<std::string(int32_t seat, int32_t points)>& seatline);
// Puts the text into the debug panel; runs only with statenabled on.
void statshow(bool schnapsen, int32_t seats, int32_t sheetrows);

} // namespace controller
