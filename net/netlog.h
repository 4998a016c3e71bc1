// The one-line text by which the session logs a frame, a refused one included.
#pragma once
#include <string>

#include "net/netmsg.h"

namespace net {

// The kind's name and the main fields, or a subkind's own short line. The peer's texts are shown
// with control characters as '?', so a line stays one line.
std::string netMsgText(const TNetMsg& m);

} // namespace net
