// How long each frame of the main loop keeps the player waiting: the time from the end of one frame
// to the end of the next, less the waits the loop chooses itself (a resting or paced frame waiting
// for input, a window in the background held back). Off unless a file is named; then one line a
// frame is appended to it, a few times a second:
//   "frame <microseconds> <cpu microseconds>"  a frame, and the processor time all the program's
//                           threads (the driver's too) spent in it
//   "loading"               a frame that showed the loading picture (its time is the loading's)
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace framework {

class TFrameGaps {
public:
  ~TFrameGaps();
  // Starts recording into the file (emptied first); an empty name stops it.
  void recordto(const std::string& path);
  bool recording() const { return !file.empty(); }
  // The frame under way shows the loading picture.
  void loadingshown() { loading = true; }
  void frameended();
  void waitbegins();
  void waitends();
  void flush();

private:
  using TClock = std::chrono::steady_clock;
  std::string file, lines;
  TClock::time_point last{}, waitstart{}, lastflush{};
  TClock::duration waited{};
  int64_t lastcpu = 0; // microseconds
  bool started = false, loading = false;
  int waits = 0; // waits in progress (nested loops wait inside waits)
};

TFrameGaps& framegaps();

// A wait the loop chooses, for the object's life: no part of the frame's time.
class TChosenWait {
public:
  TChosenWait() { framegaps().waitbegins(); }
  ~TChosenWait() { framegaps().waitends(); }
  TChosenWait(const TChosenWait&) = delete;
  TChosenWait& operator=(const TChosenWait&) = delete;
};

// Ends the frame on every way out of the scope.
class TFrameEnd {
public:
  TFrameEnd() = default;
  ~TFrameEnd() { framegaps().frameended(); }
  TFrameEnd(const TFrameEnd&) = delete;
  TFrameEnd& operator=(const TFrameEnd&) = delete;
};

} // namespace framework
