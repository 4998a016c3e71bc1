// Dezod and Gin Rummy: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeflow.h"

namespace games {

// Never seat 1; the others at the end of a deal.
bool rommeIsOpenHand(int32_t player);

// The settings page of the variant, filled by the shell; unset, the match keeps its seats.
extern TRommePage (*rommepage)(bool ginrummy);
// Writes the Dezod page's first dealer and packs back (set by the shell).
extern void (*rommepagewrite)(const TRommePage& page);
// The page a match reads without a settings dialog: the seats it was set up with.
TRommePage rommeDefaultPage();
// Writes the Gin page's "Sortieren nach" entry (set by the shell).
extern void (*rommeginsortwrite)(int32_t entry);
// The Dezod page changed: the sort mode of a Dezod deal follows it, and the first dealer and packs
// stay sound.
void rommeOptionsRefresh(int32_t element, int32_t direction);
// The Gin Rummy page changed: the sort mode of a Gin deal follows it.
void rommeGinOptionsRefresh(int32_t element, int32_t direction);
// The table's sort panel: the human's hand by rank or by suit; in Gin Rummy its page follows.
void rommeSortPanel(bool byrank);

// The game's row of the unit table.
controller::TGameUnit rommeunit();

} // namespace games
