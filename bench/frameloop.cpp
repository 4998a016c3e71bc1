// The frame loop's own cost: one empty frame (clear, event, present) on the offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "framework/tessera.h"
#include "platform/forms.h"

static void BM_EmptyFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::setframecap(false);
  framework::TTSRApplication form;
  form.closequery = [&] {
    form.quitconfirmed = 1;
    return true;
  };
  if (!form.startup()) {
    state.SkipWithError("no display");
    return;
  }
  form.uioverlay = 0; // the loop's own cost: no dialogs drawn
  for (auto _ : state) form.doframe(0);
  form.destroy();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
