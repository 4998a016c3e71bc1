// The first frames of a game in the real program: a seeded four-seat Dezod deal started straight
// from the main menu, every frame's time recorded (DEZOD_TESTFRAMES, shell/testhooks.h) from the
// loading picture to the human's first move; none may take longer than 50 ms. The frames' times
// follow the machine's load, so the test runs only when asked: DEZOD_FRAMEGAPS=1 build/test_x11
// --gtest_filter='FrameGaps.*' under an X server. Skipped without DISPLAY.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/x11/desktop.h"

using namespace xdesktop;

namespace {

constexpr double LONGESTMS = 50; // no frame the player sees may take longer
constexpr size_t MINFRAMES = 100; // a deal's flights are at least this many frames
constexpr int PROMPTWAIT = 120;  // seconds for the deal and the computer seats' turns

struct TFrame {
  double ms = 0, cpums = 0; // its time, and the processor time of all the program's threads in it
};

// The frames recorded after the last loading picture.
std::vector<TFrame> framesafterloading(const std::string& file) {
  std::istringstream in(platform::readfile(file).value_or(""));
  std::vector<TFrame> frames;
  bool loaded = false;
  for (std::string line; std::getline(in, line);) {
    long us = 0, cpu = 0;
    if (line == "loading") {
      frames.clear();
      loaded = true;
    } else if (loaded && std::sscanf(line.c_str(), "frame %ld %ld", &us, &cpu) == 2) {
      frames.push_back({us / 1000.0, cpu / 1000.0});
    }
  }
  return frames;
}

// "median 12.0 ms, 99th percentile 30.1 ms, longest 41.0 ms (frame 3)"
std::string figures(const std::vector<TFrame>& frames, double TFrame::*field) {
  std::vector<double> v;
  for (const TFrame& f : frames) v.push_back(f.*field);
  const auto longest = std::max_element(v.begin(), v.end());
  const long at = long(longest - v.begin()) + 1;
  std::vector<double> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  char text[160];
  std::snprintf(text, sizeof text, "median %.1f ms, 99th percentile %.1f ms, longest %.1f ms (frame %ld)",
                sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], *longest, at);
  return text;
}

class FrameGaps : public Desktop {
protected:
  void SetUp() override {
    if (!std::getenv("DEZOD_FRAMEGAPS")) GTEST_SKIP() << "runs with DEZOD_FRAMEGAPS=1";
    environment = {{"DEZOD_TESTGAME", "rummy"}, {"DEZOD_TESTSEATS", "4"}, {"DEZOD_TESTSEED", "3"},
                   {"DEZOD_TESTLOG", logfile()}, {"DEZOD_TESTFRAMES", framesfile()}};
    Desktop::SetUp();
  }
  std::string framesfile() const { return dir.path() + "/frames.txt"; }
  std::string logfile() const { return dir.path() + "/test.log"; }
  // True once the human is asked to draw, waiting up to seconds.
  bool waitdrawprompt(int seconds) {
    for (int waited = 0; waited <= seconds * 10; ++waited) {
      std::istringstream in(platform::readfile(logfile()).value_or(""));
      for (std::string line; std::getline(in, line);)
        if (line.rfind("prompt 78 seat 1 ", 0) == 0) return true;
      pause(100);
    }
    return false;
  }
};

} // namespace

TEST_F(FrameGaps, NoFrameOfAFourSeatDealTakesLongerThanFiftyMsAfterTheLoadingPicture) {
  ASSERT_TRUE(waitdrawprompt(PROMPTWAIT)) << "the human is never asked to draw";
  pause(1000); // the frames with the prompt shown
  ASSERT_TRUE(closewindow());
  const std::vector<TFrame> frames = framesafterloading(framesfile());
  ASSERT_GE(frames.size(), MINFRAMES) << "too few frames recorded after the loading picture";
  std::printf("%zu frames after the loading picture\n  time: %s\n  processor time: %s\n", frames.size(),
              figures(frames, &TFrame::ms).c_str(), figures(frames, &TFrame::cpums).c_str());
  std::string slow;
  size_t slowcount = 0;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].ms > LONGESTMS && ++slowcount <= 10) slow += " " + std::to_string(i + 1);
  EXPECT_EQ(slowcount, 0u) << "frames over " << LONGESTMS << " ms:" << slow << (slowcount > 10 ? " ..." : "");
}
