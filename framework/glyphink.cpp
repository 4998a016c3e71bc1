#include "framework/glyphink.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace framework {

namespace {
// Rounding in the rasteriser's interpolation must never cut ink off: the span reaches this many
// texels further.
constexpr float INKMARGIN = 0.05f;
// A texel belongs to a letter where its light colour covers at least an eighth of it.
constexpr int LETTERCOVERAGE = 255 * 255 / 8;

float fraction(float t, float t0, float dt) { return std::clamp((t - t0) / dt, 0.0f, 1.0f); }
} // namespace

TGlyphSheet::TGlyphSheet(const uint8_t* pixels, size_t size, int width, int height, int channels) {
  if (!pixels || channels < 1 || width <= 0 || height <= 0 ||
      size != static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
    return;
  w = width, h = height, rowwords = (w + 63) / 64;
  inked.assign(static_cast<size_t>(rowwords) * static_cast<size_t>(h), 0);
  lit = inked;
  const uint8_t* pixel = pixels;
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(rowwords);
    for (int x = 0; x < w; ++x, pixel += channels) {
      const int alpha = pixel[channels - 1];
      // A sheet without colour is white; the light colour's coverage tells the letter
      // from its black shadow, the same at every edge of the glyph.
      const int light = channels >= 3 ? std::max({pixel[0], pixel[1], pixel[2]}) : channels == 2 ? pixel[0] : 255;
      const uint64_t bit = uint64_t{1} << (x % 64);
      if (alpha != 0) inked[row + static_cast<size_t>(x / 64)] |= bit;
      if (light * alpha >= LETTERCOVERAGE) lit[row + static_cast<size_t>(x / 64)] |= bit;
    }
  }
}

bool TGlyphSheet::set(const TBits& plane, int x, int y) const {
  const int wx = ((x % w) + w) % w, wy = ((y % h) + h) % h;
  const uint64_t word = plane[static_cast<size_t>(wy) * static_cast<size_t>(rowwords) + static_cast<size_t>(wx / 64)];
  return (word >> (wx % 64)) & 1;
}

TInkSpan TGlyphSheet::span(float u0, float v0, float du, float dv) const { return spanof(inked, u0, v0, du, dv); }
TInkSpan TGlyphSheet::letterspan(float u0, float v0, float du, float dv) const { return spanof(lit, u0, v0, du, dv); }

TInkSpan TGlyphSheet::spanof(const TBits& plane, float u0, float v0, float du, float dv) const {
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
      if (set(plane, x, y)) {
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
  for (auto* kept : {&spans, &letterspans})
    for (auto& row : *kept) std::fill(std::begin(row), std::end(row), TKept{});
}

TInkSpan TGlyphInk::span(uint8_t code, bool tallrows, float u0, float v0, float du, float dv) {
  TKept& k = spans[tallrows ? 1 : 0][code];
  if (!k.known) k = {sheet.span(u0, v0, du, dv), true};
  return k.span;
}

TInkSpan TGlyphInk::letterspan(uint8_t code, bool tallrows, float u0, float v0, float du, float dv) {
  TKept& k = letterspans[tallrows ? 1 : 0][code];
  if (!k.known) k = {sheet.letterspan(u0, v0, du, dv), true};
  return k.span;
}

} // namespace framework
