// The Mau Mau deal as the rules step plays it: the start of a match and of a deal, the deal, the
// prompts of a turn, the special cards' effects, the last card, drawing, passing and the talon made
// anew from the discard pile.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/maumaurules.h"
#include "games/rummy/maumaustate.h"

namespace games {

// Prompt codes of the game (the answers of its buttons share them).
enum TMauMauPrompt : int32_t {
  mpDraw = 31, mpSkip = 32, mpSuit = 33, mpAgain = 35, mpTurn = 37, mpContinue = 38, mpPass = 43, mpMau = 56
};
// The rules step's states of the play phase beyond the prompt's own.
constexpr int32_t MMMAUFORGOTTEN = 98, MMDEALOVER = 99;

// The running deal's state.
TMauMauState maumauState();
void maumauSaveState(const TMauMauState& s);

// The options read from the settings page at a new match, and the deal set up.
void maumauStart(bool newmatch);
void maumauRestore();
void maumauStep(cardtable::TTableRec& gs);

// The seat k places on from akspieler in the play direction, and against it.
int32_t maumauNextSeat(int32_t k);
int32_t maumauPrevSeat(int32_t k);
// The seat to move owes the last-card penalty: one card and no "Mau" said.
bool maumauMauMissed(const TMauMauState& s);
// The prompt record as the legality test judges it; live: the prompt shown now.
TMauMauPromptView maumauViewOf(const cardtable::TPrompt& bl, bool live);
// The card may go on the top card now, under the open prompt (saved: its saved copy).
bool maumauMayPlayNow(const cardtable::TCard& card, bool saved);
// The hand cards of the seat to move that may be played now, with their hand places in pos.
cardtable::THand maumauPlayableCards();
// The info panel's penalty slots, the suit to follow and the play direction.
void maumauShowMarkers();
// The focus buttons over the human's hand: on his turn only over the cards he may play now.
void maumauHandButtons();
// The human's hand by rank or by suit.
void maumauSetSortMode(bool byrank);
void maumauSetSortKeys(bool byrank);

} // namespace games
