/*
 * Paints the textures of a card table with cairo: five environments with cloth, edge band, light
 * map, room and floor, then chips, coins and poker markers. Each painter creates its own surface,
 * lays down a base with felt(), wood() or plain fills, draws over it, and gives the surface to
 * writesurface(), which saves and frees it. Random detail comes from generators seeded with a
 * fixed base plus the environment number, so the number and order of draws decide the picture. The
 * painters share no changing state; they read only the constant tables for environments and chips.
 */
#include "cardart_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "cardart_draw.h"

namespace cardart {

namespace {

// Clamps each channel before rounding, because grain can push a colour above 1 and the excess
// would run into the neighbouring channel's bits. For example 0.5 becomes 0.5 * 255 + 0.5 = 128.
// Alpha is set to 255 every time.
uint32_t packpixel(rgb c) {
  auto b = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
  return 0xFF000000u | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

rgb unpackpixel(uint32_t p) { return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0}; }

// Replaces each pixel by f(x, y, old colour), row by row from the top. f runs exactly once per
// pixel in this order, so a lambda may draw from a generator and still give a repeatable picture.
void forpixels(cairo_surface_t *s, const std::function<rgb(int, int, rgb)> &f) {
  // Cairo must finish pending drawing before the pixels are touched directly, and must be told of
  // the change afterwards by cairo_surface_mark_dirty; otherwise it may work with stale contents.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char *d = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint32_t p;
      // A pixel is one 32-bit word in the machine's byte order, which is what the shifts in
      // packpixel and unpackpixel expect. The row offset uses the stride, as cairo may pad rows.
      std::memcpy(&p, d + y * stride + x * 4, 4);
      p = packpixel(f(x, y, unpackpixel(p)));
      std::memcpy(d + y * stride + x * 4, &p, 4);
    }
  cairo_surface_mark_dirty(s);
}

// Noise around zero, from -0.5 to just below 0.5, so it roughens a colour without shifting its
// average brightness. Takes one draw from r.
double grain(rng &r) { return r.uniform() - 0.5; }

enum class top { felt, wood };
enum class room { library, lounge, casino, daylight, cellar };
enum class floorkind { planks, carpet, casinocarpet, tiles, slate };

// The colours and kinds steer the painters; the integers are not used in drawing and only go into
// param.txt.
struct environment {
  top cloth;
  rgb clothcolour;
  rgb edgecolour;
  room walls;
  floorkind floor;
  int rund, reflection, tbreite, thoehe, kbreite, gray, refweg;
};

// Entry k - 1 describes folder env<k>. The values are positional, so their order must follow the
// struct; the fourth row, for instance, gives reflection 55 and refweg 50.
const environment envs[5] = {
    {top::felt, hex(0x2f6a40), hex(0x6b2e1a), room::library, floorkind::planks, 0, 25, 2, 2, 3, 22, 45},
    {top::felt, hex(0x1f4a78), hex(0xa8773f), room::lounge, floorkind::carpet, 1, 30, 2, 2, 3, 20, 45},
    {top::felt, hex(0x6e1f2a), hex(0x3e2516), room::casino, floorkind::casinocarpet, 3, 25, 2, 2, 3, 18, 45},
    {top::wood, hex(0x7a4a26), hex(0x4a2a16), room::daylight, floorkind::tiles, 2, 55, 1, 1, 3, 26, 50},
    {top::felt, hex(0x1f5f5a), hex(0x1e1c1c), room::cellar, floorkind::slate, 4, 35, 2, 2, 3, 16, 45},
};

// Baize: the colour with a cloudy unevenness, per-pixel grain and short fibres; tiles seamlessly.
void felt(cairo_surface_t *s, rgb base, uint64_t seed) {
  // The width serves for both directions, so the surface has to be square.
  const int n = cairo_image_surface_get_width(s);
  cairo_t *cr = cairo_create(s);
  setrgb(cr, base);
  cairo_paint(cr);
  rng r(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 0.7);
  for (int i = 0; i < 9000; i++) {
    // These draws happen once per fibre, before the copies below, so that all copies of a fibre
    // are identical. Separate declarators also fix the order in which the numbers are taken.
    double x = r.uniform() * n, y = r.uniform() * n, a = r.uniform() * 2 * M_PI, l = r.range(4, 12);
    double bend = r.range(-3, 3);
    bool light = r.uniform() < 0.5;
    double alpha = r.range(0.04, 0.1);
    // Draws the fibre shifted by one picture size in each direction, so that one leaving an edge
    // comes back in on the opposite side. A fibre from x = 508 to 520 in a 512 picture has a copy
    // from -4 to 8.
    for (int dx = -1; dx <= 1; dx++)
      for (int dy = -1; dy <= 1; dy++) {
        double x0 = x + dx * n, y0 = y + dy * n;
        // A fibre is at most 12 px long and bends by at most 3, so a copy starting more than 20 px
        // outside cannot reach the picture.
        if (x0 < -20 || x0 > n + 20 || y0 < -20 || y0 > n + 20) continue;
        double x1 = x0 + std::cos(a) * l, y1 = y0 + std::sin(a) * l;
        cairo_move_to(cr, x0, y0);
        // The first control point is the middle of the fibre pushed sideways by bend; the second
        // coincides with the end point.
        cairo_curve_to(cr, (x0 + x1) / 2 - std::sin(a) * bend, (y0 + y1) / 2 + std::cos(a) * bend, x1, y1, x1, y1);
        if (light)
          cairo_set_source_rgba(cr, 1, 1, 0.95, alpha);
        else
          cairo_set_source_rgba(cr, 0, 0.02, 0, alpha);
        cairo_stroke(cr);
      }
  }
  cairo_destroy(cr);
  // The noise repeats after 8 cells and the picture spans exactly 8, so the clouds meet at the
  // edges. Changing one 8 without the others would leave a seam.
  noise2 cloud{8, uint32_t(seed)};
  rng px(seed + 7);
  forpixels(s, [&](int x, int y, rgb c) {
    double v = cloud.fbm(x * 8.0 / n, y * 8.0 / n, 4) - 0.5;
    // One factor for all three channels changes brightness but keeps the hue. The clouds
    // contribute up to about 4.5 percent either way, the grain 2.5.
    double f = 1 + v * 0.09 + grain(px) * 0.05;
    return rgb{c.r * f, c.g * f, c.b * f};
  });
}

// Wood with the grain running across the picture; seamless from left to right (and top to bottom when square).
void wood(cairo_surface_t *s, rgb base, uint64_t seed, double rings) {
  // Overwrites the whole surface, whatever it held, so anything meant to lie on the wood has to be
  // drawn afterwards.
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The streak noise has 6 cells across but 1.5 per pixel row downwards, which stretches it into
  // thin lines along the grain. Its vertical period of 6 * h / 4 equals the cells sampled below,
  // for example 768 at h = 512.
  noise2 warp{4, uint32_t(seed), 4}, streak{6, uint32_t(seed + 3), 6 * h / 4};
  rng px(seed + 11);
  rgb dark = shade(base, 0.7), light = shade(base, 1.1);
  forpixels(s, [&](int x, int y, rgb) {
    double u = double(x) / w, v = double(y) / h;
    double n = warp.fbm(u * 4, v * 4, 4);
    // The position down the picture counts the rings and the warp makes them wander. The sine
    // repeats at whole numbers, so rings must be whole for the top and bottom rows to meet.
    double t = v * rings + n * 1.1;
    double ring = 0.5 + 0.5 * std::sin(2 * M_PI * t);
    // Squaring narrows the dark bands: the halfway value 0.5 drops to 0.25 while the peak stays at
    // 1.
    ring = ring * ring;
    double st = streak.fbm(u * 6, v * 6 * h / 4, 3);
    rgb c = mix(light, dark, 0.3 * ring + 0.55 * st);
    double f = 1 + grain(px) * 0.03;
    return rgb{c.r * f, c.g * f, c.b * f};
  });
}

// Takes over the surface and destroys it after saving, so the caller must not use it again and
// should have destroyed its drawing context first.
void writesurface(cairo_surface_t *s, const std::string &path, int quality = 90) {
  writejpeg(s, path, quality);
  cairo_surface_destroy(s);
}

// The seed bases lie apart for cloth, edge, light map, room and floor, and k is added to each, so
// neither the parts nor the environments share a random sequence here.
void makecloth(const environment &e, const std::string &dir, int k) {
  cairo_surface_t *s = newsurface(512, 512);
  if (e.cloth == top::felt)
    felt(s, e.clothcolour, 100 + k);
  else
    wood(s, e.clothcolour, 100 + k, 14);
  writesurface(s, dir + "/tisch.jpg");
}

// The table's edge band: wood with a rounded top lit from above and its lower side in shade.
void makeedge(const environment &e, const std::string &dir, int k) {
  // The shading and the inlay are constant along x, so the band stays seamless from left to right
  // like the wood beneath.
  cairo_surface_t *s = newsurface(512, 128);
  wood(s, e.edgecolour, 200 + k, 4);
  cairo_t *cr = cairo_create(s);
  cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 0, 128);
  // Over 128 rows the warm highlight fades quickly until row 15, is gone by row 38, and then shade
  // builds up to half black at the lower edge.
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.85, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 0.12, 1, 0.95, 0.85, 0.12);
  cairo_pattern_add_color_stop_rgba(g, 0.3, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.85, 0, 0, 0, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.5);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // A brass inlay line along the band.
  cairo_rectangle(cr, 0, 30, 512, 3);
  cairo_set_source_rgba(cr, 0.85, 0.68, 0.32, 0.75);
  cairo_fill(cr);
  // A one-pixel shadow directly under the inlay, which covers rows 30 to 32, makes it look set
  // into the wood.
  cairo_rectangle(cr, 0, 33, 512, 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_destroy(cr);
  writesurface(s, dir + "/tisch3.jpg");
}

// Light map, multiplied twice into the cloth: mid grey leaves it unchanged. A lamp above the centre, falling off
// towards the rim.
void makelightmap(const std::string &dir, int k) {
  cairo_surface_t *s = newsurface(256, 256);
  rng px(300 + k);
  forpixels(s, [&](int x, int y, rgb) {
    // Sampling at pixel centres makes the lamp symmetric: x = 0 gives -0.996 and x = 255 gives
    // 0.996.
    double u = (x + 0.5) / 128.0 - 1, v = (y + 0.5) / 128.0 - 1;
    double r2 = u * u + v * v;
    // The centre gets 0.6 and the middle of an edge about 0.38. In the corners r2 nears 2 and the
    // formula would fall to about 0.04, so 0.34 holds them up. The grain is at most half an 8-bit
    // step and breaks up visible bands in the smooth falloff.
    double l = std::max(0.34, 0.6 - 0.16 * r2 - 0.06 * r2 * r2) + grain(px) / 255.0;
    return rgb{l * 1.02, l, l * 0.95};
  });
  writesurface(s, dir + "/tischlm.jpg", 95);
}

// A disc of light with opacity a at its centre, fading to nothing at radius r. It replaces the
// context's source, so callers set their colour again before the next fill, and it needs an empty
// path, since cairo_arc would join a line to an existing point.
void glow(cairo_t *cr, double x, double y, double r, rgb c, double a) {
  cairo_pattern_t *g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Fills the rectangle with a at y0 running to b at y1. The default x range is the full width of
// the room picture. Like glow(), it leaves its gradient as the source.
void vgradient(cairo_t *cr, double y0, double y1, rgb a, rgb b, double x0 = 0, double x1 = 1024) {
  cairo_pattern_t *g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void curtain(cairo_t *cr, double x0, double x1, rgb c) {
  // Strips are 2.5 wide at a step of 2, so they overlap and no gap shows between them. The sine
  // runs through seven folds over the width, with factors from 0.5 to 1.
  for (double x = x0; x < x1; x += 2) {
    double f = 0.75 + 0.25 * std::sin((x - x0) / (x1 - x0) * 7 * 2 * M_PI);
    setrgb(cr, shade(c, f));
    cairo_rectangle(cr, x, 0, 2.5, 768);
    cairo_fill(cr);
  }
}

void framedpicture(cairo_t *cr, double x, double y, double w, double h, rgb inside) {
  cairo_rectangle(cr, x - 8, y - 8, w + 16, h + 16);
  setrgb(cr, hex(0xa8843c));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, w, h);
  setrgb(cr, inside);
  cairo_fill(cr);
  // A soft highlight above and left of the middle; it is not clipped, so its faint outer part can
  // fall on the frame and wall too.
  glow(cr, x + w * 0.4, y + h * 0.35, w * 0.5, shade(inside, 1.4), 0.6);
}

// The room behind the table, seen a little out of focus.
void makeroom(const environment &e, const std::string &dir, int k) {
  // Each room is painted from back to front, then all share the darkening, blur and grain after
  // the switch. The coordinates are written for 1024 by 768.
  cairo_surface_t *s = newsurface(1024, 768);
  cairo_t *cr = cairo_create(s);
  rng r(400 + k);
  switch (e.walls) {
    case room::library: {
      vgradient(cr, 0, 768, hex(0x2a1210), hex(0x4a231c));
      for (int i = 0; i < 14; i++)
        for (int j = 0; j < 8; j++) {
          // Odd rows shift by 40, half the column step of 80, so the hearts are staggered. The
          // lowest row disappears behind the wainscot.
          double x = i * 80 + (j % 2) * 40, y = j * 70 + 20;
          // The scaling applies only while the path is built. Cairo keeps the path across
          // cairo_restore, so the fill afterwards uses the normal coordinates; the plant leaves
          // and carpet suits rely on the same.
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_scale(cr, 22, 28);
          frenchsuitpath(cr, 3);
          cairo_restore(cr);
          cairo_set_source_rgba(cr, 0.9, 0.6, 0.4, 0.05);
          cairo_fill(cr);
        }
      framedpicture(cr, 140, 110, 170, 130, hex(0x35482e));
      framedpicture(cr, 700, 90, 200, 150, hex(0x4a3a24));
      // The lamps are drawn after the wall and pictures but before the wainscot, so their light
      // does not fall on the panels.
      glow(cr, 512, 60, 420, hex(0xffc27a), 0.35);
      glow(cr, 60, 300, 180, hex(0xffb060), 0.4);
      glow(cr, 964, 300, 180, hex(0xffb060), 0.4);
      // Wainscot with panels.
      setrgb(cr, hex(0x3a1e12));
      cairo_rectangle(cr, 0, 470, 1024, 298);
      cairo_fill(cr);
      setrgb(cr, hex(0x5a321e));
      cairo_rectangle(cr, 0, 462, 1024, 14);
      cairo_fill(cr);
      for (int i = 0; i < 7; i++) {
        roundedrect(cr, 20 + i * 146, 500, 120, 230, 4);
        setrgb(cr, hex(0x4a2816));
        // Keeps the path so that the stroke below can outline the same panel.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
      }
      break;
    }
    case room::lounge: {
      vgradient(cr, 0, 768, hex(0x0e1626), hex(0x1c2a44));
      cairo_rectangle(cr, 260, 60, 504, 380);
      setrgb(cr, hex(0x0a1020));
      cairo_fill(cr);
      for (int i = 0; i < 70; i++) {
        // The lights stay inside the window by their centres; glows spilling over its sides are
        // covered by the curtains drawn later.
        double x = r.range(270, 754), y = r.range(200, 430);
        // Half the lights are orange, and a second draw splits the rest evenly into cream and
        // blue. That draw is taken only when the first fails, so the sequence depends on the
        // outcome.
        rgb c = r.uniform() < 0.5 ? hex(0xffc870) : r.uniform() < 0.5 ? hex(0xfff0d0) : hex(0x80b0ff);
        glow(cr, x, y, r.range(6, 18), c, r.range(0.4, 0.9));
      }
      setrgb(cr, hex(0x1a2438));
      for (int i = 0; i < 3; i++) {
        // Bars stand every 168 px, a third of the 504 px window. There is none at the right edge,
        // which the curtain hides.
        cairo_rectangle(cr, 260 + i * 168 - 4, 60, 8, 380);
        cairo_fill(cr);
      }
      curtain(cr, 170, 290, hex(0x2c3c62));
      curtain(cr, 734, 854, hex(0x2c3c62));
      glow(cr, 120, 250, 200, hex(0xffb870), 0.35);
      glow(cr, 904, 250, 200, hex(0xffb870), 0.35);
      setrgb(cr, hex(0x121a2a));
      cairo_rectangle(cr, 0, 480, 1024, 288);
      cairo_fill(cr);
      break;
    }
    case room::casino: {
      vgradient(cr, 0, 768, hex(0x140608), hex(0x2a0c10));
      for (int i = 0; i < 90; i++) {
        double x = r.range(0, 1024), y = r.range(0, 380);
        glow(cr, x, y, r.range(8, 26), r.uniform() < 0.7 ? hex(0xffc860) : hex(0xff7040), r.range(0.25, 0.7));
      }
      glow(cr, 512, 80, 300, hex(0xffd890), 0.3);
      curtain(cr, 0, 200, hex(0x7a1420));
      curtain(cr, 824, 1024, hex(0x7a1420));
      setrgb(cr, hex(0x1a0a08));
      cairo_rectangle(cr, 0, 470, 1024, 298);
      cairo_fill(cr);
      setrgb(cr, hex(0xb08a3a));
      cairo_rectangle(cr, 0, 466, 1024, 5);
      cairo_fill(cr);
      break;
    }
    case room::daylight: {
      vgradient(cr, 0, 768, hex(0xe8dcc6), hex(0xc8b89c));
      vgradient(cr, 70, 430, hex(0xcfe4f4), hex(0xf4f0e4), 300, 724);
      setrgb(cr, hex(0xf8f4ec));
      for (int i = 0; i <= 2; i++) {
        // Bars at the left edge, middle and right edge: the step of 212 is half the window's 424.
        cairo_rectangle(cr, 300 + i * 212 - 6, 70, 12, 360);
        cairo_fill(cr);
      }
      cairo_rectangle(cr, 300, 244, 424, 10);
      cairo_fill(cr);
      glow(cr, 512, 250, 420, hex(0xffffff), 0.35);
      // A potted plant in the corner.
      for (int i = 0; i < 40; i++) {
        double x = 120 + r.range(-70, 70), y = 330 + r.range(-120, 80);
        // A unit circle, scaled and then turned, becomes a leaf. The leaves come before the pot so
        // that it covers the lowest ones.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, r.range(0, M_PI));
        cairo_scale(cr, r.range(18, 32), r.range(6, 10));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setrgb(cr, mix(hex(0x3f7a3a), hex(0x6aa050), r.uniform()), 0.9);
        cairo_fill(cr);
      }
      setrgb(cr, hex(0x8a5a3a));
      cairo_move_to(cr, 80, 420);
      cairo_line_to(cr, 160, 420);
      cairo_line_to(cr, 150, 500);
      cairo_line_to(cr, 90, 500);
      cairo_close_path(cr);
      cairo_fill(cr);
      setrgb(cr, hex(0xb89a78));
      cairo_rectangle(cr, 0, 500, 1024, 268);
      cairo_fill(cr);
      break;
    }
    case room::cellar: {
      setrgb(cr, hex(0x2a2220));
      cairo_paint(cr);
      for (int row = 0; row < 26; row++)
        for (int i = -1; i < 18; i++) {
          // Bricks of 60 by 26 sit in a grid of 64 by 30, and the 4 px left between them shows the
          // mortar painted first. Starting at column -1 fills the left end of the odd rows, which
          // are shifted by half a brick.
          double x = i * 64 + (row % 2) * 32, y = row * 30;
          rgb c = mix(hex(0x5a3428), hex(0x7a4a34), r.uniform());
          roundedrect(cr, x + 2, y + 2, 60, 26, 3);
          setrgb(cr, c);
          cairo_fill(cr);
        }
      glow(cr, 512, 120, 460, hex(0xffb060), 0.4);
      glow(cr, 180, 200, 160, hex(0xffd090), 0.35);
      glow(cr, 844, 200, 160, hex(0xffd090), 0.35);
      setrgb(cr, hex(0x181412));
      cairo_rectangle(cr, 0, 500, 1024, 268);
      cairo_fill(cr);
      break;
    }
  }
  // Darker towards the edges, so the eye stays on the table.
  cairo_pattern_t *v = cairo_pattern_create_radial(512, 330, 200, 512, 384, 720);
  // Clear within the inner circle, darkening outwards. The corners lie 640 px from the outer
  // centre, short of the radius of 720, so they stay below the full 0.55.
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  cairo_destroy(cr);
  boxblur(s, 3, 3);
  // The grain follows the blur, which would otherwise smooth it away. Its own generator keeps it
  // independent of how many numbers the room has used.
  rng px(450 + k);
  forpixels(s, [&](int, int, rgb c) {
    double f = 1 + grain(px) * 0.02;
    return rgb{c.r * f, c.g * f, c.b * f};
  });
  writesurface(s, dir + "/out.jpg", 88);
}

// The floor under the table in the view from above.
void makefloor(const environment &e, const std::string &dir, int k) {
  const int n = 1024;
  cairo_surface_t *s = newsurface(n, n);
  rng r(500 + k);
  switch (e.floor) {
    case floorkind::planks: {
      cairo_surface_t *w = newsurface(n, n);
      wood(w, hex(0x8a5a34), 510 + k, 40);
      cairo_t *cr = cairo_create(s);
      // Boards 64 wide, joints staggered, each board a little lighter or darker.
      for (int row = 0; row < n / 64; row++) {
        // Each row starts up to 400 px left of the picture, so the joints of neighbouring rows do
        // not line up.
        double off = r.range(0, 400);
        for (double x = -off; x < n; x += 380) {
          cairo_save(cr);
          cairo_rectangle(cr, x, row * 64, 380, 64);
          cairo_clip(cr);
          // Each board shows a different strip of the wood. In row 3 with a draw of 100 the source
          // starts at 92, so picture row 192 shows wood row 100.
          cairo_set_source_surface(cr, w, 0, row * 64 - r.range(0, 400));
          // This has to follow cairo_set_source_surface, which installs a new pattern with the
          // default extend mode.
          cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
          cairo_paint(cr);
          if (r.uniform() < 0.5)
            cairo_set_source_rgba(cr, 1, 0.85, 0.6, r.range(0, 0.1));
          else
            cairo_set_source_rgba(cr, 0, 0, 0, r.range(0, 0.12));
          cairo_paint(cr);
          cairo_restore(cr);
          // The outline is drawn after cairo_restore has lifted the clip, so the line keeps its
          // full width of 2 on both sides of the board's edge.
          cairo_rectangle(cr, x, row * 64, 380, 64);
          cairo_set_source_rgba(cr, 0.1, 0.05, 0.02, 0.6);
          cairo_set_line_width(cr, 2);
          cairo_stroke(cr);
        }
      }
      cairo_destroy(cr);
      cairo_surface_destroy(w);
      break;
    }
    case floorkind::carpet: {
      // felt() repaints the whole surface, so it comes before the pattern. The 16 by 16 diamonds
      // at a step of 64 fill the 1024 px exactly.
      felt(s, hex(0x3a4a66), 520 + k);
      cairo_t *cr = cairo_create(s);
      for (int i = 0; i < 16; i++)
        for (int j = 0; j < 16; j++) {
          double x = i * 64 + 32, y = j * 64 + 32;
          cairo_move_to(cr, x, y - 20);
          cairo_line_to(cr, x + 20, y);
          cairo_line_to(cr, x, y + 20);
          cairo_line_to(cr, x - 20, y);
          cairo_close_path(cr);
          cairo_set_source_rgba(cr, 0.8, 0.85, 1, 0.07);
          cairo_fill(cr);
        }
      cairo_destroy(cr);
      break;
    }
    case floorkind::casinocarpet: {
      felt(s, hex(0x5a1018), 530 + k);
      cairo_t *cr = cairo_create(s);
      for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++) {
          double x = i * 128 + 64, y = j * 128 + 64;
          cairo_arc(cr, x, y, 40, 0, 2 * M_PI);
          cairo_set_source_rgba(cr, 0.9, 0.7, 0.3, 0.35);
          cairo_set_line_width(cr, 5);
          cairo_stroke(cr);
          for (int q = 0; q < 4; q++) {
            cairo_save(cr);
            // Steps of a quarter turn put clubs right, spades below, hearts left and diamonds
            // above, as y points downwards.
            cairo_translate(cr, x + 26 * std::cos(q * M_PI / 2), y + 26 * std::sin(q * M_PI / 2));
            cairo_scale(cr, 20, 20);
            frenchsuitpath(cr, q + 1);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 0.9, 0.7, 0.3, 0.4);
            cairo_fill(cr);
          }
          // The blue diamond is centred on the border to the next cell on the right, 64 px from
          // this cell's centre.
          cairo_move_to(cr, x + 64, y - 18);
          cairo_line_to(cr, x + 82, y);
          cairo_line_to(cr, x + 64, y + 18);
          cairo_line_to(cr, x + 46, y);
          cairo_close_path(cr);
          cairo_set_source_rgba(cr, 0.1, 0.2, 0.5, 0.5);
          cairo_fill(cr);
        }
      cairo_destroy(cr);
      break;
    }
    case floorkind::tiles:
    case floorkind::slate: {
      bool stone = e.floor == floorkind::tiles;
      noise2 nz{16, uint32_t(540 + k)};
      rng px(545 + k);
      const int t = stone ? 128 : 96;
      // One extra column and row hold the cut-off tiles: at t = 96 the last pixel is in tile 1023
      // / 96 = 10, so 11 entries are needed per row, and the index below uses the same row length.
      std::vector<double> tone((n / t + 1) * (n / t + 1));
      for (auto &v : tone) v = r.range(-0.06, 0.06);
      rgb base = stone ? hex(0xcfc2aa) : hex(0x3a3c40);
      forpixels(s, [&](int x, int y, rgb) {
        int tx = x / t, ty = y / t;
        // Tile tone, clouds and grain together keep the factor within about 0.82 to 1.18. The
        // clouds span 16 cells of 64 px, exactly one noise period.
        double f = 1 + tone[ty * (n / t + 1) + tx] + (nz.fbm(x / 64.0, y / 64.0, 4) - 0.5) * 0.2 + grain(px) * 0.04;
        // The first three pixel columns and rows of each tile form the joint, which gets a flat
        // darker colour without tone or grain.
        bool joint = x % t < 3 || y % t < 3;
        rgb c = shade(base, f);
        return joint ? shade(base, stone ? 0.6 : 0.5) : c;
      });
      break;
    }
  }
  writesurface(s, dir + "/boden.jpg", 88);
}

void writeparam(const environment &e, const std::string &path) {
  // Each key is followed by exactly two digits; the reader takes the keys in this order.
  FILE *f = std::fopen(path.c_str(), "wb");
  // A file that cannot be opened ends the whole program; files written earlier stay on disk.
  if (!f) {
    std::fprintf(stderr, "cardart: cannot write %s\n", path.c_str());
    std::exit(1);
  }
  // %02d only pads, so the table values must lie between 0 and 99 to keep two digits: 0 prints as
  // 00, but 100 would print three. Binary mode keeps the written line ends as they are on every
  // platform.
  std::fprintf(f,
               "rund=%02d\r\nreflection=%02d\r\ntbreite=%02d\r\nthoehe=%02d\r\nkbreite=%02d\r\n"
               "bbreite=01\r\nbhoehe=01\r\nblight=50\r\nwbreite=01\r\nwhoehe=01\r\nwlight=50\r\n"
               "gray=%02d\r\ntransparenz=00\r\nref_weg=%02d\r\n",
               e.rund, e.reflection, e.tbreite, e.thoehe, e.kbreite, e.gray, e.refweg);
  std::fclose(f);
}

// Casino chips: five faces side by side, a rim divided the same way.
const rgb chipcolours[5] = {hex(0x2e8b4a), hex(0x26262a), hex(0x6a3d9a), hex(0xe0b030), hex(0xd9501e)};
const char *chiplabels[5] = {"25", "100", "500", "1000", "5000"};

// Works from the rim inwards, each disc covering the middle of what came before. At r = 62 the
// background square is 128 wide and fills one cell of the strip.
void chipface(cairo_t *cr, double x, double y, double r, rgb c, const char *label, bool emblem) {
  setrgb(cr, c);
  cairo_rectangle(cr, x - r - 2, y - r - 2, 2 * r + 4, 2 * r + 4);
  cairo_fill(cr);
  // Edge spots.
  for (int i = 0; i < 8; i++) {
    // Starting at the centre turns each arc into a pie slice, about 15 degrees wide. The disc of
    // 0.72 r drawn next leaves only the outer ends visible as spots.
    cairo_move_to(cr, x, y);
    cairo_arc(cr, x, y, r, (i - 0.17) * M_PI / 4, (i + 0.17) * M_PI / 4);
    cairo_close_path(cr);
  }
  setrgb(cr, hex(0xf6f2ea));
  cairo_fill(cr);
  cairo_arc(cr, x, y, r * 0.72, 0, 2 * M_PI);
  setrgb(cr, c);
  cairo_fill(cr);
  cairo_set_line_width(cr, r * 0.04);
  cairo_set_dash(cr, nullptr, 0, 0);
  double dash[] = {r * 0.08, r * 0.06};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_arc(cr, x, y, r * 0.66, 0, 2 * M_PI);
  setrgb(cr, hex(0xf6f2ea), 0.9);
  cairo_stroke(cr);
  // Dashes are context state and would carry over to later strokes, so the line is made solid
  // again.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_arc(cr, x, y, r * 0.56, 0, 2 * M_PI);
  setrgb(cr, hex(0xf6f2ea));
  cairo_fill(cr);
  // This dark shade of the chip colour serves both the spade and the label.
  setrgb(cr, shade(c, 0.55));
  if (emblem) {
    cairo_save(cr);
    cairo_translate(cr, x, y - r * 0.14);
    cairo_scale(cr, r * 0.5, r * 0.5);
    frenchsuitpath(cr, 2);
    cairo_restore(cr);
    cairo_fill(cr);
    centredtext(cr, label, "DejaVu Sans Condensed", true, x, y + r * 0.3, r * 0.16, r * 0.8);
  } else {
    centredtext(cr, label, "DejaVu Sans Condensed", true, x, y, r * 0.34, r * 0.9);
  }
}

void writechipfaces(const std::string &path, bool emblem) {
  cairo_surface_t *s = newsurface(640, 128);
  cairo_t *cr = cairo_create(s);
  for (int i = 0; i < 5; i++) chipface(cr, i * 128 + 64, 64, 62, chipcolours[i], chiplabels[i], emblem);
  cairo_destroy(cr);
  writesurface(s, path, 92);
}

// colours must hold at least n entries, one per 128 px section. The spots are 12 wide with 10 px
// either side, so they sit centred in each quarter.
void writechiprim(const std::string &path, const rgb *colours, int n, bool spots) {
  cairo_surface_t *s = newsurface(128 * n, 32);
  cairo_t *cr = cairo_create(s);
  for (int i = 0; i < n; i++) {
    setrgb(cr, colours[i]);
    cairo_rectangle(cr, i * 128, 0, 128, 32);
    cairo_fill(cr);
    if (spots)
      for (int q = 0; q < 4; q++) {
        cairo_rectangle(cr, i * 128 + q * 32 + 10, 0, 12, 32);
        setrgb(cr, hex(0xf6f2ea));
        cairo_fill(cr);
      }
    cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 0, 32);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, i * 128, 0, 128, 32);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  cairo_destroy(cr);
  writesurface(s, path, 92);
}

// Euro coins for the cent set: copper, brass and a two-metal coin.
void writecoins(const std::string &texdir) {
  const rgb metal[5] = {hex(0xb8693a), hex(0xb8693a), hex(0xd8b050), hex(0xd8b050), hex(0xc8ccd0)};
  const char *labels[5] = {"2", "8", "40", "80", "4"};
  cairo_surface_t *s = newsurface(640, 128);
  cairo_t *cr = cairo_create(s);
  for (int i = 0; i < 5; i++) {
    double x = i * 128 + 64, y = 64, r = 62;
    setrgb(cr, shade(metal[i], 0.7));
    cairo_rectangle(cr, i * 128, 0, 128, 128);
    cairo_fill(cr);
    // The first pass draws the whole coin, the second a smaller disc on top. Only the last coin
    // changes metal for it, which gives the two-metal look.
    for (int ring = 0; ring < 2; ring++) {
      rgb c = i == 4 && ring == 1 ? hex(0xd8b050) : metal[i];
      double rr = ring ? r * 0.66 : r;
      // The bright point is shifted up and left of the centre, so the disc looks domed and lit
      // from there.
      cairo_pattern_t *g = cairo_pattern_create_radial(x - rr * 0.3, y - rr * 0.3, rr * 0.1, x, y, rr);
      cairo_pattern_add_color_stop_rgb(g, 0, shade(c, 1.3).r, shade(c, 1.3).g, shade(c, 1.3).b);
      cairo_pattern_add_color_stop_rgb(g, 1, shade(c, 0.8).r, shade(c, 0.8).g, shade(c, 0.8).b);
      cairo_set_source(cr, g);
      cairo_arc(cr, x, y, rr, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      cairo_arc(cr, x, y, rr - 2, 0, 2 * M_PI);
      setrgb(cr, shade(c, 0.6), 0.6);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    // The ring of twelve stars.
    for (int q = 0; q < 12; q++) {
      // Radius 0.83 r, about 51, places the stars between the inner disc at 41 and the rim at 62.
      double a = q * M_PI / 6, sx = x + std::cos(a) * r * 0.83, sy = y + std::sin(a) * r * 0.83;
      for (int p = 0; p < 10; p++) {
        // Ten corners alternate between the outer and inner radius, starting with a tip pointing
        // up. All twelve stars gather in one path and are filled together after the loop.
        double b = -M_PI / 2 + p * M_PI / 5, rr = p % 2 ? r * 0.025 : r * 0.06;
        if (p == 0)
          cairo_move_to(cr, sx + rr * std::cos(b), sy + rr * std::sin(b));
        else
          cairo_line_to(cr, sx + rr * std::cos(b), sy + rr * std::sin(b));
      }
      cairo_close_path(cr);
    }
    setrgb(cr, shade(metal[i], 0.55));
    cairo_fill(cr);
    setrgb(cr, shade(metal[i], 0.45));
    centredtext(cr, labels[i], "DejaVu Sans", true, x, y - 6, r * 0.4, r * 0.9);
    centredtext(cr, i == 4 ? "EURO" : "CENT", "DejaVu Sans", true, x, y + r * 0.36, r * 0.12, r * 0.8);
  }
  cairo_destroy(cr);
  writesurface(s, texdir + "/_echips.jpg", 92);
  cairo_surface_t *k = newsurface(640, 32);
  cr = cairo_create(k);
  for (int i = 0; i < 5; i++) {
    setrgb(cr, metal[i]);
    cairo_rectangle(cr, i * 128, 0, 128, 32);
    cairo_fill(cr);
    // Alternating one-pixel dark and light columns give the edge its ridges: 64 pairs fill the 128
    // px section.
    for (int q = 0; q < 64; q++) {
      cairo_rectangle(cr, i * 128 + q * 2, 0, 1, 32);
      setrgb(cr, shade(metal[i], 0.7));
      cairo_fill(cr);
    }
  }
  cairo_destroy(cr);
  writesurface(k, texdir + "/_echipk.jpg", 92);
}

}  // namespace

void makeenvironments(const std::string &texdir) {
  for (int k = 1; k <= 5; k++) {
    const environment &e = envs[k - 1];
    std::string dir = texdir + "/env" + std::to_string(k);
    // The folder has to exist before the painters below write into it.
    ensuredir(dir);
    makecloth(e, dir, k);
    makeedge(e, dir, k);
    makelightmap(dir, k);
    makeroom(e, dir, k);
    makefloor(e, dir, k);
    writeparam(e, dir + "/param.txt");
  }
}

void makechips(const std::string &texdir) {
  writechipfaces(texdir + "/chips.jpg", false);
  writechipfaces(texdir + "/chips_.jpg", true);
  writechiprim(texdir + "/chipk.jpg", chipcolours, 5, true);
  writecoins(texdir);
  // Poker markers: dealer, small and big blind.
  const rgb markers[3] = {hex(0xf4f1ea), hex(0xc62f2f), hex(0x2756a8)};
  const char *labels[3] = {"D", "BB", "SB"}; // by the marker codes: dealer, big blind, small blind
  cairo_surface_t *s = newsurface(384, 128);
  cairo_t *cr = cairo_create(s);
  for (int i = 0; i < 3; i++) {
    double x = i * 128 + 64;
    setrgb(cr, hex(0xe8e4dc));
    cairo_rectangle(cr, i * 128, 0, 128, 128);
    cairo_fill(cr);
    cairo_arc(cr, x, 64, 60, 0, 2 * M_PI);
    setrgb(cr, hex(0xf8f6f0));
    cairo_fill(cr);
    cairo_arc(cr, x, 64, 52, 0, 2 * M_PI);
    setrgb(cr, markers[i]);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The dealer's marker colour is almost as light as the disc, so its letter gets dark ink; the
    // blinds use their ring colour.
    setrgb(cr, i == 0 ? hex(0x1d1a18) : markers[i]);
    centredtext(cr, labels[i], "DejaVu Sans", true, x, 64, 36, 80);
  }
  cairo_destroy(cr);
  writesurface(s, texdir + "/chips2.jpg", 92);
  const rgb rims[3] = {hex(0xe8e4dc), hex(0xe8e4dc), hex(0xe8e4dc)};
  // The rims repeat the background colour of the marker faces and carry no spots.
  writechiprim(texdir + "/chipk2.jpg", rims, 3, false);
}

}  // namespace cardart
