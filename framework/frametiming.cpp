/*
 * Keeps a ring of five window samples whose sum is the frame rate, and can set that state aside
 * and bring it back.
 */
#include "framework/frametiming.h"

namespace framework {

void TTSRInfo::sample(int32_t frames, uint32_t elapsedms) {
  refresh = 10;
  index = index >= 5 ? 1 : index + 1;
  // Five 200-ms samples make a second: 12 frames in 200 ms give 12, and five such samples sum to
  // 60.
  float current = elapsedms > 0 ? static_cast<float>(frames) / (static_cast<float>(elapsedms) / 200.0f) : 0.0f;
  float replaced = samples[index];
  // A sample of 0 (the first windows) always refills: the ratio is undefined there.
  float ratio = replaced > 0 ? current / replaced : 0.0f;
  if (replaced <= 0 || ratio < 0.7f || ratio > 1.3f)
    for (int i = 1; i <= 5; ++i) samples[i] = current;
  samples[index] = current;
  fps = 0;
  for (int i = 1; i <= 5; ++i) fps += samples[i];
}

void TTSRInfo::save() {
  savedfps = fps;
  for (int i = 1; i <= 5; ++i) savedsamples[i] = samples[i];
  savedindex = index;
}

void TTSRInfo::restore() {
  fps = savedfps;
  for (int i = 1; i <= 5; ++i) samples[i] = savedsamples[i];
  index = savedindex;
}

} // namespace framework
