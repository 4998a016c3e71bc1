#include "shell/globals.h"

namespace shell {

uint8_t formdebugmode = 0;

} // namespace shell
