// Skat: what the card table asks of the game, the general trump test and the conversion between a
// stack and its compact card list.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace games {

// The running Skat game.
struct TSkatGame {
  int32_t contract = 0; // 1..4 a suit game, 11 Grand, 12 Ramsch, else no trumps
};
extern TSkatGame skatgame;

// Is the card a trump of the current game (Doppelkopf and Schafkopf by their own lists, Poker and
// Hearts never, every other game by the Skat contract)?
bool isTrumpCard(const cardtable::TCard& c);

// The stack's compact list from its table cards, and back.
void hand_fromdisplay(cardtable::TSpieler& stack);
void hand_todisplay(cardtable::TSpieler& stack);

bool skatIsOpenHand(int32_t player, bool includeself);
bool skatAnyCardSelectable();
bool skatCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool skatCanPlayCard(const cardtable::TTableCard& card);

} // namespace games
