// Texture fonts font1..font3 with the width file f.cwi, and the symbol sheet font.bmp.
//
// Glyph sheets are 512 x 512, 16 x 16 cells; code c sits in column c mod 16, row c div 16 counted from the top
// of the picture. The text drawing samples a glyph of width w (f.cwi value / 100) from
//   u = col * 0.062383033 - 0.1128 * w * 0.062383033 .. col * 0.062383033 + 1.0152 * w * 0.062383033
//   v = row * k - 0.0376 * k .. row * k + 0.9024 * k    (k = 0.0625, or 0.062383033 in two games)
// and advances by 0.756 of the quad width, which stands for 1.128 * w cells of the sheet. So a glyph's
// ink starts at its cell's left edge, the cell pitch across is 0.062383033 of the sheet, and a width of w
// advances 0.8528 * w cell pitches. The quad is wider than the sampled texture by 1.106 * text scale *
// width factor of the slot; the glyphs are drawn condensed by the inverse so that they look true on screen.
#include "uiart.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace uiart {

namespace {

constexpr int sheet = 512;
constexpr double pitchu = 0.062383033;
constexpr double pitch = pitchu * sheet;  // 31.94 pixels
constexpr double rowh = sheet / 16.0;
constexpr double advpercell = 0.756 * 1.128;
constexpr double textscale = 1.18;
constexpr double em = 23.0;
constexpr double baseline = 27.0;  // from the top of the cell
// Ink must stay inside what the drawing samples, in both row pitches.
constexpr double inktop = 4.0, inkbottom = 32.0, inkright = 28.0;

// Windows-1252 codes 128..159 in Unicode; 0 = no character.
const uint32_t cp1252hi[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t unicodeof(int code) {
  if (code >= 128 && code < 160) return cp1252hi[code - 128];
  if (code == 127) return 0;
  if (code == 173) return '-';  // a soft hyphen is only ever shown where a line breaks
  return uint32_t(code);
}

struct slotdef {
  const char *file;
  bool bold;
  double widthfactor;
};

// Slots 0, 1 (shared by 2) and 3 of the text drawing.
const slotdef slots[3] = {{"font1", true, 0.96}, {"font2", false, 1.0}, {"font3", true, 0.89}};

struct fontsheet {
  canvas c{sheet, sheet};
  int16_t widths[256] = {};
  int clipped = 0;
};

// Draws an alpha bitmap in white at an integer pixel position over a soft shadow down and right, which keeps
// light text readable on light ground; everything stays inside the rows the drawing samples.
void blit(fontsheet &fs, const FT_Bitmap &bm, int left, int top, double y0, double right) {
  if (bm.width == 0 || bm.rows == 0) return;
  const int pad = 2;
  int w = int(bm.width) + pad, h = int(bm.rows) + pad;
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
  std::vector<unsigned char> glyph(size_t(stride) * h), shade(size_t(stride) * h);
  auto inside = [&](int y) { return top + y >= y0 + inktop - 0.5 && top + y < y0 + inkbottom; };
  for (int y = 0; y < int(bm.rows); y++)
    for (int x = 0; x < int(bm.width); x++) {
      unsigned char v = bm.buffer[y * bm.pitch + x];
      if (!inside(y) && v) {
        fs.clipped++;
        v = 0;
      }
      glyph[size_t(y) * stride + x] = v;
    }
  const struct {
    int dx, dy;
    double k;
  } taps[] = {{1, 1, 0.30}, {2, 2, 0.14}, {1, 2, 0.12}, {2, 1, 0.12}};
  for (int y = 0; y < h; y++) {
    if (!inside(y)) continue;
    for (int x = 0; x < w; x++) {
      if (left + x + 0.5 >= right) break;  // the shadow is cut where the drawing stops sampling, not in a neighbour
      double clear = 1;
      for (const auto &t : taps) {
        int sx = x - t.dx, sy = y - t.dy;
        if (sx >= 0 && sy >= 0 && sx < int(bm.width) && sy < int(bm.rows))
          clear *= 1 - t.k * glyph[size_t(sy) * stride + sx] / 255.0;
      }
      shade[size_t(y) * stride + x] = static_cast<unsigned char>(std::lround((1 - clear) * 255));
    }
  }
  cairo_surface_t *s8 = cairo_image_surface_create_for_data(shade.data(), CAIRO_FORMAT_A8, w, h, stride);
  cairo_set_source_rgb(fs.c.cr, 0, 0, 0);
  cairo_mask_surface(fs.c.cr, s8, left, top);
  cairo_surface_destroy(s8);
  cairo_surface_t *a8 = cairo_image_surface_create_for_data(glyph.data(), CAIRO_FORMAT_A8, w, h, stride);
  cairo_set_source_rgb(fs.c.cr, 1, 1, 1);
  cairo_mask_surface(fs.c.cr, a8, left, top);
  cairo_surface_destroy(a8);
}

void rendersheet(fontsheet &fs, const slotdef &def) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType does not start");
  FT_Face face;
  const std::string &file = def.bold ? fontbold : fontregular;
  if (FT_New_Face(lib, file.c_str(), 0, &face)) throw std::runtime_error("cannot open font " + file);
  FT_Set_Char_Size(face, 0, FT_F26Dot6(em * 64), 72, 72);
  const double condense = 1.0 / (1.10607 * textscale * def.widthfactor);

  for (int code = 32; code < 256; code++) {
    double x0 = (code % 16) * pitch, y0 = (code / 16) * rowh;
    if (code >= 152 && code <= 159) {
      // Suit glyphs: clubs, spades, hearts, diamonds, then acorns, leaves, hearts, bells of the German deck.
      double size = em * 0.78, adv = (size + em * 0.16) * condense;
      cairo_save(fs.c.cr);
      cairo_translate(fs.c.cr, x0 + 0.6 + em * 0.05 * condense, y0 + baseline - size);
      cairo_scale(fs.c.cr, condense, 1);
      cairo_save(fs.c.cr);
      cairo_translate(fs.c.cr, 1.2 / condense, 1.2);  // the same soft shadow as the letters
      cairo_set_fill_rule(fs.c.cr, CAIRO_FILL_RULE_WINDING);
      suitpath(fs.c.cr, code - 152, 0, 0, size);
      cairo_set_source_rgba(fs.c.cr, 0, 0, 0, 0.35);
      cairo_fill(fs.c.cr);
      cairo_restore(fs.c.cr);
      fillsuit(fs.c.cr, code - 152, 0, 0, size, true);
      cairo_restore(fs.c.cr);
      fs.widths[code] = int16_t(std::lround(100 * adv / (advpercell * pitch)));
      continue;
    }
    uint32_t uc = unicodeof(code);
    if (!uc) continue;
    FT_UInt gi = FT_Get_Char_Index(face, uc);
    if (!gi) continue;
    double xs = condense;
    for (int attempt = 0; attempt < 4; attempt++) {
      FT_Matrix m = {FT_Fixed(xs * 65536), 0, 0, 0x10000};
      FT_Vector d = {0, 0};
      FT_Set_Transform(face, &m, &d);
      if (FT_Load_Glyph(face, gi, FT_LOAD_TARGET_LIGHT) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT))
        throw std::runtime_error("glyph does not render");
      FT_GlyphSlot g = face->glyph;
      double adv = g->linearHoriAdvance / 65536.0 * xs;
      double margin = 0.5 - std::fmin(0.0, double(g->bitmap_left));
      double inkw = g->bitmap_left + double(g->bitmap.width) + margin;
      if (g->bitmap.width > 0 && inkw > inkright && attempt < 3) {
        xs *= (inkright - 0.8) / inkw;  // the widest signs are narrowed to their cell
        continue;
      }
      // Narrow letters with wide accents get the width their ink needs, or the drawing would cut them.
      double cells = std::fmax(adv / advpercell, (inkw + 0.2) / 1.0152) / pitch;
      // Place on whole pixels: the pen's fraction goes into the outline.
      double penx = x0 + margin;
      double ix = std::floor(penx);
      FT_Vector frac = {FT_Pos((penx - ix) * 64), 0};
      FT_Set_Transform(face, &m, &frac);
      FT_Load_Glyph(face, gi, FT_LOAD_TARGET_LIGHT);
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT);
      g = face->glyph;
      int before = fs.clipped;
      int top = int(y0 + baseline) - g->bitmap_top;
      // A sign that reaches below the cell (the long bar) moves up where there is room.
      int below = top + int(g->bitmap.rows) - int(y0 + inkbottom), room = top - int(std::ceil(y0 + inktop));
      if (below > 0 && room > 0) top -= std::min(below, room);
      double w = std::ceil(100 * cells) / 100;
      blit(fs, g->bitmap, int(ix) + g->bitmap_left, top, y0, x0 + std::fmin(1.0152 * w * pitch, inkright + 1.5));
      if (fs.clipped != before) std::fprintf(stderr, "uiart: %s: glyph %d cut by %d pixels\n", def.file, code, fs.clipped - before);
      fs.widths[code] = int16_t(std::lround(100 * w));
      break;
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

}  // namespace

void makefonts(const std::string &dir) {
  std::vector<uint8_t> cwi(3072, 0);
  auto putrow = [&](int row, const int16_t *w) {
    for (int i = 0; i < 256; i++) {
      cwi[size_t(row) * 512 + i * 2] = uint8_t(w[i] & 255);
      cwi[size_t(row) * 512 + i * 2 + 1] = uint8_t((uint16_t(w[i]) >> 8) & 255);
    }
  };
  const int rowof[3] = {0, 1, 3};
  for (int s = 0; s < 3; s++) {
    fontsheet fs;
    rendersheet(fs, slots[s]);
    // Codes 2 and 3 are symbols measured by their width entry; this gives them a suit's width.
    fs.widths[2] = fs.widths[3] = 56;
    if (fs.clipped) std::fprintf(stderr, "uiart: %s: %d glyph pixels outside their cells\n", slots[s].file, fs.clipped);
    writebmp(fs.c, dir + slots[s].file + ".bmp", true);
    putrow(rowof[s], fs.widths);
    if (s == 1) putrow(2, fs.widths);
  }
  FILE *f = std::fopen((dir + "f.cwi").c_str(), "wb");
  if (!f || std::fwrite(cwi.data(), 1, cwi.size(), f) != cwi.size()) throw std::runtime_error("cannot write f.cwi");
  std::fclose(f);
}

// ---------------------------------------------------------------------------------------------------------
// Symbol sheet: 512 x 256. Cell i is sampled from u = 0.003 + 0.062 * (i mod 16), 0.048 wide, and
// v = 0.034 + 0.12 * (7 - i div 16), 0.1111 high (v from the bottom).

namespace {

constexpr int symw = 512, symh = 256;

struct box {
  double x, y, w, h;
};

box symbox(int cell) {
  int col = cell % 16, q = cell / 16;
  double v0 = 0.034 + 0.12 * (7 - q), dv = 0.2 * 0.3 / 0.54;
  return {(0.003 + 0.062 * col) * symw, (1 - v0 - dv) * symh, 0.048 * symw, dv * symh};
}

void chevron(cairo_t *cr, double cx, double cy, double s, bool right) {
  double d = right ? 1 : -1;
  cairo_move_to(cr, cx - d * s * 0.22, cy - s * 0.42);
  cairo_line_to(cr, cx + d * s * 0.26, cy);
  cairo_line_to(cr, cx - d * s * 0.22, cy + s * 0.42);
  cairo_set_line_width(cr, s * 0.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void star(cairo_t *cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; i++) {
    double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// Draws one symbol into the square (x, y, s); ink takes the current source, strokes and fills as needed.
void symbol(cairo_t *cr, int cell, double x, double y, double s, bool shadow) {
  double cx = x + s / 2, cy = y + s / 2;
  auto ink = [&](rgb c) {
    if (shadow) cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    else setrgb(cr, c);
  };
  cairo_new_path(cr);
  switch (cell) {
    case 33:
    case 34:
      ink({1, 1, 1});
      chevron(cr, cx, cy, s * 0.9, cell == 33);
      cairo_stroke(cr);
      break;
    case 94:  // ready
      ink({0.62, 0.90, 0.52});
      cairo_move_to(cr, x + s * 0.14, y + s * 0.54);
      cairo_line_to(cr, x + s * 0.40, y + s * 0.80);
      cairo_line_to(cr, x + s * 0.88, y + s * 0.20);
      cairo_set_line_width(cr, s * 0.17);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
      break;
    case 95:  // waiting
      ink(pal::palegold);
      cairo_set_line_width(cr, s * 0.09);
      cairo_move_to(cr, x + s * 0.22, y + s * 0.06);
      cairo_line_to(cr, x + s * 0.78, y + s * 0.06);
      cairo_move_to(cr, x + s * 0.22, y + s * 0.94);
      cairo_line_to(cr, x + s * 0.78, y + s * 0.94);
      cairo_stroke(cr);
      cairo_move_to(cr, x + s * 0.27, y + s * 0.10);
      cairo_line_to(cr, x + s * 0.73, y + s * 0.10);
      cairo_curve_to(cr, x + s * 0.73, y + s * 0.36, x + s * 0.56, y + s * 0.42, x + s * 0.56, y + s * 0.5);
      cairo_curve_to(cr, x + s * 0.56, y + s * 0.58, x + s * 0.73, y + s * 0.64, x + s * 0.73, y + s * 0.90);
      cairo_line_to(cr, x + s * 0.27, y + s * 0.90);
      cairo_curve_to(cr, x + s * 0.27, y + s * 0.64, x + s * 0.44, y + s * 0.58, x + s * 0.44, y + s * 0.5);
      cairo_curve_to(cr, x + s * 0.44, y + s * 0.42, x + s * 0.27, y + s * 0.36, x + s * 0.27, y + s * 0.10);
      cairo_close_path(cr);
      cairo_set_line_width(cr, s * 0.07);
      cairo_stroke(cr);
      cairo_move_to(cr, x + s * 0.34, y + s * 0.84);
      cairo_line_to(cr, x + s * 0.66, y + s * 0.84);
      cairo_line_to(cr, x + s * 0.5, y + s * 0.64);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 98:   // male, the gender selector's second entry (code 6)
    case 102:  // female, its first entry (code 7)
      ink({1, 1, 1});
      cairo_set_line_width(cr, s * 0.11);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      if (cell == 102) {
        const double r = s * 0.24, ry = y + s * 0.34;
        cairo_arc(cr, cx, ry, r, 0, 2 * M_PI);
        cairo_move_to(cr, cx, ry + r);
        cairo_line_to(cr, cx, y + s * 0.96);
        cairo_move_to(cr, cx - s * 0.16, y + s * 0.80);
        cairo_line_to(cr, cx + s * 0.16, y + s * 0.80);
      } else {
        const double r = s * 0.24, rx = x + s * 0.40, ry = y + s * 0.60, tip = s * 0.90;
        cairo_arc(cr, rx, ry, r, 0, 2 * M_PI);
        cairo_move_to(cr, rx + r * M_SQRT1_2, ry - r * M_SQRT1_2);
        cairo_line_to(cr, x + tip, y + s - tip);
        cairo_move_to(cr, x + tip - s * 0.26, y + s - tip);
        cairo_line_to(cr, x + tip, y + s - tip);
        cairo_line_to(cr, x + tip, y + s - tip + s * 0.26);
      }
      cairo_stroke(cr);
      break;
    case 100:  // no longer playing
      ink(pal::mist);
      cairo_set_line_width(cr, s * 0.11);
      cairo_arc(cr, cx, cy, s * 0.40, 0, 2 * M_PI);
      cairo_stroke(cr);
      cairo_move_to(cr, cx - s * 0.2, cy);
      cairo_line_to(cr, cx + s * 0.2, cy);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, s * 0.13);
      cairo_stroke(cr);
      break;
    case 105:  // sort by rank
      ink({1, 1, 1});
      for (int i = 0; i < 4; i++) {
        double bh = s * (0.25 + 0.21 * i);
        roundrect(cr, x + s * (0.06 + 0.235 * i), y + s * 0.94 - bh, s * 0.17, bh, s * 0.04);
      }
      cairo_fill(cr);
      break;
    case 106:  // sort by suit
      if (shadow) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        for (int i = 0; i < 4; i++) {
          suitpath(cr, i, x + s * (0.04 + 0.5 * (i % 2)), y + s * (0.04 + 0.5 * (i / 2)), s * 0.44);
          cairo_fill(cr);
        }
      } else {
        for (int i = 0; i < 4; i++)
          fillsuit(cr, i, x + s * (0.04 + 0.5 * (i % 2)), y + s * (0.04 + 0.5 * (i / 2)), s * 0.44, true);
      }
      break;
    case 109:  // connection lost: a link broken in two
      ink(pal::red);
      cairo_set_line_width(cr, s * 0.12);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int k = 0; k < 2; k++) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -M_PI / 4);
        double d = k ? 1 : -1;
        roundrect(cr, d > 0 ? s * 0.08 : -s * 0.50, -s * 0.16, s * 0.42, s * 0.32, s * 0.16);
        cairo_restore(cr);
        cairo_stroke(cr);
      }
      cairo_move_to(cr, cx - s * 0.08, cy - s * 0.42);
      cairo_line_to(cr, cx - s * 0.02, cy - s * 0.26);
      cairo_move_to(cr, cx + s * 0.08, cy + s * 0.42);
      cairo_line_to(cr, cx + s * 0.02, cy + s * 0.26);
      cairo_set_line_width(cr, s * 0.08);
      cairo_stroke(cr);
      break;
    case 110:
    case 111:
      ink(pal::gold);
      star(cr, cx, cy + s * 0.04, s * 0.5);
      if (cell == 110) cairo_fill(cr);
      else {
        cairo_set_line_width(cr, s * 0.09);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
      }
      break;
    default:
      if (cell >= 120 && cell <= 127) {
        if (shadow) {
          cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
          cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
          suitpath(cr, cell - 120, x, y, s);
          cairo_fill(cr);
        } else {
          fillsuit(cr, cell - 120, x, y, s, true);
        }
      }
      break;
  }
}

}  // namespace

void makesymbols(const std::string &dir) {
  canvas c(symw, symh);
  cairo_t *cr = c.cr;
  const int cells[] = {33, 34, 94, 95, 98, 100, 102, 105, 106, 109, 110, 111, 120, 121, 122, 123, 124, 125, 126, 127};
  for (int cell : cells) {
    box b = symbox(cell);
    double s = b.h * 0.74;
    double x = b.x + (b.w - s) / 2, y = b.y + b.h * 0.08;
    cairo_save(cr);
    cairo_rectangle(cr, b.x + 0.6, b.y + 0.6, b.w - 1.2, b.h - 1.2);  // pixel centres stay in the rectangle
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.8, 1.0);
    symbol(cr, cell, x, y, s, true);
    cairo_restore(cr);
    symbol(cr, cell, x, y, s, false);
    cairo_restore(cr);
  }
  // The rule (code 5) is stretched far across: a line through the whole cell. The underline (code 8) sits low.
  box r = symbox(107);
  cairo_pattern_t *p = cairo_pattern_create_linear(0, r.y, 0, r.y + r.h);
  stop(p, 0.36, pal::palegold, 0);
  stop(p, 0.5, pal::palegold, 1);
  stop(p, 0.64, pal::palegold, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, r.x + 0.6, r.y + 0.6, r.w - 1.2, r.h - 1.2);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  box u = symbox(119);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, u.x + 0.6, u.y + u.h * 0.84, u.w - 1.2, u.h * 0.09);
  cairo_fill(cr);
  writebmp(c, dir + "font.bmp", true);
}

}  // namespace uiart
