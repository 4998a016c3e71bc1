/*
 * Defines the shared hook object and mode bytes, and takes the default folder from the platform
 * layer.
 */
#include "framework/host.h"

#include "platform/files.h"

namespace framework {

std::string THost::exefolder() { return platform::exefolder(); }

THost host;
uint8_t gamemode = 0;
uint8_t renderstate = 0;

} // namespace framework
