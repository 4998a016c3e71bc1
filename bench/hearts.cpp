// The Hearts pro player's heaviest decision, the look-ahead of a lead with seven cards in every
// hand, beside the normal player's choice of the same lead as the reference.
#include <benchmark/benchmark.h>

#include "games/tricks/heartski.h"

using namespace cardtable;
using namespace games;

namespace {

// Seven cards a seat, dealt round the table from the 2 of Clubs up, suit after suit.
std::array<THtCards, HTSEATS> dealt() {
  static constexpr uint8_t ranks[] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};
  std::array<THtCards, HTSEATS> hands;
  int32_t n = 0;
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t : ranks) {
      if (n < HTSEATS * HTLOOKAHEAD) hands[size_t(n % HTSEATS)].push_back(TCard{t, f, 0});
      ++n;
    }
  return hands;
}

void HeartsProLeadLookahead(benchmark::State& state) {
  const auto hands = dealt();
  for (auto _ : state) benchmark::DoNotOptimize(heartsBestLead(hands, 0, hands[0]));
}
BENCHMARK(HeartsProLeadLookahead);

void HeartsNormalLead(benchmark::State& state) {
  const auto hands = dealt();
  for (auto _ : state) benchmark::DoNotOptimize(heartsChooseNormal(hands[0], {}).card.t);
}
BENCHMARK(HeartsNormalLead);

} // namespace
