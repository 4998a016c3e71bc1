// Shaded backgrounds of the overlay: textured quads, the rounded frame, the curved side panel and
// the panel behind sprites. Positions are overlay units (/497), sizes /639, y pointing down.
#include <GL/gl.h>

#include <cmath>

#include "framework/quadbatch.h"
#include "framework/tessera.h"
#include "framework/textureupload.h"
#include "platform/sysutils.h"

namespace framework {

namespace {
void colour(const TTSRColour& c, float alpha) { glColor4f(c.r, c.g, c.b, alpha); }

TTSRColour mix(const TTSRColour& a, const TTSRColour& b, float k) {
  return {k * a.r + (1 - k) * b.r, k * a.g + (1 - k) * b.g, k * a.b + (1 - k) * b.b, k * a.a + (1 - k) * b.a};
}

TTSRColour scaled(const TTSRColour& c, float f, float add = 0) {
  return {c.r * f + add, c.g * f + add, c.b * f + add, c.a};
}
} // namespace

float TTSRApplication::aspectpick(float wide169, float wide1610, float normal) const {
  if (appopt.aspectfree) return static_cast<float>((wide169 / (16.0 / 9.0) * projaspect * 2 - wide169) * 0.5);
  if (appopt.aspect169) return wide169;
  if (appopt.aspect1610) return wide1610;
  return normal;
}

float TTSRApplication::aspectfactor() const { return static_cast<float>(projaspect * 3.0 / 4.0); }

namespace {
// A textured quad of width x height design units at (x, y); uv holds the texture coordinates of the
// top-left, bottom-left, bottom-right and top-right corners.
void texturedquad(int32_t texture, int32_t width, int32_t height, float alpha, int32_t x, int32_t y,
                  const float (&uv)[4][2]) {
  glTranslatef(x / 497.0f, -y / 497.0f, 0);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  bindtexture(static_cast<uint32_t>(texture));
  glColor4f(alpha, alpha, alpha, alpha);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const float w = width / 639.0f, h = height / 639.0f;
  const float corners[4][2] = {{0, 0}, {0, -h}, {w, -h}, {w, 0}};
  TQuadCorner quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {corners[i][0], corners[i][1], 0, uv[i][0], uv[i][1]};
  overlayquads.add(quad);
  glTranslatef(-x / 497.0f, y / 497.0f, 0);
}
} // namespace

void TTSRApplication::drawtexquad(int32_t texture, int32_t width, int32_t height, float alpha, int32_t x, int32_t y) {
  static const float upright[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}}; // first row at the top
  texturedquad(texture, width, height, alpha, x, y, upright);
  if (!appopt.nolighting) glEnable(GL_LIGHTING);
}

void TTSRApplication::drawtexpiece(int32_t texture, int32_t width, int32_t height, float alpha, int32_t x, int32_t y) {
  static const float piece[4][2] = {{0.98f, 0.03f}, {0.98f, 0.21f}, {0.84f, 0.21f}, {0.84f, 0.03f}}; // mirrored
  texturedquad(texture, width, height, alpha, x, y, piece);
  if (!appopt.nolighting) glEnable(GL_LIGHTING);
}

namespace {
// A tall, wide frame standing right of the window's middle is drawn a little narrower.
bool widepanel(int32_t left, int32_t width, int32_t height) {
  return height >= 350 && height <= 480 && width > 300 && left + width / 2 > 550;
}
} // namespace

void TTSRApplication::drawframe(int32_t, int32_t left, int32_t, int32_t width, int32_t height, int32_t border,
                                float alpha, uint8_t small) {
  if (appopt.windowstyle == 4) { // "Texture": surface 1 over the frame's rectangle
    constexpr float SURFACEUNITS = 637.0f / 497.0f; // the surface routine's units per frame unit
    glPushMatrix();
    glTranslatef(width / 2 / 497.0f, -height / 2 / 497.0f, 0);
    drawsurface(1, 25, 25, 0, 0, width * SURFACEUNITS, height * SURFACEUNITS, alpha, 0, 0);
    glPopMatrix();
    glTranslatef(0, -height / 497.0f, 0);
    return;
  }
  if (appopt.windowstyle == 3) {
    drawcurvedpanel(1, 0, 0, width, height, alpha);
    glTranslatef(0, -height / 497.0f, 0);
    return;
  }
  if (width <= 0 || height <= 0) return;
  if (widepanel(left, width, height)) {
    width = platform::pround(0.92 * width);
    glTranslatef(static_cast<float>(platform::pround(0.06 * width)) / 639, 0, 0);
  }

  const float w = static_cast<float>(width), h = static_cast<float>(height);
  float E = 2.2f / w, F = 2.2f / h;
  glTranslatef(0, -h / 497.0f, 0);

  const bool big = (height >= 100 || height == 77 || height == 53) && small == 0;
  const int32_t detail = appopt.detail3d;
  int n, allowance = 0;
  if (big) {
    n = detail >= 4 ? 17 : detail == 3 ? 13 : detail == 2 ? 11 : 7;
  } else {
    n = (detail >= 4 ? 13 : detail >= 2 ? 9 : 7) - 3;
    E = 1.8f / w;
    F = 1.6f / h;
    allowance = detail <= 1 ? -1 : -2;
  }

  const float radius = (big ? border / 60.0f : border / 90.0f) * 0.25f *
                       (width >= 80 ? aspectpick(0.86f, 0.92f, 1) : aspectpick(0.78f, 0.85f, 1));
  const float ry = radius;
  const float rx = static_cast<float>(ry * h / w / projaspect * 4.0 / 3.0);
  const float shift = height > 150 ? 0.02414f : 0;

  struct Point {
    float x, y;   // unit position on the shape
    float sx, sy; // outward direction of its corner
  };
  std::vector<Point> shape;
  shape.reserve(static_cast<size_t>(4 * (n + 1)));
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / n, u = static_cast<float>(n - i) / n;
      // Quadratic rounding from one edge to the next, the corner as control point.
      switch (corner) {
      case 0: shape.push_back({rx * t * t, ry * u * u, -1, -1}); break;
      case 1: shape.push_back({1 - rx * u * u, ry * t * t, 1, -1}); break;
      case 2: shape.push_back({1 - rx * t * t, 1 - ry * u * u, 1, 1}); break;
      default: shape.push_back({rx * u * u, 1 - ry * t * t, -1, 1}); break;
      }
    }

  const TTSRColour& b1 = appopt.colborder1;
  const TTSRColour& b2 = appopt.colborder2;
  const float A = alpha;
  const auto framecolour = [&](int mode, const Point& p) {
    switch (mode) {
    case 0: {
      float k = (0.5f * p.x + p.y) / 1.5f;
      if (!big) k = 0.4f + 0.6f * k;
      const TTSRColour c = mix(b1, b2, k);
      const float f = height == 105 ? 0.84f : height == 53 ? 0.9f : height > 60 ? 1.0f : 0.92f;
      colour(c, c.a * A * f);
      break;
    }
    case 1: {
      float t = ((1.5f * p.y + 0.5f - 0.6f * p.x) / 1.8f - 0.7f) * 1.48f;
      if (t < -0.8f) t = -(t + 0.8f) * 3.2f - 0.8f;
      if (t > 0.52f) t = t + 3 * (t - 0.52f);
      const TTSRColour c = mix(b1, b2, p.y);
      glColor4f(1.5f * (c.r + t), 1.5f * (c.g + t), 1.5f * (c.b + t), t >= -0.5f && t <= 0.55f ? A * 0.96f : A);
      break;
    }
    case 2: glColor4f(0, 0, 0, A); break;
    case 3: glColor4f(0, 0, 0, (0.38f + 0.2f * (1 - p.y)) * A); break;
    default: glColor4f(0, 0, 0, 0); break;
    }
  };
  const auto vertex = [&](const Point& p, float ox, float oy) {
    glVertex3f((p.x + ox) * w / 497.0f, (p.y + oy) * h / 497.0f - shift, 0);
  };
  // Offset of ring edge `edge` (0 on the shape, 1 at 1.3, 2 at 2.0, 3 the shadow edge).
  const auto offset = [&](const Point& p, int edge, float& ox, float& oy) {
    switch (edge) {
    case 0: ox = oy = 0; break;
    case 1: ox = p.sx * 1.3f * 1.2f * E; oy = p.sy * 1.3f * 1.2f * F; break;
    case 2: ox = p.sx * 2 * 1.2f * E; oy = p.sy * 2 * 1.2f * F; break;
    default:
      ox = p.sx < 0 ? -12 * E : 24 * E;
      oy = p.sy < 0 ? -14.4f * F : 9.6f * F;
      break;
    }
  };

  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  static const int innermode[5] = {0, 0, 0, 1, 3}, outermode[5] = {0, 0, 1, 2, 4};
  for (int r = 1; r <= 4; ++r) {
    if (r > 3 && !big) continue;
    if (detail - r + allowance < -2) continue;
    if (r == 1) {
      beginprimitive(GL_POLYGON);
      for (const Point& p : shape) {
        framecolour(0, p);
        vertex(p, 0, 0);
      }
      glEnd();
      continue;
    }
    beginprimitive(GL_TRIANGLE_STRIP);
    for (size_t i = 0; i <= shape.size(); ++i) {
      const Point& p = shape[i % shape.size()]; // one more point closes the ring
      float ox, oy;
      offset(p, r - 2, ox, oy);
      framecolour(innermode[r], p);
      vertex(p, ox, oy);
      offset(p, r - 1, ox, oy);
      framecolour(outermode[r], p);
      vertex(p, ox, oy);
    }
    glEnd();
  }
  glDisable(GL_TEXTURE_2D);
  if (!appopt.nolighting) glEnable(GL_LIGHTING);
}

namespace {
// Share of a tall curved panel's height that its trim picture covers at the top.
constexpr float CURVEDTRIM = 1.0f / 19;
// The crest picture over the top of a tall curved panel, in overlay units.
constexpr int32_t CRESTWIDTH = 112, CRESTHEIGHT = 86;
} // namespace

void TTSRApplication::drawcurvedpanel(int32_t mode, int32_t, int32_t y, int32_t width, int32_t height, float alpha) {
  if (static_cast<int64_t>(width) * height < 1) return;
  const int32_t detail = appopt.detail3d;
  int m = detail >= 4 ? 12 : detail == 3 ? 10 : detail == 2 ? 8 : 7;
  const float R = width / 497.0f;
  float bottom;
  bool tall = false;
  if (mode == 1) {
    bottom = -height / 497.0f;
    m -= 3;
  } else if (height <= 360) {
    glTranslatef(0, 0.01207f, 0);
    bottom = -(height + 10) / 497.0f;
    m -= 3;
  } else {
    glTranslatef(0, y / 497.0f, 0);
    bottom = -1.21127f;
    tall = true;
  }

  const TTSRColour& b1 = appopt.colborder1;
  const TTSRColour& b2 = appopt.colborder2;
  const TTSRColour& b3 = appopt.colborder3;
  const TTSRColour& b4 = appopt.colborder4;
  const float A = alpha;
  // Mixed colour at height v (0 top, 1 bottom) and the weights of border 2 and border 3 in it.
  const auto shade = [&](float v, float& w2, float& w3) {
    const float top = tall ? 31.0f / 600 : 0.1f, low = tall ? 500.0f / 600 : 0.7f;
    TTSRColour c;
    if (v < top) {
      const float k = 1.0f - 0.6f * (v / top);
      c = mix(b4, b2, k);
      w2 = 1 - k;
      w3 = 0;
    } else if (v <= low) {
      c = mix(b3, b2, v);
      w2 = 1 - v;
      w3 = v;
    } else {
      const float k = std::min(1.0f, tall ? 0.3f * (v - low) * 100 : (v - 0.7f) / 0.3f);
      c = mix(b4, b3, k);
      w2 = 0;
      w3 = 1 - k;
    }
    return c;
  };
  const bool textured = tex_logo != 0 && tall && width >= 50 && height >= 50;

  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The two vertices of strip `pass` at height v (0 top, 1 bottom).
  const auto row = [&](int pass, float v) {
    const float vy = v * bottom;
    float xa, xb;
    if (!tall) {
      const float xs[4][2] = {{R + 0.005f, R - 0.005f}, {R - 0.005f, 0.005f}, {0.005f, -0.005f}, {R + 0.015f, R + 0.005f}};
      xa = xs[pass][0];
      xb = xs[pass][1];
    } else {
      const float c = std::sin(v * 3.14159f) - 0.7f;
      switch (pass) {
      case 0: xa = R - (c - 0.2f) * 0.05f; xb = R - c * 0.05f; break;
      case 1: xa = R - c * 0.05f; xb = -c * 0.05f; break;
      case 2: xa = -c * 0.05f; xb = -(c + 0.2f) * 0.05f; break;
      default: xa = R - (c - 1.4f) * 0.05f; xb = R - (c - 0.2f) * 0.05f; break;
      }
    }
    float w2 = 0, w3 = 0;
    const TTSRColour c = shade(v, w2, w3);
    const float ma = c.a;
    switch (pass) {
    case 0: // right rim
      colour(scaled(c, 0.5f, 0.4f * w3), 0.9f * A);
      glVertex2f(xa, vy);
      colour(c, A * ma);
      glVertex2f(xb, vy);
      break;
    case 1: // body: darker right, lighter left
      colour(scaled(c, 0.8f), A * ma);
      glVertex2f(xa, vy);
      colour(scaled(c, 1.2f), A * ma);
      glVertex2f(xb, vy);
      break;
    case 2: // left rim with its highlight
      colour(scaled(c, 1.2f), 1.2f * A * ma);
      glVertex2f(xa, vy);
      colour(scaled(c, 2, 0.6f * w2 + 0.1f), 0.35f * A + 0.3f * w2);
      glVertex2f(xb, vy);
      break;
    default: // shadow
      glColor4f(0, 0, 0, 0);
      glVertex2f(xa, vy);
      colour(scaled(b1, 0.5f), 0.5f * b1.a * A);
      glVertex2f(xb, vy);
      break;
    }
  };

  for (int pass = 0; pass < 4; ++pass) {
    if (textured) { // the trim picture over the top of the strip, its first row at the top edge
      if (tex_logo2 != 0) {
        glEnable(GL_TEXTURE_2D);
        bindtexture(static_cast<uint32_t>(tex_logo2));
      }
      beginprimitive(GL_QUAD_STRIP);
      for (const float v : {0.0f, CURVEDTRIM}) {
        glTexCoord2f(0, 1 - v / CURVEDTRIM);
        row(pass, v);
      }
      glEnd();
      glDisable(GL_TEXTURE_2D);
    }
    beginprimitive(GL_QUAD_STRIP);
    if (textured) row(pass, CURVEDTRIM);
    for (int j = textured ? 1 : 0; j <= m; ++j) row(pass, static_cast<float>(j) / m);
    glEnd();
  }
  if (textured) {
    // A wide window stretches the overlay across by f; the crest keeps its shape, about the same middle.
    const int32_t crestwidth = platform::pround(CRESTWIDTH / overlayspan().stretch);
    drawtexquad(tex_logo, crestwidth, CRESTHEIGHT, A, width / 2 - 35 + (CRESTWIDTH - crestwidth) / 2, 3);
  }
  if (!appopt.nolighting) glEnable(GL_LIGHTING);
}

namespace {
// The stock button face shows its rounded ends at their own size up to this width.
constexpr float BUTTONFACEWIDTH = 170;
// A face at most this many times as wide as high is round; its shade runs from ROUNDSHADE to full light.
constexpr float ROUNDFACE = 1.6f, ROUNDSHADE = 0.62f;
} // namespace

void TTSRApplication::drawroundpanel(float width, float height, float alpha, int32_t texture, float u0, float v0,
                                     float uw, float vh, bool buttonface) {
  glTranslatef(-width / 2 / 639, -height / 2 / 639, 0);
  const bool textured = texture > 0;
  if (textured) {
    glEnable(GL_TEXTURE_2D);
    bindtexture(static_cast<uint32_t>(texture));
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  // A narrow button face shows its two ends at their own size and leaves out the middle: each half
  // of the panel shows that share of the piece from its own end.
  const float share = buttonface && width < BUTTONFACEWIDTH ? 0.5f * width / BUTTONFACEWIDTH : 0.5f;
  GLfloat own[4];
  glGetFloatv(GL_CURRENT_COLOR, own);
  const float background = appopt.colelement.a;
  // A round face (a picture or symbol button) stands on the table as a solid coin: its light shades
  // the colour; a long face lets the panel show through where the light leaves it.
  const bool round = buttonface && width < ROUNDFACE * height;
  const auto corner = [&](float x, float y, float s, float (&colour)[4]) {
    // The button face is lit from its top-left corner and fades toward the bottom and the right; our
    // faces carry their own colours, so the shading keeps the sprite's colour.
    const float light = 0.18f + 0.4f * y * (1 - x);
    const float shade = round ? ROUNDSHADE + (1 - ROUNDSHADE) * light / 0.58f : 1;
    colour[0] = own[0] * shade, colour[1] = own[1] * shade, colour[2] = own[2] * shade;
    colour[3] = round ? own[3] : buttonface ? background * alpha * 2 * light : own[3];
    // Inside the piece by a hair, so that no texel of a neighbouring cell bleeds in.
    return TQuadCorner{x * width / 639, y * height / 639, 0, u0 + 0.002f + uw * s * 0.99f, v0 + 0.002f + vh * y * 0.99f};
  };
  TQuadCorner quads[8];
  float colours[8][4];
  int k = 0;
  for (const float left : {0.0f, 0.5f}) {
    const float s0 = left == 0 ? 0 : 1 - share, s1 = left == 0 ? share : 1;
    const float xs[4] = {left, left + 0.5f, left + 0.5f, left}, ys[4] = {0, 0, 1, 1}, ss[4] = {s0, s1, s1, s0};
    for (int i = 0; i < 4; ++i, ++k) quads[k] = corner(xs[i], ys[i], ss[i], colours[k]);
  }
  overlayquads.add(quads, 8, colours);
  glTranslatef(width / 2 / 639, height / 2 / 639, 0);
}

} // namespace framework
