// The UI overlay over the table: the panels and frames of all visible dialogs and their elements,
// in three passes (ordinary, modal, then the start-up and frame-rate panels on top).
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/atlascells.h"
#include "framework/quadbatch.h"
#include "framework/tessera.h"
#include "framework/ui.h"
#include "framework/textureupload.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace framework {

void TTSRApplication::drawui(int32_t dialog) { drawdialogs(dialog); }

namespace {
// The overlay's units from the left to the right edge of the 4:3 area.
constexpr float OVERLAYWIDTH = 809;

bool widewindow(const TTSROptions& o) { return o.aspect169 || o.aspect1610 || o.aspectfree; }

// On wide windows the 4:3 area spans the window: the overlay is stretched across by f, which the
// dialogs' layout (widths and positions times 1/f) and the texts take back, so that every dialog keeps
// the shape it has in a 4:3 window.
TTSRApplication::TOverlayViewport wideviewport(int32_t W, int32_t H) { return {0, W, H}; }
} // namespace

TTSRApplication::TOverlayViewport TTSRApplication::overlayviewport() const {
  if (widewindow(appopt)) return wideviewport(width(), height());
  return {viewportx, viewportw, viewporth};
}

TTSRApplication::TOverlaySpan TTSRApplication::overlayspan() const {
  const TOverlayViewport v = overlayviewport();
  TOverlaySpan span;
  if (v.width <= 0 || v.height <= 0 || width() <= 0) return span;
  const float perpixel = OVERLAYWIDTH / static_cast<float>(v.width);
  // The viewport clips what lies past it, so the span never leaves the 4:3 area.
  span.left = std::max(0.0f, static_cast<float>(-v.x) * perpixel);
  span.right = std::min(OVERLAYWIDTH, static_cast<float>(width() - v.x) * perpixel);
  span.stretch = static_cast<float>(v.width) / static_cast<float>(v.height) * 3.0f / 4.0f;
  return span;
}

void TTSRApplication::wideprojection() {
  const TOverlayViewport v = overlayviewport();
  glViewport(v.x, 0, v.width, v.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  tableperspective(4.0 / 3.0); // the overlay is laid out in the 4:3 view
  glMatrixMode(GL_MODELVIEW);
  // The viewport stretches everything across by its stretch, the window's widening and the 4:3 area's
  // spreading over more than the window together: glyphs are made as much narrower, so a text has the
  // shape and the width on screen it has in a 4:3 window, and measures what it is drawn.
  if (!wideapplied) {
    plainuiscale = uiscale;
    uiscale = uiscale / overlayspan().stretch;
  }
  wideapplied = 1;
}

float TTSRApplication::drawnmeasure(const std::string& text, int32_t font) const {
  const int32_t kept = currentfont;
  currentfont = font;
  float w = textwidth(text, false);
  currentfont = kept;
  // Outside the drawing a wide window's narrower glyphs are not applied yet.
  if (!wideapplied && widewindow(appopt)) w /= overlayspan().stretch;
  return w;
}

float TTSRApplication::drawnuiscale() const {
  return !wideapplied && widewindow(appopt) ? uiscale / overlayspan().stretch : uiscale;
}

void TTSRApplication::restoreprojection() {
  glViewport(viewportx, viewporty, viewportw, viewporth);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  tableperspective(projaspect);
  glMatrixMode(GL_MODELVIEW);
  uiscale = plainuiscale; // a window made 4:3 again shows its texts as before
  wideapplied = 0;
}

namespace {
// One strip of a dialog frame from the atlas's right quarter, or the title band (s = t = -1).
// side is the width of the left and right strips, which the top and bottom strips mitre into.
void framestrip(float x, float y, float width, float s, float t, float height, float a, float side = 3) {
  glLoadIdentity();
  glTranslatef(-0.635f, 0.476f, -1.5f);
  glTranslatef(x / 637, -y / 637, 0);
  glTranslatef(0, 0, -0.005f);
  const float w = width / 639, h = height / 639;
  if (s == -1 && t == -1) {
    beginprimitive(GL_QUAD_STRIP);
    const float xs[3] = {0, w / 2, w}, us[3] = {elemcell::titleu0, (elemcell::titleu0 + elemcell::titleu1) / 2,
                                                 elemcell::titleu1};
    const float alphas[3] = {0.3f, 0.7f, 0.3f};
    for (int i = 0; i < 3; ++i) {
      const float inset = i == 0 ? 0.012f : i == 2 ? -0.012f : 0;
      glColor4f(1, 1, 1, 0);
      glTexCoord2f(us[i], elemcell::titlev1);
      glVertex2f(xs[i] + inset, 0);
      glColor4f(1, 1, 1, alphas[i] * a);
      glTexCoord2f(us[i], elemcell::titlev0);
      glVertex2f(xs[i], -h);
    }
    glEnd();
    return;
  }
  const elemcell::texrect r = elemcell::framestriprect(s, t);
  // The inner edge is shortened so that the four strips meet in mitred corners.
  float lx0 = 0, lx1 = w, ux0 = 0, ux1 = w, ly0 = -h, ly1 = -h, uy0 = 0, uy1 = 0;
  const float m = 0.0047f, mx = m * side / 3;
  if (s > 0.5f && t < 0.5f) { lx0 += mx; lx1 -= mx; }          // top strip: lower edge
  else if (s > 0.5f && t > 0.5f) { ux0 += mx; ux1 -= mx; }     // bottom strip: upper edge
  else if (s < 0.5f && t > 0.5f) { uy1 -= m; ly1 += m; }       // left strip: right edge
  else { uy0 -= m; ly0 += m; }                                 // right strip: left edge
  const TQuadCorner quad[4] = {{lx0, ly0, 0, r.u0, r.v0}, {lx1, ly1, 0, r.u1, r.v0}, {ux1, uy1, 0, r.u1, r.v1},
                               {ux0, uy0, 0, r.u0, r.v1}};
  overlayquads.add(quad);
}
// The four strips of a frame round (x, y, W, H).
void frameedges(float x, float y, float W, float H, float side, float a) {
  framestrip(x, y, W + side, 0.55f, 0.05f, 3, a, side);
  framestrip(x, y + H - 3, W + side, 0.55f, 0.55f, 3, a, side);
  framestrip(x, y, side, 0.05f, 0.55f, H + 2, a, side);
  framestrip(x + W - side, y, side, 0.05f, 0.05f, H + 2, a, side);
}

void framebegin(int32_t atlas, float a) {
  glEnable(GL_TEXTURE_2D);
  bindtexture(static_cast<uint32_t>(atlas));
  glColor4f(1, 1, 1, 0.8f * a);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
}

void frameend(bool nolighting) {
  if (!nolighting) glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
}
} // namespace

int32_t dialogframewidth(int32_t width) { return platform::pround(1.008 * width) + 6; }

int32_t titlebandheight(const TTSRDialog& dlg) {
  // A large title's letters start this far below its label's y; the band's bright lower edge keeps
  // a little room above them.
  constexpr int32_t TITLETOP = 6, ROOM = 3, BANDTOP = 3, LOWEST = 8;
  if (dlg.count < 1) return TITLEBAND;
  const TTSRElement& title = dlg.el(1);
  if (title.kind != ekLabel || title.textscale <= 1.5f || title.caption.find_first_not_of(' ') == std::string::npos)
    return TITLEBAND;
  return std::clamp(title.y + TITLETOP - ROOM - BANDTOP, LOWEST, TITLEBAND);
}

void TTSRApplication::drawdialogframe(int32_t x, int32_t y, int32_t W, int32_t H, uint8_t, uint8_t titled,
                                      uint8_t edges, float a, int32_t band) {
  framebegin(tex_elem, a);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(W), fh = static_cast<float>(H);
  if (edges) frameedges(fx, fy, fw, fh, 3, a);
  if (titled) framestrip(fx + 3, fy + 3, fw - 6, -1, -1, static_cast<float>(band), a);
  frameend(appopt.nolighting);
}

void TTSRApplication::drawwindowframe() {
  // As round a 4:3 window (2 units past its left edge, 1 above its top), from whatever part of the
  // 4:3 area the window shows, with side strips as wide on screen as the top one is high.
  const TOverlaySpan span = overlayspan();
  const float unit = 1 / span.stretch;
  framebegin(tex_elem, 1.0f);
  frameedges(span.left - 2 * unit, -1, span.right - span.left + 4 * unit, 609, 3 * unit, 1.0f);
  frameend(appopt.nolighting);
}

void TTSRApplication::drawdialogs(int32_t only) {
  if (!hascontext()) return;
  if (widewindow(appopt)) wideprojection();
  // The overlay lies over everything in the order it is drawn: no depth is tested or written.
  const bool depthtested = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);

  const uint32_t now = platform::gettickcount();
  if (hoverstart == 0) hoverstart = now;
  if (hoverseen == 0) hoverstart = 0;
  hoverseen = 0;
  blinkms += static_cast<int32_t>(now - blinktick);
  blinktick = now;
  if ((blinkon && blinkms > 500) || (!blinkon && blinkms > 300)) {
    blinkon = !blinkon;
    blinkms = 0;
  }

  const int32_t fps = appopt.di_tsrfps;
  if (only == 0) overlayquads.open();
  for (int pass = 1; pass <= 3; ++pass) {
    for (int32_t d = 1; d <= diags.count; ++d) {
      if (only != 0 && d != only) continue;
      TTSRDialog& dlg = dialog(d);
      const bool inpass = pass == 1 ? !dlg.modal && d != 3 : pass == 2 ? dlg.modal && d != fps && d != 3 : d == fps || d == 3;
      if (!inpass) continue;
      const bool fading = isfadevisible(dlg.fade);
      bool drawn = (dlg.enabled && dlg.visible) || fading;
      if ((dlg.name == "#" || (dlg.modal && d != curdialog)) && !fading) drawn = false;
      if (!drawn) continue;
      if (only != 0 || d != di_letzterstich) drawpanel(d);
      if (only == 0) drawelements(d);
    }
  }

  if (windowed && only == 0) drawwindowframe();
  overlayquads.close();
  glDepthFunc(GL_LEQUAL);
  if (depthtested) glEnable(GL_DEPTH_TEST);
  if (wideapplied) restoreprojection();
}

namespace {
constexpr int32_t DEFAULTSTYLE = 1;
constexpr float PANELSHEEN = 0.3f, PANELFOOT = 0.75f; // the top's share of "Border 1", the foot's darkening

// The "Default" style gives bordered panels (the menus) a light from above instead of one flat colour.
bool shadedpanel(const TTSROptions& o, int32_t border) { return o.windowstyle == DEFAULTSTYLE && border >= 1; }

// The panel's quad from the top, a little of the upper colour mixed in, to a darker foot.
void drawshadedquad(int32_t w, int32_t h, const TTSRColour& c, const TTSRColour& upper, float A) {
  const auto mix = [&](float a, float b) { return a + (b - a) * PANELSHEEN; };
  const float W = w / 497.0f, H = -h / 497.0f;
  const float top[4] = {mix(c.r, upper.r), mix(c.g, upper.g), mix(c.b, upper.b), c.a * A};
  const float foot[4] = {c.r * PANELFOOT, c.g * PANELFOOT, c.b * PANELFOOT, c.a * A};
  const TQuadCorner quad[4] = {{0, 0}, {0, H}, {W, H}, {W, 0}};
  const float colours[4][4] = {{top[0], top[1], top[2], top[3]},
                               {foot[0], foot[1], foot[2], foot[3]},
                               {foot[0], foot[1], foot[2], foot[3]},
                               {top[0], top[1], top[2], top[3]}};
  overlayquads.add(quad, 4, colours);
}
} // namespace

void TTSRApplication::drawpanel(int32_t d) {
  TTSRDialog& dlg = dialog(d);
  const float A = dlg.fade.alpha;
  const int32_t w = dlg.width, h = dlg.height, b = dlg.border;
  const float x = dlg.x, y = dlg.y;

  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  if (!uiblendingoff) glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Moves the panel sideways while a right-hand dialog fades.
  const float slide = static_cast<float>(slideoffset(d, x + w / 2.0f < 380, A));
  glTranslatef(-0.803f, 0.605f, -1.9f);
  glTranslatef(x / 502, -y / 502, 0);

  dlg.colour = dlg.modal && d != curdialog ? appopt.colborder1 : appopt.colborder2;
  glColor4f(dlg.colour.r, dlg.colour.g, dlg.colour.b, dlg.colour.a * A);

  if (appopt.windowstyle == 4) {
    drawsurface(0, 160, 110, x + slide, y, static_cast<float>(w), static_cast<float>(h), A, 0,
                d == messagedialog ? -d : d);
  } else if (dlg.background == -1) {
    glTranslatef(0.0548f, -0.0156f, 0);
    drawcurvedpanel(1, static_cast<int32_t>(x), static_cast<int32_t>(y), w, h, A);
  } else if (appopt.windowstyle == 3 && b >= 1) {
    drawcurvedpanel(0, static_cast<int32_t>(x), static_cast<int32_t>(y), w, h, A);
  } else if (appopt.windowstyle == 2 && b >= 1) {
    drawframe(-7, dlg.x, 0, dlg.x == 480 ? w + 100 : w, h, 3 * b, A, 0);
  } else if (dlg.background > 0) {
    glEnable(GL_TEXTURE_2D);
    bindtexture(static_cast<uint32_t>(dlg.background));
    glColor4f(1, 1, 1, dlg.colour.a);
    const TQuadCorner quad[4] = {{0, -h / 497.0f, 0, 0, 0}, {w / 497.0f, -h / 497.0f, 0, 1, 0}, {w / 497.0f, 0, 0, 1, 1},
                                 {0, 0, 0, 0, 1}};
    overlayquads.add(quad);
  } else if (shadedpanel(appopt, b)) {
    drawshadedquad(w, h, dlg.colour, appopt.colborder1, A);
  } else {
    const TQuadCorner quad[4] = {{0, 0}, {0, -h / 497.0f}, {w / 497.0f, -h / 497.0f}, {w / 497.0f, 0}};
    overlayquads.add(quad);
  }
  glDisable(GL_BLEND);
  if (!appopt.wireframe) glEnable(GL_TEXTURE_2D);
  if (!appopt.nolighting) glEnable(GL_LIGHTING);

  // A shaded menu panel wears the frame of the style's framed dialogs, without their title band.
  if ((dlg.framed || shadedpanel(appopt, b)) && w != 0 && h != 0) {
    const bool titled = dlg.framed && !dlg.name.empty() && dlg.name[0] != '#';
    drawdialogframe(static_cast<int32_t>(x + slide), static_cast<int32_t>(y), dialogframewidth(w),
                    platform::pround(1.01 * h), 0, titled, 1, A, titlebandheight(dlg));
  }
}

void TTSRApplication::drawelements(int32_t d) {
  TTSRDialog& dlg = dialog(d);
  const float slide = static_cast<float>(slideoffset(d, dlg.x + dlg.width / 2.0f < 380, dlg.fade.alpha));
  for (int sub = 1; sub <= 2; ++sub) {
    for (int32_t e = 1; e <= dlg.count; ++e) {
      TTSRElement& el = dlg.el(e);
      const bool frames = el.kind == ekGroup || el.kind == ekTabs;
      if ((sub == 1) != frames) continue;
      if (el.caption == "_" || el.kind == ekTextBlock || el.kind == ekValue) continue;
      if (!el.visible && !isfadevisible(el.fade)) continue;
      const float a = el.enabled ? el.fade.alpha : el.fade.alpha / 2;
      float X = dlg.x + slide + el.x;
      const float Y = static_cast<float>(dlg.y + el.y);
      if (el.kind == ekButton) currentfont = BUTTONFONT;
      else if (el.kind == ekGroup || (e == 1 && el.textscale >= 1.0f)) currentfont = 0;
      else currentfont = LABELFONT;
      if (el.kind == ekImage && el.style == stMenuImage && dlg.height > 359 && appopt.windowstyle == 3)
        X = X - static_cast<float>(platform::pround(36 * std::sin(3.14159 * (dlg.y + el.y) / 600))) + 10;
      if (focusshown && focuselement == e && focusdialog == d) el.mousestate = 1;
      const int32_t s = !el.enabled || (dlg.modal && d != curdialog) ? 3 : el.mousestate;
      drawelement(d, e, X, Y, a, s);
    }
  }
}

} // namespace framework
