// When the pointer's card is looked for, and the hand card under it rising and sinking.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/picking.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "platform/ticks.h"
#include "shell/cardpicking.h"

using namespace shell;

namespace {

TEST(CardPicking, TestRateFollowsTheFrameRate) {
  struct TCase {
    double fps;
    int32_t every;
  };
  // Each limit belongs to the slower side: 105 fps still tests every 3rd frame, 105.1 every 4th.
  for (const TCase& c : std::vector<TCase>{
           {200, 4}, {105.1, 4}, {105, 3}, {65.1, 3}, {65, 2}, {45.1, 2}, {45, 1}, {10, 1}}) {
    EXPECT_EQ(picktestinterval(c.fps), c.every) << c.fps;
    int32_t tests = 0;
    // 120 divides evenly by 4, 3, 2 and 1, so the count comes out exact: 30 tests at 200 fps, 40
    // at 105.
    for (int64_t frame = 1; frame <= 120; ++frame) tests += picktestdue(frame, c.fps);
    EXPECT_EQ(tests, 120 / c.every) << c.fps;
  }
}

TEST(CardPicking, CursorKeysOfWideWindowsNeverCollide) {
  // (x div 2) + (y div 2) * 64 gave (128, 0) and (0, 2) the same key.
  EXPECT_NE(cursorkey(128, 0), cursorkey(0, 2));
  EXPECT_NE(cursorkey(3838, 0), cursorkey(0, 2));
  // One two-pixel step apart at the far corner: 7680 / 2 = 3840 against 3839.
  EXPECT_NE(cursorkey(7680, 4320), cursorkey(7678, 4320));
  EXPECT_EQ(cursorkey(10, 20), cursorkey(11, 21)); // the same two-pixel step
  EXPECT_NE(cursorkey(10, 20), cursorkey(12, 20));
}

class HoverLift : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true, 100000);
    state = std::make_unique<controller::TCG>();
    // The global only borrows the object; the fixture's state owns it.
    cg = state.get();
    cg->gametype = controller::gtSkat;
    cg->gs.bl.handinput = 1;
    cardtable::TSpieler& hand = cardtable::stackof(1);
    hand.anz = 5;
    for (int32_t i = 1; i <= 5; ++i) hand.k[i] = cardtable::TTableCard{}, hand.k[i].code = {uint8_t(i), 1, int16_t(i)};
    cardtable::aStatus = 1;
    cardtable::selcard = cardtable::raisedcard = 0;
  }
  void TearDown() override {
    // Cleared here because state is freed with the fixture, after TearDown, and cg would dangle
    // until then.
    cg = nullptr;
    cardtable::aStatus = 0;
    platform::setmanualclock(false);
  }
  // The lift of hand card i after frames of 20 ms.
  float liftafter(int32_t i, int frames) {
    // The clock moves first, then the lift follows selcard, then the flights advance. With 0
    // frames nothing moves and the present lift is just read. A raised card has a negative fy,
    // hence the sign change on return.
    for (int f = 0; f < frames; ++f) {
      platform::advanceclock(20);
      checkupdownmoves();
      cardtable::animframe();
    }
    return -cardtable::stackof(1).k[i].flight.fy;
  }
  std::unique_ptr<controller::TCG> state;
};

TEST_F(HoverLift, TheCardUnderThePointerRisesAndSinksWhenItLeaves) {
  cardtable::selcard = 3;
  EXPECT_GT(liftafter(3, 30), 30.0f);
  EXPECT_EQ(cardtable::raisedcard, 3);
  EXPECT_FLOAT_EQ(liftafter(2, 0), 0.0f); // its neighbours stay down

  cardtable::selcard = 4; // the pointer moves on: 3 sinks, 4 rises
  // These 600 ms run for the whole hand, so card 3 sinks meanwhile and the next line only reads
  // it.
  const float four = liftafter(4, 30);
  EXPECT_LT(liftafter(3, 0), 1.0f);
  EXPECT_GT(four, 30.0f);

  cardtable::selcard = 0;
  EXPECT_LT(liftafter(4, 30), 1.0f);
}

TEST_F(HoverLift, OutsideAPromptEveryRaisedCardSinks) {
  cardtable::selcard = 2;
  liftafter(2, 30);
  // selcard still names card 2, so it is the changed status alone that brings the card down and
  // clears both globals.
  cardtable::aStatus = 2;
  EXPECT_LT(liftafter(2, 30), 1.0f);
  EXPECT_EQ(cardtable::raisedcard, 0);
  EXPECT_EQ(cardtable::selcard, 0);
}

} // namespace
