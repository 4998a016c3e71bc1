// The framework's own pictures: background, title pictures, progress bar, slider strip, border, reflection map,
// and the crest and trim of the curved panels.
#include "uiart.h"

#include <cmath>

namespace uiart {

namespace {

// Picture canvas of px pixels standing for dw x dh overlay units, as the drawing stretches it.
struct scaled {
  canvas c;
  scaled(int pw, int ph, double dw, double dh) : c(pw, ph) { cairo_scale(c.cr, pw / dw, ph / dh); }
};

void fillpattern(cairo_t *cr, cairo_pattern_t *p) {
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void background(const std::string &dir) {
  canvas c(1024, 1024);
  cairo_t *cr = c.cr;
  cairo_pattern_t *p = cairo_pattern_create_radial(512, 430, 40, 512, 512, 760);
  stop(p, 0, mix(pal::glass, pal::teal, 0.35));
  stop(p, 0.55, pal::deep);
  stop(p, 1, pal::abyss);
  cairo_rectangle(cr, 0, 0, 1024, 1024);
  fillpattern(cr, p);
  // a faint lattice, like the weave of a fine cloth
  cairo_set_line_width(cr, 1.2);
  for (int i = -1024; i < 2048; i += 48) {
    cairo_move_to(cr, i, 0);
    cairo_line_to(cr, i + 1024, 1024);
    cairo_move_to(cr, i, 1024);
    cairo_line_to(cr, i + 1024, 0);
  }
  setrgb(cr, pal::mist, 0.035);
  cairo_stroke(cr);
  // large, barely visible suit ornaments in the four quarters
  for (int k = 0; k < 4; k++) {
    double x = (k % 2 ? 760 : 264) - 110, y = (k / 2 ? 760 : 264) - 110;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    suitpath(cr, k, x, y, 220);
    setrgb(cr, pal::mist, 0.03);
    cairo_fill(cr);
  }
  // fine grain against banding
  cairo_surface_flush(c.surf);
  unsigned char *d = cairo_image_surface_get_data(c.surf);
  int stride = cairo_image_surface_get_stride(c.surf);
  rng r(7);
  for (int y = 0; y < 1024; y++)
    for (int x = 0; x < 1024; x++) {
      int n = int(std::lround((r.uniform() - 0.5) * 6));
      for (int k = 0; k < 3; k++) {
        int v = d[y * stride + x * 4 + k] + n;
        d[y * stride + x * 4 + k] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
      }
    }
  cairo_surface_mark_dirty(c.surf);
  writebmp(c, dir + "back.bmp", false);
}

// A small playing card at the origin, 60 x 84 units: an ace of the suit, its big pip only when nothing covers it.
void card(cairo_t *cr, int suit, bool bigpip) {
  roundrect(cr, 2, 3, 60, 84, 6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  roundrect(cr, 0, 0, 60, 84, 6);
  cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 60, 84);
  stop(p, 0, {1, 1, 0.97});
  stop(p, 1, pal::ivory);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setrgb(cr, pal::darkgold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  roundrect(cr, 3.5, 3.5, 53, 77, 4);
  setrgb(cr, pal::gold, 0.5);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  rgb ink = suit >= 2 ? pal::red : rgb{0.08, 0.12, 0.14};
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  textpath(cr, "A", 13, true, 7.5 - textwidth("A", 13, true) / 2 + 2, 17);
  suitpath(cr, suit, 5, 20, 10);
  if (bigpip) suitpath(cr, suit, 15, 27, 30);
  setrgb(cr, ink);
  cairo_fill(cr);
}

// The name in gold letters with a dark edge, centred on cx with its baseline at y.
void wordmark(cairo_t *cr, double cx, double y, double size) {
  const char *name = "DEZOD";
  double track = size * 0.12;
  double w = textwidth(name, size, true, track);
  double x = cx - w / 2;
  cairo_save(cr);
  cairo_translate(cr, 0, size * 0.05);
  textpath(cr, name, size, true, x, y, track);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_set_line_width(cr, size * 0.10);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  textpath(cr, name, size, true, x, y, track);
  cairo_set_line_width(cr, size * 0.06);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setrgb(cr, pal::abyss);
  cairo_stroke_preserve(cr);
  cairo_pattern_t *g = cairo_pattern_create_linear(0, y - size * 0.75, 0, y);
  stop(g, 0, pal::ivory);
  stop(g, 0.45, pal::palegold);
  stop(g, 0.55, pal::gold);
  stop(g, 1, pal::darkgold);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Gold rule with the four suits in its middle.
void suitrule(cairo_t *cr, double cx, double y, double half) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_pattern_t *p = cairo_pattern_create_linear(cx, 0, cx + side * half, 0);
    stop(p, 0, pal::gold, 1);
    stop(p, 1, pal::gold, 0);
    cairo_rectangle(cr, side < 0 ? cx - half : cx + 38, y - 0.8, half - 38, 1.6);
    fillpattern(cr, p);
  }
  for (int s = 0; s < 4; s++) {
    double x = cx - 30 + s * 15;
    fillsuit(cr, s, x, y - 6, 12, true);
  }
}

void cardfan(cairo_t *cr, double cx, double cy, double scale) {
  for (int i = 0; i < 4; i++) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, (i - 1.5) * 0.30);
    cairo_translate(cr, -30, -130);
    const int order[4] = {1, 2, 0, 3};  // black and red in turn
    card(cr, order[i], i == 3);
    cairo_restore(cr);
  }
}

// Loading-screen picture, drawn 365 x 350.
void loadingpicture(const std::string &dir) {
  scaled s(512, 512, 365, 350);
  cairo_t *cr = s.c.cr;
  // soft round glow behind the emblem
  cairo_pattern_t *p = cairo_pattern_create_radial(182, 160, 10, 182, 165, 175);
  stop(p, 0, pal::teal, 0.55);
  stop(p, 0.6, pal::glass, 0.30);
  stop(p, 1, pal::deep, 0);
  cairo_rectangle(cr, 0, 0, 365, 350);
  fillpattern(cr, p);
  // ring
  cairo_new_sub_path(cr);
  cairo_arc(cr, 182, 150, 118, 0, 2 * M_PI);
  setrgb(cr, pal::gold, 0.55);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 182, 150, 112, 0, 2 * M_PI);
  setrgb(cr, pal::gold, 0.25);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cardfan(cr, 182, 238, 1.05);
  wordmark(cr, 182, 300, 58);
  suitrule(cr, 182, 326, 150);
  writebmp(s.c, dir + "titel2.bmp", true);
}

// Title picture of the main menu, drawn 320 x 300 over the menu's top: its content keeps to the upper part.
void titlepicture(const std::string &dir) {
  scaled s(512, 512, 320, 300);
  cairo_t *cr = s.c.cr;
  cairo_pattern_t *p = cairo_pattern_create_radial(160, 100, 10, 160, 100, 150);
  stop(p, 0, pal::teal, 0.45);
  stop(p, 1, pal::deep, 0);
  cairo_rectangle(cr, 0, 0, 320, 300);
  fillpattern(cr, p);
  cardfan(cr, 160, 118, 0.62);
  wordmark(cr, 160, 150, 46);
  suitrule(cr, 160, 170, 130);
  writebmp(s.c, dir + "titel.bmp", true);
}

// Progress bar, drawn 400 x 14: the empty groove and the filled bar.
void progressbar(const std::string &dir) {
  {
    scaled s(512, 32, 400, 14);
    cairo_t *cr = s.c.cr;
    roundrect(cr, 0.5, 0.5, 399, 13, 6.5);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, 14);
    stop(p, 0, {0, 0, 0}, 0.95);
    stop(p, 1, pal::glass, 0.95);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setrgb(cr, pal::darkgold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    writejpeg(s.c, dir + "load0.jpg", 92, true);
  }
  {
    scaled s(512, 32, 400, 14);
    cairo_t *cr = s.c.cr;
    roundrect(cr, 0.5, 0.5, 399, 13, 6.5);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, 14);
    stop(p, 0, pal::ivory);
    stop(p, 0.35, pal::palegold);
    stop(p, 0.6, pal::gold);
    stop(p, 1, pal::darkgold);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setrgb(cr, pal::darkgold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundrect(cr, 4, 2.2, 392, 3, 1.5);
    setrgb(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    writejpeg(s.c, dir + "load1.jpg", 92, true);
  }
}

// Slider strip of six steps: steps 1..3 across the upper half, 4..6 across the lower half.
// Each step is shown about 106 x 15; step k lights k - 1 of five rising bars.
void sliderstrip(const std::string &dir) {
  canvas c(512, 128);
  cairo_t *cr = c.cr;
  for (int k = 1; k <= 6; k++) {
    int col = (k - 1) % 3, row = (k - 1) / 3;
    cairo_save(cr);
    cairo_translate(cr, col * 512.0 / 3, row * 64.0);
    cairo_scale(cr, (512.0 / 3) / 106, 64.0 / 15);
    for (int b = 0; b < 5; b++) {
      double bw = 15.5, gap = 4.6, x = 5 + b * (bw + gap);
      double bh = 4 + b * 2.2, y = 13.5 - bh;
      roundrect(cr, x, y, bw, bh, 1.4);
      if (b < k - 1) {
        cairo_pattern_t *p = cairo_pattern_create_linear(0, y, 0, y + bh);
        stop(p, 0, pal::ivory);
        stop(p, 0.4, pal::palegold);
        stop(p, 1, pal::gold);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setrgb(cr, pal::darkgold);
      } else {
        setrgb(cr, pal::abyss, 0.75);
        cairo_fill_preserve(cr);
        setrgb(cr, pal::mist, 0.45);
      }
      cairo_set_line_width(cr, 0.7);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  writebmp(c, dir + "detail.bmp", true);
}

// A gold corner ornament; the loader looks for this file to know the framework folder.
void borderpicture(const std::string &dir) {
  canvas c(64, 64);
  cairo_t *cr = c.cr;
  cairo_move_to(cr, 6, 58);
  cairo_line_to(cr, 6, 14);
  cairo_curve_to(cr, 6, 9, 9, 6, 14, 6);
  cairo_line_to(cr, 58, 6);
  setrgb(cr, pal::gold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 13, 58);
  cairo_line_to(cr, 13, 18);
  cairo_curve_to(cr, 13, 15, 15, 13, 18, 13);
  cairo_line_to(cr, 58, 13);
  setrgb(cr, pal::palegold, 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  fillsuit(cr, 3, 17, 17, 12, true);
  writebmp(c, dir + "border.bmp", true);
}

// Reflection map: a dim room with a soft light from above.
void reflectionmap(const std::string &dir) {
  canvas c(256, 256);
  cairo_t *cr = c.cr;
  cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, 256);
  stop(p, 0, pal::mist);
  stop(p, 0.35, pal::teal);
  stop(p, 1, pal::abyss);
  cairo_rectangle(cr, 0, 0, 256, 256);
  fillpattern(cr, p);
  cairo_pattern_t *l = cairo_pattern_create_radial(128, 40, 5, 128, 60, 110);
  stop(l, 0, {1, 1, 1}, 0.6);
  stop(l, 1, {1, 1, 1}, 0);
  cairo_rectangle(cr, 0, 0, 256, 256);
  fillpattern(cr, l);
  writebmp(c, dir + "cm1.bmp", false);
}


// Crest at the top of a tall curved panel, drawn 112 x 86 from just below the panel's top edge: the name in a
// slim gold-rimmed cartouche between two suits. It keeps to the upper quarter, above the dialog's own title
// (and the main menu's title picture) that the panel carries below it.
void panelcrest(const std::string &dir) {
  scaled s(512, 512, 112, 86);
  cairo_t *cr = s.c.cr;
  const double x = 3, y = 1.5, w = 106, h = 26, r = 13;
  softshadow(cr, x, y + 1, w, h, r, 2, 0.5);
  glassbody(cr, x, y, w, h, r, pal::glass, pal::abyss, 0.97, 1.6, 1);
  roundrect(cr, x + 2.6, y + 2.6, w - 5.2, h - 5.2, r - 2.6);
  setrgb(cr, pal::gold, 0.4);
  cairo_set_line_width(cr, 0.45);
  cairo_stroke(cr);
  wordmark(cr, 56, y + 19.6, 17.5);
  fillsuit(cr, 1, x + 8, y + 8.5, 9, true);
  fillsuit(cr, 2, x + w - 17, y + 8.5, 9, true);
  writebmp(s.c, dir + "logo.bmp", true);
}

// Trim over the top of a tall curved panel, 64 x 256, alike in every column: the drawing reads its first
// column from the top row (the panel's top edge) to the bottom row and multiplies the panel's colours with it,
// so light rows keep the panel's colour and darker ones cut fine grooves.
void paneltrim(const std::string &dir) {
  canvas c(64, 256);
  cairo_t *cr = c.cr;
  cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, 256);
  stop(p, 0, {0.62, 0.62, 0.62});
  stop(p, 0.10, {1, 1, 1});
  stop(p, 0.22, {1, 1, 1});
  stop(p, 0.26, {0.55, 0.55, 0.55});
  stop(p, 0.30, {1, 1, 1});
  stop(p, 0.40, {0.92, 0.92, 0.92});
  stop(p, 0.44, {0.62, 0.62, 0.62});
  stop(p, 0.48, {0.92, 0.92, 0.92});
  stop(p, 1, {1, 1, 1});
  cairo_rectangle(cr, 0, 0, 64, 256);
  fillpattern(cr, p);
  writebmp(c, dir + "logo2.bmp", false);
}
}  // namespace

void makepictures(const std::string &dir) {
  background(dir);
  loadingpicture(dir);
  titlepicture(dir);
  progressbar(dir);
  sliderstrip(dir);
  borderpicture(dir);
  reflectionmap(dir);
  panelcrest(dir);
  paneltrim(dir);
}

}  // namespace uiart
