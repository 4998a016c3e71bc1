#include "cardtable/stillpicture.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "cardtable/contexttexture.h"
#include "framework/keptframe.h"

namespace cardtable {

namespace {

struct TStillPicture {
  uint64_t stamp = 0;
  bool kept = false;
  int32_t uses = 0;
  uint32_t generation = 0;
  GLint viewport[4] = {};
  GLint lastasked[4] = {}; // the viewport of the frame that asked last
  bool settled = false;    // this frame's viewport is the one of the frame before
  TContextTexture tex;
  int32_t texw = 0, texh = 0; // the texture's size, around the viewport
  std::vector<GLuint> depth;  // the viewport's depth, bottom row first
};
TStillPicture still;

// A kept picture serves this many frames at most: whatever of the table its stamp misses is drawn
// anew soon.
constexpr int32_t STILLREUSE = 100;

bool sameviewport(const GLint vp[4]) { return std::equal(vp, vp + 4, still.viewport); }

// A window's drawing buffer may take its new size a frame after the viewport did (X11 drivers see
// the resize late): the first frame at a new viewport can lack a band of the window, so it is not
// kept.
void noteaskingviewport(const GLint vp[4]) {
  still.settled = std::equal(vp, vp + 4, still.lastasked);
  std::copy(vp, vp + 4, still.lastasked);
}

// A texture made in a new context has no storage yet.
void ensuretexture(int32_t w, int32_t h) {
  if (!still.tex.current()) still.texw = still.texh = 0;
  glBindTexture(GL_TEXTURE_2D, still.tex.name());
  const int32_t tw = framework::windowtexturesize(w), th = framework::windowtexturesize(h);
  if (tw == still.texw && th == still.texh) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  still.texw = tw, still.texh = th;
}

// Window pixels one to one: x, y run over the viewport in pixels.
void pixelmatrices(const GLint vp[4]) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, vp[2], 0, vp[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void popmatrices() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

constexpr GLbitfield STILLSTATE = GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT |
                                  GL_CURRENT_BIT | GL_STENCIL_BUFFER_BIT | GL_SCISSOR_BIT | GL_PIXEL_MODE_BIT |
                                  GL_POLYGON_BIT;

void plainfragments() {
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_FOG);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

} // namespace

bool stillpicturekept(uint64_t stamp) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  noteaskingviewport(vp);
  if (!still.kept || still.stamp != stamp || !still.tex.current() || !sameviewport(vp))
    return false;
  return ++still.uses <= STILLREUSE;
}

void keepstillpicture(uint64_t stamp) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  if (vp[2] <= 0 || vp[3] <= 0) return;
  if (!still.settled || !std::equal(vp, vp + 4, still.lastasked)) {
    still.kept = false;
    return;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  glPushAttrib(GL_PIXEL_MODE_BIT | GL_TEXTURE_BIT);
  glReadBuffer(GL_BACK);
  ensuretexture(vp[2], vp[3]);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, vp[0], vp[1], vp[2], vp[3]);
  still.depth.resize(size_t(vp[2]) * size_t(vp[3]));
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, still.depth.data());
  glPopClientAttrib();
  glPopAttrib();
  std::copy(vp, vp + 4, still.viewport);
  still.stamp = stamp;
  still.uses = 0;
  ++still.generation;
  still.kept = glGetError() == GL_NO_ERROR;
}

void drawstillpicture() {
  const GLint* vp = still.viewport;
  glPushAttrib(STILLSTATE);
  plainfragments();
  glDisable(GL_DEPTH_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, still.tex.name());
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  pixelmatrices(vp);
  const float s = float(vp[2]) / float(still.texw), t = float(vp[3]) / float(still.texh);
  const float w = float(vp[2]), h = float(vp[3]);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0); glVertex2f(0, 0);
  glTexCoord2f(s, 0); glVertex2f(w, 0);
  glTexCoord2f(s, t); glVertex2f(w, h);
  glTexCoord2f(0, t); glVertex2f(0, h);
  glEnd();
  popmatrices();
  glPopAttrib();
}

void restorestilldepth(const TWinRect& r) {
  const GLint* vp = still.viewport;
  const int32_t x0 = std::max(r.x, vp[0]), y0 = std::max(r.y, vp[1]);
  const int32_t x1 = std::min(r.x + r.w, vp[0] + vp[2]), y1 = std::min(r.y + r.h, vp[1] + vp[3]);
  if (!still.kept || x1 <= x0 || y1 <= y0) return;
  glPushAttrib(STILLSTATE);
  plainfragments();
  glDisable(GL_TEXTURE_2D);
  // Depth is written only through a passing depth test.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, vp[2]);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, x0 - vp[0]);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, y0 - vp[1]);
  pixelmatrices(vp);
  glRasterPos2i(x0 - vp[0], y0 - vp[1]);
  glDrawPixels(x1 - x0, y1 - y0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, still.depth.data());
  popmatrices();
  glPopClientAttrib();
  glPopAttrib();
}

void forgetstillpicture() { still.kept = false; }

uint32_t stillpicturegeneration() { return still.generation; }

TStillRehearsal::TStillRehearsal(uint64_t stamp) : settled(still.settled) {
  std::copy(still.lastasked, still.lastasked + 4, lastasked);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  // As after a frame at this viewport: the picture is kept.
  std::copy(vp, vp + 4, still.lastasked);
  still.settled = true;
  keepstillpicture(stamp);
  if (still.kept) drawstillpicture();
}

TStillRehearsal::~TStillRehearsal() {
  still.settled = settled;
  std::copy(lastasked, lastasked + 4, still.lastasked);
}

} // namespace cardtable
