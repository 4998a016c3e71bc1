/*
 * Compares height divided by width with five known shapes and takes the nearest. Tolerances send
 * odd windows to the free class. The class then picks the extensions: fixed for 16:9 and 16:10,
 * computed from projaspect for free, the struct's defaults for the rest.
 */
#include "framework/aspect.h"

#include <algorithm>
#include <cmath>

#include "platform/sysutils.h"

namespace framework {

TAspectClass classifyaspect(int32_t width, int32_t height, double projaspect) {
  TAspectClass c;
  if (width <= 0 || height <= 0) return c;
  const double r = static_cast<double>(height) / width;
  const double d1 = std::fabs(r - 0.75), d2 = std::fabs(r - 0.5625), d3 = std::fabs(r - 0.5859375),
               d4 = std::fabs(r - 0.625), d5 = std::fabs(r - 0.8);
  const double wh = static_cast<double>(width) / height;
  const auto limited = [&] { return static_cast<float>(std::clamp(wh, 1.25, 2.0)); };

  // 1280 x 1024 gives 0.8, only 0.05 from 0.75, so it gets past this test to the 5:4 branch.
  if (d1 > 0.06 && d2 > 0.06 && d3 > 0.06 && d4 > 0.06) {
    c.aspect = TAspect::free;
    c.ratio = limited();
  } else if (d3 < d4 && d3 < d2) {
    c.aspect = TAspect::free;
    c.ratio = static_cast<float>(wh);
  } else if (d5 < d4 && d5 < d1 && d5 < d2) {
    c.aspect = TAspect::a54;
    c.ratio = 1.25f;
  } else if (d1 < d4 && d1 < d2) {
    c.aspect = TAspect::a43;
    c.ratio = 1.3333334f;
  } else if (d2 < d4) {
    c.aspect = TAspect::a169;
    c.ratio = 1.7777778f;
  } else if (d4 < 0.015) {
    c.aspect = TAspect::a1610;
    c.ratio = 1.6f;
  } else {
    c.aspect = TAspect::free;
    c.ratio = limited();
  }

  switch (c.aspect) {
  case TAspect::free: {
    // A projaspect of 1.4815 gives p = 3.5556 and so 140, 110 and -30, the 16:9 values.
    const double p = projaspect * 2.4;
    c.extendx = platform::pround(78.75 * p - 140);
    c.extendy = platform::pround(61.875 * p - 110);
    c.shifty = platform::pround(-16.875 * p + 30);
    break;
  }
  case TAspect::a169: c.extendx = 140; c.extendy = 110; c.shifty = -30; break;
  case TAspect::a1610: c.extendx = 90; c.extendy = 68; c.shifty = -20; break;
  default: break;
  }
  return c;
}

} // namespace framework
