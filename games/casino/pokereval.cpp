#include "games/casino/pokereval.h"

#include <algorithm>
#include <bit>

#include "cardtable/skat_1.h"

namespace games {
using cardtable::TCard;
using cardtable::THand64;

namespace {
constexpr int RANKS = 13, SUITS = 4, STRAIGHTLEN = 5, HANDCARDS = 5;
constexpr int ACEINDEX = RANKS - 1;  // rank indexes run Two 0 .. Ace 12
constexpr int WHEELTOP = 3;          // the Five tops the Ace-low straight
constexpr int32_t LOWESTPRIORITY = PKTWO;
constexpr uint32_t STRAIGHTBITS = (1u << STRAIGHTLEN) - 1;

// Priority by rank code 1..13: Seven, Eight, Nine, Jack, Queen, King, Ten, Ace, Two .. Six.
constexpr std::array<int32_t, 14> PRIORITY = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13};

int32_t rankindex(const TCard& c) {
  if (c.t < 1 || c.t > RANKS || c.f < 1 || c.f > SUITS) return -1;
  return PRIORITY[c.t] - LOWESTPRIORITY;
}
int32_t priorityof(int index) { return index + LOWESTPRIORITY; }

// What the evaluation needs to know of a list: ranks counted, and which ranks each suit holds.
struct TTally {
  std::array<uint8_t, RANKS> count{};
  std::array<uint8_t, SUITS> suitcount{};
  std::array<uint16_t, SUITS> suitmask{};
  uint16_t rankmask = 0;
  std::array<uint16_t, SUITS + 1> atleast{}; // [n]: the ranks held at least n times
};

TTally tally(const TCard* cards, int32_t n) {
  TTally t;
  for (int32_t i = 0; i < n; ++i) {
    const int r = rankindex(cards[i]);
    if (r < 0) continue;
    const int s = cards[i].f - 1;
    const int held = ++t.count[r];
    if (held <= SUITS) t.atleast[size_t(held)] |= uint16_t(1u << r);
    ++t.suitcount[s];
    t.suitmask[s] |= uint16_t(1u << r);
    t.rankmask |= uint16_t(1u << r);
  }
  return t;
}

// The top rank index of the highest straight among the ranks, -1 when there is none.
int straighttop(uint16_t mask) {
  // Bit 0 stands for the Ace below the Two, bit i + 1 for rank index i.
  const uint32_t ext = (uint32_t(mask) << 1) | ((mask >> ACEINDEX) & 1u);
  for (int top = ACEINDEX; top >= WHEELTOP; --top)
    if (((ext >> (top - WHEELTOP)) & STRAIGHTBITS) == STRAIGHTBITS) return top;
  return -1;
}

// The n-th rank index counted down from the top of a straight; the Ace ends the Ace-low one.
int straightrank(int top, int n) { return top - n < 0 ? ACEINDEX : top - n; }

// The highest ranks of a mask, from the top, skipping the ranks in skip; -1 where there are none.
std::array<int, HANDCARDS> topranks(uint16_t mask, uint16_t skip) {
  std::array<int, HANDCARDS> r;
  r.fill(-1);
  size_t k = 0;
  for (int i = ACEINDEX; i >= 0 && k < r.size(); --i)
    if ((mask >> i) & 1u && !((skip >> i) & 1u)) r[k++] = i;
  return r;
}
int32_t priorityornone(int index) { return index < 0 ? 0 : priorityof(index); }

// The evaluation and the suit of a flush or straight flush (-1 for the other classes).
struct TEvaluated {
  TPokerHand hand;
  int suit = -1;
  int top = -1;
};

void setclass(TPokerHand& h, uint8_t c) {
  h.handclass = c;
  h.value = c;
}

void setstraight(TEvaluated& e, uint8_t c, int top, int suit) {
  setclass(e.hand, c);
  e.top = top;
  e.suit = suit;
  // Keys are the two highest ranks, so the Ace-low straight keys on its Ace and its Five.
  e.hand.key1 = priorityof(top == WHEELTOP ? ACEINDEX : top);
  e.hand.key2 = priorityof(top == WHEELTOP ? WHEELTOP : top - 1);
  for (int k = 0; k < 3; ++k) e.hand.kickers[size_t(k)] = priorityof(straightrank(top, k + 2));
}

bool straightflush(const TTally& t, TEvaluated& e) {
  int best = -1, bestsuit = -1;
  for (int s = 0; s < SUITS; ++s) {
    if (t.suitcount[s] < STRAIGHTLEN) continue;
    const int top = straighttop(t.suitmask[s]);
    if (top > best) best = top, bestsuit = s;
  }
  if (best < 0) return false;
  setstraight(e, best == ACEINDEX ? pkRoyalFlush : pkStraightFlush, best, bestsuit);
  return true;
}

bool flush(const TTally& t, TEvaluated& e) {
  std::array<int, HANDCARDS> best;
  best.fill(-1);
  for (int s = 0; s < SUITS; ++s) {
    if (t.suitcount[s] < HANDCARDS) continue;
    const auto ranks = topranks(t.suitmask[s], 0);
    if (ranks[HANDCARDS - 1] >= 0 && ranks > best) best = ranks, e.suit = s;
  }
  if (best[0] < 0) return false;
  setclass(e.hand, pkFlush);
  e.hand.key1 = priorityof(best[0]);
  e.hand.key2 = priorityof(best[1]);
  for (int k = 0; k < 3; ++k) e.hand.kickers[size_t(k)] = priorityof(best[size_t(k) + 2]);
  return true;
}

// The highest rank index held at least n times, other than skip; -1 when none is.
int highestcount(const TTally& t, int n, int skip) {
  const uint16_t mask = t.atleast[size_t(n)] & uint16_t(skip < 0 ? ~0u : ~(1u << skip));
  return int(std::bit_width(mask)) - 1;
}

// A class of groups of equal ranks: keys from the groups, kickers from the other ranks.
void setgroups(const TTally& t, TEvaluated& e, uint8_t c, int g1, int g2, int kickers) {
  setclass(e.hand, c);
  e.hand.key1 = priorityornone(g1);
  e.hand.key2 = priorityornone(g2);
  uint16_t skip = uint16_t(1u << g1);
  if (g2 >= 0) skip |= uint16_t(1u << g2);
  const auto ranks = topranks(t.rankmask, skip);
  for (int k = 0; k < kickers; ++k) e.hand.kickers[size_t(k)] = priorityornone(ranks[size_t(k)]);
}

bool grouped(const TTally& t, TEvaluated& e) {
  const int four = highestcount(t, 4, -1);
  if (four >= 0) return setgroups(t, e, pkFourOfAKind, four, -1, 1), true;
  const int three = highestcount(t, 3, -1);
  const int pair = highestcount(t, 2, three);
  if (three >= 0 && pair >= 0) return setgroups(t, e, pkFullHouse, three, pair, 0), true;
  return false;
}

void lowgroups(const TTally& t, TEvaluated& e) {
  const int three = highestcount(t, 3, -1);
  if (three >= 0) return setgroups(t, e, pkThreeOfAKind, three, -1, 2);
  const int pair = highestcount(t, 2, -1);
  const int pair2 = pair < 0 ? -1 : highestcount(t, 2, pair);
  if (pair2 >= 0) return setgroups(t, e, pkTwoPairs, pair, pair2, 1);
  if (pair >= 0) return setgroups(t, e, pkPair, pair, -1, 3);
  setgroups(t, e, pkHighCard, highestcount(t, 1, -1), -1, 4);
}

TEvaluated evaluate(const TCard* cards, int32_t n) {
  TEvaluated e;
  const TTally t = tally(cards, n);
  if (t.rankmask == 0) return e;
  if (straightflush(t, e) || grouped(t, e) || flush(t, e)) return e;
  const int top = straighttop(t.rankmask);
  if (top >= 0) {
    setstraight(e, pkStraight, top, -1);
    return e;
  }
  lowgroups(t, e);
  return e;
}

bool isstraightclass(uint8_t c) { return c == pkStraight || c == pkStraightFlush || c == pkRoyalFlush; }

// Moves the first card of the sorted list that fits into the used cards.
bool takecard(THand64& from, THand64& to, const std::function<bool(const TCard&)>& fits) {
  for (int32_t i = 1; i <= from.anz; ++i)
    if (fits(from.k[i])) {
      hand64addk(to, hand64deli(from, i));
      return true;
    }
  return false;
}

// The five used cards: the cards that make the class in the order they count, then the highest others.
THand64 usedcards(const THand64& sorted, const TEvaluated& e) {
  THand64 rest = sorted, used;
  const uint8_t c = e.hand.handclass;
  auto ofrank = [](int32_t p) { return [p](const TCard& k) { return pkRankCode(k) == p; }; };
  if (isstraightclass(c)) {
    for (int k = 0; k < STRAIGHTLEN; ++k) {
      const int32_t p = priorityof(straightrank(e.top, k));
      takecard(rest, used, [&](const TCard& x) { return pkRankCode(x) == p && (e.suit < 0 || x.f == e.suit + 1); });
    }
  } else if (c == pkFlush) {
    for (int k = 0; k < HANDCARDS; ++k) takecard(rest, used, [&](const TCard& x) { return x.f == e.suit + 1; });
  } else {
    static const std::array<std::array<int, 2>, PKCLASSES + 1> GROUPS = {
        {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {3, 0}, {0, 0}, {0, 0}, {3, 2}, {4, 0}, {0, 0}, {0, 0}}};
    for (int k = 0; k < GROUPS[c][0]; ++k) takecard(rest, used, ofrank(e.hand.key1));
    for (int k = 0; k < GROUPS[c][1]; ++k) takecard(rest, used, ofrank(e.hand.key2));
  }
  while (used.anz < HANDCARDS && rest.anz > 0) hand64addk(used, hand64deli(rest, 1));
  return used;
}

THand64 sortedcopy(const THand64& cards) {
  THand64 s = cards;
  std::stable_sort(&s.k[1], &s.k[1] + s.anz,
                   [](const TCard& a, const TCard& b) { return pkRankCode(a) > pkRankCode(b); });
  return s;
}

} // namespace

int32_t pkRankCode(const TCard& c) {
  const int r = rankindex(c);
  return r < 0 ? 0 : priorityof(r);
}

TCard pkRankName(int32_t priority) {
  for (int32_t t = 1; t <= RANKS; ++t)
    if (PRIORITY[size_t(t)] == priority) return cardtable::makecard(t, 1);
  return cardtable::makecard(0, 0);
}

int32_t pkNthRank(const THand64& cards, int32_t n) {
  const TTally t = tally(&cards.k[1], cards.anz);
  int32_t seen = 0;
  for (int i = ACEINDEX; i >= 0; --i)
    if (t.count[i] > 0 && ++seen == n) return priorityof(i);
  return 0;
}

TPokerHand pkEvalCards(const TCard* cards, int32_t count) { return evaluate(cards, count).hand; }

TPokerHand pkEvalHand(const THand64& cards, bool wantcards) {
  const TEvaluated e = evaluate(&cards.k[1], cards.anz);
  TPokerHand h = e.hand;
  if (wantcards && h.handclass != pkNoHand) h.cards = usedcards(sortedcopy(cards), e);
  return h;
}

int32_t pkCompareHands(const TPokerHand& a, const TPokerHand& b) {
  const bool samestraights = a.handclass == b.handclass && isstraightclass(a.handclass);
  std::array<int32_t, 7> va = {a.handclass, samestraights ? 0 : a.key1, a.key2, a.kickers[0], a.kickers[1],
                               a.kickers[2], a.kickers[3]};
  std::array<int32_t, 7> vb = {b.handclass, samestraights ? 0 : b.key1, b.key2, b.kickers[0], b.kickers[1],
                               b.kickers[2], b.kickers[3]};
  if (va == vb) return 0;
  return va > vb ? 1 : 2;
}

} // namespace games
