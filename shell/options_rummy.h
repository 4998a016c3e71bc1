// The option dialogs of Schwimmen, Dezod, Canasta and Gin Rummy, and the Dezod edition's voice row and
// opponents page.
#pragma once
#include <cstdint>

#include "games/rummy/canastaend.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/schwimmenstate.h"

namespace shell {

void makeschwimmendialog();
void makedezoddialog();
void makecanastadialog();
void makeginrummydialog();
// The local player's voice row, in the edition game's dialog only; returns the y of the next row.
int32_t buildplayervoice(int32_t x, int32_t y, uint8_t game);
// The Dezod or Gin Rummy settings page as its dialog shows it, and the Dezod page's corrected first
// dealer and packs written back; connectrommepage gives them to the rules.
games::TRommePage readrommepage(bool ginrummy);
void writerommepage(const games::TRommePage& page);
void connectrommepage();
// The Schwimmen settings page as its dialog shows it, and its corrected first dealer written back
// (connectrommepage gives them to the rules too).
games::TSchwimmenPage readschwimmenpage();
void writeschwimmenpage(const games::TSchwimmenPage& page);
// The Canasta settings page as its dialog shows it, and its corrected rows written back: the first
// dealer, the packs, the team box (checked and enabled) and the wild canasta's locked value.
games::TCanastaPage readcanastapage();
void writecanastapage(const games::TCanastaPage& page);
// The "Mitspieler" page of the edition game's dialog: one row per computer seat.
void buildopponentspage(int32_t dialog, int32_t parent);

} // namespace shell
