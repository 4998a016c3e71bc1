// Writes the pre-flop table pfp.txt: for every pair of hole cards and 1..6 opponents, the chance
// of winning the hand (a tie shares), played out many times with our own evaluator.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cardtable/skat_1.h"
#include "games/casino/pokereval.h"

namespace {
using cardtable::TCard;
using games::PFPOPPONENTS;
using games::PFPRANKS;

constexpr int SUITS = 4, BOARD = 5, HOLE = 2;
constexpr int TRIALS = 8000; // per table byte; the bytes are then good to about two steps in 255
constexpr uint64_t SEED = 0x9e3779b97f4a7c15ull;

// The rank code of pfp row r (Two 1 .. Ace 13).
int rankcode(int row) {
  for (int t = 1; t <= PFPRANKS; ++t)
    if (games::pkPfpIndex(cardtable::makecard(t, 1)) == row) return t;
  return 0;
}

struct TRandom {
  uint64_t s = SEED;
  uint32_t below(uint32_t n) {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    return uint32_t((s >> 11) % n);
  }
};

// The deck without the two hole cards.
std::vector<TCard> restdeck(const TCard& a, const TCard& b) {
  std::vector<TCard> deck;
  for (int f = 1; f <= SUITS; ++f)
    for (int t = 1; t <= PFPRANKS; ++t) {
      const TCard c = cardtable::makecard(t, f);
      if (!cardtable::samecard(c, a) && !cardtable::samecard(c, b)) deck.push_back(c);
    }
  return deck;
}

// One hand played out: our share of the pot (1, a split share, or 0).
double playout(std::vector<TCard>& deck, const TCard& a, const TCard& b, int opponents, TRandom& rnd) {
  const int need = BOARD + HOLE * opponents;
  for (int i = 0; i < need; ++i) {
    const size_t j = size_t(i) + rnd.below(uint32_t(deck.size()) - uint32_t(i));
    std::swap(deck[size_t(i)], deck[j]);
  }
  TCard seven[BOARD + HOLE];
  std::copy_n(deck.begin(), BOARD, seven);
  seven[BOARD] = a, seven[BOARD + 1] = b;
  const games::TPokerHand ours = games::pkEvalCards(seven, BOARD + HOLE);
  int ties = 1;
  for (int o = 0; o < opponents; ++o) {
    seven[BOARD] = deck[size_t(BOARD + HOLE * o)], seven[BOARD + 1] = deck[size_t(BOARD + HOLE * o + 1)];
    const int32_t r = games::pkCompareHands(ours, games::pkEvalCards(seven, BOARD + HOLE));
    if (r == 2) return 0;
    if (r == 0) ++ties;
  }
  return 1.0 / ties;
}

uint8_t chance(int ra, int rb, bool suited, int opponents, TRandom& rnd) {
  const TCard a = cardtable::makecard(rankcode(ra), 1), b = cardtable::makecard(rankcode(rb), suited ? 1 : 2);
  std::vector<TCard> deck = restdeck(a, b);
  double won = 0;
  for (int i = 0; i < TRIALS; ++i) won += playout(deck, a, b, opponents, rnd);
  return uint8_t(won / TRIALS * 255 + 0.5);
}
} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pfpgen <data folder>\n");
    return 2;
  }
  games::TPfpTable table{};
  TRandom rnd;
  for (int a = 1; a <= PFPRANKS; ++a)
    for (int b = a; b <= PFPRANKS; ++b)
      for (int s = 0; s <= 1; ++s)
        for (int k = 1; k <= PFPOPPONENTS; ++k) {
          // A suited pair cannot be dealt; its byte holds the pair's chance all the same.
          const uint8_t v = chance(a, b, s == 1 && a != b, k, rnd);
          table[games::pkPfpOffset(a, b, s == 1, k)] = table[games::pkPfpOffset(b, a, s == 1, k)] = v;
        }
  const std::string path = std::string(argv[1]) + "/pfp.txt";
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
  if (!out) {
    std::fprintf(stderr, "pfpgen: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
