// Jass's texts, options and the end of a round: the Weis texts and ranks, the option reader, the
// round result with its sentence, the game list's texts and the highscore.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cardtable/typen.h"
#include "controller/scoresheet.h"
#include "games/tricks/jassstate.h"

namespace games {

// The settings page as the shell reads it (null: the first-start values).
extern TJassPage (*jasspage)();
void jassReadOptions(TJassState& s);
// Enables the page's counting-order selector and its label (null: no page to change).
extern void (*jasscountorderenable)(bool enabled);
// The page changed: the counting order matters only with Weis or Stöck.
void jassOptionsRefresh(int32_t element, int32_t direction);

// A text of the tables, and one with its "%" places filled in order.
std::string jassText(const char* key);
std::string jassFill(const char* key, std::initializer_list<std::string> args);
// The mode's name: the suit's name or "Obenabe", "Undenufe", "Slalom Obenabe", "Slalom Undenufe".
std::string jassModeName(int32_t mode);
// The Weis as a text of kind 1 (its name), 2 (with its highest rank), 3 (with its highest card),
// 4 (its announcement position), 5 (its cards) or 55 (its cards, short).
std::string jassWeisText(const cardtable::THand& weis, int32_t kind, int32_t seat);
// The seat's value at criterion 1..5 of the Weis comparison.
int32_t jassWeisRankOf(const TJassState& s, int32_t seat, int32_t criterion);

// The info panel's two lines, one a side: its seats' names and its total.
std::string jassTeamsText(const TJassState& s);

// The round is over: its result booked through the controller's game end.
void jassRoundResult();
bool jassListOver();
std::string jassListHead();
std::string jassListRow(int32_t row);
std::string jassHighscore();
// The "Spielliste" of the two sides: each round's points of both, and their totals.
controller::TGameListCells jassScoreTable(const cardtable::TScoreSheet& sheet, int32_t seats,
                                          const std::vector<std::string>& names);

} // namespace games
