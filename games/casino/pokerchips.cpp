#include "games/casino/pokerchips.h"

namespace games {

// Until the chips exist there is nothing to draw.
void pkDrawChips(int32_t) {}

} // namespace games
