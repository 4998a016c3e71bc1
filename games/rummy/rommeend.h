// The end of a Dezod or Gin Rummy deal: the scoring of the table as it lies, the texts of the game
// list's row and of the result, and the match's answers to the controller's game end.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/gamerecord.h"
#include "controller/gameunit.h"
#include "controller/scoresheet.h"
#include "games/rummy/rommerules.h"
#include "games/rummy/rommestate.h"

namespace games {

// What the result texts need besides the score.
struct TRommeTexts {
  int32_t seats = 2;
  int32_t wentout = 0;    // Dezod: the seat that went out
  TSeatPoints deadwood{}; // Gin Rummy: the points left in each hand
  std::function<std::string(const std::string& key)> fragment;
  std::function<std::string(int32_t seat)> name;
  std::function<std::string(int32_t value, bool plussign)> points; // the game's points text, zero shown
};
// The game list's row (the short sentence) and the result message of a scored deal.
void rommeResultTexts(const TRommeDealScore& r, bool ginrummy, const TRommeTexts& t, std::string& row,
                      std::string& message);

// The meld values of the seat's melds on the table.
int32_t rommeLaidPoints(int32_t seat, const TRommeOptions& o);

// Scores the deal on the table and hands it to the controller's game end.
void rommeDealEnd(cardtable::TTableRec& gs, TRommeState& s);

// Dezod's signed points decide its match by the totals; Gin Rummy writes plain numbers and is
// decided by the settlement.
controller::TPointsStyle rommePointsStyle(bool ginrummy);

// How the controller books, settles and shows the variant's deals: Dezod settles the totals, Gin
// Rummy takes them as they are and adds its bonuses at the match's end.
controller::TResultRules rommeResultRules(bool ginrummy);

// The controller's questions after every booked deal.
bool rommeListOver();
std::string rommeListHeading();
std::string rommeListRow(int32_t row);

// A computer seat's comment on its situation: 1 it goes out laying its whole hand, 2 it goes out,
// 3 its first laying-out. The moods it may voice and the chance level they are offered with.
constexpr int32_t COMMENTHANDOUT = 1, COMMENTOUT = 2, COMMENTFIRSTMELD = 3;
struct TRommeMood {
  int32_t from = 0, to = 0, level = 0;
};
TRommeMood rommeCommentMood(bool ginrummy, int32_t situation);
// Lets akspieler, when a computer seat, say something on the situation (Gin Rummy: one time in two,
// never after the knock).
void rommeComment(int32_t situation);

} // namespace games
