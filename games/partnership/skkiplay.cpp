// The Schafkopf computer player's card play: each legal card is weighed by the chance that the
// trick goes its way, the points at stake and what the card costs; leads outside Bettel and Ramsch
// follow a few lead rules by the seat's level.
#include <algorithm>
#include <cmath>

#include "games/partnership/schafkopfki.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

constexpr int32_t N = SKSEATS;
// fraction draws one of these 1048576 steps, so the noise built on it is close to continuous.
constexpr int32_t FINE = 1 << 20; // steps of a uniform random fraction

double fraction(const TSkRandom& random) { return double(random(FINE)) / double(FINE); }
// A NaN would pass through std::clamp unchanged, because its comparisons with the bounds are
// false, so it is turned into 0 first.
double clamp01(double w) { return std::isnan(w) ? 0 : std::clamp(w, 0.0, 1.0); }

TKiProbRules proberules(const TSkKnowledge& k) {
  TKiProbRules r;
  r.certain = k.level >= 2; // the certainty corrections come with "Normal"
  return r;
}

// The chances of one decision, asked of the viewer's knowledge.
class TAsk {
public:
  explicit TAsk(const TSkKnowledge& k) : k(k), p(k.view, k.cards, proberules(k)) {}
  double higher(int32_t s, const TCard& x) const { return p.higher(s, x); }
  double lower(int32_t s, const TCard& x) const { return p.lower(s, x); }
  double voidin(int32_t s, int32_t c) const { return p.probvoid(s, c); }
  double ruff(int32_t s, int32_t c) const { return p.ruff(s, c, SKTRUMPS); }
  // The chance that s holds no plain card; never in a Bettel.
  double noplain(int32_t s) const {
    // Without trumps a seat that still has cards must hold a plain one. Otherwise the four void
    // chances are multiplied as if independent: 0.5 each gives 0.0625.
    if (k.spiel.kind == skBettel) return 0;
    return voidin(s, 1) * voidin(s, 2) * voidin(s, 3) * voidin(s, 4);
  }
  // s need not take the trick: he holds a card of x's class below it or none above it.
  double under(int32_t s, const TCard& x) const { return 1 - (1 - lower(s, x)) * higher(s, x); }
  // The chance that s can keep under the led card.
  double stay(int32_t s, const TCard& lead) const {
    return under(s, lead) * (k.order.istrump(lead) ? 1 : 1 - noplain(s));
  }
  // The chance that s does not take the trick from best.
  double hold(int32_t s, const TCard& lead, const TCard& best) const {
    const bool tlead = k.order.istrump(lead), tbest = k.order.istrump(best);
    if (tlead && tbest) return 1 - higher(s, best);
    // To beat a trump on a plain lead the seat must be void in the led class and hold a higher
    // trump: chances of 0.5 and 0.4 leave 1 - 0.2 = 0.8.
    if (!tlead && tbest) return 1 - voidin(s, k.order.suitclass(lead)) * higher(s, best);
    if (!tlead) return (1 - ruff(s, k.order.suitclass(lead))) * (1 - higher(s, lead));
    return 0;
  }
  const TKiProb& prob() const { return p; }

private:
  const TSkKnowledge& k;
  TKiProb p;
};

// The working values of one legal card.
struct TCardAt {
  TCard card, lead, best;
  THand trick; // the current trick with the card
  // n counts the cards on the table before this one, 0 when leading. d1 and d2 are the next two
  // seats in turn; with n = 2 just d1 still has to play, with n = 3 neither does.
  int32_t n = 0, winner = 0, d1 = 0, d2 = 0;
};

TCardAt cardat(const TSkKnowledge& k, const TCard& c) {
  TCardAt a;
  a.card = c;
  // skTrickWinner counts seats from the pos of the trick's first card, while skLegalCards leaves
  // the hand index in pos. When this card leads, the winner would come out wrong without the seat
  // here.
  a.card.pos = int16_t(k.seat);
  a.n = k.trick.anz;
  a.trick = k.trick;
  a.trick.k[++a.trick.anz] = a.card;
  a.winner = skTrickWinner(a.trick, k.order);
  a.best = skBestCard(a.trick, k.order);
  a.lead = a.n > 0 ? k.trick.k[1] : a.card;
  a.d1 = skSeatPlus(k.seat, 1);
  a.d2 = skSeatPlus(a.d1, 1);
  return a;
}

bool sameclass(const TSkKnowledge& k, const TCard& a, const TCard& b) {
  return k.order.suitclass(a) == k.order.suitclass(b);
}

// Ramsch, or the Bettel player himself: the chance that the viewer takes the trick.
double avoidchance(const TSkKnowledge& k, const TAsk& q, const TCardAt& a) {
  const bool plain = !k.order.istrump(a.best);
  // Used when a trump lies best on a plain lead: a seat overtakes against its will if it holds no
  // plain card and no trump below best. With noplain 0.1 and lower 0.6 that is 0.04.
  const auto forced = [&](int32_t s) { return q.noplain(s) * (1 - q.lower(s, a.best)); };
  switch (a.n) {
  case 3: return a.winner == k.seat ? 1 : 0;
  case 2:
    if (a.winner != k.seat) return 0;
    if (sameclass(k, a.best, a.lead)) return q.under(a.d1, a.best) * (plain ? 1 - q.noplain(a.d1) : 1);
    return 1 - forced(a.d1);
  case 1:
    if (a.winner != k.seat) return 0;
    if (sameclass(k, a.best, a.lead))
      return q.under(a.d1, a.best) * q.under(a.d2, a.best) *
             (plain ? (1 - q.noplain(a.d1)) * (1 - q.noplain(a.d2)) : 1);
    return (1 - forced(a.d1)) * (1 - forced(a.d2));
  default: {
    double w = 1;
    // Leading, the viewer is left with the trick when all three others stay under his card, so the
    // chances multiply: 0.9, 0.8 and 0.5 give 0.36.
    for (int32_t d = 1; d < N; ++d) {
      const int32_t s = skSeatPlus(k.seat, d);
      w *= q.under(s, a.card) * (1 - (plain ? q.noplain(s) : 0));
    }
    return w;
  }
  }
}

// An opponent of the Bettel player: the chance that the trick does not go to him.
double bettelchance(const TSkKnowledge& k, const TAsk& q, const TCardAt& a) {
  const int32_t d = k.declarer;
  const auto stay = [&](int32_t s) { return q.stay(s, a.lead); };
  switch (a.n) {
  case 3: return a.winner == d ? 0 : 1;
  case 2:
    if (a.d1 == d) return stay(d);
    return a.winner == d ? 1 - stay(a.d1) : 1;
  case 1:
    // The trick goes to the Bettel player if he goes over and the seat after him stays under:
    // staying chances of 0.7 and 0.4 give 1 - 0.3 * 0.4 = 0.88.
    if (a.d1 == d) return 1 - (1 - stay(a.d1)) * stay(a.d2);
    if (a.d2 == d) return 1 - (1 - stay(a.d2)) * stay(a.d1);
    return a.winner == d ? 1 - stay(a.d1) * stay(a.d2) : 1;
  default: return stay(d);
  }
}

double trickpoints(const TSkKnowledge& k, const TCardAt& a) {
  const double rest = a.n < 3 ? (3 - a.n) * 0.85 * double(kiAvgUnseenPoints(k.view, k.cards)) : 0;
  return skHandPoints(a.trick) + rest;
}

// ---- The other games: the chance that the viewer's side takes the trick ----

struct TSides {
  const TSkKnowledge& k;
  bool flag = false; // a partner is named or guessed
  bool last = false; // he plays the trick's last card
  explicit TSides(const TSkKnowledge& k) : k(k) {
    flag = k.solo ? k.seat != k.soloist : k.view.partnerguess > 0;
    last = k.view.partnerlast || k.view.partnerguesslast;
  }
  bool own(int32_t s) const {
    if (k.solo) return skSameParty(k, s, k.seat);
    return s == k.seat || (flag && s == k.view.partner);
  }
  // own accepts the named partner, this one the guessed one too. The callers use the difference to
  // cut a sure 1.0 down to 0.9.
  bool ownorguess(int32_t s) const {
    if (k.solo) return own(s);
    return s == k.seat || (flag && (s == k.view.partner || s == k.view.partnerguess));
  }
};

double sidechance3(const TSides& p, const TCardAt& a) { return p.own(a.winner) ? 1.0 : p.ownorguess(a.winner) ? 0.9 : 0; }

double sidechance2(const TSides& p, const TAsk& q, const TCardAt& a) {
  const double hold = q.hold(a.d1, a.lead, a.best);
  const bool t = p.ownorguess(a.winner), d = p.ownorguess(a.d1);
  if (t && d) return p.own(a.winner) && p.own(a.d1) ? 1.0 : 0.9;
  if (t) return hold;
  // d1 has to take the trick over: with hold 0.3 and d1 merely guessed, the chance is 0.7 * 0.9 =
  // 0.63.
  if (d) return (1 - hold) * (p.own(a.d1) ? 1 : 0.9);
  return 0;
}

// Neither the viewer's side led nor a partner is named: the two later seats decide.
double sidechancepartner(const TSides& p, const TAsk& q, const TCardAt& a) {
  int32_t h = 0, g = 0;
  // h becomes the partner among the later seats, g the opponent. If both fall into one group the
  // second replaces the first, and the other stays 0, which counts as a seat that takes nothing.
  for (int32_t s : {a.d1, a.d2}) (p.ownorguess(s) ? h : g) = s;
  const double u = h > 0 ? 1 - q.hold(h, a.lead, a.best) : 0;
  const double x = g > 0 ? 1 - q.hold(g, a.lead, a.best) : 0;
  const double both = (1 - u) * (1 - x);
  // Neither later seat is likely to interfere, so whoever holds the trick keeps it. With u = 0.1
  // and x = 0.2 both is 0.72, cut to 0.504 if the partner does not play last.
  if (both > 0.6) return p.ownorguess(a.winner) ? (p.last ? both : 0.7 * both) : 0;
  // The partner will probably take over and the opponent probably not; playing last the partner
  // cannot be overtaken, hence 0.85 against 0.6.
  if (u > 0.8 && x < 0.5) return p.last ? 0.85 : 0.6;
  if (x > 0.8 && u < 0.5) return p.last ? 0.3 : 0.15;
  return 0;
}

double sidechance1(const TSides& p, const TAsk& q, const TCardAt& a) {
  const TSkKnowledge& k = p.k;
  const auto hold = [&](int32_t s) { return q.hold(s, a.lead, a.best); };
  const int32_t leader = k.trick.k[1].pos;
  if (p.ownorguess(leader) && k.solo) {
    const int32_t alone = skSameParty(k, a.d1, k.seat) ? a.d2 : a.d1;
    const int32_t other = alone == a.d1 ? a.d2 : a.d1;
    // If the partner follows the soloist, the trick is lost when the soloist takes it and the
    // partner cannot take it back: holds of 0.4 and 0.7 give 1 - 0.6 * 0.7 = 0.58.
    return other == a.d2 ? 1 - (1 - hold(alone)) * hold(other) : hold(alone);
  }
  if (p.ownorguess(leader)) return hold(a.d1) * hold(a.d2);
  if (a.winner == k.seat && (!p.flag || (k.solo && k.seat == k.soloist))) return hold(a.d1) * hold(a.d2);
  if (!p.flag) return 0;
  // The soloist led, so both later seats are partners: a trick already on this side stays there,
  // otherwise one of them has to beat it.
  if (k.solo) return p.ownorguess(a.winner) ? 1.0 : 1 - hold(a.d1) * hold(a.d2);
  return sidechancepartner(p, q, a);
}

double sidechance(const TSkKnowledge& k, const TAsk& q, const TCardAt& a) {
  const TSides p(k);
  if (a.n == 3) return sidechance3(p, a);
  if (a.n == 2) return sidechance2(p, q, a);
  return sidechance1(p, q, a);
}

double noise(const TSkKnowledge& k, double w, const TSkRandom& random) {
  if (k.level == 2) return w - 0.1 + 0.2 * fraction(random);
  if (k.level <= 1) return w - 0.15 + 0.3 * fraction(random);
  return w;
}

double trumpcost(const TSkKnowledge& k, const TCardAt& a) {
  const double ladder = skTrumpLadder(skCountAbove(a.card, k.unseen, false, k.order));
  if (k.level < 2) return ladder;
  const int32_t m = skCountClass(k.unseen, SKTRUMPS, k.order), rest = 3 - a.n;
  double cost = ladder;
  if (m == 0) cost = 0;
  // With a trump led, few trumps out mean that hardly anyone can answer. As second player two
  // seats follow: one unseen trump makes the card free, two halve its cost.
  if (k.order.istrump(a.lead)) {
    if (m < rest) cost = 0;
    else if (m == rest) cost /= 2;
  }
  return cost + 0.01 * k.order.of(a.card);
}

double lowerpoints(const TSkKnowledge& k, const TCard& c) {
  if (k.unseen.anz == 0) return 0;
  int32_t sum = 0;
  for (int32_t i = 1; i <= k.unseen.anz; ++i)
    if (k.order.of(k.unseen.k[i]) < k.order.of(c)) sum += skCardPoints(k.unseen.k[i]);
  return double(sum) / double(k.unseen.anz);
}

bool avoiding(const TSkKnowledge& k) {
  return k.spiel.kind == skRamsch || (k.spiel.kind == skBettel && k.seat == k.declarer);
}

TSkCardEval evaluate(const TSkKnowledge& k, const TAsk& q, const TCard& c, const TSkRandom& random) {
  const TCardAt a = cardat(k, c);
  TSkCardEval e;
  e.trickpoints = trickpoints(k, a);
  if (avoiding(k) || k.spiel.kind == skBettel) {
    e.winprob = clamp01(avoiding(k) ? avoidchance(k, q, a) : bettelchance(k, q, a));
    // The scorer adds this cost in Ramsch, so throwing off a high trump is rewarded instead of
    // charged.
    if (k.spiel.kind == skRamsch && k.order.istrump(c)) e.cost = skTrumpLadder(skCountAbove(c, k.unseen, false, k.order));
    return e;
  }
  e.winprob = clamp01(noise(k, sidechance(k, q, a), random));
  if (k.order.istrump(c)) e.cost = trumpcost(k, a);
  const int32_t holder = skTrickWinner(k.trick, k.order);
  // The viewer's side already holds the trick and will probably keep it, so spending a trump on it
  // is made three times as dear.
  if (k.party[size_t(holder)] == k.party[size_t(k.seat)] && e.winprob > 0.85) e.cost *= 3;
  e.lowerpoints = lowerpoints(k, c);
  return e;
}

// ---- The scoring ----

int32_t nearest(double x) { return skRound(x); }

int32_t bettelramschscore(const TSkKnowledge& k, const TSkCardEval& e, int32_t i) {
  const double w = e.winprob, pts = e.trickpoints;
  // w is the chance of the unwanted outcome, so a low one scores high. With 10 points, w = 0.2
  // gives -20 + 88 = 68 and w = 1 gives -110.
  int32_t s = -nearest((w >= 0.999 ? 11 : 10) * w * pts) + nearest(11 * (1 - w) * pts) + nearest(e.cost);
  if (k.spiel.kind == skRamsch) return s;
  const TCard& c = k.legal.k[i];
  TCard lowest = c;
  for (int32_t j = 1; j <= k.legal.anz; ++j)
    if (sameclass(k, k.legal.k[j], c) && k.order.of(k.legal.k[j]) <= k.order.of(c)) lowest = k.legal.k[j];
  const auto below = [&](const TCard& y) { return skCountBelow(y, k.unseen, true, k.order); };
  // In the Bettel 0.01 of chance is worth 100. Among cards of similar chance, one with many unseen
  // cards below it in its class is shed first, as others could easily stay under it later.
  s = nearest(10000 * (1 - w)) + 10 * below(c) + 100 * below(lowest) + k.order.of(c);
  if (k.seat == k.declarer) return s;
  const int32_t n = k.trick.anz;
  // For an opponent w is the chance that the declarer escapes the trick, so this too favours a
  // small w; on a lead it decides alone.
  if (n == 0) return nearest(10000 * (1 - w));
  const bool before = k.declarer == skSeatPlus(k.seat, -1) || k.declarer == skSeatPlus(k.seat, -2);
  // high turns the last term around: it rewards the higher card, while otherwise the lower one is
  // preferred, with 1500 for order 5 and 500 for order 15.
  const bool high = w > 0.97 || n == 3 || (n == 2 && before && skTrickWinner(k.trick, k.order) != k.declarer) ||
                    !sameclass(k, c, k.trick.k[1]) || w < 0.1;
  return s + 100 * (high ? k.order.of(c) : 20 - k.order.of(c));
}

// The gamble on the points below the card.
int32_t zock(const TSkCardEval& e) {
  // With 20 trick points a is 5. At w = 0.8, l = 11 gives -200 * 1.2 = -240 and l = 1 gives 90 *
  // 0.3 = 27.
  const double w = e.winprob, a = e.trickpoints / 4, l = e.lowerpoints;
  if (w <= 0.5) return 0;
  double z = 0;
  if (l > 2 * a) z = -200;
  else if (l > 1.5 * a) z = -60;
  else if (l > 1.2 * a) z = -30;
  else if (l > a) z = -10;
  else if (l < 0.4 * a) z = 90;
  else if (l > 0.6 * a) z = 50;
  return z < 0 ? nearest(z * (2 - w)) : nearest(z * (w - 0.5));
}

int32_t otherscore(const TSkCardEval& e) {
  const double w = e.winprob, pts = e.trickpoints, k = e.cost;
  // The two terms cancel at w = 0.6. Above that, rich tricks raise the score, below it they lower
  // it: with 20 points, w = 0.8 gives 160 - 70 = 90 and w = 0.2 gives 40 - 220 = -180.
  int32_t s = nearest(10 * w * pts) - nearest((1.08 - w) * 12.5 * pts);
  s -= nearest((w > 0.7 ? 2 : w > 0.6 ? 1.6 : w > 0.5 ? 1.3 : 1) * k);
  return s + zock(e);
}

int32_t scorenoise(const TSkKnowledge& k, const TSkRandom& random) {
  if (k.level <= 1) return random(70) - 35;
  if (k.level == 2) return random(40) - 20;
  return 0;
}

// ---- The lead selectors (indices into legal) ----

template <typename F> int32_t firstbest(const THand& l, F value, bool lowest) {
  int32_t best = 0;
  double top = 0;
  for (int32_t i = 1; i <= l.anz; ++i) {
    const double x = value(l.k[i]);
    // best == 0 lets the first card in whatever its value. The strict comparisons keep the earlier
    // card on a tie, and an empty hand ends as index 1.
    if (best == 0 || (lowest ? x < top : x > top)) best = i, top = x;
  }
  return std::max(best, 1);
}

int32_t cheapestcard(const TSkKnowledge& k, bool avoidtrumps) {
  return firstbest(k.legal, [&](const TCard& c) { return skCardPoints(c) + (avoidtrumps && k.order.istrump(c) ? 50 : 0); }, true);
}

int32_t lowestcard(const TSkKnowledge& k) {
  return firstbest(k.legal, [&](const TCard& c) { return k.order.of(c); }, true);
}

int32_t highestvaluecard(const TSkKnowledge& k) {
  return firstbest(k.legal, [&](const TCard& c) { return k.order.of(c); }, false);
}

int32_t kinglead(const TSkKnowledge& k) {
  return firstbest(k.legal, [](const TCard& c) { return c.t == SKKING ? 106 : c.t == SKUNTER || c.t == SKOBER ? 56 : 6; }, false);
}

int32_t topcards(const TSkKnowledge& k) {
  int32_t n = 0;
  for (int32_t i = 1; i <= k.legal.anz; ++i) n += skCountAbove(k.legal.k[i], k.unseen, false, k.order) == 0;
  return n;
}

// A card of a class the guessed partner is void in and can ruff; 0 for none.
int32_t partnerrufflead(const TSkKnowledge& k, const TAsk& q) {
  const int32_t g = k.view.partnerguess;
  int32_t best = 0, top = 0;
  for (int32_t i = 1; i <= k.legal.anz; ++i) {
    const TCard& c = k.legal.k[i];
    const int32_t cls = k.order.suitclass(c);
    double e = q.voidin(g, cls);
    for (int32_t j = 1; j <= N; ++j) {
      if (j == k.seat || j == g) continue;
      const double f = q.voidin(j, cls);
      if (f <= 0.5) continue;
      // This opponent plays right after the partner and is probably void too, so he could
      // overruff; if the partner plays last, that cannot happen.
      if (!k.view.partnerlast && g >= 1 && j == skSeatPlus(g, 1)) e = 0;
      if (f > e) e = 0;
      // An opponent who is likely void but passes both tests takes 0.2 off: 0.9 for the partner
      // and 0.6 for one opponent leave 0.7.
      e -= 0.2;
    }
    const int32_t pts = skCardPoints(c);
    // Above 0.8 a rich card is wanted in the trick, from 0.6 to 0.8 a poor one: a card of 10
    // points scores 100 at 0.9 and 60 at 0.7.
    const int32_t score = e <= 0.6 ? 0 : nearest(100 * e) + (e > 0.8 ? pts : -pts);
    if (score > top) top = score, best = i;
  }
  return best;
}

// The player alone draws trumps: the top trumps first, else one just below them.
int32_t trumppull(const TSkKnowledge& k) {
  const auto above = [&](const TCard& c) { return skCountAbove(c, k.unseen, false, k.order); };
  int32_t top = 0;
  for (int32_t i = 1; i <= k.legal.anz; ++i) top += above(k.legal.k[i]) == 0;
  // Setting 5 switches off the bonus below, which needs top under 3. Two top cards are enough for
  // that with five unseen trumps, since 5 / 2 is 2.
  if (skCountClass(k.unseen, SKTRUMPS, k.order) / 2 <= top) top = 5;
  int32_t chosen = 1, best = 0;
  for (int32_t i = 1; i <= k.legal.anz; ++i) {
    const TCard& c = k.legal.k[i];
    const int32_t a = above(c);
    int32_t v = k.order.of(c) + (k.order.istrump(c) && (c.t == SKUNTER || c.t == SKOBER) ? 1 : 0);
    if (top < 3) v += a == 1 ? 2 : a == 2 ? 1 : 0;
    if (v > best) best = v, chosen = i;
  }
  // Cards with the same number of unseen cards above them are equally strong, as no unseen card
  // lies between them. The last such legal card is taken.
  const int32_t want = above(k.legal.k[chosen]);
  for (int32_t i = 1; i <= k.legal.anz; ++i)
    if (above(k.legal.k[i]) == want) chosen = i;
  return chosen;
}

int32_t aloneLead(const TSkKnowledge& k) {
  const int32_t h = skCountClass(k.hand, SKTRUMPS, k.order), t = skCountClass(k.unseen, SKTRUMPS, k.order);
  // The divisions drop the remainder: 4 trumps against 9 unseen ones pull, as 9 / 2 is 4, while 3
  // against 8 do not.
  const bool pull = t > 0 && ((h >= 5 && h >= t / 3) || (h >= 1 && h <= 4 && h >= t / 2));
  return pull ? trumppull(k) : cheapestcard(k, true);
}

} // namespace

bool skSameParty(const TSkKnowledge& k, int32_t a, int32_t b) {
  if (a == b) return true;
  if (k.solo) return a != k.soloist && b != k.soloist;
  const int32_t pa = k.party[size_t(std::clamp(a, 0, N))], pb = k.party[size_t(std::clamp(b, 0, N))];
  return pa == pb;
}

double skProbWins(const TSkKnowledge& k, const TCard& c) {
  const double w = TKiProb(k.view, k.cards, proberules(k)).wins(c);
  // The partner holds the called Ace and, by skLegalCards, must play it when its suit is led, so
  // the lead is worth more to the declarer than his card alone shows.
  const bool called = k.spiel.kind == skSauspiel && !k.sauplayed && k.seat == k.declarer && !k.order.istrump(c) &&
                      c.f == k.spiel.suit;
  if (!called) return w;
  const int32_t out = skCountClass(k.unseen, c.f, k.order);
  if (out >= 4 || skCountClass(k.unseen, SKTRUMPS, k.order) == 0) return 1;
  return out >= 3 ? 0.8 : w;
}

double skTrumpLadder(int32_t above) {
  if (above <= 0) return 120;
  if (above == 1) return 80;
  if (above == 2) return 60;
  if (above == 3) return 40;
  if (above <= 5) return 20;
  if (above <= 8) return 10;
  if (above <= 11) return 5;
  return 0;
}

std::vector<TSkCardEval> skEvaluateCards(const TSkKnowledge& k, const TSkRandom& random) {
  const TAsk q(k);
  std::vector<TSkCardEval> e;
  // Entry i - 1 belongs to legal card i; skScoreCards relies on this order.
  for (int32_t i = 1; i <= k.legal.anz; ++i) e.push_back(evaluate(k, q, k.legal.k[i], random));
  return e;
}

int32_t skScoreCards(const TSkKnowledge& k, const std::vector<TSkCardEval>& e, const TSkRandom& random) {
  const int32_t count = std::min<int32_t>(k.legal.anz, int32_t(e.size()));
  if (count < 1) return 1;
  int32_t best = k.gamesplayed % 2 == 1 ? 1 : count, top = -10000;
  const bool bettelramsch = k.spiel.kind == skBettel || k.spiel.kind == skRamsch;
  for (int32_t i = 1; i <= count; ++i) {
    const TSkCardEval& x = e[size_t(i - 1)];
    const int32_t s = bettelramsch ? bettelramschscore(k, x, i) : otherscore(x) + scorenoise(k, random);
    if (s > top) top = s, best = i;
  }
  return best;
}

int32_t skLeadCard(const TSkKnowledge& k, int32_t fallback) {
  double bestp = 0;
  int32_t bestidx = 1;
  for (int32_t i = 1; i <= k.legal.anz; ++i) {
    const double p = k.order.istrump(k.legal.k[i]) ? 0 : skProbWins(k, k.legal.k[i]);
    if (p > bestp) bestp = p, bestidx = i;
  }
  if (k.level >= 2 && (bestp > 0.7 || (bestp > 0.4 && k.view.partnerguesslast))) return bestidx;
  if (k.solo && k.seat == k.soloist) return aloneLead(k);
  // The soloist has already been served above, so at the low levels too he plans his trump lead;
  // any other seat leads the random card.
  if (k.level <= 1) return fallback;
  const TAsk q(k);
  const int32_t ruff = partnerrufflead(k, q);
  if (!k.view.partnerguesslast) return ruff > 0 ? ruff : cheapestcard(k, false);
  if (k.level == 2) return lowestcard(k);
  if (ruff > 0) return ruff;
  return topcards(k) <= 1 ? kinglead(k) : highestvaluecard(k);
}

int32_t skChooseCard(const TSkKnowledge& k, const TSkRandom& random) {
  if (k.legal.anz <= 1) return 1;
  // Drawn before the branch, also for choices that are then scored, so moving it would shift the
  // random numbers of the noise that follows.
  const int32_t fallback = 1 + random(k.legal.anz);
  if (k.trick.anz > 0 || k.spiel.kind == skBettel || k.spiel.kind == skRamsch)
    return skScoreCards(k, skEvaluateCards(k, random), random);
  return skLeadCard(k, fallback);
}

} // namespace games
