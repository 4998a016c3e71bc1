// The Skat computer player on its heaviest steps, each beside a reference in the same run: the
// bid evaluation of the three dealt hands and the card choice of a seat following a trick with ten
// cards in every hand, against the trick winner of the same cards.
#include <benchmark/benchmark.h>

#include "games/tricks/skateval.h"
#include "games/tricks/skatki.h"

using namespace cardtable;
using namespace games;

namespace {

// A fixed deal: rank-major order dealt round the table, the last two cards the skat.
TSkatState dealt() {
  TSkatState s;
  int32_t n = 0;
  for (int32_t t = 1; t <= SKATTOPRANK; ++t)
    for (int32_t f = 1; f <= SKATSUITS; ++f, ++n) {
      const TCard c{uint8_t(t), uint8_t(f), 0};
      THand& to = n >= 30 ? s.dealtskat : s.dealt[1 + n % 3];
      to.k[++to.anz] = c;
    }
  s.skatcopy = s.dealtskat;
  return s;
}

TSkatWeightSet weights() {
  TSkatWeightSet w;
  std::string fault;
  skatParseWeights("|data|#1(4,1)6##1(4,2)5##1(4,3)4##1(4,4)4#", w[wfBuben], fault);
  skatParseWeights("|data|#1(8,1)5##1(8,2)5##1(8,3)5##1(8,4)5##1(7,1)3##1(7,2)3##1(7,3)3##1(7,4)3#", w[wfKarten],
                   fault);
  skatParseWeights("|data|#1(4,1)6##1(4,2)5##1(4,3)5##1(4,4)4##1(8,5)6##1(7,5)5##1(6,5)3##1(5,5)3##1(3,5)2#",
                   w[wfKartenf], fault);
  return w;
}

void SkatEvaluateThreeHands(benchmark::State& state) {
  TSkatState s = dealt();
  const TSkatWeightSet w = weights();
  for (auto _ : state) {
    skatEvaluateHands(s, w);
    benchmark::DoNotOptimize(s.eval[3].reizgrenze);
  }
}
BENCHMARK(SkatEvaluateThreeHands);

// Seat 3 follows the first trick of a Grand that seat 1 plays.
TSkatKiView following() {
  TSkatKiView v;
  v.state = dealt();
  v.state.contract = stGrand;
  v.state.declarer = 1;
  v.state.leader = 1;
  v.state.tocome = 1;
  for (int32_t p = 1; p <= 3; ++p) v.hands[p] = v.state.dealt[p];
  v.state.trickorder.k[++v.state.trickorder.anz] = v.hands[1].k[5];
  v.seat = 2;
  v.promptcode = ':';
  return v;
}

void SkatFollowCardChoice(benchmark::State& state) {
  const TSkatKiView v = following();
  for (auto _ : state) benchmark::DoNotOptimize(skatkiChooseCard(v, 0.5));
}
BENCHMARK(SkatFollowCardChoice);

void SkatTrickWinnerReference(benchmark::State& state) {
  const TSkatKiView v = following();
  const TSkatTrick t{TCard{}, v.hands[1].k[5], v.hands[2].k[1], v.hands[3].k[1]};
  for (auto _ : state) benchmark::DoNotOptimize(skatTrickWinner(t, 1, stGrand));
}
BENCHMARK(SkatTrickWinnerReference);

} // namespace
