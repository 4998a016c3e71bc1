// The Old Maid game as the rules step plays it: the deck, the deal, the first round of pairs, the
// draws out of the neighbour's hand and the end of the game with its texts.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/casino/oldmaidstate.h"

namespace games {

constexpr int32_t OMSTOCK = 11, OMMIDDLE = 12;
inline int32_t oldmaidPile(int32_t seat) { return seat + 14; }
// The prompts: lay the pair, draw out of the neighbour's hand (any seat's: stored as 'y').
enum TOldMaidPrompt : int32_t { opPair = '{', opDraw = 'z', opDrawAny = 'y' };
constexpr int32_t OMOVER = 99;

TOldMaidState oldmaidState();
void oldmaidSaveState(const TOldMaidState& s);

extern TOldMaidPage (*oldmaidpage)();
void oldmaidReadOptions(TOldMaidState& s);

void oldmaidStart(bool newmatch);
void oldmaidRestore();
void oldmaidStep(cardtable::TTableRec& gs);

int32_t oldmaidNextSeat(int32_t a);
int32_t oldmaidPrevSeat(int32_t a);
int32_t oldmaidPoints(int32_t seat);
int32_t oldmaidLoser();

void oldmaidRoundEnd();
bool oldmaidListOver();
std::string oldmaidListHead();
std::string oldmaidHighscore();

} // namespace games
