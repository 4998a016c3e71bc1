#include "games/tricks/schnapsen.h"

namespace games {

// Until the rules exist: no restriction on play, the common table layout, no open card.
bool schnapsenCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool schnapsenCanPlayCard(const cardtable::TTableCard&) { return true; }
void schnapsenTrickLanding() {}
void schnapsenTableLayout() {}
void schnapsenMarriagePartner(int32_t, int32_t) {}
bool schnapsenCardOpen(int32_t, int32_t) { return false; }
void schnapsenPilePointsText(int32_t, std::string& text) { text.clear(); }

} // namespace games
