// Canasta's deal and turn flow: the deal with its red threes, the first upcard, the draw or the
// pile, the meld step with its automatic lays and taking back, the discard and the deal's end.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/canastasearch.h"
#include "games/rummy/canastastate.h"

namespace games {

constexpr int32_t CATALON = 11, CAMELDS = 12, CAPILE = 13;
constexpr int32_t CAPROMPTDISCARD = 80, CAPROMPTDRAW = 81, CAPROMPTMELD = 82;
constexpr int32_t CALAYOUT = 82, CATAKEBACK = 83, CAFINISH = 37;
// The play phase's steps.
enum TCaStep : int32_t {
  csTurnStart = 0, csDraw = 1, csMeldStart = 2, csMeldWait = 3, csAfterLay = 4, csAskDiscard = 5, csDiscard = 6,
  csTurnEnd = 7, csOpenHands = 9, csResult = 10
};
// The message that names the human's partner.
constexpr int32_t CAPARTNERMESSAGE = 41;
constexpr uint8_t CAPHSTART = 0, CAPHDEAL = 1, CAPHUPCARD = 3, CAPHPLAY = 4, CAPHOVER = 5;

TCanastaState canastaState();
void canastaSave(const TCanastaState& s);

void canastaStart(bool newmatch);
void canastaRestore();
void canastaStep(cardtable::TTableRec& gs);

// Seats and sides of the running match.
int32_t caSide(int32_t seat);
bool caSameTeam(int32_t a, int32_t b);
bool caIsTeamGame();
int32_t caNextPlayer(int32_t seat);
int32_t caPrevPlayer(int32_t seat);
cardtable::THand cahand(int32_t seat);
TCaSide caSideView(int32_t seat, const TCanastaState& s);
TCaSearch caSearchFor(int32_t seat, const TCanastaState& s);
int32_t caTurnRound(const TCanastaState& s);
// The top card of the discard pile (rank 0 when it is empty).
cardtable::TCard caTopDiscard();
// The meld prompt offers "fertig".
bool caMayFinish(const TCanastaState& s);
// May the seat to move lay sel out as a new meld, onto the meld of stack-12 card index?
bool caMayLayOut(const TCanastaState& s, const cardtable::THand& sel);
bool caMayLayOff(const TCanastaState& s, const cardtable::THand& sel, int32_t index);
// The human's raised cards with their hand places; the prompt's buttons after them.
cardtable::THand caGetSelHand();
void caUpdateSelection();
// The stack-12 index of the last card of the meld in slot (0 when none).
int32_t caMeldCardIndex(int32_t slot);

} // namespace games
