// The Schnapsen game as the rules step plays it: the start, the deal, the lead with its exchange
// and closing, marriages, the trick, drawing and the strict rules, up to the game's decision.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/tricks/schnapsenstate.h"

namespace games {

// The table's stacks.
constexpr int32_t SNTALON = 11, SNTRICK = 12, SNTRUMPCARD = 13;
constexpr int32_t snPile(int32_t seat) { return seat + 6; }
// The prompt of a turn and the answers of its buttons.
constexpr int32_t SNPROMPT = 'g';
constexpr int32_t SNCLOSE = 104, SNEXCHANGE = 105;
// The step counter's marks: an exchange to finish, the game over.
constexpr int32_t SNEXCHANGED = 77, SNGAMEOVER = 99;

TSchnapsenState schnapsenState();
void schnapsenSaveState(const TSchnapsenState& s);

void schnapsenStart(bool newmatch);
void schnapsenRestore();
void schnapsenStep(cardtable::TTableRec& gs);

int32_t schnapsenOther(int32_t seat);
// A seat's hand, trick pile or the talon as a card list.
cardtable::THand schnapsenStackCards(int32_t stack);
// The Augen of both seats recomputed into the state; true when a seat has 66.
bool schnapsenCountAugen(TSchnapsenState& s);
// May the seat to move play card a on the led card b now?
bool schnapsenMayPlayNow(const cardtable::TCard& a, const cardtable::TCard& b);
// Position of the exchange card (trump Jack or Nine) in the seat's hand, 0 when it has none.
int32_t schnapsenSwapCard(int32_t seat);
// The prompt offers exchanging the turned trump, closing the talon.
bool schnapsenMayExchange(int32_t seat);
bool schnapsenMayClose();

} // namespace games
