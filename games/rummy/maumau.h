// Mau Mau and Crazy Eights: the game's row, its settings page and what the card table asks of it.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"
#include "games/rummy/maumaustate.h"

namespace games {

// The settings page as its dialog shows it, and the page's corrected entries written back (both
// set by the shell); unset, a match keeps its seats and plays the first start's rules.
extern TMauMauPage (*maumaupage)();
extern void (*maumaupagewrite)(const TMauMauPage& page);
TMauMauPage maumauDefaultPage();
// Reads the settings page into the state's options and the seat count.
void maumauReadOptions(TMauMauState& s);
// The settings page changed: the first dealer and the special cards stay sound, the running deal's
// hand follows the sort entry.
void maumauOptionsRefresh(int32_t element, int32_t direction);

// Every seat but 1 once the deal is over.
bool maumauIsOpenHand(int32_t player);
bool maumauAnySelectable();
// savedprompt: judge against the saved copy of the prompt instead of the open one.
bool maumauCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target, bool savedprompt);
bool maumauCanPlayCard(const cardtable::TTableCard& card);
// The special action bound to the card's rank in the running match: 0, or 31..35.
int32_t maumauSpecialOf(const cardtable::TCard& card);

// The game's row of the unit table.
controller::TGameUnit maumauunit();

} // namespace games
