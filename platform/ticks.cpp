#include "platform/ticks.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {
bool manual = false;
uint32_t manualnow = 0;
const auto epoch = std::chrono::steady_clock::now();
} // namespace

uint32_t gettickcount() {
  if (manual) return manualnow;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - epoch);
  // Start well above zero: callers treat a tick of 0 as "not set".
  return static_cast<uint32_t>(ms.count()) + 100000u;
}

void sleep(uint32_t ms) {
  if (manual) {
    manualnow += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setmanualclock(bool on, uint32_t start) {
  manual = on;
  manualnow = start;
}
bool manualclock() { return manual; }
void advanceclock(uint32_t ms) { manualnow += ms; }

} // namespace platform
