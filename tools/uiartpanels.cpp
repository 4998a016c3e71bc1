// The UI atlas elem.bmp and the twelve nine-slice surfaces surface0..11.bmp, all with masks.
#include "uiart.h"

#include "framework/atlascells.h"

#include <cmath>
#include <string>

namespace uiart {

namespace {

// Paints widget faces, icons and stretchable panel backgrounds with cairo and writes them out as
// bitmaps. makeatlas works on a single canvas: a cellscope maps each grid cell to the small box
// its drawing helper expects, while frame strips, title band and stretch bar are placed straight
// in pixels from texture coordinates. makesurfaces gives each surface a canvas of its own, scaled
// so that radii and line widths can be given in overlay units. The helpers share cairo's current
// path and source colour, so a path one helper leaves behind is consumed by the next fill or
// stroke, and the order of calls matters.
constexpr int atlasw = 1024, atlash = 512;
// Eight columns by five rows give cells of 128 x 102.4 pixels. The height is fractional, so these
// stay doubles and cell edges may fall between pixel rows.
constexpr double cellw = atlasw / 8.0, cellh = atlash / 5.0;

// Draws in display units of dw x dh into atlas cell c (cells wide cells across).
struct cellscope {
  // Kept so that the destructor can restore the same context; the scope must end before the canvas
  // it draws on goes away.
  cairo_t *cr;
  // Cells count from the lower left, as texture coordinates do, while cairo's y runs down, hence
  // the 4 - cell / 8. Cell 10 lands in column 2, second row from the bottom: x = 256, y = 307.2.
  // The clip is set before the scaling, while units are still pixels, and keeps shadows from
  // spilling into neighbouring cells.
  cellscope(cairo_t *c, int cell, double dw, double dh, int wide = 1, double half = -1) : cr(c) {
    double x = (cell % 8) * cellw, y = (4 - cell / 8) * cellh, h = cellh;
    if (half >= 0) {  // 0: lower half, 1: upper half of the cell
      h = cellh / 2;
      if (half < 0.5) y += h;
    }
    cairo_save(cr);
    cairo_rectangle(cr, x, y, cellw * wide, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, cellw * wide / dw, h / dh);
  }
  // Drops clip, translation and scale together. Scopes therefore sit in blocks or loop bodies of
  // their own; two alive at once would multiply their scales and intersect their clips.
  ~cellscope() { cairo_restore(cr); }
};

// Round coin face for icons, in a 40 x 40 box.
void coin(cairo_t *cr) {
  // Starting a new sub-path keeps cairo from joining the arc to an earlier current point with a
  // straight line. This first disc lies one unit lower and is slightly larger, so it shows as a
  // shadow below the coin.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 20, 21, 17.5, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_pattern_t *p = cairo_pattern_create_linear(0, 3, 0, 37);
  stop(p, 0, pal::teal, 0.95);
  stop(p, 1, pal::deep, 0.95);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 20, 20, 16.5, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  // The path is preserved because the gold rim strokes the same circle. The pattern can be
  // destroyed at once, since the context holds its own reference while it is the source.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_pattern_t *g = cairo_pattern_create_linear(0, 3, 0, 37);
  stop(g, 0, pal::palegold);
  stop(g, 1, pal::darkgold);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  cairo_pattern_t *s = cairo_pattern_create_radial(20, 8, 1, 20, 12, 14);
  stop(s, 0, {1, 1, 1}, 0.30);
  stop(s, 1, {1, 1, 1}, 0.0);
  cairo_new_sub_path(cr);
  // Radius 15.5 ends just inside the rim, whose 1.6 wide stroke on radius 16.5 begins at 15.7, so
  // the gloss does not wash out the gold.
  cairo_arc(cr, 20, 20, 15.5, 0, 2 * M_PI);
  cairo_set_source(cr, s);
  cairo_fill(cr);
  cairo_pattern_destroy(s);
}

// Strokes whatever path the caller has built and clears it, so all lines of a glyph are added
// first and inked in one call. Cap, join and colour stay set on the context afterwards.
void inkstroke(cairo_t *cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  setrgb(cr, pal::ivory);
  cairo_stroke(cr);
}

// Only adds the outline to the path; the caller strokes it. cairo_restore does not touch the path,
// so the points keep their rotated places while the pen is back in the caller's units. Angle 0
// points right, and since y runs down, a positive quarter turn points down.
void chevron(cairo_t *cr, double cx, double cy, double s, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -s * 0.25, -s * 0.5);
  cairo_line_to(cr, s * 0.3, 0);
  cairo_line_to(cr, -s * 0.25, s * 0.5);
  cairo_restore(cr);
}

// Expects the 40 x 40 box set up by a cellscope. Each case lays the coin first, which leaves an
// empty path, then builds its glyph on top. An unknown cell draws nothing.
void icon(cairo_t *cr, int cell) {
  using namespace elemcell;
  switch (cell) {
    case plus:
    case minus:
      coin(cr);
      cairo_move_to(cr, 12, 20);
      cairo_line_to(cr, 28, 20);
      if (cell == plus) {
        cairo_move_to(cr, 20, 12);
        cairo_line_to(cr, 20, 28);
      }
      inkstroke(cr, 3.2);
      break;
    case pageprev:
    case pagenext:
      coin(cr);
      chevron(cr, cell == pagenext ? 21.5 : 18.5, 20, 15, cell == pagenext ? 0 : M_PI);
      inkstroke(cr, 3.2);
      break;
    case chat:
      coin(cr);
      roundrect(cr, 10, 11, 20, 13, 4);
      cairo_move_to(cr, 14, 23);
      cairo_line_to(cr, 12, 29);
      cairo_line_to(cr, 19, 23.5);
      setrgb(cr, pal::ivory);
      cairo_fill(cr);
      for (int i = 0; i < 3; i++) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 15 + 5 * i, 17.5, 1.3, 0, 2 * M_PI);
      }
      setrgb(cr, pal::deep);
      cairo_fill(cr);
      break;
    case playername:
      coin(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 20, 15.5, 4.6, 0, 2 * M_PI);
      cairo_move_to(cr, 10.5, 30);
      cairo_curve_to(cr, 11, 23, 15, 21.5, 20, 21.5);
      cairo_curve_to(cr, 25, 21.5, 29, 23, 29.5, 30);
      cairo_close_path(cr);
      setrgb(cr, pal::ivory);
      cairo_fill(cr);
      break;
    case minimize:
      coin(cr);
      cairo_move_to(cr, 13, 25);
      cairo_line_to(cr, 27, 25);
      inkstroke(cr, 3.4);
      break;
    case resizegrip:
      coin(cr);
      for (int i = 0; i < 3; i++) {
        // d takes the values 7, 12 and 17, giving three parallel diagonals that move away from the
        // lower right corner; the first runs from (26.95, 21) to (21, 26.95).
        double d = 7 + 5 * i;
        cairo_move_to(cr, 28 - d * 0.15, 28 - d);
        cairo_line_to(cr, 28 - d, 28 - d * 0.15);
      }
      cairo_move_to(cr, 17, 28);
      cairo_line_to(cr, 28, 28);
      cairo_line_to(cr, 28, 17);
      inkstroke(cr, 2.2);
      break;
    case movehandle:
      coin(cr);
      cairo_move_to(cr, 20, 10);
      cairo_line_to(cr, 20, 30);
      cairo_move_to(cr, 10, 20);
      cairo_line_to(cr, 30, 20);
      inkstroke(cr, 2.2);
      // The cross has to be stroked before this loop, because inkstroke empties the path and the
      // fill below must see the arrowheads alone. Each pass turns the same triangle by a quarter:
      // k = 0 puts its tip at (31.5, 20), k = 1 at (20, 31.5).
      for (int k = 0; k < 4; k++) {
        cairo_save(cr);
        cairo_translate(cr, 20, 20);
        cairo_rotate(cr, k * M_PI / 2);
        cairo_move_to(cr, 11.5, 0);
        cairo_line_to(cr, 7, -3.8);
        cairo_line_to(cr, 7, 3.8);
        cairo_close_path(cr);
        cairo_restore(cr);
      }
      setrgb(cr, pal::ivory);
      cairo_fill(cr);
      break;
    case closebutton:
      coin(cr);
      cairo_move_to(cr, 14, 14);
      cairo_line_to(cr, 26, 26);
      cairo_move_to(cr, 26, 14);
      cairo_line_to(cr, 14, 26);
      inkstroke(cr, 3.4);
      break;
    case helpbutton:
      coin(cr);
      // Half the measured width is subtracted from 20 to centre the glyph; size and weight must be
      // the same in both calls for that to hold.
      textpath(cr, "?", 22, true, 20 - textwidth("?", 22, true) / 2, 28);
      setrgb(cr, pal::ivory);
      cairo_fill(cr);
      break;
    case selectorleft:
    case selectorright:
    case listup:
    case listdown: {
      coin(cr);
      const double angle[4] = {M_PI, 0, -M_PI / 2, M_PI / 2};
      // Indexes by distance from selectorleft, so the four constants must stay consecutive in the
      // order left, right, up, down. listdown gives index 3, a quarter turn, and the chevron's
      // centre moves 1.5 units in its pointing direction to (20, 21.5).
      double a = angle[cell - selectorleft];
      chevron(cr, 20 + std::cos(a) * 1.5, 20 + std::sin(a) * 1.5, 14, a);
      inkstroke(cr, 3.4);
      break;
    }
    default:
      break;
  }
}

// Message icons, 32 x 32 beside a text, in a 40 x 40 box.
void emblem(cairo_t *cr, int cell) {
  using namespace elemcell;
  // Shared backdrop of the round emblems: shadow, body lit from the upper left, gold rim. The
  // final stroke clears the path, so a case can start its glyph straight after the call.
  auto disc = [&](rgb c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 20, 21, 16, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_pattern_t *p = cairo_pattern_create_radial(16, 13, 2, 20, 20, 17);
    stop(p, 0, mix(c, {1, 1, 1}, 0.45));
    stop(p, 1, mix(c, {0, 0, 0}, 0.25));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 20, 20, 15.5, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setrgb(cr, pal::palegold, 0.9);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  };
  switch (cell) {
    case iconinfo:
      disc(pal::teal);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 20, 12.5, 2.3, 0, 2 * M_PI);
      setrgb(cr, pal::ivory);
      cairo_fill(cr);
      cairo_move_to(cr, 20, 18);
      cairo_line_to(cr, 20, 28);
      inkstroke(cr, 4);
      break;
    case iconok:
      disc({0.22, 0.55, 0.30});
      cairo_move_to(cr, 12.5, 20.5);
      cairo_line_to(cr, 18, 26);
      cairo_line_to(cr, 28, 14);
      inkstroke(cr, 3.6);
      break;
    case iconsettings:
      disc(pal::teal);
      // The teeth collect in the path and are filled together with the hub circle. They reach from
      // 11.5 inwards to 6.5, overlapping the hub's radius of 8, so no gap shows between them. The
      // centre hole is then painted in teal rather than cut out.
      for (int i = 0; i < 8; i++) {
        cairo_save(cr);
        cairo_translate(cr, 20, 20);
        cairo_rotate(cr, i * M_PI / 4);
        cairo_rectangle(cr, -2.2, -11.5, 4.4, 5);
        cairo_restore(cr);
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, 20, 20, 8, 0, 2 * M_PI);
      setrgb(cr, pal::ivory);
      cairo_fill(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 20, 20, 3.4, 0, 2 * M_PI);
      setrgb(cr, pal::teal);
      cairo_fill(cr);
      break;
    case iconsound:
      disc(pal::teal);
      cairo_move_to(cr, 10, 16.5);
      cairo_line_to(cr, 14, 16.5);
      cairo_line_to(cr, 20, 11);
      cairo_line_to(cr, 20, 29);
      cairo_line_to(cr, 14, 23.5);
      cairo_line_to(cr, 10, 23.5);
      cairo_close_path(cr);
      setrgb(cr, pal::ivory);
      cairo_fill(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 20, 20, 5.5, -0.9, 0.9);
      // Without a new sub-path here, cairo would draw a line from the end of the inner wave to the
      // start of the outer one.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 20, 20, 9.5, -0.9, 0.9);
      inkstroke(cr, 2);
      break;
    case iconwarning:
      cairo_move_to(cr, 20, 6.5);
      cairo_line_to(cr, 35, 33.5);
      cairo_line_to(cr, 5, 33.5);
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      {
        cairo_pattern_t *p = cairo_pattern_create_linear(0, 5, 0, 34);
        stop(p, 0, pal::palegold);
        stop(p, 1, pal::gold);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
      }
      setrgb(cr, pal::darkgold);
      cairo_set_line_width(cr, 2.4);
      cairo_stroke(cr);
      cairo_move_to(cr, 20, 14);
      cairo_line_to(cr, 20, 24);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, 3.6);
      setrgb(cr, pal::abyss);
      cairo_stroke(cr);
      // The dot takes the colour set for the bar above it, as stroking leaves the source in place.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 20, 29.5, 2.1, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    default:
      break;
  }
}

// Works in a 23 x 23 box and draws the same frame for both states, so toggling changes only the
// tick. The rim runs from dark at the top to light at the bottom, the reverse of the coin, which
// makes the box look sunken.
void checkbox(cairo_t *cr, bool on) {
  softshadow(cr, 3, 3.5, 17, 17, 4, 1.5, 0.35);
  cairo_pattern_t *p = cairo_pattern_create_linear(0, 3, 0, 20);
  stop(p, 0, pal::abyss, 0.95);
  stop(p, 1, pal::glass, 0.95);
  roundrect(cr, 3, 3, 17, 17, 4);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_pattern_t *g = cairo_pattern_create_linear(0, 3, 0, 20);
  stop(g, 0, pal::darkgold);
  stop(g, 1, pal::palegold);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  if (on) {
    cairo_move_to(cr, 6.5, 11.5);
    cairo_line_to(cr, 10.3, 15.6);
    cairo_line_to(cr, 17.5, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4.2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    // The tick is stroked twice along one path: 4.2 wide in dark, then 2.6 in ivory, which leaves
    // a dark edge of 0.8 on either side. Preserving the path is what allows the second stroke.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.6);
    setrgb(cr, pal::ivory);
    cairo_stroke(cr);
  }
}

// A playing card for the turning menu marker, in a 30 x 30 box.
void markercard(cairo_t *cr, bool front) {
  roundrect(cr, 8.5, 3.5, 14, 24, 2.5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  roundrect(cr, 8, 3, 14, 23, 2.5);
  if (front) {
    setrgb(cr, pal::ivory);
    cairo_fill_preserve(cr);
    setrgb(cr, pal::darkgold);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    fillsuit(cr, 2, 10.5, 9, 9, true);
  } else {
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 3, 0, 26);
    stop(p, 0, pal::teal);
    stop(p, 1, pal::deep);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setrgb(cr, pal::gold);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // A lozenge centred on (15, 14.5), the middle of the card's 14 x 23 face.
    cairo_move_to(cr, 15, 8);
    cairo_line_to(cr, 19, 14.5);
    cairo_line_to(cr, 15, 21);
    cairo_line_to(cr, 11, 14.5);
    cairo_close_path(cr);
    setrgb(cr, pal::palegold);
    cairo_fill(cr);
  }
}

// A gold rod across the region: dark edges, light centre line; along x when horizontal is set.
void rod(cairo_t *cr, double u0, double v0, double u1, double v1, bool horizontal) {
  // Texture v runs upwards and canvas y downwards, so v1 gives the top edge: v from 0 to 0.2
  // becomes y from 409.6 to 512.
  double x0 = u0 * atlasw, x1 = u1 * atlasw, y0 = (1 - v1) * atlash, y1 = (1 - v0) * atlash;
  cairo_pattern_t *p = horizontal ? cairo_pattern_create_linear(0, y0, 0, y1) : cairo_pattern_create_linear(x0, 0, x1, 0);
  stop(p, 0.0, pal::darkgold, 0.85);
  stop(p, 0.35, pal::gold);
  stop(p, 0.5, pal::palegold);
  stop(p, 0.65, pal::gold);
  stop(p, 1.0, pal::darkgold, 0.85);
  // Painted two pixels beyond the region on every side, so that filtered sampling at its edge
  // still meets gold. Cairo extends a gradient's end colours outwards, which fills this margin
  // evenly.
  cairo_rectangle(cr, x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

// Expects dir to end with a slash, since the file name is simply appended. Each cell is drawn in
// its own scope; the later parts rely on all scopes having closed, as they compute plain pixel
// positions.
void makeatlas(const std::string &dir) {
  using namespace elemcell;
  canvas c(atlasw, atlash);
  cairo_t *cr = c.cr;

  {  // stock push button face, shown about 236 x 40
    // Four cells make 512 x 102.4 pixels for 236 x 40 units, so x is scaled by about 2.17 and y by
    // 2.56. Drawn at its display size, the face gets its even proportions back.
    cellscope s(cr, buttonface, 236, 40, 4);
    softshadow(cr, 4, 4.5, 228, 31, 9, 2.5, 0.45);
    glassbody(cr, 4, 4, 228, 31, 9, pal::teal, pal::deep, 0.96, 1.5, 0.95);
  }
  {  // plain face under symbol captions, shown about 39 x 39
    cellscope s(cr, plainface, 40, 40);
    softshadow(cr, 4, 4.5, 32, 32, 10, 2.2, 0.45);
    glassbody(cr, 4, 4, 32, 32, 10, pal::teal, pal::deep, 0.96, 1.5, 0.95);
  }
  {
    cellscope s(cr, checkoff, 23, 23);
    checkbox(cr, false);
  }
  {
    cellscope s(cr, checkon, 23, 23);
    checkbox(cr, true);
  }
  {
    // The marker's two sides share one cell, front in the lower half and back in the upper. Each
    // 30 x 30 box is squeezed into 128 x 51.2 pixels.
    cellscope s(cr, menumarker, 30, 30, 1, 0);
    markercard(cr, true);
  }
  {
    cellscope s(cr, menumarker, 30, 30, 1, 1);
    markercard(cr, false);
  }
  for (int cell : {plus, minus, pageprev, pagenext, chat, playername, minimize, resizegrip, movehandle, closebutton,
                   helpbutton, selectorleft, selectorright, listup, listdown}) {
    // The list above and the cases in icon must agree: a cell missing from the list is never
    // drawn, and one without a case stays empty. The same holds for the emblem loop below.
    cellscope s(cr, cell, 40, 40);
    icon(cr, cell);
  }
  for (int cell : {iconinfo, iconok, iconsettings, iconsound, iconwarning}) {
    cellscope s(cr, cell, 40, 40);
    emblem(cr, cell);
  }

  // Frame strips: the top and bottom ones run across, the side ones up and down.
  for (float s : {0.05f, 0.55f})
    for (float t : {0.05f, 0.55f}) {
      texrect r = framestriprect(s, t);
      rod(cr, r.u0, r.v0, r.u1, r.v1, s > 0.5f);
    }

  {  // title band: a warm glow that the drawing fades out upwards
    double x0 = titleu0 * atlasw, x1 = titleu1 * atlasw, y0 = (1 - titlev1) * atlash, y1 = (1 - titlev0) * atlash;
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y0, 0, y1);
    stop(p, 0, pal::darkgold, 0.6);
    stop(p, 0.7, pal::gold, 0.9);
    stop(p, 1, pal::palegold, 1);
    cairo_rectangle(cr, x0 - 3, y0 - 3, x1 - x0 + 6, y1 - y0 + 6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }

  {  // stretch bar: a gold capsule, its round ends in the caps
    double x0 = stretchu0 * atlasw, w = (stretchu1 - stretchu0) * atlasw;
    double top = (1 - stretchtopv1) * atlash, bottom = (1 - stretchlowv0) * atlash;
    // The rounded ends take up three quarters of the top cap's height, so the outline is already
    // straight where the stretched middle begins. Across, two radii of 0.34 w fit in the body's
    // 0.76 w and leave a short flat piece.
    double capx = 0.34 * w, capy = (stretchtopv1 - stretchtopv0) * atlash * 0.75;
    double bx = x0 + 0.12 * w, bw = 0.76 * w;
    // Replaces the current path with the outline drawn in by inset pixels across and 0.6 of that
    // up and down. The radii shrink along with it, so inset must stay below them. The dark fill at
    // 0 then shows as a rim around the gold fill at 6.
    auto capsule = [&](double inset) {
      double l = bx + inset, r = bx + bw - inset, t = top + inset * 0.6, b = bottom - inset * 0.6;
      double rx = capx - inset, ry = capy - inset * 0.6;
      cairo_new_path(cr);
      cairo_move_to(cr, l, t + ry);
      cairo_curve_to(cr, l, t + ry * 0.45, l + rx * 0.45, t, l + rx, t);
      cairo_line_to(cr, r - rx, t);
      cairo_curve_to(cr, r - rx * 0.45, t, r, t + ry * 0.45, r, t + ry);
      cairo_line_to(cr, r, b - ry);
      cairo_curve_to(cr, r, b - ry * 0.45, r - rx * 0.45, b, r - rx, b);
      cairo_line_to(cr, l + rx, b);
      cairo_curve_to(cr, l + rx * 0.45, b, l, b - ry * 0.45, l, b - ry);
      cairo_close_path(cr);
    };
    capsule(0);
    setrgb(cr, pal::darkgold);
    cairo_fill(cr);
    capsule(6);
    cairo_pattern_t *p = cairo_pattern_create_linear(bx, 0, bx + bw, 0);
    stop(p, 0, pal::gold);
    stop(p, 0.3, pal::palegold);
    stop(p, 0.55, pal::gold);
    stop(p, 1, pal::darkgold);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  writebmp(c, dir + "elem.bmp", true);
}

// ---------------------------------------------------------------------------------------------------------
// Surfaces: nine-slice pictures. The four quadrants become the corners (in the corner sizes the drawing uses,
// given here in overlay units), the centre lines stretch over edges and middle.

namespace {

// Square pixel canvas whose units are overlay units, two corners wide and two high. With 256
// pixels and corners of 160 x 110 it spans 320 x 220 units, at 0.8 and about 1.16 pixels per unit;
// shapes look distorted in the file and come out right at the corner size given.
struct surfacecanvas {
  canvas c;
  double dw, dh;  // the picture in overlay units
  surfacecanvas(int px, double cw, double ch) : c(px, px), dw(2 * cw), dh(2 * ch) {
    cairo_scale(c.cr, px / dw, px / dh);
  }
};

void panelsurface(const std::string &file, int px, double cw, double ch, double r, double alpha) {
  surfacecanvas s(px, cw, ch);
  cairo_t *cr = s.c.cr;
  // The margin leaves room for the soft shadow. Margin plus radius must stay within the corner
  // size, or the rounding would reach the stretched centre lines; surface 0 needs 23 of its 110.
  double m = 5;
  softshadow(cr, m, m + 1.5, s.dw - 2 * m, s.dh - 2 * m, r, 4, 0.5);
  glassbody(cr, m, m, s.dw - 2 * m, s.dh - 2 * m, r, pal::teal, pal::abyss, alpha, 1.8, 0.95);
  // a fine inner line keeps the rim crisp on light backgrounds
  roundrect(cr, m + 2.6, m + 2.6, s.dw - 2 * m - 5.2, s.dh - 2 * m - 5.2, r - 2.6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  writebmp(s.c, file, true);
}

void framesurface(const std::string &file, int px, double cw, double ch, double r, double fill, double rimalpha) {
  surfacecanvas s(px, cw, ch);
  cairo_t *cr = s.c.cr;
  double m = 3;
  cairo_pattern_t *p = cairo_pattern_create_linear(0, m, 0, s.dh - m);
  // The fill is strongest at the top: 0.45 gives 0.63 there, 0.45 in the middle and 0.54 at the
  // bottom. Values above about 0.71 would push the top past full opacity.
  stop(p, 0, pal::teal, fill * 1.4);
  stop(p, 0.5, pal::glass, fill);
  stop(p, 1, pal::deep, fill * 1.2);
  roundrect(cr, m, m, s.dw - 2 * m, s.dh - 2 * m, r);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The dark line goes first. It covers 1.0 to 2.2 units inside the edge and the gold one 0 to
  // 1.2, so the gold overlaps it slightly and no gap appears.
  roundrect(cr, m + 1.6, m + 1.6, s.dw - 2 * m - 3.2, s.dh - 2 * m - 3.2, r - 1.6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  roundrect(cr, m + 0.6, m + 0.6, s.dw - 2 * m - 1.2, s.dh - 2 * m - 1.2, r - 0.6);
  cairo_pattern_t *g = cairo_pattern_create_linear(0, m, 0, s.dh - m);
  stop(g, 0, pal::palegold, rimalpha);
  stop(g, 1, pal::gold, rimalpha * 0.7);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  writebmp(s.c, file, true);
}

// Inset field: edits, lists, selector fields, tooltips.
void fieldsurface(const std::string &file, double cw, rgb top, rgb bottom, double alpha, rgb rim, double rimalpha) {
  surfacecanvas s(64, cw, cw);
  cairo_t *cr = s.c.cr;
  // The radius follows the corner size: 12 gives 5.04, which with the margin ends at 6.24, well
  // inside the corner.
  double m = 1.2, r = cw * 0.42;
  cairo_pattern_t *p = cairo_pattern_create_linear(0, m, 0, s.dh - m);
  stop(p, 0, top, alpha);
  stop(p, 1, bottom, alpha);
  roundrect(cr, m, m, s.dw - 2 * m, s.dh - 2 * m, r);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  edgefade(cr, m, m, s.dw - 2 * m, s.dh - 2 * m, r, {0, 0, 0}, 0.45, cw * 0.5); // inner shadow along the top edge
  roundrect(cr, m + 0.5, m + 0.5, s.dw - 2 * m - 1, s.dh - 2 * m - 1, r - 0.5);
  cairo_pattern_t *g = cairo_pattern_create_linear(0, m, 0, s.dh - m);
  stop(g, 0, mix(rim, {0, 0, 0}, 0.4), rimalpha);
  stop(g, 1, rim, rimalpha);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  writebmp(s.c, file, true);
}

void bubblesurface(const std::string &file) {
  surfacecanvas s(128, 20, 20);
  cairo_t *cr = s.c.cr;
  double m = 3;
  // The body stops at y = 34 of 40, leaving the strip below for the tail. The tail stays within x
  // 5 to 17, inside the lower left corner, so stretching the bubble does not distort it.
  softshadow(cr, m, m + 1, 34, 31, 9, 2.5, 0.45);
  glassbody(cr, m, m, 34, 31, 9, mix(pal::teal, pal::mist, 0.25), pal::glass, 0.95, 1.4, 0.95);
  // tail in the lower left corner, pointing down to the speaker's plate
  cairo_move_to(cr, m + 6, m + 29);
  cairo_line_to(cr, m + 2, s.dh - 1.5);
  cairo_line_to(cr, m + 14, m + 29.5);
  cairo_close_path(cr);
  setrgb(cr, pal::glass, 0.95);
  cairo_fill_preserve(cr);
  setrgb(cr, pal::gold, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  writebmp(s.c, file, true);
}

// The slide-in panel on the right: its thirds go across (left edge, stretched body, right end).
void slidesurface(const std::string &file) {
  surfacecanvas s(256, 150, 120);
  cairo_t *cr = s.c.cr;
  // Everything here varies only across, so the panel can be stretched to any height without a
  // visible change. The first stops fade in from nothing as a soft outer edge, ahead of the gold
  // line at 19.5 of 300 units.
  cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, s.dw, 0);
  stop(p, 0.0, pal::abyss, 0);
  stop(p, 0.03, pal::abyss, 0.35);
  stop(p, 0.06, pal::teal, 0.9);
  stop(p, 0.3, pal::glass, 0.86);
  stop(p, 1.0, pal::deep, 0.9);
  cairo_rectangle(cr, 0, 0, s.dw, s.dh);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_rectangle(cr, 0.065 * s.dw, 0, 1.8, s.dh);
  setrgb(cr, pal::gold, 0.95);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.065 * s.dw + 1.8, 0, 4, s.dh);
  cairo_pattern_t *g = cairo_pattern_create_linear(0.065 * s.dw + 1.8, 0, 0.065 * s.dw + 5.8, 0);
  stop(g, 0, {1, 1, 1}, 0.18);
  stop(g, 1, {1, 1, 1}, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  writebmp(s.c, file, true);
}

// Bars along the screen edges: the lower half of the picture for top bars (38 x 18 corners),
// the upper half for bottom bars (20 x 20 corners, ends in the outer fifths).
void barsurface(const std::string &file) {
  // Uses a plain canvas because two pictures with different units share it. Each half saves and
  // restores the context, otherwise the second scale would multiply the first.
  canvas c(256, 128);
  cairo_t *cr = c.cr;
  {  // top bar in the lower half: visible lower edge
    cairo_save(cr);
    cairo_translate(cr, 0, 64);
    cairo_scale(cr, 256 / 76.0, 64 / 36.0);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, 36);
    stop(p, 0, pal::deep, 0.92);
    stop(p, 0.5, pal::glass, 0.92);
    stop(p, 0.82, pal::teal, 0.92);
    // Stops only 0.01 apart make an almost hard step, so one gradient paints body, gold line and
    // shadow. The gold covers about 29.9 to 31.7 of the 36 units, and the shadow fades out below
    // it.
    stop(p, 0.83, pal::palegold, 1);
    stop(p, 0.88, pal::darkgold, 1);
    stop(p, 0.89, pal::abyss, 0.5);
    stop(p, 1, pal::abyss, 0.0);
    cairo_rectangle(cr, 0, 0, 76, 36);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  {  // bottom bar in the upper half: visible upper edge
    cairo_save(cr);
    // 100 x 40 units are five fifths of 20 across and two corners of 20 high. The stops run in the
    // opposite order to the top bar's, with the shadow above the gold line.
    cairo_scale(cr, 256 / 100.0, 64 / 40.0);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, 40);
    stop(p, 0, pal::abyss, 0.0);
    stop(p, 0.10, pal::abyss, 0.5);
    stop(p, 0.11, pal::darkgold, 1);
    stop(p, 0.16, pal::palegold, 1);
    stop(p, 0.17, pal::teal, 0.92);
    stop(p, 0.5, pal::glass, 0.92);
    stop(p, 1, pal::deep, 0.92);
    cairo_rectangle(cr, 0, 0, 100, 40);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  writebmp(c, file, true);
}

}  // namespace

// The number in each file name selects the surface, so the order here is part of the interface.
// Corner sizes have to match those used when the surfaces are drawn, or rims and radii come out
// distorted.
void makesurfaces(const std::string &dir) {
  auto name = [&](int n) { return dir + "surface" + std::to_string(n) + ".bmp"; };
  panelsurface(name(0), 256, 160, 110, 18, 0.84);
  fieldsurface(name(1), 12, pal::teal, pal::deep, 0.92, pal::palegold, 0.9);
  bubblesurface(name(2));
  framesurface(name(3), 256, 80, 70, 10, 0.10, 0.6);
  framesurface(name(4), 256, 80, 70, 12, 0.22, 0.8);
  fieldsurface(name(5), 12, pal::abyss, pal::deep, 0.93, pal::gold, 0.85);
  fieldsurface(name(6), 12, pal::glass, pal::teal, 0.93, pal::palegold, 0.9);
  fieldsurface(name(7), 12, pal::abyss, mix(pal::abyss, pal::deep, 0.6), 0.9, pal::mist, 0.55);
  slidesurface(name(8));
  barsurface(name(9));
  panelsurface(name(10), 256, 80, 70, 16, 0.82);
  framesurface(name(11), 128, 20, 20, 7, 0.45, 0.85);
}

}  // namespace uiart
