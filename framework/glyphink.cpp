#include "framework/glyphink.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace framework {

namespace {
// Rounding in the rasteriser's interpolation must never cut ink off: the span reaches this many
// texels further.
constexpr float INKMARGIN = 0.05f;

float fraction(float t, float t0, float dt) { return std::clamp((t - t0) / dt, 0.0f, 1.0f); }
} // namespace

TGlyphSheet::TGlyphSheet(std::vector<uint8_t> pixels, int width, int height, int perpixel)
    : bytes(std::move(pixels)), w(width), h(height), channels(perpixel) {
  if (channels < 1 || w <= 0 || h <= 0 ||
      bytes.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels))
    w = h = 0;
}

bool TGlyphSheet::inked(int x, int y) const {
  const int wx = ((x % w) + w) % w, wy = ((y % h) + h) % h;
  const size_t pixel = static_cast<size_t>(wy) * static_cast<size_t>(w) + static_cast<size_t>(wx);
  return bytes[pixel * static_cast<size_t>(channels) + static_cast<size_t>(channels - 1)] != 0;
}

TInkSpan TGlyphSheet::span(float u0, float v0, float du, float dv) const {
  if (!loaded() || du <= 0 || dv <= 0) return {};
  // In texel units a sample at X reads the texels floor(X - 0.5) and the one after it, so texel j
  // shows for X in [j - 0.5, j + 1.5).
  const float X0 = u0 * static_cast<float>(w), X1 = (u0 + du) * static_cast<float>(w);
  const float Y0 = v0 * static_cast<float>(h), Y1 = (v0 + dv) * static_cast<float>(h);
  const int jx0 = static_cast<int>(std::floor(X0 - 0.5f)), jx1 = static_cast<int>(std::floor(X1 + 0.5f));
  const int jy0 = static_cast<int>(std::floor(Y0 - 0.5f)), jy1 = static_cast<int>(std::floor(Y1 + 0.5f));
  int minx = jx1 + 1, maxx = jx0 - 1, miny = jy1 + 1, maxy = jy0 - 1;
  for (int y = jy0; y <= jy1; ++y)
    for (int x = jx0; x <= jx1; ++x)
      if (inked(x, y)) {
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
      }
  if (maxx < minx) return {0, 0, 0, 0};
  const float dX = X1 - X0, dY = Y1 - Y0;
  return {fraction(static_cast<float>(minx) - 0.5f - INKMARGIN, X0, dX),
          fraction(static_cast<float>(maxx) + 1.5f + INKMARGIN, X0, dX),
          fraction(static_cast<float>(miny) - 0.5f - INKMARGIN, Y0, dY),
          fraction(static_cast<float>(maxy) + 1.5f + INKMARGIN, Y0, dY)};
}

void TGlyphInk::setsheet(TGlyphSheet s) {
  sheet = std::move(s);
  for (auto& row : known) std::fill(std::begin(row), std::end(row), false);
}

TInkSpan TGlyphInk::span(uint8_t code, bool tallrows, float u0, float v0, float du, float dv) {
  const int pitch = tallrows ? 1 : 0;
  if (!known[pitch][code]) {
    spans[pitch][code] = sheet.span(u0, v0, du, dv);
    known[pitch][code] = true;
  }
  return spans[pitch][code];
}

} // namespace framework
