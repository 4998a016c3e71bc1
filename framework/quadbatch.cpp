/*
 * Collects quads in eye space together with the GL state they were issued in, and sends them to GL
 * as one vertex array once the state changes, other drawing comes or collecting ends. A quad
 * enters through add, which records the state found at the call; drawpending switches to that
 * recorded state, draws, and puts back what the caller has set since. Code that draws by itself
 * has to go through beginprimitive or flush first, or its pixels land under quads that were issued
 * earlier.
 */
#include "framework/quadbatch.h"
#include "framework/textureupload.h"

namespace framework {

TQuadBatch overlayquads;

void beginprimitive(GLenum mode) {
  overlayquads.flush();
  glBegin(mode);
}

void TQuadBatch::open() {
  flush();
  isopen = true;
}

void TQuadBatch::close() {
  flush();
  isopen = false;
}

uint32_t TQuadBatch::takedrawcalls() {
  const uint32_t n = drawcalls;
  drawcalls = 0;
  return n;
}

// Asks GL itself instead of tracking changes, so callers may switch texture or blending with plain
// GL calls between two quads.
TQuadState TQuadBatch::current() {
  TQuadState s;
  s.textured = glIsEnabled(GL_TEXTURE_2D);
  s.blend = glIsEnabled(GL_BLEND);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
  glGetIntegerv(GL_BLEND_SRC, &s.blendsrc);
  glGetIntegerv(GL_BLEND_DST, &s.blenddst);
  glGetIntegerv(GL_DEPTH_FUNC, &s.depthfunc);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.envmode);
  return s;
}

void TQuadBatch::apply(const TQuadState& s) {
  if (s.textured) glEnable(GL_TEXTURE_2D);
  else glDisable(GL_TEXTURE_2D);
  if (s.blend) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);
  bindtexture(static_cast<uint32_t>(s.texture));
  glBlendFunc(static_cast<GLenum>(s.blendsrc), static_cast<GLenum>(s.blenddst));
  glDepthFunc(static_cast<GLenum>(s.depthfunc));
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, s.envmode);
}

namespace {
// Lit quads and projective model-view matrices are drawn as they come.
bool collectable(const GLfloat (&m)[16]) {
  // Elements 3, 7, 11 and 15 are the matrix's bottom row. Only with 0 0 0 1 there does w stay 1,
  // and add computes no w. Lighting would need normals, which the collected vertices do not carry.
  return !glIsEnabled(GL_LIGHTING) && m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1;
}

void drawimmediate(const TQuadCorner* corners, size_t count, const float (*colours)[4]) {
  glBegin(GL_QUADS);
  for (size_t i = 0; i < count; ++i) {
    if (colours) glColor4fv(colours[i]);
    glTexCoord2f(corners[i].u, corners[i].v);
    glVertex3f(corners[i].x, corners[i].y, corners[i].z);
  }
  glEnd();
}
} // namespace

void TQuadBatch::add(const TQuadCorner* corners, size_t count, const float (*colours)[4]) {
  GLfloat m[16];
  if (isopen) glGetFloatv(GL_MODELVIEW_MATRIX, m);
  if (!isopen || !collectable(m)) {
    flush();
    drawimmediate(corners, count, colours);
    return;
  }
  const TQuadState now = current();
  // The caller has switched GL to the new state already, so the older quads are drawn in theirs
  // and GL then returns to now.
  if (!vertices.empty() && !(now == state)) drawpending(now);
  state = now;
  GLfloat colour[4];
  if (!colours) glGetFloatv(GL_CURRENT_COLOR, colour);
  for (size_t i = 0; i < count; ++i) {
    const TQuadCorner& c = corners[i];
    const float* k = colours ? colours[i] : colour;
    // Into eye space here, so that quads placed by different matrices share one draw.
    vertices.push_back({m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12], m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13],
                        m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14], c.u, c.v, k[0], k[1], k[2], k[3]});
  }
  if (colours) glColor4fv(colours[count - 1]); // as a glBegin with colours would leave it
}

void TQuadBatch::flush() {
  if (!vertices.empty()) drawpending(current());
}

// Needs at least one vertex and the model-view matrix mode: the vertices are in eye space, so they
// are drawn under an identity matrix.
void TQuadBatch::drawpending(const TQuadState& now) {
  GLfloat colour[4];
  // Drawing with a colour array leaves GL's current colour undefined, so it is saved here and set
  // again after the draw.
  glGetFloatv(GL_CURRENT_COLOR, colour);
  apply(state);
  glPushMatrix();
  glLoadIdentity();
  constexpr GLsizei stride = sizeof(TVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, &vertices[0].x);
  glColorPointer(4, GL_FLOAT, stride, &vertices[0].r);
  if (state.textured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices[0].u);
  }
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices.size()));
  ++drawcalls;
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopMatrix();
  apply(now);
  glColor4fv(colour);
  vertices.clear();
}

} // namespace framework
