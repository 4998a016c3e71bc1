/*
 * Draws the card backs and writes each as a sharp picture, a softened one for the mirror image in
 * the table top, and a shared mask at the end. For every back a fresh surface goes through one
 * path: white card stock first, then a pattern clipped to the rounded field, then the frame lines
 * on top. The patterns share one set of field and centre constants and hand their cairo path from
 * helper to helper, so whoever adds to the path relies on the previous drawing step having used it
 * up. The target folder must exist before the pictures are written.
 */
#include "cardart_backs.h"

#include <cmath>

#include "cardart_draw.h"

namespace cardart {

namespace {

// With a back of 180 by 258 the field is 162 by 240. Patterns are laid out from the centre (90,
// 129) and run past the field, because the clip in drawback trims them.
const double bx = 9, by = 9, bw = backw - 18, bh = backh - 18;  // the patterned field inside the white border
const double mx = backw / 2.0, my = backh / 2.0;

// Strokes whatever path has been gathered and clears it, so the next shape starts from an empty
// path.
void lines(cairo_t *cr, rgb c, double alpha, double width) {
  setrgb(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Diagonal lines of both directions through the centre, `period` apart.
void lattice(cairo_t *cr, double period) {
  // The period is measured along the horizontal. At 45 degrees the lines therefore lie closer than
  // it says: a period of 12 gives about 8.5 between neighbours. The ends reach 300 from the centre
  // line, beyond the picture.
  for (double d = -400; d <= 400; d += period) {
    cairo_move_to(cr, mx + d - 300, my - 300);
    cairo_line_to(cr, mx + d + 300, my + 300);
    cairo_move_to(cr, mx + d + 300, my - 300);
    cairo_line_to(cr, mx + d - 300, my + 300);
  }
}

// Adds an ellipse to the path without painting it. The scale is undone before the caller strokes,
// otherwise the line width would be stretched along with the circle. Radii must not be zero, since
// cairo cannot invert such a scale.
void ellipsepath(cairo_t *cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// An oval cartouche with the four suits round a small rosette: the house emblem.
void cartouche(cairo_t *cr, rgb ground, rgb line, double rx, double ry) {
  ellipsepath(cr, mx, my, rx + 5, ry + 5);
  setrgb(cr, shade(ground, 0.7));
  cairo_fill(cr);
  ellipsepath(cr, mx, my, rx + 5, ry + 5);
  lines(cr, line, 0.9, 1.6);
  ellipsepath(cr, mx, my, rx, ry);
  setrgb(cr, hex(0xf6f1e4));
  cairo_fill(cr);
  ellipsepath(cr, mx, my, rx - 3, ry - 3);
  lines(cr, ground, 1, 1.2);
  for (int s = 1; s <= 4; s++) {
    // Starts at the top and goes clockwise in quarter turns: suit 1 top, 2 right, 3 bottom, 4
    // left. Suits 1 and 2 take the dark ground colour, the others red.
    double a = -M_PI / 2 + (s - 1) * M_PI / 2;
    double x = mx + std::cos(a) * rx * 0.55, y = my + std::sin(a) * ry * 0.55;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx * 0.42, rx * 0.42);
    frenchsuitpath(cr, s);
    cairo_restore(cr);
    setrgb(cr, s <= 2 ? shade(ground, 0.8) : hex(0xb8202a));
    cairo_fill(cr);
  }
  // Eight petals, 45 degrees apart, gather in one path and are filled together. Each is centred as
  // far out as it is half as long, so its inner end touches the middle.
  for (int i = 0; i < 8; i++) {
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, i * M_PI / 4);
    ellipsepath(cr, 0, -rx * 0.14, rx * 0.05, rx * 0.14);
    cairo_restore(cr);
  }
  setrgb(cr, line);
  cairo_fill(cr);
}

// An ellipse looks the same after half a turn, so n steps of 180/n degrees go all the way round
// without repeats; 18 ellipses stand 10 degrees apart. One stroke for the whole path keeps the
// crossings from becoming denser where alpha is below 1.
void guillocherosette(cairo_t *cr, double x, double y, double r1, double r2, int n, rgb c, double alpha) {
  for (int k = 0; k < n; k++) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, k * M_PI / n);
    ellipsepath(cr, 0, 0, r1, r2);
    cairo_restore(cr);
  }
  lines(cr, c, alpha, 1.1);
}

// Fills the current clip with pattern k and leaves no path behind. Numbers without a case of their
// own get the tartan, which is how the last back, 8, is reached.
void design(cairo_t *cr, int k) {
  switch (k) {
    case 0: {  // blue lattice with the house cartouche
      rgb g = hex(0x1d3f86), l = hex(0x8fb2ea);
      setrgb(cr, g);
      cairo_paint(cr);
      lattice(cr, 12);
      lines(cr, l, 0.75, 1.6);
      for (double i = -30; i <= 30; i++)
        for (double j = -30; j <= 30; j++) {
          // Keeps every second grid point, which gives a diagonal dot pattern. The empty sub-path
          // after each dot stops cairo from joining it to the next by a line.
          if (int(std::abs(i + j)) % 2) continue;
          cairo_arc(cr, mx + i * 6, my + j * 6, 1.4, 0, 2 * M_PI);
          cairo_new_sub_path(cr);
        }
      setrgb(cr, hex(0xf0f4ff), 0.9);
      cairo_fill(cr);
      cartouche(cr, g, hex(0xd9b45a), 34, 46);
      break;
    }
    case 1: {  // crimson with guilloche rosettes
      rgb g = hex(0x9e1b2a), l = hex(0xf3c9a0);
      setrgb(cr, g);
      cairo_paint(cr);
      for (double i = -20; i <= 20; i++)
        for (double j = -20; j <= 20; j++) {
          // Odd rows move by half the pitch of 8. For negative j the remainder is -1 and the shift
          // is to the left, which lands on the same grid.
          cairo_arc(cr, mx + i * 8 + (int(j) % 2) * 4, my + j * 7, 1.1, 0, 2 * M_PI);
          cairo_new_sub_path(cr);
        }
      setrgb(cr, l, 0.35);
      cairo_fill(cr);
      guillocherosette(cr, mx, my, 66, 20, 18, l, 0.8);
      guillocherosette(cr, mx, my, 40, 12, 12, hex(0xffe6b0), 0.9);
      // Bit 0 of s picks right or left, bit 1 bottom or top. The rosettes sit on the corners of
      // the field, so the clip leaves about a quarter of each.
      for (int s = 0; s < 4; s++)
        guillocherosette(cr, s % 2 ? bx + bw : bx, s / 2 ? by + bh : by, 44, 12, 10, l, 0.6);
      cairo_arc(cr, mx, my, 9, 0, 2 * M_PI);
      setrgb(cr, hex(0xffe6b0));
      cairo_fill(cr);
      break;
    }
    case 2: {  // green checks with gold threads
      rgb g = hex(0x1e6b3a);
      setrgb(cr, g);
      cairo_paint(cr);
      for (int i = -20; i <= 20; i++)
        for (int j = -20; j <= 20; j++) {
          // With i + j even, i - j is even too, so the diamonds are centred 14 apart both ways.
          // Being 7 from centre to tip they touch at the points, and the ground between them forms
          // the other checks.
          if ((i + j) % 2) continue;
          double x = mx + (i - j) * 7, y = my + (i + j) * 7;
          cairo_move_to(cr, x, y - 7);
          cairo_line_to(cr, x + 7, y);
          cairo_line_to(cr, x, y + 7);
          cairo_line_to(cr, x - 7, y);
          cairo_close_path(cr);
        }
      setrgb(cr, shade(g, 1.18));
      cairo_fill(cr);
      lattice(cr, 28);
      lines(cr, hex(0xd9b45a), 0.8, 1.2);
      break;
    }
    case 3: {  // teal waves crossing like engraved guilloche
      rgb g = hex(0x0f4c5c), l = hex(0xa8e3ea);
      setrgb(cr, g);
      cairo_paint(cr);
      for (int row = -20; row <= 20; row++) {
        for (int ph = 0; ph < 2; ph++) {
          double y0 = my + row * 9;
          for (double x = -2; x <= backw + 2; x += 1.5) {
            // The second wave is half a period out of phase and mirrors the first, so the pair
            // crosses every 15 units. Rows are 9 apart and swing 4 either way, which leaves 1
            // between neighbouring crests.
            double y = y0 + 4 * std::sin((x - mx) * 2 * M_PI / 30 + ph * M_PI);
            if (x == -2)
              cairo_move_to(cr, x, y);
            else
              cairo_line_to(cr, x, y);
          }
        }
      }
      lines(cr, l, 0.7, 1.1);
      cartouche(cr, g, l, 30, 40);
      break;
    }
    case 4: {  // burgundy sunburst with gold rings
      rgb g = hex(0x5e1224), l = hex(0xd9b45a);
      setrgb(cr, g);
      cairo_paint(cr);
      // Every other 7.5 degree sector is filled, giving 24 rays. The radius of 300 lies well
      // beyond the corners, about 157 from the centre.
      for (int i = 0; i < 48; i += 2) {
        cairo_move_to(cr, mx, my);
        cairo_arc(cr, mx, my, 300, i * M_PI / 24, (i + 1) * M_PI / 24);
        cairo_close_path(cr);
      }
      setrgb(cr, shade(g, 1.14));
      cairo_fill(cr);
      for (double r = 20; r < 180; r += 18) {
        cairo_arc(cr, mx, my, r, 0, 2 * M_PI);
        lines(cr, l, 0.55, r < 40 ? 1.6 : 1.1);
      }
      // Sixteen beads on the second ring, whose radius is also 38 (20 + 18).
      for (int i = 0; i < 16; i++) {
        double a = i * M_PI / 8, r = 38;
        cairo_arc(cr, mx + r * std::cos(a), my + r * std::sin(a), 2, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
      }
      setrgb(cr, l);
      cairo_fill(cr);
      // Sixteen corners alternate between radius 18 and 8, which makes a star of eight points
      // inside the innermost ring.
      for (int i = 0; i < 16; i++) {
        double a = i * M_PI / 8, rr = i % 2 ? 8 : 18;
        if (i == 0)
          cairo_move_to(cr, mx + rr * std::cos(a), my + rr * std::sin(a));
        else
          cairo_line_to(cr, mx + rr * std::cos(a), my + rr * std::sin(a));
      }
      cairo_close_path(cr);
      setrgb(cr, l);
      cairo_fill(cr);
      break;
    }
    case 5: {  // basket weave in warm browns
      rgb g = hex(0x6d4424), l = hex(0xc89a64);
      setrgb(cr, shade(g, 0.7));
      cairo_paint(cr);
      const double c = 18;
      for (int i = -8; i <= 8; i++)
        for (int j = -10; j <= 10; j++) {
          double x = mx + i * c - c / 2, y = my + j * c - c / 2;
          bool across = (i + j) % 2 == 0;
          // Three strips 4.5 wide at steps of 5.5 fill a cell of 18; the dark ground shows through
          // the gaps.
          for (int s = 0; s < 3; s++) {
            if (across)
              cairo_rectangle(cr, x + 1, y + 1 + s * 5.5, c - 2, 4.5);
            else
              cairo_rectangle(cr, x + 1 + s * 5.5, y + 1, 4.5, c - 2);
            // The gradient runs along the strip, dark at both ends and light in the middle, so it
            // seems to arch over its neighbours. It is built anew per strip because its
            // coordinates are those of this cell.
            cairo_pattern_t *p = across ? cairo_pattern_create_linear(x, 0, x + c, 0) : cairo_pattern_create_linear(0, y, 0, y + c);
            cairo_pattern_add_color_stop_rgb(p, 0, shade(g, 0.9).r, shade(g, 0.9).g, shade(g, 0.9).b);
            cairo_pattern_add_color_stop_rgb(p, 0.5, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(p, 1, shade(g, 0.9).r, shade(g, 0.9).g, shade(g, 0.9).b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
          }
        }
      cartouche(cr, g, hex(0xe8c47a), 30, 40);
      break;
    }
    case 6: {  // art deco fans, black and gold; the lower half is the upper one turned
      rgb g = hex(0x16161c), l = hex(0xcfae5e);
      setrgb(cr, g);
      cairo_paint(cr);
      for (int half = 0; half < 2; half++) {
        cairo_save(cr);
        // The clip is set before the turn, so it is still in upright card coordinates and keeps
        // each half on its own side of the centre.
        cairo_rectangle(cr, 0, half ? my : 0, backw, my);
        cairo_clip(cr);
        if (half) {
          cairo_translate(cr, mx, my);
          cairo_rotate(cr, M_PI);
          cairo_translate(cr, -mx, -my);
        }
        const double r = 15;
        for (int row = 0; row < 12; row++)
          for (int col = -1; col < 8; col++) {
            // Fans stand 30 apart, odd rows shifted by 15, and the rows climb from the centre line
            // upwards.
            double x = mx + (col - 3) * 2 * r + (row % 2) * r, y = my - row * r;
            cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            setrgb(cr, g);
            cairo_fill_preserve(cr);
            lines(cr, l, 0.95, 1.3);
            // Gives two inner arcs, at 9.9 and 4.95; the next step is down to about zero and ends
            // the loop.
            for (double rr = r * 0.66; rr > 2; rr -= r * 0.33) {
              cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
              lines(cr, l, 0.7, 1);
            }
          }
        cairo_restore(cr);
      }
      cairo_move_to(cr, 0, my);
      cairo_line_to(cr, backw, my);
      lines(cr, l, 1, 2.2);
      cairo_move_to(cr, mx, my - 12);
      cairo_line_to(cr, mx + 16, my);
      cairo_line_to(cr, mx, my + 12);
      cairo_line_to(cr, mx - 16, my);
      cairo_close_path(cr);
      setrgb(cr, l);
      cairo_fill(cr);
      break;
    }
    case 7: {  // purple quatrefoils
      rgb g = hex(0x4b2a6b), l = hex(0xcdb6e8);
      setrgb(cr, g);
      cairo_paint(cr);
      const double p = 22;
      for (int i = -6; i <= 6; i++)
        for (int j = -8; j <= 8; j++) {
          double x = mx + i * p, y = my + j * p;
          // Four circles of radius 5, each 5 from the middle, all pass through it. A flower spans
          // 20 of the pitch of 22, so neighbours stay 2 apart.
          for (int q = 0; q < 4; q++) {
            double a = q * M_PI / 2;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 5 * std::cos(a), y + 5 * std::sin(a), 5, 0, 2 * M_PI);
          }
        }
      lines(cr, l, 0.8, 1.2);
      for (int i = -6; i <= 6; i++)
        for (int j = -8; j <= 8; j++) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, mx + (i + 0.5) * p, my + (j + 0.5) * p, 1.8, 0, 2 * M_PI);
        }
      setrgb(cr, hex(0xe8c47a));
      cairo_fill(cr);
      cartouche(cr, g, hex(0xe8c47a), 30, 40);
      break;
    }
    default: {  // tartan
      rgb g = hex(0x1f4f3a);
      setrgb(cr, g);
      cairo_paint(cr);
      for (int dir = 0; dir < 2; dir++)
        for (int i = -6; i <= 6; i++) {
          double c = (dir ? mx : my) + i * 32;
          // One stripe of the sett, across for dir 0 and down for dir 1, centred at c + off.
          // Stripes are translucent, so the colours mix where the two directions cross.
          auto band = [&](double off, double w, rgb col, double a) {
            if (dir)
              cairo_rectangle(cr, c + off - w / 2, 0, w, backh);
            else
              cairo_rectangle(cr, 0, c + off - w / 2, backw, w);
            setrgb(cr, col, a);
            cairo_fill(cr);
          };
          band(0, 12, hex(0x16234a), 0.55);
          band(12, 2, hex(0xc62f2f), 0.8);
          band(-12, 2, hex(0xc62f2f), 0.8);
          // The offset of 16 is half the repeat of 32, so one yellow thread falls midway between
          // two blue bands.
          band(16, 1.2, hex(0xe9c34a), 0.8);
        }
      for (double d = -400; d <= 400; d += 3) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + 300, 300);
      }
      lines(cr, {0, 0, 0}, 0.12, 1);
      break;
    }
  }
}

// The clip must be lifted before the border is drawn, or the outer half of the line round the
// field would be cut away.
void drawback(cairo_t *cr, int k) {
  setrgb(cr, hex(0xfbfaf5));
  cairo_paint(cr);
  cairo_save(cr);
  roundedrect(cr, bx, by, bw, bh, 7);
  cairo_clip(cr);
  design(cr, k);
  cairo_restore(cr);
  // A thin frame inside the field, like a printed border.
  roundedrect(cr, bx + 4, by + 4, bw - 8, bh - 8, 5);
  setrgb(cr, hex(0xffffff), 0.55);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  roundedrect(cr, bx, by, bw, bh, 7);
  setrgb(cr, {0, 0, 0}, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

// Writes the sharp picture first, since the blur then works on the same surface. The mask comes
// once, after the loop, and has the size of a back.
void makebacks(const std::string &texdir) {
  for (int k = 0; k < backcount; k++) {
    cairo_surface_t *s = newsurface(backw, backh);
    cairo_t *cr = cairo_create(s);
    drawback(cr, k);
    cairo_destroy(cr);
    writejpeg(s, texdir + "/h" + std::to_string(k) + ".jpg");
    // The mirror image in the table top shows the back softened.
    boxblur(s, 2, 2);
    writejpeg(s, texdir + "/hr" + std::to_string(k) + ".jpg", 85);
    cairo_surface_destroy(s);
  }
  writecornermask(texdir + "/ha.bmp", backw, backh, 0, 1);
}

}  // namespace cardart
