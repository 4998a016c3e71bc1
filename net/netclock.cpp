/*
 * Holds one replaceable clock function for the whole process; while none is set, reads take the
 * platform's tick count.
 */
#include "net/netclock.h"

#include "platform/ticks.h"

namespace net {

namespace {
std::function<uint32_t()>& source() {
  static std::function<uint32_t()> clock;
  return clock;
}
} // namespace

uint32_t nettick() { return source() ? source()() : platform::gettickcount(); }

void setnetclock(std::function<uint32_t()> clock) { source() = std::move(clock); }

} // namespace net
