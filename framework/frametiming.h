// The frame-rate record and its 200-ms sampling.
#pragma once
#include <cstdint>
#include <string>

namespace framework {

struct TTSRInfo {
  float fps = 0;          // frames per second as shown: the sum of the five 200-ms samples
  int32_t refresh = 0;    // set to 10 at every 200-ms update
  float samples[6] = {};  // 1..5 used
  float savedfps = 0;
  float savedsamples[6] = {};
  int32_t savedindex = 1;
  int32_t index = 1;      // 1..5
  std::string info;       // shown after the frame rate
  int32_t framecounter = 0;

  // Closes a 200-ms window in which `frames` frames began over `elapsedms` milliseconds.
  // A jump of more than 30 % against the sample it replaces refills all five samples.
  void sample(int32_t frames, uint32_t elapsedms);
  void save();
  void restore();
  // Frames per second that is safe to divide by: never below 1.
  float safefps() const { return fps >= 1 ? fps : 1; }
};

} // namespace framework
