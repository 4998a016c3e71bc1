// The cost of starting a sound on the main thread: playfile against reading the same file from
// disk, which no frame may wait for.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "controller/soundcontainer.h"
#include "platform/files.h"

namespace {

controller::TSoundContainer& sound() {
  static controller::TSoundContainer* c = [] {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto* s = new controller::TSoundContainer(platform::exefolder(), false);
    s->applyvolumes(false);
    return s;
  }();
  return *c;
}

void BM_ReadEffectFileReference(benchmark::State& state) {
  const std::string path = platform::exefolder() + "/data/sound/_zieh.wav";
  for (auto _ : state) benchmark::DoNotOptimize(platform::readfile(path));
}
BENCHMARK(BM_ReadEffectFileReference);

void BM_PlayfileEffect(benchmark::State& state) {
  controller::TSoundContainer& c = sound();
  for (auto _ : state) benchmark::DoNotOptimize(c.playfile("_zieh", 0, false, 0, 100));
}
BENCHMARK(BM_PlayfileEffect);

void BM_PlayfileVoice(benchmark::State& state) {
  controller::TSoundContainer& c = sound();
  const std::string voice = c.voicefileof("Gesund", 4);
  for (auto _ : state) benchmark::DoNotOptimize(c.playfile(voice, 4, true, 0, 100));
}
BENCHMARK(BM_PlayfileVoice);

} // namespace
