// The rummy rules on their worst hands: the least-deadwood search and the meld value. Each has its
// reference in the same run: the plain point sum of the same cards.
#include <benchmark/benchmark.h>

#include "cardtable/skat_1.h"
#include "games/rummy/rommeki.h"
#include "games/rummy/rommerules.h"
#include "games/rummy/rommesearch.h"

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

namespace {

// Seat 2 with the others' melds open and the danger high, so jokers may go anywhere.
TSearchContext profi() {
  TSearchContext ctx;
  ctx.opts = dezodoptions();
  ctx.seat = 2;
  ctx.kigefahr = 30;
  ctx.maylayoffothers = true;
  return ctx;
}

// Runs the search at "Profi" depth and chooses a chain, as one meld decision does.
void searchloop(benchmark::State& st, const THand& h, const TMeldView& melds) {
  TRommeSearch search(profi());
  for (auto _ : st) {
    search.search(h, melds, rommekiDepth(3));
    benchmark::DoNotOptimize(search.choosechain(30, h.anz).kartensumme);
  }
  st.counters["nodes"] = search.zuganz();
}

// Forty melds of other seats that most cards of the worst hand fit.
TMeldView crowdedtable() {
  TMeldView melds;
  const THand runs[] = {cards({{rkFive, 3}, {rkSix, 3}, {rkSeven, 3}}), cards({{rkEight, 1}, {rkEight, 2}, {rkEight, 4}}),
                        cards({{rkNine, 2}, {rkTen, 2}, {rkJack, 2}}), cards({{rkTwo, 4}, {rkThree, 4}, {rkFour, 4}})};
  for (int32_t i = 0; i < 40; ++i) {
    THand& m = melds.slot[size_t(21 + i)];
    m = runs[i % 4];
    m.owner = uint8_t(2 + i % 5);
  }
  melds.a2 = 40;
  return melds;
}
// Fourteen cards of three packs with two Jokers.
THand worsthand() {
  return cards({{rkFour, 3}, {rkEight, 3}, {rkEight, 3}, {rkFour, 3}, {rkEight, 3}, {rkEight, 2}, {rkQueen, 2},
                {rkEight, 1}, {rkFive, 4}, {rkFive, 4}, {rkSeven, 2}, {rkQueen, 2}, {rkJoker, 1}, {rkJoker, 2}});
}

// The move search at "Profi" depth: fourteen cards of three packs against a table full of melds
// that most of them fit.
void BM_MoveSearchDepth8Worst(benchmark::State& st) { searchloop(st, worsthand(), crowdedtable()); }
BENCHMARK(BM_MoveSearchDepth8Worst)->Unit(benchmark::kMicrosecond);

// The same depth against forty melds of which each hand card fits one or two: almost every test
// fails, and the sequences run deep.
void BM_MoveSearchDepth8Sparse(benchmark::State& st) {
  TMeldView melds;
  static const int32_t places[] = {rkTwo, rkThree, rkFour, rkFive, rkSix, rkSeven, rkEight, rkNine, rkTen, rkJack};
  for (int32_t i = 0; i < 40; ++i) {
    THand& m = melds.slot[size_t(21 + i)];
    const int32_t f = 1 + i % 4, start = i / 4;
    int32_t t = places[start];
    for (int32_t k = 0; k < 3; ++k, t = rommeRankAbove(t)) handaddk(m, makecard(t, f));
    m.owner = uint8_t(2 + i % 5);
  }
  melds.a2 = 40;
  THand h;
  for (int32_t i = 0; i < 14; ++i) handaddk(h, makecard(places[i % 10], 1 + i % 4));
  handsetpos(h);
  searchloop(st, h, melds);
}
BENCHMARK(BM_MoveSearchDepth8Sparse)->Unit(benchmark::kMicrosecond);

// The costliest single decision of a frame: the draw, two "Profi" searches with and without the
// discard pile's top card, on the worst hand against the crowded table.
void BM_DrawDecisionWorst(benchmark::State& st) {
  const THand h = worsthand();
  const TMeldView melds = crowdedtable();
  const TCard top = makecard(rkEight, 4);
  for (auto _ : st) benchmark::DoNotOptimize(rommekiDrawDecision(h, melds, profi(), top, 3, 0, TKiDice{}));
}
BENCHMARK(BM_DrawDecisionWorst)->Unit(benchmark::kMicrosecond);

} // namespace
