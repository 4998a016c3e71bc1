// The Go Fish game as the rules step plays it: the start of a match and of a game, the deal, the
// asks, handing over, fishing from the stock and laying books.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/casino/gofishstate.h"

namespace games {

constexpr int32_t GFSTOCK = 11, GFMIDDLE = 12;
constexpr uint8_t GFNOCARD = 255; // the suit of the "go fish" notice to the computer player
inline int32_t gofishPile(int32_t seat) { return seat + 14; }

// The prompts: whom to ask, "go fish", hand over, draw; the local seat's hand-over and draw.
enum TGoFishPrompt : int32_t { gpAsk = 'v', gpGoFish = 'w', gpGive = 'x', gpDraw = 'y', gpGiveLocal = '{', gpDrawLocal = '|' };
// The step counter's states.
enum TGoFishStep : int32_t {
  gsAsked = 10, gsGive = 11, gsFish = 12, gsTake = 13, gsSayBook = 14, gsLayBook = 15, gsBooks = 16, gsTurnEnd = 17,
  gsOver = 99
};
// The play phase's sub-states.
enum TGoFishSub : uint8_t { gbTurn = 2, gbAnswered = 3, gbAsk = 4, gbEnd = 6, gbMoves = 8 };

TGoFishState gofishState();
void gofishSaveState(const TGoFishState& s);

// The settings page as the shell reads it (null: the first-start values).
extern TGoFishPage (*gofishpage)();
extern void (*gofishpagewrite)(const TGoFishPage& page);
void gofishReadOptions(TGoFishState& s);
void gofishOptionsRefresh(int32_t element, int32_t direction);

void gofishStart(bool newmatch);
void gofishRestore();
void gofishStep(cardtable::TTableRec& gs);

// The a-th seat after (before) the seat to move.
int32_t gofishNextSeat(int32_t a);
int32_t gofishPrevSeat(int32_t a);
// The lifted cards of seat 1's hand, in hand order, hand indices in pos.
cardtable::THand gofishSelection();
int32_t gofishRaisedCount();
// Cards in the hand of seat (0 out of range).
int32_t gofishHandCount(int32_t seat);
bool gofishGameOver();

} // namespace games
