// The Canasta turn start and the computer player's meld and discard decisions with 80-card hands
// from three packs, beside their reference in the same run: the plain card points of the hand.
#include <benchmark/benchmark.h>

#include "cardtable/skat_1.h"
#include "games/rummy/canastaki.h"
#include "games/rummy/canastarules.h"
#include "games/rummy/canastasearch.h"

using namespace cardtable;
using namespace games;

namespace {

constexpr int32_t HANDCARDS = 80;

struct TTable {
  TCaSearch ctx;
  THand hand, pile;
  TCard top;
};

// Every other card of a shuffled-by-rule three-pack deck in the hand, a long pile with a natural
// top card of which the hand holds a pair, and a side with three melds on the table.
TTable worstturn() {
  TTable t;
  t.ctx.o.packs = 3;
  t.ctx.side.laidout = true;
  const std::vector<TCard> deck = caDeckCards(3);
  for (size_t i = 0; i < deck.size(); ++i) {
    const size_t j = (i * 37) % deck.size(); // a fixed spread over the ranks
    TCard c = deck[j];
    if (red3(c)) continue;
    THand& to = t.hand.anz < HANDCARDS && i % 2 == 0 ? t.hand : t.pile;
    c.pos = int16_t(to.anz + 1);
    to.k[++to.anz] = c;
  }
  t.top = makecard(caKing, 1);
  handaddk(t.pile, t.top);
  THand eights, queens, sevens;
  for (int32_t f = 1; f <= 4; ++f) handaddk(eights, makecard(caEight, f)), handaddk(queens, makecard(caQueen, f));
  handaddk(sevens, makecard(caSeven, 1)), handaddk(sevens, makecard(caSeven, 2)), handaddk(sevens, makecard(caTwo, 3));
  t.ctx.side.melds = {eights, queens, sevens};
  t.ctx.side.slots = {1, 2, 3};
  t.ctx.pilesize = t.pile.anz;
  t.ctx.newslot = 4;
  t.ctx.strength = 3;
  return t;
}

// What the turn start computes: the best move with the pile twice and the pile's judgement.
void CanastaTurnStart(benchmark::State& state) {
  const TTable t = worstturn();
  for (auto _ : state) {
    const TCaMove m = maxpunktezug(t.ctx, t.hand, t.top, true);
    const TCaMove p = maxpunktezug(t.ctx, t.hand, t.top, true);
    benchmark::DoNotOptimize(caJudgePile(t.pile, t.hand, t.ctx.side, 0, m.total, p.total, t.ctx.o));
  }
}
BENCHMARK(CanastaTurnStart);

// The computer player's meld step: the going-out move, the first meld and the move of most points.
void CanastaMeldPlans(benchmark::State& state) {
  const TTable t = worstturn();
  TCaSearch first = t.ctx;
  first.minmeld = 120;
  first.drewtalon = false;
  const TCaMove fallback = maxpunktezug(t.ctx, t.hand, t.top, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Fertigzug(t.ctx, t.hand, t.top, false));
    benchmark::DoNotOptimize(Minzug2(first, t.hand, t.top, fallback));
    benchmark::DoNotOptimize(maxpunktezug(t.ctx, t.hand, TCard{}, false));
  }
}
BENCHMARK(CanastaMeldPlans);

double half() { return 0.5; }

void CanastaProfiDiscard(benchmark::State& state) {
  const TTable t = worstturn();
  TCaDiscardView v;
  v.hand = t.hand;
  v.strength = 3;
  v.nextmelds = t.ctx.side.melds;
  v.pile = t.pile;
  v.ownhand = v.otherhand = HANDCARDS;
  for (auto _ : state) {
    TCaDiscardView w = v;
    benchmark::DoNotOptimize(caKeepValues(w, t.ctx.o, half));
  }
}
BENCHMARK(CanastaProfiDiscard);

void CanastaHandPointsReference(benchmark::State& state) {
  const TTable t = worstturn();
  for (auto _ : state) benchmark::DoNotOptimize(caCardPoints(t.hand, t.ctx.o));
}
BENCHMARK(CanastaHandPointsReference);

} // namespace
