#include "framework/textureupload.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <map>
#include <vector>

#include "platform/forms.h"

namespace framework {
namespace {

struct TWaiting {
  TPixels pixels;
  bool generate = true;
  TDecodeAgain decode;
  uint32_t context = 0; // a name of another context may name another texture now
  TDecodeAgain make;    // where set, the pixels are still being made
};

std::map<uint32_t, TWaiting> waiting;

// Rows are packed tight; a draw that waited for these pixels may run under any other unpack state.
void upload(const TPixels& p, bool generate);

// Pixels of the cache file are copied out and checked first; false when they are cut or damaged.
bool uploadchecked(const TPixels& p, bool generate) {
  if (!p.fetch) return upload(p, generate), true;
  std::vector<uint8_t> bytes(p.size());
  if (!p.fetch(bytes.data())) return false;
  upload({p.width, p.height, p.channels, bytes.data()}, generate);
  return true;
}

void upload(const TPixels& p, bool generate) {
  const GLenum format = p.channels == 4 ? GL_RGBA : GL_RGB;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  if (generate) {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), p.width, p.height, 0, format, GL_UNSIGNED_BYTE,
                 p.width > 0 ? p.data : nullptr);
  } else if (p.width > 0 && p.height > 0) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(format), p.width, p.height, format, GL_UNSIGNED_BYTE, p.data);
  }
  glPopClientAttrib();
}

// The waiting pixels of the bound texture `at` go to GL and leave the list.
std::map<uint32_t, TWaiting>::iterator uploadbound(std::map<uint32_t, TWaiting>::iterator at) {
  TWaiting& w = at->second;
  if (w.make) {
    const std::optional<TPixels> made = w.context == platform::TForm::contextserial() ? w.make() : std::nullopt;
    if (made && !uploadchecked(*made, w.generate)) upload(TPixels{}, w.generate);
    return waiting.erase(at);
  }
  if (w.context == platform::TForm::contextserial() && !uploadchecked(w.pixels, w.generate)) {
    const std::optional<TPixels> again = w.decode ? w.decode() : std::nullopt;
    upload(again ? *again : TPixels{}, w.generate);
  }
  return waiting.erase(at);
}

} // namespace

void bindtexture(uint32_t name) {
  glBindTexture(GL_TEXTURE_2D, name);
  if (waiting.empty()) return;
  if (const auto it = waiting.find(name); it != waiting.end()) uploadbound(it);
}

void teximage(uint32_t name, const TPixels& pixels, bool generate, TDecodeAgain decode) {
  forgetwaiting(name);
  if (pixels.owner && pixels.width > 0 && pixels.height > 0)
    waiting[name] = {pixels, generate, std::move(decode), platform::TForm::contextserial(), {}};
  else if (!uploadchecked(pixels, generate))
    upload(TPixels{}, generate);
}

void teximagelater(uint32_t name, bool generate, TDecodeAgain make) {
  forgetwaiting(name);
  waiting[name] = {TPixels{}, generate, {}, platform::TForm::contextserial(), std::move(make)};
}

void finishmaking() {
  // The names first: a picture's make may report a damaged file, and nothing may change the list under it.
  std::vector<uint32_t> names;
  for (const auto& [name, w] : waiting)
    if (w.make) names.push_back(name);
  for (uint32_t name : names) {
    const auto it = waiting.find(name);
    if (it == waiting.end() || !it->second.make) continue;
    const TDecodeAgain make = std::move(it->second.make);
    it->second.make = nullptr;
    const bool current = it->second.context == platform::TForm::contextserial();
    std::optional<TPixels> made = current ? make() : std::nullopt;
    const auto now = waiting.find(name);
    if (now == waiting.end() || now->second.make) continue; // forgotten or made anew meanwhile
    if (made && made->owner && made->width > 0 && made->height > 0) now->second.pixels = std::move(*made);
    else waiting.erase(now); // nothing came: the texture stays empty
  }
}

void forgetwaiting(uint32_t name) { waiting.erase(name); }

void forgetallwaiting() { waiting.clear(); }

bool uploadwaitingtextures(uint32_t budgetms) {
  if (waiting.empty()) return true;
  // Real time, also under a test's manual clock: the budget is about what a frame may take.
  using clock = std::chrono::steady_clock;
  const clock::time_point end = clock::now() + std::chrono::milliseconds(budgetms);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  for (auto it = waiting.begin(); it != waiting.end() && clock::now() < end;) {
    glBindTexture(GL_TEXTURE_2D, it->first);
    it = uploadbound(it);
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return waiting.empty();
}

size_t waitingtextures() { return waiting.size(); }

} // namespace framework
