// When the pointer's card is looked for, and when the pointer has not moved since.
#pragma once
#include <cstdint>

namespace shell {

// Frames between two pick tests at the smoothed frame rate fps: 4 above 105, 3 above 65, 2 above 45, else 1.
int32_t picktestinterval(double fps);
// Does the frame numbered frame run the pick test at fps?
bool picktestdue(int64_t frame, double fps);
// The pointer at two-pixel steps as one key; no two places of a window up to 131,070 by 65,534
// pixels share one.
int32_t cursorkey(int32_t x, int32_t y);

} // namespace shell
