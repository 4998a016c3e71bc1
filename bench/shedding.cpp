// The Mau Mau and Schwimmen computer players on their worst decisions, each beside its reference in
// the same run: the plain value of the same cards.
#include <benchmark/benchmark.h>

#include "games/rummy/maumauki.h"
#include "games/rummy/maumaurules.h"
#include "games/rummy/schwimmenki.h"
#include "games/rummy/schwimmenrules.h"

using namespace cardtable;
using namespace games;

namespace {

// Half of a two-pack deck in the mover's hand, every card of it playable, the rest of the deck
// unseen and a long pile: every card's score counts its matches among all of them.
TMauMauKiView worstmaumau() {
  TMauMauKiView v;
  int32_t players = 0;
  maumauReadPage(TMauMauPage{}, v.state, players);
  const std::vector<TCard> deck = maumauDeckCards(2);
  for (size_t i = 0; i < deck.size(); ++i) {
    THand& to = i % 2 == 0 ? v.hand : (i % 4 == 1 ? v.unseen : v.pile);
    TCard c = deck[i];
    c.pos = int16_t(to.anz + 1);
    to.k[++to.anz] = c;
  }
  v.playable = v.hand;
  v.next = v.prev = 5;
  v.seatcards.fill(5);
  v.otherseat.fill(true);
  v.promptcode = 37;
  return v;
}

double half() { return 0.5; }

void MauMauWorstDecision(benchmark::State& state) {
  const TMauMauKiView v = worstmaumau();
  for (auto _ : state) benchmark::DoNotOptimize(maumaukiDecide(v, half));
}
BENCHMARK(MauMauWorstDecision);

void MauMauHandPointsReference(benchmark::State& state) {
  const TMauMauKiView v = worstmaumau();
  for (auto _ : state) benchmark::DoNotOptimize(maumauHandPoints(v.hand));
}
BENCHMARK(MauMauHandPointsReference);

// Six seats, all still to play, swapping all allowed: every move weighs what every seat could take.
TSchwimmenKiView worstschwimmen() {
  TSchwimmenKiView v;
  v.seats = 6;
  v.level = 3;
  v.swapall = true;
  const std::vector<TCard> deck = schwimmenDeckCards();
  size_t at = 0;
  for (int32_t p = 1; p <= 6; ++p)
    for (int32_t k = 0; k < 3; ++k) v.hands[size_t(p)].k[++v.hands[size_t(p)].anz] = deck[at++];
  for (int32_t k = 0; k < 3; ++k) v.middle.k[++v.middle.anz] = deck[at++];
  return v;
}

void SchwimmenWorstDecision(benchmark::State& state) {
  const TSchwimmenKiView v = worstschwimmen();
  for (auto _ : state) benchmark::DoNotOptimize(schwimmenkiEvaluate(v, half));
}
BENCHMARK(SchwimmenWorstDecision);

void SchwimmenHandValueReference(benchmark::State& state) {
  const TSchwimmenKiView v = worstschwimmen();
  for (auto _ : state) benchmark::DoNotOptimize(schwimmenHandValueOf(v.hands[1], true));
}
BENCHMARK(SchwimmenHandValueReference);

} // namespace
