/*
 * Turns the ends of successive frames into text lines: frameended measures from the previous end,
 * subtracts the waits summed since then and buffers the result, and flush appends the buffer to
 * the file. The first frame after recordto only sets the base times, so it yields no line.
 */
#include "framework/framegaps.h"

#include <ctime>

#include "platform/files.h"

namespace framework {

namespace {
constexpr auto FLUSHEVERY = std::chrono::milliseconds(250); // a reader sees the frames this late

int64_t processcpu() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
} // namespace

TFrameGaps::~TFrameGaps() { flush(); }

void TFrameGaps::recordto(const std::string& path) {
  // Lines still buffered belong to the old file, so they go out before the name changes.
  flush();
  file = path;
  lines.clear();
  started = loading = false;
  waited = {};
  waits = 0;
  if (recording()) platform::writefileatomic(file, "");
}

void TFrameGaps::waitbegins() {
  // Only the outermost wait is timed; nested ones would count the same span twice.
  if (waits++ == 0) waitstart = TClock::now();
}

void TFrameGaps::waitends() {
  if (waits == 0) return;
  if (--waits == 0) waited += TClock::now() - waitstart;
}

void TFrameGaps::frameended() {
  if (!recording()) return;
  const TClock::time_point now = TClock::now();
  const int64_t cpu = processcpu();
  if (started) {
    const auto gap = std::chrono::duration_cast<std::chrono::microseconds>(now - last - waited);
    lines += loading ? std::string("loading\n")
                     : "frame " + std::to_string(gap.count()) + " " + std::to_string(cpu - lastcpu) + "\n";
  }
  lastcpu = cpu;
  started = true;
  loading = false;
  last = now;
  waited = {};
  if (now - lastflush >= FLUSHEVERY) {
    flush();
    // The recorder's own write is no frame's time.
    last = lastflush = TClock::now();
    lastcpu = processcpu();
  }
}

void TFrameGaps::flush() {
  if (recording() && !lines.empty()) platform::appendtofile(file, lines);
  lines.clear();
}

TFrameGaps& framegaps() {
  static TFrameGaps gaps;
  return gaps;
}

} // namespace framework
