// The Schwimmen deal as the rules step plays it: the deal, the dealer's choice, the turns with their
// swaps, passes and the knock, new middle cards when everybody passed, and the end of the deal.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "games/rummy/schwimmenstate.h"

namespace games {

// Prompt codes and answers.
enum TSchwimmenPrompt : int32_t {
  spDealerChoice = 69, spTurn = 70, spTakeMiddle = 75, spTurnAll = 76,
  saNewCards = 69, saKeep = 0, saKnock = 71, saPass = 72, saSwapAll = 77
};
// The play phase's end: the Knack, the hands shown, the result.
constexpr int32_t SWKNACK = 20, SWSHOW = 30, SWRESULT = 31;

TSchwimmenState schwimmenState();
void schwimmenSaveState(const TSchwimmenState& s);

void schwimmenStart(bool newmatch);
void schwimmenRestore();
void schwimmenStep(cardtable::TTableRec& gs);
// The info panel: the knock's mark, or one mark per pass in a row.
void schwimmenPanel(const TSchwimmenState& s);
// The value of a seat's hand on the table, in tenths.
int32_t schwimmenHandValue(int32_t stack);
// The running match counts three of a rank.
bool schwimmenPasch();
// A voice comment: kind 1 a computer seat's own value, kind 2 after a knock by seat.
void schwimmenComment(int32_t kind, int32_t seat, int32_t value);

} // namespace games
