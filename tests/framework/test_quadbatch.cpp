// The overlay's quads collected into vertex arrays: painted in the order they were given, in the
// state their caller set, and in one draw where texture and blending stay the same.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "framework/quadbatch.h"
#include "support/formfixture.h"

using namespace framework;

namespace {
constexpr int SIDE = 64;

class QuadBatchTest : public testsupport::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    glViewport(0, 0, SIDE, SIDE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    red = texture(255, 0, 0);
    blue = texture(0, 0, 255);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    overlayquads.takedrawcalls();
  }
  void TearDown() override {
    overlayquads.close();
    glDeleteTextures(1, &red);
    glDeleteTextures(1, &blue);
    FormFixture::TearDown();
  }
  static GLuint texture(uint8_t r, uint8_t g, uint8_t b) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    const uint8_t texel[4] = {r, g, b, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
  }
  // A square from (x0, y0) to (x1, y1) in the given texture, placed by the model-view matrix.
  static void square(GLuint tex, float x0, float y0, float x1, float y1) {
    glBindTexture(GL_TEXTURE_2D, tex);
    const TQuadCorner q[4] = {{x0, y0, 0, 0, 0}, {x1, y0, 0, 1, 0}, {x1, y1, 0, 1, 1}, {x0, y1, 0, 0, 1}};
    overlayquads.add(q);
  }
  static std::array<uint8_t, 3> pixel(float x, float y) {
    std::array<uint8_t, 4> p{};
    glReadPixels(static_cast<GLint>(x * SIDE), static_cast<GLint>(y * SIDE), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2]};
  }
  GLuint red = 0, blue = 0;
};

using RGB = std::array<uint8_t, 3>;
} // namespace

TEST_F(QuadBatchTest, QuadsArePaintedInTheOrderGivenAcrossTextures) {
  overlayquads.open();
  square(red, 0, 0, 0.6f, 0.6f);
  square(blue, 0.4f, 0.4f, 1, 1);
  square(red, 0.5f, 0.5f, 0.7f, 0.7f); // over the blue one: may not join the first red draw
  overlayquads.close();
  EXPECT_EQ(overlayquads.takedrawcalls(), 3u);
  EXPECT_EQ(pixel(0.1f, 0.1f), (RGB{255, 0, 0}));
  EXPECT_EQ(pixel(0.45f, 0.45f), (RGB{0, 0, 255}));
  EXPECT_EQ(pixel(0.6f, 0.6f), (RGB{255, 0, 0}));
  EXPECT_EQ(pixel(0.9f, 0.9f), (RGB{0, 0, 255}));
}

TEST_F(QuadBatchTest, QuadsOfOneTexturePlacedByDifferentMatricesShareOneDraw) {
  overlayquads.open();
  for (int i = 0; i < 3; ++i) {
    glLoadIdentity();
    glTranslatef(0.3f * static_cast<float>(i), 0, 0);
    square(blue, 0, 0, 0.2f, 0.2f);
  }
  glLoadIdentity();
  overlayquads.close();
  EXPECT_EQ(overlayquads.takedrawcalls(), 1u);
  for (const float x : {0.1f, 0.4f, 0.7f}) EXPECT_EQ(pixel(x, 0.1f), (RGB{0, 0, 255})) << x;
  EXPECT_EQ(pixel(0.25f, 0.1f), (RGB{0, 0, 0}));
}

TEST_F(QuadBatchTest, DrawingWhatWasCollectedLeavesTheCallersState) {
  overlayquads.open();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  square(red, 0, 0, 0.5f, 0.5f);
  // The next drawing is set up for another texture, colour and blending before it begins.
  glBindTexture(GL_TEXTURE_2D, blue);
  glDisable(GL_BLEND);
  glColor4f(0.5f, 0.25f, 1, 1);
  beginprimitive(GL_QUADS);
  glEnd();
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), blue);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[1], 0.25f);
  EXPECT_EQ(overlayquads.takedrawcalls(), 1u);
  EXPECT_EQ(pixel(0.25f, 0.25f), (RGB{255, 0, 0}));
}
