// Schwimmen: the game's row, its settings page and what the card table asks of it.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"
#include "games/rummy/schwimmenstate.h"

namespace games {

// The settings page as its dialog shows it, and its corrected first dealer written back (both set by
// the shell); unset, a match keeps its seats and plays the first start's rules.
extern TSchwimmenPage (*schwimmenpage)();
extern void (*schwimmenpagewrite)(const TSchwimmenPage& page);
TSchwimmenPage schwimmenDefaultPage();
void schwimmenReadOptions(TSchwimmenState& s);
void schwimmenOptionsRefresh(int32_t element, int32_t direction);
// Hands sort by suit, Clubs first, and by rank inside a suit.
void schwimmenSetSortKeys();

// Every seat but 1 when the hands are shown.
bool schwimmenIsOpenHand(int32_t player);
bool schwimmenCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool schwimmenCanPlayCard(const cardtable::TTableCard& card);

// The game's row of the unit table.
controller::TGameUnit schwimmenunit();

} // namespace games
