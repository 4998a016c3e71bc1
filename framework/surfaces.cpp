// Surface panels: nine-slice pictures for dialog backgrounds, bars, slide-in panels and boxes, with
// the frosted-glass blur of what lies behind them; and the layout hooks of the long lists.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/host.h"
#include "framework/quadbatch.h"
#include "framework/tessera.h"
#include "framework/ui.h"
#include "framework/textureupload.h"
#include "platform/files.h"
#include "platform/sysutils.h"

namespace framework {

namespace {
constexpr float SCENESCALE = 0.0015698588f; // scene units per overlay unit
}

// A picture without a file leaves its handle as it was and is no error; drawsurface paints plain,
// untextured quads where the handle is not above 0.
bool TTSRApplication::loadsurfaces() {
  for (int n = 0; n <= 11; ++n) {
    const std::string file = basefolder + "/data/tessera/surface" + std::to_string(n) + ".bmp";
    if (platform::fileexists(file)) loadtexture(surfaces[n], file, 0, false);
  }
  return true;
}

// Chooses the picture, the corner sizes and two rectangles: x, y, width and height for the panel,
// gx, gy, gw and gh for the blurred glass behind it. The order of the cases decides: bars at the
// top or bottom edge first, then side panels, then boxes; what fits none keeps the default look.
// The last test, for small boxes, overrides them all.
TSurfaceChoice TTSRApplication::choosesurface(float x, float y, float width, float height, int32_t dialogarg,
                                             float alpha) {
  TSurfaceChoice c;
  const float f = aspectfactor();
  const int32_t d = std::abs(dialogarg);
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.gx = x;
  c.gy = y;
  c.gw = width;
  c.gh = height;
  // The glass is drawn in from the edges of larger panels; smaller ones keep it at full size
  // unless a case below sets it anew.
  if (f * width > 92 && height > 147.2f) {
    c.gx = x + 9;
    c.gy = y + 11;
    c.gw = width - 18;
    c.gh = height - 22;
  }
  const bool isdialog = d >= 1 && d <= diags.count;
  if (y + height <= 34.96f || y >= 568.04f) {
    c.look = 9;
    if (y < 568.04f) {
      c.cornerwidth = 38;
      c.cornerheight = 18;
    } else {
      c.cornerwidth = c.cornerheight = 20;
    }
  } else if (isdialog && d != 43 && d >= 3 && dialog(d).basex + dialog(d).basewidth > 800 && dialog(d).basex > 400 &&
             dialog(d).basex < 520) {
    // A side panel reaches from -10 to 610 and so past both ends of the 607 units of overlay
    // height; its width is divided by the aspect factor.
    c.y = -10;
    c.height = 620;
    c.x = x + static_cast<float>(slideoffset(dialogarg, x + width / 2 < 380, alpha));
    c.width = 360 / f;
    c.look = 8;
    c.cornerwidth = 100;
    c.cornerheight = 120;
    c.wide = true;
    c.gx = c.x;
    c.gy = -10;
    c.gw = c.width;
    c.gh = 620;
  } else if (0.75f * f * width + height < 772.8f || (d != 0 && d == messagedialog)) {
    // With an aspect factor of 1, a box of 600 x 190 gives 450 + 190 = 640 and comes here, while
    // 800 x 600 gives 1200 and does not.
    c.look = 10;
    c.cornerwidth = 80;
    c.cornerheight = 70;
    if ((d != 0 && (d == di_spielliste || d == di_helppanel || d == di_tutorialpanel || d == di_gamemessage)) ||
        height >= 386.4f || (d != 0 && d == messagedialog && x > 308)) {
      // Each of these shifts changes y and height by opposite amounts, so the bottom edge stays. A
      // box at y 200 with height 190 that moves down by 45 becomes 245 and 145, still ending at
      // 390.
      c.y -= 7;
      c.height += 7;
    } else if (d != 0 && d == messagedialog) {
      c.y += 29;
      c.height -= 29;
    } else if (height > 160) {
      c.y += 45;
      c.height -= 45;
    }
    c.gx = c.x + 6;
    c.gy = c.y + 8;
    c.gw = c.width - 12;
    c.gh = c.height - 16;
  }
  // Comes after the cases because it replaces the glass they set. For look 8 the right edge stays
  // and only the left one moves in by 9.
  if (c.look == 9) {
    c.gx = c.x + 3;
    c.gy = c.y + 3;
    c.gw = c.width - 6;
    c.gh = c.height - 6;
  } else if (c.look == 8) {
    c.gx = c.x + 9;
    c.gw = c.width - 9;
  }
  // A box of 100 x 30 passes (130 and 30), even where it was taken for a bar above. Its glass
  // rectangle stays as chosen.
  if (c.height + c.width <= 230 && c.height <= 34.96f) {
    c.look = 1;
    c.cornerwidth = c.cornerheight = 5;
  }
  return c;
}

// Draws a panel as nine slices around the current origin. Mode 0 lets choosesurface decide and
// puts the glass underneath first; any other mode names the look itself. With such a mode,
// dialogarg 1 or 2 is no dialog number: it asks for a larger scale and a shift by half the size,
// which is undone at the end.
bool TTSRApplication::drawsurface(int32_t mode, int32_t cornerwidth, int32_t cornerheight, float x, float y,
                                  float width, float height, float alpha, int32_t state, int32_t dialogarg) {
  if (!hascontext()) return true;
  const float f = aspectfactor();
  float s = SCENESCALE;
  int32_t look = mode;
  bool wide = false;
  const bool anchored = mode != 0 && (dialogarg == 1 || dialogarg == 2);

  if (anchored) {
    s = SCENESCALE * 1.45f;
    glTranslatef(width / 2 * s, -height / 2 * s, 0);
    if (dialogarg == 2) currentfont = 2;
  } else if (mode == 0) {
    const TSurfaceChoice c = choosesurface(x, y, width, height, dialogarg, alpha);
    look = c.look;
    cornerwidth = c.cornerwidth >= 0 ? c.cornerwidth : cornerwidth;
    cornerheight = c.cornerheight >= 0 ? c.cornerheight : cornerheight;
    x = c.x;
    y = c.y;
    width = c.width;
    height = c.height;
    wide = c.wide;
    float gx = c.gx, gy = c.gy, gw = c.gw, gh = c.gh;
    if (appopt.detail3d >= 3 && appopt.glversion >= 20) {
      // Keeps the glass on the overlay: a side panel's -10 and 620 become 0 and 607.
      if (gy < 0) gy = 0;
      if (gy + gh > 607) gh = 607 - gy;
      if (gx < 0) gx = 0;
      if (gx + gw > 807 * f) gw = 807 * f - gx;
      // Both the glass and the slices are drawn around their centre, so the origin goes to the
      // middle of the rectangle.
      setuiorigin(gx + gw / 2 + 1, gy + gh / 2 - 18.5f);
      drawglass(gx, gy, gw, gh, alpha);
    }
    s = SCENESCALE;
  }

  int passes = 1;
  if (look != 1 && look != 2 && look != 11) {
    setuiorigin(x + width / 2 + 1, y + height / 2 - 18.5f);
    // States 1 and 2 shift the picture by about 1.6 overlay units, in opposite directions.
    const float v = state == 1 ? 0.0025f : state == 2 ? -0.0025f : 0;
    glTranslatef(-v, v, 0);
    if (appopt.detail3d <= 4) passes = 2;
  }

  glColor4f(1, 1, 1, alpha);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  // Only the picture is exchanged at low detail; the texture coordinates below still go by look.
  const int32_t picture = appopt.detail3d <= 3 && (look == 0 || look == 10) ? 8 : std::clamp(look, 0, 11);
  if (surfaces[picture] > 0) bindtexture(static_cast<uint32_t>(surfaces[picture]));
  else glDisable(GL_TEXTURE_2D);

  // Overlay widths count times the aspect factor, as in choosesurface, so the corner width is
  // divided by it to keep its shape.
  const int32_t cw = platform::pround(cornerwidth / f);
  float cws = static_cast<float>(cw) * s, chs = static_cast<float>(cornerheight) * s;
  const float W = width * s, H = height * s;
  // Corners that would overlap shrink to half the panel in proportion: 40 x 20 corners on a width
  // of 60 become 30 x 15. Look 9 keeps them at two to one. The tests for 0 avoid a division by
  // zero.
  if (2 * cws > W) {
    cws = W / 2;
    chs = look == 9 ? cws / 2 : (cw != 0 ? static_cast<float>(cornerheight) * cws / static_cast<float>(cw) : 0);
  } else if (2 * chs > H) {
    chs = H / 2;
    cws = cornerheight != 0 ? (look == 9 ? 2.0f : 1.0f) * static_cast<float>(cw) * chs / static_cast<float>(cornerheight) : 0;
  }

  const float X[4] = {-W / 2, -W / 2 + cws, W / 2 - cws, W / 2};
  // With 0.5 twice, the corners take the picture's quarters and the middle column stretches its
  // centre line. A wide picture is cut into thirds instead.
  float U[4] = {0, 0.5f, 0.5f, 1};
  if (wide)
    for (int i = 0; i < 4; ++i) U[i] = static_cast<float>(i) / 3;
  if (look == 9 && y >= 562 && !wide) {
    U[1] = 0.2f;
    U[2] = 0.8f;
  }
  const float rows[4] = {-H / 2, -H / 2 + chs, H / 2 - chs, H / 2};
  float V[4] = {0, 0.5f, 0.5f, 1};
  // The picture of look 9 holds two bars, one in each half of its height: y above 500 reads 0.5 to
  // 1, others 0 to 0.5.
  if (look == 9)
    for (float& v : V) v = v / 2 + (y > 500 ? 0.5f : 0);

  GLint depthfunc = GL_LEQUAL;
  glGetIntegerv(GL_DEPTH_FUNC, &depthfunc); // the caller's, given back below
  for (int pass = 1; pass <= passes; ++pass) {
    if (pass == 2) {
      // The second pass makes the panel denser. At detail 4 a half-transparent texel at full alpha
      // covers 0.5 and then 0.15 of the rest, 0.575 together.
      const float k = appopt.detail3d <= 2 ? 0.8f : appopt.detail3d == 3 ? 0.5f : 0.3f;
      glColor4f(1, 1, 1, alpha * k);
    }
    if (renderstate == 3) glDepthFunc(GL_ALWAYS); // the reflection-map pass
    for (int j = 0; j < 3; ++j) {
      beginprimitive(GL_QUAD_STRIP);
      for (int i = 0; i < 4; ++i) {
        glTexCoord2f(U[i], V[j + 1]);
        glVertex3f(X[i], rows[j + 1], 0);
        glTexCoord2f(U[i], V[j]);
        glVertex3f(X[i], rows[j], 0);
      }
      glEnd();
    }
  }
  if (anchored) glTranslatef(-width / 2 * s, height / 2 * s, 0);
  glDepthFunc(static_cast<GLenum>(depthfunc));
  return true;
}

// Takes window pixels counted from the top, while GL counts from the bottom: in a window 600 high,
// py 100 and ph 200 start at y 300. The 10 extra pixels give the shifted samples of drawglass
// something to read.
void TTSRApplication::glasscopy(int32_t px, int32_t py, int32_t pw, int32_t ph) {
  overlayquads.flush(); // the copy takes what lies behind, collected quads included
  const int32_t Wp = width(), Hp = height();
  glReadBuffer(GL_BACK);
  bindeffecttexture(1);
  const int32_t w = std::min(Wp - px, pw + 10), h = std::min(Hp - py, ph + 10);
  const int32_t x = std::clamp(px, 0, Wp), y = std::clamp(Hp - (py + ph), 0, Hp);
  // A copy larger than the texture is a GL error and would copy nothing, hence the limits.
  if (w > 0 && h > 0 && effecttex[1]) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, std::min(w, effectw), std::min(h, effecth));
  glDrawBuffer(GL_BACK);
}

// Blurs by drawing the copied background over itself n times, each time shifted a little further
// along a spiral and fainter. The copy is renewed at step 1 and at every third step, so later
// steps blur what is blurred already.
void TTSRApplication::drawglass(float x, float y, float width, float height, float alpha) {
  if (width <= 10 || height <= 10 || !effecttex[1]) return;
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  const bool depthtested = glIsEnabled(GL_DEPTH_TEST); // off in the overlay, which must stay so
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  bindeffecttexture(1);
  const int32_t detail = appopt.detail3d;
  const int n = detail >= 5 ? 12 : detail == 4 ? 8 : 6;
  const float Wp = static_cast<float>(TForm::width()), Hp = static_cast<float>(TForm::height());
  const int32_t px = platform::pround(x * Wp / 810), py = platform::pround(y * Hp / 606.5);
  const int32_t pw = platform::pround(width * Wp / 810), ph = platform::pround(height * Hp / 606.5);
  // The texture is as large as the window: the copied block covers this share of it.
  const float tu = width / 810, tv = height / 606.5f;
  const float s = SCENESCALE;
  for (int i = 1; i <= n; ++i) {
    if (i == 1 || i % 3 == 0) {
      glColor4f(1, 1, 1, 1);
      glasscopy(px, py, pw, ph);
      bindeffecttexture(1);
    }
    const float t = static_cast<float>(i) / n;
    // With 6 steps the weight falls from 0.475 at the first to 0.1 at the last.
    glColor4f(1, 1, 1, alpha * (0.55f - 0.45f * t));
    // The angle makes 2.3 turns over all steps while the radius grows, which spreads the samples
    // instead of smearing them in one direction.
    const float a = t * 2 * 3.14159f * 2.3f;
    const float r = detail >= 5 ? (4 * t + 0.8f) * (n / 24.0f + 0.6f) : (4 * t + 0.8f) * (n / 24.0f + 0.7f) * 0.8f;
    const float du = std::sin(a) * s * r, dv = std::cos(a) * s * r;
    beginprimitive(GL_QUADS);
    glTexCoord2f(du, dv); glVertex3f(-width / 2 * s, -height / 2 * s, 0);
    glTexCoord2f(du + tu, dv); glVertex3f(width / 2 * s, -height / 2 * s, 0);
    glTexCoord2f(du + tu, dv + tv); glVertex3f(width / 2 * s, height / 2 * s, 0);
    glTexCoord2f(du, dv + tv); glVertex3f(-width / 2 * s, height / 2 * s, 0);
    glEnd();
  }
  glDisable(GL_TEXTURE_2D);
  if (depthtested) glEnable(GL_DEPTH_TEST);
}

// The shift is dropped while the help dialog is in front or fading. Otherwise the lift, scaled by
// the aspect factor, is taken off: shift 10 and lift 20 at factor 1 give -10.
int32_t TTSRApplication::listlimitshift() const {
  if (di_hilfe > 0 && di_hilfe <= diags.count) {
    const TTSRDialog& h = dialog(di_hilfe);
    if ((h.visible && curdialog == di_hilfe) || h.fade.phase == 1 || h.fade.phase == 2) return 0;
  }
  const TGameLook& look = host.gamelook();
  if (look.listlift == 0) return look.listshift;
  return look.listshift - platform::pround(look.listlift * aspectfactor());
}

void TTSRApplication::listcolumnx(int32_t& x, int32_t column) const {
  if (di_hilfe > 0 && di_hilfe <= diags.count) {
    const TTSRDialog& h = dialog(di_hilfe);
    if ((h.visible && curdialog == di_hilfe) || h.fade.phase == 1 || h.fade.phase == 2) return;
  }
  switch (host.gamelook().listcolumns) {
  case lcSkat:
    if (column == 5) x += 20;
    if (column == 1) x += 15;
    break;
  // Replaces x instead of nudging it as the other layouts do: columns 0, 1 and 2 come to -190, -15
  // and 70.
  case lcBlackjack: x = 85 * column - 100 - (column == 0 ? 90 : 0); break;
  case lcPlain:
    if (column == 1) x += 12;
    break;
  case lcNone: break;
  }
}

bool TTSRApplication::isblackjacklist() const {
  return di_spielliste > 0 && di_spielliste <= diags.count && dialog(di_spielliste).visible &&
         curdialog == di_spielliste && host.gamelook().blackjacklist;
}

} // namespace framework
