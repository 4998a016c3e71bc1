// Schnapsen (and Sechsundsechzig): what the card table asks of the game.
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
// Moves the trick, talon and turned-trump stacks for the two-player table.
void schnapsenTableLayout();
void schnapsenMarriagePartner(int32_t a, int32_t b);
// A card of the opponent's hand shown face up (an announcement).
bool schnapsenCardOpen(int32_t seat, int32_t index);
// A seat's points on its trick pile.
void schnapsenPilePointsText(int32_t stack, std::string& text);

// The game's row of the unit table.
controller::TGameUnit schnapsenunit();

} // namespace games
