// Classification of a window's shape into the aspect classes the layout knows.
#pragma once
#include <cstdint>

namespace framework {

enum class TAspect { free, a169, a1610, a43, a54 };

struct TAspectClass {
  TAspect aspect = TAspect::a43;
  float ratio = 1.3333334f;
  int32_t extendx = 2, extendy = 1, shifty = 0;
};

// width x height of the window; projaspect is the projection aspect in effect (for the free
// class's extensions).
TAspectClass classifyaspect(int32_t width, int32_t height, double projaspect);

} // namespace framework
