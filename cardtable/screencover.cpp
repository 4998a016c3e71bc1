/*
 * Projects table points into window pixels with the GL matrices and viewport current at the call,
 * then does plain rectangle arithmetic. A projected convex outline goes to uncoveredbands, which
 * slices the viewport into rows and asks spanat how wide the outline is at both edges of each row.
 * Other point sets become one clipped rectangle to be joined, intersected or merged. Nothing is
 * kept between calls.
 */
#include "cardtable/screencover.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace cardtable {

namespace {

// A pixel of the outline's edge that rounding may leave open stays in the rectangles.
constexpr float EDGEMARGIN = 1.5f;

// GL stores matrices column by column, so row r of column c is m[4 * c + r]. in and out must be
// separate arrays, as in is read again after out[0] is written.
void multiply(const double m[16], const double in[4], double out[4]) {
  for (int r = 0; r < 4; ++r) out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}

struct TSpan {
  float left, right;
  bool hit;
};

// Where the horizontal line at y crosses a convex outline.
TSpan spanat(const std::vector<TWinPoint>& p, float y) {
  TSpan s{0, 0, false};
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const TWinPoint &a = p[i], &b = p[(i + 1) % n];
    // An edge counts if its ends lie on different sides of y or if it starts on y. A vertex that
    // touches the line from below is thus picked up as the start of the next edge.
    if ((a.y > y) == (b.y > y) && a.y != y) continue;
    const float x = a.y == b.y ? a.x : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    const float lo = a.y == b.y ? std::min(a.x, b.x) : x, hi = a.y == b.y ? std::max(a.x, b.x) : x;
    if (!s.hit) s = {lo, hi, true};
    else s.left = std::min(s.left, lo), s.right = std::max(s.right, hi);
  }
  return s;
}

} // namespace

bool projecttowindow(const float (*points)[3], int32_t count, std::vector<TWinPoint>& out) {
  double mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  out.clear();
  for (int32_t i = 0; i < count; ++i) {
    const double obj[4] = {points[i][0], points[i][1], points[i][2], 1};
    double eye[4], clip[4];
    multiply(mv, obj, eye);
    multiply(pr, eye, clip);
    // The division below has no meaning at or behind the eye. out then holds just the points
    // before this one, so callers must go by the result.
    if (clip[3] <= 1e-6) return false;
    out.push_back({float(vp[0] + (clip[0] / clip[3] + 1) / 2 * vp[2]), float(vp[1] + (clip[1] / clip[3] + 1) / 2 * vp[3])});
  }
  return count > 0;
}

TWinRect windowbounds(const float (*points)[3], int32_t count) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  std::vector<TWinPoint> w;
  if (!projecttowindow(points, count, w)) return {vp[0], vp[1], vp[2], vp[3]};
  float x0 = w[0].x, x1 = w[0].x, y0 = w[0].y, y1 = w[0].y;
  for (const TWinPoint& p : w) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  const float lx = float(vp[0]), ly = float(vp[1]), hx = float(vp[0] + vp[2]), hy = float(vp[1] + vp[3]);
  // Clamping before the conversion keeps far-off points within the integer range. x from 10.4 to
  // 20.2 becomes 9 to 22; points wholly left of the viewport give width 0.
  const int32_t l = int32_t(std::floor(std::clamp(x0 - 1, lx, hx))), r = int32_t(std::ceil(std::clamp(x1 + 1, lx, hx)));
  const int32_t b = int32_t(std::floor(std::clamp(y0 - 1, ly, hy))), t = int32_t(std::ceil(std::clamp(y1 + 1, ly, hy)));
  return {l, b, r - l, t - b};
}

TWinRect joinrects(const TWinRect& a, const TWinRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int32_t l = std::min(a.x, b.x), r = std::max(a.x + a.w, b.x + b.w);
  const int32_t d = std::min(a.y, b.y), u = std::max(a.y + a.h, b.y + b.h);
  return {l, d, r - l, u - d};
}

TWinRect meetrects(const TWinRect& a, const TWinRect& b) {
  const int32_t l = std::max(a.x, b.x), r = std::min(a.x + a.w, b.x + b.w);
  const int32_t d = std::max(a.y, b.y), u = std::min(a.y + a.h, b.y + b.h);
  return {l, d, std::max(0, r - l), std::max(0, u - d)};
}

namespace {
int64_t area(const TWinRect& r) { return int64_t(r.w) * int64_t(r.h); }
bool empty(const TWinRect& r) { return r.w <= 0 || r.h <= 0; }

// Joins one pair worth joining; false when none is.
bool joinonepair(std::vector<TWinRect>& rects) {
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const TWinRect both = joinrects(rects[i], rects[j]);
      // Two 10 by 10 squares side by side join, 200 against 200; with a gap of 10 the joint one
      // has 300 and they stay apart.
      if (area(both) > area(rects[i]) + area(rects[j])) continue;
      rects[i] = both;
      rects.erase(rects.begin() + std::ptrdiff_t(j));
      // One join per call: the grown rectangle may now suit one already passed over.
      return true;
    }
  return false;
}
} // namespace

std::vector<TWinRect> mergerects(std::vector<TWinRect> rects) {
  std::erase_if(rects, empty);
  while (joinonepair(rects)) {
  }
  return rects;
}

std::vector<TWinRect> uncoveredbands(const std::vector<TWinPoint>& convex, const int32_t viewport[4], int32_t band) {
  const int32_t x0 = viewport[0], y0 = viewport[1], w = viewport[2], h = viewport[3];
  std::vector<TWinRect> rects;
  band = std::max(1, band);
  for (int32_t y = y0; y < y0 + h; y += band) {
    const int32_t bh = std::min(band, y0 + h - y);
    // Between two lines a convex outline covers at least from the larger left to the smaller
    // right. With lefts 20.2 and 24, rights 80 and 85 and a window 100 wide from 0, columns 0 to
    // 26 and 78 to 100 stay open.
    const TSpan lo = spanat(convex, float(y)), hi = spanat(convex, float(y + bh));
    const int32_t left = int32_t(std::ceil(std::max(lo.left, hi.left) + EDGEMARGIN));
    const int32_t right = int32_t(std::floor(std::min(lo.right, hi.right) - EDGEMARGIN));
    const int32_t l = std::clamp(left, x0, x0 + w), r = std::clamp(right, x0, x0 + w);
    if (convex.size() < 3 || !lo.hit || !hi.hit || r <= l) {
      // Open over the band's whole width: joined to the band below when that one is open too.
      if (!rects.empty() && rects.back().x == x0 && rects.back().w == w && rects.back().y + rects.back().h == y)
        rects.back().h += bh;
      else rects.push_back({x0, y, w, bh});
      continue;
    }
    if (l > x0) rects.push_back({x0, y, l - x0, bh});
    if (r < x0 + w) rects.push_back({r, y, x0 + w - r, bh});
  }
  return rects;
}

} // namespace cardtable
