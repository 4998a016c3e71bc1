// The window bands the room is drawn in around the cloth: together with the cloth's outline they
// leave no pixel open, and they leave out what the outline covers.
#include <gtest/gtest.h>

#include <vector>

#include "cardtable/screencover.h"

namespace {

using cardtable::TWinPoint;
using cardtable::TWinRect;

bool inrect(const TWinRect& r, float x, float y) {
  return x >= float(r.x) && x < float(r.x + r.w) && y >= float(r.y) && y < float(r.y + r.h);
}

// Strictly inside a convex outline of either winding.
bool inoutline(const std::vector<TWinPoint>& p, float x, float y) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const TWinPoint &a = p[i], &b = p[(i + 1) % p.size()];
    const float c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    if (c == 0) return false;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return !p.empty();
}

struct TCase {
  const char* name;
  std::vector<TWinPoint> outline;
  double leftout; // the least share of the window the bands leave out
};

TEST(ScreenCover, BandsAndOutlineCoverEveryPixelAndLeaveOutTheCloth) {
  const int32_t vp[4] = {0, 0, 320, 240};
  const std::vector<TCase> cases = {
      {"a square in the middle", {{60, 40}, {260, 40}, {260, 200}, {60, 200}}, 0.30},
      {"a slanted cloth reaching out of the window", {{-80, 60}, {400, 90}, {250, 230}, {40, 220}}, 0.35},
      {"clockwise", {{60, 200}, {260, 200}, {260, 40}, {60, 40}}, 0.30},
      {"a cloth over the whole window", {{-10, -10}, {330, -10}, {330, 250}, {-10, 250}}, 0.90},
      {"a cloth off the window", {{400, 10}, {500, 10}, {450, 100}}, 0.0},
      {"no outline", {}, 0.0},
  };
  for (const TCase& c : cases) {
    const std::vector<TWinRect> rects = cardtable::uncoveredbands(c.outline, vp, 24);
    long open = 0, drawn = 0;
    for (int y = 0; y < vp[3]; ++y)
      for (int x = 0; x < vp[2]; ++x) {
        const float px = float(x) + 0.5f, py = float(y) + 0.5f;
        int hits = 0;
        for (const TWinRect& r : rects) hits += inrect(r, px, py);
        EXPECT_LE(hits, 1) << c.name << " at " << x << "," << y;
        drawn += hits;
        open += hits == 0 && !inoutline(c.outline, px, py);
      }
    EXPECT_EQ(open, 0) << c.name;
    EXPECT_GE(1 - double(drawn) / (vp[2] * vp[3]), c.leftout) << c.name;
  }
}

// Merged rectangles cover every pixel of the given ones; overlapping ones become one, rectangles
// far apart stay apart, so that the pixels filled stay near those asked for.
TEST(ScreenCover, MergedRectanglesCoverTheGivenOnesAndJoinOnlyOverlappingOnes) {
  struct TCase {
    const char* name;
    std::vector<TWinRect> given;
    size_t merged;
  };
  const TCase cases[] = {
      {"none", {}, 0},
      {"empty ones", {{5, 5, 0, 10}, {5, 5, 10, 0}}, 0},
      {"one inside another", {{0, 0, 100, 100}, {10, 10, 20, 20}}, 1},
      {"two overlapping", {{0, 0, 100, 100}, {50, 0, 100, 100}}, 1},
      {"two far apart", {{0, 0, 50, 50}, {500, 500, 50, 50}}, 2},
      {"a chain", {{0, 0, 60, 60}, {50, 0, 60, 60}, {100, 0, 60, 60}, {700, 700, 10, 10}}, 2},
  };
  for (const TCase& c : cases) {
    const std::vector<TWinRect> merged = cardtable::mergerects(c.given);
    EXPECT_EQ(merged.size(), c.merged) << c.name;
    for (const TWinRect& g : c.given)
      for (int y = g.y; y < g.y + g.h; ++y)
        for (int x = g.x; x < g.x + g.w; ++x) {
          bool in = false;
          for (const TWinRect& m : merged) in |= inrect(m, float(x) + 0.5f, float(y) + 0.5f);
          EXPECT_TRUE(in) << c.name << " at " << x << "," << y;
          if (!in) return;
        }
  }
}

} // namespace
