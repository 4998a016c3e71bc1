// Shared drawing helpers of the card and table picture generator.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace cardart {

struct rgb {
  double r, g, b;
};

rgb hex(uint32_t v);
rgb mix(rgb a, rgb b, double t);
rgb shade(rgb c, double f);  // f > 1 lightens towards white, f < 1 darkens
void setrgb(cairo_t *cr, rgb c, double alpha = 1.0);

// Deterministic random numbers: the same seed gives the same pictures on every machine.
struct rng {
  uint64_t s;
  explicit rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint32_t next();
  double uniform();  // 0 <= x < 1
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
};

// Tileable value noise in 0..1, period px cells across the picture.
struct noise2 {
  int period;
  uint32_t seed;
  int periody = 0;  // 0: the same as period
  double at(double x, double y) const;  // x, y in cells; wraps every period
  double fbm(double x, double y, int octaves) const;
};

cairo_surface_t *newsurface(int w, int h);
void writejpeg(cairo_surface_t *s, const std::string &path, int quality = 92);
// 24-bit bitmap, rows bottom-up, as the texture loader reads masks.
void writebmp(cairo_surface_t *s, const std::string &path);
void boxblur(cairo_surface_t *s, int radius, int passes);
// A card mask: opaque inside the card's outline, transparent in its rounded corners (the table
// draws a resting card as one quad) and outside the columns s0..s1 that the table shows.
void writecornermask(const std::string &path, int w, int h, double s0, double s1);
void ensuredir(const std::string &path);

// Suit shapes in a unit box centred on the origin (y downwards): 1 clubs, 2 spades, 3 hearts, 4 diamonds.
void frenchsuitpath(cairo_t *cr, int suit);
// A finished suit sign of width w centred at (x, y); rotated by 180 degrees when flipped.
void drawfrenchpip(cairo_t *cr, int suit, double x, double y, double w, bool flipped);
// German suits: 1 Eichel, 2 Gruen, 3 Herz, 4 Schellen.
void drawgermanpip(cairo_t *cr, int suit, double x, double y, double w, bool flipped);
rgb frenchcolour(int suit);
rgb germancolour(int suit);

// Ends the program with the font's name when fontconfig would draw the family in another face.
void requirefont(const char *family, bool bold);
// Text centred at (x, y) of the given cap height, squeezed to at most maxw wide.
void centredtext(cairo_t *cr, const char *text, const char *face, bool bold, double x, double y, double capheight,
                 double maxw);

void roundedrect(cairo_t *cr, double x, double y, double w, double h, double r);

}  // namespace cardart
