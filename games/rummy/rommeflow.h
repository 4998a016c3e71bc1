// Dezod's and Gin Rummy's play: the turn from the draw to the discard with the Gin upcard offer,
// melds, lay-offs, shifts, taking back, the Gin knock and lay-off stage, the going out and the
// stock-out, the reshuffle of an empty talon, and the table's questions about the running turn.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/rommestate.h"

namespace games {

// The sub-states of the play phase.
enum TRommeSub : int32_t {
  rsTurnStart = 0, rsDraw = 1, rsAfterAction = 2, rsWait = 3, rsAfterMeld = 4, rsBeforeDiscard = 5, rsDiscard = 6,
  rsDiscarded = 7, rsKnockDiscard = 9, rsDealOver = 10, rsAfterTakeBack = 20, rsAfterShift = 22
};
constexpr uint8_t RPHUPCARD = 3, RPHPLAY = 4; // the upcard and the play phase

// Prompt codes and the choices they offer.
constexpr int32_t PRDRAW = 78, PRMELD = 79, PRGINMELD = 125, PRGINTURN = 71, PRDISCARD = 80;
constexpr int32_t CHDONE = 0, CHPASS = 43, CHUPCARD = 78, CHUPCARD2 = 77, CHLEFT = 100, CHRIGHT = 101;
constexpr int32_t CHLAYOUT = 79, CHKNOCK = 71, CHNOKNOCK = 70, CHTAKEBACK = 83; // 70: Gin's turn prompt before the knock
constexpr int32_t RTALON = 11, RMELDS = 12, RPILE = 13;

// One step of the play phase.
void rommePlayStep(cardtable::TTableRec& gs, TRommeState& s);
// The upcard phase while an emptied talon is shuffled anew; false when none is.
bool rommeReshuffleStep(cardtable::TTableRec& gs, TRommeState& s);
// After every step: hand positions renumbered and the Gin discard cache dropped; then, once the state
// is stored, the human's hand buttons shown for the cards he may play.
void rommeResetHandUI(TRommeState& s);
void rommeHandButtons(const TRommeState& s);

// May this card of akspieler's hand (its place in pos) be discarded or selected now?
bool rommeMayDiscard(const cardtable::TCard& card);
// Gin: after the knock only a closing discard that keeps the knock limit; fills the cache.
bool rommeGinMayDiscard(const cardtable::TCard& card, TRommeState& s);
// The human's lifted cards arranged as a meld, their hand places in pos.
// The local player's raised hand cards, pos their hand places, in hand order.
cardtable::THand rummyLiftedCards();
cardtable::THand rommeGetSelMeld();
// The human's selection sent on, with the prompt's info line for it.
void rommeUpdateSelection();
// After a load: the cards the human had selected raised again, and the prompt's buttons and info line
// refreshed where the turn keeps them in step with the selection; the draw and the discard prompts
// show the line their prompt record holds, as when the game was saved.
void rommeRestoreSelection();
// Switches the hand order of the running deal and sorts the human's hand anew.
void rommeSetSortMode(bool byrank);
// The hands of seats 2..seats turn face up and slide to where an open hand lies, as a relayout or a
// load would lay them (every rummy game's end of a deal).
void rummyOpenHands(int32_t seats);
// Cards of the meld area (card, stack-12 index) fly back into the seat's hand, which is sorted
// anew by key, highest first.
void rummyReturnToHand(int32_t seat, const std::vector<std::pair<cardtable::TCard, int32_t>>& back,
                       const std::function<int32_t(const cardtable::TCard&)>& key);
// Gin: the deal ends without a game.
bool rommeStockOut(const cardtable::TTableRec& gs, const TRommeState& s);
// Gin: the least deadwood akspieler can knock with (after his best discard).
int32_t rommeKnockDeadwood(const TRommeState& s);

} // namespace games
