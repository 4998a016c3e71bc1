// The rummy rules on their worst hands: the least-deadwood search and the meld value. Each has its
// reference in the same run: the plain point sum of the same cards.
#include <benchmark/benchmark.h>

#include "cardtable/skat_1.h"
#include "games/rummy/rommerules.h"

using namespace cardtable;
using namespace games;

namespace {

THand cards(std::initializer_list<std::pair<int, int>> list) {
  THand h;
  for (const auto& [t, f] : list) handaddk(h, makecard(t, f));
  handsetpos(h);
  return h;
}

// Fourteen cards of three packs around the Sixes of three suits with two Jokers: runs, groups and
// doubled cards overlap everywhere.
THand worstdezod() {
  return cards({{rkFive, 3}, {rkFive, 3}, {rkSix, 3}, {rkSix, 3}, {rkSeven, 3}, {rkSeven, 3}, {rkFive, 1},
                {rkSix, 1}, {rkSeven, 1}, {rkSix, 2}, {rkSix, 4}, {rkEight, 3}, {rkJoker, 1}, {rkJoker, 2}});
}
TRommeOptions dezodoptions() {
  TRommeOptions o = rommeDezodOptions();
  o.dupsuits = true;
  o.aroundcorner = true;
  return o;
}
// Eleven Gin cards after the draw, every card in two melds.
THand worstgin() {
  return cards({{rkFour, 1}, {rkFive, 1}, {rkSix, 1}, {rkSeven, 1}, {rkFour, 2}, {rkFive, 2}, {rkSix, 2},
                {rkFour, 3}, {rkFive, 3}, {rkSix, 3}, {rkSeven, 3}});
}
// The longest run a hand can hold, its Joker at an end so both ends are tried.
THand longrun() {
  return cards({{rkTwo, 3}, {rkThree, 3}, {rkFour, 3}, {rkFive, 3}, {rkSix, 3}, {rkSeven, 3}, {rkEight, 3},
                {rkNine, 3}, {rkTen, 3}, {rkJack, 3}, {rkQueen, 3}, {rkKing, 3}, {rkJoker, 1}});
}

void BM_PlainPointsReference(benchmark::State& st) {
  const THand h = worstdezod();
  const TRommeOptions o = dezodoptions();
  for (auto _ : st) benchmark::DoNotOptimize(rommeMeldValue(h, true, false, o));
}
BENCHMARK(BM_PlainPointsReference);

void BM_MeldValueLongRunWithJoker(benchmark::State& st) {
  const THand h = longrun();
  const TRommeOptions o = dezodoptions();
  for (auto _ : st) benchmark::DoNotOptimize(rommeMeldValue(h, false, false, o));
}
BENCHMARK(BM_MeldValueLongRunWithJoker);

void BM_LeastDeadwoodDezodWorst(benchmark::State& st) {
  const THand h = worstdezod();
  const TRommeOptions o = dezodoptions();
  for (auto _ : st) benchmark::DoNotOptimize(rommeLeastDeadwood(h, o).points);
}
BENCHMARK(BM_LeastDeadwoodDezodWorst)->Unit(benchmark::kMicrosecond);

void BM_GinBestDiscardWorst(benchmark::State& st) {
  const THand h = worstgin();
  const TRommeOptions o = rommeGinOptions();
  for (auto _ : st) benchmark::DoNotOptimize(ginBestDiscardDeadwood(h, o));
}
BENCHMARK(BM_GinBestDiscardWorst)->Unit(benchmark::kMicrosecond);

} // namespace
