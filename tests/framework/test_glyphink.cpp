// The inked part of a glyph's rectangle: every texel a bilinear sample of the rectangle can reach
// lies inside it (across the sheet's wrap too), and nothing else does.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/glyphink.h"

using namespace framework;

namespace {
constexpr int SIDE = 32;

TGlyphSheet sheetwith(std::initializer_list<std::pair<int, int>> inked) {
  std::vector<uint8_t> alpha(SIDE * SIDE, 0);
  for (const auto& [x, y] : inked) alpha[static_cast<size_t>(y * SIDE + x)] = 1;
  return {std::move(alpha), SIDE, SIDE};
}

float texel(float t) { return t / SIDE; }
} // namespace

TEST(GlyphInk, TheSpanReachesAsFarAsTheSamplesThatReadInk) {
  // The rectangle covers texels 8 .. 16 across and 4 .. 12 up; x, y are in texels.
  const struct {
    const char* name;
    std::initializer_list<std::pair<int, int>> ink;
    TInkSpan expected;
  } cases[] = {
      {"one texel inside", {{10, 6}}, {(9.45f - 8) / 8, (11.55f - 8) / 8, (5.45f - 4) / 8, (7.55f - 4) / 8}},
      {"two texels span both", {{9, 5}, {13, 10}}, {(8.45f - 8) / 8, (14.55f - 8) / 8, (4.45f - 4) / 8, (11.55f - 4) / 8}},
      // Texel 16 starts where the rectangle ends, but samples in its last half texel read it.
      {"just past the right edge", {{16, 6}}, {(15.45f - 8) / 8, 1, (5.45f - 4) / 8, (7.55f - 4) / 8}},
      {"below the rectangle's reach", {{10, 2}}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TInkSpan s = sheetwith(c.ink).span(texel(8), texel(4), texel(8), texel(8));
    if (c.expected.empty()) {
      EXPECT_TRUE(s.empty());
      continue;
    }
    EXPECT_NEAR(s.x0, c.expected.x0, 1e-5);
    EXPECT_NEAR(s.x1, c.expected.x1, 1e-5);
    EXPECT_NEAR(s.y0, c.expected.y0, 1e-5);
    EXPECT_NEAR(s.y1, c.expected.y1, 1e-5);
  }
}

TEST(GlyphInk, ARectangleOverTheSheetsEdgeFindsTheInkItWrapsTo) {
  // From texel -2 to 6: texel 31 is read at -1.
  const TInkSpan s = sheetwith({{31, 3}}).span(texel(-2), texel(0), texel(8), texel(8));
  ASSERT_FALSE(s.empty());
  EXPECT_NEAR(s.x0, (-1.55f + 2) / 8, 1e-5);
  EXPECT_NEAR(s.x1, (0.55f + 2) / 8, 1e-5);
}

TEST(GlyphInk, WithoutASheetTheWholeQuadIsDrawn) {
  const TInkSpan s = TGlyphSheet{}.span(0, 0, 0.5f, 0.5f);
  EXPECT_EQ(s.x0, 0);
  EXPECT_EQ(s.x1, 1);
  EXPECT_EQ(s.y0, 0);
  EXPECT_EQ(s.y1, 1);
  // A plane that is not the size it claims is no sheet either.
  EXPECT_EQ(TGlyphSheet(std::vector<uint8_t>(10, 1), SIDE, SIDE).span(0, 0, 0.5f, 0.5f).x1, 1);
}

TEST(GlyphInk, AFontKeepsTheSpanOfEachCodeAndRowPitch) {
  TGlyphInk ink;
  ink.setsheet(sheetwith({{10, 6}}));
  const TInkSpan first = ink.span('A', false, texel(8), texel(4), texel(8), texel(8));
  EXPECT_FALSE(first.empty());
  EXPECT_FLOAT_EQ(ink.span('A', false, texel(20), texel(20), texel(8), texel(8)).x0, first.x0);
  EXPECT_TRUE(ink.span('A', true, texel(20), texel(20), texel(8), texel(8)).empty());
  ink.setsheet(sheetwith({}));
  EXPECT_TRUE(ink.span('A', false, texel(8), texel(4), texel(8), texel(8)).empty()) << "a new sheet forgets the spans";
}

TEST(GlyphInk, OnlyTheAlphaOfEachPixelCountsAsInk) {
  // Four bytes a pixel, rows wider than one word of the sheet's bit rows.
  constexpr int W = 70, H = 8;
  std::vector<uint8_t> rgba(static_cast<size_t>(W * H * 4), 0);
  const auto pixel = [&](int x, int y) { return rgba.begin() + (y * W + x) * 4; };
  for (int x = 0; x < W; ++x) pixel(x, 2)[0] = 255; // coloured, but fully transparent
  pixel(66, 5)[3] = 1;
  const TGlyphSheet sheet(rgba, W, H, 4);
  const TInkSpan s = sheet.span(60.0f / W, 0, 8.0f / W, 1);
  ASSERT_FALSE(s.empty());
  EXPECT_NEAR(s.x0, (65.45f - 60) / 8, 1e-5);
  EXPECT_NEAR(s.x1, (67.55f - 60) / 8, 1e-5);
  EXPECT_NEAR(s.y0, 4.45f / H, 1e-5);
  EXPECT_TRUE(sheet.span(0, 1.0f / H, 8.0f / W, 2.0f / H).empty()) << "colour without alpha is no ink";
}

// A glyph is drawn white over its black shadow down and right: the letter is where the white
// covers, whatever the shadow adds; a sheet without colour is white.
TEST(GlyphInk, TheLetterLeavesOutTheShadowButNotItsOwnFaintEdges) {
  constexpr int W = 16, H = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(W * H * 4), 0);
  const auto pixel = [&](int x, int y, uint8_t light, uint8_t alpha) {
    const auto p = rgba.begin() + (y * W + x) * 4;
    p[0] = p[1] = p[2] = light, p[3] = alpha;
  };
  pixel(4, 1, 255, 60);  // the letter's faint left edge: white, little cover
  pixel(5, 1, 255, 255); // its body
  pixel(6, 1, 140, 110); // its faint right edge over the shadow: white covers a quarter
  pixel(7, 1, 0, 90);    // shadow alone
  pixel(8, 2, 20, 40);   // shadow with a trace of colour spread into it
  const TGlyphSheet sheet(rgba, W, H, 4);
  const TInkSpan all = sheet.span(0, 0, 1, 1), letter = sheet.letterspan(0, 0, 1, 1);
  EXPECT_NEAR(all.x0, 3.45f / W, 1e-5);
  EXPECT_NEAR(all.x1, 9.55f / W, 1e-5);
  EXPECT_NEAR(letter.x0, 3.45f / W, 1e-5);
  EXPECT_NEAR(letter.x1, 7.55f / W, 1e-5);
  EXPECT_NEAR(letter.y1, 2.55f / H, 1e-5);
  const TGlyphSheet plain(std::vector<uint8_t>{0, 0, 200, 0}, 4, 1);
  EXPECT_NEAR(plain.letterspan(0, 0, 1, 1).x0, plain.span(0, 0, 1, 1).x0, 1e-6);
  EXPECT_NEAR(plain.letterspan(0, 0, 1, 1).x1, plain.span(0, 0, 1, 1).x1, 1e-6);
}
