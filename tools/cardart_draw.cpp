/*
 * Drawing and file-writing toolkit for the card pictures. A surface from newsurface is drawn on
 * through cairo, may be softened with boxblur, and goes to writejpeg or writebmp, which both
 * flatten it onto white. Suit shapes are built in a unit box around the origin and scaled by the
 * pip functions, so their coordinates are independent of the final size. An output file that
 * cannot be opened or a font that is not installed ends the process with status 1, so callers get
 * no error to check.
 */
#include "cardart_draw.h"

#include <fontconfig/fontconfig.h>
#include <jpeglib.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace cardart {

// Takes 0xRRGGBB and ignores the top byte. 0xc8102e gives 200/255, 16/255 and 46/255, about 0.78,
// 0.06 and 0.18.
rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the two colours.
rgb mix(rgb a, rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Below 1 the factor scales towards black; from 1 up, the excess is the share of white mixed in.
// 0.62 keeps 62 % of each channel, 1.22 goes 22 % of the way to white, and 2 or more is plain
// white.
rgb shade(rgb c, double f) {
  if (f >= 1) return mix(c, {1, 1, 1}, std::min(1.0, f - 1));
  return {c.r * f, c.g * f, c.b * f};
}

void setrgb(cairo_t *cr, rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// An xorshift step followed by a multiplication, of which the better mixed upper half is returned.
// The state must not be zero, because shifts and xors would keep it zero for good.
uint32_t rng::next() {
  s ^= s >> 12;
  s ^= s << 25;
  s ^= s >> 27;
  return uint32_t((s * 0x2545F4914F6CDD1Dull) >> 32);
}

// Dividing by 2^32 gives values from 0 up to but not including 1. Each call advances the generator
// by one step.
double rng::uniform() { return next() / 4294967296.0; }

// The same lattice point and seed give the same value, so the noise needs no stored table.
// Unsigned arithmetic makes the overflow and the negative coordinates well defined.
static uint32_t hash3(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Value noise: hashes the four lattice points around (x, y) to 0..1 and blends them, so the result
// stays in 0..1 too. The pattern repeats after period cells; period must not be zero, while a zero
// periody means the same period as across.
double noise2::at(double x, double y) const {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  double fx = x - xi, fy = y - yi;
  int py = periody ? periody : period;
  // The second modulo is needed because % keeps the sign: with period 8, cell -1 gives -1, then 7,
  // and so meets the last cell at the seam.
  auto w = [&](int a, int p) { return ((a % p) + p) % p; };
  auto v = [&](int a, int b) { return (hash3(w(a, period), w(b, py), seed) & 0xFFFFFF) / double(0xFFFFFF); };
  // The blend weights have zero slope at 0 and 1, which avoids visible creases along the lattice
  // lines.
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = v(xi, yi) + (v(xi + 1, yi) - v(xi, yi)) * sx;
  double b = v(xi, yi + 1) + (v(xi + 1, yi + 1) - v(xi, yi + 1)) * sx;
  return a + (b - a) * sy;
}

double noise2::fbm(double x, double y, int octaves) const {
  double sum = 0, amp = 0.5, norm = 0;
  noise2 n = *this;
  for (int i = 0; i < octaves; i++) {
    sum += amp * n.at(x, y);
    norm += amp;
    amp *= 0.5;
    x *= 2;
    y *= 2;
    // The periods double along with the coordinates, so every octave still repeats over the
    // original tile. A zero periody stays zero and keeps its meaning in at().
    n.period *= 2;
    n.periody *= 2;
    // A new seed per octave stops them sharing lattice values, which would line up at the origin.
    n.seed += 101;
  }
  return sum / norm;
}

// The caller owns the surface and must destroy it. It starts fully transparent, so areas left
// undrawn come out white in the files.
cairo_surface_t *newsurface(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h); }

// Cairo keeps premultiplied 0xAARRGGBB words; the files take plain colours, transparent parts on white.
static void unpremultiplied(cairo_surface_t *s, int x, int y, unsigned char out[3]) {
  unsigned char *data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  uint32_t p;
  std::memcpy(&p, data + y * stride + x * 4, 4);
  unsigned a = p >> 24;
  unsigned c[3] = {(p >> 16) & 255, (p >> 8) & 255, p & 255};
  // Adding the missing alpha to a premultiplied channel is the same as laying it over white, with
  // no division. Half-transparent red is stored as alpha 128, red 128, green 0 and comes out as
  // red 255, green 127.
  for (int i = 0; i < 3; i++) out[i] = (unsigned char)std::min(255u, c[i] + (255 - a));
}

// The surface stays with the caller and is only read. The flush makes cairo finish pending drawing
// before the pixels are fetched directly.
void writejpeg(cairo_surface_t *s, const std::string &path, int quality) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cardart: cannot write %s\n", path.c_str());
    std::exit(1);
  }
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The error manager has to be in place before the compressor is created. The standard one ends
  // the process on a fatal error, so the calls below return no status to test.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on the colour space set above and overwrite quality and sampling, so this
  // call has to stay between them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  // Full chroma resolution keeps the red indices and thin coloured lines crisp.
  for (int i = 0; i < 3; i++) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(w * 3);
  // The library advances next_scanline with each row written, which is what ends this loop.
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < w; x++) unpremultiplied(s, x, c.next_scanline, &row[x * 3]);
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&c, &rp, 1);
  }
  // Finishing writes out data still buffered in the library, so it must come before the file is
  // closed.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

// Stores the lowest byte first on any host, as BMP headers require. The four bytes from at must
// already exist in b.
static void put32(std::vector<unsigned char> &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = (v >> (8 * i)) & 255;
}

void writebmp(cairo_surface_t *s, const std::string &path) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and become (15 + 3) &
  // ~3 = 16. The buffer is zeroed, so the padding is zero.
  int rowbytes = (w * 3 + 3) & ~3;
  // 54 is the 14-byte file header plus the 40-byte info header; 24-bit pixels need no palette.
  uint32_t size = 54 + rowbytes * h;
  // The texture loader rewrites a header whose lowest size byte is '8'; such a size would be read wrongly.
  if ((size & 255) == '8') {
    std::fprintf(stderr, "cardart: %s has an unreadable size\n", path.c_str());
    std::exit(1);
  }
  std::vector<unsigned char> b(size, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, size);
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, w);
  put32(b, 22, h);
  b[26] = 1;
  b[28] = 24;
  put32(b, 34, rowbytes * h);
  put32(b, 38, 2835);
  put32(b, 42, 2835);
  for (int y = 0; y < h; y++) {
    // The positive height in the header means rows are stored bottom up, so the top row of the
    // surface goes last.
    unsigned char *row = &b[54 + size_t(h - 1 - y) * rowbytes];
    for (int x = 0; x < w; x++) {
      unsigned char px[3];
      unpremultiplied(s, x, y, px);
      // BMP stores blue first, the reverse of what unpremultiplied delivers.
      row[x * 3] = px[2];
      row[x * 3 + 1] = px[1];
      row[x * 3 + 2] = px[0];
    }
  }
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size()) {
    std::fprintf(stderr, "cardart: cannot write %s\n", path.c_str());
    std::exit(1);
  }
  std::fclose(f);
}

// The corner takes 5 % of the card's length; across it spans the same distance on the table's card
// (178 x 290, drawn 0.99 wide and 0.87 high).
static const double cornerlength = 0.05, cornerwidth = cornerlength * (290 * 0.87) / (178 * 0.99);

// Coverage of the card's outline at card coordinates c (across) and b (along), both 0..1: the
// corners are quadratic curves through the corner point, sqrt(x) + sqrt(y) = 1 in corner units.
static bool insidecard(double c, double b) {
  if (c < 0 || c > 1 || b < 0 || b > 1) return false;
  // Measuring from the nearer edge folds all four corners onto one. The distances are in corner
  // units, so 1 is where the rounding ends.
  const double x = std::min(c, 1 - c) / cornerwidth, y = std::min(b, 1 - b) / cornerlength;
  // Beyond the corner's extent on either axis the point is inside. Within it, x = y = 0.25 gives
  // 0.5 + 0.5 = 1 and lies exactly on the curve.
  return x >= 1 || y >= 1 || std::sqrt(x) + std::sqrt(y) >= 1;
}

// Writes a grey mask, white inside the card and black outside, with smoothed edges. The card spans
// s0 to s1 as fractions of the picture's width and the full height; s0 and s1 must differ.
void writecornermask(const std::string &path, int w, int h, double s0, double s1) {
  cairo_surface_t *s = newsurface(w, h);
  cairo_surface_flush(s);
  unsigned char *data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  constexpr int n = 4; // samples per pixel and axis
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      int hits = 0;
      for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
          // Samples sit at the centres of the sub-cells, at 0.125, 0.375, 0.625 and 0.875 of a
          // pixel, so the coverage is not biased to one side.
          const double u = (x + (i + 0.5) / n) / w, v = (y + (j + 0.5) / n) / h;
          hits += insidecard((u - s0) / (s1 - s0), v);
        }
      // With 16 samples, 8 hits give 8 * 255 / 16 = 127 and 16 hits give 255.
      const uint32_t g = uint32_t(hits * 255 / (n * n));
      *reinterpret_cast<uint32_t *>(data + size_t(y) * stride + size_t(x) * 4) = 0xff000000u | g << 16 | g << 8 | g;
    }
  // Cairo has to be told that the pixels were changed behind its back.
  cairo_surface_mark_dirty(s);
  writebmp(s, path);
  cairo_surface_destroy(s);
}

// Each pass averages along the rows and then along the columns, which equals a square box at less
// cost; repeated passes approach a Gaussian. Alpha is blurred with the premultiplied colours, so
// transparent pixels bleed no colour.
void boxblur(cairo_surface_t *s, int radius, int passes) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char *d = cairo_image_surface_get_data(s);
  std::vector<int> line(std::max(w, h) * 4);
  for (int p = 0; p < passes; p++) {
    for (int dir = 0; dir < 2; dir++) {
      int n = dir == 0 ? w : h, lines = dir == 0 ? h : w;
      for (int l = 0; l < lines; l++) {
        auto px = [&](int i) { return dir == 0 ? d + l * stride + i * 4 : d + i * stride + l * 4; };
        // The line is copied first because the sums must read unblurred neighbours while the
        // results overwrite the surface.
        for (int i = 0; i < n; i++)
          for (int c = 0; c < 4; c++) line[i * 4 + c] = px(i)[c];
        for (int i = 0; i < n; i++) {
          for (int c = 0; c < 4; c++) {
            int sum = 0;
            // Indices past an end repeat the edge pixel, keeping the divisor constant: at i = 0
            // with radius 2 the pixels are 0, 0, 0, 1, 2.
            for (int k = -radius; k <= radius; k++) sum += line[std::clamp(i + k, 0, n - 1) * 4 + c];
            px(i)[c] = (unsigned char)(sum / (2 * radius + 1));
          }
        }
      }
    }
  }
  cairo_surface_mark_dirty(s);
}

// Creates each parent before its child: "a/b/c" makes a, a/b and a/b/c. Starting at 1 skips a
// leading slash, and an empty path does nothing. The result of mkdir is not looked at, so existing
// directories are passed over.
void ensuredir(const std::string &path) {
  for (size_t i = 1; i <= path.size(); i++)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

// Only adds the outline; the caller fills or strokes it. Cairo joins the four arcs with the
// straight sides, and the new sub-path prevents a line from an earlier current point. r should not
// exceed half the shorter side.
void roundedrect(cairo_t *cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

rgb frenchcolour(int suit) { return suit <= 2 ? hex(0x17171c) : hex(0xc8102e); }

// Separate from the fill colours in drawgermanpip, so a change here does not recolour the pips.
rgb germancolour(int suit) {
  switch (suit) {
    case 1: return hex(0x6b3d14);
    case 2: return hex(0x1f6b2a);
    case 3: return hex(0xc8102e);
    default: return hex(0xa85c00);
  }
}

// Leaves a path in a box from -0.5 to 0.5 with y pointing down, for the caller to fill or clip.
void frenchsuitpath(cairo_t *cr, int suit) {
  switch (suit) {
    case 1:  // clubs: three leaves and a flared stem
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, -0.235, 0.215, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, -0.255, 0.11, 0.215, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0.255, 0.11, 0.215, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      // This small circle plugs the gap between the leaves. The circles and the stem all run the
      // same way round, so the default winding rule fills their overlaps as one shape.
      cairo_arc(cr, 0, 0.02, 0.12, 0, 2 * M_PI);
      cairo_move_to(cr, 0.05, 0.05);
      cairo_curve_to(cr, 0.05, 0.28, 0.1, 0.42, 0.2, 0.5);
      cairo_line_to(cr, -0.2, 0.5);
      cairo_curve_to(cr, -0.1, 0.42, -0.05, 0.28, -0.05, 0.05);
      cairo_close_path(cr);
      break;
    case 2:  // spades
      cairo_move_to(cr, 0, -0.5);
      cairo_curve_to(cr, 0.08, -0.36, 0.5, -0.12, 0.5, 0.13);
      cairo_curve_to(cr, 0.5, 0.31, 0.36, 0.39, 0.24, 0.39);
      cairo_curve_to(cr, 0.13, 0.39, 0.06, 0.33, 0.04, 0.27);
      cairo_curve_to(cr, 0.06, 0.37, 0.1, 0.44, 0.2, 0.5);
      cairo_line_to(cr, -0.2, 0.5);
      cairo_curve_to(cr, -0.1, 0.44, -0.06, 0.37, -0.04, 0.27);
      cairo_curve_to(cr, -0.06, 0.33, -0.13, 0.39, -0.24, 0.39);
      cairo_curve_to(cr, -0.36, 0.39, -0.5, 0.31, -0.5, 0.13);
      cairo_curve_to(cr, -0.5, -0.12, -0.08, -0.36, 0, -0.5);
      cairo_close_path(cr);
      break;
    case 3:  // hearts
      cairo_move_to(cr, 0, 0.47);
      cairo_curve_to(cr, -0.08, 0.34, -0.5, 0.1, -0.5, -0.17);
      cairo_curve_to(cr, -0.5, -0.37, -0.36, -0.47, -0.24, -0.47);
      cairo_curve_to(cr, -0.1, -0.47, -0.02, -0.37, 0, -0.27);
      cairo_curve_to(cr, 0.02, -0.37, 0.1, -0.47, 0.24, -0.47);
      cairo_curve_to(cr, 0.36, -0.47, 0.5, -0.37, 0.5, -0.17);
      cairo_curve_to(cr, 0.5, 0.1, 0.08, 0.34, 0, 0.47);
      cairo_close_path(cr);
      break;
    default:  // diamonds, with slightly hollow sides
      cairo_move_to(cr, 0, -0.5);
      cairo_curve_to(cr, 0.11, -0.31, 0.25, -0.14, 0.4, 0);
      cairo_curve_to(cr, 0.25, 0.14, 0.11, 0.31, 0, 0.5);
      cairo_curve_to(cr, -0.11, 0.31, -0.25, 0.14, -0.4, 0);
      cairo_curve_to(cr, -0.25, -0.14, -0.11, -0.31, 0, -0.5);
      cairo_close_path(cr);
      break;
  }
}

// Fills the current path with a soft top-lit gradient over a darker rim stroke of width `rim` (in user units).
static void fillshaded(cairo_t *cr, rgb c, double rim) {
  // Stroking consumes the path, so a copy is kept for the fill.
  cairo_path_t *p = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The rim goes first so that the fill covers its inner half, and with it the outlines crossing
  // inside the clubs.
  if (rim > 0) {
    setrgb(cr, shade(c, 0.62));
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
    cairo_append_path(cr, p);
  }
  // The gradient's end points are in unit-box coordinates, so this must be called while the pip's
  // scaling is active.
  cairo_pattern_t *g = cairo_pattern_create_linear(-0.3, -0.5, 0.3, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 0, shade(c, 1.22).r, shade(c, 1.22).g, shade(c, 1.22).b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, shade(c, 0.82).r, shade(c, 0.82).g, shade(c, 0.82).b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_path_destroy(p);
}

// (x, y) is the centre and w the size of the unit box; flipped turns the pip upside down about
// that centre.
void drawfrenchpip(cairo_t *cr, int suit, double x, double y, double w, bool flipped) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (flipped) cairo_rotate(cr, M_PI);
  cairo_scale(cr, w, w);
  frenchsuitpath(cr, suit);
  // The line width is scaled by w as well, so the rim is 6 % of a small pip but at most 2 units: w
  // = 20 gives 1.2, w = 100 gives 2.
  fillshaded(cr, frenchcolour(suit), std::min(0.06, 2.0 / w));
  cairo_restore(cr);
}

// Placed like drawfrenchpip, but each suit is painted in layers, back to front, so the order of
// the steps within a case matters.
void drawgermanpip(cairo_t *cr, int suit, double x, double y, double w, bool flipped) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (flipped) cairo_rotate(cr, M_PI);
  cairo_scale(cr, w, w);
  double rim = std::min(0.06, 2.0 / w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (suit) {
    case 1: {  // Eichel: acorn with a hatched cup and a short stalk
      rgb nut = hex(0xc58a2e), cup = hex(0x6e4a1c);
      cairo_set_line_width(cr, 0.09);
      setrgb(cr, shade(cup, 0.7));
      // The stalk comes first so that the cup hides its upper end.
      cairo_move_to(cr, 0, 0.3);
      cairo_curve_to(cr, 0.02, 0.4, -0.03, 0.45, 0.04, 0.5);
      cairo_stroke(cr);
      // Only the arc is built under the uneven scale, giving an ellipse. Restoring before painting
      // keeps the rim even and the gradient in pip coordinates.
      cairo_save(cr);
      cairo_translate(cr, 0, -0.13);
      cairo_scale(cr, 0.27, 0.34);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      fillshaded(cr, nut, rim);
      setrgb(cr, {1, 1, 1}, 0.45);
      cairo_save(cr);
      cairo_translate(cr, -0.1, -0.24);
      cairo_scale(cr, 0.05, 0.12);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
      cairo_move_to(cr, -0.32, 0.07);
      cairo_curve_to(cr, -0.32, 0.26, -0.18, 0.34, 0, 0.34);
      cairo_curve_to(cr, 0.18, 0.34, 0.32, 0.26, 0.32, 0.07);
      cairo_curve_to(cr, 0.2, 0.02, -0.2, 0.02, -0.32, 0.07);
      cairo_close_path(cr);
      fillshaded(cr, cup, rim);
      cairo_save(cr);
      // Filling consumed the cup's outline, so it is built again as the clip for the hatching.
      // Both copies must stay the same.
      cairo_move_to(cr, -0.32, 0.07);
      cairo_curve_to(cr, -0.32, 0.26, -0.18, 0.34, 0, 0.34);
      cairo_curve_to(cr, 0.18, 0.34, 0.32, 0.26, 0.32, 0.07);
      cairo_curve_to(cr, 0.2, 0.02, -0.2, 0.02, -0.32, 0.07);
      cairo_clip(cr);
      setrgb(cr, hex(0xe0b060), 0.8);
      cairo_set_line_width(cr, 0.035);
      // The crossing diagonals start above the cup and run past its sides; the clip trims them.
      for (double d = -0.7; d < 0.7; d += 0.12) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + 0.4, 0.4);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - 0.4, 0.4);
      }
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
    }
    case 2: {  // Gruen: a leaf with its veins
      rgb leaf = hex(0x2f8a32);
      cairo_move_to(cr, 0, -0.5);
      cairo_curve_to(cr, 0.22, -0.36, 0.44, -0.12, 0.4, 0.08);
      cairo_curve_to(cr, 0.37, 0.24, 0.16, 0.34, 0, 0.38);
      cairo_curve_to(cr, -0.16, 0.34, -0.37, 0.24, -0.4, 0.08);
      cairo_curve_to(cr, -0.44, -0.12, -0.22, -0.36, 0, -0.5);
      cairo_close_path(cr);
      fillshaded(cr, leaf, rim);
      setrgb(cr, shade(leaf, 0.55));
      cairo_set_line_width(cr, 0.05);
      cairo_move_to(cr, 0, -0.42);
      cairo_line_to(cr, 0, 0.5);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 0.03);
      for (int i = 0; i < 4; i++) {
        double yy = -0.26 + i * 0.15;
        for (int sgn = -1; sgn <= 1; sgn += 2) {
          cairo_move_to(cr, 0, yy + 0.06);
          // The two middle veins reach 0.255 to the side, the outer two 0.225, following the shape
          // of the leaf.
          cairo_curve_to(cr, sgn * 0.1, yy, sgn * 0.2, yy - 0.04, sgn * (0.27 - 0.03 * std::abs(i - 1.5)), yy - 0.1);
        }
      }
      cairo_stroke(cr);
      break;
    }
    case 3: {  // Herz: a plump heart
      cairo_save(cr);
      cairo_scale(cr, 1.04, 0.96);
      frenchsuitpath(cr, 3);
      cairo_restore(cr);
      fillshaded(cr, hex(0xd0202c), rim);
      setrgb(cr, {1, 1, 1}, 0.35);
      cairo_save(cr);
      cairo_translate(cr, -0.24, -0.26);
      cairo_rotate(cr, -0.6);
      cairo_scale(cr, 0.12, 0.06);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
      break;
    }
    default: {  // Schellen: a round bell with a band, its slit and a ring on top
      rgb gold = hex(0xe7b02a), red = hex(0xc62828);
      cairo_set_line_width(cr, 0.07);
      setrgb(cr, shade(gold, 0.6));
      // Drawn before the body, which covers the lower part of the ring.
      cairo_arc(cr, 0, -0.38, 0.08, 0, 2 * M_PI);
      cairo_stroke(cr);
      cairo_arc(cr, 0, 0.04, 0.38, 0, 2 * M_PI);
      fillshaded(cr, gold, rim);
      cairo_save(cr);
      // The band and its edge lines are wider than the bell, so the body's circle is repeated as a
      // clip to cut them at the outline.
      cairo_arc(cr, 0, 0.04, 0.38, 0, 2 * M_PI);
      cairo_clip(cr);
      setrgb(cr, red);
      cairo_rectangle(cr, -0.5, -0.1, 1, 0.12);
      cairo_fill(cr);
      setrgb(cr, shade(gold, 0.45));
      cairo_set_line_width(cr, 0.025);
      cairo_move_to(cr, -0.5, -0.1);
      cairo_line_to(cr, 0.5, -0.1);
      cairo_move_to(cr, -0.5, 0.02);
      cairo_line_to(cr, 0.5, 0.02);
      cairo_stroke(cr);
      cairo_restore(cr);
      setrgb(cr, hex(0x3a2a10));
      cairo_set_line_width(cr, 0.05);
      cairo_move_to(cr, -0.2, 0.2);
      cairo_line_to(cr, 0.2, 0.2);
      cairo_stroke(cr);
      cairo_arc(cr, 0, 0.2, 0.055, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_move_to(cr, 0, 0.2);
      cairo_line_to(cr, 0, 0.37);
      cairo_stroke(cr);
      setrgb(cr, {1, 1, 1}, 0.45);
      cairo_save(cr);
      cairo_translate(cr, -0.15, -0.17);
      cairo_rotate(cr, -0.5);
      cairo_scale(cr, 0.1, 0.05);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
      break;
    }
  }
  cairo_restore(cr);
}

namespace {

// Whether fontconfig's best match for the family is that family itself, in the weight asked for.
bool fontinstalled(const char *family, bool bold) {
  FcPattern *want = FcPatternCreate();
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
  FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  // Fontconfig returns the closest substitute when the family is absent, so a match alone proves
  // nothing and the names must be compared.
  FcPattern *got = FcFontMatch(nullptr, want, &result);
  bool found = false;
  FcChar8 *name = nullptr;
  // A font can carry several family names, so they are tried in turn. The name points into got,
  // which therefore has to live until the comparison is done.
  for (int i = 0; got && !found && FcPatternGetString(got, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    found = strcasecmp(reinterpret_cast<const char *>(name), family) == 0;
  int weight = 0;
  // The weight is compared only when bold is asked for; otherwise the family name decides.
  if (found && bold && FcPatternGetInteger(got, FC_WEIGHT, 0, &weight) == FcResultMatch) found = weight >= FC_WEIGHT_BOLD;
  if (got) FcPatternDestroy(got);
  FcPatternDestroy(want);
  return found;
}

}  // namespace

// Remembers each family and weight that passed, so fontconfig is asked once for each. A failure
// ends the process and is never stored.
void requirefont(const char *family, bool bold) {
  static std::set<std::string> checked;
  const std::string key = std::string(family) + (bold ? " Bold" : "");
  if (checked.count(key)) return;
  if (!fontinstalled(family, bold)) {
    std::fprintf(stderr, "cardart: the font \"%s\"%s is not installed; the cards are drawn in no other face\n", family,
                 bold ? " (bold)" : "");
    std::exit(1);
  }
  checked.insert(key);
}

// Fills the text in the caller's current source, centred on (x, y), with capitals capheight tall.
// Text wider than maxw is squeezed across only, keeping its height.
void centredtext(cairo_t *cr, const char *text, const char *face, bool bold, double x, double y, double capheight,
                 double maxw) {
  requirefont(face, bold);
  cairo_save(cr);
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t cap;
  cairo_text_extents(cr, "H", &cap);
  // The bearing is negative because the letter rises above the baseline. An H measured as 70 high
  // at size 100 with capheight 35 gives k = 0.5.
  double k = capheight / -cap.y_bearing;
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  double sx = k;
  // A text 400 wide at k = 0.5 would take 200; with maxw 150, sx becomes 0.375.
  if (e.width * k > maxw) sx = maxw / e.width;
  cairo_translate(cr, x, y);
  cairo_scale(cr, sx, k);
  // Vertical centring uses the H rather than the text itself, so strings with and without
  // descenders share a baseline.
  cairo_move_to(cr, -e.x_bearing - e.width / 2, -cap.y_bearing / 2);
  cairo_text_path(cr, text);
  // The path is not part of the saved state, so it survives the restore and is filled at its
  // scaled size.
  cairo_restore(cr);
  cairo_fill(cr);
}

}  // namespace cardart
