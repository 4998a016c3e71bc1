#include "framework/host.h"

namespace framework {

THost host;
uint8_t gamemode = 0;
uint8_t renderstate = 0;

} // namespace framework
