// The program's icon: a fanned pair of playing cards (a black Ace of Spades behind a red Ace of
// Hearts) on a transparent ground, drawn at each size of the desktop's icon theme.
// Usage: appicon OUTPUT-FOLDER SIZE...   writes OUTPUT-FOLDER/SIZExSIZE/apps/dezod.png
#include <cairo.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double CARDW = 0.46, CARDH = 0.68, CORNER = 0.06; // in icon widths

void roundedrect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A heart of height s centred at (0, 0); a spade is the same shape turned over with a stem.
void heart(cairo_t* cr, double s) {
  cairo_move_to(cr, 0, s * 0.5);
  cairo_curve_to(cr, -s * 0.9, -s * 0.05, -s * 0.45, -s * 0.75, 0, -s * 0.3);
  cairo_curve_to(cr, s * 0.45, -s * 0.75, s * 0.9, -s * 0.05, 0, s * 0.5);
  cairo_close_path(cr);
}

void spade(cairo_t* cr, double s) {
  cairo_save(cr);
  cairo_scale(cr, 1, -1);
  heart(cr, s);
  cairo_restore(cr);
  cairo_move_to(cr, 0, s * 0.1);
  cairo_line_to(cr, s * 0.18, s * 0.62);
  cairo_line_to(cr, -s * 0.18, s * 0.62);
  cairo_close_path(cr);
}

// One card centred at the origin, turned by angle (radians) about its lower middle.
void card(cairo_t* cr, double size, double angle, bool red) {
  const double w = CARDW * size, h = CARDH * size;
  cairo_save(cr);
  cairo_translate(cr, size / 2, size * 0.92);
  cairo_rotate(cr, angle);
  cairo_translate(cr, -w / 2, -h);
  // A soft shadow, the white face and a thin edge.
  roundedrect(cr, size * 0.015, size * 0.02, w, h, CORNER * size);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
  cairo_fill(cr);
  roundedrect(cr, 0, 0, w, h, CORNER * size);
  cairo_set_source_rgb(cr, 0.99, 0.98, 0.95);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, size / 64));
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
  cairo_stroke(cr);
  // The back card shows its pip where the front card leaves it free.
  cairo_translate(cr, red ? w / 2 : w * 0.3, red ? h * 0.5 : h * 0.3);
  if (red) {
    cairo_set_source_rgb(cr, 0.82, 0.08, 0.12);
    heart(cr, w * 0.62);
  } else {
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.12);
    spade(cr, w * 0.4);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

bool makefolders(const std::string& path) {
  for (size_t p = 1; p <= path.size(); ++p)
    if (p == path.size() || path[p] == '/') {
      const std::string part = path.substr(0, p);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  return true;
}

bool draw(const std::string& folder, int size) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  card(cr, size, -0.36, false);
  card(cr, size, 0.22, true);
  cairo_destroy(cr);
  const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
  const bool ok = makefolders(dir) && cairo_surface_write_to_png(s, (dir + "/dezod.png").c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: appicon OUTPUT-FOLDER SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i)
    if (!draw(argv[1], std::atoi(argv[i]))) return 1;
  return 0;
}
