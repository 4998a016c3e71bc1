#include "games/casino/oldmaid.h"

#include "controller/central.h"
#include "shell/globals.h"

namespace games {

bool oldmaidIsOpenHand(int32_t player) {
  if (!cg || cg->gs.phase != 5 || player < 2 || player > shell::anzspieler) return false;
  return shell::spieler[player].anz > 0;
}

// Until the rules exist: the common layout stands.
void oldmaidPlaceHand(cardtable::TSpieler&, bool, float) {}
void oldmaidTableLayout() {}
void oldmaidTrickLanding() {}
int32_t oldmaidDrawFrom() { return 0; }

} // namespace games
