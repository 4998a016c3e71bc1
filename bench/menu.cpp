// One frame of the main menu as the program shows it at 1024 x 768: the background picture, the
// ten flying cards and the menu over them, against the frame loop's own empty frame in the same
// run. Compare the fps counters; `scripts/frameinstructions build/bench_menu BM_MainMenu` counts
// the instructions of the timed frames.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/programform.h"
#include "bench/timedframe.h"
#include "platform/forms.h"
#include "shell/unit1.h"

namespace {

constexpr int WARMUPFRAMES = 20; // the rasteriser compiles its code for the first frames

std::unique_ptr<shell::Tglapp> startmenu(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::setframecap(false);
  shell::connectlayers();
  static char name[] = "dezod";
  static char* argv[] = {name, nullptr};
  auto form = std::make_unique<shell::Tglapp>(1, argv);
  form->closequery = [f = form.get()] { return f->quitconfirmed = 1; };
  if (!form->startup()) {
    state.SkipWithError("no display");
    return nullptr;
  }
  form->restallowed = 0; // every iteration draws
  form->setsize(1024, 768);
  form->setprojection(1024, 768);
  return form;
}

void menuframes(benchmark::State& state, bool overlay) {
  programform::TUserFolders folders; // the run's user folders, removed after it
  auto form = startmenu(state);
  if (!form) return;
  form->uioverlay = overlay ? 1 : 0;
  for (int i = 0; i < WARMUPFRAMES; ++i) form->doframe(0);
  glFinish();
  for (auto _ : state) {
    timedframe([&] {
      form->doframe(0);
      glFinish(); // count the drawing, not only its submission
    });
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MainMenu(benchmark::State& s) { menuframes(s, true); }
void BM_MainMenuWithoutOverlay(benchmark::State& s) { menuframes(s, false); }

} // namespace

BENCHMARK(BM_MainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_MainMenuWithoutOverlay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
