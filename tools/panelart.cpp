// Pictures of the shell's dialogs and panels (data/bilder): seat states, contract and announcement
// badges, the credits logos, the previews of the display options and the dialog background.
// Usage: panelart <bilder folder> <texture set folder> <DejaVuSans.ttf> <DejaVuSans-Bold.ttf>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <stdexcept>
#include <vector>

#include "uiart.h"

#include <jpeglib.h>

namespace uiart {
namespace {

constexpr int BADGE = 128;

void fill(cairo_t *cr, cairo_pattern_t *p) {
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The round glass disc with a gold rim that every badge stands on.
void disc(cairo_t *cr, double size, rgb body) {
  const double c = size / 2, r = size * 0.46;
  cairo_arc(cr, c, c + size * 0.015, r + size * 0.02, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_pattern_t *p = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.4, r * 0.1, c, c, r);
  stop(p, 0, mix(body, pal::ivory, 0.35));
  stop(p, 0.7, body);
  stop(p, 1, mix(body, pal::abyss, 0.5));
  fill(cr, p);
  cairo_arc(cr, c, c, r - size * 0.02, 0, 2 * M_PI);
  cairo_set_line_width(cr, size * 0.04);
  setrgb(cr, pal::gold);
  cairo_stroke(cr);
  // the highlight of the glass
  cairo_save(cr);
  cairo_arc(cr, c, c, r * 0.86, M_PI * 1.05, M_PI * 1.95);
  cairo_set_line_width(cr, size * 0.05);
  setrgb(cr, pal::ivory, 0.25);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A word centred on the disc, shrunk to fit its width.
void word(cairo_t *cr, const char *text, double size, rgb colour) {
  double fs = size * 0.34;
  while (textwidth(text, fs, true) > size * 0.72 && fs > 6) fs *= 0.95;
  const double w = textwidth(text, fs, true);
  textpath(cr, text, fs, true, (size - w) / 2 + 1, size / 2 + fs * 0.36 + 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  textpath(cr, text, fs, true, (size - w) / 2, size / 2 + fs * 0.36);
  setrgb(cr, colour);
  cairo_fill(cr);
}

void wordbadge(const std::string &path, const char *text, rgb body) {
  canvas c(BADGE, BADGE);
  disc(c.cr, BADGE, body);
  word(c.cr, text, BADGE, pal::palegold);
  writejpeg(c, path, 92, true);
}

// A word under a sign on the disc, its baseline at y, shrunk to fit the disc.
void caption(cairo_t *cr, const char *text, double y) {
  double fs = BADGE * 0.2;
  while (textwidth(text, fs, true) > BADGE * 0.74 && fs > 6) fs *= 0.95;
  const double w = textwidth(text, fs, true);
  textpath(cr, text, fs, true, (BADGE - w) / 2 + 1, y + 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  textpath(cr, text, fs, true, (BADGE - w) / 2, y);
  setrgb(cr, pal::palegold);
  cairo_fill(cr);
}

// A suit sign above a word on the disc: the Doppelkopf plate icons.
void suitbadge(const std::string &path, int suit, const char *text, rgb body) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  disc(cr, BADGE, body);
  fillsuit(cr, suit, BADGE * 0.36, BADGE * 0.17, BADGE * 0.28, true);
  caption(cr, text, BADGE * 0.74);
  writejpeg(c, path, 92, true);
}

// Two gold rings linked: the wedding.
void hochzeit(const std::string &path) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  disc(cr, BADGE, mix(pal::teal, pal::abyss, 0.2));
  cairo_set_line_width(cr, 9);
  for (const double x : {50.0, 78.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, 66, 21, 0, 2 * M_PI);
  }
  setrgb(cr, pal::darkgold);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  setrgb(cr, pal::gold);
  cairo_stroke(cr);
  writejpeg(c, path, 92, true);
}

// The mark over an icon whose meaning is not clear yet: a red cross.
void crossmark(const std::string &path) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const double w : {26.0, 16.0}) {
    cairo_move_to(cr, 30, 30);
    cairo_line_to(cr, 98, 98);
    cairo_move_to(cr, 98, 30);
    cairo_line_to(cr, 30, 98);
    cairo_set_line_width(cr, w);
    if (w > 20) cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    else setrgb(cr, pal::red);
    cairo_stroke(cr);
  }
  writejpeg(c, path, 92, true);
}

// A closed outline in gold with a darker edge.
void goldshape(cairo_t *cr, std::initializer_list<std::pair<double, double>> points) {
  for (const auto &[x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
  setrgb(cr, pal::gold);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  setrgb(cr, pal::darkgold);
  cairo_stroke(cr);
}

// Seat to move: a gold arrow pointing at the seat's cards.
void dran(const std::string &path) {
  canvas c(BADGE, BADGE);
  disc(c.cr, BADGE, pal::teal);
  goldshape(c.cr, {{34, 50}, {70, 50}, {70, 30}, {100, 64}, {70, 98}, {70, 78}, {34, 78}});
  writejpeg(c, path, 92, true);
}

// Seat sits out: two pause bars.
void aussetz(const std::string &path) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  disc(cr, BADGE, mix(pal::red, pal::abyss, 0.35));
  for (double x : {42.0, 72.0}) {
    roundrect(cr, x, 36, 14, 56, 4);
    setrgb(cr, pal::ivory);
    cairo_fill(cr);
  }
  writejpeg(c, path, 92, true);
}

// Seat draws: a card with an arrow coming off the stock.
void ziehen(const std::string &path) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  disc(cr, BADGE, mix(pal::leaf, pal::abyss, 0.35));
  roundrect(cr, 40, 26, 40, 58, 6);
  setrgb(cr, pal::ivory);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  setrgb(cr, pal::darkgold);
  cairo_stroke(cr);
  fillsuit(cr, 2, 48, 38, 24, true);
  cairo_move_to(cr, 64, 88);
  cairo_line_to(cr, 64, 104);
  cairo_set_line_width(cr, 7);
  setrgb(cr, pal::gold);
  cairo_stroke(cr);
  cairo_move_to(cr, 52, 98);
  cairo_line_to(cr, 64, 112);
  cairo_line_to(cr, 76, 98);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  writejpeg(c, path, 92, true);
}

// Seat knocks: a knuckle rapping on the table, with the ring of the knock.
void klopfen(const std::string &path) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  disc(cr, BADGE, mix(pal::acorn, pal::abyss, 0.45));
  cairo_move_to(cr, 30, 92);
  cairo_line_to(cr, 98, 92);
  cairo_set_line_width(cr, 6);
  setrgb(cr, pal::ivory);
  cairo_stroke(cr);
  cairo_arc(cr, 64, 62, 18, 0, 2 * M_PI);
  setrgb(cr, pal::gold);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  setrgb(cr, pal::darkgold);
  cairo_stroke(cr);
  for (double side : {-1.0, 1.0})
    for (double r : {30.0, 40.0}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 64 + side * 6, 84, r, side < 0 ? M_PI * 1.12 : M_PI * 1.7, side < 0 ? M_PI * 1.3 : M_PI * 1.88);
    }
  cairo_set_line_width(cr, 4);
  setrgb(cr, pal::palegold);
  cairo_stroke(cr);
  writejpeg(c, path, 92, true);
}

// Seat passes: two chevrons pushing the turn on.
void schieben(const std::string &path) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  disc(cr, BADGE, mix(pal::mist, pal::abyss, 0.55));
  for (double x : {38.0, 64.0}) {
    cairo_move_to(cr, x, 40);
    cairo_line_to(cr, x + 24, 64);
    cairo_line_to(cr, x, 88);
  }
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setrgb(cr, pal::ivory);
  cairo_stroke(cr);
  writejpeg(c, path, 92, true);
}

// Jass' games without trumps, shown where the trump suit would be: an arrow up for Obenabe (the high
// cards win), down for Undenufe, winding up and down for Slalom; the game's name under it.
enum class notrump { obenabe, undenufe, slalom };
void notrumpbadge(const std::string &path, notrump kind, const char *text) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  disc(cr, BADGE, mix(pal::teal, pal::abyss, 0.3));
  if (kind == notrump::obenabe) goldshape(cr, {{64, 16}, {90, 44}, {72, 44}, {72, 70}, {56, 70}, {56, 44}, {38, 44}});
  else if (kind == notrump::undenufe) goldshape(cr, {{64, 72}, {90, 44}, {72, 44}, {72, 18}, {56, 18}, {56, 44}, {38, 44}});
  else {
    cairo_move_to(cr, 32, 66);
    cairo_line_to(cr, 48, 30);
    cairo_line_to(cr, 64, 66);
    cairo_line_to(cr, 78, 36);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const double w : {13.0, 8.0}) {
      cairo_set_line_width(cr, w);
      setrgb(cr, w > 10 ? pal::darkgold : pal::gold);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
    goldshape(cr, {{88, 16}, {92, 46}, {66, 32}});
  }
  caption(cr, text, BADGE * 0.84);
  writejpeg(c, path, 92, true);
}

// The play direction: a gold arrow round the disc, clockwise (up the seat numbers) or against it.
void turnarrow(const std::string &path, bool clockwise) {
  canvas c(BADGE, BADGE);
  cairo_t *cr = c.cr;
  disc(cr, BADGE, pal::glass);
  const double cx = 64, cy = 64, r = 30, from = M_PI * 0.75, to = M_PI * 2.35;
  cairo_arc(cr, cx, cy, r, from, to);
  cairo_set_line_width(cr, 11);
  setrgb(cr, pal::gold);
  cairo_stroke(cr);
  // The head at the arrow's leading end, pointing along the arc.
  const double end = clockwise ? to : from, dir = clockwise ? 1 : -1;
  const double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
  const double tx = -std::sin(end) * dir, ty = std::cos(end) * dir; // the arc's direction there
  const double nx = std::cos(end), ny = std::sin(end);
  goldshape(cr, {{ex + tx * 22, ey + ty * 22}, {ex + nx * 17 - tx * 4, ey + ny * 17 - ty * 4}, {ex - nx * 17 - tx * 4, ey - ny * 17 - ty * 4}});
  writejpeg(c, path, 92, true);
}

// The dark glass plate with a gold edge under the logos, with a clear margin that keeps it off
// whatever sits next to the picture.
void plate(cairo_t *cr, int w, int h) {
  roundrect(cr, 3, 3, w - 6, h - 6, h * 0.2);
  cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, h);
  stop(p, 0, pal::glass);
  stop(p, 1, pal::abyss);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.5);
  setrgb(cr, pal::gold);
  cairo_stroke(cr);
}

// A wordmark on a dark glass plate, w x h pixels.
void logo(const std::string &path, int w, int h, const char *text, const char *line2, int suit) {
  canvas c(w * 2, h * 2);
  cairo_t *cr = c.cr;
  cairo_scale(cr, 2, 2);
  plate(cr, w, h);
  const double s = h * 0.42;
  double fs = h * 0.34;
  const double room = w - s - 16;
  while (textwidth(text, fs, true) > room && fs > 5) fs *= 0.95;
  const double tw = textwidth(text, fs, true);
  const double x0 = (w - (s + 6 + tw)) / 2;
  fillsuit(cr, suit, x0, (h - s) / 2 - (line2 ? h * 0.1 : 0), s, true);
  textpath(cr, text, fs, true, x0 + s + 6, h / 2 + fs * 0.36 - (line2 ? h * 0.1 : 0));
  setrgb(cr, pal::palegold);
  cairo_fill(cr);
  if (line2) {
    const double ls = h * 0.16;
    const double lw = textwidth(line2, ls, false);
    textpath(cr, line2, ls, false, (w - lw) / 2, h * 0.86);
    setrgb(cr, pal::mist);
    cairo_fill(cr);
  }
  // the loader scales the picture to the element; keep its own size
  canvas out(w, h);
  cairo_scale(out.cr, 0.5, 0.5);
  cairo_set_source_surface(out.cr, c.surf, 0, 0);
  cairo_paint(out.cr);
  const bool bmp = path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
  if (bmp) writebmp(out, path, true);
  else writejpeg(out, path, 92, true);
}

// The four suits on a glass plate, w x h pixels.
void suitsemblem(const std::string &path, int w, int h) {
  canvas c(w, h);
  cairo_t *cr = c.cr;
  plate(cr, w, h);
  const double s = std::min(w / 4.6, h * 0.5);
  for (int k = 0; k < 4; k++) fillsuit(cr, k, w / 2.0 + (k - 2) * s * 1.05 + s * 0.025, (h - s) / 2, s, true);
  writejpeg(c, path, 92, true);
}

// A JPEG file as a cairo surface (null when it cannot be read).
cairo_surface_t *readjpeg(const std::string &path) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int w = int(info.output_width), h = int(info.output_height);
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char *d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<unsigned char> row(size_t(w) * 3);
  while (int(info.output_scanline) < h) {
    unsigned char *r = row.data();
    const int y = int(info.output_scanline);
    jpeg_read_scanlines(&info, &r, 1);
    for (int x = 0; x < w; x++)
      *reinterpret_cast<uint32_t *>(d + y * stride + x * 4) =
          0xFF000000u | uint32_t(row[x * 3]) << 16 | uint32_t(row[x * 3 + 1]) << 8 | row[x * 3 + 2];
  }
  cairo_surface_mark_dirty(s);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  return s;
}

// Five previews side by side, each from a picture of the texture set, framed in gold.
void previewstrip(const std::string &path, const std::vector<std::string> &sources, int cellw, int cellh,
                  double inset) {
  const int n = int(sources.size());
  canvas c(cellw * n, cellh);
  cairo_t *cr = c.cr;
  for (int i = 0; i < n; i++) {
    const double x = i * cellw + inset, y = inset, w = cellw - 2 * inset, h = cellh - 2 * inset;
    roundrect(cr, x, y, w, h, 6);
    cairo_surface_t *pic = readjpeg(sources[size_t(i)]);
    if (!pic) throw std::runtime_error("cannot read " + sources[size_t(i)]);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / cairo_image_surface_get_width(pic), h / cairo_image_surface_get_height(pic));
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
    cairo_set_line_width(cr, 3);
    setrgb(cr, pal::gold);
    cairo_stroke(cr);
  }
  writebmp(c, path, true);
}

// The glass background of the titled dialogs.
void menubackground(const std::string &path) {
  canvas c(512, 512);
  cairo_t *cr = c.cr;
  cairo_rectangle(cr, 0, 0, 512, 512);
  cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, 512);
  stop(p, 0, pal::glass);
  stop(p, 1, pal::abyss);
  fill(cr, p);
  for (int k = 0; k < 4; k++) {
    suitpath(cr, k, 40 + k * 112, 380, 80);
    setrgb(cr, pal::mist, 0.05);
    cairo_fill(cr);
  }
  writejpeg(c, path, 90, false);
}

// Doppelkopf's plate pictures: the seat's party as seat 1 knows it, and the solo being played
// (the jack and queen solos in the words of each deck style).
void dokopanel(const std::string &dir) {
  wordbadge(dir + "f_p9.jpg", "?", mix(pal::glass, pal::abyss, 0.5));
  wordbadge(dir + "f_p10.jpg", "Re", pal::glass);
  wordbadge(dir + "f_p11.jpg", "Kontra", mix(pal::red, pal::abyss, 0.45));
  for (int k = 1; k <= 4; k++) suitbadge(dir + "f_s" + std::to_string(k) + ".jpg", k - 1, "Solo", pal::glass);
  const char *const words[3][4] = {{"Buben", "Damen", "Fleischlos", "BuDa"},
                                   {"Unter", "Ober", "Fleischlos", "UnOb"},
                                   {"Jacks", "Queens", "Fleischlos", "J+Q"}};
  for (int d = 1; d <= 3; d++)
    for (int k = 5; k <= 8; k++)
      wordbadge(dir + "f_s" + std::to_string(k) + "_" + std::to_string(d) + ".jpg", words[d - 1][k - 5],
                mix(pal::darkgold, pal::abyss, 0.2));
}

void makeall(const std::string &dir, const std::string &set) {
  aussetz(dir + "aussetz.jpg");
  dran(dir + "dran.jpg");
  ziehen(dir + "ziehen.jpg");
  klopfen(dir + "klopfen.jpg");
  schieben(dir + "schieben.jpg");
  turnarrow(dir + "r1.jpg", true);
  turnarrow(dir + "r2.jpg", false);
  wordbadge(dir + "f110.jpg", "Null", mix(pal::teal, pal::abyss, 0.3));
  wordbadge(dir + "f111.jpg", "Grand", mix(pal::darkgold, pal::abyss, 0.2));
  wordbadge(dir + "f112.jpg", "Ramsch", mix(pal::red, pal::abyss, 0.45));
  const char *const calls[6] = {"Re", "Kontra", "90", "60", "30", "Schwarz"};
  for (int k = 0; k < 6; k++)
    wordbadge(dir + "f_u" + std::to_string(k) + ".jpg", calls[k], k == 1 ? mix(pal::red, pal::abyss, 0.45) : pal::glass);
  dokopanel(dir);
  notrumpbadge(dir + "f_j1.jpg", notrump::obenabe, "Obenabe");
  notrumpbadge(dir + "f_j2.jpg", notrump::undenufe, "Undenufe");
  notrumpbadge(dir + "f_j3.jpg", notrump::slalom, "Slalom");
  suitbadge(dir + "f_fox.jpg", 3, "Fuchs", pal::glass);
  suitbadge(dir + "f_karl.jpg", 0, "Karlchen", pal::glass);
  suitbadge(dir + "f_karlx.jpg", 0, "Karlchen", mix(pal::red, pal::abyss, 0.45));
  suitbadge(dir + "f_dullefang.jpg", 2, "Dulle", mix(pal::teal, pal::abyss, 0.3));
  suitbadge(dir + "f_sau.jpg", 3, "Sau", mix(pal::leaf, pal::abyss, 0.55));
  wordbadge(dir + "f_dk.jpg", "DoKo", mix(pal::darkgold, pal::abyss, 0.2));
  wordbadge(dir + "f_tout.jpg", "Tout", mix(pal::teal, pal::abyss, 0.3));
  hochzeit(dir + "f_hochzeit.jpg");
  crossmark(dir + "f_x.jpg");
  logo(dir + "logo1.jpg", 130, 62, "Dezod", "Kartenspiele", 2);
  suitsemblem(dir + "logo2.jpg", 85, 52);
  logo(dir + "logo3.bmp", 100, 45, "Gin Rummy", nullptr, 1);
  std::vector<std::string> tables, rooms, backs;
  for (int k = 1; k <= 5; k++) {
    tables.push_back(set + "env" + std::to_string(k) + "/tisch.jpg");
    rooms.push_back(set + "env" + std::to_string(k) + "/out.jpg");
    backs.push_back(set + "h" + std::to_string(k - 1) + ".jpg");
  }
  previewstrip(dir + "hl_tische.bmp", tables, 128, 86, 3);
  previewstrip(dir + "hl_raeume.bmp", rooms, 128, 86, 3);
  previewstrip(dir + "hl_karten.bmp", backs, 72, 96, 3);
  menubackground(dir + "menu2.jpg");
}

}  // namespace
}  // namespace uiart

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: panelart <bilder folder> <texture set folder> [DejaVuSans.ttf DejaVuSans-Bold.ttf]\n");
    return 2;
  }
  std::string dir = argv[1], set = argv[2];
  if (dir.back() != '/') dir += '/';
  if (set.back() != '/') set += '/';
  if (argc >= 5) {
    uiart::fontregular = argv[3];
    uiart::fontbold = argv[4];
  }
  try {
    std::filesystem::create_directories(dir);
    uiart::makeall(dir, set);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "panelart: %s\n", e.what());
    return 1;
  }
  return 0;
}
