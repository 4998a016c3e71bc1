// Projection values shared by the form, its input model and the table drawing.
#pragma once
#include <cstdint>

namespace framework {

extern double projaspect;  // aspect of the projection in effect
extern int32_t fieldofview; // 47 once the form exists
extern int32_t viewportx, viewporty, viewportw, viewporth;

} // namespace framework
