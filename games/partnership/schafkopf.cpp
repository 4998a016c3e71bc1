#include "games/partnership/schafkopf.h"

namespace games {

// Until the rules exist: no trumps and no restriction on play.
bool schafkopfIsTrump(const cardtable::TCard&) { return false; }
bool schafkopfCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool schafkopfCanPlayCard(const cardtable::TTableCard&) { return true; }

} // namespace games
