// Poker hand evaluation: seven-card hands per second against a plain sort-and-count reference,
// and (with DEZOD_POKER_ENUMERATE set) every seven-card hand checked against the known class counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <cstdlib>
#include <random>
#include <vector>

#include "cardtable/skat_1.h"
#include "cardtable/gtool.h"
#include "games/casino/pokereval.h"
#include "games/casino/pokerki.h"
#include "games/casino/pokerodds.h"

namespace {
using cardtable::TCard;

constexpr int DECK = 52, SEVEN = 7, SUITS = 4, RANKS = 13, HANDS = 4096;
using TSeven = std::array<TCard, SEVEN>;

std::vector<TCard> deck() {
  std::vector<TCard> d;
  for (int f = 1; f <= SUITS; ++f)
    for (int t = 1; t <= RANKS; ++t) d.push_back(cardtable::makecard(t, f));
  return d;
}

std::vector<TSeven> randomhands() {
  std::mt19937 rnd(44);
  std::vector<TCard> d = deck();
  std::vector<TSeven> hands(HANDS);
  for (auto& h : hands) {
    std::shuffle(d.begin(), d.end(), rnd);
    std::copy_n(d.begin(), SEVEN, h.begin());
  }
  return hands;
}

// The reference: sort the priorities, count equal ranks and suits, look for five in a row.
uint8_t referenceclass(const TSeven& h) {
  std::array<int32_t, SEVEN> p;
  std::array<int, SUITS + 1> suits{};
  for (int i = 0; i < SEVEN; ++i) p[size_t(i)] = games::pkRankCode(h[size_t(i)]), ++suits[h[size_t(i)].f];
  std::sort(p.begin(), p.end(), std::greater<>());
  std::vector<int> runs;
  for (int i = 0; i < SEVEN;) {
    int j = i;
    while (j < SEVEN && p[size_t(j)] == p[size_t(i)]) ++j;
    runs.push_back(j - i);
    i = j;
  }
  std::sort(runs.begin(), runs.end(), std::greater<>());
  auto uniq = std::vector<int32_t>(p.begin(), std::unique(p.begin(), p.end()));
  if (uniq.front() == games::PKACE) uniq.push_back(games::PKTWO - 1);
  int inrow = 1;
  bool straight = false;
  for (size_t i = 1; i < uniq.size(); ++i) {
    inrow = uniq[i] == uniq[i - 1] - 1 ? inrow + 1 : 1;
    straight = straight || inrow >= 5;
  }
  const bool flush = *std::max_element(suits.begin(), suits.end()) >= 5;
  if (runs[0] == 4) return games::pkFourOfAKind;
  if (runs[0] == 3 && runs[1] >= 2) return games::pkFullHouse;
  if (flush) return games::pkFlush;
  if (straight) return games::pkStraight;
  if (runs[0] == 3) return games::pkThreeOfAKind;
  if (runs[0] == 2) return runs[1] == 2 ? games::pkTwoPairs : games::pkPair;
  return games::pkHighCard;
}

void BM_PokerEvalSeven(benchmark::State& state) {
  const auto hands = randomhands();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(games::pkEvalCards(hands[i].data(), SEVEN));
    i = (i + 1) % hands.size();
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PokerEvalSeven);

void BM_PokerEvalSevenWithCards(benchmark::State& state) {
  std::vector<cardtable::THand64> hands;
  for (const auto& h : randomhands()) {
    cardtable::THand64 l;
    for (const auto& c : h) cardtable::hand64addk(l, c);
    hands.push_back(l);
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(games::pkEvalHand(hands[i], true));
    i = (i + 1) % hands.size();
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PokerEvalSevenWithCards);

void BM_PokerReferenceSortCount(benchmark::State& state) {
  const auto hands = randomhands();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(referenceclass(hands[i]));
    i = (i + 1) % hands.size();
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PokerReferenceSortCount);

// The computer's win chance on the flop against five opponents, with the samples of each level:
// one decision's cost, which must stay far below a frame's 50 ms.
void BM_PokerWinChanceFlopFiveOpponents(benchmark::State& state) {
  cardtable::THand64 hole, board;
  for (const auto& [t, f] : {std::pair{8, 1}, std::pair{6, 1}}) cardtable::hand64addk(hole, cardtable::makecard(t, f));
  for (const auto& [t, f] : {std::pair{8, 3}, std::pair{12, 1}, std::pair{2, 2}})
    cardtable::hand64addk(board, cardtable::makecard(t, f));
  cardtable::rndseed(3);
  const int32_t samples = games::pkSamplesOf(int32_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(games::pkWinChance(hole, board, 5, samples, cardtable::rnd));
  state.counters["samples"] = samples;
}
BENCHMARK(BM_PokerWinChanceFlopFiveOpponents)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// Every seven of the 52 cards; royal flushes count as straight flushes.
void BM_PokerEnumerateAllSeven(benchmark::State& state) {
  static const std::array<int64_t, games::PKCLASSES + 1> KNOWN = {
      0, 23294460, 58627800, 31433400, 6461620, 6180020, 4047644, 3473184, 224848, 41584, 0};
  static const char* const NAMES[] = {"", "high", "pair", "twopair", "trips", "straight", "flush",
                                      "fullhouse", "quads", "straightflush"};
  const std::vector<TCard> d = deck();
  for (auto _ : state) {
    std::array<int64_t, games::PKCLASSES + 1> counts{};
    TSeven h;
    int64_t hands = 0;
    for (int a = 0; a < DECK; ++a)
      for (int b = a + 1; b < DECK; ++b)
        for (int c = b + 1; c < DECK; ++c)
          for (int e = c + 1; e < DECK; ++e)
            for (int f = e + 1; f < DECK; ++f)
              for (int g = f + 1; g < DECK; ++g)
                for (int k = g + 1; k < DECK; ++k) {
                  h = {d[size_t(a)], d[size_t(b)], d[size_t(c)], d[size_t(e)],
                       d[size_t(f)], d[size_t(g)], d[size_t(k)]};
                  const uint8_t cls = games::pkEvalCards(h.data(), SEVEN).handclass;
                  ++counts[cls == games::pkRoyalFlush ? uint8_t(games::pkStraightFlush) : cls];
                  ++hands;
                }
    state.counters["hands"] = double(hands);
    for (int c = 1; c <= games::pkStraightFlush; ++c) state.counters[NAMES[c]] = double(counts[size_t(c)]);
    if (counts != KNOWN || hands != 133784560) state.SkipWithError("class counts differ from the known ones");
  }
}
const bool ENUMERATE = std::getenv("DEZOD_POKER_ENUMERATE") &&
                       (benchmark::RegisterBenchmark("BM_PokerEnumerateAllSeven", BM_PokerEnumerateAllSeven)
                            ->Iterations(1)->Unit(benchmark::kSecond), true);

} // namespace

namespace {

cardtable::THand64 cardlist(std::initializer_list<std::pair<int, int>> cards) {
  cardtable::THand64 h;
  for (const auto& [t, f] : cards) cardtable::hand64addk(h, cardtable::makecard(t, f));
  return h;
}

// The thread's own processor time in milliseconds: what a slice costs, without the waits of a busy
// machine.
double cpums() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// One decision's estimate after the flop against five opponents, as the table runs it: slices of
// the budget at the nominal frame rate, the longest of them in processor time. Positions: 0 Queen-Jack
// of hearts on Ten-Nine-Two with two hearts (straight and flush draws), 1 a pair of Aces on a dry
// flop, 2 Seven-Two on a paired board, 3 the first on the turn. Arg 1: the rules' plain estimate.
void BM_PokerDecisionEstimate(benchmark::State& state) {
  static const std::array<std::pair<cardtable::THand64, cardtable::THand64>, 4> POSITIONS = {{
      {cardlist({{5, 3}, {4, 3}}), cardlist({{7, 3}, {3, 1}, {9, 3}})},
      {cardlist({{8, 2}, {8, 4}}), cardlist({{3, 1}, {12, 3}, {9, 2}})},
      {cardlist({{1, 1}, {9, 4}}), cardlist({{6, 3}, {6, 2}, {3, 1}})},
      {cardlist({{5, 3}, {4, 3}}), cardlist({{7, 3}, {3, 1}, {9, 3}, {2, 2}})},
  }};
  const auto& [hole, board] = POSITIONS[size_t(state.range(0))];
  const games::TPkWeighting w{state.range(1) == 0, true, board.anz == 3 ? 1 : 2};
  const int64_t budget = games::pkSliceBudget(games::PKNOMINALFPS);
  double longest = 0;
  int64_t slices = 0, work = 0;
  for (auto _ : state) {
    games::TPkEstimate e;
    e.start(hole, board, {5, 5}, 2, w);
    bool finished = false;
    while (!finished) {
      const double t0 = cpums();
      finished = e.slice(budget);
      longest = std::max(longest, cpums() - t0);
    }
    slices += e.slices();
    work += e.work();
    benchmark::DoNotOptimize(e.chance(0));
  }
  state.counters["longest slice ms"] = longest;
  state.counters["slices at 50 fps"] = double(slices) / double(state.iterations());
  state.counters["work units"] = double(work) / double(state.iterations());
}
BENCHMARK(BM_PokerDecisionEstimate)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
