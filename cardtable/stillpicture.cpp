#include "cardtable/stillpicture.h"

#include <GL/gl.h>

#include <algorithm>
#include <bit>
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
  // Per row, the column blocks (NEARBLOCKS across the viewport) that hold a pixel nearer than the
  // far plane: elsewhere the depth is the cleared one, and nothing needs putting back.
  std::vector<uint64_t> nearblocks;
  int32_t blockw = 1;
};
TStillPicture still;

// A kept picture serves this many frames at most: whatever of the table its stamp misses is drawn
// anew soon.
constexpr int32_t STILLREUSE = 100;

// The cleared depth as read back: the far plane.
constexpr GLuint FARDEPTH = 0xFFFFFFFFu;
constexpr int32_t NEARBLOCKS = 64;
// Rows of the kept depth taken together when it is put back: a band's near blocks give one
// rectangle, so that the background in a rectangle's corners is left out at few draws.
constexpr int32_t DEPTHBAND = 16;

void marknearblocks(int32_t w, int32_t h) {
  still.blockw = std::max(1, (w + NEARBLOCKS - 1) / NEARBLOCKS);
  still.nearblocks.assign(size_t(h), 0);
  for (int32_t y = 0; y < h; ++y) {
    const GLuint* row = still.depth.data() + size_t(y) * size_t(w);
    uint64_t mask = 0;
    for (int32_t b = 0; b * still.blockw < w; ++b) {
      const GLuint* from = row + b * still.blockw;
      const GLuint* to = row + std::min(w, (b + 1) * still.blockw);
      if (std::any_of(from, to, [](GLuint d) { return d != FARDEPTH; })) mask |= uint64_t(1) << b;
    }
    still.nearblocks[size_t(y)] = mask;
  }
}

// The near blocks of rows y0..y1-1 (viewport rows) within the block range of columns x0..x1-1, as
// the columns they span; empty (x1 <= x0) when all lie at the far plane.
void nearspan(int32_t y0, int32_t y1, int32_t& x0, int32_t& x1) {
  uint64_t mask = 0;
  for (int32_t y = y0; y < y1; ++y) mask |= still.nearblocks[size_t(y)];
  const int32_t b0 = x0 / still.blockw, b1 = (x1 - 1) / still.blockw;
  const uint64_t below = b1 >= 63 ? ~uint64_t(0) : (uint64_t(1) << (b1 + 1)) - 1;
  mask &= below & ~((uint64_t(1) << b0) - 1);
  if (mask == 0) {
    x1 = x0;
    return;
  }
  x0 = std::max(x0, std::countr_zero(mask) * still.blockw);
  x1 = std::min(x1, (63 - std::countl_zero(mask) + 1) * still.blockw);
}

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
  marknearblocks(vp[2], vp[3]);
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

namespace {

// The kept depth of the viewport rectangle (x0, y0) .. (x1, y1) drawn back; the state is set.
void drawdepthpixels(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, x0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, y0);
  glRasterPos2i(x0, y0);
  glDrawPixels(x1 - x0, y1 - y0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, still.depth.data());
}

} // namespace

void restorestilldepth(const TWinRect& r) {
  const GLint* vp = still.viewport;
  // In viewport pixels.
  const int32_t x0 = std::max(r.x, vp[0]) - vp[0], y0 = std::max(r.y, vp[1]) - vp[1];
  const int32_t x1 = std::min(r.x + r.w, vp[0] + vp[2]) - vp[0], y1 = std::min(r.y + r.h, vp[1] + vp[3]) - vp[1];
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
  pixelmatrices(vp);
  // The frame's depth starts cleared to the far plane: only the bands' near parts are put back, and
  // bands of the same span in one draw.
  int32_t from = y0, spanx0 = 0, spanx1 = 0;
  for (int32_t y = y0; y < y1; y += DEPTHBAND) {
    const int32_t next = std::min(y1, y + DEPTHBAND);
    int32_t sx0 = x0, sx1 = x1;
    nearspan(y, next, sx0, sx1);
    if (sx1 <= sx0) sx0 = sx1 = 0;
    if (y > y0 && (sx0 != spanx0 || sx1 != spanx1)) {
      if (spanx1 > spanx0) drawdepthpixels(spanx0, from, spanx1, y);
      from = y;
    }
    spanx0 = sx0, spanx1 = sx1;
  }
  if (spanx1 > spanx0) drawdepthpixels(spanx0, from, spanx1, y1);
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
