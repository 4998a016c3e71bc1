// Quads handed to GL in vertex arrays. While the overlay draws, quads that follow each other in the
// same texture and blending are collected and go out in one call; any other drawing first draws
// what was collected, so every pixel is painted in the order it was before. Outside the overlay a
// quad is drawn at once.
#pragma once
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace framework {

// One corner of a quad: its position in the current model-view space, texture coordinate and colour.
struct TQuadCorner {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;
};

// The GL state a quad is painted in, as its caller set it up.
struct TQuadState {
  GLint texture = 0; // the bound texture, drawn with only when textured
  GLint blendsrc = GL_ONE, blenddst = GL_ZERO;
  GLint depthfunc = GL_LESS;
  GLint envmode = GL_MODULATE;
  bool textured = false, blend = false;
  bool operator==(const TQuadState&) const = default;
};

class TQuadBatch {
public:
  // Between open and close quads are collected; close draws what is left.
  void open();
  void close();
  bool collecting() const { return isopen; }

  // Quads of four corners each in the current colour, or with a colour per corner (r, g, b, a).
  void add(const TQuadCorner* corners, size_t count, const float (*colours)[4] = nullptr);
  template <size_t N> void add(const TQuadCorner (&corners)[N]) { add(corners, N); }
  // Draws what was collected; the GL state stays as the caller set it.
  void flush();

  // Draw calls handed to GL since the counter was last read (for the tests).
  uint32_t takedrawcalls();

private:
  struct TVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  void drawpending(const TQuadState& now);
  static TQuadState current();
  static void apply(const TQuadState& s);

  bool isopen = false;
  TQuadState state;
  std::vector<TVertex> vertices;
  uint32_t drawcalls = 0;
};

extern TQuadBatch overlayquads;

// Collects the overlay's quads for as long as it lives, unless they are collected already. Pictures
// drawn so share the overlay's fragment program (the driver builds one per state and colour source).
class TCollectedQuads {
public:
  TCollectedQuads() : own(!overlayquads.collecting()) {
    if (own) overlayquads.open();
  }
  ~TCollectedQuads() {
    if (own) overlayquads.close();
  }
  TCollectedQuads(const TCollectedQuads&) = delete;
  TCollectedQuads& operator=(const TCollectedQuads&) = delete;

private:
  bool own;
};

// glBegin for the drawing that is not collected: what was collected goes out first.
void beginprimitive(GLenum mode);

} // namespace framework
