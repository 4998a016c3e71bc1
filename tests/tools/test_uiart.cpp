// The generated fonts, symbol sheet and atlas against the way the text and element drawing sample them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/atlascells.h"

namespace {

const std::string folder = std::string(DEZOD_DATA_DIR) + "/tessera/";

// A file that can't be opened gives an empty vector, not an error; the size checks in readmask and
// the tests turn that into a failure.
std::vector<uint8_t> slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Alpha of a generated mask (the loader takes the blue channel), top row first.
struct mask {
  int w = 0, h = 0;
  std::vector<uint8_t> a;
  // No bounds check: the tests assert the mask's size before they read pixels, because a failed
  // readmask leaves it 0 by 0.
  uint8_t at(int x, int y) const { return a[size_t(y) * w + x]; }
};

mask readmask(const std::string &name) {
  std::vector<uint8_t> b = slurp(folder + name);
  mask m;
  // The size test comes first so that the header bytes after it exist. Only 24 bits per pixel fit
  // the three-byte steps below.
  if (b.size() < 54 || b[0] != 'B' || b[28] != 24) return m;
  // Little-endian; the top byte is widened before its shift so that it can't run into the sign bit
  // of an int.
  auto u32 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
  m.w = int(u32(18));
  m.h = int(u32(22));
  // BMP rows are padded to a multiple of four bytes: a width of 5 takes 15 bytes of pixels and a
  // stride of 16.
  size_t stride = (size_t(m.w) * 3 + 3) & ~size_t(3);
  if (b.size() < u32(10) + stride * m.h) return mask{};
  m.a.resize(size_t(m.w) * m.h);
  // The file stores its bottom row first, so y is flipped. Blue is the first of a pixel's three
  // bytes, hence no offset after x * 3.
  for (int y = 0; y < m.h; y++)
    for (int x = 0; x < m.w; x++) m.a[size_t(y) * m.w + x] = b[u32(10) + (m.h - 1 - y) * stride + x * 3];
  return m;
}

// Each row holds 256 signed 16-bit values, low byte first, in 512 bytes; the 3072 bytes the tests
// demand make six rows.
int16_t width(const std::vector<uint8_t> &cwi, int row, int code) {
  return int16_t(cwi[row * 512 + code * 2] | cwi[row * 512 + code * 2 + 1] << 8);
}

TEST(UiArt, WidthFileCoversTheCharactersAndSlotTwoSharesSlotOne) {
  std::vector<uint8_t> cwi = slurp(folder + "f.cwi");
  ASSERT_EQ(cwi.size(), 3072u);
  for (int code = 0; code < 256; code++) EXPECT_EQ(width(cwi, 2, code), width(cwi, 1, code)) << code;
  for (int row : {0, 1, 3})
    for (int code = 32; code < 256; code++) {
      bool none = code == 127 || code == 129 || code == 141 || code == 143 || code == 144;
      // Works both ways: the listed codes must have no positive width, and every other code from
      // 32 up must have one.
      EXPECT_EQ(width(cwi, row, code) > 0, !none) << "row " << row << " code " << code;
    }
}

// Every glyph's ink lies in the window the drawing samples for its width, and no window sees another glyph's
// ink, with either row pitch the drawing uses.
TEST(UiArt, GlyphInkStaysInsideTheSampledWindows) {
  std::vector<uint8_t> cwi = slurp(folder + "f.cwi");
  ASSERT_EQ(cwi.size(), 3072u);
  const double p = 0.062383033;
  const struct {
    const char *file;
    int row;
  } sheets[] = {{"font1a.bmp", 0}, {"font2a.bmp", 1}, {"font3a.bmp", 3}};
  for (const auto &s : sheets) {
    mask m = readmask(s.file);
    ASSERT_EQ(m.w, 512) << s.file;
    ASSERT_EQ(m.h, 512) << s.file;
    for (double k : {0.0625, p}) {
      for (int code = 32; code < 256; code++) {
        // Widths are in hundredths. A stored 50 gives a window about 18 pixels wide that starts
        // 1.8 pixels left of its column.
        double w = width(cwi, s.row, code) / 100.0;
        // Codes run from the top of the sheet, v from the bottom. Code 65 is column 1, row 11 from
        // below, which at pitch 0.0625 samples about y 131 to 161.
        int col = code % 16, row = 15 - code / 16;
        double du = 1.128 * w * p, dv = 0.94 * k;
        double u0 = col * p - 0.1 * du, v0 = row * k - 0.04 * dv;
        double x0 = u0 * 512, x1 = (u0 + du) * 512, ytop = (1 - v0 - dv) * 512, ybottom = (1 - v0) * 512;
        int own = 0, foreign = 0;
        for (int y = 0; y < 512; y++)
          for (int x = 0; x < 512; x++) {
            if (m.at(x, y) < 8) continue;
            int owner = (y / 32) * 16 + int((x + 0.5) / (p * 512));
            bool inside = x + 0.5 > x0 && x + 0.5 < x1 && y + 0.5 > ytop && y + 0.5 < ybottom;
            // A code of width 0 has an empty window, so any ink in its cell counts here.
            if (owner == code && !inside) own++;
            if (owner != code && inside && w > 0) foreign++;
          }
        EXPECT_EQ(own, 0) << s.file << " code " << code << " ink outside its window";
        EXPECT_EQ(foreign, 0) << s.file << " code " << code << " window sees other ink";
      }
    }
  }
}

TEST(UiArt, SymbolSheetHoldsTheMappedSymbolsInsideTheirRectangles) {
  mask m = readmask("fonta.bmp");
  ASSERT_EQ(m.w, 512);
  ASSERT_EQ(m.h, 256);
  std::vector<int> inked(128, 0);
  int stray = 0;
  for (int y = 0; y < m.h; y++)
    for (int x = 0; x < m.w; x++) {
      if (m.at(x, y) < 8) continue;
      double u = (x + 0.5) / m.w, v = 1 - (y + 0.5) / m.h;
      // Inverts the cell layout. Pixel (40, 70) has u 0.079 and v 0.725, so column 1 and row 5
      // from below, which is cell (7 - 5) * 16 + 1 = 33.
      int col = int((u - 0.003) / 0.062), rowfrombottom = int((v - 0.034) / 0.12);
      double du = u - 0.003 - 0.062 * col, dv = v - 0.034 - 0.12 * rowfrombottom;
      // The outermost pixels can give column 16 or row 8, so this must come before the index into
      // inked. Ink in the gaps between the rectangles is stray too.
      if (col < 0 || col > 15 || rowfrombottom < 0 || rowfrombottom > 7 || du > 0.048 || dv > 0.2 * 0.3 / 0.54) {
        stray++;
        continue;
      }
      inked[(7 - rowfrombottom) * 16 + col]++;
    }
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(inked[0], 0) << "cell 0 stands for codes without a symbol";
  for (int cell : {33, 34, 94, 95, 98, 100, 102, 105, 106, 107, 109, 110, 111, 119, 120, 121, 122, 123, 124, 125, 126, 127})
    EXPECT_GT(inked[cell], 20) << "cell " << cell;
}

TEST(UiArt, AtlasHasPicturesInItsCellsAndTheMovedRegions) {
  mask m = readmask("elema.bmp");
  ASSERT_EQ(m.w, 1024);
  ASSERT_EQ(m.h, 512);
  auto coverage = [&](elemcell::texrect r) {
    int on = 0, all = 0;
    // v counts from the bottom, so v1 gives the upper edge. The border pixels are left out, and a
    // rectangle with nothing left inside yields 0, which fails the checks.
    for (int y = int((1 - r.v1) * m.h) + 1; y < int((1 - r.v0) * m.h) - 1; y++)
      for (int x = int(r.u0 * m.w) + 1; x < int(r.u1 * m.w) - 1; x++, all++) on += m.at(x, y) > 128;
    return all ? double(on) / all : 0.0;
  };
  using namespace elemcell;
  for (int c : {plainface, buttonface, menumarker, checkoff, checkon, plus, minus, pageprev, pagenext, chat, playername,
                minimize, resizegrip, movehandle, closebutton, helpbutton, selectorleft, selectorright, listup, listdown,
                iconinfo, iconok, iconsettings, iconsound, iconwarning})
    EXPECT_GT(coverage(cellrect(c)), 0.2) << "cell " << c;
  EXPECT_GT(coverage({stretchu0 + 0.03f, stretchlowv0 + 0.02f, stretchu1 - 0.03f, stretchtopv1 - 0.02f}), 0.95);
  EXPECT_GT(coverage({titleu0, titlev0, titleu1, titlev1}), 0.95);
  for (float s : {0.05f, 0.55f})
    for (float t : {0.05f, 0.55f}) EXPECT_GT(coverage(framestriprect(s, t)), 0.95);
}

// The crest of the curved panels keeps to the top of its picture, where the dialogs below leave room; the
// trim is alike in every column (only the first is sampled) and ends white, so it meets the untextured
// panel without a seam.
TEST(UiArt, CurvedPanelCrestKeepsToTheTopAndTheTrimEndsWhite) {
  mask crest = readmask("logoa.bmp");
  ASSERT_EQ(crest.w, 512);
  ASSERT_EQ(crest.h, 512);
  auto covered = [&](int y0, int y1) {
    int on = 0;
    for (int y = y0; y < y1; y++)
      for (int x = 0; x < crest.w; x++) on += crest.at(x, y) > 128;
    return double(on) / ((y1 - y0) * crest.w);
  };
  // Rows count from the top, over the full width. The lower part may hold faint pixels up to 128,
  // but not one above.
  EXPECT_GT(covered(20, 150), 0.8);
  EXPECT_EQ(covered(200, 512), 0.0);

  mask trim = readmask("logo2.bmp");  // the blue channel, as a grey picture
  ASSERT_GT(trim.w, 0);
  for (int y = 0; y < trim.h; y++)
    for (int x = 1; x < trim.w; x++) ASSERT_EQ(trim.at(x, y), trim.at(0, y)) << "row " << y;
  // The last row is the bottom of the picture; the darker value a quarter of the way down shows
  // that the trim isn't white throughout.
  EXPECT_EQ(trim.at(0, trim.h - 1), 255);
  EXPECT_LT(trim.at(0, trim.h / 4), 200);
}

}  // namespace
