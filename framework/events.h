// Codes of the event channel: negative codes are system events, positive ones dialog numbers.
#pragma once
#include <cstdint>

namespace framework {

enum : int32_t {
  EV_INIT = -1,
  EV_FRAME = -2,
  EV_MOUSEDOWN = -3,
  EV_LOADTEXTURES = -4,
  EV_CLOSE = -5,
  EV_STARTED = -7,
  EV_KEYDOWN = -8,
  EV_OPTIONSCLOSED = -9,
  EV_DISPLAYCHANGED = -10,
  EV_ELEMENTPRESS = -12,
  EV_ELEMENTENTER = -13,
  EV_ELEMENTLEAVE = -14,
  EV_BENCHMARK = -15,
  EV_SPLASH = -17,
  EV_SPLASHEND = -18,
  EV_WHEEL = -19,
  EV_RELAYOUT = -22,
  EV_TEXTINPUT = -88,
};

// Argument of EV_FRAME: from the main loop, or from a nested (modal) loop.
constexpr int32_t FRAME_MAINLOOP = -2, FRAME_NESTED = 0;

} // namespace framework
