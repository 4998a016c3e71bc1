/*
 * Checks how a flight code is split into components and how these shape the path of a card between
 * two places. The path tests set code and progress through one helper and read position and angles
 * from the flight, mostly without running an animation. The last test goes through movecard and
 * animframe instead, to show that a running flight uses the places of its source and target slots.
 */
#include <cmath>

#include "cardtable/flightpaths.h"
#include "movefixture.h"

using namespace cardtable;
using namespace cardtest;
using namespace controller;

namespace {

struct PartsCase {
  int32_t code;
  bool dip, loop, shake, arc, c1010, c808, earlyturn;
  int32_t bits;
};

class Decomposition : public ::testing::TestWithParam<PartsCase> {};

TEST_P(Decomposition, TakesTheComponentsOffGreedily) {
  const PartsCase& c = GetParam();
  const TFlightParts p = flightparts(c.code);
  EXPECT_EQ(p.dip, c.dip);
  EXPECT_EQ(p.loop, c.loop);
  EXPECT_EQ(p.shake, c.shake);
  EXPECT_EQ(p.arc, c.arc);
  EXPECT_EQ(p.c1010, c.c1010);
  EXPECT_EQ(p.c808, c.c808);
  EXPECT_EQ(p.earlyturn, c.earlyturn);
  EXPECT_EQ(p.bits, c.bits);
}

// The components come off by subtraction, and bits is the rest: 0x12241 less 0x10100 for the dip
// is 0x2141, less 0x2020 for the arc is 0x121. Testing single bits would miss that arc, since
// 0x2141 does not have bit 0x20 set. A negative code yields nothing.
INSTANTIATE_TEST_SUITE_P(
    CommonCodes, Decomposition,
    ::testing::Values(PartsCase{0, 0, 0, 0, 0, 0, 0, 0, 0}, PartsCase{0x2020, 0, 0, 0, 1, 0, 0, 0, 0},
                      PartsCase{0x2021, 0, 0, 0, 1, 0, 0, 0, 1}, PartsCase{0x12121, 1, 0, 0, 1, 0, 0, 0, 1},
                      PartsCase{0x13331, 1, 0, 0, 1, 1, 0, 0, 0x201},
                      PartsCase{0x3231, 0, 0, 0, 1, 1, 0, 0, 0x201},
                      PartsCase{0x8c89, 0, 1, 0, 0, 0, 1, 1, 0x1},
                      PartsCase{0x1471, 0, 0, 0, 0, 1, 0, 1, 0x61},
                      PartsCase{0x94f1, 0, 1, 0, 0, 1, 0, 1, 0x61}, PartsCase{0x161, 0, 0, 0, 0, 0, 0, 0, 0x161},
                      PartsCase{0x201, 0, 0, 0, 0, 0, 0, 0, 0x201}, PartsCase{0xd08, 0, 0, 0, 0, 0, 1, 1, 0x100},
                      PartsCase{0xd09, 0, 0, 0, 0, 0, 1, 1, 0x101}, PartsCase{0x60, 0, 0, 0, 0, 0, 0, 0, 0x60},
                      PartsCase{0x12241, 1, 0, 0, 1, 0, 0, 0, 0x121},
                      PartsCase{0x4040, 0, 0, 1, 0, 0, 0, 0, 0}, PartsCase{-77, 0, 0, 0, 0, 0, 0, 0, 0}));

class Paths : public MoveTest {
protected:
  TTableCard S, T;
  TFlight f;
  void SetUp() override {
    MoveTest::SetUp();
    game(gtMaumau);
    S.place.at = {100, 200, 10, 0, 20, 30};
    T.place.at = {-300, 50, -90, 180, 0, 90};
    f.fromstack = 2;
    f.tostack = 12;
    f.fromindex = 3;
    f.toindex = 1;
    f.swing = 0.7f;
  }
  void at(float P, int32_t code, uint8_t kind = mkTrick) {
    f.flightcode = code;
    f.progress = P;
    flightshape(f, P, kind, S, T);
  }
};

TEST_F(Paths, BeforeFifteenPercentTheCardStandsAtItsStart) {
  for (float P : {0.0f, 0.1f, 0.149f}) {
    at(P, 0);
    EXPECT_FLOAT_EQ(f.fx, S.place.at.x);
    EXPECT_FLOAT_EQ(f.fy, S.place.at.y);
    EXPECT_FLOAT_EQ(f.fz, S.place.at.z);
    EXPECT_FLOAT_EQ(f.rc, S.place.at.c);
  }
}

TEST_F(Paths, CodeZeroIsAStraightLineWithLinearAngles) {
  for (float P : {0.15f, 0.4f, 0.575f, 0.8f, 1.0f}) {
    at(P, 0);
    // The first 15 percent are a pause, so the path runs over the remaining 0.85. At P = 0.575 t
    // is 0.5, and x is 100 - 400 * 0.5 = -100.
    const float t = (P - 0.15f) / 0.85f;
    EXPECT_NEAR(f.fx, S.place.at.x + (T.place.at.x - S.place.at.x) * t, 1e-3) << P;
    EXPECT_NEAR(f.fz, S.place.at.z + (T.place.at.z - S.place.at.z) * t, 1e-3) << P;
    EXPECT_NEAR(f.ra, S.place.at.a + (T.place.at.a - S.place.at.a) * t, 1e-3) << P;
    EXPECT_EQ(f.shift1, 0);
  }
  EXPECT_FLOAT_EQ(f.fx, T.place.at.x);
}

TEST_F(Paths, ATurnBitMakesOneFullTurnOverTheFlight) {
  at(0, 0x10);
  const float start = f.rc;
  at(1, 0x10);
  // The turn comes on top of the change from 30 to 90 degrees: c ends at 90 - 360 = -270, a full
  // turn away from the target angle.
  EXPECT_NEAR(start - f.rc, S.place.at.c - T.place.at.c + 360, 1e-3);
  at(1, 0x08);
  EXPECT_NEAR(f.rb, T.place.at.b + 360, 1e-3);
  at(1, 0x04);
  EXPECT_NEAR(f.ra, T.place.at.a - 360, 1e-3);
}

TEST_F(Paths, AFlutterBendsOnceWithinItsWindow) {
  float most = 0;
  for (int i = 0; i <= 100; ++i) {
    const float P = float(i) / 100;
    at(P, 0x2021, mkToHand);
    if (P <= 0.15f || P >= 0.85f) continue;
    most = std::max(most, std::abs(f.ffan1));
    EXPECT_GE(f.ffan1, -1e-4) << P;
    EXPECT_EQ(f.ffanned, 0);
  }
  // The bend peaks at 8 * 0.7 = 5.6. Code 0x20a1 differs only by 0x80, which turns its sign.
  EXPECT_NEAR(most, 8 * f.swing, 0.05);
  at(0.5f, 0x20a1, mkToHand); // the reverse flutter
  EXPECT_LT(f.ffan1, 0);
}

TEST_F(Paths, KindEighteenReturnsToItsStart) {
  // 0.575 is the middle of the stretch from 0.15 to 1, so the way back takes as long as the way
  // there.
  at(0.575f, 0, mkFixed18);
  EXPECT_NEAR(f.fx, T.place.at.x, 1e-3) << "at the target half way";
  at(1, 0, mkFixed18);
  EXPECT_NEAR(f.fx, S.place.at.x, 1e-3);
  EXPECT_NEAR(f.fz, S.place.at.z, 1e-3);
}

TEST_F(Paths, TheArcLiftsTheCardMidway) {
  at(0.5f, 0x2020);
  const float lifted = f.fz;
  // The same moment with code 0 gives the straight path, so the difference is the height of the
  // arc alone.
  at(0.5f, 0);
  EXPECT_NEAR(lifted - f.fz, 80, 1e-3) << "outside the meld games and not from the stock";
  game(gtRomme);
  at(0.5f, 0x2020);
  const float high = f.fz;
  at(0.5f, 0);
  EXPECT_NEAR(high - f.fz, 500, 1e-3);
}

TEST_F(Paths, FlyingCardsFollowTheirEndPointsEachFrame) {
  lay(11, "1.1 2.2");
  shell::spieler[11].k[2].place.at = {10, 20, 30, 0, 0, 0};
  shell::spieler[12].k[1].place.at = {500, 20, 30, 0, 0, 0};
  // Speed 30 adds 0.1 per frame, so five frames bring the card to about 0.5, past the pause at the
  // start and well before its arrival.
  shell::envparam.cardspeed = 30;
  movecard(11, 2, 12, 1, false, fmFromStock, mkNoArc, 0, 0, 0);
  TTableCard& c = shell::spieler[11].k[2];
  // The stock prepares nothing for a move off it; its own place is the start.
  for (int i = 0; i < 5; ++i) animframe();
  EXPECT_GT(c.flight.fx, c.place.at.x);
  EXPECT_LT(c.flight.fx, 500);
}

} // namespace
