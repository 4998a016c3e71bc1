#include <atomic>
#include <chrono>
#include <thread>

#include "controller/central.h"
#include "controller/host.h"
#include "platform/audio.h"
#include "shell/shellform.h"

class SoundInTheProgram : public testsupport::ShellFormTest {};

TEST_F(SoundInTheProgram, TheFormCreatesTheSoundAndTheGameStepHearsIt) {
  start();
  ASSERT_TRUE(soundcontainer);
  ASSERT_TRUE(scode);
  EXPECT_TRUE(soundcontainer->hasdevice()) << "the tests run with SDL's dummy audio driver";
  EXPECT_GT(scode->count(30, 1), 0) << "the phrase tables of the build are read";
  // A bubble opens in the game state's record, where the game step closes it in time.
  controller::stepsettings().showtime = 1500;
  soundcontainer->speak("Hallo", 2, 0, false);
  EXPECT_EQ(cg->gs.bubblestate[2], 3);
  EXPECT_EQ(cg->gs.bubbles[2].duration, 1500);
  EXPECT_EQ(soundcontainer->bubbles[2].text, "?Hallo");
  // The game step waits while a voice speaks.
  EXPECT_FALSE(controller::host().pollvoices(0));
  cg->voices[3] = 4; // the opponent at seat 3 speaks with voice 4
  const std::string file = soundcontainer->voicefileof("Das darf doch nicht wahr sein!", 3);
  EXPECT_NE(file.find("/data/sound/4/"), std::string::npos);
  ASSERT_TRUE(soundcontainer->playfile(file, 3, true, 0, 100));
  EXPECT_TRUE(controller::host().pollvoices(0));
  stop();
  EXPECT_FALSE(soundcontainer);
  EXPECT_FALSE(controller::host().pollvoices(0));
}

// A device that takes its time to open: the opening blocks until the test lets it go on.
class SlowDevice : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    platform::setaudioopenhook([this] {
      opening = true;
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  void TearDown() override {
    release = true;
    ShellFormTest::TearDown();
    platform::setaudioopenhook(nullptr);
  }
  void frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) form->doframe(0);
  }
  std::atomic<bool> opening{false}, release{false};
};

// A frame that waited for the device would never end here.
TEST_F(SlowDevice, FramesGoOnAndTheSoundFollowsTheOpening) {
  start("", false);
  frames(5);
  while (!opening) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(soundcontainer) << "no sound before the device is open";
  release = true;
  const auto giveup = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!soundcontainer && std::chrono::steady_clock::now() < giveup) frames(1);
  ASSERT_TRUE(soundcontainer);
  EXPECT_TRUE(soundcontainer->hasdevice());
  stop();
  EXPECT_FALSE(platform::audioavailable()) << "the last user closed the device";
}

TEST_F(SlowDevice, QuittingDuringTheOpeningEndsCleanly) {
  start("", false);
  frames(3);
  while (!opening) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release = true;
  });
  stop(); // waits for the opening, then gives the device back
  later.join();
  EXPECT_FALSE(soundcontainer);
  EXPECT_FALSE(platform::audioavailable());
}
