// The frame loop's own cost: one empty frame (clear, event, present) on the offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/benchform.h"

static void BM_EmptyFrame(benchmark::State& state) {
  auto started = startbenchform(state);
  if (!started) return;
  framework::TTSRApplication& form = *started;
  form.uioverlay = 0; // the loop's own cost: no dialogs drawn
  for (auto _ : state) form.doframe(0);
  form.destroy();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
