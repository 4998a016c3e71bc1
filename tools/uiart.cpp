// Shared helpers of the framework picture generators: palette, canvas, writers, text and suit shapes.
#include "uiart.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace uiart {

// face() opens each weight once and keeps it for the rest of the run, so a new path must be set
// before the first text of that weight; a later change no longer reaches textpath or textwidth.
std::string fontregular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::string fontbold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Takes 0xRRGGBB and ignores the bits above it: 0xFF8000 gives red 1, green 128 / 255 = 0.502 and
// blue 0.
rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the two colours.
rgb mix(rgb a, rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void setrgb(cairo_t *cr, rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void stop(cairo_pattern_t *p, double at, rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// One xorshift step per call. A state of zero would stay zero for ever, which is why the
// constructor adds 1: seed 0 starts at 1.
double rng::uniform() {
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  // Dropping the 11 low bits leaves 53, as many as a double holds exactly. Dividing by 2^53 gives
  // a value from 0 up to but never reaching 1.
  return (s >> 11) * (1.0 / 9007199254740992.0);
}

canvas::canvas(int width, int height) : w(width), h(height) {
  // A new image surface starts fully transparent, so whatever is not drawn on ends up with alpha 0
  // in the mask.
  surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surf);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
}

canvas::~canvas() {
  // The canvas owns one reference to the context and one to the surface; copying is deleted
  // because a second owner would release both again.
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
}

std::string maskname(const std::string &path, bool jpeg) {
  // The path must end in a dot and three letters. "font1.bmp" becomes "font1a.bmp" and "back.jpg"
  // becomes "backa.bmp", but "back.jpeg" would turn into "back.a.bmp".
  std::string stem = path.substr(0, path.size() - 4);
  return jpeg ? stem + "a.bmp" : stem + "a" + path.substr(path.size() - 4);
}

namespace {

// Straight (not premultiplied) colour and alpha of a canvas, with colour spread into transparent areas.
struct pixels {
  int w, h;
  std::vector<uint8_t> rgb, alpha;  // rgb top row first
};

pixels unpack(const canvas &c) {
  // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
  cairo_surface_flush(c.surf);
  const unsigned char *data = cairo_image_surface_get_data(c.surf);
  int stride = cairo_image_surface_get_stride(c.surf);
  pixels p{c.w, c.h, std::vector<uint8_t>(size_t(c.w) * c.h * 3), std::vector<uint8_t>(size_t(c.w) * c.h)};
  std::vector<float> col(size_t(c.w) * c.h * 3);
  std::vector<uint8_t> known(size_t(c.w) * c.h);
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++) {
      // Each pixel is one 32-bit word in the machine's byte order with alpha in the top byte, so
      // shifts find the channels whatever that order is. Rows are stride bytes apart, which need
      // not be w * 4.
      uint32_t v = *reinterpret_cast<const uint32_t *>(data + y * stride + x * 4);
      int a = v >> 24;
      size_t i = size_t(y) * c.w + x;
      p.alpha[i] = uint8_t(a);
      // Cairo stores colour multiplied by alpha, so dividing restores it: 64 at alpha 128 gives
      // 127.5. At very low alpha too little is left to divide: at 5 one stored step is worth 51
      // levels. Such pixels keep their alpha but take their colour from neighbours below.
      if (a >= 6) {
        col[i * 3] = ((v >> 16) & 255) * 255.0f / a;
        col[i * 3 + 1] = ((v >> 8) & 255) * 255.0f / a;
        col[i * 3 + 2] = (v & 255) * 255.0f / a;
        known[i] = 1;
      }
    }
  // A few rounds of growing the known colour outwards is all that linear filtering ever reaches.
  for (int round = 0; round < 6; round++) {
    // Pixels found in this round go into the copy and count as known only from the next one.
    // Marking them in place would let colour run along the scan direction across the whole picture
    // in a single round.
    std::vector<uint8_t> grown = known;
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++) {
        size_t i = size_t(y) * c.w + x;
        if (known[i]) continue;
        float s[3] = {0, 0, 0};
        int n = 0;
        for (int dy = -1; dy <= 1; dy++)
          for (int dx = -1; dx <= 1; dx++) {
            int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= c.w || yy >= c.h) continue;
            size_t j = size_t(yy) * c.w + xx;
            if (!known[j]) continue;
            for (int k = 0; k < 3; k++) s[k] += col[j * 3 + k];
            n++;
          }
        // A pixel with no known neighbour waits for a later round. Each round reaches one pixel
        // further, diagonals included, so six rounds cover a border six pixels wide.
        if (n) {
          for (int k = 0; k < 3; k++) col[i * 3 + k] = s[k] / n;
          grown[i] = 1;
        }
      }
    known.swap(grown);
  }
  for (size_t i = 0; i < known.size(); i++)
    for (int k = 0; k < 3; k++) {
      // Whatever lies further out than the rounds reached is written as black.
      float v = known[i] ? col[i * 3 + k] : 0.0f;
      p.rgb[i * 3 + k] = uint8_t(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
    }
  return p;
}

// Both writers store the low byte first, as bitmap headers require, and expect b to be large
// enough already.
void put16(std::vector<uint8_t> &b, size_t at, uint32_t v) {
  b[at] = v & 255;
  b[at + 1] = (v >> 8) & 255;
}
void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; k++) b[at + k] = (v >> (8 * k)) & 255;
}

void savefile(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  // A short write, as on a full disk, is reported just like a file that does not open.
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) throw std::runtime_error("cannot write " + path);
  std::fclose(f);
}

// rgbtop: 3 bytes per pixel, top row first, red first.
void savebmp(const std::string &path, int w, int h, const std::vector<uint8_t> &rgbtop) {
  // Bitmap rows are padded to a multiple of 4 bytes: w = 5 needs 15 bytes and takes 16.
  int rowbytes = (w * 3 + 3) & ~3;
  size_t imagesize = size_t(rowbytes) * h;
  // 54 is the 14-byte file header plus the 40-byte info header. Fields not set below stay 0, which
  // for the compression field means none. As the pixel data is a multiple of 4, the total is
  // always 2 more than a multiple of 4, so its low byte cannot be '8' (56) in the check below.
  std::vector<uint8_t> b(54 + imagesize);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, uint32_t(b.size()));
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, uint32_t(w));
  // A positive height declares the rows bottom-up, which the copy loop has to match.
  put32(b, 22, uint32_t(h));
  put16(b, 26, 1);
  put16(b, 28, 24);
  put32(b, 34, uint32_t(imagesize));
  put32(b, 38, 2835);
  put32(b, 42, 2835);
  // The loader rewrites mask headers whose size byte reads "8"; our sizes never do.
  if (b[2] == '8') throw std::runtime_error("bitmap size would be patched by the loader: " + path);
  for (int y = 0; y < h; y++) {
    // Row 0 of the file comes from the last row of the picture. Source rows are packed, target
    // rows are padded.
    const uint8_t *src = &rgbtop[size_t(h - 1 - y) * w * 3];
    uint8_t *dst = &b[54 + size_t(y) * rowbytes];
    for (int x = 0; x < w; x++) {
      // Bitmaps store blue first, so red and blue change places.
      dst[x * 3] = src[x * 3 + 2];
      dst[x * 3 + 1] = src[x * 3 + 1];
      dst[x * 3 + 2] = src[x * 3];
    }
  }
  savefile(path, b);
}

void savemask(const std::string &path, const pixels &p) {
  std::vector<uint8_t> grey(p.alpha.size() * 3);
  // Opaque becomes white and transparent black, the same in all three channels.
  for (size_t i = 0; i < p.alpha.size(); i++) grey[i * 3] = grey[i * 3 + 1] = grey[i * 3 + 2] = p.alpha[i];
  savebmp(path, p.w, p.h, grey);
}

}  // namespace

void writebmp(const canvas &c, const std::string &path, bool mask) {
  // The colour written is the straight one, so without a mask a half transparent pixel appears at
  // full strength instead of blended with a background.
  pixels p = unpack(c);
  savebmp(path, p.w, p.h, p.rgb);
  if (mask) savemask(maskname(path, false), p);
}

void writejpeg(const canvas &c, const std::string &path, int quality, bool mask) {
  pixels p = unpack(c);
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct ci;
  jpeg_error_mgr err;
  // The error handler must be in place before the compressor is created, since creation can
  // already report errors. The standard handler prints the message and ends the program; it does
  // not throw.
  ci.err = jpeg_std_error(&err);
  jpeg_create_compress(&ci);
  jpeg_stdio_dest(&ci, f);
  ci.image_width = JDIMENSION(p.w);
  ci.image_height = JDIMENSION(p.h);
  ci.input_components = 3;
  ci.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. They also set a quality,
  // so the caller's quality comes after them.
  jpeg_set_defaults(&ci);
  jpeg_set_quality(&ci, quality, TRUE);
  jpeg_start_compress(&ci, TRUE);
  // jpeg_write_scanlines advances next_scanline itself. Unlike in savebmp, rows go top first and
  // red first, just as unpack delivers them.
  while (ci.next_scanline < ci.image_height) {
    JSAMPROW row = &p.rgb[size_t(ci.next_scanline) * p.w * 3];
    jpeg_write_scanlines(&ci, &row, 1);
  }
  // Finishing writes out the remaining data, so it must come before the file is closed.
  jpeg_finish_compress(&ci);
  jpeg_destroy_compress(&ci);
  std::fclose(f);
  // A JPEG has no alpha channel, so the mask is a separate bitmap here too.
  if (mask) savemask(maskname(path, true), p);
}

namespace {

FT_Library ftlib() {
  // Started on first use and never shut down, because the faces cached in face() depend on it. If
  // starting throws, the next call tries again.
  static FT_Library lib = [] {
    FT_Library l;
    if (FT_Init_FreeType(&l)) throw std::runtime_error("FreeType does not start");
    return l;
  }();
  return lib;
}

cairo_font_face_t *face(bool bold) {
  static cairo_font_face_t *faces[2] = {nullptr, nullptr};
  // A reference into the cache, so the assignment below fills the slot. A font that does not open
  // leaves the slot null and is tried again on the next call.
  cairo_font_face_t *&cf = faces[bold ? 1 : 0];
  if (!cf) {
    FT_Face ft;
    const std::string &file = bold ? fontbold : fontregular;
    if (FT_New_Face(ftlib(), file.c_str(), 0, &ft)) throw std::runtime_error("cannot open font " + file);
    cf = cairo_ft_font_face_create_for_ft_face(ft, 0);
  }
  return cf;
}

void usefont(cairo_t *cr, double size, bool bold) {
  cairo_set_font_face(cr, face(bold));
  cairo_set_font_size(cr, size);
  cairo_font_options_t *o = cairo_font_options_create();
  // Without hinting, outlines and advances scale evenly with the size instead of snapping to whole
  // pixels, so the widths textwidth measures on its own canvas fit what textpath sets elsewhere.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Splits UTF-8 into single characters so that tracking can go between them.
std::vector<std::string> chars(const char *s) {
  std::vector<std::string> out;
  while (*s) {
    int n = 1;
    unsigned char c = static_cast<unsigned char>(*s);
    // The first byte alone gives the length: the euro sign, E2 82 AC, is taken as 3 bytes. The
    // following bytes are not checked, so the text must be well-formed UTF-8.
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    out.emplace_back(s, n);
    s += n;
  }
  return out;
}

}  // namespace

void textpath(cairo_t *cr, const char *utf8, double size, bool bold, double x, double y, double tracking) {
  // x and y are the start of the baseline. The outlines are added to the current path and nothing
  // is painted; the font stays set on the context.
  usefont(cr, size, bold);
  for (const std::string &ch : chars(utf8)) {
    // Each character starts from our own x, because the point cairo_text_path leaves behind does
    // not include the tracking.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, ch.c_str());
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    x += e.x_advance + tracking;
  }
}

double textwidth(const char *utf8, double size, bool bold, double tracking) {
  // Only a context to measure with; nothing is drawn on it.
  canvas c(4, 4);
  usefont(c.cr, size, bold);
  double w = 0;
  std::vector<std::string> cs = chars(utf8);
  for (const std::string &ch : cs) {
    cairo_text_extents_t e;
    cairo_text_extents(c.cr, ch.c_str(), &e);
    w += e.x_advance;
  }
  // Tracking counts between characters only: three characters of advance 10 with tracking 2
  // measure 34. Empty text gives 0; the test keeps the unsigned size - 1 from wrapping.
  return w + tracking * (cs.size() > 0 ? double(cs.size() - 1) : 0.0);
}

void roundrect(cairo_t *cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corners overlap. 40 x 10 with r = 20 is
  // drawn with r = 5, a capsule.
  r = std::fmin(r, std::fmin(w, h) / 2);
  // Without a new sub-path, cairo_arc would draw a line from the current point to the first
  // corner. The straight sides come from the arcs joining up in the same way.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

namespace {

void heart(cairo_t *cr) {
  // Like the other suits, drawn in a unit box with y downwards and mirrored about x = 0.5.
  cairo_move_to(cr, 0.5, 0.95);
  cairo_curve_to(cr, 0.35, 0.78, 0.04, 0.62, 0.04, 0.36);
  cairo_curve_to(cr, 0.04, 0.16, 0.18, 0.06, 0.30, 0.06);
  cairo_curve_to(cr, 0.40, 0.06, 0.47, 0.12, 0.5, 0.22);
  cairo_curve_to(cr, 0.53, 0.12, 0.60, 0.06, 0.70, 0.06);
  cairo_curve_to(cr, 0.82, 0.06, 0.96, 0.16, 0.96, 0.36);
  cairo_curve_to(cr, 0.96, 0.62, 0.65, 0.78, 0.5, 0.95);
  cairo_close_path(cr);
}

void stem(cairo_t *cr, double top) {
  // top must lie inside the body above, so that no gap shows. The outline runs clockwise on
  // screen, as cairo_arc does, so overlaps add up under the winding rule.
  cairo_move_to(cr, 0.535, top);
  cairo_curve_to(cr, 0.54, 0.80, 0.58, 0.90, 0.70, 0.96);
  cairo_line_to(cr, 0.30, 0.96);
  cairo_curve_to(cr, 0.42, 0.90, 0.46, 0.80, 0.465, top);
  cairo_close_path(cr);
}

}  // namespace

void suitpath(cairo_t *cr, int suit, double x, double y, double size) {
  // The path is not part of the saved state: the outline survives the restore, while the caller's
  // line width and source are not scaled with it. The shape is added to the current path, and an
  // unknown suit adds nothing.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  switch (suit) {
    case 0:  // all three lobes and the stem turn the same way, so the non-zero rule fills their union
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0.5, 0.27, 0.205, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0.265, 0.585, 0.205, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0.735, 0.585, 0.205, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      // The three lobes leave a gap in the middle: (0.5, 0.5) is 0.23 from the top centre, beyond
      // the radius of 0.205. This block fills it.
      cairo_move_to(cr, 0.40, 0.45);
      cairo_line_to(cr, 0.60, 0.45);
      cairo_line_to(cr, 0.60, 0.62);
      cairo_line_to(cr, 0.40, 0.62);
      cairo_close_path(cr);
      stem(cr, 0.5);
      break;
    case 1:
      cairo_move_to(cr, 0.5, 0.03);
      cairo_curve_to(cr, 0.64, 0.22, 0.96, 0.36, 0.96, 0.60);
      cairo_curve_to(cr, 0.96, 0.78, 0.82, 0.85, 0.71, 0.85);
      cairo_curve_to(cr, 0.62, 0.85, 0.55, 0.80, 0.5, 0.72);
      cairo_curve_to(cr, 0.45, 0.80, 0.38, 0.85, 0.29, 0.85);
      cairo_curve_to(cr, 0.18, 0.85, 0.04, 0.78, 0.04, 0.60);
      cairo_curve_to(cr, 0.04, 0.36, 0.36, 0.22, 0.5, 0.03);
      cairo_close_path(cr);
      stem(cr, 0.6);
      break;
    case 2:
    case 6:
      heart(cr);
      break;
    case 3:
      cairo_move_to(cr, 0.5, 0.02);
      cairo_curve_to(cr, 0.60, 0.20, 0.72, 0.36, 0.88, 0.5);
      cairo_curve_to(cr, 0.72, 0.64, 0.60, 0.80, 0.5, 0.98);
      cairo_curve_to(cr, 0.40, 0.80, 0.28, 0.64, 0.12, 0.5);
      cairo_curve_to(cr, 0.28, 0.36, 0.40, 0.20, 0.5, 0.02);
      cairo_close_path(cr);
      break;
    case 4:  // acorn: nut and cup
      cairo_new_sub_path(cr);
      // The scale turns a unit circle into the oval nut; it is undone before the cup, which uses
      // box coordinates again.
      cairo_save(cr);
      cairo_translate(cr, 0.5, 0.62);
      cairo_scale(cr, 0.23, 0.31);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_move_to(cr, 0.16, 0.50);
      cairo_curve_to(cr, 0.14, 0.26, 0.30, 0.17, 0.5, 0.17);
      cairo_curve_to(cr, 0.70, 0.17, 0.86, 0.26, 0.84, 0.50);
      cairo_curve_to(cr, 0.65, 0.44, 0.35, 0.44, 0.16, 0.50);
      cairo_close_path(cr);
      cairo_move_to(cr, 0.47, 0.19);
      cairo_curve_to(cr, 0.47, 0.10, 0.50, 0.05, 0.58, 0.02);
      cairo_line_to(cr, 0.60, 0.06);
      cairo_curve_to(cr, 0.55, 0.09, 0.53, 0.13, 0.53, 0.19);
      cairo_close_path(cr);
      break;
    case 5:  // leaf with its stalk
      cairo_move_to(cr, 0.5, 0.03);
      cairo_curve_to(cr, 0.84, 0.20, 0.94, 0.56, 0.5, 0.84);
      cairo_curve_to(cr, 0.06, 0.56, 0.16, 0.20, 0.5, 0.03);
      cairo_close_path(cr);
      // Starts above the leaf's lower tip at 0.84, so that leaf and stalk overlap.
      cairo_move_to(cr, 0.47, 0.78);
      cairo_line_to(cr, 0.53, 0.78);
      cairo_line_to(cr, 0.54, 0.98);
      cairo_line_to(cr, 0.46, 0.98);
      cairo_close_path(cr);
      break;
    case 7:  // bell: body, knob and mouth
      cairo_new_sub_path(cr);
      // The body's top at 0.20 overlaps the knob's bottom at 0.22. This is only the silhouette;
      // fillsuit cuts the details into it.
      cairo_arc(cr, 0.5, 0.56, 0.36, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0.5, 0.13, 0.09, 0, 2 * M_PI);
      break;
  }
  cairo_restore(cr);
}

void fillsuit(cairo_t *cr, int suit, double x, double y, double size, bool coloured) {
  // With coloured set, suit indexes the table and must be 0 to 7.
  rgb base;
  if (coloured) {
    static const rgb tone[8] = {{1, 1, 1}, {1, 1, 1}, pal::red, pal::red, pal::acorn, pal::leaf, pal::red,
                                {0.96, 0.78, 0.26}};
    base = tone[suit];
  } else {
    base = {1, 1, 1};
  }
  cairo_save(cr);
  // The suit is drawn into a group of its own, so that the cutting below erases only the suit and
  // not the picture already under it.
  cairo_push_group(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Any path the caller had begun is lost here, as cairo_save does not keep it.
  cairo_new_path(cr);
  suitpath(cr, suit, x, y, size);
  setrgb(cr, base);
  cairo_fill(cr);
  // Inner details of the German suits, cut out so that they read at text sizes.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  // For cutting only the alpha of the source counts; opaque removes the suit completely where it
  // is drawn.
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_set_line_width(cr, size * 0.06);
  if (suit == 4) {
    // Follows the lower edge of the cup and reaches 0.02 past it on both sides, so the cut
    // separates cup and nut right across.
    cairo_move_to(cr, x + size * 0.14, y + size * 0.505);
    cairo_curve_to(cr, x + size * 0.35, y + size * 0.445, x + size * 0.65, y + size * 0.445, x + size * 0.86,
                   y + size * 0.505);
    cairo_stroke(cr);
  } else if (suit == 5) {
    cairo_set_line_width(cr, size * 0.045);
    cairo_move_to(cr, x + size * 0.5, y + size * 0.16);
    cairo_line_to(cr, x + size * 0.5, y + size * 0.76);
    cairo_stroke(cr);
  } else if (suit == 7) {
    cairo_set_line_width(cr, size * 0.07);
    cairo_move_to(cr, x + size * 0.16, y + size * 0.50);
    cairo_line_to(cr, x + size * 0.84, y + size * 0.50);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + size * 0.5, y + size * 0.74, size * 0.07, 0, 2 * M_PI);
    cairo_fill(cr);
    // Starts inside the round hole, which ends at 0.81, and runs past the body's lower edge at
    // 0.92, so the slit opens at the bottom.
    cairo_move_to(cr, x + size * 0.5, y + size * 0.80);
    cairo_line_to(cr, x + size * 0.5, y + size * 0.95);
    cairo_stroke(cr);
  }
  // Popping the group also brings back the operator from before it, so the finished suit is
  // painted normally and not used to erase.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Soft shadow under a rounded rectangle, built from stacked translucent fills.
void softshadow(cairo_t *cr, double x, double y, double w, double h, double r, double spread, double alpha) {
  // The rectangle itself lies under all 8 layers, the outermost ring under just one. Layers cover
  // each other instead of adding up, so the middle stays a little below alpha: 0.4 gives 1 -
  // 0.95^8 = 0.34.
  const int steps = 8;
  for (int i = steps; i >= 1; i--) {
    double g = spread * i / steps;
    roundrect(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
    cairo_fill(cr);
  }
}

// Glass body: a vertical gradient, a light upper edge and a gold rim.
void edgefade(cairo_t *cr, double x, double y, double w, double h, double r, rgb c, double alpha, double depth) {
  cairo_save(cr);
  roundrect(cr, x, y, w, h, r);
  // A clip can only be narrowed, so the save and restore around it are what give the caller the
  // old one back.
  cairo_clip(cr);
  // Past its last stop a linear gradient keeps that stop's colour, so everything below y + depth
  // stays untouched.
  cairo_pattern_t *fade = cairo_pattern_create_linear(0, y, 0, y + depth);
  stop(fade, 0, c, alpha);
  stop(fade, 1, c, 0.0);
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
}

void glassbody(cairo_t *cr, double x, double y, double w, double h, double r, rgb top, rgb bottom, double alpha,
               double rim, double rimalpha) {
  cairo_pattern_t *p = cairo_pattern_create_linear(0, y, 0, y + h);
  stop(p, 0, top, alpha);
  stop(p, 1, bottom, alpha);
  roundrect(cr, x, y, w, h, r);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to its source, so the pattern may be released here.
  cairo_pattern_destroy(p);
  edgefade(cr, x, y, w, h, r, {1, 1, 1}, 0.22, h * 0.5); // sheen on the upper half
  if (rim > 0) {
    cairo_set_line_width(cr, rim);
    // A stroke is centred on its path, so the path is moved in by half the rim. With x = 10, w =
    // 100 and rim = 4 it runs from 12 to 108 and the rim covers 10 to 110 at its outer edges,
    // flush with the body.
    roundrect(cr, x + rim / 2, y + rim / 2, w - rim, h - rim, r - rim / 2);
    cairo_pattern_t *g = cairo_pattern_create_linear(0, y, 0, y + h);
    stop(g, 0, pal::palegold, rimalpha);
    stop(g, 0.5, pal::gold, rimalpha);
    stop(g, 1, pal::darkgold, rimalpha);
    cairo_set_source(cr, g);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
  }
}

}  // namespace uiart
