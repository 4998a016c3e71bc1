#include "games/rummy/rommeki.h"

namespace games {

// Until the computer player exists it makes no move.
void rommeki_step() {}

} // namespace games
