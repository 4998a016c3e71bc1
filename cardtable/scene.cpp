#include "cardtable/scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/contexttexture.h"
#include "cardtable/drawcard.h"
#include "cardtable/flyingcards.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/meldtable.h"
#include "cardtable/moves.h"
#include "cardtable/picking.h"
#include "cardtable/platenet.h"
#include "cardtable/plates.h"
#include "cardtable/screencover.h"
#include "cardtable/stillpicture.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "framework/tessera.h"
#include "framework/textureupload.h"
#include "platform/forms.h"
#include "platform/stamp.h"

namespace cardtable {


uint8_t lowdetailpass = 0;
float mirrorsign = 1;
uint8_t shadowfrontface = 0;
int32_t pickname = 0;

namespace {

constexpr int32_t HANDSTACKS = 10; // stacks 1..10 are the seats' hands
constexpr int32_t OWNHAND = 1;

// The still part of a frame is every card at rest outside the own hand; the own hand, the cards in
// flight, the cards of a sliding stack and a rocking meld card are the moving part, drawn over it.
enum TFramePart : uint8_t { fpAll, fpStill, fpMoving };
TFramePart framepart = fpAll;

bool cardmoves(int32_t s, int32_t i) {
  if (s == OWNHAND) return true;
  const TSpieler& sp = spieler[s];
  if (sp.sliding) return true;
  if (i < 1 || i > HANDMAX) return false;
  return sp.k[i].flight.moving || cardmotion(s, i, false).lift > 0;
}

bool inframepart(int32_t s, int32_t i) { return framepart == fpAll || cardmoves(s, i) == (framepart == fpMoving); }

// Whether any card of stack s belongs to the part being drawn.
bool stackinpart(int32_t s) {
  if (framepart == fpAll) return true;
  if (s == OWNHAND) return framepart == fpMoving;
  const TSpieler& sp = spieler[s];
  for (int32_t i = 1; i <= std::min(sp.anz, HANDMAX); ++i)
    if (inframepart(s, i)) return true;
  return false;
}

framework::TTSRApplication* form() {
  return dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
}
bool reduceddetail() { return framework::appoptions().detail3d <= 2; }
int32_t seatcount() { return tablegame && tablegame->playercount > 0 ? tablegame->playercount : anzspieler; }
int32_t akspieler() { return tablegame ? tablegs->akspieler : 1; }
const TPrompt& prompt() {
  static const TPrompt none;
  return tablegame ? tablegs->bl : none;
}

// The opaque cloth's outline on the screen this frame (a convex polygon inside the cloth), so that
// the room behind it is drawn only around it; the window rectangle around all of the cloth bounds
// its mirror images.
struct TClothCover {
  std::vector<TWinPoint> outline;
  bool valid = false;
  TWinRect bounds{};
};
TClothCover clothcover;

using TClothPoints = std::vector<std::array<float, 3>>;
const float (*pointarray(const TClothPoints& p))[3] { return reinterpret_cast<const float(*)[3]>(p.data()); }

// The outline inside the cloth, and (where its edge reaches further) points around all of it.
void recordclothoutline(const TClothPoints& inside, const TClothPoints& around = {}) {
  clothcover.valid =
      inside.size() >= 3 && projecttowindow(pointarray(inside), int32_t(inside.size()), clothcover.outline);
  const TClothPoints& all = around.empty() ? inside : around;
  clothcover.bounds = windowbounds(pointarray(all), int32_t(all.size()));
}

// ---- stencil steps ----

void pushgroups() { glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT); }

// While the cloth marks its pixels for the mirror, its rim stays out of the mark.
bool clothmarking = false;

// The cloth is drawn with its depth, and the top marks its pixels in the stencil as it goes.
void reflectmarkbegin() {
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 255);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  clothmarking = true;
}

void endclothmark() {
  if (clothmarking) glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// The mirror images go only onto the marked cloth, without depth: the cloth's own depth stays for
// the cards drawn next, and a mirror image lifted above the cloth by the tilted mirror hides none.
void reflectstenciluse() {
  clothmarking = false;
  // The mark lies within the cloth's rectangle: no mirror image is drawn beyond it.
  if (clothcover.valid) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(clothcover.bounds.x, clothcover.bounds.y, clothcover.bounds.w, clothcover.bounds.h);
  }
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NOTEQUAL, 0, 255);
  // Each pixel of the cloth takes one mirror image: the translucent images of a fan or a pile
  // would otherwise add up to an opaque patch. The first image drawn keeps the pixel, as it did
  // when the images were depth tested against an empty depth buffer.
  glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
}

void reflectstencilend() {
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_STENCIL_TEST);
}

// The cloth's plane in eye coordinates: the table top's frame (see drawtabletop) with its lift.
void settableplane() {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  setcamera();
  glTranslatef(0, 0.12f, 0);
  glRotatef(-55, 1, 0, 0);
  glTranslatef(0, 0, 0.2f - 2.57f);
  double mv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glPopMatrix();
  const double n[3] = {mv[8], mv[9], mv[10]};
  shadowplane[0] = float(n[0]), shadowplane[1] = float(n[1]), shadowplane[2] = float(n[2]);
  shadowplane[3] = float(-(n[0] * mv[12] + n[1] * mv[13] + n[2] * mv[14]));
}

// The counts start at zero in the whole window, or only inside the rectangles the volumes reach.
void clearstencil(const std::vector<TWinRect>* within) {
  if (!within) {
    glClear(GL_STENCIL_BUFFER_BIT);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  for (const TWinRect& r : *within) {
    glScissor(r.x, r.y, r.w, r.h);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

void shadowvolumefront(const std::vector<TWinRect>* within) {
  settableplane();
  pushgroups();
  glDepthMask(GL_FALSE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  clearstencil(within);
  glFrontFace(GL_CW);
  glenable(GL_CULL_FACE);
  glenable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  shadowfrontface = 1;
}

void shadowvolumeback() {
  glStencilFunc(GL_ALWAYS, 0, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
  shadowfrontface = 0;
}

void shadowshadebegin() {
  glPopAttrib();
  glDepthFunc(GL_EQUAL);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NOTEQUAL, 0, 255);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glDisable(GL_LIGHT0);
}

void shadowshadeend() {
  glenable(GL_LIGHT0);
  glDisable(GL_STENCIL_TEST);
  glDepthFunc(GL_LEQUAL);
}

// ---- table top ----

struct TTableTex {
  float su, sv; // repetitions of the cloth
  bool lightmap;
};

float tablealpha() {
  const int32_t t = envparam.transparenz;
  return t > 0 ? 1 - t / 99.0f : 1;
}

void drawtablerect(const TTableTex& tt, bool nocover, bool textured) {
  const float W = 3.3f * 1.065f, H = -3.625f * 0.935f;
  glTranslatef(0, 0.16f, 0);
  glRotatef(3, 0, 0, 1);
  glTranslatef(-0.2f, -0.2f, 0);
  const float x0 = 0, y0 = 0.02f;
  const float cx = x0 + W / 2, cy = y0 + H / 2;
  recordclothoutline({{x0, y0, 0}, {x0, y0 + H, 0}, {x0 + W, y0 + H, 0}, {x0 + W, y0, 0}});
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2f(tt.su / 2, tt.sv / 2); glVertex3f(cx, cy, 0);
  glTexCoord2f(0, tt.sv); glVertex3f(x0, y0, 0);
  glTexCoord2f(0, 0); glVertex3f(x0, y0 + H, 0);
  glTexCoord2f(tt.su, 0); glVertex3f(x0 + W, y0 + H, 0);
  glTexCoord2f(tt.su, tt.sv); glVertex3f(x0 + W, y0, 0);
  glTexCoord2f(0, tt.sv); glVertex3f(x0, y0, 0);
  glEnd();
  if (nocover || tt.lightmap) return;
  endclothmark();
  // The front edge band hangs under the near side.
  if (textured && tex_tisch3 > 0) framework::bindtexture(static_cast<uint32_t>(tex_tisch3));
  const float kb = float(envparam.kbreite > 0 ? envparam.kbreite : 3);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1); glVertex3f(x0, y0, 0);
  glTexCoord2f(kb, 1); glVertex3f(x0 + W, y0, 0);
  glTexCoord2f(kb, 0); glVertex3f(x0 + W, y0 + 0.05f, -0.2f);
  glTexCoord2f(0, 0); glVertex3f(x0, y0 + 0.05f, -0.2f);
  glEnd();
}

int32_t segments() {
  const int32_t d = framework::appoptions().detail3d;
  static const int32_t wide[6] = {48, 30, 44, 60, 80, 104}, normal[6] = {48, 40, 54, 68, 88, 110};
  const int32_t i = d >= 1 && d <= 5 ? d : 0;
  return iswidescreen() ? wide[i] : normal[i];
}

// Cushion strips of the curved table by detail level 1..5 (the first for any other level).
int32_t cushionstrips() {
  const int32_t d = framework::appoptions().detail3d;
  static const int32_t strips[6] = {22, 10, 16, 22, 30, 40};
  return strips[d >= 1 && d <= 5 ? d : 0];
}

// The padded rim of one cushion: highest in the strip's middle, t running 0..1 across it.
float cushionprofile(float t) { return 0.045f + 0.035f * std::sin(3.14159f * t); }
// The stitched outer edge wavers a little from vertex to vertex.
float edgeripple(float x) { return (0.0125f - std::sin(3000 * x) / 80) / 2; }
constexpr float RIPPLEMAX = (0.0125f + 1.0f / 80) / 2;

// The curved table (2): a flattened ellipse of cushion strips, each a fan from the centre with its
// own padded rim.
void drawtablecurved(const TTableTex& tt, bool nocover, bool textured) {
  constexpr int32_t PERSTRIP = 4; // edge segments of one strip
  const int32_t strips = cushionstrips();
  const float f = tablesizefactor(false);
  const float rx = 1.97f * f, ry = 1.9f * f, start = -2.7f, cx = 1.65f, cy = -1.81f;
  auto angle = [&](int32_t strip, int32_t k) {
    return 2 * 3.14159f * (float(strip) + float(k) / PERSTRIP) / float(strips) + start;
  };
  glColor4f(1, 1, 1, tablealpha());
  // The ripple only widens the outline: the smooth ellipse lies inside it.
  TClothPoints inner, outer;
  for (int32_t i = 0; i < strips; ++i)
    for (int32_t k = 0; k < PERSTRIP; ++k) {
      const float c = std::cos(angle(i, k)), s = std::sin(angle(i, k)), r = 1 + RIPPLEMAX;
      inner.push_back({cx + rx * c, cy + ry * s, 0});
      outer.push_back({cx + rx * r * c, cy + ry * r * s, 0});
    }
  recordclothoutline(inner, outer);
  for (int32_t i = 0; i < strips; ++i) {
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(tt.su / 2 * 0.96f, tt.sv / 2 * 0.96f);
    glVertex3f(cx, cy, 0);
    for (int32_t k = 0; k <= PERSTRIP; ++k) {
      const float a = angle(i, k), c = std::cos(a), s = std::sin(a), r = 1 + edgeripple(a);
      glTexCoord2f((c + 1) / 2 * 0.96f * tt.su, (s + 1) / 2 * 0.96f * tt.sv);
      glVertex3f(cx + rx * r * c, cy + ry * r * s, 0);
    }
    glEnd();
  }
  if (nocover || tt.lightmap) return;
  endclothmark();
  if (textured && tex_tisch3 > 0) framework::bindtexture(static_cast<uint32_t>(tex_tisch3));
  const float kb = float(envparam.kbreite > 0 ? envparam.kbreite : 3);
  for (int32_t i = 0; i < strips; ++i) {
    glBegin(GL_QUAD_STRIP);
    for (int32_t k = 0; k <= PERSTRIP; ++k) {
      const float t = float(k) / PERSTRIP, a = angle(i, k), c = std::cos(a), s = std::sin(a);
      const float r = 1 + edgeripple(a), rim = cushionprofile(t);
      glColor4f(1, 1, 1, 1);
      glTexCoord2f(kb * t, 1);
      glVertex3f(cx + rx * r * c, cy + ry * r * s, 0);
      glColor4f(0.6f, 0.6f, 0.6f, 1);
      glTexCoord2f(kb * t, 0);
      glVertex3f(cx + (rx * r + rim) * c, cy + (ry * r + rim) * s, -0.12f);
    }
    glEnd();
  }
  glColor4f(1, 1, 1, 1);
}

// Round (1) and oval (3..6) tables: a fan around the centre with a rim whose height follows the
// shape.
void drawtableellipse(const TTableTex& tt, bool nocover, bool textured, int32_t shape) {
  const int32_t N = segments();
  float rx = 1.68f, ry = 2.1f, start = -2.7f;
  if (shape >= 3) rx = 1.97f * 0.8f, ry = 2.1f * 0.8f, start = -1.4f;
  const float f = tablesizefactor(false);
  rx *= f, ry *= f;
  const float cx = 1.65f, cy = -1.81f;
  if (isseitlich()) glTranslatef(0, 0, -0.045f);
  const float t = float(envparam.transparenz);
  auto alphaat = [&](float ang) {
    if (t <= 10) return tablealpha();
    const float q = (t / 150) / (0.8f * std::sin(ang) + 1.2f);
    if (isseitlich()) return 0.65f - q;
    if (isvonoben()) return 0.75f - 0.8f * q;
    return 1 - q;
  };
  TClothPoints outline;
  for (int32_t i = 0; i < N; ++i) {
    const float ang = 2 * 3.1406f * float(i) / float(N) + start;
    outline.push_back({cx + rx * std::cos(ang), cy + ry * std::sin(ang), 0});
  }
  recordclothoutline(outline);
  glBegin(GL_TRIANGLE_FAN);
  glColor4f(1, 1, 1, tablealpha());
  glTexCoord2f(tt.su / 2 * 0.96f, tt.sv / 2 * 0.96f);
  glVertex3f(cx, cy, 0);
  for (int32_t i = 0; i <= N; ++i) {
    // The last vertex repeats the first: 2 x 3.1406 falls short of a full turn and left a crack.
    const float ang = 2 * 3.1406f * float(i % N) / float(N) + start;
    const float c = std::cos(ang), s = std::sin(ang);
    if (t > 10 && !tt.lightmap) glColor4f(1, 1, 1, alphaat(ang));
    glTexCoord2f((c + 1) / 2 * 0.96f * tt.su, (s + 1) / 2 * 0.96f * tt.sv);
    glVertex3f(cx + rx * c, cy + ry * s, 0);
  }
  glEnd();
  if (nocover || tt.lightmap) return;
  endclothmark();
  // The rim: a band around the edge sloping down.
  if (textured && tex_tisch3 > 0) framework::bindtexture(static_cast<uint32_t>(tex_tisch3));
  const float rimh = shape == 4 ? 0.09f : shape == 5 ? 0.24f : shape == 6 ? 0.02f : 0.06f;
  const float kb = float(envparam.kbreite > 0 ? envparam.kbreite : 3) * 4;
  glBegin(GL_QUAD_STRIP);
  for (int32_t i = 0; i <= N; ++i) {
    const float ang = 2 * 3.1406f * float(i % N) / float(N) + start;
    const float c = std::cos(ang), s = std::sin(ang);
    glColor4f(1, 1, 1, 1);
    glTexCoord2f(kb * float(i) / float(N), 1);
    glVertex3f(cx + rx * c, cy + ry * s, 0);
    glColor4f(0.6f, 0.6f, 0.6f, 1);
    glTexCoord2f(kb * float(i) / float(N), 0);
    glVertex3f(cx + (rx + rimh) * c, cy + (ry + rimh) * s, -0.12f);
  }
  glEnd();
  glColor4f(1, 1, 1, 1);
}

// ---- the cloth with its light map baked in ----

struct TTexPixels {
  int32_t w = 0, h = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* row(int32_t y) const { return rgb.data() + size_t(y) * size_t(w) * 3; }
};

// Where a bilinear, repeating sample falls along one axis: the two texels and the second's weight.
struct TTap {
  int32_t i0, i1;
  float f;
};

// The taps of n pixels spread over a texture of size texels repeated `repeats` times. Each
// pixel's taps depend on its column or row only, so they are worked out once per axis.
std::vector<TTap> axistaps(int32_t n, int32_t size, float repeats) {
  std::vector<TTap> taps(static_cast<size_t>(n));
  auto wrap = [size](int32_t i) { return (i % size + size) % size; };
  for (int32_t i = 0; i < n; ++i) {
    const float u = (float(i) + 0.5f) / float(n) * repeats;
    const float x = (u - std::floor(u)) * float(size) - 0.5f;
    const int32_t x0 = int32_t(std::floor(x));
    taps[size_t(i)] = {wrap(x0), wrap(x0 + 1), x - float(x0)};
  }
  return taps;
}

// The two texture rows one row of the baked picture samples, and the second's weight.
struct TRowPair {
  const uint8_t *r0, *r1;
  float f;
  TRowPair(const TTexPixels& t, const TTap& y) : r0(t.row(y.i0)), r1(t.row(y.i1)), f(y.f) {}
  float sample(const TTap& x, int c) const {
    const size_t a = size_t(x.i0) * 3 + size_t(c), b = size_t(x.i1) * 3 + size_t(c);
    const float top = float(r0[a]) * (1 - x.f) + float(r0[b]) * x.f;
    const float bottom = float(r1[a]) * (1 - x.f) + float(r1[b]) * x.f;
    return top * (1 - f) + bottom * f;
  }
};

TTexPixels readtexture(int32_t id) {
  TTexPixels t;
  framework::bindtexture(static_cast<uint32_t>(id));
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &t.w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &t.h);
  if (t.w <= 0 || t.h <= 0) return {};
  t.rgb.resize(size_t(t.w) * size_t(t.h) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, t.rgb.data());
  return t;
}

// The last bake's table, light map and repeats, and whether it made the texture.
struct TBakedCloth {
  int32_t cloth = 0, lightmap = 0, generation = -1;
  float su = 0, sv = 0;
  bool made = false;
  TContextTexture tex;
};
TBakedCloth baked;
int32_t clothgeneration = 0;
constexpr int32_t BAKEDMAX = 2048;

// The light map pass multiplies the cloth by twice the map (DST_COLOR, SRC_COLOR); the baked
// texture holds that product over the whole table, the cloth repeated su x sv times in it.
void bakecloth(int32_t cloth, int32_t lightmap, float su, float sv) {
  const TTexPixels c = readtexture(cloth), l = readtexture(lightmap);
  if (c.rgb.empty() || l.rgb.empty()) return;
  const int32_t w = std::min(BAKEDMAX, std::max(l.w, int32_t(float(c.w) * su)));
  const int32_t h = std::min(BAKEDMAX, std::max(l.h, int32_t(float(c.h) * sv)));
  const std::vector<TTap> cx = axistaps(w, c.w, su), cy = axistaps(h, c.h, sv);
  const std::vector<TTap> lx = axistaps(w, l.w, 1), ly = axistaps(h, l.h, 1);
  std::vector<uint8_t> out(size_t(w) * size_t(h) * 3);
  uint8_t* o = out.data();
  for (int32_t y = 0; y < h; ++y) {
    const TRowPair crow(c, cy[size_t(y)]), lrow(l, ly[size_t(y)]);
    for (int32_t x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k) {
        const float a = crow.sample(cx[size_t(x)], k), b = lrow.sample(lx[size_t(x)], k);
        *o++ = uint8_t(std::min(255.0f, 2 * a * b / 255 + 0.5f));
      }
  }
  glBindTexture(GL_TEXTURE_2D, baked.tex.name());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, out.data());
  baked.made = true;
}

int32_t lightmaptexture() { return envparam.table >= 4 ? tex_tischlm : tex_tischlm_b; }
float clothrepeats(int32_t v) { return float(v > 0 ? v : 1); }

// A translucent table shows the room through the cloth before the map multiplies it: there the
// two passes must stay.
bool clothbakes() { return tex_tisch > 0 && lightmaptexture() > 0 && envparam.transparenz <= 0; }

// The last bake was of another table, light map or context. A bake that failed is not tried again
// for the same pictures.
bool clothbakedue() {
  if (!clothbakes()) return false;
  const float su = clothrepeats(envparam.tbreite), sv = clothrepeats(envparam.thoehe);
  return baked.tex.stale() || baked.generation != clothgeneration || baked.cloth != tex_tisch ||
         baked.lightmap != lightmaptexture() || baked.su != su || baked.sv != sv;
}

// The baked cloth, made once per table and light map; 0 where the two passes must stay.
GLuint bakedclothtexture() {
  if (!clothbakes()) return 0;
  if (clothbakedue()) {
    // Baked in an older context: bake again, into a name of this one.
    if (baked.tex.stale()) baked = TBakedCloth{};
    baked.generation = clothgeneration;
    baked.cloth = tex_tisch, baked.lightmap = lightmaptexture();
    baked.su = clothrepeats(envparam.tbreite), baked.sv = clothrepeats(envparam.thoehe);
    baked.made = false;
    bakecloth(baked.cloth, baked.lightmap, baked.su, baked.sv);
  }
  return baked.made ? baked.tex.name() : 0;
}

void drawtabletop(uint8_t mode, bool nocover) {
  const GLuint bakedtex = mode == 0 || mode == 1 ? bakedclothtexture() : 0;
  // No light map, or one baked into the cloth already: nothing to multiply (and no state to leave).
  if (mode == 1 && (bakedtex || lightmaptexture() <= 0)) return;
  setcamera();
  if (mode == 1) {
    glenable(GL_TEXTURE_2D);
    glenable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
  } else if (mode == 0) {
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
  } else if (mode == 6 || mode == 7) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
  }
  const bool textured = mode == 0 || mode == 1 || mode == 8;
  TTableTex tt{1, 1, mode == 1};
  if (mode == 1) {
    framework::bindtexture(static_cast<uint32_t>(lightmaptexture()));
  } else if (bakedtex) {
    glBindTexture(GL_TEXTURE_2D, bakedtex);
  } else if (textured) {
    tt.su = clothrepeats(envparam.tbreite);
    tt.sv = clothrepeats(envparam.thoehe);
    if (tex_tisch > 0) framework::bindtexture(static_cast<uint32_t>(tex_tisch));
    else glDisable(GL_TEXTURE_2D);
  }
  glTranslatef(0, 0.12f, 0);
  glRotatef(-55, 1, 0, 0);
  glTranslatef(0, 2.4f, 0.2f);
  glTranslatef(-1.62f, 3.15f, -2.57f);
  if (mode != 1 && envparam.transparenz > 0 && textured) {
    glenable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, tablealpha());
  }
  if (tablerules().draws.clothshift) glTranslatef(-0.08f, 0.12f, 0);
  const int32_t shape = envparam.rund;
  if (shape <= 0 || shape > 6) drawtablerect(tt, nocover, textured);
  else if (shape == 2) drawtablecurved(tt, nocover, textured);
  else drawtableellipse(tt, nocover, textured, shape);
  glenable(GL_LIGHTING);
  glenable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
}

void drawshadowshadequad() {
  const float a = (envparam.gray / 2.0f + 24) / 99;
  glColor4f(0, 0, 0, a);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  glTranslatef(-0.44f, -3.6f, -2.6f);
  glTranslatef(0, 2.4f, 0.2f);
  glTranslatef(-1.62f, 3.15f, -2.57f);
  float W = 27.72f * 0.908f, H = -7.25f * 1.2f;
  if (isvonoben()) H *= 1.2f;
  float x0 = -0.006f * 27.72f;
  const auto& o = framework::appoptions();
  if (o.aspect169) x0 -= 0.126f * W, W *= 1.35f;
  else if (o.aspect1610) x0 -= 0.12f * W, W *= 1.3f;
  const float y0 = 0.02f;
  // The rectangle reaches left of the table's origin so that it covers the whole window.
  x0 -= W / 2;
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(x0 + W / 2, y0 + H / 2, 0);
  glVertex3f(x0, y0 - H, 0);
  glVertex3f(x0, y0 + H, 0);
  glVertex3f(x0 + 2 * W, y0 + H, 0);
  glVertex3f(x0 + 2 * W, y0 - H, 0);
  glVertex3f(x0, y0 - H, 0);
  glEnd();
  glDisable(GL_BLEND);
}

// The shade goes only where volumes were drawn; each shaded pixel's count is cleared, so that
// overlapping rectangles shade it once.
void drawshadowshade() {
  glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
  glEnable(GL_SCISSOR_TEST);
  for (const TWinRect& r : shadowbounds()) {
    glScissor(r.x, r.y, r.w, r.h);
    drawshadowshadequad();
  }
  glDisable(GL_SCISSOR_TEST);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// ---- stacks ----

bool stackorderflag(int32_t s, bool mirrored, bool secondhalf) {
  const TDrawRules& r = tablerules().draws;
  const int32_t N = anzspieler;
  const bool hand = s >= 1 && s <= N;
  bool f = true;
  if (s >= 11) f = false;
  else if (r.handsbottomfirst && hand) f = false;
  else if (r.pilesbottomfirst && s >= 7 && s <= N + 6) f = false;
  else f = s != 1;
  bool handled = false;
  if (r.mirrorpiles && s >= 7 && s <= 10) {
    if (mirrored) f = !f;
    handled = true;
  }
  if (r.handorder == hoTurning && hand) {
    if (mirrored) f = !f;
    if (isopenhand(s) && !(r.topopenkeeps && isvonoben())) f = !f;
    handled = true;
  } else if (r.handorder == hoOpponentsReversed && s >= 2 && s <= N) {
    if (!(mirrored && isopenhand(s))) f = !f;
    handled = true;
  }
  if (!handled && mirrored && secondhalf) f = !f;
  return f;
}

int32_t facetexture(const TCard& c) {
  if (c.f < 1 || c.f > 4 || c.t < 1 || c.t > 14) return tex_s0;
  const int32_t t = tex_cards[c.f][c.t];
  return t > 0 ? t : tex_s0;
}

void drawone(const TTableCard& card, int32_t stack, int32_t index, bool face, bool back, int32_t facetex, bool mark,
             int32_t backtex = -1) {
  if (!inframepart(stack, index)) return;
  if (backtex < 0) backtex = tex_back;
  pickname = stack >= 11 ? stack * 200 + (index >= 200 ? 1 : index) : stack * 100 + index;
  const TCardPlace& p = card.place;
  const float k = stack == 12 && meldtableon() ? meldtable->slotcardscale(card.meldslot) : 1;
  const float width = float(cardwidth) * k, height = float(cardheight) * k;
  if (face) {
    glPushMatrix();
    drawcard(facetex, p.fanned != 0, false, p.at.x, p.at.y, p.at.z, width, height, 5.0f, p.fanparams[1],
             p.fanparams[0], p.at.a, p.at.b, p.at.c, 0, stack, index, mark);
    glPopMatrix();
  }
  if (back) {
    glPushMatrix();
    drawcard(backtex, p.fanned != 0, true, std::round(p.at.x), p.at.y, p.at.z, width, height, 5.0f,
             p.fanparams[1], p.fanparams[0], p.at.a, p.at.b, p.at.c, 0, stack, index, mark);
    glPopMatrix();
  }
}

// A card dealt from a table stack into an opponent's hand (the shadow stack of seats 2..10) shows
// no face on its way; the trick, the meld table and the discard pile deal open cards.
bool flieshidden(const TFlight& f, int32_t from) {
  if (tablerules().draws.opendeals || from == 12 || from == 13 || from == 16) return false;
  return f.tostack <= -2 && f.tostack >= -10;
}

// One card of a table stack, with the sides and faces the pass shows of it.
void drawtablecard(int32_t s, int32_t i, bool firsthalf, bool mirrored) {
  const TSpieler& st = spieler[s];
  const bool shadowpass = renderstate == 2;
  const bool select = renderstate == 1;
  const TPrompt& bl = prompt();
  const TTableCard& c = st.k[i];
  if (c.code.t == 0 || c.code.t >= 100) return;
  if (select && !bl.tableinput && i != 1 && i != st.anz) return;
  const bool moving = c.flight.moving != 0;
  bool face, back;
  if (moving) face = back = true;
  else if (s == 11 || s == 15 || (s == 16 && tablerules().draws.seatpilesdown)) face = false, back = true;
  else face = true, back = false;
  if (shadowpass) face = true, back = false;
  if (reduceddetail() && !moving && i + 1 <= st.anz && !st.k[i + 1].flight.moving) {
    if (shadowpass && !istoppilecard(int16_t(s), int16_t(i))) return;
    if (isfacedownpile(s) && i > 1 && i < st.anz) {
      if ((select || mirrored) && i % 4 != 0) return;
      if (renderstate == 0 && i % 2 == 1) return;
    }
  }
  const auto marked = tablerules().draws.tablecardmarked;
  const bool mark = (marked && marked(s)) || othersmeldcard(c, s);
  int32_t ftex = facetexture(c.code);
  if (mirrored) {
    std::swap(face, back);
    if (firsthalf) face = false;
    else back = false;
    if (!moving) ftex = tex_s0;
    if (s == 11 && moving && aStatus == 1 && !bl.tableinput) ftex = tex_s0;
    // The melds standing in the side view show their own faces in the cloth, the marked ones only
    // their backs.
    if (s == 12 && meldsideview()) {
      back = true;
      face = !firsthalf && !mark;
      ftex = facetexture(c.code);
    }
  }
  if (moving && c.flight.tostack == s) ftex = s == 12 || s == 13 ? ftex : tex_s0;
  if (moving && flieshidden(c.flight, s)) ftex = tex_s0;
  if (renderstate == 3 && s == 12) face = false;
  drawone(c, s, i, face, back, ftex, mark);
}

// Visits the meld slots in use: the local side's, then the others' (or all the other way round).
template <typename F>
void eachmeldslot(bool backwards, F&& visit) {
  const int32_t last1 = std::clamp(meldtable->lastslot(true), 0, OTHERSFIRSTSLOT - 1);
  const int32_t last2 = std::clamp(meldtable->lastslot(false), OTHERSFIRSTSLOT - 1, MELDSLOTCOUNT);
  if (backwards) {
    for (int32_t n = last2; n >= OTHERSFIRSTSLOT; --n) visit(n);
    for (int32_t n = last1; n >= 1; --n) visit(n);
    return;
  }
  for (int32_t n = 1; n <= last1; ++n) visit(n);
  for (int32_t n = OTHERSFIRSTSLOT; n <= last2; ++n) visit(n);
}

// The resting cards of the meld table take their places in their melds, once a frame before any
// pass draws them.
void placemelds() {
  if (!meldtableon()) return;
  TSpieler& st = spieler[12];
  const auto place = [&](int32_t slot) {
    const THand64 meld = meldtable->getmeld(slot);
    for (int32_t f = 1; f <= meld.anz; ++f)
      if (const int32_t r = meld.k[f].pos; r >= 1 && r <= st.anz && !st.k[r].flight.moving)
        meldtable->cardplacement(slot, f, r, false, st.k[r].place);
  };
  eachmeldslot(false, place);
}

// The meld table's cards meld by meld, each at its place in its meld. In the selection pass only
// the melds the human's selection may be laid on take part. Cards no meld lists yet (a lay-off
// still in the air) follow, so that no card drops out of the picture.
void drawmelds(bool firsthalf, bool mirrored) {
  TSpieler& st = spieler[12];
  bool done[HANDMAX + 1] = {};
  const bool select = renderstate == 1;
  const THand64 sel = select ? tablerules().arrangeselection(liftedcards(1)) : THand64{};
  const auto allowed = [&](int32_t slot) { return !select || meldtable->maylayon(sel, slot); };
  const auto drawslot = [&](int32_t slot) {
    const THand64 meld = meldtable->getmeld(slot);
    for (int32_t f = 1; f <= meld.anz; ++f) {
      const int32_t r = meld.k[f].pos;
      if (r < 1 || r > st.anz || done[r]) continue;
      done[r] = true;
      if (allowed(slot)) drawtablecard(12, r, firsthalf, mirrored);
    }
  };
  eachmeldslot(mirrored && meldsideview() && tablerules().draws.mirrormeldsbackwards, drawslot);
  for (int32_t r = 1; r <= st.anz; ++r)
    if (!done[r] && allowed(st.k[r].meldslot)) drawtablecard(12, r, firsthalf, mirrored);
}

void drawtablestack(int32_t s, bool firsthalf, bool mirrored) {
  TSpieler& st = spieler[s];
  if (st.anz <= 0) return;
  const TPrompt& bl = prompt();
  if (pickflag && s != 11 && !(ispickhand(s) || (bl.tableinput && (s == bl.tablestack1 || s == bl.tablestack2))))
    return;
  if (s == 12 && meldtableon()) return drawmelds(firsthalf, mirrored);
  // The second half-walk always lays a table stack bottom first; the first follows the stack's order.
  const bool bottomfirst = !firsthalf || stackorderflag(s, mirrored, false);
  for (int32_t n = 1; n <= st.anz; ++n) drawtablecard(s, bottomfirst ? n : st.anz + 1 - n, firsthalf, mirrored);
}

// Cards passed face down between the other seats must not show their faces while they fly.
bool passcardhidden(const TTableCard& c) {
  if (!tablegame || tablegs->phasestate == 99) return false;
  const auto hidden = tablerules().draws.passcardhidden;
  return hidden && hidden(c.flight.fromstack, c.flight.tostack);
}

void drawseatstack(int32_t s, bool firsthalf, bool mirrored) {
  TSpieler& st = spieler[s];
  if (st.anz <= 0) return;
  const bool shadowpass = renderstate == 2;
  const bool select = renderstate == 1;
  if (pickflag && !ispickhand(s)) return;
  if (mirrored && s == 1 && isseitlich()) return;
  const bool order = stackorderflag(s, mirrored, !firsthalf);
  const bool open = isopenhand(s);
  const TDrawRules& r = tablerules().draws;
  for (int32_t n = 1; n <= st.anz; ++n) {
    const int32_t i = order ? st.anz + 1 - n : n;
    const TTableCard& c = st.k[i];
    if (c.code.t == 0 || c.code.t >= 100) continue;
    if (select && !canplaycard(c)) continue;
    const bool moving = c.flight.moving != 0 && c.flight.mode != 1;
    bool face, back;
    if (moving || st.sliding) face = back = true;
    else if (s == 1 || open) face = true, back = false;
    else face = false, back = true;
    if (shadowpass) face = true, back = false;
    int32_t ftex = facetexture(c.code);
    // A closed hand of another seat shows no face, also while it slides or its cards move within
    // it; only a card on its way to the table shows what it is.
    const bool totable = c.flight.tostack > HANDSTACKS;
    if (s != 1 && !open && !shadowpass && (st.sliding || (moving && !totable))) ftex = tex_s0;
    if (mirrored) {
      if (s == 1 && !moving) continue;
      if (firsthalf) face = false;
      else back = false;
      if (firsthalf && isfacedownpile(s)) ftex = tex_s0;
      if (!moving && !open && s != 1) ftex = tex_s0;
    }
    if (framework::appoptions().detail3d <= 3 && !moving && !mirrored && shadowpass && st.anz >= 10 &&
        !r.fullhandshadows && s != 1 && i != 1 && i != st.anz && i % 2 == 1)
      continue;
    if (mirrored && moving && c.flight.tostack == 11 && r.stockhiddeninmirror) ftex = tex_s0;
    if (moving && passcardhidden(c)) ftex = tex_s0;
    if (!moving && s != 1 && r.handfaceshidden && tablegame && r.handfaceshidden()) ftex = tex_s0;
    if (!moving && !shadowpass && r.cardhidden && tablegame && r.cardhidden(s, i)) face = false, back = true;
    int32_t btex = -1;
    // An announced card of the Schnapsen opponent shows its face on both sides.
    if (!shadowpass && tablerules().handcardshown(s, i)) btex = ftex;
    const bool mark = s == 1 && canhighlighthand(1);
    drawone(c, s, i, face, back, ftex, mark, btex);
  }
}

} // namespace

void drawplateslayer() {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  for (int32_t seat = 1; seat <= std::min(seatcount(), PLATESEATS); ++seat) {
    drawplateicons(seat, 0);
    drawseatlabel(seat);
    drawplate(seat);
  }
  drawchatbubbles();
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
}

// While the "Letzter Stich" panel shows, its dialog is drawn into the scene and the last trick
// stands on it face up: the pile keeps the trick's own places, raised and drawn smaller.
void drawlasttrick(int32_t onlystack) {
  if (tablerules().lasttrickfade() <= 0 || renderstate != 0 || (onlystack >= 1 && onlystack != LASTTRICKSTACK)) return;
  // The panel and its cards stand still: drawn once with the resting table, not over it again.
  if (framepart == fpMoving) return;
  if (framework::TTSRApplication* f = form(); f && f->di_letzterstich > 0) {
    glDepthMask(GL_FALSE);
    f->drawui(f->di_letzterstich);
    glDepthMask(GL_TRUE);
  }
  const TSpieler& st = spieler[LASTTRICKSTACK];
  const bool top = isvonoben();
  const int32_t keepw = cardwidth, keeph = cardheight;
  cardwidth = int32_t(float(keepw) * (top ? 0.86f : 0.79f));
  cardheight = int32_t(float(keeph) * (top ? 0.88f : 0.79f));
  for (int32_t i = 1; i <= st.anz && i <= 4; ++i) {
    TTableCard c = st.k[i];
    if (c.code.t == 0 || c.code.t >= 100) continue;
    TPlacement& p = c.place.at;
    if (top) p.x = p.x * 0.75f - 5, p.y = p.y * 0.75f + 215, p.z += 500 + 3.0f * float(i);
    else p.x = p.x * 0.88f + 5, p.y = p.y * 0.88f + 10, p.z += 320 + 4.0f * float(i);
    drawone(c, LASTTRICKSTACK, i, true, false, facetexture(c.code), false);
  }
  cardwidth = keepw, cardheight = keeph;
}

void drawstacks(int32_t, int32_t onlystack) {
  const bool fromplates = renderstate == 6;
  if (fromplates) renderstate = 0;
  const TPrompt& bl = prompt();
  if (renderstate == 1 && !(akspieler() == 1 || (bl.tableinput && bl.tablestack1 == akspieler()))) return;
  const bool mirrored = renderstate == 4;
  mirrorsign = mirrored ? -1.0f : 1.0f;
  tablestackcount = tablerules().lasttrickfade() > 0 ? 7 : 6;
  const TDrawRules& r = tablerules().draws;
  int32_t lastseat = seatcount();
  if (r.seatstackreach > 0) lastseat = anzspieler + r.seatstackreach;
  if (lastseat > 10) lastseat = std::min(lastseat, STACKCOUNT);
  int32_t firstseat = 1;
  if (renderstate == 1) firstseat = lastseat = pickhand();

  for (int half = 0; half < 2; ++half) {
    const bool firsthalf = half == 0;
    if (firsthalf && !mirrored) continue;
    const int32_t tsc = tablestackcount;
    for (int32_t t = 1; t <= tsc; ++t) {
      if (t == 3) continue;
      const int32_t s = tsc + 11 - t;
      if (s == 14 && r.hidestack14) continue;
      if (s == 17) continue;
      if (onlystack >= 1 && s != onlystack) continue;
      if (!stackinpart(s)) continue;
      drawtablestack(s, firsthalf, mirrored);
    }
  }
  if (fromplates) return;
  drawlasttrick(onlystack);
  if (onlystack < 1 && framepart != fpMoving) drawmeldlabels();
  for (int half = 0; half < 2; ++half) {
    const bool firsthalf = half == 0;
    if (firsthalf && !mirrored) continue;
    for (int32_t s = firstseat; s <= lastseat; ++s) {
      // The table sweep draws 11..16 and the last trick on 17; where the seats' piles reach it,
      // stack 17 is the third seat's pile.
      if (s >= 11 && s <= 16) continue;
      if (s == 17 && (tablestackcount == 7 || r.seatstackreach == 0)) continue;
      if (onlystack >= 1 && s != onlystack) continue;
      if (!stackinpart(s)) continue;
      drawseatstack(s, firsthalf, mirrored);
    }
  }
}

void renderpass(uint8_t pass, uint8_t mode, bool nocover, bool bench) {
  if (bench) {
    setcamera();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (framework::TTSRApplication* f = form())
      f->drawtextformatted("1234567890", 2, 1.0f, 10, 10, 0, 0, 0, 1, 0, false, "", 0, nullptr);
    return;
  }
  switch (pass) {
  case 1:
    drawtabletop(mode, nocover);
    break;
  case 2:
    if (mode == 4) {
      lowdetailpass = reduceddetail();
      renderstate = 4;
      drawstacks(0, -1);
    } else if (mode == 2 || mode == 8 || mode == 6 || mode == 7) {
      lowdetailpass = mode == 6 || mode == 7 ? 1 : 0;
      renderstate = mode == 2 ? 0 : mode == 8 ? 3 : 1;
      drawstacks(0, -1);
    }
    if (mode == 2 || mode == 4) tablerules().drawchips(renderstate);
    else if (mode == 7 && pickflag) tablerules().drawchips(renderstate); // the chips' pick names
    break;
  case 3:
    break;
  case 4:
    lowdetailpass = reduceddetail();
    renderstate = 2;
    drawstacks(0, -1);
    tablerules().drawchips(renderstate);
    break;
  case 5:
    drawshadowshade();
    break;
  case 7:
    renderstate = 6;
    if (mode == 4) renderstate = 4;
    drawplateslayer();
    break;
  default:
    break;
  }
}

bool passdraws(uint8_t pass) { return pass != 3; }

namespace {

// Window rows per band of the room drawn around the cloth: thinner bands follow the cloth's slanted
// sides closer, at one draw more per band.
constexpr int32_t ROOMBAND = 24;

void drawroompicture(framework::TTSRApplication& f) {
  const auto& opt = framework::appoptions();
  const float ox = float(-opt.extendx), oy = float(-opt.extendy);
  const framework::TSpriteRect r = framework::coveringview({ox * 2 - 4, oy * 2 - 4, 808 - ox * 4, 608 - oy * 4});
  if (isvonoben() && tex_boden > 0) {
    const int32_t n = envparam.room == 2 ? 5 : envparam.room == 4 ? 2 : 3;
    const float sc = float(platform::pround(n * (opt.aspectratio > 0 ? opt.aspectratio : 4.0 / 3) / 4 * 3 * 1.4));
    // The floor repeats its picture by the room's scale.
    f.drawsprite(tex_boden, r.x, r.y, r.width, r.height, 0, false, 0, 1, 10, 1, sc, 1, sc);
  } else if (tex_out > 0) {
    f.drawsprite(tex_out, r.x, r.y, r.width, r.height, 0, false, 0, 1, 10);
  }
}

// The room behind an opaque cloth: only the window's bands around the cloth's outline. The depth
// test still keeps the room off the cloth's rim and the edges the bands leave in.
void drawroomaroundcloth(framework::TTSRApplication& f) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const int32_t viewport[4] = {vp[0], vp[1], vp[2], vp[3]};
  glEnable(GL_SCISSOR_TEST);
  for (const TWinRect& r : uncoveredbands(clothcover.outline, viewport, ROOMBAND)) {
    glScissor(r.x, r.y, r.w, r.h);
    drawroompicture(f);
  }
  glDisable(GL_SCISSOR_TEST);
}

// The room (or the floor in the top view); behind the table, at the far plane where the depth
// buffer is still clear.
void drawbackground(bool behindtable) {
  framework::TTSRApplication* f = form();
  glDepthMask(GL_FALSE);
  glColor4f(1, 1, 1, 1);
  if (behindtable) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(1, 1);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  if (f && behindtable && clothcover.valid) drawroomaroundcloth(*f);
  else if (f) drawroompicture(*f);
  glDepthRange(0, 1);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

} // namespace

void clothchanged() { ++clothgeneration; }

namespace {

// Everything of the table a frame draws from, the cards of the stack leftout (if any) left out, and
// with movingleftout the cards of the moving part.
void addtablestamp(platform::TStamp& st, int32_t leftout, bool movingleftout = false) {
  st.add(envparam), st.add(anzspieler), st.add(tablestackcount), st.add(aStatus), st.add(framework::gamemode);
  st.add(tex_back), st.add(tex_tisch), st.add(tex_out), st.add(clothgeneration), st.add(tablerules().lasttrickfade());
  const auto& o = framework::appoptions();
  st.add(o.detail3d), st.add(o.shadows), st.add(o.reflection), st.add(o.softshadows), st.add(o.effectslow);
  if (tablegame) st.add(tablegame->gametype), st.add(tablegame->playercount);
  if (tablegs) {
    st.add(tablegs->phase), st.add(tablegs->phasestate), st.add(tablegs->akspieler), st.add(tablegs->cardscale);
    st.add(tablegs->subphase), st.add(tablegs->bl.handinput), st.add(tablegs->bl.tableinput);
  }
  for (int32_t s = 1; s <= STACKCOUNT; ++s) {
    if (s == leftout) continue;
    const TSpieler& sp = spieler[s];
    st.add(sp.anz), st.add(sp.sliding);
    if (movingleftout && sp.sliding) continue;
    st.add(sp.base), st.add(sp.current);
    for (int32_t i = 1; i <= std::min(sp.anz, HANDMAX); ++i) {
      // A card of the moving part is drawn anew every frame: only that it moves counts.
      const bool moves = movingleftout && cardmoves(s, i);
      st.add(moves);
      if (!moves) st.add(sp.k[i]);
    }
  }
}

} // namespace

uint64_t scenestamp() {
  platform::TStamp st;
  addtablestamp(st, 0);
  st.add(platestamp());
  st.add(tablerules().chipstamp());
  return st.h;
}

bool scenemoving() {
  return movecount > 0 || arrivedmoves.anz > 0 || flyingcardsmoving() || tablerules().chipsmoving();
}

namespace {

// The camera, the window and the room picture's reach.
void addviewstamp(platform::TStamp& st) {
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  st.add(m);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  setcamera();
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  glPopMatrix();
  st.add(m);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  st.add(vp);
  const auto& o = framework::appoptions();
  st.add(o.extendx), st.add(o.extendy), st.add(o.aspectratio), st.add(o.nolighting), st.add(o.wireframe);
  st.add(framework::uiblendingoff);
}

// The marks on the table's cards and their buttons' fades.
void addmarkstamp(platform::TStamp& st) {
  const auto marked = tablerules().draws.tablecardmarked;
  for (int32_t s = HANDSTACKS + 1; s <= STACKCOUNT; ++s) {
    const TSpieler& sp = spieler[s];
    for (int32_t i = 1; i <= std::min(sp.anz, HANDMAX); ++i) {
      const bool mark = (marked && marked(s)) || othersmeldcard(sp.k[i], s);
      st.add(mark);
      if (mark) st.add(cardmotion(s, i, true).brightness);
    }
  }
}

struct TStillKey {
  bool keepable;
  uint64_t stamp;
};

TStillKey stillkey(uint8_t kind) {
  platform::TStamp st;
  st.add(kind);
  addtablestamp(st, OWNHAND, true);
  addviewstamp(st);
  addmarkstamp(st);
  return {true, st.h};
}

// Keeping a picture costs a read of the window. One kept and never drawn over means the rest of the
// table is changing from frame to frame: the next is kept only once a stamp holds for two frames.
struct TKeepRule {
  uint64_t laststamp = 0;
  bool wasted = false;
  bool keepnow(const TStillKey& k) {
    const bool keep = k.keepable && (!wasted || k.stamp == laststamp);
    laststamp = k.keepable ? k.stamp : 0;
    if (keep) wasted = true;
    return keep;
  }
  void used() { wasted = false; }
};
TKeepRule keeprule;

// Stencil shadow volumes counted where the depth test passes, then the shade where they counted.
// Given the rectangles the volumes reach, the counts are cleared only there: nothing outside them
// is counted or shaded.
void drawshadows(const std::vector<TWinRect>* reach = nullptr) {
  resetshadowbounds();
  shadowvolumefront(reach);
  renderpass(4, 2);
  shadowvolumeback();
  renderpass(4, 2);
  shadowshadebegin();
  glDisable(GL_DEPTH_TEST);
  renderpass(5, 2);
  glenable(GL_DEPTH_TEST);
  shadowshadeend();
}

// The room, the table top with the mirror images of the resting cards, and the resting cards with
// their shadows.
void drawstillpart(bool reflections, bool shadows) {
  // An opaque table hides the room behind it: the room is drawn afterwards, only where the table
  // left the depth buffer clear.
  const bool behind = envparam.transparenz <= 0;
  if (!behind) drawbackground(false);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);

  framepart = fpStill;
  // Table top, with the mirror image inside its stencil.
  if (reflections) {
    reflectmarkbegin();
    renderpass(1, 0);
    renderpass(1, 1);
    reflectstenciluse();
    renderpass(3, 4);
    renderpass(2, 4);
    reflectstencilend();
  } else {
    renderpass(1, 0);
    renderpass(1, 1);
  }

  if (behind) drawbackground(true);

  renderpass(2, 2);
  renderpass(3, 2);
  if (shadows) drawshadows();
  framepart = fpAll;
}

// The window rectangles the moving part reaches: its cards, their mirror images and their shadow
// volumes (nothing is drawn), and the one around the mirror images.
struct TMovingReach {
  std::vector<TWinRect> rects, mirrors, shadows;
  TWinRect mirror{};
};

void addsiderects(uint8_t mode, TMovingReach& r) {
  collectcardbounds = cardboundsonly = true;
  resetcardbounds();
  renderpass(2, mode);
  collectcardbounds = cardboundsonly = false;
  r.rects.insert(r.rects.end(), cardrects().begin(), cardrects().end());
  if (mode != 4) return;
  r.mirror = cardbounds();
  r.mirrors = mergerects(cardrects());
}

TMovingReach movingreach(bool reflections) {
  TMovingReach r;
  resetshadowbounds();
  settableplane();
  shadowboundsonly = true;
  renderpass(4, 2);
  shadowboundsonly = false;
  r.shadows = shadowbounds();
  r.rects = r.shadows;
  addsiderects(2, r);
  if (reflections) addsiderects(4, r);
  r.rects = mergerects(std::move(r.rects));
  return r;
}

constexpr float CLOTHDEPTHSLACK = 8;

// The cloth marks the stencil inside r where it shows, through the depth of what lies on it.
void markclothin(const TWinRect& r) {
  pushgroups();
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.x, r.y, r.w, r.h);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 255);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The depth taken back from the kept picture may round a step away from the cloth's own.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(0, -CLOTHDEPTHSLACK);
  renderpass(1, 7, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glPopAttrib();
}

// The mirror images of the moving part go onto the cloth where it shows inside their reach.
void drawmovingmirror(const TMovingReach& reach) {
  for (const TWinRect& r : reach.mirrors) markclothin(r);
  reflectstenciluse();
  const TWinRect& r = reach.mirror;
  const TWinRect cut = clothcover.valid ? meetrects(clothcover.bounds, r) : r;
  glEnable(GL_SCISSOR_TEST);
  glScissor(cut.x, cut.y, cut.w, cut.h);
  renderpass(3, 4);
  renderpass(2, 4);
  reflectstencilend();
}

// The moving part over the still part; over a kept picture it first takes the depth of what lies
// under it back.
void drawmovingpart(bool reflections, bool shadows, bool overkept) {
  framepart = fpMoving;
  const TMovingReach reach = movingreach(reflections);
  if (overkept)
    for (const TWinRect& r : reach.rects) restorestilldepth(r);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  if (reflections && !reach.mirrors.empty()) drawmovingmirror(reach);
  renderpass(2, 2);
  if (shadows) drawshadows(&reach.shadows);
  framepart = fpAll;
}

} // namespace

namespace {

struct TFrameEffects {
  bool reflections, shadows;
};

// The effects of a render kind, and the table's own state of a frame.
TFrameEffects beginframe(uint8_t kind) {
  placemelds();
  clothcover.valid = false;
  const bool reflections = (kind == 4 || kind == 5) && envparam.paramloaded && envparam.reflection != 0;
  return {reflections, kind == 2 || kind == 5};
}

// The moving part and the plates over the still part.
void endframe(const TFrameEffects& effects, bool overkept) {
  drawmovingpart(effects.reflections, effects.shadows, overkept);
  renderstate = 0;
  glDepthFunc(GL_LEQUAL);
  if (!tableoverlayfree()) renderpass(7, 2);
  else drawplateslayer();
}

// What a frame at the table needs of the driver: its context, render kind and game.
struct TWarmth {
  uint32_t context;
  uint8_t kind;
  int32_t game;
  bool operator==(const TWarmth&) const = default;
};
std::vector<TWarmth> warmed;
bool lastoverkept = false;

TWarmth warmthnow(uint8_t kind) {
  return {platform::TForm::contextserial(), kind, tablegame ? int32_t(tablegame->gametype) : -1};
}

// What a frame over the kept picture draws: the picture and all the rest of the table.
uint64_t wholetablekey(uint64_t stillstamp) {
  platform::TStamp st;
  st.add(stillstamp), st.add(stillpicturegeneration()), st.add(scenestamp());
  return st.h;
}

} // namespace

bool drawnoverkept() { return lastoverkept; }

void renderframe(uint8_t kind, bool bench) {
  lastoverkept = false;
  const TFrameEffects effects = beginframe(kind);
  if (kind == 1) {
    renderpass(2, 7);
    return;
  }
  if (bench) {
    // Every pass of the benchmark frame is a clear and a number string.
    for (uint8_t pass : {1, 2, 3, 4, 5}) renderpass(pass, 2, false, true);
    return;
  }
  // A frame in which only the moving part changes draws it over the kept picture of the rest.
  const TStillKey still = stillkey(kind);
  const bool overkept = still.keepable && stillpicturekept(still.stamp);
  lastoverkept = overkept;
  if (overkept) {
    keeprule.used();
    // Nothing moves: the whole frame with its overlay may be the one kept.
    if (!scenemoving() && framework::drawkeptframe(wholetablekey(still.stamp))) return;
    drawstillpicture();
  } else {
    const bool keep = keeprule.keepnow(still);
    drawstillpart(effects.reflections, effects.shadows);
    if (keep) keepstillpicture(still.stamp);
  }
  endframe(effects, overkept);
}

bool tablewarm(uint8_t kind) {
  return !clothbakedue() && std::find(warmed.begin(), warmed.end(), warmthnow(kind)) != warmed.end();
}

void warmtable(uint8_t kind) {
  bakedclothtexture();
  const TFrameEffects effects = beginframe(kind);
  drawstillpart(effects.reflections, effects.shadows);
  {
    // The own hand as a frame over a kept picture of the still part draws it: the picture drawn
    // back, its depth taken back under the hand. The first frame the player sees is drawn over it.
    const TStillRehearsal kept(stillkey(kind).stamp);
    endframe(effects, true);
  }
  // Names of an older context name nothing the driver built for this one.
  const TWarmth now = warmthnow(kind);
  std::erase_if(warmed, [&](const TWarmth& w) { return w.context != now.context; });
  if (std::find(warmed.begin(), warmed.end(), now) == warmed.end()) warmed.push_back(now);
}

} // namespace cardtable
