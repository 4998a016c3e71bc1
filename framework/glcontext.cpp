// The OpenGL context of the form: initial state, lights, projection, presenting, the driver probe
// and the two screen effects (reflection map, soft-shadow blur).
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/host.h"
#include "framework/tessera.h"
#include "framework/textureupload.h"
#include "platform/sysutils.h"

namespace framework {

// Written by setprojection and read by coveringview, so sprites follow the projection last set.
double projaspect = 4.0 / 3.0;
int32_t fieldofview = 47;
int32_t viewportx = 0, viewporty = 0, viewportw = 0, viewporth = 0;
int32_t swapintervalread = 0;
bool uiblendingoff = false;

namespace {
constexpr double FOURTHIRDS = 4.0 / 3.0;
constexpr double NEARPLANE = 1, FARPLANE = 50;
// Degrees in a radian: multiply to get degrees, divide to get radians.
constexpr double DEGREES = 180 / 3.14159265358979323846;
} // namespace

// Vertical angle in degrees. From 4:3 upwards it is three quarters of fieldofview, 35.25 for 47; a
// narrower shape opens it so that the width seen stays that of 4:3. At aspect 1.25 the
// half-angle's tangent grows from 0.3177 to 0.3389, which gives about 37.4 degrees.
double verticalfield(double aspect) {
  const double field = fieldofview * 3.0 / 4.0;
  // The negated test also catches NaN, which a plain aspect <= 0 would let through.
  if (!(aspect > 0) || aspect >= FOURTHIRDS) return field;
  const double halfheight = std::tan(field / 2 / DEGREES) * FOURTHIRDS / aspect;
  return 2 * std::atan(halfheight) * DEGREES;
}

// Multiplies onto the current matrix, so the caller selects the projection matrix and loads the
// identity first.
void tableperspective(double aspect) {
  if (!(aspect > 0)) aspect = FOURTHIRDS;
  gluPerspective(verticalfield(aspect), aspect, NEARPLANE, FARPLANE);
}

namespace {
// A sprite is placed in units of 1/637 from the top-left corner (SPRITELEFT, SPRITETOP) of the plane
// SPRITEDEPTH away, and sized in units of 1/639.
constexpr double PLACEUNIT = 637, SIZEUNIT = 639;
constexpr double SPRITELEFT = 0.635, SPRITETOP = 0.476, SPRITEDEPTH = 1.5;
constexpr double COVERMARGIN = 0.002; // a pixel or two beyond the view's edges

struct TSpan {
  double from, to; // plane units from the sprite corner, rightwards or downwards
};

// Position and size have different units, so the span is built about the centre: at 0 with size
// 639 the centre is 319.5 / 637 = 0.5016 and the half 0.5, giving 0.0016 to 1.0016.
TSpan spritespan(float at, float size) {
  const double centre = (at + size / 2.0) / PLACEUNIT, half = size / 2.0 / SIZEUNIT;
  return {centre - half, centre + half};
}

// The inverse of spritespan. The size comes first because the position is the centre less half of
// it.
void spanback(TSpan s, float& at, float& size) {
  size = static_cast<float>((s.to - s.from) * SIZEUNIT);
  at = static_cast<float>((s.from + s.to) / 2 * PLACEUNIT - size / 2.0);
}

// Only ever widens: an edge already beyond the view and its margin stays where it is.
TSpan grown(TSpan s, double from, double to) {
  return {std::min(s.from, from - COVERMARGIN), std::max(s.to, to + COVERMARGIN)};
}
} // namespace

// Measures the view on the sprite plane and stretches the sprite to reach its edges. At 4:3 with
// fieldofview 47 the half height is 1.5 * 0.3177 = 0.4766 and the half width 0.6354, so the view's
// top-left corner falls almost on the sprite origin.
TSpriteRect coveringview(TSpriteRect r) {
  const double aspect = projaspect > 0 ? projaspect : FOURTHIRDS;
  const double halfheight = SPRITEDEPTH * std::tan(verticalfield(aspect) / 2 / DEGREES);
  const double halfwidth = halfheight * aspect;
  const TSpan across = grown(spritespan(r.x, r.width), SPRITELEFT - halfwidth, SPRITELEFT + halfwidth);
  const TSpan down = grown(spritespan(r.y, r.height), SPRITETOP - halfheight, SPRITETOP + halfheight);
  spanback(across, r.x, r.width);
  spanback(down, r.y, r.height);
  return r;
}

namespace {
void light(GLenum l, GLenum what, float a, float b, float c, float d) {
  const GLfloat v[4] = {a, b, c, d};
  glLightfv(l, what, v);
}
} // namespace

void TTSRApplication::createglcontext(int32_t, int32_t) {
  desktopdepth = platform::screendepth();
  if (desktopdepth <= 8) {
    // The start-up restarts at the raised depth or reports the depth and ends.
    colourdeptherror = 1;
    colourdepthchanged = 0;
    // An 'X' here suppresses the depth change. 16 bits are tried before 32, and colourdepthchanged
    // stays 0 if neither mode is found or the change fails.
    if (argchar(2, 2) != 'X') {
      const int32_t sw = platform::screenwidth(), sh = platform::screenheight();
      if (fullscr.getmode(sw, sh, 16)) colourdepthchanged = setcolourdepth(16) ? 1 : 0;
      else if (fullscr.getmode(sw, sh, 32)) colourdepthchanged = setcolourdepth(32) ? 1 : 0;
    }
    return;
  }
  createcontext(24, 8);

  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glEnable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  light(GL_LIGHT0, GL_POSITION, -2, 4, 0, 1);
  light(GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 0.5f);
  light(GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 0.5f);
  light(GL_LIGHT0, GL_AMBIENT, 0.1f, 0.1f, 0.1f, 0.1f);
  glEnable(GL_LIGHT0);
  setlights();
  glDepthFunc(GL_LEQUAL);
  // Rows are read as tightly packed; with the default alignment of 4, three-byte pixels in a width
  // that is no multiple of 4 would come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  if (!appopt.wireframe) glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);

  // The OpenGL selectors of the options dialog (entry 1 = enabled).
  if (appopt.glcullface == 1) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
  if (appopt.gldepthtest == 1) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
  // Indexed by the selector. Entries 0 and 1 are fillers, since those values switch tracking off;
  // a value above 6 keeps the diffuse tracking set earlier.
  static const GLenum tracking[7] = {0, 0, GL_EMISSION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_AMBIENT_AND_DIFFUSE};
  if (appopt.glcolmaterial <= 1) {
    glDisable(GL_COLOR_MATERIAL);
  } else if (appopt.glcolmaterial <= 6) {
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, tracking[appopt.glcolmaterial]);
  }
  uiblendingoff = appopt.glblend != 1;

  // Everything the program draws lies nearer than the fog's start, where linear fog changes no
  // pixel; it stays set up but off, since the software rasteriser pays for it in every fragment.
  glDisable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_START, 12);
  glFogf(GL_FOG_END, 40);

  // Leaves the modelview matrix selected, which the two calls below rely on.
  setprojection(width(), height());
  glLoadIdentity();
  gluLookAt(0, 50, 20, 0, 10, -30, 0, 1, 0);
}

// The textures are deleted while their context still exists. A zeroed name makes
// makeeffecttextures build new ones in the next context.
void TTSRApplication::doneogl() {
  for (uint32_t& t : effecttex)
    if (t && hascontext()) {
      glDeleteTextures(1, &t);
      t = 0;
    }
  forgetallwaiting();
  deletecontext();
}

// OpenGL transforms light positions and spot directions by the modelview matrix of the moment.
// createglcontext calls this before gluLookAt, so the view set there does not move the lights.
void TTSRApplication::setlights() {
  light(GL_LIGHT0, GL_POSITION, 0.6f, 3.2f, 15.0f, 1.0f);
  light(GL_LIGHT0, GL_DIFFUSE, 0.85f, 0.85f, 0.85f, 0.85f);
  light(GL_LIGHT0, GL_SPECULAR, 0.85f, 0.85f, 0.85f, 0.85f);
  light(GL_LIGHT0, GL_AMBIENT, 0.35f, 0.35f, 0.35f, 0.35f);
  const GLfloat dir0[3] = {0, -0.15f, -1};
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, dir0);
  glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 128);
  glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 10);
  // With diffuse and specular at zero this light adds only its ambient 0.2, whatever way a surface
  // faces.
  light(GL_LIGHT1, GL_POSITION, 0.6f, 3.2f, 15.0f, 1.0f);
  light(GL_LIGHT1, GL_DIFFUSE, 0, 0, 0, 0);
  light(GL_LIGHT1, GL_SPECULAR, 0, 0, 0, 0);
  light(GL_LIGHT1, GL_AMBIENT, 0.2f, 0.2f, 0.2f, 0.2f);
  const GLfloat dir1[3] = {0, 0.15f, 0.3f};
  glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, dir1);
}

// Chooses the aspect, fits the viewport to it, lets the layout follow and then updates OpenGL.
// Without a context the viewport and layout are still brought up to date.
void TTSRApplication::setprojection(int32_t w, int32_t h) {
  h = std::min(h, platform::screenheight());
  // The height is a divisor below.
  if (h < 1) h = 1;
  double aspect;
  // The free aspect takes precedence over the fixed ones. A 1000 by 1000 window has ratio 1.0 and
  // is held at 1.25.
  if (appopt.aspectfree) aspect = std::clamp(static_cast<double>(w) / h, 1.25, 2.0);
  else if (appopt.aspect169) aspect = 16.0 / 9.0;
  else if (appopt.aspect1610) aspect = 1.6;
  else aspect = 4.0 / 3.0;
  const bool aspectchanged = aspect != projaspect;
  projaspect = aspect;

  // An ordinary window takes its width from its height, 600 giving 800 at 4:3; a maximised or
  // minimised one keeps the width passed in.
  if (!maximized() && !minimized()) w = platform::pround(h * aspect);
  windowed = !isfullscreen;
  // Changes the viewport's width alone: 1024 high gives 1280 wide, while the projection keeps the
  // aspect chosen above.
  if (appopt.aspect54) w = platform::pround(h * 5.0 / 4.0);
  viewportx = 0;
  viewporty = 0;
  viewportw = w;
  viewporth = h;
  // The layout reads the new viewport, also where the projection keeps its aspect but the overlay
  // shows another share of the 4:3 area (a maximised window of a near shape): what follows the
  // window's edges moves on a relayout alone. The window's buttons follow its edge whenever it moves
  // (4:3 and 5:4 share one projection).
  if (aspectchanged || !(overlayspan() == layoutspan)) relayoutall();
  else placewindowbuttons();
  if (!hascontext()) return;
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  tableperspective(aspect);
  glMatrixMode(GL_MODELVIEW);
  makeeffecttextures();
}

// Only records the wish; present compares it with the real interval and applies it. Without the
// extension swapcontrol is left alone, which after probegl's reset means 0.
void TTSRApplication::setswapinterval(uint8_t wanted) {
  if (!hasextension("WGL_EXT_swap_control")) return;
  swapcontrol = 1;
  wantedinterval = wanted;
}

bool TTSRApplication::hasextensionin(const std::string& extensions, const std::string& name) {
  // An empty name would otherwise be found at the first position.
  if (name.empty()) return false;
  for (size_t at = extensions.find(name); at != std::string::npos; at = extensions.find(name, at + 1)) {
    const size_t after = at + name.size();
    if (after >= extensions.size()) return true;
    const unsigned char c = static_cast<unsigned char>(extensions[after]);
    // A letter or underscore means the hit is the start of a longer name, so the search goes on.
    // In "GL_EXT_texture_object GL_EXT_texture" the name GL_EXT_texture is passed over at the
    // first hit and accepted at the second.
    if (!std::isalpha(c) && c != '_') return true;
  }
  return false;
}

bool TTSRApplication::hasextension(const std::string& name) const { return hasextensionin(glextensions(), name); }

// Takes one digit on each side of the first dot, so "2.1.0" gives 21 and "1.4" gives 14. A part
// that is missing or no digit counts as 0.
int32_t TTSRApplication::parseglversion(const std::string& v) {
  const int major = !v.empty() && std::isdigit(static_cast<unsigned char>(v[0])) ? v[0] - '0' : 0;
  int minor = 0;
  const size_t dot = v.find('.');
  if (dot != std::string::npos && dot + 1 < v.size() && std::isdigit(static_cast<unsigned char>(v[dot + 1])))
    minor = v[dot + 1] - '0';
  return major * 10 + minor;
}

void TTSRApplication::probegl(uint8_t withversion) {
  // Reset before the context test, so that present leaves the swap interval alone when nothing
  // could be probed.
  wantedinterval = 0;
  swapcontrol = 0;
  resetflag = 0;
  if (!hascontext()) return;
  try {
    setswapinterval(1);
  } catch (const std::exception&) {
    swapcontrol = 0;
    wantedinterval = 0;
  }
  GLint aux = 0;
  glGetIntegerv(GL_AUX_BUFFERS, &aux);
  // The flag is raised here but never lowered; screenblur tests for the same buffer itself.
  if (aux <= 0) appopt.nostencil = 1;
  if (withversion) {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    appopt.glversion = parseglversion(v ? v : "");
  }
}

void TTSRApplication::present(bool capped) {
  if (silentskip()) return;
  if (swapcontrol) {
    // Read again on each presented frame, so an interval changed elsewhere is corrected; the
    // driver is called only when it differs.
    const int current = getswapinterval();
    swapintervalread = current;
    if (wantedinterval == 0 && current != 0) platform::TForm::setswapinterval(0);
    if (wantedinterval == 1 && current != 1) platform::TForm::setswapinterval(1);
  }
  swapbuffers(capped);
}

std::string TTSRApplication::glinfotext() {
  static const std::pair<const char*, GLenum> items[] = {
      {"GL_DEPTH_BITS=", GL_DEPTH_BITS}, {"GL_STENCIL_BITS=", GL_STENCIL_BITS}, {"GL_ALPHA_BITS=", GL_ALPHA_BITS},
      {"GL_RED_BITS=", GL_RED_BITS},     {"GL_GREEN_BITS=", GL_GREEN_BITS},     {"GL_BLUE_BITS=", GL_BLUE_BITS},
      {"GL_STENCIL_FAIL=", GL_STENCIL_FAIL}};
  std::string text;
  for (const auto& [name, what] : items) {
    GLint v = 0;
    // Without a context each value is reported as 0. GL_STENCIL_FAIL yields an operation's code,
    // not a number of bits: GL_KEEP shows as 7680.
    if (hascontext()) glGetIntegerv(what, &v);
    text += name + std::to_string(v) + ", ";
  }
  return text;
}

// The framework's own dialog: the frames go on while it is read.
void TTSRApplication::glinfo() { showinfo(glinfotext(), "OpenGL Information"); }

void TTSRApplication::makeeffecttextures() {
  if (!hascontext()) return;
  // The key is the window's size, not the viewport's, so repeated calls from setprojection cost
  // nothing until the window changes.
  if (effecttex[0] && effectw == width() && effecth == height()) return; // once per window size
  for (uint32_t& t : effecttex)
    if (t) glDeleteTextures(1, &t);
  effectw = width();
  effecth = height();
  for (uint32_t& t : effecttex) {
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }
  // The new names have no pixel storage yet; bindeffecttexture allocates it at first use.
  effectstorage[0] = effectstorage[1] = false;
  glBindTexture(GL_TEXTURE_2D, 0);
}

void TTSRApplication::bindeffecttexture(int32_t i) {
  glBindTexture(GL_TEXTURE_2D, effecttex[i]);
  if (effectstorage[i] || !effecttex[i]) return;
  // Reserves the size without filling it: the contents are undefined until something is copied in.
  // glCopyTexSubImage2D needs this storage to exist, so screenblur binds through here.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, effectw, effecth, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  effectstorage[i] = true;
}

// ---- reflection map ----

void TTSRApplication::reflectmapbegin() {
  // Saves the masks and the stencil and depth state for reflectmapend to pop. Each begin needs its
  // end, or the attribute stack fills up.
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, 1);
  // Geometry drawn now leaves colour and depth untouched and raises the stencil only where it
  // passes the depth test. GL_INCR stops at the maximum, so heavy overdraw cannot wrap back to 0.
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_DEPTH_TEST);
  reflectdrawing = 1;
}

void TTSRApplication::reflectmapend() {
  reflectdrawing = 0;
  // Must precede the stencil settings below, which it would undo. It restores state only; the
  // marks in the stencil buffer remain.
  glPopAttrib();
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NOTEQUAL, 0, 255);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glDepthFunc(GL_LEQUAL);
}

// Lays the map over the marked pixels, first as a faint shifted alpha layer, then as an additive
// one. The first needs a weight above 0.2: of drawreflectionmap's weights only 0.322 qualifies,
// with alpha 0.3 * 0.322 = 0.097.
void TTSRApplication::reflectmapblend(uint32_t texture, float weight) {
  for (int layer = 1; layer <= 2; ++layer) {
    if (layer == 1 && weight <= 0.2f) continue;
    bindtexture(texture);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, layer == 1 ? 0.3f * weight : weight);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, layer == 1 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);

    float W = 4.62f * 1.336f, H = -3.625f * 1.276f;
    float x0 = -(0.006f * 4.62f) - 0.9999f;
    if (appopt.aspect169 || appopt.aspect1610) {
      // Scales the width by the ratio to 4:3 and keeps the centre: at 16:9 W goes from 6.17 to
      // 8.23 and x0 moves left by half the gain, 1.03.
      const float grown = W * appopt.aspectratio / 4 * 3 - W;
      W += grown;
      x0 -= grown / 2;
    }
    if (layer == 1) x0 = 1 - x0;
    glTranslatef(-0.44f, -3.6f, 0);
    glTranslatef(0, 2.4f, 0);
    glTranslatef(-1.62f, 3.15f, 0);
    glTranslatef(x0, 0.365f, -4.97f);
    // Turns about the middle of the W by H rectangle, then steps back one more W and H, so that
    // the fan of three times that size has the same middle.
    glTranslatef(W / 2, H / 2, 0);
    glRotatef(-20, 0, 0, 1);
    glTranslatef(-W / 2, -H / 2, 0);
    glTranslatef(-W, -H, 0);

    // s is 4.95, so the coordinates run from -1.975 to 2.975; outside 0 to 1 the texture's wrap
    // mode decides what shows.
    const float s = 3.3f * 1.5f, a = 0.5f - s / 2, b = 0.5f + s / 2;
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.5f, 0.5f); glVertex2f(1.5f * W, 1.5f * H);
    glTexCoord2f(a, b); glVertex2f(0, 0);
    glTexCoord2f(a, a); glVertex2f(0, 3 * H);
    glTexCoord2f(b, a); glVertex2f(3 * W, 3 * H);
    glTexCoord2f(b, b); glVertex2f(3 * W, 0);
    glTexCoord2f(a, b); glVertex2f(0, 0);
    glEnd();
  }
  // Depth writing and testing return; blending stays on and lighting off for whatever is drawn
  // next.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// Ends the stencil test that reflectmapend switched on, so it is needed even when the blend was
// left out.
void TTSRApplication::reflectmapfinish() {
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_STENCIL_TEST);
}

void TTSRApplication::drawreflectionmap() {
  if (!hascontext()) return;
  // Stacks, chips, chips, table top, each marked in the stencil and lit by the map.
  static const uint8_t passes[4] = {2, 3, 3, 1};
  static const float weights[4] = {0.144f, 0.322f, 0.14f, 0.032f};
  for (int j = 0; j < 4; ++j) {
    // Passes 1 and 2 make the same renderpass call; this index tells them apart. It is -1 outside
    // the loop.
    reflectsubpass = j;
    reflectmapbegin();
    const bool marked = host.renderpass(passes[j], 8);
    reflectmapend();
    // Where nothing marked the stencil the map lights no pixel: its screen-wide layers are left out.
    if (marked) reflectmapblend(reflectmaptex, weights[j]);
    reflectmapfinish();
  }
  reflectsubpass = -1;
}

// ---- soft-shadow blur ----

bool TTSRApplication::screenblur(uint8_t) {
  if (!hascontext() || !effecttex[0]) return false;
  GLint aux = 0;
  glGetIntegerv(GL_AUX_BUFFERS, &aux);
  if (aux <= 0) return false; // needs the auxiliary buffer the shadows were drawn into
  // Copies come from the auxiliary buffer until the read buffer is set back to GL_BACK at the end.
  glReadBuffer(GL_AUX0);
  bindeffecttexture(0);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, effectw, effecth);

  const int n = 20;
  bool drawn = false;
  for (int i = 3; i <= n; ++i) {
    bindeffecttexture(0);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, (4.0f / n) * 1.5f);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    // Multiplies the picture by the texture: white leaves a pixel as it is, darker texels darken
    // it, and the 18 shifted copies add up to a soft edge.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);

    glTranslatef(-0.44f, -3.6f, 0);
    glTranslatef(0, 2.4f, 0);
    glTranslatef(-1.62f, 3.15f, 0);
    float W = 1.382f * 4.62f, H = 1.318f * -3.625f;
    float x0 = 0.002f - 0.006f * 4.62f - 1.1f - 0.004f;
    float y0 = 0.003f + 0.42f + (0.02f - 0.003f);
    if (appopt.aspect169 || appopt.aspect1610 || appopt.aspectfree) {
      // A window narrower than 4:3 keeps the 4:3 width and shows more height (verticalfield).
      const float ratio = appopt.aspectratio > 0 ? appopt.aspectratio : 4.0f / 3.0f;
      const float grown = W * std::max(ratio, 4.0f / 3.0f) / 4 * 3 - W;
      W += grown;
      x0 -= grown / 2;
      // At ratio 1.25 taller is 1.0667: the width stays, H goes from -4.78 to -5.10 and y0 from
      // 0.44 to 0.60.
      const float taller = 4.0f / 3.0f / std::min(ratio, 4.0f / 3.0f);
      constexpr float RAISED = 3.15f + 2.4f - 3.6f; // the quad grows about the view's middle line
      H *= taller;
      y0 = (RAISED + y0) * taller - RAISED;
    }
    // Five turns in 20 steps are 90 degrees a step, so the copies spiral outwards in four
    // directions, the radius growing from 0.0093 at i = 3 to 0.0195 at 20.
    const float angle = static_cast<float>(i) / n * 2 * 3.14159f * 5;
    const float radius = 0.005f * (2.4f * i / n + 1.5f);
    const float x = x0 + radius * 0.65f * std::cos(angle), y = y0 + radius * 1.15f * std::sin(angle), z = -4.97f;
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.5f, 0.5f); glVertex3f(x + W / 2, y + H / 2, z);
    // H is negative, so y is the top edge. The copied image has its bottom row at texture
    // coordinate 0, hence 1 here.
    glTexCoord2f(0, 1); glVertex3f(x, y, z);
    glTexCoord2f(0, 0); glVertex3f(x, y + H, z);
    glTexCoord2f(1, 0); glVertex3f(x + W, y + H, z);
    glTexCoord2f(1, 1); glVertex3f(x + W, y, z);
    glTexCoord2f(0, 1); glVertex3f(x, y, z);
    glEnd();
    drawn = true;
  }
  glReadBuffer(GL_BACK);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  return drawn;
}

} // namespace framework
