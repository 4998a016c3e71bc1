#include "games/casino/war.h"

namespace games {

// Until the rules exist: no card is open, the common layout stands, plates carry no text.
bool warCardOpen(int32_t, int32_t) { return false; }
void warPlaceHand(cardtable::TSpieler&, bool, float) {}
void warTableLayout() {}
void warTrickLanding() {}
std::string warPlateText(int32_t) { return ""; }

} // namespace games
