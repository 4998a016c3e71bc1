// The millisecond tick count and sleeping. Everything that times anything reads gettickcount();
// a test can switch to a hand-driven clock, on which sleeping only advances the clock.
#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping like the Windows tick count.
uint32_t gettickcount();
void sleep(uint32_t ms);

// Test seam: with the manual clock on, gettickcount() returns the set value and sleep() adds to it.
void setmanualclock(bool on, uint32_t start = 100000);
bool manualclock();
void advanceclock(uint32_t ms);

} // namespace platform
