// The Jass round as the rules step plays it: the start, the deal, the trump choice with pushing,
// the tricks with the Weis announcements and Stöck, the Weis resolution and the trick evaluation.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/tricks/jassstate.h"

namespace games {

// The table's stacks.
constexpr int32_t JASSSTOCK = 11, JASSTRICK = 12;
constexpr int32_t jassPile(int32_t seat) { return seat + 6; }
// The prompts: the trump choice with and without pushing, the Slalom direction, the Weis of the
// first trick, more Weis to show, the Weis prompt without a Weis, a card.
constexpr int32_t JPTRUMP = 'n', JPTRUMPPLAIN = 'o', JPSLALOM = 'p', JPWEIS = 'q', JPWEISMORE = 'r', JPNOWEIS = 's';
constexpr int32_t JPCARD = '/';
constexpr int32_t JASSPUSH = 72;         // the answer "Schieben"
constexpr int32_t JASSWEISMARK = 77;     // the Weis marker while the Weis are resolved
constexpr int32_t JASSROUNDOVER = 99;    // the step counter at the round's end
constexpr uint8_t JPHTRUMP = 7, JPHPLAY = 4;

TJassState jassState();
void jassSaveState(const TJassState& s);

void jassStart(bool newmatch);
void jassRestore();
void jassStep(cardtable::TTableRec& gs);
// The info panel: the trump's suit mark while the cards are played.
void jassInfoPanel();

// A seat's hand or a pile as a card list.
cardtable::THand jassStackCards(int32_t stack);
// The card orders of the trick after tricksdone completed tricks into prltab (and prltab0 for the
// next one).
void jassApplyOrder(int32_t mode, int32_t tricksdone);
// The legal cards (positions in the hand) of the seat to play the next card of the trick.
std::vector<int32_t> jassLegalCardsOf(const TJassState& s, int32_t seat);
// The card could be played now by the seat to move.
bool jassMayPlayNow(const cardtable::TCard& c);

// Points of a side (1 or 2) in the round: credited, and with pending ones unless flag is 1.
int32_t jassTeamPoints(const TJassState& s, int32_t side, int32_t flag);
// The side's round points (credited) and its total on the score sheet.
int32_t jassTeamTotal(const TJassState& s, int32_t side);
bool jassMatchOver(const TJassState& s);

// The Weis prompt's list for the seat: the values from the highest announced one up (texts by
// value in the first trick, by the cards when shown).
void jassCollectWeisOptions(TJassState& s, int32_t seat, bool showing);

} // namespace games
