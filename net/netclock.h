// The network's millisecond clock: the system's tick count unless a test program runs the game on a
// hand-driven clock and the network on the real one.
#pragma once
#include <cstdint>
#include <functional>

namespace net {

uint32_t nettick();
// Null: the system's tick count (platform::gettickcount) again.
void setnetclock(std::function<uint32_t()> clock);

} // namespace net
