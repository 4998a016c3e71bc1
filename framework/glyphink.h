// Where a glyph sheet is inked. A glyph's quad samples a rectangle of its sheet that is mostly
// empty; drawn over only the part where ink can show, it paints the same picture with far fewer
// pixels to fill.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace framework {

// A part of a glyph's quad, as fractions of its width (x) and height (y) from the quad's first corner.
struct TInkSpan {
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Where a sheet is inked, one bit a texel: made from its pixels (rows from the bottom as uploaded,
// alpha last in each pixel of `channels` bytes), which it does not keep; sampled bilinearly with
// repeat wrap. Apart from that, where its letters are: the light ink, without the dark shadow each
// glyph carries down and right of it, which a centred text is placed by.
class TGlyphSheet {
public:
  TGlyphSheet() = default;
  TGlyphSheet(const uint8_t* pixels, size_t size, int width, int height, int channels = 1);
  TGlyphSheet(const std::vector<uint8_t>& pixels, int width, int height, int channels = 1)
      : TGlyphSheet(pixels.data(), pixels.size(), width, height, channels) {}
  bool loaded() const { return w > 0 && h > 0; }

  // The part of the quad showing the texture rectangle u0 .. u0 + du, v0 .. v0 + dv outside which
  // every sample is fully transparent; the whole quad when nothing is known of the sheet.
  TInkSpan span(float u0, float v0, float du, float dv) const;
  // The same for the letter's light ink alone.
  TInkSpan letterspan(float u0, float v0, float du, float dv) const;

private:
  using TBits = std::vector<uint64_t>; // row by row, each row a whole number of words
  TInkSpan spanof(const TBits& plane, float u0, float v0, float du, float dv) const;
  bool set(const TBits& plane, int x, int y) const;
  TBits inked, lit;
  int w = 0, h = 0, rowwords = 0;
};

// The spans of one font's glyphs, found on first use. A code's rectangle is the same on every call
// for one row pitch of the sheet, so a span is kept per code and pitch.
class TGlyphInk {
public:
  void setsheet(TGlyphSheet s);
  bool sheetloaded() const { return sheet.loaded(); }
  TInkSpan span(uint8_t code, bool tallrows, float u0, float v0, float du, float dv);
  TInkSpan letterspan(uint8_t code, bool tallrows, float u0, float v0, float du, float dv);

private:
  struct TKept {
    TInkSpan span;
    bool known = false;
  };
  TGlyphSheet sheet;
  TKept spans[2][256], letterspans[2][256];
};

} // namespace framework
