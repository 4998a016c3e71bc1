// The menu's flying cards on a driven clock: the throw, gravity, the new throw of a card that left,
// and frames with no frame rate yet.
#include <gtest/gtest.h>

#include "cardtable/flyingcards.h"
#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"

using namespace cardtable;

namespace {

class FlyingCards : public ::testing::Test {
protected:
  void SetUp() override {
    for (int s = 1; s <= 4; ++s)
      for (int r = 1; r <= 14; ++r) cardtable::tex_cards[s][r] = s * 100 + r;
    flyingcards();
    rndseed(3);
  }
};

TEST_F(FlyingCards, StartSpreadOverTheLowerScreenRising) {
  for (int i = 1; i <= FLYINGCARDS; ++i) {
    const TFlyingCard& c = flyingcard[i];
    EXPECT_EQ(c.number, i);
    EXPECT_FLOAT_EQ(c.y, i * 1000.0f / 3 + 500);
    EXPECT_FLOAT_EQ(c.vy, -1500.0f / 6 - c.y / 5);
    EXPECT_TRUE(c.rising);
    EXPECT_FLOAT_EQ(c.z, i * 175.0f - 2000);
  }
}

TEST_F(FlyingCards, StepIsZeroUntilTheFrameRateIsKnown) {
  EXPECT_FLOAT_EQ(flyingstep(0), 0);
  EXPECT_FLOAT_EQ(flyingstep(0.1f), 0);
  EXPECT_FLOAT_EQ(flyingstep(40), 0.02f);
  const TFlyingCard before = flyingcard[4];
  moveflyingcards(flyingstep(0), false);
  EXPECT_FLOAT_EQ(flyingcard[4].y, before.y);
  moveflyingcards(0.02f, true); // the program in the background: standing still
  EXPECT_FLOAT_EQ(flyingcard[4].y, before.y);
  moveflyingcards(0.02f, false);
  EXPECT_NE(flyingcard[4].y, before.y);
}

TEST_F(FlyingCards, RisingCardsFeelNoGravityUntilTheLine) {
  TFlyingCard& c = flyingcard[3]; // step factor 1 + 0.1 x (3 mod 3) = 1
  const float vy = c.vy;
  moveflyingcards(0.02f, false);
  EXPECT_FLOAT_EQ(c.vy, vy);
  c.y = 590; // above the line: gravity from the next frame on
  moveflyingcards(0.02f, false);
  EXPECT_FALSE(c.rising);
  const float after = c.vy;
  moveflyingcards(0.02f, false);
  EXPECT_NEAR(c.vy, after + 600 * 0.02f, 1e-3);
}

TEST_F(FlyingCards, AThrowRisesAboutItsHeightAndComesBack) {
  TFlyingCard& c = flyingcard[3];
  resetflyingcard(c);
  c.vx = 0;
  float top = c.y;
  int frames = 0;
  for (; frames < 10000 && c.y <= 1800.5f; ++frames) {
    moveflyingcards(0.01f, false);
    top = std::min(top, c.y);
    if (c.y >= 1799 && c.vy > 0) break;
  }
  EXPECT_NEAR(1800 - top, 1875, 20); // vy^2 / 2g
}

TEST_F(FlyingCards, CardsThatLeaveAreThrownAnew) {
  for (float y : {2601.0f, -801.0f}) {
    TFlyingCard& c = flyingcard[5];
    c.y = y;
    c.vy = 0;
    moveflyingcards(0, false);
    EXPECT_FLOAT_EQ(c.x, 380);
    EXPECT_FLOAT_EQ(c.y, 1800);
    EXPECT_FLOAT_EQ(c.vy, -1500);
    EXPECT_FALSE(c.rising);
  }
  flyingcard[2].tilt = 10001;
  flyingcard[2].z = 10;
  const float vz = flyingcard[2].vz;
  moveflyingcards(0, false);
  EXPECT_FLOAT_EQ(flyingcard[2].tilt, 0);
  EXPECT_FLOAT_EQ(flyingcard[2].vz, vz - 20); // once a frame, not scaled by time
}

TEST_F(FlyingCards, OnlySevenToKingOfThreeSuitsFly) {
  for (int n = 0; n < 2000; ++n) {
    TFlyingCard c;
    resetflyingcard(c);
    const int suit = c.tex / 100, rank = c.tex % 100;
    ASSERT_GE(suit, 1);
    ASSERT_LE(suit, 3);
    ASSERT_GE(rank, 1);
    ASSERT_LE(rank, 6);
    ASSERT_GE(c.amplitude, 0);
    ASSERT_LE(c.amplitude, 10);
  }
}

} // namespace
