// Shared helpers of the framework picture generator: palette, canvas, writers, text on paths.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace uiart {

struct rgb {
  double r, g, b;
};

rgb hex(uint32_t v);
rgb mix(rgb a, rgb b, double t);
void setrgb(cairo_t *cr, rgb c, double alpha = 1.0);
void stop(cairo_pattern_t *p, double at, rgb c, double alpha = 1.0);

// One palette for everything the framework shows: deep blue-green glass, gold and ivory accents.
namespace pal {
inline const rgb abyss = {0.020, 0.070, 0.085};
inline const rgb deep = {0.040, 0.150, 0.180};
inline const rgb glass = {0.075, 0.245, 0.285};
inline const rgb teal = {0.150, 0.420, 0.455};
inline const rgb mist = {0.560, 0.800, 0.800};
inline const rgb gold = {0.850, 0.690, 0.380};
inline const rgb darkgold = {0.520, 0.380, 0.160};
inline const rgb palegold = {0.960, 0.870, 0.640};
inline const rgb ivory = {0.975, 0.950, 0.880};
inline const rgb red = {0.860, 0.240, 0.200};
inline const rgb leaf = {0.330, 0.700, 0.330};
inline const rgb acorn = {0.780, 0.540, 0.260};
}  // namespace pal

// Deterministic random numbers, so that every build makes the same pictures.
struct rng {
  uint64_t s;
  explicit rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double uniform();
};

struct canvas {
  int w, h;
  cairo_surface_t *surf;
  cairo_t *cr;
  canvas(int width, int height);
  ~canvas();
  canvas(const canvas &) = delete;
  canvas &operator=(const canvas &) = delete;
};

// 24-bit bitmap, rows bottom-up. With a mask, the alpha goes to "<name>a.bmp" as grey (the loader reads blue),
// and the colour under transparent pixels is spread from their neighbours so that filtering shows no fringes.
void writebmp(const canvas &c, const std::string &path, bool mask);
void writejpeg(const canvas &c, const std::string &path, int quality, bool mask);
std::string maskname(const std::string &path, bool jpeg);

// Text set with DejaVu Sans through FreeType, as outlines on the current path.
void textpath(cairo_t *cr, const char *utf8, double size, bool bold, double x, double y, double tracking = 0);
double textwidth(const char *utf8, double size, bool bold, double tracking = 0);

void roundrect(cairo_t *cr, double x, double y, double w, double h, double r);
// Soft shadow under a rounded rectangle, built from stacked translucent fills.
// A vertical fade of colour from alpha at y down to nothing at y + depth, inside the rounded rectangle.
void edgefade(cairo_t *cr, double x, double y, double w, double h, double r, rgb c, double alpha, double depth);
void softshadow(cairo_t *cr, double x, double y, double w, double h, double r, double spread, double alpha);
// Glass body: a vertical gradient, a light upper edge and, with rim > 0, a gold rim of that width.
void glassbody(cairo_t *cr, double x, double y, double w, double h, double r, rgb top, rgb bottom, double alpha,
               double rim, double rimalpha);
// Suit shapes inside the box (x, y, size, size): 0 clubs, 1 spades, 2 hearts, 3 diamonds,
// 4 acorns, 5 leaves, 6 hearts of the German deck, 7 bells.
void suitpath(cairo_t *cr, int suit, double x, double y, double size);
void fillsuit(cairo_t *cr, int suit, double x, double y, double size, bool coloured);

extern std::string fontregular, fontbold;

// Generators, each writing its files into the folder (ending in "/").
void makefonts(const std::string &dir);
void makesymbols(const std::string &dir);
void makeatlas(const std::string &dir);
void makesurfaces(const std::string &dir);
void makepictures(const std::string &dir);

}  // namespace uiart
