// The Blackjack computer's dearest decision: the Profi's bust share over a three-pack shoe with
// most of it seen, against the plain hand value of the same cards as a reference.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/casino/blackjackki.h"
#include "games/casino/blackjackrules.h"

namespace {

constexpr int32_t PACKS = 3, SHOE = 156, SEEN = 150;

games::TBjCards seencards() {
  games::TBjCards seen;
  for (int32_t k = 0; k < SEEN; ++k) seen.push_back(cardtable::TCard{uint8_t(k % 13 + 1), uint8_t(k / 13 % 4 + 1), 0});
  return seen;
}

void BM_ProfiBustShare(benchmark::State& state) {
  const games::TBjCards seen = seencards();
  for (auto _ : state) benchmark::DoNotOptimize(games::bjKIBustShare(14, seen, PACKS, SHOE, false));
}
BENCHMARK(BM_ProfiBustShare);

void BM_HandValueReference(benchmark::State& state) {
  const games::TBjCards seen = seencards();
  for (auto _ : state) benchmark::DoNotOptimize(games::bjHandValue(seen, false));
}
BENCHMARK(BM_HandValueReference);

} // namespace
