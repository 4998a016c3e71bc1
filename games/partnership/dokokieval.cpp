// The Doppelkopf computer player's evaluation of the dealt hand: the normal game's strength level
// for the announcements, and every allowed solo kind rated, the one to declare chosen.
#include <algorithm>
#include <cmath>

#include "cardtable/gtool.h"
#include "games/partnership/dokoflow.h"
#include "games/partnership/dokoki.h"

namespace games {

using namespace cardtable;

namespace {

// Rates the dealt hand of a seat and stores the results in its record inside the shared game
// state. dokoEvaluateDeals visits the seats not yet marked evaluated; dokoEvaluateDeal then makes
// that seat the mover, judges the hand as a normal game and runs two solo passes. The solo passes
// write every candidate kind into spielart, because card rules and trump lists are read from
// there, so mover and spielart are saved first and put back at the end. The normal game must come
// first: a chosen solo resets its gamelevel.
constexpr int32_t N = DKSEATS;
constexpr int32_t FLEISCHLOSBEST = 158;

// Halves go to the even neighbour under the default rounding mode: 4.5 gives 4 and 5.5 gives 6.
int32_t roundhalfeven(long double x) { return int32_t(std::nearbyintl(x)); }


// What one evaluation carries along.
struct TEval {
  // A reference: solopass changes spielart through it, while the hand and the view below are taken
  // once and reused for every kind.
  TDokoKiTable& t;
  int32_t seat, level;
  bool noise;
  THand h;
  TKiView view;
  bool firstlead = false;
  int32_t tsuit = 0, ttrump = 0, tsum = 0;
  // Row 0 stays unused so that the row number equals the level tierof returns.
  std::array<std::array<int32_t, 3>, 4> tiers{}; // [1..3] (suit, trump, sum)
};

// Subtracting half the range lets the draw shift a rating both ways. Level 1 gets the wide range;
// without noise no random number is drawn.
int32_t noiseof(const TEval& e, int32_t wide, int32_t narrow) {
  if (!e.noise) return 0;
  return e.level == 1 ? rndint(wide) - wide / 2 : rndint(narrow) - narrow / 2;
}

int32_t plaincount(const THand& h, int32_t suit, const TKiCards& r, int32_t rank = 0) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i)
    if (!r.istrump(h.k[i]) && h.k[i].f == suit && (rank == 0 || h.k[i].t == rank)) ++n;
  return n;
}

// ---- The normal game ----

void weakness(TDokoAiSeat& a, const int32_t (&trump)[5], const int32_t (&side)[4], const long double (&f)[8]) {
  a.weakness = 0;
  for (int32_t x : trump) a.weakness += x > 0 && a.trumptotal < x;
  for (int32_t x : side) a.weakness += x > 0 && a.sidetotal < x;
  const int32_t w = std::min(a.weakness, 7);
  if (w > 0) a.total = dokoRoundFactor(a.total, f[w]);
}

void normalgame(TEval& e, TDokoAiSeat& a) {
  const TKiCards r = dokoKiCards(e.t.s);
  const TKiProb pr(e.view, r, dokoProbRules());
  a.queenpts = 4 * kiCountCard(e.h, KICLUBQUEEN) + 5 * kiCountCard(e.h, KIDULLE);
  a.acepts = 0;
  for (int32_t i = 1; i <= e.h.anz; ++i)
    if (e.h.k[i].t == DKACE) {
      const float p = pr.wins(e.h.k[i]);
      a.acepts += p > 0.85f ? 5 : p > 0.75f ? 4 : 0;
    }
  a.voidpts = a.suitpts = 0;
  for (int32_t f = 1; f <= 4; ++f) {
    const int32_t c = plaincount(e.h, f, r), aces = plaincount(e.h, f, r, DKACE), tens = plaincount(e.h, f, r, DKTEN);
    if (c == 0) a.voidpts += 5;
    if (c == 1 && aces == 1) a.suitpts += 1;
    else if (c == 2 && aces >= 1 && (tens == 1 || aces == 1)) a.suitpts += 1; // ace and ten, or one ace
  }
  // True for the seat right after the opener, the one thresholds takes as first to lead unless
  // ziehtan says otherwise.
  if (a.voidpts > 0 && dokoSeatPlus(e.seat, -1) == e.t.s.opener) a.voidpts += 2;
  // The first 12 points count nothing. One dulle, two queens, two jacks and two other trumps make
  // 22, leaving 10 and so 5 trumppts; weaker holdings are cut off at 0.
  int32_t tp = -12;
  for (int32_t i = 1; i <= e.h.anz; ++i) {
    const TCard& k = e.h.k[i];
    if (!r.istrump(k)) continue;
    tp += kiSameCard(k, KIDULLE) || k.t == DKQUEEN ? 4 : k.t == DKJACK ? 3 : 2;
  }
  a.trumppts = roundhalfeven(std::max(tp, 0) / 2.0L);
  a.trumptotal = a.queenpts + a.trumppts;
  a.sidetotal = a.voidpts + a.suitpts + a.acepts;
  a.total = a.trumptotal + a.sidetotal;
  weakness(a, {15, 13, 11, 9, 7}, {12, 10, 8, 6}, {1, 0.92L, 0.84L, 0.76L, 0.68L, 0.6L, 0.5L, 0.4L});
  // Strong hands face a second, stricter check, with a floor of 26 so that failing it costs at
  // most the step down to level 1. Trumps 17 and side 12 pass the first check with 29, miss four
  // here, fall to 21 and are lifted to 26. Noise comes later and may still cross a limit.
  if (a.total >= 27) {
    weakness(a, {19, 18, 17, 0, 0}, {15, 13, 0, 0}, {1, 0.94L, 0.86L, 0.78L, 0.72L, 0.64L, 0.64L, 0.64L});
    a.total = std::max(a.total, 26);
  }
  a.total += noiseof(e, 4, 2);
  const int32_t x = a.total;
  a.gamelevel = x >= 56 ? 5 : x >= 48 ? 4 : x >= 40 ? 3 : x >= 27 ? 2 : x >= 23 ? 1 : 0;
}

// ---- Solos ----

int32_t ratesuits(TEval& e, const TKiCards& r) {
  const TKiProb pr(e.view, r, dokoProbRules());
  const bool fleischlos = e.t.s.spielart == dkFleischlos;
  float sum = 0;
  int32_t n = 0;
  for (int32_t i = 1; i <= 4; ++i) {
    // The trump suit of a suit solo is left out, so the average runs over three suits there and
    // over four otherwise.
    if (e.t.s.spielart == i) continue;
    ++n;
    const int32_t c = plaincount(e.h, i, r), a = plaincount(e.h, i, r, DKACE), z = plaincount(e.h, i, r, DKTEN);
    float v = 0;
    if (c == 0) {
      // A void is worth full marks only where it can be ruffed; Fleischlos has no trumps.
      v = fleischlos ? (e.firstlead ? 0.4f : 0.2f) : 1.0f;
    } else if (e.firstlead) {
      int32_t q = 0;
      for (int32_t k = 1; k <= e.h.anz; ++k) {
        const TCard& card = e.h.k[k];
        if (card.t != DKACE || card.f != i || r.istrump(card)) continue;
        const float p = pr.wins(card);
        q += p > 0.85f ? 5 : p > 0.78f ? 4 : p > 0.72f ? 3 : 0;
      }
      // q sums both aces, so two likely winners reach 10 and rate 1.0, a single one 0.85. With no
      // likely winner, a suit of only aces and tens gets less the longer it is: one card 0.2, two
      // cards 0.1.
      v = q >= 9 ? 1.0f : q >= 8 ? 0.9f : q >= 5 ? 0.85f : q >= 4 ? 0.78f : q >= 3 ? 0.64f
        : a + z == c ? float(0.3L - (a + z) / 10.0L) : a >= 1 ? 0.3f : 0.0f;
    } else {
      v = c <= 3 && a >= 2 ? 1.0f : a + z >= 2 && c >= 3 ? 0.5f : a + z == c ? 0.0f : 0.2f;
    }
    sum = float(sum + v);
  }
  const float q = n > 0 ? float(sum / float(n)) : 0.0f;
  return std::clamp(roundhalfeven(100.0L * q) + noiseof(e, 14, 10), 0, 100);
}

int32_t ratetrumps(TEval& e, const TKiCards& r) {
  const bool schweine = (e.t.s.opt.schweine == 2 || e.t.s.opt.schweine == 3) && e.t.s.spielart == dkNormal;
  const int32_t rating = dokoRateTrumps(e.h, r, dokoTrumpList(e.t.s), schweine && kiCountCard(e.h, KIDIAMONDACE) == 2,
                                        dokoAiCan(18, e.level));
  return std::clamp(rating + noiseof(e, 14, 10), 0, 100);
}

// Sets the minimum suit, trump and sum ratings for a solo. They rise without the first lead and
// usually fall as a compulsory solo comes closer.
void thresholds(TEval& e, int32_t pass) {
  const TDokoState& s = e.t.s;
  e.firstlead = dokoSeatPlus(s.opener, 1) == e.seat;
  // Here pass 1 judges the hand as leading and pass 2 as not leading.
  if (s.opt.ziehtan == 1) e.firstlead = pass == 1;
  if (s.opt.ziehtan == 3) e.firstlead = false;
  e.tsuit = 42, e.ttrump = 72, e.tsum = 145;
  if (!e.firstlead) e.tsuit += 17, e.ttrump += 7, e.tsum += 9;
  if (e.level >= 2) e.tsuit += 4, e.ttrump += 4, e.tsum += 2;
  if (s.opt.pflichtsolo && !s.seat[e.seat].pflichtdone) {
    int32_t due = -1;
    // Finds the smallest number of games until this seat's compulsory solo; -1 means none within
    // the range.
    for (int32_t i = 0; i <= s.opt.pflichtsologames && due < 0; ++i)
      if (dokoPflichtsoloDueNow(s, i) == e.seat) due = i;
    if (s.opt.pflichtsologames <= 32 && dokoAiCan(31, e.level)) {
      e.tsuit -= 1, e.ttrump -= 1, e.tsum -= 1;
      if (due >= 8) e.tsuit -= 3, e.ttrump -= 3, e.tsum -= 4;
      else if (due >= 5) e.tsuit -= 1, e.ttrump -= 1, e.tsum -= 1;
    }
    // With due = 2, b is 11 and then 13.2, which lowers the suit limit by 13 and the other two by
    // 9. Outside 1 to 24 b is -1, which raises all three by 1.
    long double b = due == 1 ? 15 : due == 2 ? 11 : due == 3 ? 9 : due >= 4 && due <= 5 ? 7 : due >= 6 && due <= 8 ? 5
                  : due >= 9 && due <= 12 ? 4 : due >= 13 && due <= 16 ? 3 : due >= 17 && due <= 20 ? 2
                  : due >= 21 && due <= 24 ? 1 : -1;
    if (dokoAiCan(6, e.level)) {
      b = 1.2L * b;
      e.tsuit -= roundhalfeven(b);
      e.ttrump -= roundhalfeven(0.7L * b);
      e.tsum -= roundhalfeven(0.7L * b);
    }
  }
  const int32_t lift = e.level <= 2 ? 1 : 0;
  const int32_t su = e.tsuit + 2 * lift, tr = e.ttrump + 2 * lift, sm = e.tsum + 4 * lift;
  e.tiers[1] = {su + 15, tr + 4, sm + 8};
  e.tiers[2] = {su + 27, tr + 10, sm + 18};
  e.tiers[3] = {su + 35, tr + 16, sm + 26};
}

int32_t tierof(const TEval& e, int32_t trumpR, int32_t suitR, int32_t sum) {
  int32_t n = 0;
  // The tiers rise, so the last one met is the highest. The sum has to exceed its limit, while
  // trumps and suits may equal theirs.
  for (int32_t i = 1; i <= 3; ++i)
    if (trumpR >= e.tiers[size_t(i)][1] && suitR >= e.tiers[size_t(i)][0] && sum > e.tiers[size_t(i)][2]) n = i;
  return n;
}

// The order matters: choose replaces a result only by a larger sum, so the earlier kind wins a
// tie, and Fleischlos comes last to be compared with the best sum so far.
std::vector<int32_t> allowedkinds(const TDokoState& s) {
  std::vector<int32_t> k;
  if (s.opt.bubensolo) k.push_back(dkBuben);
  if (s.opt.damensolo) k.push_back(dkDamen);
  if (s.opt.bubendamen) k.push_back(dkBubenDamen);
  if (s.opt.farbsolo)
    for (int32_t f = dkClubs; f <= dkDiamonds; ++f) k.push_back(f);
  if (s.opt.fleischlos && !s.schweine) k.push_back(dkFleischlos);
  return k;
}

struct TChoice {
  int32_t best = 0, best2 = 0;
};

// Keeps two results: solochoice must pass the thresholds, solobest is the strongest kind by weight
// even if none passes.
void choose(TEval& e, TDokoAiSeat& a, TChoice& c, int32_t kind, int32_t trumpR, int32_t suitR) {
  const int32_t sum = trumpR + suitR;
  const bool bonuskind = kind == dkBuben || kind == dkDamen || kind == dkBubenDamen;
  if (kind == dkFleischlos) {
    // Without trumps the suit rating stands against both limits. With limits 46 and 76, 63 is
    // enough when leading and 73 otherwise.
    if (((2 * suitR >= e.tsuit + e.ttrump + 4 && e.firstlead) || suitR >= e.ttrump - 3) && c.best < FLEISCHLOSBEST) {
      a.solochoice = dkFleischlos;
      const int32_t l = e.firstlead ? (suitR >= 100 ? 4 : suitR >= 90 ? 3 : suitR >= 80 ? 2 : suitR >= 70 ? 1 : 0)
                                    : (suitR >= 95 ? 2 : suitR >= 85 ? 1 : 0);
      if (l > 0) a.sololevel[kind] = uint8_t(l);
    }
  } else {
    // Despite its name this makes these kinds harder to choose: the suit rating must be 8 higher.
    const int32_t bonus = bonuskind && dokoAiCan(12, e.level) ? 8 : 0;
    if (trumpR >= e.ttrump && suitR >= e.tsuit + bonus && sum > c.best && sum > e.tsum) {
      a.solochoice = kind;
      c.best = sum;
      if (const int32_t n = tierof(e, trumpR, suitR, sum); n > 0) a.sololevel[kind] = uint8_t(n);
    }
  }
  // Brings the kinds to one scale, since Fleischlos has no trump rating: a suit rating of 60
  // counts 90 there.
  const int32_t weighted = bonuskind ? sum
                           : kind == dkFleischlos ? dokoRoundFactor(suitR, 1.5L)
                                                  : dokoRoundFactor(trumpR, 1.1L) + suitR;
  if (weighted > c.best2) {
    c.best2 = weighted;
    a.solobest = kind;
  }
}

// Pass 1 picks the solo, pass 2 fills the ratings. Each clears only its own results and draws
// fresh noise.
void solopass(TEval& e, TDokoAiSeat& a, int32_t pass) {
  thresholds(e, pass);
  TChoice c;
  if (pass == 1) {
    a.solochoice = a.solobest = 0;
    a.sololevel = {};
  } else {
    a.solorating = {};
  }
  for (int32_t kind : allowedkinds(e.t.s)) {
    e.t.s.spielart = kind;
    const TKiCards r = dokoKiCards(e.t.s);
    const int32_t trumpR = kind == dkFleischlos ? 0 : ratetrumps(e, r);
    const int32_t suitR = ratesuits(e, r);
    if (pass == 1) choose(e, a, c, kind, trumpR, suitR);
    else a.solorating[kind] = uint8_t(dokoSoloRatingOf(kind, trumpR, suitR, e.tsuit, e.ttrump, e.tsum));
  }
  e.t.s.spielart = dkNormal;
  if (a.solochoice > 0) a.gamelevel = 0;
}

} // namespace

// The exact product of value and the stored factor, rounded: the hardware product would round a
// product lying just off a half onto the half first.
int32_t dokoRoundFactor(int32_t value, long double factor) {
  if (value == 0 || factor == 0) return 0;
  int exp = 0;
  const long double m = std::frexp(std::fabs(factor), &exp); // |factor| = m * 2^exp, m in [0.5, 1)
  // Scaling m by 2^64 keeps all bits of a 64-bit significand, and the product with a 32-bit value
  // fits into 128 bits.
  const auto mant = static_cast<unsigned __int128>(std::ldexp(m, 64));
  const bool negative = (value < 0) != (factor < 0);
  const unsigned __int128 p = mant * static_cast<unsigned __int128>(std::abs(int64_t(value)));
  const int shift = 64 - exp; // the product is p / 2^shift
  unsigned __int128 q = p;
  if (shift > 0) {
    q = p >> shift;
    // The discarded bits decide: 25 * 0.5 leaves 12 and exactly half, so the even 12 stays, while
    // 27 * 0.5 goes from 13 up to 14.
    const unsigned __int128 rest = p - (q << shift), half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  } else {
    q = p << -shift;
  }
  return negative ? -int32_t(q) : int32_t(q);
}

THand dokoTrumpList(const TDokoState& s) {
  const THand all = dokoOrderOf(s).trumps;
  THand list;
  for (int32_t i = 1; i <= all.anz; ++i)
    if (!(s.opt.ohneneunen && all.k[i].t == DKNINE)) list.k[++list.anz] = all.k[i];
  return list;
}

int32_t dokoRateTrumps(const THand& h, const TKiCards& r, const THand& trumplist, bool schweinebonus, bool trumprating) {
  const int32_t n = trumplist.anz;
  float total = 0;
  if (n > 1)
    for (int32_t i = 1; i <= h.anz; ++i) {
      if (!r.istrump(h.k[i])) continue;
      const int32_t a = kiCountAbove(h.k[i], trumplist, r);
      // The highest trump counts twice the lowest. With n = 20 they add about 6.7 and 3.3 percent.
      // n > 1 above keeps the divisor from being zero.
      total = float(total + (2.0L - (long double)a / (n - 1)) / n / 1.5L);
    }
  int32_t rating = roundhalfeven(100.0L * total);
  if (trumprating) rating = std::clamp(rating + (schweinebonus ? 20 : -3), 0, 100);
  return rating;
}

// Grades the ratings against scaled limits. For limits 46, 76 and 147, grade 4 needs suits 51,
// trumps 84 and a sum of 162; one shortfall drops the grade.
int32_t dokoSoloRatingOf(int32_t kind, int32_t trumpR, int32_t suitR, int32_t tSuit, int32_t tTrump, int32_t tSum) {
  if (kind == dkFleischlos) return suitR >= 60 ? 3 : suitR >= 50 ? 2 : suitR >= 40 ? 1 : 0;
  const int32_t sum = trumpR + suitR;
  const auto all = [&](long double f) {
    return sum >= dokoRoundFactor(tSum, f) && suitR >= dokoRoundFactor(tSuit, f) && trumpR >= dokoRoundFactor(tTrump, f);
  };
  if (all(1.1L)) return 4;
  if (sum >= tSum && suitR >= tSuit && trumpR >= tTrump) return 3;
  if (all(0.85L)) return 2;
  if (all(0.65L)) return 1;
  return 0;
}

void dokoEvaluateDeal(TDokoKiTable& t, int32_t seat) {
  platform::checkrange(seat, 1, N, "evaluated seat");
  const int32_t mover = t.mover, kind = t.s.spielart;
  t.mover = seat;
  t.s.spielart = dkNormal;
  // Level and view are computed from t, so mover and spielart have to be set before this line.
  TEval e{t, seat, dokoAiLevel(t), false, t.hands[size_t(seat)], dokoBuildView(t, seat)};
  // Another seat holding as many club queens as seat 1 is judged without noise.
  const bool samequeens = seat != 1 && kiCountCard(e.h, KICLUBQUEEN) == kiCountCard(t.hands[1], KICLUBQUEEN);
  e.noise = !samequeens && dokoAiLevelClass(1, e.level) < 3;
  TDokoAiSeat& a = t.s.ai[seat];
  normalgame(e, a);
  solopass(e, a, 1);
  solopass(e, a, 2);
  t.s.spielart = kind;
  t.mover = mover;
}

void dokoEvaluateDeals(TDokoKiTable& t) {
  for (int32_t p = 1; p <= N; ++p) {
    // A marked seat keeps its results, so a new deal needs the mark cleared first.
    if (t.s.ai[p].evaluated) continue;
    dokoEvaluateDeal(t, p);
    t.s.ai[p].evaluated = 1;
  }
}

} // namespace games
