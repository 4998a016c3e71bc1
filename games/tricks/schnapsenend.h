// The end of a Schnapsen game: its decision with the result texts, the Bummerl countdown, the match
// end, the score sheet of its own and the highscore.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/scoresheet.h"
#include "games/tricks/schnapsenrules.h"
#include "games/tricks/schnapsenstate.h"

namespace games {

// The settings page as the shell reads it (null: the first-start values).
extern TSchnapsenPage (*schnapsenpage)();
void schnapsenReadOptions(TSchnapsenState& s);

// The texts of a decided game: the label ("... erhält 2 Punkte.") and the row text.
struct TSnTexts {
  std::function<std::string(const std::string& key, const std::string& a, const std::string& b)> fragment;
  std::function<std::string(int32_t seat)> name;
};
struct TSnResultText {
  std::string label, row;
};
TSnResultText schnapsenResultText(const TSnOutcome& o, bool bummerl, const TSnTexts& t);

// The game is decided: booked on the score sheet, the Bummerl counted.
void schnapsenGameEnd();
bool schnapsenListOver();
std::string schnapsenListHead();
std::string schnapsenListRow(int32_t row);
std::string schnapsenHighscore();
// The score sheet: each game's two countdown values, a separator where a new Bummerl starts, and
// each seat's Bummerl below.
controller::TGameListCells schnapsenScoreTable(const cardtable::TScoreSheet& sheet, int32_t seats,
                                               const std::vector<std::string>& names);

} // namespace games
