#include "shell/cardpicking.h"

namespace shell {

int32_t picktestinterval(double fps) {
  if (fps > 105) return 4;
  if (fps > 65) return 3;
  if (fps > 45) return 2;
  return 1;
}

bool picktestdue(int64_t frame, double fps) { return frame % picktestinterval(fps) == 0; }

int32_t cursorkey(int32_t x, int32_t y) {
  constexpr uint32_t ROWSTRIDE = 1u << 16;
  return int32_t(uint32_t(x / 2) % ROWSTRIDE + uint32_t(y / 2) * ROWSTRIDE);
}

} // namespace shell
