// The Schnapsen computer's game-tree search: nodes per millisecond, the slices and frames to a
// decision, how the search ended, the pool's memory; and the longest slice, which is the time the
// search takes from one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "games/tricks/schnapsenki.h"
#include "games/tricks/schnapsenrules.h"

using namespace games;

namespace {

uint32_t realclock() {
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
uint32_t stillclock() { return 0; }

// A fresh deal at the first lead: both hands dealt, the trump turned, the rest the talon.
TSnPosition firstlead(bool is66, uint32_t seed) {
  std::vector<uint8_t> deck;
  for (const cardtable::TCard& c : schnapsenDeck(is66)) deck.push_back(snIndex(c));
  std::mt19937 g(seed);
  std::shuffle(deck.begin(), deck.end(), g);
  TSnPosition p;
  p.is66 = is66;
  const size_t n = size_t(schnapsenHandSize(is66));
  p.hand[0].assign(deck.begin(), deck.begin() + long(n));
  p.hand[1].assign(deck.begin() + long(n), deck.begin() + long(2 * n));
  p.talon.assign(deck.begin() + long(2 * n), deck.end());
  p.trump = snCard(p.talon.front()).f;
  p.tomove = p.searching = 2;
  return p;
}

const char* endname(TSnSearchEnd e) {
  switch (e) {
  case TSnSearchEnd::depth: return "depth";
  case TSnSearchEnd::queue: return "queue";
  case TSnSearchEnd::time: return "time";
  case TSnSearchEnd::nodes: return "nodes";
  default: return "none";
  }
}

// The whole search on a still clock: only the node limit and the tree end it.
void BM_SchnapsenWholeSearch(benchmark::State& state) {
  const bool is66 = state.range(0) != 0;
  TSnSearch& s = schnapsenSearch();
  uint32_t seed = 1;
  int64_t nodes = 0, slices = 0;
  for (auto _ : state) {
    s.start(firstlead(is66, seed++), is66 ? 8 : 10, 200);
    while (!s.slice(schnapsenNodeBudget(SNNOMINALFPS), stillclock)) {}
    nodes += s.stats().processed;
    slices += s.stats().slices;
    benchmark::DoNotOptimize(s.bestmove());
    s.reset();
  }
  state.counters["nodes/ms"] = benchmark::Counter(double(nodes) / 1000, benchmark::Counter::kIsRate);
  state.counters["slices to a decision at 50 fps"] = double(slices) / double(state.iterations());
  state.counters["deepest"] = s.stats().deepest;
  state.SetLabel(std::string("last search ended by ") + endname(s.stats().end) + "; record " +
                 std::to_string(sizeof(TSnNode)) + " bytes, pool " +
                 std::to_string(TSnSearch::poolbytes() / (1024 * 1024)) + " MB");
}
BENCHMARK(BM_SchnapsenWholeSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// As the table runs it: real milliseconds, the strongest level's 200 ms budget, one slice a frame.
void BM_SchnapsenSearchAtTheTable(benchmark::State& state) {
  const bool is66 = state.range(0) != 0;
  TSnSearch& s = schnapsenSearch();
  uint32_t seed = 100;
  double longest = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    s.start(firstlead(is66, seed++), is66 ? 8 : 10, 200);
    bool finished = false;
    while (!finished) {
      const auto t0 = std::chrono::steady_clock::now();
      finished = s.slice(schnapsenNodeBudget(SNNOMINALFPS), realclock);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      longest = std::max(longest, ms);
      ++frames;
    }
    s.reset();
  }
  state.counters["longest slice ms"] = longest;
  state.counters["frames to a decision"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_SchnapsenSearchAtTheTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
