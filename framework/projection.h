// Projection values shared by the form, its input model and the table drawing.
#pragma once
#include <cstdint>

namespace framework {

extern double projaspect;  // aspect of the projection in effect
extern int32_t fieldofview; // 47 once the form exists
extern int32_t viewportx, viewporty, viewportw, viewporth;

// The vertical field of view (degrees) of the table's perspective for a projection aspect: 3/4 of
// the form's field, opened up on a window narrower than 4:3 so that it keeps the horizontal field
// of a 4:3 view and the side seats stay in the picture.
double verticalfield(double aspect);
// Multiplies the current matrix by the table's perspective for the aspect (4:3 when it is none).
void tableperspective(double aspect);

// A picture's rectangle in the arguments of `TTSRApplication::drawsprite`.
struct TSpriteRect {
  float x, y, width, height;
};
// The rectangle grown, where it falls short, to cover the whole view of the table's perspective for
// the projection aspect in effect: a backdrop then leaves no strip of the cleared screen at any size.
TSpriteRect coveringview(TSpriteRect r);

} // namespace framework
