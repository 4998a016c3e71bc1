// Card utilities on full decks and lists: the work of every deal.
#include <benchmark/benchmark.h>

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "controller/central.h"
#include "shell/globals.h"
#include "shell/unit1.h"

using namespace cardtable;

namespace {

// Times card work on global stacks and on local lists. Each benchmark first builds a Table, which
// connects the layers, points the global cg at its own state, fills prltab and seeds the
// generator, so it must outlive the loop. The stack benchmarks refill the shared spieler[11] in
// every pass, while the list ones start from fulllist.
struct Table {
  Table() {
    shell::connectlayers();
    cg = &state;
    state.packcount = 1;
    // Gives each suit and rank its own value, as f stays below 10: suit 2, rank 13 gets 132.
    for (int f = 1; f <= 4; ++f)
      for (int t = 1; t <= 14; ++t) prltab[f][t] = 10 * t + f;
    rndseed(1);
  }
  // Runs before the member state is destroyed, so cg never points at a dead object.
  ~Table() { cg = nullptr; }
  controller::TCG state;
};

THand fulllist() {
  THand h;
  // Ranks run fastest, then suits, and the deck repeats after 52 cards: i = 13 gives rank 1 of
  // suit 2, i = 52 rank 1 of suit 1 again.
  for (int i = 0; i < HANDMAX; ++i) handaddk(h, makecard(1 + i % 13, 1 + i / 13 % 4));
  return h;
}

// Builds and shuffles the stock, deals it into four hands of 13 and sorts each hand.
void BM_ShuffleDealSort(benchmark::State& st) {
  Table table;
  TSpieler& stock = shell::spieler[11];
  for (auto _ : st) {
    stock.anz = makedeck52();
    shufflestock();
    for (int seat = 1; seat <= 4; ++seat) {
      TSpieler& hand = shell::spieler[seat];
      // The seats are global and still hold the previous pass's cards.
      hand.anz = 0;
      for (int j = 0; j < 13; ++j) {
        // Cards count from 1, so k[anz] is the top card; 4 x 13 deals empty the stock.
        stackaddcard(hand, stock.k[stock.anz], false);
        --stock.anz;
      }
      stacksort(hand, 0, 0, false);
    }
    benchmark::DoNotOptimize(shell::spieler[4].k[1].code);
  }
}
BENCHMARK(BM_ShuffleDealSort);

void BM_SeededShuffle(benchmark::State& st) {
  Table table;
  TSpieler& stock = shell::spieler[11];
  for (auto _ : st) {
    stock.anz = makedeck52();
    shuffleseeded(stock, true);
    benchmark::DoNotOptimize(stock.k[1].code);
  }
}
BENCHMARK(BM_SeededShuffle);

// The list operations on lists of 166 cards.
void BM_ListSearchAndCount(benchmark::State& st) {
  Table table;
  const THand h = fulllist();
  // fulllist stops at rank 13, so this card matches nothing.
  const TCard absent = makecard(14, 4);
  for (auto _ : st) {
    benchmark::DoNotOptimize(handposk(h, absent));
    benchmark::DoNotOptimize(handcountk(h, h.k[1]));
    benchmark::DoNotOptimize(handcountf(h, 2));
    benchmark::DoNotOptimize(handlastt(h, 99));
  }
}
BENCHMARK(BM_ListSearchAndCount);

void BM_ListRemoveAndFilter(benchmark::State& st) {
  Table table;
  const THand full = fulllist();
  for (auto _ : st) {
    // The calls below change the list, so each pass needs a fresh copy, whose cost is timed too.
    THand h = full;
    handdelallk(h, makecard(1, 1));
    handdelt(h, 5);
    handkeepf(h, 3);
    benchmark::DoNotOptimize(h.anz);
  }
}
BENCHMARK(BM_ListRemoveAndFilter);

void BM_ListShuffleAndSort(benchmark::State& st) {
  Table table;
  const THand full = fulllist();
  for (auto _ : st) {
    THand h = full;
    handshuffle(h);
    handsort(h, 0, 0, false);
    benchmark::DoNotOptimize(h.k[1]);
  }
}
BENCHMARK(BM_ListShuffleAndSort);

void BM_ListAssignPositions(benchmark::State& st) {
  Table table;
  const THand src = fulllist();
  for (auto _ : st) {
    THand dst = src;
    xassignfromto(src, dst);
    benchmark::DoNotOptimize(dst.k[166].pos);
  }
}
BENCHMARK(BM_ListAssignPositions);

} // namespace
