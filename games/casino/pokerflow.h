// Poker's turn flow: the start of a match and of a hand, the rules step over the phases (start
// money, buttons and blinds, the deal, the betting rounds, showdown and pay-out), the end of a hand
// and of the match, and the entry points the controller and the table call.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "controller/gameunit.h"
#include "controller/promptcatalogue.h"
#include "games/casino/pokerbrain.h"
#include "games/casino/pokerrules.h"
#include "games/casino/pokertexts.h"

namespace games {

// The settings page as its dialog shows it (set by the shell); unset, a match plays the page's
// first-start values.
extern TPokerPage (*pokerpage)();
// The limit the next match plays, as chosen with the game.
extern TPokerLimit pokerchosenlimit;

// The learning store (read from brain.txt in the user folder at the first match) and the
// self-test counter.
extern TClusterer pokerbrain;
extern TPokerCounter pokercounter;
// The situation of a computer seat's decision, kept as the pending sample while the store learns.
void pokerNoteSituation(const TPokerSituation& q);
// The computers' remarks on raises, each a situation of the voices' phrase tables; at most one a
// hand. level 0..100 is how likely the voice speaks.
enum : int32_t { pcReaction = 36, pcRaiseAtTable = 37, pcRaiseHeadsUp = 38 };
constexpr int32_t COMMENTKIND = 4; // the voices' situation phrases
bool pokerComment(int32_t code, int32_t seat, int32_t level);
// While the store learns, the situation of the seat to act is taken before its answer.
bool pokerWantsSituation();
void pokerTakeSituation(int32_t seat); // the human's, worked out in full
// The store back to brain.txt at the program's close, once a match has read it.
void pokerFlushBrain();
// The learning store's debug panel: its mode (with the playing switch), the hand's buffered
// samples and the stored ones; and what its buttons do.
std::array<std::string, 3> pokerBrainPanel();
void pokerBrainCommand(controller::TDebugCommand command);

TPokerState pokerState();
void pokerSaveState(const TPokerState& s);
// The money of the seats 1..6 by their chips.
TPokerMoney pokerSeatMoney();
// The seats' two hole cards followed by the board.
cardtable::THand64 pokerSeatCards(int32_t seat);
cardtable::THand64 pokerBoard();

void pokerStart(bool newmatch);
void pokerStep(cardtable::TTableRec& gs);
void pokerRestore();
bool pokerListOver();
std::string pokerListHead();
std::string pokerListRow(int32_t row);
std::string pokerHighscore();

int32_t pokerPromptFact(controller::TPromptFact fact, int32_t arg);
std::string pokerPromptText(controller::TPromptText kind, int32_t arg);
// A raise arrow of the betting prompt (0 up, 1 down, 2 far up, 3 far down): the proposed raise
// moves by one or ten big blinds within what the seat may raise.
void pokerRaiseArrow(int32_t which);
// Why a loaded poker region cannot be played on.
std::string pokerRegionFaultOf(const cardtable::TTableRec& gs, int32_t players);

// Card priorities by rank alone: Two 9 .. Ace 21.
void pokerSortKeys();

} // namespace games
