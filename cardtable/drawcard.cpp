#include "cardtable/drawcard.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "cardtable/animation.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/picking.h"
#include "cardtable/scene.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"
#include "framework/tessera.h"

namespace cardtable {


namespace {

constexpr float PI = 3.14159f;

struct V3 {
  float x, y, z;
};

TGameType game() { return rulesgame(); }
int32_t players() { return anzspieler; }

// The placement of a stack's frame: current while it slides, else its resting base.
TPlacement stackframe(int32_t stack) {
  if (stack == 0 || stack < -STACKCOUNT || stack > STACKCOUNT) return {};
  const TSpieler& s = stackof(stack);
  return s.sliding ? s.current : s.base;
}

bool seatstack(int32_t stack, int32_t base) { return stack >= 1 && stack <= base; }

// One vertex of the card mesh: b along the length, c across, both 0..1.
struct TMeshCtx {
  float w, h;          // card size in mesh units
  float bend, taper;
  bool sideways, back;
  float s0, s1;        // texture window across
  bool untextured;
  // brightness inputs
  int mode;            // 0 normal brightness, 1 mirror alpha, 2 flat white, 3 silhouette only
  float L, F, e;
  int32_t stack;
  bool flyingtotable;
  float m0, m1, refl;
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

void vertexcolour(const TMeshCtx& m, float u, float v) {
  switch (m.mode) {
  case 1: {
    const float a = std::max(0.0f, m.refl * (m.m1 * v + m.m0 * (1 - v)));
    glColor4f(1, 1, 1, a);
    return;
  }
  case 2:
    glColor4f(1, 1, 1, 1);
    return;
  case 3:
    return;
  default:
    break;
  }
  const bool shadows = framework::appoptions().shadows != 0;
  const TGameType g = game();
  const float k = (g == gtRomme || g == gtCanasta) ? (shadows ? 0.12f : 0.15f) : (shadows ? 0.2f : 0.25f);
  const float r = 1 - (1.08f - v) * m.L * k;
  const float e = m.e;
  float gl;
  if (m.stack == 12) {
    const float q = (1 - u) * 0.35f + v * 0.65f;
    const bool tricks = g == gtSkat || g == gtDoppelkopf || g == gtSchafkopf || g == gtHearts;
    gl = tricks ? r * q * 0.5f + (r + q) * 0.1f + 0.4f : r * q * 0.4f + (r + q) * 0.1f + 0.55f;
    gl = std::min(1.0f, (e + 0.1f) * gl);
    glColor4f(gl, gl, gl, e);
  } else if (m.stack == 1) {
    if (m.flyingtotable) {
      glColor4f(1, 1, 1, e);
      return;
    }
    const float q = (1 - u) * 0.35f + v * 0.65f;
    gl = r * q * 1.2f - 0.4f + (r + q) * 0.1f;
    gl = std::min(1.0f, (e + 0.1f) * gl + 0.1f);
    glColor4f(gl, gl, gl, e);
  } else {
    const float q = 1 - (1 - m.F) * 1.35f;
    gl = r * q * 0.8f + (r + q) * 0.1f;
    glColor4f(gl, gl, gl, 1);
  }
}

void emit(const TMeshCtx& m, float b, float c) {
  const V3 p = meshpoint(m, b, c);
  const float u = m.back ? 1 - c : c; // texture across: the back reads correctly from behind
  vertexcolour(m, m.sideways ? b : u, m.sideways ? 1 - u : b);
  if (!m.untextured) glTexCoord2f(m.s0 + (m.s1 - m.s0) * u, b);
  glNormal3f(0, 0, m.back ? -1.0f : 1.0f);
  glVertex3f(p.x, p.y, p.z);
}

// Points of a rounded end: from the long edge at `k` inward to the short edge, quadratic through the corner.
void cornercurve(int n, float k, float kc, bool bottom, bool left, float* bs, float* cs) {
  for (int i = 0; i <= n; ++i) {
    const float t = float(i) / float(n);
    const float w0 = (1 - t) * (1 - t), w2 = t * t, w1 = 2 * t * (1 - t);
    // P0 on the long edge, P1 the corner, P2 on the short edge.
    float b = w0 * k + w1 * 0 + w2 * 0;
    float c = w0 * 0 + w1 * 0 + w2 * kc;
    if (!bottom) b = 1 - b;
    if (!left) c = 1 - c;
    bs[i] = b;
    cs[i] = c;
  }
}

// The outline of the face side, collected for the shadow volume.
struct TSilhouette {
  V3 p[120];
  int n = 0;
  void add(const V3& v) {
    if (n < 120) p[n++] = v;
  }
};

void drawshadowvolume(const TSilhouette& sil) {
  if (sil.n < 3) return;
  double mv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  V3 eye[120], far[120];
  const V3 light{10, 10, 20};
  V3 centre{0, 0, 0};
  for (int i = 0; i < sil.n; ++i) {
    const V3& p = sil.p[i];
    eye[i] = {float(mv[0] * p.x + mv[4] * p.y + mv[8] * p.z + mv[12]),
              float(mv[1] * p.x + mv[5] * p.y + mv[9] * p.z + mv[13]),
              float(mv[2] * p.x + mv[6] * p.y + mv[10] * p.z + mv[14])};
    V3 d{eye[i].x - light.x, eye[i].y - light.y, eye[i].z - light.z};
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Three units reach below the table from any card; a longer volume only costs fill.
    const float s = len > 0 ? 3 / len : 0;
    far[i] = {eye[i].x + d.x * s, eye[i].y + d.y * s, eye[i].z + d.z * s};
    centre.x += eye[i].x, centre.y += eye[i].y, centre.z += eye[i].z;
  }
  centre = {centre.x / sil.n, centre.y / sil.n, centre.z / sil.n};
  // The outline's winding as the light sees it decides which side of each quad faces outwards.
  V3 nrm{0, 0, 0};
  for (int i = 0; i < sil.n; ++i) {
    const V3 &a = eye[i], &b = eye[(i + 1) % sil.n];
    nrm.x += (a.y - b.y) * (a.z + b.z);
    nrm.y += (a.z - b.z) * (a.x + b.x);
    nrm.z += (a.x - b.x) * (a.y + b.y);
  }
  const V3 tolight{light.x - centre.x, light.y - centre.y, light.z - centre.z};
  const float nl = nrm.x * tolight.x + nrm.y * tolight.y + nrm.z * tolight.z;
  const float nn = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y + nrm.z * nrm.z);
  const float ll = std::sqrt(tolight.x * tolight.x + tolight.y * tolight.y + tolight.z * tolight.z);
  // A card the light grazes edge-on casts no shadow worth a volume.
  if (nn <= 0 || std::abs(nl) < 0.02f * nn * ll) return;
  const float sgn = nl > 0 ? 1.0f : -1.0f;
  const bool frontpass = shadowfrontface != 0;
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Each side quad is kept in the pass that matches its facing.
  glBegin(GL_QUADS);
  for (int i = 0; i < sil.n; ++i) {
    const int j = (i + 1) % sil.n;
    const V3 &a = eye[i], &b = eye[j], &c = far[i];
    const V3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
    const V3 out{-sgn * (u.y * w.z - u.z * w.y), -sgn * (u.z * w.x - u.x * w.z), -sgn * (u.x * w.y - u.y * w.x)};
    const bool front = -(out.x * a.x + out.y * a.y + out.z * a.z) > 0;
    if (front != frontpass) continue;
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
    glVertex3f(far[j].x, far[j].y, far[j].z);
    glVertex3f(far[i].x, far[i].y, far[i].z);
  }
  glEnd();
  // The far cap closes the volume, so a pixel behind the whole volume (the room) counts to zero;
  // the near cap is the card itself and never lies in front of anything the card does not hide.
  // It faces away from the light.
  V3 farc{0, 0, 0};
  for (int i = 0; i < sil.n; ++i) farc.x += far[i].x, farc.y += far[i].y, farc.z += far[i].z;
  farc = {farc.x / sil.n, farc.y / sil.n, farc.z / sil.n};
  const bool farfront = sgn * (nrm.x * farc.x + nrm.y * farc.y + nrm.z * farc.z) > 0;
  if (farfront == frontpass) {
    glBegin(GL_POLYGON);
    for (int i = 0; i < sil.n; ++i) glVertex3f(far[i].x, far[i].y, far[i].z);
    glEnd();
  }
  glPopMatrix();
}

} // namespace


TCardMesh cardmesh(int32_t stack, int32_t index, float corner) {
  const int32_t d = framework::appoptions().detail3d;
  TCardMesh r;
  r.corner = d == 1 ? corner / 2 : corner;
  static const int rowsby[6] = {4, 1, 2, 4, 6, 8};
  r.rows = d >= 1 && d <= 5 ? rowsby[d] : 4;
  r.corners = d >= 1 && d <= 5 ? d : 4;
  const TGameType g = game();
  if (g == gtSkat || (g == gtBlackjack && stack < 10)) r.rows = std::max(r.rows, 4);
  if (framework::gamemode == 0) r.rows += 2, r.corners += 1;
  bool flying1 = false;
  const TTableCard* card = nullptr;
  if (stack >= 1 && stack <= STACKCOUNT && index >= 1 && index <= HANDMAX) {
    card = &spieler[stack].k[index];
    flying1 = card->flight.moving && card->flight.mode == 1;
  }
  if (lowdetailpass && !(renderstate == 2 && stack == 1) && !flying1) {
    r.rows = std::min(r.rows, framework::appoptions().effectslow ? 2 : 3);
    r.corners = std::min(r.corners, 2);
  }
  if ((stack == 1 || stack == 11) && r.rows > 1) r.rows += 1;
  if ((stack == 1 || stack == 11) && r.corners > 1) r.corners += 1;
  const int32_t flightbase = g == gtWar ? 3 : 10;
  const bool resting = !card || !card->flight.moving;
  if (resting && stack >= 1 && (stack > flightbase || isfacedownpile(stack))) r.rows = 1;
  if (resting && stack == 11 && card && index < spieler[11].anz) r.corners = std::min(r.corners, 4);
  return r;
}

void texwindow(int32_t tex, float& s0, float& s1) {
  s0 = 0;
  s1 = 1;
  if (tex <= 0 || tex == tex_s0) return;
  for (int k = 0; k < 10; ++k)
    if (tex == tex_backs[k] || tex == tex_backsr[k]) return;
  const TGameType g = game();
  const int32_t deck = envparam.deckpicture;
  s0 = 0.05f, s1 = 0.94f;
  if (g == gtRomme || g == gtCanasta || g == gtGinRummy) s0 = 0.06f, s1 = 0.93f;
  else if (g == gtSchafkopf && deck == 2) s0 = 0.07f, s1 = 0.92f;
  else if (g == gtSchafkopf && deck == 3) s0 = 0.04f, s1 = 0.95f;
  else if (g == gtDoppelkopf && deck == 2) s0 = 0.04f, s1 = 0.95f;
}

void drawcard(int32_t tex, bool sideways, bool backside, float x, float y, float z, float width, float height,
              float corner, float bend, float bendtaper, float tilt, float roll, float turn, int32_t,
              int32_t stack, int32_t index, bool highlight) {
  (void)highlight;
  const TGameType g = game();
  const int32_t flightbase = g == gtWar ? 3 : 10;
  const float scale = tablegame ? tablegs->cardscale : 1.0f;
  width = width * scale * 0.99f;
  height = height * scale * 0.87f;
  if (index < 0) renderstate = 0;
  const TCardMesh shape = cardmesh(stack, index, corner);
  corner = shape.corner;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Both sides are drawn as separate calls; the mesh's winding differs between band and ends.
  glDisable(GL_CULL_FACE);

  const TTableCard* card = nullptr;
  if (stack >= 1 && index >= 1) card = &stackof(stack).k[index];
  else if (stack <= -1 && index >= 1) card = &stackof(stack).k[index];
  const TFlight* fl = card && card->flight.moving ? &card->flight : nullptr;
  const bool selecting = pickflag != 0 || renderstate == 1;
  const bool mirrored = renderstate == 4;

  TMeshCtx m{};
  m.sideways = sideways;
  m.stack = stack;
  m.F = 1;
  m.e = 1;
  m.untextured = selecting || tex == 0;
  if (selecting) {
    glDisable(GL_TEXTURE_2D);
  } else if (tex != 0) {
    if (mirrored && stack >= 2 && stack <= players() && envparam.ref_weg < 56) {
      for (int k = 1; k <= 9; ++k)
        if (tex == tex_backs[k] && tex_backsr[k] > 0) tex = tex_backsr[k];
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GLuint(tex));
    glColor4f(1, 1, 1, 1);
  } else {
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_ZERO, GL_ONE);
  }
  glLoadName(GLuint(pickname));
  texwindow(selecting ? 0 : tex, m.s0, m.s1);

  // Side light: the hands are lit from the side, table stacks not.
  const int32_t np = tablegame && tablegame->playercount > 0 ? tablegame->playercount : players();
  m.L = seatstack(stack, np) ? 1.0f : 0.0f;
  if (fl) {
    const int32_t to = fl->tostack;
    const bool tohand = (to >= 1 && to <= np) || (to <= -1 && to >= -np);
    if (tohand && to != stack && to != -stack) m.L = fl->progress;
    else if (seatstack(stack, np)) m.L = to == -stack ? 1.0f : 1 - fl->progress;
    m.flyingtotable = stack == 1 && (to == 11 || to == 12 || to == 13);
  }
  m.mode = selecting ? 2 : renderstate == 2 ? 3 : mirrored ? 1 : tex == 0 ? 3 : 0;
  if (stack == 14 && !mirrored) m.mode = 2;
  // The normal pass is lit, except the one-card display.
  if (m.mode == 0 && stack != 14) glenable(GL_LIGHTING);
  else glDisable(GL_LIGHTING);
  if (mirrored) {
    const float refl = envparam.reflection / 99.0f;
    const float rw = envparam.ref_weg > 0 ? float(envparam.ref_weg) : 45.0f;
    float hgt = (z - y) / rw / 2.4f;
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
    m.refl = refl;
    float cap = 1;
    if (g == gtBlackjack) cap = stack == 1 ? 0.08f : 0.4f;
    if (g == gtMaumau && stack == 12) cap = 0.3f;
    if ((g == gtGoFish || g == gtOldMaid) && (stack == 12 || (fl && fl->tostack == 12))) cap = 0.08f;
    if (fl && fl->tostack == -1) cap = 0.1f;
    m.refl = std::min(m.refl, cap);
  }

  // Flight values join the resting ones; a card turning over blends the two stack frames.
  TPlacement frame = index < 0 ? TPlacement{} : stackframe(stack);
  if (fl) {
    x += fl->fx, y += fl->fy, z += fl->fz;
    tilt += fl->ra, roll += fl->rb, turn += fl->rc;
    bend += fl->ffan1;
    bendtaper += fl->ffan0;
    if (fl->mode == 2 || fl->mode == 3 || fl->mode == 6) {
      const float p = std::min(1.0f, fl->progress);
      const float f = p < 0.2f ? 0 : (p - 0.2f) / 0.8f;
      const float f1 = std::min(1.0f, 1.5f * f);
      const float fp = fl->flightcode >= 2056 && fl->flightcode < 4112 ? f1 : f;
      const TPlacement a = stackframe(fl->fromstack), b = stackframe(fl->tostack);
      auto mix = [](float u, float v, float t) { return u + (v - u) * t; };
      const float fa = fl->flightcode >= 2056 ? f1 : f;
      frame = {mix(a.x, b.x, fp), mix(a.y, b.y, fp), mix(a.z, b.z, fp),
               mix(a.a, b.a, fa), mix(a.b, b.b, fa), mix(a.c, b.c, fa)};
      sideways = fl->ffanned != 0;
      m.sideways = sideways;
    }
  }
  m.bend = bend;
  m.taper = bendtaper;

  // Transform chain.
  setcamera();
  glTranslatef(-1.196f, -0.285f, -2.6f);
  if (mirrored) {
    glRotatef(isseitlich() ? -65.0f : isvonoben() ? -119.5f : -70.0f, 1, 0, 0);
    glRotatef(9.6f, 1, 0, 0);
    glTranslatef(0.003f, 0, -0.006f);
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    // The frame now lies in the table plane; flipping its normal mirrors the scene in the cloth.
    mv[8] = -mv[8], mv[9] = -mv[9], mv[10] = -mv[10];
    glLoadMatrixd(mv);
    backside = !backside;
  }
  if (fl && fl->stage == 1 && fl->progress > 0.2f) {
    const float p = fl->progress;
    const float u = (p - 0.2f) * 1.25f * 3.14f;
    const TPlacement src = stackframe(fl->fromstack);
    const float a = -std::sin(u) * (600 + src.z) / 1.5f * (1.5f - p);
    glTranslatef(std::sin(u) * (620 - src.x) / 3 * (1.5f - p) / 502, -0.25f * a / 502, a / 502);
  }
  glRotatef(35, 1, 0, 0);
  if (mirrored) glTranslatef(-0.008f, 1.105f, -0.02f);
  glTranslatef(frame.x / 502, -frame.y / 502, frame.z / 502);
  glRotatef(frame.a - 10, 1, 0, 0);
  glRotatef(frame.b + 6, 0, 1, 0);
  glRotatef(frame.c, 0, 0, 1);
  if (fl) glTranslatef(0, -fl->shift2 / 502, 0);
  glTranslatef((width / 2 + x) / 502, -(height / 2 + y) / 502, z / 502);

  // The pivot lies below the card: table cards turn about it before their rotations, hand cards after.
  const float pivot = 0.65f * height / 502;
  float before = 0, after = 0;
  const bool fromtable = fl && std::abs(fl->fromstack) > flightbase;
  const bool totable = fl && std::abs(fl->tostack) > flightbase;
  const bool ontable = std::abs(stack) > flightbase;
  if (!fl) {
    if (ontable) before = 1;
    else if (stack != -1) after = 1;
  } else {
    const float t = std::min(1.0f, 2 * fl->progress);
    if (fromtable && totable) before = 1;
    else if (!fromtable && !totable) after = 1;
    else if (fromtable) before = 1 - t, after = t;
    else before = t, after = 1 - t;
  }
  if (before > 0) glTranslatef(0, pivot * before, 0);
  glRotatef(turn, 0, 0, 1);
  glRotatef(tilt, 1, 0, 0);
  glRotatef(roll, 0, 1, 0);
  if (fl && fl->dealorder > 0) {
    const float s = std::sin(PI * fl->progress);
    glTranslatef(0, 0, -s * s * 0.65f * height / 502 * float(fl->dealorder) / 14);
  }
  if (after > 0) glTranslatef(0, pivot * after, 0);
  if (backside) glRotatef(180, 0, 1, 0);
  const float e1 = fl ? fl->shift1 : 0;
  glTranslatef(-width / 2 / 497, -(height + e1) / 2 / 497, 0);

  m.w = width / 497;
  m.h = height / 497;
  m.back = backside;

  // Mesh: rounded ends and a band of rows between them.
  const float k = corner / 100;
  const float kc = m.sideways ? k * (m.w > 0 ? m.h / m.w : 1) : k * (m.w > 0 ? m.h / m.w : 1);
  const int n = shape.corners;
  const int rows = shape.rows;
  // Columns across the card: the left corner curve, the band's columns (a sideways card bends
  // across, so it needs them), the right corner curve; each with its outer end coordinate.
  float lb[8], lc[8], rb[8], rc[8];
  cornercurve(n, k, std::min(0.5f, kc), true, true, lb, lc);
  cornercurve(n, k, std::min(0.5f, kc), true, false, rb, rc);
  float colc[40], colb[40];
  int cols = 0;
  for (int i = 0; i <= n; ++i) colc[cols] = lc[i], colb[cols++] = lb[i];
  const int inner = m.sideways ? rows : 1;
  for (int j = 1; j < inner; ++j) {
    const float c0 = lc[n], c1 = rc[n];
    colc[cols] = c0 + (c1 - c0) * float(j) / float(inner), colb[cols++] = 0;
  }
  for (int i = n; i >= 0; --i) colc[cols] = rc[i], colb[cols++] = rb[i];
  const int bandrows = m.sideways ? 1 : rows;

  if (renderstate != 2) {
    for (int r = 0; r < bandrows; ++r) {
      const float b0 = k + (1 - 2 * k) * float(r) / float(bandrows);
      const float b1 = k + (1 - 2 * k) * float(r + 1) / float(bandrows);
      glBegin(GL_QUAD_STRIP);
      for (int j = 0; j < cols; ++j) {
        emit(m, b0, colc[j]);
        emit(m, b1, colc[j]);
      }
      glEnd();
    }
    for (int end = 0; end < 2; ++end) {
      glBegin(GL_QUAD_STRIP);
      for (int j = 0; j < cols; ++j) {
        emit(m, end == 0 ? k : 1 - k, colc[j]);
        emit(m, end == 0 ? colb[j] : 1 - colb[j], colc[j]);
      }
      glEnd();
    }
  } else {
    // The outline: bottom end, right edge, top end, left edge.
    TSilhouette sil;
    for (int j = 0; j < cols; ++j) sil.add(meshpoint(m, colb[j], colc[j]));
    for (int r = 1; r < bandrows; ++r) sil.add(meshpoint(m, k + (1 - 2 * k) * float(r) / float(bandrows), 1));
    for (int j = cols - 1; j >= 0; --j) sil.add(meshpoint(m, 1 - colb[j], colc[j]));
    for (int r = bandrows - 1; r >= 1; --r) sil.add(meshpoint(m, k + (1 - 2 * k) * float(r) / float(bandrows), 0));
    drawshadowvolume(sil);
  }

  glDepthFunc(GL_LEQUAL);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
}

} // namespace cardtable
