// What the opaque cloth covers on the screen, so that the room behind it is drawn only where it
// shows: the cloth's outline in window coordinates and the window's bands it leaves open.
#pragma once
#include <cstdint>
#include <vector>

namespace cardtable {

struct TWinPoint {
  float x, y; // window pixels, y up from the bottom row as GL counts them
};

struct TWinRect {
  int32_t x, y, w, h;
};

// Window coordinates of points (x, y, z) under the current modelview, projection and viewport;
// false when a point lies at or behind the eye, where the outline cannot be trusted, or none is given.
bool projecttowindow(const float (*points)[3], int32_t count, std::vector<TWinPoint>& out);

// The parts of the viewport (x, y, w, h) outside a convex outline, as rectangles of bands `band`
// rows high: a band's middle part is left out only where the outline covers it over the band's
// whole height (with a pixel to spare), so the rectangles and the outline together cover every pixel.
std::vector<TWinRect> uncoveredbands(const std::vector<TWinPoint>& convex, const int32_t viewport[4], int32_t band);

// The window rectangle around points (x, y, z) under the current matrices, a pixel wider on each
// side, clipped to the viewport; the whole viewport when a point lies at or behind the eye.
TWinRect windowbounds(const float (*points)[3], int32_t count);
// The smallest rectangle holding both (an empty one, w or h 0, holds nothing).
TWinRect joinrects(const TWinRect& a, const TWinRect& b);
// The rectangle both hold (w or h 0 when they do not meet).
TWinRect meetrects(const TWinRect& a, const TWinRect& b);
// Rectangles covering at least the given ones: two are joined where their joint rectangle is no
// larger than the two apart, so that overlapping ones are not filled twice. Empty ones are dropped.
std::vector<TWinRect> mergerects(std::vector<TWinRect> rects);

} // namespace cardtable
