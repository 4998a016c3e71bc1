// Skat: what the card table asks of the game, and the general trump test.
#pragma once
#include <cstdint>

#include "cardtable/gtool.h"
#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

// The running Skat game.
struct TSkatGame {
  int32_t contract = 0; // 1..4 a suit game, 11 Grand, 12 Ramsch, else no trumps
};
extern TSkatGame skatgame;

// Is the card a trump of the current game (asked of the game's unit row)?
bool isTrumpCard(const cardtable::TCard& c);
// The trump test by the Skat contract alone (the games without trump lists of their own use it).
bool skatContractTrump(const cardtable::TCard& c);

using cardtable::hand_fromdisplay;
using cardtable::hand_todisplay;

bool skatIsOpenHand(int32_t player, bool includeself);
bool skatAnyCardSelectable();
bool skatCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool skatCanPlayCard(const cardtable::TTableCard& card);

// The game's row of the unit table.
controller::TGameUnit skatunit();

} // namespace games
