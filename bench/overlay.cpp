// Frames per second of the overlay at 1024 x 768, presented each frame: the gallery dialog (every
// element kind in its looks), and 1, 3 and 6 open dialogs of a settings page's make (a title,
// buttons, labels, check boxes). Compare the "fps" counters of one run.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>

#include "bench/benchform.h"
#include "bench/timedframe.h"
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
    timedframe([&] {
      gallery::draw(form, g);
      form.present();
      glFinish(); // count the drawing, not only its submission
    });
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  form.destroy();
}
BENCHMARK(BM_OverlayGallery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Dialogs of buttons, labels and check boxes, laid over each other a little apart.
static void BM_OverlayDialogs(benchmark::State& state) {
  auto started = startbenchform(state);
  if (!started) return;
  framework::TTSRApplication& form = *started;
  for (int32_t other = 1; other <= form.diags.count; ++other) {
    form.dialog(other).visible = 0;
    form.dialog(other).fade = {};
  }
  form.curdialog = 0;
  for (int64_t n = 0; n < state.range(0); ++n) {
    const int32_t x = int32_t(20 + 40 * n), y = int32_t(20 + 30 * n);
    const int32_t d = form.newdialog(x, y, 420, 300, 0, "Einstellungen " + std::to_string(n + 1), 1, 1, "", 1.0f);
    framework::TTSRDialog& dl = form.dialog(d);
    dl.enabled = dl.visible = 1;
    dl.fade = {1, 1, 0, 0, 0, 1.0f};
    for (int32_t i = 0; i < 4; ++i) form.addelementex(framework::ekButton, 20 + 100 * i, 240, "Knopf", 90, 32, 0, 1.0f);
    for (int32_t i = 0; i < 8; ++i) form.addelement(framework::ekLabel, 20, 50 + 22 * i, "Beschriftung einer Zeile");
    for (int32_t i = 0; i < 4; ++i) form.addelement(framework::ekCheckbox, 260, 50 + 30 * i, "Wahl");
  }
  for (int i = 0; i < 20; ++i) form.doframe(0);
  glFinish();
  for (auto _ : state) {
    timedframe([&] {
      form.doframe(0);
      glFinish();
    });
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  form.destroy();
}
BENCHMARK(BM_OverlayDialogs)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
