#include "games/rummy/maumau.h"

#include "controller/central.h"

namespace games {

bool maumauIsOpenHand(int32_t player) { return player != 1 && cg && cg->gs.step == 99; }

bool maumauAnySelectable() { return false; }

// Until the rules exist: every card goes on every card, and no rank carries a special action.
bool maumauCanPlayOn(const cardtable::TCard&, const cardtable::TCard&, bool) { return true; }
bool maumauCanPlayCard(const cardtable::TTableCard&) { return true; }
int32_t maumauSpecialOf(const cardtable::TCard&) { return 0; }

} // namespace games
