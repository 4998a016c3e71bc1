/*
 * Saves drawing by copying a finished frame from the back buffer into a texture and painting it
 * back as one quad while its key stays the same. The table asks through drawkeptframe;
 * tablekeptframe then stamps the overlay and window state into the table's key and either draws
 * the kept picture or notes whether the key repeats the last one. keepwholeframe has to come once
 * the frame is whole but before the buffers are swapped, and copies only for a repeated key. Both
 * halves share framekeeping, and a kept picture is good only in the GL context it was made in.
 */
#include "framework/keptframe.h"

#include <cstring>

#include "framework/tessera.h"
#include "platform/forms.h"
#include "platform/stamp.h"

namespace framework {

namespace {
// A kept frame serves this many frames at most: whatever its key misses shows soon.
constexpr int32_t FRAMEREUSE = 100;

} // namespace

// Without the extension the side is the next power of two: 800 gives 1024, and 1024 stays 1024.
int32_t windowtexturesize(int32_t n) {
  // A driver that takes textures of any size keeps the window's pixels alone.
  const auto* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (ext && std::strstr(ext, "GL_ARB_texture_non_power_of_two")) return n;
  int32_t p = 1;
  while (p < n) p *= 2;
  return p;
}

bool TKeptFrame::serves(uint64_t k, int32_t width, int32_t height) {
  if (!kept || k != key || width != w || height != h || context != platform::TForm::contextserial()) return false;
  // Only a full match counts as a use: calls 1 to 100 succeed, and the 101st fails until keep sets
  // the count back to 0.
  return ++uses <= FRAMEREUSE;
}

void TKeptFrame::keep(uint64_t k, int32_t width, int32_t height) {
  kept = false;
  if (width <= 0 || height <= 0) return;
  // Old errors are drained first, so that the check at the end speaks for this copy alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  // A new context may have given the old name to another texture.
  if (tex == 0 || context != platform::TForm::contextserial()) {
    glGenTextures(1, &tex);
    context = platform::TForm::contextserial();
    // Zero matches no real side, so storage is allocated for the new name below.
    texw = texh = 0;
  }
  glPushAttrib(GL_PIXEL_MODE_BIT | GL_TEXTURE_BIT);
  glBindTexture(GL_TEXTURE_2D, tex);
  const int32_t tw = windowtexturesize(width), th = windowtexturesize(height);
  if (tw != texw || th != texh) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, tw, th, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    texw = tw, texh = th;
  }
  glReadBuffer(GL_BACK);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
  glPopAttrib();
  w = width, h = height, key = k, uses = 0;
  kept = glGetError() == GL_NO_ERROR;
}

void TKeptFrame::release() {
  kept = false;
  if (tex != 0 && context == platform::TForm::contextserial()) glDeleteTextures(1, &tex);
  tex = 0;
  texw = texh = 0;
}

void TKeptFrame::draw() const {
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT |
               GL_POLYGON_BIT | GL_SCISSOR_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  for (GLenum off : {GL_LIGHTING, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST,
                     GL_CULL_FACE, GL_FOG})
    glDisable(off);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(0, 0, w, h);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // The window may fill only a corner of the texture: 800 of 1024 texels gives s = 0.78125.
  const float s = float(w) / float(texw), t = float(h) / float(texh);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(0, 0);
  glTexCoord2f(s, 0), glVertex2f(float(w), 0);
  glTexCoord2f(s, t), glVertex2f(float(w), float(h));
  glTexCoord2f(0, t), glVertex2f(0, float(h));
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}


// State that changes the overlay's picture has to be added here, or a stale frame can be served.
// The window size is left out because serves compares it itself.
uint64_t TTSRApplication::keptframekey(uint64_t tablekey) const {
  platform::TStamp st;
  st.add(tablekey), st.add(lookstamp()), st.add(uioverlay), st.add(windowed);
  st.add(appopt.aspect169), st.add(appopt.aspect1610), st.add(appopt.aspectfree), st.add(appopt.aspectratio);
  st.add(viewportx), st.add(viewporty), st.add(viewportw), st.add(viewporth);
  return st.h;
}

bool TTSRApplication::tablekeptframe(uint64_t tablekey) {
  TFrameKeeping& k = framekeeping;
  if (!k.asking || timedlook) return false;
  k.asking = false;
  k.asked = true;
  const uint64_t key = keptframekey(tablekey);
  if (keptframe.serves(key, width(), height())) {
    keptframe.draw();
    k.fromkept = true;
    return true;
  }
  // A picture that changes from frame to frame is not worth the copy: one that stood for a frame is kept.
  k.due = key == k.lastkey;
  // For keys A, B, B, B the first B is only noted, the second is due for copying, and the third
  // can be served.
  k.lastkey = key;
  k.tablekey = tablekey;
  return false;
}

void TTSRApplication::keepwholeframe() {
  TFrameKeeping& k = framekeeping;
  // Copying a served picture again would reset its uses, and the limit would never be reached.
  if (k.fromkept) return;
  if (!k.due) {
    if (!k.asked) k.lastkey = 0;
    return;
  }
  // What the overlay drew must be what its stamp says, before and after.
  if (timedlook || presentskip || keptframekey(k.tablekey) != k.lastkey) {
    keptframe.forget();
    return;
  }
  keptframe.keep(k.lastkey, width(), height());
}

bool drawkeptframe(uint64_t tablekey) {
  auto* form = dynamic_cast<TTSRApplication*>(platform::Application.mainform);
  return form && form->tablekeptframe(tablekey);
}

} // namespace framework
