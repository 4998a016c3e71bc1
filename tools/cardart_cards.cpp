/*
 * Draws the faces of three decks as sheets of cells, plus the jokers, a blank face, a corner mask
 * and the suit pictures for the info panel. A sheet clips and shifts to one cell at a time, and
 * the card drawn there works in its own coordinates about the centre (cx, cy): paper first, then
 * pips, ace or court portrait, and the corner indices last. The deck description travels down
 * through the calls and decides suit signs, colours, letters and costume. Cairo's path and colour
 * are shared state between the helpers, so shapes are added, painted and used up before the next
 * begins. The output folders must already exist.
 */
#include "cardart_cards.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "cardart_draw.h"

namespace cardart {

namespace {

// The drawn card is narrower than its cell: the table crops 5 to 7 per cent off either side, so everything that
// matters keeps inside the narrowest window (x 14..184) and the centre of every window lies at x = 99.
constexpr double cx = 99, cy = 128;
const rgb paper = hex(0xfdfcf7);

// The german style switches suit signs, colours and court figures. The french and english styles
// share signs and figures and differ here in the court palette.
enum class style { french, english, german };

// The four letters serve rank codes 4, 5, 6 and 8; number cards get their label in drawcard. The
// strings are literals, so nothing has to be freed.
struct deckinfo {
  style st;
  const char *jack, *queen, *king, *ace;
  const char *font;
};

// Deck 1 is French-suited with German letters, deck 2 German-suited, deck 3 French-suited with English letters
// in a plainer type.
const deckinfo decks[3] = {
    {style::french, "B", "D", "K", "A", "DejaVu Serif Condensed"},
    {style::german, "U", "O", "K", "A", "DejaVu Serif Condensed"},
    {style::english, "J", "Q", "K", "A", "DejaVu Sans Condensed"},
};

// Rank codes 1..13: 7, 8, 9, Jack, Queen, King, 10, Ace, 2, 3, 4, 5, 6.
int pipcount(int rank) {
  // Indexed directly by rank code without a range check, so rank must be 0 to 13. Entry 0 is a
  // filler and the three courts hold 0; code 7 gives 10 and code 13 gives 6.
  static const int n[14] = {0, 7, 8, 9, 0, 0, 0, 10, 1, 2, 3, 4, 5, 6};
  return n[rank];
}

rgb suitcolour(const deckinfo &d, int suit) { return d.st == style::german ? germancolour(suit) : frenchcolour(suit); }

// Keeps the layouts independent of the deck's signs. German signs are drawn 6 per cent larger for
// the same nominal width: 35 becomes 37.1.
void pip(const deckinfo &d, cairo_t *cr, int suit, double x, double y, double w, bool flipped) {
  if (d.st == style::german)
    drawgermanpip(cr, suit, x, y, w * 1.06, flipped);
  else
    drawfrenchpip(cr, suit, x, y, w, flipped);
}

// The paint covers the whole clip whatever w and h say, so the caller has to clip to the cell
// first or it would wipe the neighbouring cards.
void fillpaper(cairo_t *cr, int w, int h) {
  setrgb(cr, paper);
  cairo_paint(cr);
  // A faint warm vignette gives the paper some body without showing as a border.
  cairo_pattern_t *g = cairo_pattern_create_radial(cx, cy, 40, cx, cy, 190);
  // Fully clear up to radius 40, then rising to a tenth of warm tint at radius 190.
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.8, 0.7, 0.10);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Both indices: the upper one and its copy turned about the card's centre.
void drawindex(const deckinfo &d, cairo_t *cr, int suit, const char *label) {
  // The second pass repeats the same drawing after half a turn about (99, 128), so a label placed
  // at (32, 33) also appears upside down at (166, 223).
  for (int turn = 0; turn < 2; turn++) {
    cairo_save(cr);
    if (turn) {
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, M_PI);
      cairo_translate(cr, -cx, -cy);
    }
    setrgb(cr, suitcolour(d, suit));
    centredtext(cr, label, d.font, true, 32, 33, 35, 32);
    pip(d, cr, suit, 32, 70, 24, false);
    cairo_restore(cr);
  }
}

// Pip positions of the number cards, as on real cards; the lower half is turned.
void drawpips(const deckinfo &d, cairo_t *cr, int suit, int n) {
  // Columns at 68 and 130, top and bottom rows at 60 and 196. The rows lie evenly about cy = 128,
  // which keeps the card the same when turned.
  const double l = cx - 31, r = cx + 31, t = 60, b = 196;
  struct p {
    double x, y;
  };
  std::vector<p> at;
  auto rows4 = [&](double x) {
    // Rows at 60, 105.3, 150.7 and 196.
    for (int i = 0; i < 4; i++) at.push_back({x, t + (b - t) * i / 3});
  };
  auto rows3 = [&](double x) {
    at.push_back({x, t});
    at.push_back({x, cy});
    at.push_back({x, b});
  };
  switch (n) {
    case 2: at = {{cx, t}, {cx, b}}; break;
    case 3: at = {{cx, t}, {cx, cy}, {cx, b}}; break;
    case 4: at = {{l, t}, {r, t}, {l, b}, {r, b}}; break;
    case 5: at = {{l, t}, {r, t}, {cx, cy}, {l, b}, {r, b}}; break;
    case 6: rows3(l); rows3(r); break;
    // The single pip sits at 94, halfway between the upper two rows, so a seven has a distinct
    // top. The eight adds its counterpart at 162.
    case 7: rows3(l); rows3(r); at.push_back({cx, (t + cy) / 2}); break;
    case 8:
      rows3(l);
      rows3(r);
      at.push_back({cx, (t + cy) / 2});
      at.push_back({cx, (cy + b) / 2});
      break;
    case 9: rows4(l); rows4(r); at.push_back({cx, cy}); break;
    case 10:
      rows4(l);
      rows4(r);
      // A sixth of the span is half a row step: 82.7 lies midway between the first two rows, 173.3
      // between the last two.
      at.push_back({cx, t + (b - t) / 6});
      at.push_back({cx, b - (b - t) / 6});
      break;
  }
  // Nine and ten have four rows only about 45 apart and so take smaller pips.
  double w = n >= 9 ? 32 : 35;
  // A pip on the centre line stays upright; the margin of 1 keeps it out of the turned half.
  for (auto &q : at) pip(d, cr, suit, q.x, q.y, w, q.y > cy + 1);
}

// Rings and beads go down first and the large pip over them. The beads reach 68.6 from the centre,
// so they span x from about 30 to 168 and stay within the visible window.
void drawace(const deckinfo &d, cairo_t *cr, int suit) {
  rgb c = suitcolour(d, suit);
  // An engraved ring of beads behind the large pip.
  cairo_set_line_width(cr, 1.6);
  setrgb(cr, c, 0.6);
  cairo_arc(cr, cx, cy, 60, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  cairo_arc(cr, cx, cy, 55, 0, 2 * M_PI);
  cairo_stroke(cr);
  for (int i = 0; i < 32; i++) {
    // Steps of 11.25 degrees, with large dense beads and small pale ones in turn.
    double a = i * M_PI / 16;
    setrgb(cr, c, i % 2 ? 0.45 : 0.8);
    cairo_arc(cr, cx + 66 * std::cos(a), cy + 66 * std::sin(a), i % 2 ? 1.6 : 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // Holds for both French-suited decks; the German deck's suit 2 gets the ordinary ace.
  bool grand = d.st != style::german && suit == 2;
  double w = grand ? 100 : 88;
  pip(d, cr, suit, cx, cy, w, false);
  if (grand) {
    // The ace of spades carries a white inlay.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 4);
    cairo_scale(cr, 52, 52);
    frenchsuitpath(cr, 2);
    // The scale of 52 is undone before stroking, so the inlay line is 2.2 wide and not 52 times
    // that.
    cairo_restore(cr);
    setrgb(cr, paper);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 6);
    cairo_scale(cr, 26, 26);
    frenchsuitpath(cr, 2);
    cairo_restore(cr);
    setrgb(cr, hex(0xc8a040));
    cairo_fill(cr);
  }
}

// The accent colours the mantle and most of the hats, the robe the tunic, the trim its edges and
// central band.
struct palette {
  rgb robe, trim, accent;
};

// Suits 1 to 3 are matched by number and everything else falls to the last entry, which is
// therefore suit 4.
palette courtpalette(const deckinfo &d, int suit) {
  if (d.st == style::german) {
    switch (suit) {
      case 1: return {hex(0x8a5424), hex(0xe6b53c), hex(0x2f7d32)};
      case 2: return {hex(0x2f7d32), hex(0xe6b53c), hex(0xc0282d)};
      case 3: return {hex(0xc0282d), hex(0xe6b53c), hex(0x2f7d32)};
      default: return {hex(0xdc9c24), hex(0xc0282d), hex(0x6b3d14)};
    }
  }
  if (d.st == style::english) {
    // The traditional four inks of court cards, the same for every suit.
    bool red = suit >= 3;
    // Red suits wear a red robe with a blue mantle, black suits the reverse.
    return {red ? hex(0xc0282d) : hex(0x2756a8), hex(0xe9b83a), red ? hex(0x2756a8) : hex(0xc0282d)};
  }
  switch (suit) {
    case 1: return {hex(0x2756a8), hex(0xe9b83a), hex(0xc62f2f)};
    case 2: return {hex(0x30354a), hex(0xe9b83a), hex(0x2f6e55)};
    case 3: return {hex(0xc0282d), hex(0xe9b83a), hex(0x2756a8)};
    default: return {hex(0xe2a72e), hex(0xc0282d), hex(0x2756a8)};
  }
}

const rgb skin = hex(0xf5d5b0), ink = hex(0x1d1a18);

// Fills the current path and then inks its edge, using the path up. Ink colour and line width stay
// set afterwards, so later strokes must choose their own.
void outline(cairo_t *cr, rgb fill, double w = 1.3) {
  setrgb(cr, fill);
  cairo_fill_preserve(cr);
  setrgb(cr, ink);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// Only adds to the path. The fresh sub-path lets a pair, such as two eyes, be gathered and filled
// at once, and restoring the scale first keeps later strokes even.
void ellipse(cairo_t *cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// 1 Jack / Unter, 2 Queen / Ober, 3 King. One half of the double-headed portrait, origin at the card's centre,
// the figure upwards (y < 0).
void drawhalf(const deckinfo &d, cairo_t *cr, int suit, int court) {
  // Paints from back to front, each part covering the edges of the one before, so the order of the
  // blocks matters. Everything must stay between y = -114 and 0 and within 47 either side, the
  // half frame to which drawcourt clips.
  palette p = courtpalette(d, suit);
  bool german = d.st == style::german;
  // Court 2 of the German deck is the Ober, so it gets beard and hat and none of the queen's
  // parts.
  bool queen = court == 2 && !german;
  double hy = -68;  // head centre

  // Veil or long hair falling behind the shoulders.
  if (queen) {
    cairo_move_to(cr, -15, hy - 12);
    cairo_curve_to(cr, -26, hy, -24, hy + 26, -30, -30);
    cairo_line_to(cr, 30, -30);
    cairo_curve_to(cr, 24, hy + 26, 26, hy, 15, hy - 12);
    cairo_close_path(cr);
    outline(cr, hex(0xc9902e));
  }

  // A mantle over the shoulders, filling the frame, and the tunic with its trimmed edges and central band.
  cairo_move_to(cr, -13, -50);
  // The mantle widens to 47 at the base, exactly half the frame's width of 94, so no paper shows
  // beside it at the dividing line.
  cairo_curve_to(cr, -33, -48, -45, -40, -46, -22);
  cairo_line_to(cr, -47, 0);
  cairo_line_to(cr, 47, 0);
  cairo_line_to(cr, 46, -22);
  cairo_curve_to(cr, 45, -40, 33, -48, 13, -50);
  cairo_close_path(cr);
  outline(cr, p.accent);
  cairo_move_to(cr, -12, -50);
  cairo_line_to(cr, -29, 0);
  cairo_line_to(cr, 29, 0);
  cairo_line_to(cr, 12, -50);
  cairo_close_path(cr);
  outline(cr, p.robe);
  // The two edges are mirrored by s. A wide ink stroke under a narrower trim stroke, 4.6 and 2.6,
  // leaves an ink contour of 1 on either side.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 12, -50);
    cairo_line_to(cr, s * 29, 0);
  }
  setrgb(cr, ink);
  cairo_set_line_width(cr, 4.6);
  cairo_stroke_preserve(cr);
  setrgb(cr, p.trim);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  // Folds of the mantle.
  setrgb(cr, shade(p.accent, 0.7));
  cairo_set_line_width(cr, 1.2);
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 38, -30);
    cairo_curve_to(cr, s * 40, -20, s * 39, -10, s * 40, 0);
    cairo_move_to(cr, s * 31, -40);
    cairo_curve_to(cr, s * 33, -26, s * 33, -14, s * 35, 0);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, -7, -50, 14, 50);
  outline(cr, p.trim, 1.1);
  // Lozenges at -40, -29, -18 and -7 in alternating colours; the medallion drawn at the end hides
  // much of the middle two.
  for (int k = 0; k < 4; k++) {
    double y = -40 + k * 11;
    cairo_move_to(cr, 0, y - 4.5);
    cairo_line_to(cr, 4.5, y);
    cairo_line_to(cr, 0, y + 4.5);
    cairo_line_to(cr, -4.5, y);
    cairo_close_path(cr);
    setrgb(cr, k % 2 ? p.accent : p.robe);
    cairo_fill(cr);
  }
  // Weapon or sceptre in front of the mantle.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The staff is stroked twice along the same line, dark then light, to give it a contour. It
  // stands at x = 31, which decides where the king's suit sign can go.
  if (court == 3) {
    cairo_set_line_width(cr, 4.5);
    setrgb(cr, ink);
    cairo_move_to(cr, 31, -6);
    cairo_line_to(cr, 31, -92);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.5);
    setrgb(cr, p.trim);
    cairo_move_to(cr, 31, -6);
    cairo_line_to(cr, 31, -92);
    cairo_stroke(cr);
    ellipse(cr, 31, -96, 6, 6);
    outline(cr, p.trim, 1.2);
    cairo_move_to(cr, 31, -108);
    cairo_line_to(cr, 31, -100);
    cairo_move_to(cr, 27, -104);
    cairo_line_to(cr, 35, -104);
    setrgb(cr, ink);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  } else if (court == 1) {
    cairo_set_line_width(cr, 4);
    setrgb(cr, ink);
    cairo_move_to(cr, -32, -4);
    cairo_line_to(cr, -32, -96);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    setrgb(cr, hex(0x9a6a3a));
    cairo_move_to(cr, -32, -4);
    cairo_line_to(cr, -32, -96);
    cairo_stroke(cr);
    // The blade comes after the shaft and covers its upper end.
    cairo_move_to(cr, -32, -110);
    cairo_curve_to(cr, -27, -102, -26, -96, -32, -90);
    cairo_curve_to(cr, -38, -96, -37, -102, -32, -110);
    cairo_close_path(cr);
    outline(cr, hex(0xd8dde4), 1.1);
    cairo_move_to(cr, -40, -88);
    cairo_line_to(cr, -24, -88);
    setrgb(cr, ink);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  } else if (queen) {
    // A flower held up beside the head.
    cairo_set_line_width(cr, 1.6);
    setrgb(cr, hex(0x2f7d32));
    cairo_move_to(cr, -28, -22);
    cairo_curve_to(cr, -34, -50, -26, -70, -30, -86);
    cairo_stroke(cr);
    ellipse(cr, -25, -58, 5, 2.5);
    setrgb(cr, hex(0x2f7d32));
    cairo_fill(cr);
    for (int i = 0; i < 6; i++) {
      double a = i * M_PI / 3;
      ellipse(cr, -30 + 4.5 * std::cos(a), -90 + 4.5 * std::sin(a), 3.6, 3.6);
      // Suit 3 gets white petals, the others pink.
      outline(cr, suit == 3 ? hex(0xf0f0f0) : hex(0xe05a8a), 0.8);
    }
    ellipse(cr, -30, -90, 2.6, 2.6);
    outline(cr, p.trim, 0.8);
  }

  // The hand that holds sceptre, halberd or flower.
  if (court == 3)
    ellipse(cr, 31, -34, 5, 4.5);
  else if (court == 1)
    ellipse(cr, -32, -34, 5, 4.5);
  else if (queen)
    ellipse(cr, -28, -26, 5, 4.5);
  // The Ober holds nothing, so no ellipse was added for that figure and there is nothing to paint.
  if (court == 3 || court == 1 || queen) outline(cr, skin, 1.1);

  // Collar: ermine for the king, lace for the queen, a plain band for the others.
  cairo_move_to(cr, -24, -47);
  cairo_curve_to(cr, -12, -38, 12, -38, 24, -47);
  cairo_curve_to(cr, 14, -53, -14, -53, -24, -47);
  cairo_close_path(cr);
  outline(cr, court == 3 ? hex(0xfaf8f2) : queen ? hex(0xfdfdfd) : p.accent, 1.1);
  if (court == 3) {
    setrgb(cr, ink);
    for (int k = -2; k <= 2; k++) {
      // Five spots at x from -17 to 17, the outer ones 1.6 lower than the middle one.
      ellipse(cr, k * 8.5, -45 + std::abs(k) * 0.8, 1.2, 2);
      cairo_fill(cr);
    }
  }

  // Neck, head and face.
  cairo_rectangle(cr, -5, hy + 10, 10, 9);
  outline(cr, skin, 1.1);
  // The beard is built in two layers: this one goes under the head and shows below the chin, the
  // second lies over the lower face once the head is painted.
  if (court == 3 || (german && court == 2)) {
    // Beard.
    cairo_move_to(cr, -12, hy + 1);
    cairo_curve_to(cr, -13, hy + 18, -5, hy + 24, 0, hy + 25);
    cairo_curve_to(cr, 5, hy + 24, 13, hy + 18, 12, hy + 1);
    cairo_close_path(cr);
    outline(cr, court == 3 ? hex(0xe8e2d6) : hex(0x8a5a2a), 1.1);
  }
  ellipse(cr, 0, hy, 11.5, 13.5);
  outline(cr, skin, 1.3);
  if (court == 3 || (german && court == 2)) {
    cairo_move_to(cr, -10, hy + 5);
    cairo_curve_to(cr, -8, hy + 16, 8, hy + 16, 10, hy + 5);
    cairo_curve_to(cr, 5, hy + 9, -5, hy + 9, -10, hy + 5);
    setrgb(cr, court == 3 ? hex(0xe8e2d6) : hex(0x8a5a2a));
    cairo_fill_preserve(cr);
    setrgb(cr, ink);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Moustache.
    for (int s = -1; s <= 1; s += 2) {
      // Each half starts at the middle below the nose and sweeps outwards; both are stroked
      // together.
      cairo_move_to(cr, 0, hy + 4.5);
      cairo_curve_to(cr, s * 3, hy + 3, s * 7, hy + 3.5, s * 9, hy + 7);
    }
    setrgb(cr, ink);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    setrgb(cr, court == 3 ? hex(0xf4f0e8) : hex(0x9a6a3a));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  // Hair at the temples.
  rgb hair = queen ? hex(0xc9902e) : court == 3 ? hex(0xd8d0c0) : hex(0x6a3e1a);
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 11, hy - 8);
    // The queen's locks reach 12 below the head's centre, the other figures' 6.
    cairo_curve_to(cr, s * 15, hy - 2, s * 15, hy + 6, s * 11, hy + (queen ? 12 : 6));
    cairo_curve_to(cr, s * 9, hy + 2, s * 9, hy - 4, s * 11, hy - 8);
    outline(cr, hair, 0.9);
  }
  setrgb(cr, ink);
  ellipse(cr, -4.3, hy - 2, 1.5, 1.2);
  ellipse(cr, 4.3, hy - 2, 1.5, 1.2);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.9);
  cairo_move_to(cr, -6.5, hy - 5.5);
  cairo_line_to(cr, -2.2, hy - 5);
  cairo_move_to(cr, 6.5, hy - 5.5);
  cairo_line_to(cr, 2.2, hy - 5);
  cairo_move_to(cr, 0.3, hy - 3);
  cairo_line_to(cr, -1.2, hy + 3);
  cairo_line_to(cr, 0.8, hy + 3.5);
  cairo_stroke(cr);
  setrgb(cr, hex(0xe07a7a), 0.45);
  ellipse(cr, -6.5, hy + 3, 2.5, 1.6);
  ellipse(cr, 6.5, hy + 3, 2.5, 1.6);
  cairo_fill(cr);
  // Drawn for clean-shaven figures; the bearded ones have the moustache in this place.
  if (!(court == 3 || (german && court == 2))) {
    setrgb(cr, hex(0xb0303a));
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, -3, hy + 7);
    cairo_curve_to(cr, -1, hy + 8.5, 1, hy + 8.5, 3, hy + 7);
    cairo_stroke(cr);
  }

  // Headwear.
  if (court == 3) {
    cairo_move_to(cr, -13, hy - 9);
    cairo_line_to(cr, -15, hy - 30);
    cairo_line_to(cr, -8, hy - 20);
    cairo_line_to(cr, 0, hy - 34);
    cairo_line_to(cr, 8, hy - 20);
    cairo_line_to(cr, 15, hy - 30);
    cairo_line_to(cr, 13, hy - 9);
    cairo_close_path(cr);
    outline(cr, hex(0xe9b83a), 1.2);
    cairo_rectangle(cr, -13.5, hy - 14, 27, 6);
    outline(cr, hex(0xf2cc5a), 1.1);
    ellipse(cr, 0, hy - 11, 2.2, 2.2);
    outline(cr, hex(0xc62f2f), 0.7);
    ellipse(cr, -8, hy - 11, 1.6, 1.6);
    ellipse(cr, 8, hy - 11, 1.6, 1.6);
    outline(cr, hex(0x2756a8), 0.7);
    for (int s = -1; s <= 1; s++) {
      // Pearls sit 1 above the three crown points: at the sides x = -15 and 15 with hy - 31, in
      // the middle x = 0 with hy - 35.
      ellipse(cr, s * (s ? 15 : 0), hy - (s ? 31 : 35), 2, 2);
      outline(cr, paper, 0.7);
    }
  } else if (queen) {
    cairo_move_to(cr, -11, hy - 9);
    cairo_line_to(cr, -11, hy - 22);
    cairo_line_to(cr, -5, hy - 15);
    cairo_line_to(cr, 0, hy - 25);
    cairo_line_to(cr, 5, hy - 15);
    cairo_line_to(cr, 11, hy - 22);
    cairo_line_to(cr, 11, hy - 9);
    cairo_close_path(cr);
    outline(cr, hex(0xe9b83a), 1.1);
    ellipse(cr, 0, hy - 13, 1.9, 1.9);
    outline(cr, p.accent, 0.6);
  } else if (german && court == 2) {
    // Ober: broad hat with a plume.
    ellipse(cr, 0, hy - 12, 19, 4.5);
    outline(cr, p.accent, 1.1);
    cairo_move_to(cr, -10, hy - 13);
    cairo_curve_to(cr, -10, hy - 28, 10, hy - 28, 10, hy - 13);
    cairo_close_path(cr);
    outline(cr, p.accent, 1.1);
    cairo_move_to(cr, 6, hy - 22);
    cairo_curve_to(cr, 18, hy - 34, 30, hy - 30, 34, hy - 20);
    cairo_curve_to(cr, 26, hy - 26, 16, hy - 24, 6, hy - 22);
    outline(cr, hex(0xfaf8f2), 0.9);
  } else {
    // Jack / Unter: a soft cap with a feather.
    cairo_move_to(cr, -13, hy - 7);
    cairo_curve_to(cr, -18, hy - 24, 14, hy - 30, 16, hy - 10);
    cairo_curve_to(cr, 6, hy - 13, -6, hy - 12, -13, hy - 7);
    cairo_close_path(cr);
    outline(cr, p.accent, 1.2);
    cairo_rectangle(cr, -12, hy - 11, 26, 3.5);
    outline(cr, p.trim, 0.8);
    cairo_move_to(cr, 10, hy - 18);
    cairo_curve_to(cr, 20, hy - 36, 8, hy - 44, 0, hy - 42);
    cairo_curve_to(cr, 8, hy - 38, 10, hy - 28, 10, hy - 18);
    outline(cr, p.trim, 0.9);
  }

  // The suit on a medallion at the chest; German Ober and Unter show it large, high or low, as is their custom.
  ellipse(cr, 0, -24, 9, 9);
  outline(cr, paper, 1.1);
  pip(d, cr, suit, 0, -24, 12, false);
  if (german && court != 3) {
    // The Ober's sign is high on the left, opposite the plume; the Unter's is low on the right,
    // away from the halberd at x = -32.
    double py = court == 2 ? -98 : -14;
    double px = court == 2 ? -30 : 31;
    pip(d, cr, suit, px, py, 20, false);
  } else if (!german) {
    // The sign takes the side the hand leaves free: left for the king, whose sceptre is on the
    // right, right for Jack and Queen, who hold theirs on the left.
    pip(d, cr, suit, court == 3 ? -31 : 31, -99, 16, false);
  }
}

// Puts two copies of the half portrait into one frame, the second turned, then covers the seam
// with the dividing line and the ragged edges with the frame.
void drawcourt(const deckinfo &d, cairo_t *cr, int suit, int court) {
  palette p = courtpalette(d, suit);
  // The frame must stay centred on (99, 128), as it is now with 52 + 146 = 198 and 14 + 242 = 256.
  // Otherwise the turned half would not fit it.
  const double x0 = 52, x1 = 146, y0 = 14, y1 = 242;
  roundedrect(cr, x0, y0, x1 - x0, y1 - y0, 5);
  setrgb(cr, mix(paper, p.robe, 0.06));
  cairo_fill(cr);
  for (int turn = 0; turn < 2; turn++) {
    cairo_save(cr);
    // Set before the turn, so it is in upright card coordinates: y from 14 to 128 for the first
    // pass, 128 to 242 for the second. The rounded clip below narrows it further.
    cairo_rectangle(cr, x0, turn ? cy : y0, x1 - x0, turn ? y1 - cy : cy - y0);
    cairo_clip(cr);
    roundedrect(cr, x0, y0, x1 - x0, y1 - y0, 5);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    if (turn) cairo_rotate(cr, M_PI);
    drawhalf(d, cr, suit, court);
    cairo_restore(cr);
  }
  // The dividing line with a small lozenge.
  setrgb(cr, ink);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, x0, cy);
  cairo_line_to(cr, x1, cy);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy - 5);
  cairo_line_to(cr, cx + 7, cy);
  cairo_line_to(cr, cx, cy + 5);
  cairo_line_to(cr, cx - 7, cy);
  cairo_close_path(cr);
  outline(cr, p.trim, 1.1);
  // Frame: a dark line with a gold line inside.
  roundedrect(cr, x0, y0, x1 - x0, y1 - y0, 5);
  setrgb(cr, ink);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  roundedrect(cr, x0 + 2.5, y0 + 2.5, x1 - x0 - 5, y1 - y0 - 5, 3.5);
  setrgb(cr, hex(0xc8a040));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Expects an origin at the cell's corner and a clip round the cell. The index is drawn last, over
// the face.
void drawcard(const deckinfo &d, cairo_t *cr, int suit, int rank) {
  fillpaper(cr, cellw, cellh);
  const char *label;
  char num[4];
  // Courts and ace take the deck's letters, other ranks a number. The label may point into num,
  // which therefore has to live until drawindex has run; four characters hold the longest text,
  // 10, with its end mark.
  switch (rank) {
    case 4: label = d.jack; break;
    case 5: label = d.queen; break;
    case 6: label = d.king; break;
    case 8: label = d.ace; break;
    default:
      std::snprintf(num, sizeof num, "%d", rank == 7 ? 10 : pipcount(rank));
      label = num;
  }
  if (rank >= 4 && rank <= 6)
    drawcourt(d, cr, suit, rank - 3);
  else if (rank == 8)
    drawace(d, cr, suit);
  else
    drawpips(d, cr, suit, pipcount(rank));
  drawindex(d, cr, suit, label);
}

// Adds a five-pointed star to the path: ten corners 36 degrees apart, alternating between r and r
// times inner. With rot 0 the first point looks straight up; rot is in radians.
void star(cairo_t *cr, double x, double y, double r, double inner, double rot) {
  for (int i = 0; i < 10; i++) {
    double a = rot - M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * inner : r;
    if (i == 0)
      cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else
      cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// The jester: deck 1 in red and gold, the others in blue and green.
void drawjoker(cairo_t *cr, bool red) {
  fillpaper(cr, cellw, cellh);
  rgb a = red ? hex(0xc62f2f) : hex(0x2756a8), b = red ? hex(0xe9b83a) : hex(0x2f8a3a), c = red ? hex(0x2756a8) : hex(0xd23a6a);
  // Stars scattered round the figure.
  struct s {
    double x, y, r;
  };
  const s stars[] = {{164, 40, 8}, {170, 96, 5}, {30, 214, 8}, {26, 160, 5}, {150, 150, 5}, {54, 96, 5}};
  // The stars come before the medallion, which covers whatever part of them lies under it.
  for (auto &q : stars) {
    star(cr, q.x, q.y, q.r, 0.42, 0.2);
    setrgb(cr, b);
    cairo_fill(cr);
  }
  // An oval medallion holds the figure.
  ellipse(cr, cx, cy, 58, 96);
  setrgb(cr, mix(paper, b, 0.12));
  cairo_fill(cr);
  // The figure is kept inside the oval until the matching restore after the bells, so body and
  // star may run past its edge.
  cairo_save(cr);
  ellipse(cr, cx, cy, 58, 96);
  cairo_clip(cr);
  star(cr, cx, 104, 70, 0.45, 0);
  setrgb(cr, mix(paper, b, 0.4));
  cairo_fill(cr);
  const double hy = 108;
  // Body: harlequin lozenges.
  cairo_save(cr);
  cairo_move_to(cr, cx - 16, hy + 22);
  cairo_curve_to(cr, cx - 40, hy + 30, cx - 50, hy + 70, cx - 52, hy + 110);
  cairo_line_to(cr, cx + 52, hy + 110);
  cairo_curve_to(cr, cx + 50, hy + 70, cx + 40, hy + 30, cx + 16, hy + 22);
  cairo_close_path(cr);
  // Clipping uses up the path, and the outline is needed again after the lozenges. The copy
  // belongs to this function and is destroyed once it has been stroked.
  cairo_path_t *body = cairo_copy_path(cr);
  cairo_clip(cr);
  for (int i = -6; i <= 6; i++)
    for (int j = 0; j < 8; j++) {
      // Odd rows shift by half a lozenge. Rows are 12 apart but lozenges 16 high, so each row
      // covers the lower tips of the one above.
      double x = cx + i * 16 + (j % 2) * 8, y = hy + 24 + j * 12;
      cairo_move_to(cr, x, y - 8);
      cairo_line_to(cr, x + 8, y);
      cairo_line_to(cr, x, y + 8);
      cairo_line_to(cr, x - 8, y);
      cairo_close_path(cr);
      setrgb(cr, (i + j) % 2 ? a : b);
      cairo_fill(cr);
    }
  // Lifts the body clip, so that the outline appears at its full width.
  cairo_restore(cr);
  cairo_append_path(cr, body);
  setrgb(cr, ink);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_path_destroy(body);
  // Ruff collar.
  for (int i = 0; i < 9; i++) {
    double x = cx - 32 + i * 8;
    // The middle frill lies at hy + 24 and the outermost ones 3.2 higher, which bends the collar
    // upwards at the ends.
    ellipse(cr, x, hy + 24 + std::abs(i - 4) * -0.8, 6, 5);
    outline(cr, hex(0xfbfbfb), 1);
  }
  // Face.
  ellipse(cr, cx, hy, 16, 18);
  outline(cr, skin, 1.4);
  setrgb(cr, ink);
  ellipse(cr, cx - 6, hy - 3, 1.8, 2.2);
  ellipse(cr, cx + 6, hy - 3, 1.8, 2.2);
  cairo_fill(cr);
  setrgb(cr, hex(0xe05a5a), 0.55);
  ellipse(cr, cx - 9, hy + 5, 3.2, 2.2);
  ellipse(cr, cx + 9, hy + 5, 3.2, 2.2);
  cairo_fill(cr);
  setrgb(cr, hex(0xb0303a));
  cairo_set_line_width(cr, 1.8);
  cairo_move_to(cr, cx - 7, hy + 7);
  cairo_curve_to(cr, cx - 3, hy + 12, cx + 3, hy + 12, cx + 7, hy + 7);
  cairo_stroke(cr);
  ellipse(cr, cx, hy + 2, 2.6, 2.6);
  outline(cr, hex(0xd04040), 0.8);
  // Three-pointed cap with bells.
  const double tips[3][2] = {{cx - 42, hy - 28}, {cx, hy - 60}, {cx + 42, hy - 28}};
  rgb capc[3] = {a, c, a};
  // The horns are painted left, middle, right. Their feet are 16 wide and start 8 apart, so each
  // covers half of the previous foot; the factor i - 1 mirrors the outer two.
  for (int i = 0; i < 3; i++) {
    cairo_move_to(cr, cx - 16 + i * 8, hy - 12);
    cairo_curve_to(cr, tips[i][0] - 4, hy - 30, tips[i][0] + (i - 1) * 4, tips[i][1] + 12, tips[i][0], tips[i][1]);
    cairo_curve_to(cr, tips[i][0] + (1 - i) * 10, tips[i][1] + 16, cx + (i - 1) * 10, hy - 30, cx + i * 8, hy - 12);
    cairo_close_path(cr);
    outline(cr, capc[i], 1.3);
  }
  // The brim band hides the feet of the horns at hy - 12.
  cairo_move_to(cr, cx - 17, hy - 10);
  cairo_curve_to(cr, cx - 8, hy - 18, cx + 8, hy - 18, cx + 17, hy - 10);
  cairo_line_to(cr, cx + 17, hy - 14);
  cairo_curve_to(cr, cx + 8, hy - 22, cx - 8, hy - 22, cx - 17, hy - 14);
  cairo_close_path(cr);
  outline(cr, b, 1.1);
  for (auto &t : tips) {
    ellipse(cr, t[0], t[1], 4.5, 4.5);
    outline(cr, hex(0xf2cc5a), 1.1);
  }
  cairo_restore(cr);
  // The oval clip is gone by now, so both rim lines show at full width and cover the cut edge of
  // the figure.
  ellipse(cr, cx, cy, 58, 96);
  setrgb(cr, ink);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  ellipse(cr, cx, cy, 55, 93);
  setrgb(cr, hex(0xc8a040));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Index: a star over the word, top left and turned at the bottom right.
  for (int turn = 0; turn < 2; turn++) {
    cairo_save(cr);
    if (turn) {
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, M_PI);
      cairo_translate(cr, -cx, -cy);
    }
    star(cr, 33, 30, 15, 0.45, 0);
    setrgb(cr, a);
    cairo_fill_preserve(cr);
    setrgb(cr, ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const char *word[] = {"J", "O", "K", "E", "R"};
    for (int i = 0; i < 5; i++) {
      setrgb(cr, a);
      // Letters run down from y = 56 to 116 in steps of 15; in the turned copy they stand at x =
      // 165 between y = 200 and 140.
      centredtext(cr, word[i], "DejaVu Sans", true, 33, 56 + i * 15, 11, 14);
    }
    cairo_restore(cr);
  }
}

// Paints four columns of cells on one surface and writes it as a JPEG, whatever ending the path
// has.
void writesheet(const deckinfo &d, const std::string &path, bool low) {
  int rows = low ? 5 : 8;
  cairo_surface_t *s = newsurface(4 * cellw, rows * cellh);
  cairo_t *cr = cairo_create(s);
  for (int suit = 1; suit <= 4; suit++)
    for (int row = 0; row < rows; row++) {
      // Ranks go downwards from the top. The full sheet reads Ace, 10, King, Queen, Jack, 9, 8, 7
      // (codes 8 to 1), the low one 6, 5, 4, 3, 2 (codes 13 to 9).
      int rank = low ? 13 - row : 8 - row;
      cairo_save(cr);
      // Columns run against the suit numbers: suit 4 is at the left edge, suit 1 at the right.
      cairo_translate(cr, (4 - suit) * cellw, row * cellh);
      cairo_rectangle(cr, 0, 0, cellw, cellh);
      // Needed because the paper is laid with a paint that fills the whole clip; without it each
      // card would erase those already drawn.
      cairo_clip(cr);
      drawcard(d, cr, suit, rank);
      cairo_restore(cr);
    }
  cairo_destroy(cr);
  writejpeg(s, path);
  cairo_surface_destroy(s);
}

void writejoker(const std::string &path, bool red) {
  cairo_surface_t *s = newsurface(cellw, cellh);
  cairo_t *cr = cairo_create(s);
  setrgb(cr, paper);
  cairo_paint(cr);
  // Only the upper 94 per cent of the cell is taken and stretched over the whole card.
  cairo_save(cr);
  // The clip is set before the scale, so it counts real pixels, and rounding puts its edge on a
  // pixel border. The card is then squeezed to match: its centre at y = 128 lands at 120.3. The
  // strip below stays plain paper.
  cairo_rectangle(cr, 0, 0, cellw, std::round(cellh * 0.94));
  cairo_clip(cr);
  cairo_scale(cr, 1, 0.94);
  drawjoker(cr, red);
  cairo_restore(cr);
  cairo_destroy(cr);
  writejpeg(s, path);
  cairo_surface_destroy(s);
}

void writeblankface(const std::string &path) {
  // Not cropped by the table: shown whole on a card, so it has the card's own proportions.
  const int w = 180, h = 258;
  cairo_surface_t *s = newsurface(w, h);
  cairo_t *cr = cairo_create(s);
  setrgb(cr, paper);
  cairo_paint(cr);
  // Clear in the middle and slightly darker towards the corners, like the number cards but
  // stronger, at 0.18 against 0.10.
  cairo_pattern_t *g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 30, w / 2.0, h / 2.0, 170);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.76, 0.66, 0.18);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  roundedrect(cr, 14, 16, w - 28, h - 32, 8);
  setrgb(cr, hex(0xc9c2b0));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  writejpeg(s, path);
  cairo_surface_destroy(s);
}


// Info-panel suit picture: the suit on a round ivory plate.
void writesuitpicture(const std::string &path, int suit, bool german) {
  const int n = 128;
  cairo_surface_t *s = newsurface(n, n);
  cairo_t *cr = cairo_create(s);
  cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 0, n);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.26, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.12, 0.15);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, n / 2.0, n / 2.0, n * 0.44, 0, 2 * M_PI);
  // The inner circle sits up and left of the plate's centre, which places the highlight there. The
  // plate's path was set before and survives the change of source; it is kept after the fill for
  // the rim.
  g = cairo_pattern_create_radial(n * 0.42, n * 0.38, 4, n / 2.0, n / 2.0, n * 0.46);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.98);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.83, 0.76);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgb(cr, 0.78, 0.63, 0.25);
  cairo_stroke(cr);
  if (german)
    drawgermanpip(cr, suit, n / 2.0, n / 2.0 + 2, n * 0.6, false);
  else
    drawfrenchpip(cr, suit, n / 2.0, n / 2.0 + 1, n * 0.56, false);
  cairo_destroy(cr);
  writejpeg(s, path, 94);
  cairo_surface_destroy(s);
}

}  // namespace

// Writes the sheets kb0 to kb2 and kbp0 to kbp2 into texdir, the suit pictures into picdir. Each
// picture is drawn on its own surface, so the calls do not depend on one another.
void makecards(const std::string &texdir, const std::string &picdir) {
  for (int k = 0; k < 3; k++) {
    writesheet(decks[k], texdir + "/kb" + std::to_string(k) + ".dat", false);
    writesheet(decks[k], texdir + "/kbp" + std::to_string(k) + ".dat", true);
  }
  // The same content as kbp0.dat, the low cards of the first deck, under a name without a deck
  // number.
  writesheet(decks[0], texdir + "/kbp.dat", true);
  writejoker(texdir + "/j2.dat", true);
  writejoker(texdir + "/j0.dat", false);
  // The table shows the faces from 5 % to 94 % of the cell's width.
  writecornermask(texdir + "/a.bmp", cellw, cellh, 0.05, 0.94);
  writeblankface(texdir + "/s0.jpg");
  for (int suit = 1; suit <= 4; suit++) {
    // The first digit tells the signs, 1 French and 2 German, the second the suit: f13 is French
    // suit 3.
    writesuitpicture(picdir + "/f1" + std::to_string(suit) + ".jpg", suit, false);
    writesuitpicture(picdir + "/f2" + std::to_string(suit) + ".jpg", suit, true);
  }
}

}  // namespace cardart
