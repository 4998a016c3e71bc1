#include "games/casino/gofish.h"

namespace games {

// Any hand card may be asked for.
bool gofishCanPlayCard(const cardtable::TTableCard&) { return true; }

// Until the rules exist: the common layout stands and no pile holds a book.
void gofishTableLayout() {}
void gofishTrickLanding() {}
int32_t gofishBookCount(int32_t) { return 0; }

} // namespace games
