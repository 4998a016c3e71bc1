#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "controller/musicworker.h"
#include "controller/soundcontainer.h"
#include "platform/files.h"
#include "sound/soundfixture.h"

using namespace controller;

namespace {

// Waits up to five seconds for the worker to get there.
bool eventually(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A music folder of short tracks. The player knows a file by its contents, so a WAV stands in
// for the Ogg file here and the tests need no encoder.
struct MusicFolder {
  MusicFolder() { std::filesystem::create_directories(music()); }
  std::string music() const { return dir.path() + "/data/music"; }
  void add(const std::string& name, double seconds) const {
    platform::writefileatomic(music() + "/" + name + ".ogg",
                              soundtest::pcmwav(22050, 2, 16, static_cast<int32_t>(seconds * 22050)));
  }
  // Two tracks of the given length, and a worker asked to play the mixed set.
  std::unique_ptr<TMPThread> playing(double seconds) const {
    add("11", seconds);
    add("12", seconds);
    auto w = std::make_unique<TMPThread>(music());
    w->setmusiclevel(48);
    w->nexttrackreq("xx");
    return w;
  }
  testsupport::TempDir dir;
};

} // namespace

TEST(MusicTracks, NextTrackByTheMusicChoice) {
  MusicFolder f;
  f.add("11", 1);
  f.add("12", 1);
  struct Case {
    const char* set;
    int32_t current, next;
  };
  const Case cases[] = {{"xx", 1, 2}, {"xx", 2, 1}, {"11", 2, 1}, {"12", 1, 2}, {"13", 1, 1}, {"xx", 9, 1}};
  for (const Case& c : cases) EXPECT_EQ(TMPThread::nexttrackof(f.music(), c.set, c.current), c.next) << c.set;
  EXPECT_EQ(TMPThread::musicfilename("m", 1, 2), "m/12.ogg");
}

TEST(MusicWorker, PlaysPausesResumesAndCloses) {
  MusicFolder f;
  auto worker = f.playing(4);
  TMPThread& w = *worker;
  ASSERT_TRUE(eventually([&] { return w.isplaying(); })) << "the tests run with SDL's dummy audio driver";
  EXPECT_EQ(w.currentfile(), f.music() + "/12.ogg");
  w.volumereq(480);
  ASSERT_TRUE(eventually([&] { return w.volume() == 480; }));
  w.pausereq();
  ASSERT_TRUE(eventually([&] { return !w.isplaying(); }));
  w.resumereq();
  ASSERT_TRUE(eventually([&] { return w.isplaying(); }));
  w.closereq();
  ASSERT_TRUE(eventually([&] { return w.musicclosed() && !w.isplaying(); }));
  EXPECT_EQ(w.currentfile(), "");
}

TEST(MusicWorker, TheEndOfATrackStartsTheNext) {
  MusicFolder f;
  auto worker = f.playing(0.4);
  TMPThread& w = *worker;
  ASSERT_TRUE(eventually([&] { return w.currentfile() == f.music() + "/12.ogg"; }));
  ASSERT_TRUE(eventually([&] { return w.currentfile() == f.music() + "/11.ogg"; }));
  ASSERT_TRUE(eventually([&] { return w.currentfile() == f.music() + "/12.ogg"; }));
}

TEST(MusicWorker, NarrationPlaysItsRangeAndStops) {
  MusicFolder f;
  // A real Ogg track of the build: per mille 250 to 253 is half a second a quarter into it.
  ASSERT_TRUE(platform::copyfile(std::string(DEZOD_DATA_DIR) + "/music/11.ogg", f.music() + "/skat.ogg"));
  TMPThread w(f.music());
  w.settutorial(true, true);
  w.setplayA("skat", 250, 253, true);
  ASSERT_TRUE(eventually([&] { return w.isplaying() && w.positionms() > 0; }));
  const double length = w.lengthms();
  EXPECT_GT(length, 60000);
  EXPECT_NEAR(w.positionms(), length / 4, 400);
  // At the end of the range the player waits there, and no track follows the narration.
  ASSERT_TRUE(eventually([&] { return !w.isplaying(); }));
  EXPECT_LT(w.positionms(), length * 0.253 + 400);
  EXPECT_EQ(w.currentfile(), f.music() + "/skat.ogg");
}

TEST(MusicWorker, AMissingTrackIsReportedOnceAndStaysSilent) {
  MusicFolder f;
  const std::string log = f.dir.path() + "/errors.txt";
  setsoundlog(log);
  {
    TMPThread w(f.music());
    w.setmusiclevel(48);
    for (int i = 0; i < 3; ++i) {
      const uint32_t before = w.handled();
      w.nexttrackreq("xx");
      ASSERT_TRUE(eventually([&] { return w.handled() > before; }));
    }
    EXPECT_FALSE(w.isplaying());
  }
  setsoundlog("");
  const std::string text = platform::readfile(log).value_or("");
  EXPECT_NE(text.find("11.ogg"), std::string::npos);
  EXPECT_EQ(text.find("11.ogg"), text.rfind("11.ogg")) << "reported once";
}

TEST(MusicWorker, TheContainerSwitchesMusicOffAndOn) {
  MusicFolder f;
  f.add("11", 4);
  TSoundSteps steps{1, 1, 1, 1};
  TSoundContainer c(f.dir.path());
  c.host.steps = [&] { return steps; };
  c.applymusic(false);
  ASSERT_TRUE(eventually([&] { return c.mpthread()->isplaying(); }));
  EXPECT_TRUE(c.musicon());
  // The worker applies the volume after the track starts.
  EXPECT_TRUE(eventually([&] { return c.mpthread()->volume() == 480; })) << c.mpthread()->volume();
  steps.music = 6; // "Aus" closes the player
  c.applymusic(false);
  EXPECT_FALSE(c.musicon());
  ASSERT_TRUE(eventually([&] { return c.mpthread()->musicclosed(); }));
  steps.music = 3; // on again: the same set starts again, because the player was closed
  c.applymusic(false);
  ASSERT_TRUE(eventually([&] { return c.mpthread()->isplaying(); }));
  EXPECT_TRUE(eventually([&] { return c.mpthread()->volume() == 240; })) << c.mpthread()->volume();
}
