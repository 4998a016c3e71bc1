// Schnapsen (and Sechsundsechzig): the game's row and what the card table asks of it.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

bool schnapsenCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool schnapsenCanPlayCard(const cardtable::TTableCard& card);
// Lays the trick cards side by side after each landing computation.
void schnapsenTrickLanding();
// Moves the trick piles, the talon and the turned trump for the two-player table.
void schnapsenTableLayout();
// The hand card the mode names (1 under the pointer, 2 lifted, 3..100 position res_ii of the seat
// to move, from 101 position mode - 100 of seat 2) forms a marriage of a suit in {0, filter}: its
// partner's position is kept, and in modes 1 and 2 the partner is lifted beside it.
bool schnapsenMarriagePartner(int32_t mode, int32_t filter);
// A card of seat 2's hand shown face up with its announced marriage.
bool schnapsenCardOpen(int32_t seat, int32_t index);
// A pile's plate: its points with the seat's announced ones; announced points alone in brackets.
void schnapsenPilePointsText(int32_t stack, std::string& text);

// The game's row of the unit table.
controller::TGameUnit schnapsenunit();

} // namespace games
