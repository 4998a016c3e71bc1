// The Hearts deal as the rules step plays it: the start, the deal, the passing round, the thirteen
// tricks and the end display, and what the table and the prompts ask of the running deal.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/tricks/heartsstate.h"

namespace games {

// The table's stacks.
constexpr int32_t HTSTOCK = 11, HTTRICK = 12;
constexpr int32_t htPile(int32_t seat) { return seat + 6; }
// The prompts of the pass and of a card, and the pass's answer.
constexpr int32_t HTPASSPROMPT = 't', HTPLAYPROMPT = 'u', HTPASSANSWER = 116;
constexpr int32_t HTPASSCOUNT = 3; // cards passed
constexpr int32_t HTDEALEND = 99; // the step counter at the deal's end

THeartsState heartsState();
void heartsSaveState(const THeartsState& s);

void heartsStart(bool newmatch);
void heartsRestore();
void heartsStep(cardtable::TTableRec& gs);
// The info panel shown, without marks: Hearts has no trump.
void heartsInfoPanel();

// A seat's stack as a card list.
cardtable::THand heartsStackCards(int32_t stack);
// The legal cards of seat (0: the seat to move): its hand put into hand order on the table, the
// list kept in the state.
cardtable::THand heartsLegalCards(int32_t seat);
cardtable::TCard heartsLeadCard();
bool heartsIsLegal(const cardtable::TCard& card);
// The seat n places after (before) the seat to move.
int32_t heartsSeatOn(int32_t n);
int32_t heartsSeatBack(int32_t n);
bool heartsPassLeft();
bool heartsPassRight();
bool heartsNoPass();
// A prompt code of the pass.
bool heartsIsPassPrompt(int32_t code);
// The local player's raised cards become the pass; three of them allow the answer.
void heartsPassSelection();

} // namespace games
