#include "games/tricks/hearts.h"

#include "controller/central.h"
#include "shell/globals.h"

namespace games {

bool heartsIsOpenHand(int32_t player) {
  if (!cg || player < 2 || player > shell::anzspieler) return false;
  return cg->gs.step == 99 || cg->gs.phase == 5;
}

// Until the rules exist: no restriction on play, no passing across.
bool heartsCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool heartsCanPlayCard(const cardtable::TTableCard&) { return true; }
bool heartsPassAcross() { return false; }

} // namespace games
