// Frames per second of the overlay drawing the gallery dialog (every element kind in its looks) at
// 1024 x 768, presented each frame; the counter "fps" is the figure to watch.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>

#include "bench/benchform.h"
#include "tests/framework/gallery.h"

static void BM_OverlayGallery(benchmark::State& state) {
  auto started = startbenchform(state);
  if (!started) return;
  framework::TTSRApplication& form = *started;
  const gallery::TGallery g = gallery::build(form);
  // The first frames compile the rasteriser's shader variants; they are not the steady state.
  for (int i = 0; i < 20; ++i) {
    gallery::draw(form, g);
    form.present();
  }
  glFinish();
  for (auto _ : state) {
    gallery::draw(form, g);
    form.present();
    glFinish(); // count the drawing, not only its submission
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  form.destroy();
}
BENCHMARK(BM_OverlayGallery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
