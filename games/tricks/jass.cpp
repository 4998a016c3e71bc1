#include "games/tricks/jass.h"

namespace games {

// Until the rules exist: no restriction on play and no points on the piles.
bool jassCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool jassCanPlayCard(const cardtable::TTableCard&) { return true; }
void jassPilePointsText(int32_t, std::string& text) { text.clear(); }

} // namespace games
