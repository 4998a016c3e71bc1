/*
 * Works out how likely a seat is to win by going through the candidate hands of each class.
 * candidate() fills such a hand from the known cards and then the unseen ones, asks drawchance()
 * how likely the missing cards are, and calls notbeaten() for the opponents. That runs the
 * candidates again with the board alone and the opponents' part off, so the recursion ends after
 * one level. The list of unseen cards shrinks along the way, so the order of classes and
 * candidates affects the result. TPkEstimate::start() has to come before slice(), which resumes
 * where the last one stopped.
 */
#include "games/casino/pokerodds.h"

#include <algorithm>
#include <cmath>

#include "cardtable/skat_1.h"
#include "games/casino/pokerbrain.h"
#include "games/casino/pokereval.h"

namespace games {

using cardtable::TCard;
using cardtable::THand64;

// ---- The draw formulas ----

namespace {
double binomial(int32_t n, int32_t k) {
  double r = 1;
  for (int32_t i = 1; i <= k; ++i) r = r * double(n - k + i) / double(i);
  return r;
}
constexpr int32_t WEIGHTEDDRAWS = 2; // the opponent's two hole cards come first
} // namespace

// Adds up, for each j from m to d, the chance of exactly j good cards: that of j good ones
// followed by d - j bad ones, times the number of orders. With f = 4, n = 47, d = 2 and m = 2 this
// is 4/47 * 3/46, about 0.0056.
double pkAtLeastChance(double f, int32_t n, int32_t d, int32_t m, double x) {
  if (d < m || n < d) return 0;
  double sum = 0;
  for (int32_t j = std::max(m, 0); j <= d; ++j) {
    double p = binomial(d, j);
    int32_t g = 0;
    for (int32_t t = 0; t < d && p > 0; ++t) {
      const double good = t < WEIGHTEDDRAWS ? f * x : f;
      const double q = t < j ? (good - g++) / double(n - t) : (double(n - t) - (good - j)) / double(n - t);
      p *= std::max(0.0, q);
    }
    sum += p;
  }
  return std::min(1.0, sum);
}

// Multiplies the chances of missing on each draw and subtracts the product from 1: 4 good cards of
// 47 in two draws give 1 - 43/47 * 42/46, about 0.165. The bound t < n keeps the divisor above
// zero.
double pkDrawChance(double a, int32_t n, int32_t d, double x) {
  if (n <= 0 || d <= 0) return 0;
  if (d == 1) return std::min(1.0, a * x / n);
  double none = 1;
  for (int32_t t = 0; t < d && t < n; ++t)
    none *= std::max(0.0, (double(n - t) - (t < WEIGHTEDDRAWS ? a * x : a)) / double(n - t));
  return 1 - none;
}

double pkDrawChance2(double a, int32_t n, int32_t d, double b, double x) {
  if (n <= 1 || d <= 0) return 0;
  if (d == 1) return std::min(1.0, a * x / n);
  const double both = (a * x / n) * (x * b / (n - 1));
  if (d == 2) return both;
  // From three draws on this is the mean of two figures: the product for two draws, and the chance
  // of a hit in a times that of a hit in b with one card and one draw fewer.
  return (both + pkDrawChance(a, n, d, x) * pkDrawChance(b, n - 1, d - 1, x)) / 2;
}

// Maps the mean rank weight of the needed cards to 0.2 + 0.8 * mean, so 0.5 gives 0.6 and 1
// changes nothing. Without weighting, on other streets or with an empty list the weight is 1.
double pkHoleWeight(const TPkWeighting& w, const std::vector<TCard>& needed) {
  if (!w.weighted || !w.profi || w.street < 1 || w.street > 3 || needed.empty()) return 1;
  double sum = 0;
  for (const TCard& c : needed) sum += TPokerCounter::rankweight(w.street, c.t);
  return 0.8 * sum / double(needed.size()) + 0.2;
}

// ---- The candidates of each class ----

namespace {

constexpr int32_t HANDCARDS = 5;
constexpr double NEGLIGIBLE = 1e-7;
constexpr int32_t TWO = PKTWO, FIVE = PKFIVE, ACE = PKACE, THREE = PKTWO + 1;
// Priority by rank code 1..13, and the rank code of a priority.
constexpr std::array<int32_t, 14> PRIORITY = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13};
constexpr std::array<uint8_t, 22> RANKCODE = {0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};

// Maps a rank code to a number that grows with the card's strength: the Ten has code 7 but
// priority 17, between the Nine's 16 and the Jack's 18. An invalid code gives 0, which fits no
// slot that asks for a rank.
int32_t prio(const TCard& c) { return c.t >= 1 && c.t <= 13 ? PRIORITY[c.t] : 0; }
// Below the Two comes the Ace, which lets straightspec() build 5-4-3-2-Ace from a Five.
int32_t lower(int32_t p) { return p == TWO ? ACE : p - 1; }
bool same(const TCard& a, const TCard& b) { return a.t == b.t && a.f == b.f; }

// A wanted card: a rank (0 any) and a suit (0 any).
struct TSlot {
  // rank holds a priority as prio() returns it, not a rank code.
  int8_t rank = 0, suit = 0;
};
struct TSpec {
  std::array<TSlot, HANDCARDS> slots{};
  int32_t count = 0;
  int32_t suit = 0; // the suit of a flush class
};

TSpec spec(std::initializer_list<std::pair<int32_t, int32_t>> groups, int32_t suit) {
  TSpec s;
  for (const auto& [rank, n] : groups)
    for (int32_t k = 0; k < n; ++k) s.slots[size_t(s.count++)] = {int8_t(rank), int8_t(suit)};
  s.suit = suit;
  return s;
}

TSpec straightspec(int32_t top, int32_t suit) {
  TSpec s;
  for (int32_t k = 0, r = top; k < HANDCARDS; ++k, r = lower(r)) s.slots[size_t(s.count++)] = {int8_t(r), int8_t(suit)};
  s.suit = suit;
  return s;
}

// The lists run from the highest rank down. candidate() caps each share by what the earlier ones
// left, so the stronger hands are counted first.
std::vector<TSpec> specsof(int32_t cls) {
  std::vector<TSpec> v;
  switch (cls) {
  case pkHighCard:
  case pkPair:
  case pkThreeOfAKind:
  case pkFourOfAKind: {
    const int32_t n = cls == pkHighCard ? 1 : cls == pkPair ? 2 : cls == pkThreeOfAKind ? 3 : 4;
    for (int32_t l = ACE; l >= TWO; --l) v.push_back(spec({{l, n}}, 0));
    break;
  }
  // The lowest straight is topped by the Five.
  case pkStraight:
    for (int32_t l = ACE; l >= FIVE; --l) v.push_back(straightspec(l, 0));
    break;
  case pkStraightFlush:
    for (int32_t l = ACE; l >= FIVE; --l)
      for (int32_t f = 1; f <= 4; ++f) v.push_back(straightspec(l, f));
    break;
  case pkRoyalFlush:
    for (int32_t f = 1; f <= 4; ++f) v.push_back(straightspec(ACE, f));
    break;
  case pkFlush:
    for (int32_t f = 1; f <= 4; ++f) v.push_back(spec({{0, HANDCARDS}}, f));
    break;
  case pkTwoPairs:
    for (int32_t a = ACE; a >= THREE; --a)
      for (int32_t b = a - 1; b >= TWO; --b) v.push_back(spec({{a, 2}, {b, 2}}, 0));
    break;
  case pkFullHouse:
    for (int32_t a = ACE; a >= THREE; --a)
      for (int32_t b = ACE; b >= TWO; --b)
        if (b != a) v.push_back(spec({{a, 3}, {b, 2}}, 0));
    break;
  default: break;
  }
  return v;
}

// Built once on first use and kept until the program ends, so the reference stays valid. Class 0
// has an empty list, and a class out of range is clamped.
const std::vector<TSpec>& candidates(int32_t cls) {
  static const std::array<std::vector<TSpec>, PKCLASSES + 1> all = [] {
    std::array<std::vector<TSpec>, PKCLASSES + 1> a;
    for (int32_t c = 1; c <= PKCLASSES; ++c) a[size_t(c)] = specsof(c);
    return a;
  }();
  return all[size_t(std::clamp(cls, 0, PKCLASSES))];
}

bool flushclass(int32_t cls) { return cls == pkFlush || cls == pkStraightFlush || cls == pkRoyalFlush; }

bool fits(const TSlot& s, const TCard& c) {
  return (s.rank == 0 || prio(c) == s.rank) && (s.suit == 0 || c.f == s.suit);
}

// What one class run works on.
struct TRun {
  // candidate() takes cards out of this list, so what one class uses up is gone for the classes
  // run after it.
  std::vector<TCard>* u = nullptr;
  const std::vector<TCard>* known = nullptr; // sorted, highest first
  const std::vector<TCard>* board = nullptr;
  int32_t draws = 0;
  bool opponentside = false; // the draws include an opponent's hole cards
  const TCard* reference = nullptr; // with a tie test: the seat's five cards
  TPokerHand refhand;
  bool opponents = false;
  std::array<int32_t, PKCOUNTS> counts{};
  int32_t ncounts = 1;
  TPkWeighting weighting;
  int64_t* work = nullptr;
};

// A candidate filled from the known cards first, then from the unseen ones.
struct TFilled {
  std::array<TCard, HANDCARDS> cards{};
  int32_t count = 0, classcards = 0;
  std::vector<TCard> needed;
  std::array<TCard, HANDCARDS> five{};
  int32_t fivecount = 0;
  uint32_t usedknown = 0;
};

// Fills the slots in order, each with the first unused known card that fits and otherwise with an
// unseen one, which costs a draw. False means that the draws ran out or no unseen card fits. out
// has to be fresh, as its counts and bits are added to.
bool fill(const TRun& r, const TSpec& sp, TFilled& out) {
  int32_t left = r.draws;
  const std::vector<TCard>& known = *r.known;
  for (int32_t k = 0; k < sp.count; ++k) {
    const TSlot& s = sp.slots[size_t(k)];
    bool found = false;
    for (size_t i = 0; i < known.size() && !found; ++i)
      if (!(out.usedknown >> i & 1u) && fits(s, known[i])) {
        out.usedknown |= 1u << i;
        out.cards[size_t(out.count++)] = known[i];
        found = true;
      }
    if (found) continue;
    if (left <= 0) return false;
    for (const TCard& c : *r.u)
      if (fits(s, c)) {
        out.cards[size_t(out.count++)] = c;
        out.needed.push_back(c);
        --left;
        found = true;
        break;
      }
    if (!found) return false;
  }
  out.classcards = out.count;
  out.five = out.cards;
  out.fivecount = out.count;
  // known is sorted downwards, so the best unused cards become the kickers.
  for (size_t i = 0; i < known.size() && out.fivecount < HANDCARDS; ++i)
    if (!(out.usedknown >> i & 1u)) out.five[size_t(out.fivecount++)] = known[i];
  // With no known card left the unseen card at the candidate's own position stands in.
  while (out.fivecount < HANDCARDS && size_t(out.fivecount) <= r.u->size())
    out.five[size_t(out.fivecount)] = (*r.u)[size_t(out.fivecount - 1)], ++out.fivecount;
  return true;
}

int32_t unseenof(const std::vector<TCard>& u, int32_t rank, int32_t suit) {
  int32_t n = 0;
  for (const TCard& c : u) n += (rank == 0 || prio(c) == rank) && (suit == 0 || c.f == suit) ? 1 : 0;
  return n;
}

// The chance that the draws bring the candidate's needed cards.
double drawchance(const TRun& r, int32_t cls, const TSpec& sp, const TFilled& f) {
  const int32_t m = int32_t(f.needed.size()), n = int32_t(r.u->size()), d = r.draws;
  if (m == 0 || cls == pkHighCard) return 1;
  // The hole weight applies to opponents' draws only, and a flush goes without it.
  const double x = cls == pkFlush || !r.opponentside ? 1 : pkHoleWeight(r.weighting, f.needed);
  const auto ofrank = [&](const TCard& c) { return double(unseenof(*r.u, prio(c), 0)); };
  switch (cls) {
  case pkPair:
  case pkThreeOfAKind:
  case pkFourOfAKind: return pkAtLeastChance(ofrank(f.needed[0]), n, d, m, x);
  case pkStraight: return m >= 2 ? pkAtLeastChance(ofrank(f.needed[0]), n, d, m, x) : pkDrawChance(ofrank(f.needed[0]), n, d, x);
  case pkFlush: {
    const double ff = unseenof(*r.u, 0, sp.suit);
    return m >= 2 ? pkAtLeastChance(ff, n, d, m) : pkDrawChance(ff, n, d);
  }
  case pkStraightFlush:
  // Each needed card is one particular card, so there are just m good ones: two of 47 in two draws
  // give 2/47 * 1/46.
  case pkRoyalFlush: return m >= 2 ? pkAtLeastChance(m, n, d, m, x) : pkDrawChance(1, n, d, x);
  case pkTwoPairs:
  case pkFullHouse:
    // Two pairs and full houses that still lack three cards count as out of reach.
    if (m >= 3) return 0;
    if (m == 1) return pkAtLeastChance(ofrank(f.needed[0]), n, d, 1, x);
    if (prio(f.needed[0]) == prio(f.needed[1])) return pkAtLeastChance(ofrank(f.needed[0]), n, d, 2, x);
    return pkDrawChance2(ofrank(f.needed[0]), n, d, ofrank(f.needed[1]), x);
  default: return 0;
  }
}

bool beats(const TCard* five, int32_t n, const TPokerHand& ref) { return pkCompareHands(pkEvalCards(five, n), ref) == 1; }

// With the tie test: how much of the candidate's chance beats the seat's five cards.
double tieshare(const TRun& r, int32_t cls, const TSpec& sp, const TFilled& f) {
  if (cls == pkFlush && !f.needed.empty()) {
    // candidate() has already taken a single needed card out of the unseen ones, so it is put in
    // by hand here; the test below keeps it from being counted twice.
    std::vector<TCard> in = {f.needed[0]};
    for (const TCard& c : *r.u)
      if (c.f == sp.suit && std::none_of(f.needed.begin(), f.needed.end(), [&](const TCard& x) { return same(x, c); }))
        in.push_back(c);
    size_t at = 0;
    while (at < size_t(f.fivecount) && !same(f.five[at], f.needed[0])) ++at;
    int32_t won = 0;
    for (const TCard& c : in) {
      std::array<TCard, HANDCARDS> five = f.five;
      if (at < five.size()) five[at] = c;
      won += beats(five.data(), f.fivecount, r.refhand) ? 1 : 0;
    }
    return double(won) / double(in.size());
  }
  const auto inref = [&](const TCard& c) {
    return std::any_of(r.reference, r.reference + HANDCARDS, [&](const TCard& x) { return same(x, c); });
  };
  if (f.classcards < HANDCARDS && f.fivecount > f.classcards &&
      std::all_of(f.cards.begin(), f.cards.begin() + f.classcards, inref)) {
    // Both share the class cards: the opponent wins with a card above the reference's best kicker.
    int32_t kicker = 0;
    for (int32_t i = 0; i < HANDCARDS; ++i)
      if (std::none_of(f.cards.begin(), f.cards.begin() + f.classcards, [&](const TCard& x) { return same(x, r.reference[i]); }))
        kicker = std::max(kicker, prio(r.reference[i]));
    // The result is the share of unseen cards above the kicker: 8 of 40 give 0.2.
    if (kicker == 0 || r.u->empty()) return 0;
    return double(std::count_if(r.u->begin(), r.u->end(), [&](const TCard& c) { return prio(c) > kicker; })) /
           double(r.u->size());
  }
  return beats(f.five.data(), f.fivecount, r.refhand) ? 1 : 0;
}

std::array<double, PKCOUNTS> notbeaten(const TRun& seat, std::vector<TCard> u, const std::vector<TCard>& board,
                                       const TFilled& f, int32_t cls);

// One candidate of a class run: its share of P and, with the opponents' part, of W.
void candidate(const TRun& r, int32_t cls, const TSpec& sp, TPkClassResult& res) {
  // The opponents' runs add to the same counter, so a slice's budget covers their work as well.
  if (r.work) ++*r.work;
  if (flushclass(cls)) {
    const int32_t held = int32_t(std::count_if(r.known->begin(), r.known->end(), [&](const TCard& c) { return c.f == sp.suit; }));
    // Two held cards of the suit and two draws make four, so no flush can come of them.
    if (held + r.draws < HANDCARDS) return;
  }
  TFilled f;
  if (!fill(r, sp, f)) return;
  // Has to come before the removal below, because it counts the needed card among the unseen ones.
  double d = drawchance(r, cls, sp, f);
  // A single missing card is used up for the candidates that follow, so that a later hand does not
  // count it again. With two or more missing the list stays as it is.
  if (f.needed.size() == 1) {
    const auto at = std::find_if(r.u->begin(), r.u->end(), [&](const TCard& c) { return same(c, f.needed[0]); });
    if (at != r.u->end()) r.u->erase(at);
  }
  // The shares of one class may not exceed 1 together: after 0.9 a chance of 0.3 counts as 0.1.
  d = std::min(d, 1 - res.p);
  if (d <= 0) return;
  res.p += r.reference ? d * tieshare(r, cls, sp, f) : d;
  if (!r.opponents || (r.weighting.weighted && d <= NEGLIGIBLE)) return;
  // The seat's missing cards are board cards still to come, so the opponents share them: they
  // leave a copy of the unseen cards and join a copy of the board.
  std::vector<TCard> rest = *r.u, board = *r.board;
  for (const TCard& c : f.needed) {
    const auto at = std::find_if(rest.begin(), rest.end(), [&](const TCard& x) { return same(x, c); });
    if (at != rest.end()) rest.erase(at);
    if (std::none_of(board.begin(), board.end(), [&](const TCard& x) { return same(x, c); })) board.push_back(c);
  }
  // The cards decide the class, as they may form a higher one than cls, such as a straight whose
  // cards share a suit.
  const int32_t a = pkEvalCards(f.cards.data(), f.classcards).handclass;
  const auto x = notbeaten(r, std::move(rest), board, f, a);
  for (int32_t k = 0; k < r.ncounts; ++k) res.w[size_t(k)] += x[size_t(k)] * d;
}

std::vector<TCard> sorteddown(std::vector<TCard> v) {
  // Stable, so that among equal ranks the board cards, which the callers list first, are used
  // before the hole cards.
  std::stable_sort(v.begin(), v.end(), [](const TCard& a, const TCard& b) { return prio(a) > prio(b); });
  return v;
}

TPkClassResult classrun(const TRun& r, int32_t cls) {
  TPkClassResult res;
  for (const TSpec& sp : candidates(cls)) candidate(r, cls, sp, res);
  return res;
}

// The chance that none of the opponents beats the five cards of class a: every class from the
// Royal Flush down to a on a working copy of the unseen cards, the opponent drawing two more.
std::array<double, PKCOUNTS> notbeaten(const TRun& seat, std::vector<TCard> copy, const std::vector<TCard>& board,
                                       const TFilled& f, int32_t a) {
  const std::vector<TCard> known = sorteddown(board);
  TRun r;
  r.u = &copy;
  r.known = &known;
  r.board = &known;
  // The missing board cards plus two hole cards: 4 draws when three board cards are known.
  r.draws = std::max(0, HANDCARDS - int32_t(board.size())) + 2;
  r.opponentside = true;
  r.weighting = seat.weighting;
  r.work = seat.work;
  r.refhand = pkEvalCards(f.five.data(), f.fivecount);
  std::array<double, PKCOUNTS> result;
  result.fill(1);
  for (int32_t b = PKCLASSES; b >= std::max<int32_t>(a, pkHighCard); --b) {
    // A higher class wins outright; only within class a do the cards have to be compared.
    r.reference = b == a ? f.five.data() : nullptr;
    const double y = classrun(r, b).p;
    for (int32_t k = 0; k < seat.ncounts; ++k) {
      const int32_t n = seat.counts[size_t(k)];
      // Treats the opponents as independent: with y = 0.1 and three of them the factor is 0.9 *
      // 0.9 * 0.9 = 0.729. A count of 0 works like 1.
      result[size_t(k)] *= 1 - (n > 1 ? 1 - std::pow(1 - y, n) : y);
    }
  }
  return result;
}

std::vector<TCard> unseenof(const THand64& hole, const THand64& board) {
  // From the Two up to the Ace. fill() takes the first unseen card that fits, so this order
  // decides which card stands for a slot.
  static constexpr uint8_t DECKRANKS[] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};
  std::vector<TCard> u;
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t : DECKRANKS) {
      const TCard c = cardtable::makecard(t, f);
      bool seen = false;
      for (int32_t i = 1; i <= hole.anz; ++i) seen = seen || same(hole.k[i], c);
      for (int32_t i = 1; i <= board.anz; ++i) seen = seen || same(board.k[i], c);
      if (!seen) u.push_back(c);
    }
  return u;
}

std::vector<TCard> listof(const THand64& a, const THand64& b) {
  std::vector<TCard> v;
  for (int32_t i = 1; i <= a.anz; ++i) v.push_back(a.k[i]);
  for (int32_t i = 1; i <= b.anz; ++i) v.push_back(b.k[i]);
  return v;
}

} // namespace

// ---- The estimate ----

void TPkEstimate::start(const THand64& hole, const THand64& board, std::array<int32_t, PKCOUNTS> n, int32_t k,
                        const TPkWeighting& w) {
  unseen = unseenof(hole, board);
  known = sorteddown(listof(board, hole));
  boardcards = listof(board, {});
  counts = n;
  ncounts = std::clamp(k, 1, PKCOUNTS);
  draws = std::max(0, HANDCARDS - int32_t(board.anz));
  weighting = w;
  cls = PKCLASSES;
  next = 0;
  current = {};
  result.fill(0);
  // rest is the chance that no higher class has been made; before the first class that is certain.
  rest.fill(1);
  spent = 0;
  slicecount = 0;
  started = true;
}

bool TPkEstimate::slice(int64_t budget) {
  if (done()) return true;
  ++slicecount;
  // At least one unit, so that a budget of zero still makes progress.
  const int64_t until = spent + std::max<int64_t>(1, budget);
  // Set up anew in each slice, since it points into this object and its pointers would not follow
  // a copy or move.
  TRun r;
  r.u = &unseen;
  r.known = &known;
  r.draws = draws;
  r.opponents = true;
  r.counts = counts;
  r.ncounts = ncounts;
  r.weighting = weighting;
  r.work = &spent;
  r.board = &boardcards; // the opponents see the board only
  while (cls >= 1 && spent < until) {
    const std::vector<TSpec>& list = candidates(cls);
    if (next < list.size()) {
      candidate(r, cls, list[next++], current);
      continue;
    }
    // A finished class counts only as far as no higher one was made. With rest 0.9, w 0.15 and p
    // 0.2, result grows by 0.135 and rest falls to 0.72. result comes first, as it needs the old
    // rest.
    for (int32_t k = 0; k < ncounts; ++k) {
      result[size_t(k)] += current.w[size_t(k)] * rest[size_t(k)];
      rest[size_t(k)] -= rest[size_t(k)] * current.p;
    }
    --cls, next = 0, current = {};
  }
  return done();
}

std::array<double, PKCOUNTS> TPkEstimate::run(const THand64& hole, const THand64& board, std::array<int32_t, PKCOUNTS> n,
                                              int32_t k, const TPkWeighting& w) {
  TPkEstimate e;
  e.start(hole, board, n, k, w);
  while (!e.slice(INT64_MAX)) {}
  return e.result;
}

// Unlike an estimate it leaves the higher classes out of account. u is the caller's list and loses
// the single cards that candidate() uses up.
TPkClassResult TPkEstimate::classchance(std::vector<TCard>& u, const THand64& hole, const THand64& board,
                                        std::array<int32_t, PKCOUNTS> n, int32_t k, const TPkWeighting& w,
                                        int32_t cls) {
  const std::vector<TCard> known = sorteddown(listof(board, hole)), boardonly = listof(board, {});
  TRun r;
  r.u = &u;
  r.known = &known;
  r.board = &boardonly;
  r.draws = std::max(0, HANDCARDS - int32_t(board.anz));
  r.opponents = true;
  r.counts = n;
  r.ncounts = std::clamp(k, 1, PKCOUNTS);
  r.weighting = w;
  return classrun(r, cls);
}

int64_t pkSliceBudget(float fps) {
  // About 1000 candidates a millisecond on a slow machine (four times this one's rate); a slice
  // takes half a frame.
  constexpr double PERMS = 1000;
  const double f = fps >= 1 ? fps : PKNOMINALFPS;
  // At 50 frames a second this gives 1000 * 1000 / 50 / 2 = 10000 candidates.
  return std::max<int64_t>(1, int64_t(PERMS * 1000 / f / 2));
}

} // namespace games
