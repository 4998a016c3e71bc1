// The Go Fish computer's decisions at a full table (six seats, the seat to ask holding a quarter of
// the deck): the normal player's ask on the shared memory, and the Profi's every tenth ask, which
// reads the real hands first; against writing the memory's side file as a reference.
#include <benchmark/benchmark.h>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "games/casino/gofishki.h"

namespace {

constexpr int32_t SEATS = 6, HANDCARDS = 13, OTHERS = 7;

// Seat 2 holds thirteen cards, the others seven each; the memory has seen something of every rank.
games::TFishView fulltable(games::TFishMemory& memory) {
  games::TFishView v;
  v.seat = 2, v.players = SEATS, v.choosingseat = true;
  int32_t card = 0;
  for (int32_t s = 1; s <= SEATS; ++s) {
    cardtable::TSpieler& h = cardtable::spieler[s];
    h.anz = s == v.seat ? HANDCARDS : OTHERS;
    for (int32_t i = 1; i <= h.anz; ++i, ++card)
      h.k[i].code = cardtable::TCard{uint8_t(card % 13 + 1), uint8_t(card / 13 % 4 + 1), 0};
    cardtable::hand_fromdisplay(h);
    v.handcounts[size_t(s)] = h.anz;
    for (int32_t r = 1; r <= 13; ++r) memory[size_t(s)][size_t(r)] = (s + r) % 3;
  }
  v.hand = cardtable::spieler[v.seat].hand;
  return v;
}

void BM_NormalAsks(benchmark::State& state) {
  games::TFishMemory memory{};
  const games::TFishView view = fulltable(memory);
  games::TFishPlayer player(view.seat, true);
  for (auto _ : state) benchmark::DoNotOptimize(player.choose(memory, view));
}
BENCHMARK(BM_NormalAsks);

void BM_ProfiTenAsks(benchmark::State& state) {
  games::TFishMemory memory{};
  const games::TFishView view = fulltable(memory);
  games::TFishProPlayer player(view.seat);
  // Ten calls make one peek at the real hands and nine asks on the memory.
  for (auto _ : state)
    for (int32_t k = 0; k < 10; ++k) benchmark::DoNotOptimize(player.choose(memory, view));
}
BENCHMARK(BM_ProfiTenAsks);

void BM_SideFileReference(benchmark::State& state) {
  games::TFishMemory memory{};
  fulltable(memory);
  for (auto _ : state) benchmark::DoNotOptimize(games::gofishMemoryBytes(memory));
}
BENCHMARK(BM_SideFileReference);

} // namespace
