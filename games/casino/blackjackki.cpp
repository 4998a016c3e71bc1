#include "games/casino/blackjackki.h"

namespace games {

// Until the computer player exists it remembers nothing.
void bjKICardSeen(int32_t, int32_t, int32_t, int32_t, const cardtable::TCard&, bool, int32_t) {}

} // namespace games
