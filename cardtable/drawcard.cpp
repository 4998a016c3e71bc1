#include "cardtable/drawcard.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/meldtable.h"
#include "cardtable/moves.h"
#include "cardtable/picking.h"
#include "cardtable/plates.h"
#include "cardtable/scene.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"
#include "framework/tessera.h"
#include "framework/textureupload.h"
#include "platform/ticks.h"

namespace cardtable {


namespace {

constexpr float PI = 3.14159f;

struct V3 {
  float x, y, z;
};

const TDrawRules& rows() { return tablerules().draws; }
int32_t players() { return anzspieler; }

// The placement of a stack's frame: current while it slides, else its resting base; a card of the
// meld table (index given) lies in its meld's frame.
TPlacement stackframe(int32_t stack, int32_t index = 0) {
  if (stack == 0 || stack < -STACKCOUNT || stack > STACKCOUNT) return {};
  TPlacement p;
  if (index >= 1 && index <= HANDMAX) {
    tsr_getplayerpos(stack, index, p);
    return p;
  }
  const TSpieler& s = stackof(stack);
  return s.sliding ? s.current : s.base;
}

bool seatstack(int32_t stack, int32_t base) { return stack >= 1 && stack <= base; }

// How one side of a card is shaded and bent; b runs along the card's length, c across, both 0..1.
struct TMeshCtx {
  float w, h;          // card size in mesh units
  float bend, taper;
  bool sideways, back;
  float s0, s1;        // texture window across
  bool untextured;
  int mode;            // 0 normal brightness, 1 mirror alpha, 2 flat white, 3 silhouette only
  float L, F, e;       // side light, brightness factor, alpha of the face
  int32_t stack;
  bool flyingtotable;
  float m0, m1, refl, cap;
  bool sidestrip;      // the meld side mirror: the reflection fades out towards the card's top
  bool softlight, darktrick; // the game's softer side light and darker trick
};

V3 meshpoint(const TMeshCtx& m, float b, float c) {
  // For the back the cross coordinate is mirrored, so both sides share their outline.
  const float cc = m.back ? 1 - c : c;
  float px = cc * m.w, py = b * m.h;
  float along = m.sideways ? cc : b, across = m.sideways ? b : cc;
  float hh = m.bend * (1 - across * m.taper);
  if (m.sideways && m.h > 0) hh *= m.w / m.h;
  const float l = (along - 0.5f) * 2;
  float dz = hh * l * l / 100;
  const float shift = -hh * hh * l * l * l / 6400;
  if (m.sideways) px += shift;
  else py += shift;
  if (m.back) dz = -dz;
  return {px, py, dz};
}

struct TRGBA {
  float r, g, b, a;
};

// The grey level and alpha of a vertex in the normal pass, from its picture coordinates u (across)
// and v (along).
TRGBA litcolour(const TMeshCtx& m, float u, float v) {
  const bool shadows = framework::appoptions().shadows != 0;
  const float k = m.softlight ? (shadows ? 0.12f : 0.15f) : (shadows ? 0.2f : 0.25f);
  const float r = 1 - (1.08f - v) * m.L * k;
  const float e = m.e;
  const float q = (1 - u) * 0.35f + v * 0.65f;
  // The last trick shows lit up at the panel, faded in with it (in the games without the panel,
  // stack 17 is a seat's pile and drawn as one).
  if (const float fade = tablerules().lasttrickfade(); m.stack == LASTTRICKSTACK && fade > 0) {
    const float gl = std::min(1.0f, r * q * 1.2f - 0.4f + (r + q) * 0.1f + 0.75f);
    return {gl, gl, gl, std::min(fade, 1.0f)};
  }
  if (m.stack == 12) {
    float gl = m.darktrick ? r * q * 0.5f + (r + q) * 0.1f + 0.4f : r * q * 0.4f + (r + q) * 0.1f + 0.55f;
    gl = std::min(1.0f, (e + 0.1f) * gl);
    return {gl, gl, gl, e};
  }
  if (m.stack == 1) {
    if (m.flyingtotable) return {1, 1, 1, e};
    float g = r * q * 1.2f - 0.4f + (r + q) * 0.1f;
    if (tutorialshowing()) g = std::max(g * 1.1f + 0.05f, 0.4f); // cards shown to look at are lit up
    const float gl = std::min(1.0f, (e + 0.1f) * g + 0.1f);
    return {gl, gl, gl, e};
  }
  const float F = m.F;
  switch (envparam.cardmark) { // the marking option picks how marked cards dim
  case 3:
    return {r, r, r, F};
  case 2:
    break;
  default:
    if (F < 1) {
      const float gl = r * F * 0.8f + (r + F) * 0.1f;
      return {gl, gl, gl, gl};
    }
  }
  const float qf = 1 - (1 - F) * 1.35f;
  const float gl = r * qf * 0.8f + (r + qf) * 0.1f;
  return {gl, gl, gl, 1};
}

TRGBA vertexcolour(const TMeshCtx& m, float u, float v) {
  switch (m.mode) {
  case 1: {
    // The mirror fades along the card; the game's cap bounds the result.
    const float a = std::max(0.0f, m.refl * (m.m1 * v + m.m0 * (1 - v)));
    const float cap = m.sidestrip ? std::min(m.cap, 1 - v - 0.05f) : m.cap;
    return {1, 1, 1, std::max(0.0f, std::min(a, cap))};
  }
  case 2:
  case 3:
    return {1, 1, 1, 1};
  default:
    return litcolour(m, u, v);
  }
}

// ---- the mesh, handed to GL as one vertex array ----

struct TVertex {
  float s, t;
  float r, g, b, a;
  float x, y, z;
};

constexpr int MAXROWS = 16;
constexpr int MAXVERTS = MAXROWS * MAXROWS * 6;

TVertex meshvertex(const TMeshCtx& m, float b, float c) {
  const V3 p = meshpoint(m, b, c);
  const float u = m.back ? 1 - c : c; // texture across: the back reads correctly from behind
  const TRGBA col = vertexcolour(m, m.sideways ? b : u, m.sideways ? 1 - u : b);
  return {m.s0 + (m.s1 - m.s0) * u, b, col.r, col.g, col.b, col.a, p.x, p.y, p.z};
}

// The rounded corners live in the pictures' masks, so the card is a plain grid: one quad when it
// lies flat, a few rows along its bend (across it for a sideways card).
int buildmesh(const TMeshCtx& m, int rows, TVertex* out) {
  rows = std::clamp(rows, 1, MAXROWS);
  const int nb = m.sideways ? 1 : rows, nc = m.sideways ? rows : 1;
  int n = 0;
  for (int i = 0; i < nb; ++i) {
    const float b0 = float(i) / float(nb), b1 = float(i + 1) / float(nb);
    for (int j = 0; j < nc; ++j) {
      const float c0 = float(j) / float(nc), c1 = float(j + 1) / float(nc);
      const TVertex a = meshvertex(m, b0, c0), b = meshvertex(m, b0, c1), c = meshvertex(m, b1, c1),
                    d = meshvertex(m, b1, c0);
      for (const TVertex* v : {&a, &b, &c, &a, &c, &d}) out[n++] = *v;
    }
  }
  return n;
}

TWinRect drawnbounds{};
std::vector<TWinRect> drawnrects; // each side's own, while only bounds are found

void joincardbounds(const TVertex* v, int n) {
  if (n <= 0) return;
  std::vector<std::array<float, 3>> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[size_t(i)] = {v[i].x, v[i].y, v[i].z};
  const TWinRect r = windowbounds(reinterpret_cast<const float(*)[3]>(pts.data()), n);
  drawnbounds = joinrects(drawnbounds, r);
  if (cardboundsonly) drawnrects.push_back(r);
}

void drawmesh(const TMeshCtx& m, const TVertex* v, int n) {
  if (collectcardbounds) joincardbounds(v, n);
  if (cardboundsonly) return;
  const GLsizei stride = sizeof(TVertex);
  glNormal3f(0, 0, m.back ? -1.0f : 1.0f);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, &v[0].x);
  if (!m.untextured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, &v[0].s);
  }
  const bool coloured = m.mode != 3;
  if (coloured) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, stride, &v[0].r);
  }
  glDrawArrays(GL_TRIANGLES, 0, n);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  if (coloured) glColor4f(1, 1, 1, 1);
}

// ---- the shadow volume ----

// The outline of the face side, collected for the shadow volume.
struct TSilhouette {
  static constexpr int MAX = 4 * MAXROWS;
  V3 p[MAX];
  int n = 0;
  void add(const V3& v) {
    if (n < MAX) p[n++] = v;
  }
};

// Bottom end, right edge, top end, left edge: the grid's border points.
TSilhouette silhouette(const TMeshCtx& m, int rows) {
  rows = std::clamp(rows, 1, MAXROWS);
  const int nb = m.sideways ? 1 : rows, nc = m.sideways ? rows : 1;
  TSilhouette sil;
  for (int j = 0; j < nc; ++j) sil.add(meshpoint(m, 0, float(j) / float(nc)));
  for (int i = 0; i < nb; ++i) sil.add(meshpoint(m, float(i) / float(nb), 1));
  for (int j = nc; j > 0; --j) sil.add(meshpoint(m, 1, float(j) / float(nc)));
  for (int i = nb; i > 0; --i) sil.add(meshpoint(m, float(i) / float(nb), 0));
  return sil;
}

const V3 LIGHT{10, 10, 20};
// A volume reaches this far behind the cloth, so that its far cap fails the depth test there.
constexpr float BELOWCLOTH = 0.02f;
// Without the cloth below it (a card under the table's level) a volume ends this far from the card.
constexpr float FREELENGTH = 3;
// Below the cloth's level only the cards held there receive a shadow, and they lie close together.
constexpr float BELOWLENGTH = 0.6f;

// Where the light's ray through p ends: just behind the table plane, or a fixed length away.
V3 farpoint(const V3& p) {
  const V3 d{p.x - LIGHT.x, p.y - LIGHT.y, p.z - LIGHT.z};
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (len <= 0) return p;
  const float* pl = shadowplane;
  const float nd = pl[0] * d.x + pl[1] * d.y + pl[2] * d.z;
  const float side = pl[0] * p.x + pl[1] * p.y + pl[2] * p.z + pl[3];
  float s = FREELENGTH / len;
  const float t = nd != 0 ? -side / nd : -1; // the plane along the ray, in units of d
  if (t > 0 && t * len < FREELENGTH) s = t + BELOWCLOTH / len;
  else if (t <= 0) s = BELOWLENGTH / len;
  return {p.x + d.x * s, p.y + d.y * s, p.z + d.z * s};
}

void toeye(const TSilhouette& sil, V3* eye) {
  double mv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  for (int i = 0; i < sil.n; ++i) {
    const V3& p = sil.p[i];
    eye[i] = {float(mv[0] * p.x + mv[4] * p.y + mv[8] * p.z + mv[12]),
              float(mv[1] * p.x + mv[5] * p.y + mv[9] * p.z + mv[13]),
              float(mv[2] * p.x + mv[6] * p.y + mv[10] * p.z + mv[14])};
  }
}

// The outline's normal (Newell's method) in eye space.
V3 outlinenormal(const V3* eye, int n) {
  V3 nrm{0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const V3 &a = eye[i], &b = eye[(i + 1) % n];
    nrm.x += (a.y - b.y) * (a.z + b.z);
    nrm.y += (a.z - b.z) * (a.x + b.x);
    nrm.z += (a.x - b.x) * (a.y + b.y);
  }
  return nrm;
}

float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

V3 centroid(const V3* p, int n) {
  V3 c{0, 0, 0};
  for (int i = 0; i < n; ++i) c.x += p[i].x / float(n), c.y += p[i].y / float(n), c.z += p[i].z / float(n);
  return c;
}

// The outline's winding as the light sees it: +1 or -1, 0 for a card the light grazes edge-on
// (it casts no shadow worth a volume).
float lightwinding(const V3& nrm, const V3& centre) {
  const V3 tolight{LIGHT.x - centre.x, LIGHT.y - centre.y, LIGHT.z - centre.z};
  const float nl = dot(nrm, tolight);
  const float nn = std::sqrt(dot(nrm, nrm)), ll = std::sqrt(dot(tolight, tolight));
  if (nn <= 0 || std::abs(nl) < 0.02f * nn * ll) return 0;
  return nl > 0 ? 1.0f : -1.0f;
}

bool facesviewer(const V3& a, const V3& b, const V3& c, float sgn) {
  const V3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
  const V3 out{-sgn * (u.y * w.z - u.z * w.y), -sgn * (u.z * w.x - u.x * w.z), -sgn * (u.x * w.y - u.y * w.x)};
  return -dot(out, a) > 0;
}

// The window rectangle each volume drawn since the last reset reaches.
std::vector<TWinRect> volumebounds;

void addvolumebounds(const V3* near, const V3* far, int32_t n) {
  float pts[2 * TSilhouette::MAX][3];
  for (int32_t i = 0; i < n; ++i) {
    pts[i][0] = near[i].x, pts[i][1] = near[i].y, pts[i][2] = near[i].z;
    pts[n + i][0] = far[i].x, pts[n + i][1] = far[i].y, pts[n + i][2] = far[i].z;
  }
  volumebounds.push_back(windowbounds(pts, 2 * n));
}

void drawshadowvolume(const TSilhouette& sil) {
  if (sil.n < 3) return;
  V3 eye[TSilhouette::MAX], far[TSilhouette::MAX];
  toeye(sil, eye);
  const V3 nrm = outlinenormal(eye, sil.n);
  const float sgn = lightwinding(nrm, centroid(eye, sil.n));
  if (sgn == 0) return;
  for (int i = 0; i < sil.n; ++i) far[i] = farpoint(eye[i]);
  if (shadowboundsonly) {
    // The points are in eye space already.
    glPushMatrix();
    glLoadIdentity();
    addvolumebounds(eye, far, sil.n);
    glPopMatrix();
    return;
  }
  const bool frontpass = shadowfrontface != 0;
  // Each side quad is kept in the pass that matches its facing.
  V3 quads[TSilhouette::MAX * 4];
  int nq = 0;
  for (int i = 0; i < sil.n; ++i) {
    const int j = (i + 1) % sil.n;
    if (facesviewer(eye[i], eye[j], far[i], sgn) != frontpass) continue;
    for (const V3* v : {&eye[i], &eye[j], &far[j], &far[i]}) quads[nq++] = *v;
  }
  // The far cap closes the volume, so a pixel behind the whole volume counts to zero; the near cap
  // is the card itself and never lies in front of anything the card does not hide.
  // It faces away from the light.
  const bool farfront = sgn * dot(nrm, centroid(far, sil.n)) > 0;
  glPushMatrix();
  glLoadIdentity();
  addvolumebounds(eye, far, sil.n);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Only the stencil counts here: without the alpha test the rasteriser tests depth and stencil
  // before it shades.
  glDisable(GL_ALPHA_TEST);
  glEnableClientState(GL_VERTEX_ARRAY);
  if (nq > 0) {
    glVertexPointer(3, GL_FLOAT, sizeof(V3), quads);
    glDrawArrays(GL_QUADS, 0, nq);
  }
  if (farfront == frontpass) {
    glVertexPointer(3, GL_FLOAT, sizeof(V3), far);
    glDrawArrays(GL_POLYGON, 0, sil.n);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopMatrix();
}

// ---- the steps of one card side ----

const TTableCard* cardat(int32_t stack, int32_t index) {
  if (index < 1 || stack == 0) return nullptr;
  return &stackof(stack).k[index];
}

// The brightness factor of a marked card: dim, brightening while the pointer is over its button.
float markfactor(int32_t stack, int32_t index, bool highlight) {
  if (!highlight) return 1;
  if (stack == 1 && rows().ownmarksbright) return 1;
  const float fade = markfade ? markfade(stack, index) : -1;
  return fade < 0 ? 0.6f : 0.6f + 0.4f * std::min(1.0f, fade);
}

// The alpha of the face: marked cards of the trick games turn translucent.
float facealpha(float F) {
  if (!rows().translucentmarks) return 1;
  return std::clamp(F * 8 * 0.16f - 0.22f, 0.0f, 1.0f);
}

// Binds the side's texture (an opponent's back takes its mirror texture in the mirrored pass) or
// switches texturing off; returns the texture whose crop window applies.
int32_t bindtexture(int32_t tex, int32_t stack, bool selecting, bool mirrored) {
  if (selecting) {
    glDisable(GL_TEXTURE_2D);
    return 0;
  }
  if (tex == 0) {
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_ZERO, GL_ONE);
    return 0;
  }
  if (mirrored && stack >= 2 && stack <= players() && envparam.ref_weg < 56) {
    for (int k = 1; k <= 9; ++k)
      if (tex == tex_backs[k] && tex_backsr[k] > 0) tex = tex_backsr[k];
  }
  glEnable(GL_TEXTURE_2D);
  framework::bindtexture(static_cast<uint32_t>(tex));
  glColor4f(1, 1, 1, 1);
  return tex;
}

// Side light: the hands are lit from the side, table stacks not; a flying card crosses over.
void sidelight(TMeshCtx& m, const TFlight* fl, int32_t stack) {
  const int32_t np = tablegame && tablegame->playercount > 0 ? tablegame->playercount : players();
  m.L = seatstack(stack, np) ? 1.0f : 0.0f;
  if (!fl) return;
  const int32_t to = fl->tostack;
  const bool tohand = (to >= 1 && to <= np) || (to <= -1 && to >= -np);
  if (tohand && to != stack && to != -stack) m.L = fl->progress;
  else if (seatstack(stack, np)) m.L = to == -stack ? 1.0f : 1 - fl->progress;
  m.flyingtotable = stack == 1 && (to == 11 || to == 12 || to == 13);
}

constexpr float SIDESTRIPCAP = 0.25f;

// The game's upper bound on the mirror image's alpha.
float mirrorcap(const TFlight* fl, int32_t stack) {
  const auto gamecap = rows().mirrorcap;
  float cap = gamecap ? gamecap(fl, stack) : 1;
  if (fl && fl->tostack == -1) cap = 0.1f;
  if (meldsidemirror(stack)) cap = std::min(cap, SIDESTRIPCAP);
  return cap;
}

// The mirror image fades with the card's height over the cloth and along its length.
void mirrorfade(TMeshCtx& m, const TFlight* fl, int32_t stack, float y, float z) {
  const float rw = envparam.ref_weg > 0 ? float(envparam.ref_weg) : 45.0f;
  const float hgt = (z - y) / rw / 2.4f;
  float d = 0;
  const bool low = stack >= 1 && stack <= 6;
  if (fl && fl->tostack != -stack) d = low ? 1 - fl->progress : fl->progress;
  else if (low) d = 1;
  auto fix = [&](float v, float hh, float dd) {
    if (v < 0.2f) v = std::min(0.2f, 1 - hh / 1.5f - dd);
    return std::max(0.1f, v);
  };
  m.m0 = fix(1 - hgt, hgt, 0);
  m.m1 = fix(1 - hgt - d, hgt, d);
  if (fl && low && fl->tostack == 12) m.m0 *= fl->progress, m.m1 *= fl->progress;
  m.refl = envparam.reflection / 99.0f;
  m.cap = mirrorcap(fl, stack);
  m.sidestrip = meldsidemirror(stack);
}

struct TCardPose {
  float x, y, z, tilt, roll, turn, bend, taper;
  bool sideways;
  TPlacement frame;
  float lift = 0; // a meld card raised while its seat is pointed at
};

// The melds of the seat under the pointer rise, while the player is not busy with a selection of
// his own in the meld steps.
bool meldliftshown() {
  constexpr int32_t SELECTSTEP1 = 2, SELECTSTEP2 = 3;
  if (framework::gamemode != 1 && seattaghost.listfade() <= 0 && seattaghost.resultfade() <= 0) return false;
  if (!tablegame || tablegs->akspieler != 1) return true;
  const int32_t st = tablegs->phasestate;
  return !((st == SELECTSTEP1 || st == SELECTSTEP2) && liftedcards(1).anz > 0);
}

// How far a resting meld card of seat 2 or later is raised: the fade of its seat's marker.
float meldlift(int32_t stack, const TTableCard* card) {
  if (stack != 12 || !card || card->flight.moving || !meldtableon()) return 0;
  const int32_t owner = meldtable->getmeld(card->meldslot).owner;
  if (owner < 2 || !meldliftshown()) return 0;
  return std::clamp(seattaghost.markerfade(owner), 0.0f, 1.0f);
}

// The raised meld card lifts off the cloth (up from the standing cards of the side view) and rocks.
void liftmeldcard(float lift) {
  if (lift <= 0) return;
  constexpr float LIFT = 16, ROCK = 2.2f, ROCKFRAMES = 18, FRAMESPERMS = 0.06f;
  const float t = float(platform::gettickcount() % 600000u) * FRAMESPERMS;
  if (meldsideview()) glTranslatef(0, lift * LIFT / 502, 0);
  else glTranslatef(0, 0, lift * LIFT / 502);
  glRotatef(std::sin(t / ROCKFRAMES * PI) * lift * ROCK, 1, 0, 0);
}

// A lift or the shuffle moves a card from its resting place; a flight holds the whole path itself,
// from the place it left to the place it lands on (adding the resting place would draw a card
// moving within a hand twice as far out, turned over). A card turning over blends the two stack
// frames.
void addflight(TCardPose& p, const TFlight& fl, int32_t stack, int32_t index) {
  const bool flight = fl.mode == fmNormal || fl.mode == fmFromStock || fl.mode == fmImages;
  if (flight) p.x = p.y = p.z = p.tilt = p.roll = p.turn = p.bend = p.taper = 0;
  p.x += fl.fx, p.y += fl.fy, p.z += fl.fz;
  p.tilt += fl.ra, p.roll += fl.rb, p.turn += fl.rc;
  p.bend += fl.ffan1;
  p.taper += fl.ffan0;
  if (!flight) return;
  const float pr = std::min(1.0f, fl.progress);
  const float f = pr < 0.2f ? 0 : (pr - 0.2f) / 0.8f;
  const float f1 = std::min(1.0f, 1.5f * f);
  const float fp = fl.flightcode >= 2056 && fl.flightcode < 4112 ? f1 : f;
  const float fa = fl.flightcode >= 2056 ? f1 : f;
  const TPlacement a = stackframe(fl.fromstack), b = fl.tostack == stack ? stackframe(stack, index) : stackframe(fl.tostack);
  auto mix = [](float u, float v, float t) { return u + (v - u) * t; };
  p.frame = {mix(a.x, b.x, fp), mix(a.y, b.y, fp), mix(a.z, b.z, fp),
             mix(a.a, b.a, fa), mix(a.b, b.b, fa), mix(a.c, b.c, fa)};
  p.sideways = fl.ffanned != 0;
}

// The mirror in the table plane: the frame is tilted into the cloth and its normal flipped.
void mirrorframe() {
  glRotatef(isseitlich() ? -65.0f : isvonoben() ? -119.5f : -70.0f, 1, 0, 0);
  glRotatef(9.6f, 1, 0, 0);
  glTranslatef(0.003f, 0, -0.006f);
  double mv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  mv[8] = -mv[8], mv[9] = -mv[9], mv[10] = -mv[10];
  glLoadMatrixd(mv);
}

// A flight in its first stage sweeps towards the table's centre line.
void centresweep(const TFlight& fl) {
  const float p = fl.progress;
  const float u = (p - 0.2f) * 1.25f * 3.14f;
  const TPlacement src = stackframe(fl.fromstack);
  const float a = -std::sin(u) * (600 + src.z) / 1.5f * (1.5f - p);
  glTranslatef(std::sin(u) * (620 - src.x) / 3 * (1.5f - p) / 502, -0.25f * a / 502, a / 502);
}

// The pivot lies below the card: table cards turn about it before their rotations, hand cards
// after; a card flying between a table stack and a hand hands the offset over.
void pivotshares(const TFlight* fl, int32_t stack, float& before, float& after) {
  const int32_t flightbase = rows().lastseatstack;
  before = after = 0;
  if (!fl) {
    if (std::abs(stack) > flightbase) before = 1;
    else if (stack != -1) after = 1;
    return;
  }
  const bool fromtable = std::abs(fl->fromstack) > flightbase, totable = std::abs(fl->tostack) > flightbase;
  const float t = std::min(1.0f, 2 * fl->progress);
  if (fromtable && totable) before = 1;
  else if (!fromtable && !totable) after = 1;
  else if (fromtable) before = 1 - t, after = t;
  else before = t, after = 1 - t;
}

// The transform chain from the camera to the card's lower left corner.
void placecard(const TCardPose& p, const TFlight* fl, int32_t stack, float width, float height, bool mirrored,
               bool backside) {
  setcamera();
  glTranslatef(-1.196f, -0.285f, -2.6f);
  if (mirrored) mirrorframe();
  if (fl && fl->stage == 1 && fl->progress > 0.2f) centresweep(*fl);
  glRotatef(35, 1, 0, 0);
  if (mirrored) glTranslatef(-0.008f, 1.105f, -0.02f);
  glTranslatef(p.frame.x / 502, -p.frame.y / 502, p.frame.z / 502);
  glRotatef(p.frame.a - 10, 1, 0, 0);
  glRotatef(p.frame.b + 6, 0, 1, 0);
  glRotatef(p.frame.c, 0, 0, 1);
  if (fl) glTranslatef(0, -fl->shift2 / 502, 0);
  glTranslatef((width / 2 + p.x) / 502, -(height / 2 + p.y) / 502, p.z / 502);
  const float pivot = 0.65f * height / 502;
  float before, after;
  pivotshares(fl, stack, before, after);
  if (before > 0) glTranslatef(0, pivot * before, 0);
  glRotatef(p.turn, 0, 0, 1);
  glRotatef(p.tilt, 1, 0, 0);
  glRotatef(p.roll, 0, 1, 0);
  liftmeldcard(p.lift);
  if (fl && fl->dealorder > 0) {
    // A card of a deal hops while more follow.
    const float s = std::sin(PI * fl->progress);
    glTranslatef(0, 0, -s * s * 0.65f * height / 502 * float(fl->dealorder) / 14);
  }
  if (after > 0) glTranslatef(0, pivot * after, 0);
  if (backside) glRotatef(180, 0, 1, 0);
  const float e1 = fl ? fl->shift1 : 0;
  glTranslatef(-width / 2 / 497, -(height + e1) / 2 / 497, 0);
}

} // namespace

void drawoutlinevolume(const float (*points)[3], int32_t n) {
  TSilhouette sil;
  for (int32_t i = 0; i < n; ++i) sil.add({points[i][0], points[i][1], points[i][2]});
  drawshadowvolume(sil);
}

void resetshadowbounds() { volumebounds.clear(); }

std::vector<TWinRect> shadowbounds() { return mergerects(volumebounds); }

void resetcardbounds() {
  drawnbounds = {};
  drawnrects.clear();
}
TWinRect cardbounds() { return drawnbounds; }
const std::vector<TWinRect>& cardrects() { return drawnrects; }
bool collectcardbounds = false;
bool cardboundsonly = false;

bool meldsidemirror(int32_t stack) { return stack == 12 && renderstate == 4 && meldsideview(); }

float shadowplane[4] = {0, 0, 1, 0};
bool shadowboundsonly = false;
bool barecards = false;
float (*markfade)(int32_t stack, int32_t index) = nullptr;

TCardMotion cardmotion(int32_t stack, int32_t index, bool highlight) {
  return {markfactor(stack, index, highlight), meldlift(stack, cardat(stack, index))};
}

TCardMesh cardmesh(int32_t stack, int32_t index, float corner) {
  const int32_t d = framework::appoptions().detail3d;
  TCardMesh r;
  r.corner = d == 1 ? corner / 2 : corner;
  static const int rowsby[6] = {4, 1, 2, 4, 6, 8};
  r.rows = d >= 1 && d <= 5 ? rowsby[d] : 4;
  const TDrawRules& rules = rows();
  if (rules.finemesh && rules.finemesh(stack)) r.rows = std::max(r.rows, 4);
  if (framework::gamemode == 0) r.rows += 2;
  bool flying1 = false;
  const TTableCard* card = nullptr;
  if (stack >= 1 && stack <= STACKCOUNT && index >= 1 && index <= HANDMAX) {
    card = &spieler[stack].k[index];
    flying1 = card->flight.moving && card->flight.mode == 1;
  }
  if (lowdetailpass && !(renderstate == 2 && stack == 1) && !flying1)
    r.rows = std::min(r.rows, framework::appoptions().effectslow ? 2 : 3);
  if ((stack == 1 || stack == 11) && r.rows > 1) r.rows += 1;
  const int32_t flightbase = rules.lastseatstack;
  const bool resting = !card || !card->flight.moving;
  if (resting && stack >= 1 && (stack > flightbase || isfacedownpile(stack)) && !meldsidemirror(stack)) r.rows = 1;
  return r;
}

void texwindow(int32_t tex, float& s0, float& s1) {
  s0 = 0;
  s1 = 1;
  if (tex <= 0 || tex == tex_s0) return;
  for (int k = 0; k < 10; ++k)
    if (tex == tex_backs[k] || tex == tex_backsr[k]) return;
  s0 = 0.05f, s1 = 0.94f;
  if (const auto crop = rows().facecrop) crop(envparam.deckpicture, s0, s1);
}

void drawcard(int32_t tex, bool sideways, bool backside, float x, float y, float z, float width, float height,
              float corner, float bend, float bendtaper, float tilt, float roll, float turn, int32_t,
              int32_t stack, int32_t index, bool highlight) {
  const float scale = tablegame ? tablegs->cardscale : 1.0f;
  width = width * scale * 0.99f;
  height = height * scale * 0.87f;
  if (index < 0) renderstate = 0;
  const TCardMesh shape = cardmesh(stack, index, corner);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The transparent corners of the masks write no depth.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0);
  glDisable(GL_CULL_FACE);

  const TTableCard* card = cardat(stack, index);
  const TFlight* fl = card && card->flight.moving ? &card->flight : nullptr;
  const bool selecting = pickflag != 0 || renderstate == 1;
  const bool mirrored = renderstate == 4;

  TMeshCtx m{};
  m.stack = stack;
  m.softlight = rows().softsidelight, m.darktrick = rows().darktrick;
  m.F = markfactor(stack, index, highlight);
  m.e = facealpha(m.F);
  m.untextured = selecting || tex == 0;
  glLoadName(GLuint(pickname));
  texwindow(bindtexture(tex, stack, selecting, mirrored), m.s0, m.s1);
  sidelight(m, fl, stack);
  m.mode = selecting ? 2 : renderstate == 2 ? 3 : mirrored ? 1 : tex == 0 ? 3 : 0;
  if (stack == 14 && !mirrored) m.mode = 2;
  // The normal pass is lit, except the one-card display.
  if (m.mode == 0 && stack != 14) glenable(GL_LIGHTING);
  else glDisable(GL_LIGHTING);
  if (mirrored) mirrorfade(m, fl, stack, y, z);

  TCardPose pose{x, y, z, tilt, roll, turn, bend, bendtaper, sideways, index < 0 ? TPlacement{} : stackframe(stack, index)};
  if (fl) addflight(pose, *fl, stack, index);
  pose.lift = meldlift(stack, card);
  if (const auto rise = rows().cardrise; rise && card && !fl && !selecting) {
    constexpr float HANDRISE = 40; // as far as a hand card lifted under the pointer
    const float r = std::clamp(rise(stack, index), 0.0f, 1.0f);
    if (stack >= 11) pose.lift = std::max(pose.lift, r);
    else pose.y -= HANDRISE * r;
  }
  m.F = std::max(m.F, std::min(1.0f, 3 * pose.lift));
  m.sideways = pose.sideways;
  m.bend = pose.bend;
  m.taper = pose.taper;
  if (mirrored) backside = !backside;
  placecard(pose, fl, stack, width, height, mirrored, backside);
  m.w = width / 497;
  m.h = height / 497;
  m.back = backside;

  if (barecards) {
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    m.mode = 2, m.bend = 0;
    static TVertex quad[6];
    drawmesh(m, quad, buildmesh(m, 1, quad));
  } else if (renderstate == 2) {
    drawshadowvolume(silhouette(m, shape.rows));
  } else {
    // A moving card is drawn face and back on one surface: each side shows only from its own side,
    // so the back never shows through the face while the card turns or slides. The menu's tumbling
    // cards (of no stack) move all the time.
    const bool oneside = (fl || index < 0) && renderstate == 0;
    if (oneside) {
      glEnable(GL_CULL_FACE);
      glFrontFace(GL_CCW);
      glCullFace(backside ? GL_FRONT : GL_BACK);
    }
    static TVertex verts[MAXVERTS];
    drawmesh(m, verts, buildmesh(m, shape.rows, verts));
    if (oneside) glDisable(GL_CULL_FACE);
  }

  glDepthFunc(GL_LEQUAL);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
}

// The last card of a meld laid by another seat carries that seat's number (its name in the name
// mode without numbers), so the player sees whose meld it is. Drawn over the finished table: a
// label hides no card and no later card hides it.
void drawmeldlabels() {
  if (!meldtableon() || renderstate != 0 || pickflag) return;
  const TSpieler& s12 = spieler[12];
  constexpr int32_t NAMESONLY = 2;
  const float cs = tablegame ? tablegs->cardscale : 1.0f;
  for (int32_t r = 1; r <= s12.anz; ++r) {
    const TTableCard& c = s12.k[r];
    if (c.flight.moving || c.code.t == 0) continue;
    const float k = meldtable->slotcardscale(c.meldslot);
    const float size = (0.5f + cs / 2) * cs / 0.82f * (namemode == NAMESONLY ? 0.75f : 1.0f) * k;
    const float width = float(cardwidth) * cs * 0.99f * k, height = float(cardheight) * cs * 0.87f * k;
    const THand64 meld = meldtable->getmeld(c.meldslot);
    if (meld.owner < 2 || meld.anz < 1 || c.meldindex != meld.anz) continue;
    const std::string text = namemode == NAMESONLY ? "!" + seattaghost.name(meld.owner) : std::to_string(meld.owner);
    if (text == "!") continue;
    const TPlacement& at = c.place.at;
    TCardPose pose{at.x, at.y, at.z, at.a, at.b, at.c, c.place.fanparams[1], c.place.fanparams[0], c.place.fanned != 0,
                   stackframe(12, r)};
    pose.lift = meldlift(12, &c);
    glPushMatrix();
    placecard(pose, nullptr, 12, width, height, false, false);
    // The label lifts itself off its place. It sits low on a lying card, clear of every index; on
    // the standing cards of the side view, whose feet are in the cloth, at the top.
    const bool standing = meldsideview();
    glTranslatef(width / 497 * (standing ? 0.6f : 0.45f) - 0.08f, height / 497 * (standing ? 0.8f : 0.12f) - 0.15f, 0);
    if (standing) glRotatef(-55, 1, 0, 0);
    glScalef(size, size, size);
    drawtext3d(text, 12, false, 1.0f);
    glPopMatrix();
  }
  glEnable(GL_DEPTH_TEST);
}

// A seat's trick pile shows the game's text (its points) on its resting top card, on the side
// that faces up.
void drawpilelabels() {
  const auto piletext = rows().piletext;
  if (!piletext || !tablegame || renderstate != 0 || pickflag) return;
  constexpr int32_t FIRSTPILE = 7;
  const float cs = tablegs->cardscale;
  const float width = float(cardwidth) * cs * 0.99f, height = float(cardheight) * cs * 0.87f;
  constexpr float ENLARGED = 1.8f; // read from across the table
  const float size = (0.5f + cs / 2) * ENLARGED;
  for (int32_t stack = FIRSTPILE; stack < FIRSTPILE + players() && stack <= STACKCOUNT; ++stack) {
    const TSpieler& pile = spieler[stack];
    if (pile.anz < 1 || pile.anz > HANDMAX) continue;
    const TTableCard& c = pile.k[pile.anz];
    if (c.flight.moving || c.code.t == 0) continue;
    std::string text;
    piletext(stack, text);
    if (text.empty()) continue;
    const TPlacement& at = c.place.at;
    const TCardPose pose{at.x, at.y, at.z, at.a, at.b, at.c, c.place.fanparams[1], c.place.fanparams[0],
                         c.place.fanned != 0, stackframe(stack, pile.anz)};
    glPushMatrix();
    const bool facedown = isfacedownpile(stack);
    placecard(pose, nullptr, stack, width, height, false, facedown);
    // In the card's middle, reading upright: on a back turned up, and on a pile turned round more
    // than a quarter, the text turns back round; the label's own lift is undone, as on the melds.
    glTranslatef(width / 497 / 2, height / 497 / 2, 0);
    if ((std::cos((pose.frame.c + at.c) * PI / 180) < 0) != facedown) glRotatef(180, 0, 0, 1);
    glTranslatef(-0.08f * size, -0.15f * size, 0);
    glScalef(size, size, size);
    drawtext3d("!" + text, 12, false, 1.0f);
    glPopMatrix();
  }
  glEnable(GL_DEPTH_TEST);
}

} // namespace cardtable
