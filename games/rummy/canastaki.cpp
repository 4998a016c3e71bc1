#include "games/rummy/canastaki.h"

namespace games {

// Until the computer player exists it makes no move.
void canastaki_step() {}
void caPrepareMinzug() {}

} // namespace games
