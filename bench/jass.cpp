// The Jass "Profi"'s heaviest decision, the search through the first trick when no seat after the
// leader can follow (every seat has nine legal cards: 9^4 tricks), beside the heuristic's pick of
// the cheapest card from the same hand as the reference. Both run in one frame.
#include <benchmark/benchmark.h>

#include "games/tricks/jasski.h"
#include "games/tricks/jassrules.h"

using namespace cardtable;
using namespace games;

namespace {

// Each seat holds one whole suit; seat 1 leads in Obenabe (no trump, so nothing is undertrumped).
TJassTable widesttrick() {
  TJassTable t;
  t.s.mode = jmObenabe;
  t.s.tricks = 0;
  t.s.trick.anz = 0;
  t.s.stoeck = 0;
  for (int32_t p = 1; p <= JASSSEATS; ++p) {
    THand& h = t.hands[size_t(p)];
    h.anz = 0;
    for (const TCard& c : jassDeck())
      if (c.f == p) h.k[++h.anz] = c;
  }
  return t;
}

void JassProTrickSearch(benchmark::State& state) {
  TJassTable t = widesttrick();
  int32_t value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(jasskiTrickSearch(t, 1, value));
}
BENCHMARK(JassProTrickSearch)->Unit(benchmark::kMicrosecond);

void JassCheapestCard(benchmark::State& state) {
  const TJassTable t = widesttrick();
  const std::vector<int32_t> legal = jassLegalCards(t.hands[1], t.s.trick, t.s.mode, t.s.tricks);
  for (auto _ : state) benchmark::DoNotOptimize(jasskiCheapest(t.hands[1], legal, t.s.mode));
}
BENCHMARK(JassCheapestCard)->Unit(benchmark::kMicrosecond);

} // namespace
