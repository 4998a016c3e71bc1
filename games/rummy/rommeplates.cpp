#include "games/rummy/rommeplates.h"

#include <algorithm>

#include "cardtable/plates.h"
#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "games/rummy/rommeflow.h"

namespace games {

std::string rommePlateText(const std::string& name, int32_t total) { return name + ": " + std::to_string(total); }

void rommeShowPlates(const cardtable::TTableRec& gs) {
  controller::TControllerHost& h = controller::host();
  const int32_t seats = std::min(cardtable::anzspieler, cardtable::PLATESEATS);
  for (int32_t p = 1; p <= seats; ++p) {
    // The turn picture marks the seat to move through the whole turn, not only while it is asked.
    const bool moves = gs.phase == RPHPLAY && p == gs.akspieler;
    h.platepicture(p, moves ? cardtable::plateturnpicture : 0);
    if (gs.bubblestate[p] == 0) h.platetext(p, rommePlateText(h.playername(p), gs.sheet.totals[p]));
  }
}

} // namespace games
