#include "games/rummy/schwimmen.h"

#include "controller/central.h"

namespace games {

bool schwimmenIsOpenHand(int32_t player) { return player != 1 && cg && cg->gs.step == 31; }

// Any card may be exchanged with any middle card.
bool schwimmenCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool schwimmenCanPlayCard(const cardtable::TTableCard&) { return true; }

} // namespace games
