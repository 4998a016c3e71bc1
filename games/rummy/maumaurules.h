// Mau Mau's rules as plain functions on cards and card lists: the special actions, what may be
// played on what, the points of a hand, the deck, the sort keys, the seat order, the penalties.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/typen.h"
#include "games/rummy/maumaustate.h"

namespace games {

// Rank codes: 1..8 are 7, 8, 9, Jack, Queen, King, 10, Ace; 9..13 are 2..6.
constexpr int32_t MMLOWRANK = 9, MMTOPRANK = 13;

// The rank a special-card selector's entry names (1..12; 13 the Eight); 0 for other entries.
int32_t maumauRankOfIndex(int32_t entry);
// The action the card's rank carries under the bound ranks: 31..35, or 0.
int32_t maumauSpecialOf(const cardtable::TCard& card, const TSpecialRanks& ranks);

// The open prompt as the legality test judges it.
struct TMauMauPromptView {
  bool hasoptions = false;
  int32_t code = 0;
  bool handinput = true;
  bool live = true; // the prompt shown now (else its saved copy: the wish is not looked at)
};
// May card a go on card b by suit, rank and the suit-choice rules alone?
bool maumauFollows(const cardtable::TCard& a, const cardtable::TCard& b, int32_t wishsuit, bool wishonwish,
                   const TSpecialRanks& ranks);
// The whole test: the card rules, then what the open prompt allows; mauowed: the mover owes the
// last-card penalty and may play nothing.
bool maumauMayPlay(const cardtable::TCard& a, const cardtable::TCard& b, const TMauMauState& s,
                   const TMauMauPromptView& prompt, bool mauowed);

// The points a card left in hand is worth, and a hand's sum.
int32_t maumauCardPoints(const cardtable::TCard& card);
int32_t maumauHandPoints(const cardtable::THand& hand);

// The deck before the shuffle: decks packs of 7..Ace in suits 1..4, then one set of 2..6.
std::vector<cardtable::TCard> maumauDeckCards(int32_t decks);
// The hand-order key of a card; hands show the highest key first.
int32_t maumauSortKey(int32_t rank, int32_t suit, bool byrank);

// The seat k places on from seat in the play direction (forward) or against it, among n seats.
int32_t maumauSeatFrom(int32_t seat, int32_t k, int32_t direction, int32_t n, bool forward);

// A caption's number before its last blank; 99999 when it begins with no digit.
int32_t maumauLeadingNumber(const std::string& text);

// Whether the prompt for a penalty adds a unit: draws add up with stackdraw, skips with stackskip,
// and nothing is added when the prompt is asked again after "Mau".
bool maumauAddsUnit(int32_t pending, bool stacks, bool askedagain);

// The talon made anew from the pile, for a take of n cards: only when the talon is short, reshuffling
// is on and the pile holds a card under its top card.
bool maumauRefillNeeded(int32_t talon, int32_t pile, int32_t n, bool reshuffle);
// How many of n cards a take gets from a talon of talon cards.
int32_t maumauTakeCount(int32_t talon, int32_t n);

} // namespace games
