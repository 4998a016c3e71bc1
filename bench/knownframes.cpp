// Frames of a known instruction count, to check scripts/frameinstructions: each run draws three
// warm-up frames of ten times the work of a timed one first, as the drawing benchmarks warm up the
// driver, so the script must report a timed frame's count (about 30 M) and nothing of the warm-up:
//   scripts/frameinstructions build/bench_knownframes BM_KnownFrames
// and, with the function as third argument, every frame, the warm-up ones first:
//   scripts/frameinstructions build/bench_knownframes BM_KnownFrames knownframe
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/timedframe.h"

namespace {

constexpr int WARMUPFRAMES = 3;
constexpr int64_t TIMEDSTEPS = 10'000'000; // of three instructions each: the loop's add, compare and jump
constexpr int64_t WARMUPSTEPS = 10 * TIMEDSTEPS;

[[gnu::noinline]] void knownframe(int64_t steps) {
  for (int64_t i = 0; i < steps; ++i) asm volatile("" ::: "memory");
}

void BM_KnownFrames(benchmark::State& state) {
  for (int i = 0; i < WARMUPFRAMES; ++i) knownframe(WARMUPSTEPS);
  for (auto _ : state) timedframe([] { knownframe(TIMEDSTEPS); });
}

} // namespace

BENCHMARK(BM_KnownFrames)->Unit(benchmark::kMillisecond);
