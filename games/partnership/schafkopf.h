// Schafkopf: the game's row, its settings page and what the card table asks of it.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/drawrules.h"
#include "cardtable/plates.h"
#include "cardtable/typen.h"
#include "controller/gameunit.h"
#include "games/partnership/skstate.h"

namespace games {

// The settings page as its reader takes it; the values are those of a first start.
struct TSkPage {
  int32_t dealerentry = 1;
  std::string gamescaption = "Keine Grenze", pointscaption = "Keine Grenze";
  bool gameschosen = true;
  bool tout = true, farbgeier = false, farbwenz = false, bettel = true, sie = true;
  bool kontra = true, re = true, ramsch = false, stillessolo = false, laufende = true;
  int32_t moneyentry = 1;
  std::string spielwertcaption = "2 Punkte";
};
// The page read into the options: one of the two limits applies.
TSkOptions skReadPage(const TSkPage& page);
// Set by the shell: the settings page as its dialog shows it.
extern TSkPage (*schafkopfpage)();

bool schafkopfIsTrump(const cardtable::TCard& c);
bool schafkopfCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool schafkopfCanPlayCard(const cardtable::TTableCard& card);
// The game in force, for the player plates.
TSkAnsage schafkopfGetSpiel();
// The icons after the declarer's status picture: the suit of his game (not of a Sauspiel; a
// Farbsolo's lies on the status picture) and Tout. During the bidding and the declaration the
// highest bid so far stands there.
int32_t skPlateIconsOf(const TSkState& s, int32_t phase, int32_t seat, const cardtable::TIconPictures& p,
                       cardtable::TPlateIcons& out);

// The game's row of the unit table.
controller::TGameUnit schafkopfunit();

} // namespace games
