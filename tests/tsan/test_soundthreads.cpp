// The sound's threads under ThreadSanitizer: the main thread posts every kind of request to the
// music worker and reads its state while it plays, and reads the cache the preloader fills; any
// unlocked sharing fails the run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "controller/musicworker.h"
#include "controller/soundfiles.h"
#include "platform/files.h"

using controller::TMPThread;

namespace {

std::string musicfolder() {
  static const std::string dir = [] {
    const std::string d = (std::filesystem::temp_directory_path() / "dezod-tsan-music").string();
    std::filesystem::create_directories(d);
    for (const char* n : {"11.ogg", "12.ogg"})
      platform::copyfile(std::string(DEZOD_DATA_DIR) + "/music/" + n, d + "/" + n);
    platform::copyfile(std::string(DEZOD_DATA_DIR) + "/music/11.ogg", d + "/narration.ogg");
    return d;
  }();
  return dir;
}

} // namespace

TEST(MusicWorkerThreads, RequestsWhileThePlayerPlaysThenClose) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  TMPThread w(musicfolder());
  w.setmusiclevel(48);
  w.nexttrackreq("xx");
  uint32_t seen = 0;
  for (int i = 0; i < 60; ++i) {
    switch (i % 6) {
    case 0: w.volumereq(i * 8); break;
    case 1: w.pausereq(); break;
    case 2: w.resumereq(); break;
    case 3: w.nexttrackreq(i % 12 == 3 ? "11" : "xx"); break;
    case 4:
      w.settutorial(true, true);
      w.setplayA("narration", 250, 260, i % 2 == 0);
      break;
    case 5:
      w.settutorial(false, false);
      w.setmusiclevel(i % 4 ? 24 : 0);
      break;
    }
    seen += w.isplaying() + w.musicbusy() + w.musicclosed() + static_cast<uint32_t>(w.currentfile().size());
    seen += static_cast<uint32_t>(w.positionms() + w.lengthms()) + static_cast<uint32_t>(w.volume() + w.track());
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  w.closereq();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!w.musicclosed() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(w.musicclosed());
  EXPECT_GT(w.handled(), 0u);
  EXPECT_GE(seen, 0u);
}

TEST(MusicWorkerThreads, StopsWhileOpeningAFile) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (int i = 0; i < 5; ++i) {
    TMPThread w(musicfolder());
    w.setmusiclevel(48);
    w.nexttrackreq("xx");
    w.volumereq(300);
  } // each worker is stopped and joined with requests still pending
}

TEST(SoundFilesThreads, ThePreloaderAndTheMainThreadShareTheCache) {
  for (int round = 0; round < 2; ++round) {
    controller::TSoundFiles files(std::string(DEZOD_DATA_DIR) + "/sound");
    files.preloadall();
    size_t bytes = 0;
    for (int v = 1; v <= 6; ++v)
      for (const char* w : {"Gesund", "Weiter", "Romme", "Knack"})
        if (auto d = files.get(files.folder() + "/" + std::to_string(v) + "/" + w + ".wav")) bytes += d->data.size();
    EXPECT_GT(bytes, 0u);
    if (round == 1) continue; // the second round ends while the preloader still works
    while (!files.preloaded()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
