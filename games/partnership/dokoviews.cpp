/*
 * Works out what one computer player can know about hidden cards and parties, and turns it into
 * probabilities and party estimates. kiBuildKnowledge must fill the TKiView first, because
 * TKiProb::prob reads its known, unassigned and possiblerest lists; the other TKiProb methods put
 * their questions to prob as queries and combine the answers. The party functions share one table
 * of views: kiPartyEvidence adds evidence, kiEvidenceHygiene clears what recorded parties
 * contradict, and kiEstimateView turns the rest into estimated partners and opponents.
 */
#include "games/partnership/dokoviews.h"

#include <algorithm>
#include <cmath>

#include "platform/sysutils.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

constexpr int32_t OPEN = dpOpen, RE = dpRe, KONTRA = dpKontra;

void add(THand& h, const TCard& c) { h.k[++h.anz] = c; }

int32_t seatplus(int32_t seat, int32_t n) {
  // The remainder of a negative number is negative in C++, hence the correction: seat 1 with n =
  // -1 gives -1, then 3, and returns 4.
  int32_t r = (seat - 1 + n) % KISEATS;
  if (r < 0) r += KISEATS;
  return r + 1;
}

int32_t seatof(int32_t p) { return platform::checkrange(p, 1, KISEATS, "computer player seat"); }

// Appends the cards of class s in from to to, so that to holds each such card at least as often.
void appendmissing(THand& to, const THand& from, int32_t s, const TKiCards& r) {
  // counted holds the copies met so far, so duplicates matter: with two equal cards in from and
  // one in to, the first adds nothing and the second adds one.
  THand counted;
  for (int32_t i = 1; i <= from.anz; ++i) {
    const TCard& c = from.k[i];
    if (kiSuitClass(c, r) != s) continue;
    add(counted, c);
    if (kiCountCard(to, c) < kiCountCard(counted, c)) add(to, c);
  }
}

} // namespace

int32_t kiSuitClass(const TCard& c, const TKiCards& r) { return r.istrump(c) ? KITRUMPCLASS : c.f; }

bool kiSameCard(const TCard& a, const TCard& b) { return a.t == b.t && a.f == b.f; }

bool kiIsVoid(const TKiView& v, int32_t p, int32_t s) {
  seatof(p);
  platform::checkrange(s, 1, KICLASSES, "computer player suit class");
  // An inferred void counts as much as a recorded one, so it also empties possible lists and
  // steers the probabilities.
  return v.seats[size_t(p)].voids[size_t(s)] != 0 || v.inferred[size_t(p)][size_t(s)] != 0;
}

void kiBuildKnowledge(TKiView& v, const TKiTable& t, const TKiCards& r) {
  const int32_t a = seatof(t.seat);
  v.seat = a;
  v.hand = t.hands[size_t(a)];
  v.legal = t.legal;
  v.trick = t.trick;
  v.trickcount = t.trick.anz;
  // With trickcount cards down, the last to play sits 3 - trickcount seats after a: seat 3 with
  // one card on the table gives seat 1.
  v.lastseat = seatplus(a, 3 - v.trickcount);
  v.unseen = THand{};
  v.played = THand{};
  for (int32_t i = 1; i <= KISEATS; ++i) {
    v.handcount[size_t(i)] = t.hands[size_t(i)].anz;
    if (i != a)
      for (int32_t j = 1; j <= t.hands[size_t(i)].anz; ++j) add(v.unseen, t.hands[size_t(i)].k[j]);
    for (int32_t j = 1; j <= t.piles[size_t(i)].anz; ++j) add(v.played, t.piles[size_t(i)].k[j]);
    v.seats[size_t(i)] = TSeatKnowledge{};
    v.seats[size_t(i)].voids = t.voids[size_t(i)];
    v.inferred[size_t(i)] = t.inferred[size_t(i)];
  }
  for (int32_t i = 1; i <= KISEATS; ++i) {
    if (i == a) continue;
    TSeatKnowledge& k = v.seats[size_t(i)];
    // An unseen card goes to every other seat not void in its class, so one card can stand in
    // several possible lists. This needs unseen and all voids complete, hence the separate loop.
    for (int32_t j = 1; j <= v.unseen.anz; ++j) {
      const TCard& c = v.unseen.k[j];
      if (!kiIsVoid(v, i, kiSuitClass(c, r))) add(k.possible, c);
    }
    k.known = t.known[size_t(i)];
  }
  for (int32_t s : KIPLAINCLASSES)
    for (int32_t i = 1; i <= KISEATS; ++i) {
      // The own hand is fully known, so its voids in these classes are recounted from the cards
      // and replace what the table brought.
      if (i == a) {
        v.seats[size_t(a)].known = v.hand;
        v.seats[size_t(a)].voids[size_t(s)] = kiCountClass(v.hand, s, r) == 0;
        continue;
      }
      if (kiIsVoid(v, i, s)) continue;
      // If the seats other than a and i are void in s, the unseen cards of that class can only be
      // with i and become known.
      bool alone = true;
      for (int32_t d = 1; d <= KISEATS; ++d)
        if (d != i && d != a && !kiIsVoid(v, d, s)) alone = false;
      if (alone) appendmissing(v.seats[size_t(i)].known, v.seats[size_t(i)].possible, s, r);
    }
  // Known cards leave the pool copy by copy. prob spreads unassigned over the open places, so a
  // card already placed must not be counted there again.
  v.unassigned = v.unseen;
  for (int32_t i = 1; i <= KISEATS; ++i) {
    if (i == a) continue;
    TSeatKnowledge& k = v.seats[size_t(i)];
    k.possiblerest = kiWithout(k.possible, k.known);
    v.unassigned = kiWithout(v.unassigned, k.known);
  }
}

// ---- Counting ----

int32_t kiCountClass(const THand& h, int32_t s, const TKiCards& r) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += kiSuitClass(h.k[i], r) == s;
  return n;
}

int32_t kiCountCard(const THand& h, const TCard& k) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += kiSameCard(h.k[i], k);
  return n;
}

int32_t kiCountBelow(const TCard& k, const THand& h, const TKiCards& r) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += r.value(h.k[i]) < r.value(k);
  return n;
}

int32_t kiCountAbove(const TCard& k, const THand& h, const TKiCards& r) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += r.value(h.k[i]) > r.value(k);
  return n;
}

int32_t kiCountNotBelow(const TCard& k, const THand& h, const TKiCards& r) { return h.anz - kiCountBelow(k, h, r); }

// Only k's own class counts, so a trump that would beat a plain k is not in the list; wins
// therefore weighs ruffing separately.
THand kiBeatersOf(const TCard& k, const THand& h, const TKiCards& r) {
  THand o;
  const int32_t s = kiSuitClass(k, r);
  for (int32_t i = 1; i <= h.anz; ++i)
    if (kiSuitClass(h.k[i], r) == s && r.value(h.k[i]) > r.value(k)) add(o, h.k[i]);
  return o;
}

float kiAvgUnseenPoints(const TKiView& v, const TKiCards& r) {
  if (v.unseen.anz == 0) return 0;
  int32_t n = 0;
  for (int32_t i = 1; i <= v.unseen.anz; ++i) n += r.points(v.unseen.k[i]);
  return float(n) / float(v.unseen.anz);
}

THand kiWithout(const THand& h, const THand& d) {
  THand rest = h;
  // Each entry of d removes at most one equal card, hence the break: two copies in h and one in d
  // leave one. Entries that h lacks change nothing.
  for (int32_t j = 1; j <= d.anz; ++j)
    for (int32_t i = 1; i <= rest.anz; ++i)
      if (kiSameCard(rest.k[i], d.k[j])) {
        for (int32_t m = i; m < rest.anz; ++m) rest.k[m] = rest.k[m + 1];
        --rest.anz;
        break;
      }
  return rest;
}

// ---- Card-location probabilities ----

bool kiQueryMatch(const TCard& c, const TProbQuery& q, const TKiCards& r) {
  // A value query compares with the number in above. For the other kinds above and below only
  // switch a bound on when not negative, and the comparison itself uses ref.
  if (q.kind == kqValue) return r.value(c) == q.above;
  if (q.kind == kqClass && q.cls > 0) {
    const bool trump = r.istrump(c);
    // A trump printed in a plain suit does not belong to that suit, so a plain class rejects it
    // even when c.f matches.
    if (q.cls == KITRUMPCLASS ? !trump : (trump || c.f != q.cls)) return false;
  }
  if (q.above >= 0) {
    if (q.bypoints) return r.points(c) > r.points(q.ref);
    if (r.value(c) > r.value(q.ref)) return true;
    return r.equalbeats && kiSameCard(c, q.ref) && r.equalbeats(c) && r.value(c) == r.value(q.ref);
  }
  if (q.below >= 0) return q.bypoints ? r.points(c) < r.points(q.ref) : r.value(c) < r.value(q.ref);
  return true;
}

int32_t kiQueryCount(const THand& h, const TProbQuery& q, const TKiCards& r) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += kiQueryMatch(h.k[i], q, r);
  return n;
}

// Mode 0 gives the chance that seat p holds no card matching q, mode 1 that it holds at least one.
float TKiProb::prob(int32_t p, const TProbQuery& q, int32_t mode) const {
  if (p < 1) return 0;
  seatof(p);
  float m = 1;
  // The chance of a void in voidcls becomes the factor m. The second query clears voidcls, so the
  // recursion ends after one step; a value query drops its bounds, as above held a card value
  // there.
  if (q.voidcls > 0) {
    TProbQuery q2 = q;
    q2.kind = kqClass;
    q2.cls = q.voidcls;
    q2.voidcls = 0;
    if (q.kind == kqValue) q2.above = q2.below = -1;
    m = prob(p, q2, 0);
  }
  const bool byclass = q.kind == kqClass && q.cls >= 1 && q.cls <= KICLASSES;
  const auto open = [&](int32_t i) { return v.handcount[size_t(i)] - v.seats[size_t(i)].known.anz; };
  int32_t n = open(p);
  if (byclass && kiIsVoid(v, p, q.cls)) n = 0;
  // Seats void in the queried class can take none of its cards, so their open places are left out.
  int32_t o = 0;
  for (int32_t i = 1; i <= KISEATS; ++i)
    if (i != v.seat && i != p && !(byclass && kiIsVoid(v, i, q.cls))) o += open(i);
  int32_t c = kiQueryCount(v.unassigned, q, r);
  float x = 0;
  if (n > 0) {
    x = 1;
    // The c matching cards are dealt one by one over t open places; x is the chance that all land
    // in the f places outside p. With n = 5, o = 10 and c = 2 that is 10/15 * 9/14, about 0.43.
    // Starting t at c or more keeps the divisor above zero.
    int32_t f = o, t = std::max(n + o, c);
    for (; c > 0; --c, --t, --f) x = float(double(x) * f / t);
  }
  if (mode == 1) x = 1 - x;
  const TSeatKnowledge& k = v.seats[size_t(p)];
  const int32_t kn = kiQueryCount(k.known, q, r), rest = kiQueryCount(k.possiblerest, q, r);
  // A known match settles mode 1 at 1, and no match among known and possible cards settles mode 0
  // at 1. The opposite answers, 0, are forced only under rules.certain.
  if (mode == 1) {
    if (kn >= 1) x = 1;
    if (rules.certain && kn + rest == 0 && x > 0) x = 0;
  } else {
    if (rules.certain && kn >= 1 && x > 0) x = 0;
    if (kn + rest == 0) x = 1;
  }
  float result = x * m;
  // The limits 0.1 and 0.9 keep the shifted result between 0 and 1.
  if (rules.soloshade && v.solo && byclass && q.cls == KITRUMPCLASS && result > 0.1f && result < 0.9f)
    result += p == v.soloist ? 0.1f : -0.1f;
  return result;
}

float TKiProb::probvoid(int32_t p, int32_t s) const {
  TProbQuery q;
  q.cls = s;
  return prob(p, q, 0);
}

float TKiProb::holds(int32_t p, int32_t s) const {
  TProbQuery q;
  q.cls = s;
  return prob(p, q, 1);
}

float TKiProb::ruff(int32_t p, int32_t led, int32_t s) const {
  TProbQuery q;
  q.cls = s;
  q.voidcls = led;
  return prob(p, q, 1);
}

float TKiProb::higher(int32_t p, const TCard& k) const {
  TProbQuery q;
  q.cls = kiSuitClass(k, r);
  q.above = r.value(k);
  q.ref = k;
  return prob(p, q, 1);
}

float TKiProb::lower(int32_t p, const TCard& k) const {
  TProbQuery q;
  q.cls = kiSuitClass(k, r);
  q.below = r.value(k);
  q.ref = k;
  return prob(p, q, 1);
}

float TKiProb::morepointsin(int32_t p, int32_t c, const TCard& k) const {
  TProbQuery q;
  q.kind = c == 0 ? kqAny : kqClass;
  q.cls = c;
  q.above = r.points(k);
  q.bypoints = true;
  q.ref = k;
  return prob(p, q, 1);
}

float TKiProb::fewerpointsin(int32_t p, int32_t c, const TCard& k) const {
  TProbQuery q;
  q.kind = c == 0 ? kqAny : kqClass;
  q.cls = c;
  q.below = r.points(k);
  q.bypoints = true;
  q.ref = k;
  return prob(p, q, 1);
}

float TKiProb::morepoints(int32_t p, const TCard& k, int32_t led) const {
  // If k is of the led class, only that class is compared; otherwise class 0 asks about cards of
  // any class.
  const int32_t s = kiSuitClass(k, r);
  return morepointsin(p, s == led ? s : 0, k);
}

float TKiProb::fewerpoints(int32_t p, const TCard& k, int32_t led) const {
  const int32_t s = kiSuitClass(k, r);
  return fewerpointsin(p, s == led ? s : 0, k);
}

float TKiProb::plays(int32_t p, const TCard& k, int32_t led, bool forced) const {
  if (!r.istrump(k)) return 0;
  TProbQuery q;
  q.kind = kqValue;
  q.cls = k.f;
  q.above = r.value(k);
  q.ref = k;
  const int32_t s = kiSuitClass(k, r);
  if (!forced) {
    // A trump may be played on another class only when p is void in it, so that void joins the
    // query.
    if (led != s) q.voidcls = led;
    return prob(p, q, 1);
  }
  const float x = prob(p, q, 1);
  // Forced means p holds k and neither a higher nor a lower trump, for example 0.5 * (1 - 0.2) *
  // (1 - 0.4) = 0.24. On another led class only a last card counts as forced.
  if (led == s) return x * (1 - higher(p, k)) * (1 - lower(p, k));
  return v.handcount[size_t(seatof(p))] == 1 ? x : 0;
}

float TKiProb::wins(const TCard& card) const {
  TCard k = card;
  const int32_t partner = v.partner;
  if (partner >= 1 && partner <= KISEATS) {
    const THand b = kiBeatersOf(k, v.seats[size_t(partner)].known, r);
    // The partner's highest known beater takes the card's place, so the answer is about the side
    // winning the trick.
    for (int32_t i = 1; i <= b.anz; ++i)
      if (i == 1 || r.value(b.k[i]) > r.value(k)) k = b.k[i];
  }
  const int32_t s = kiSuitClass(k, r);
  float p1 = 1;
  // An opponent already void in s needs just a trump, while for the others ruff also weighs the
  // void. Chances of 0.2 and 0.1 leave p1 at 0.8 * 0.9 = 0.72.
  if (!r.istrump(k))
    for (int32_t i = 1; i <= KISEATS; ++i) {
      if (i == v.seat || i == partner) continue;
      const float c = kiIsVoid(v, i, s) ? holds(i, KITRUMPCLASS)
                                        : float(std::nearbyint(100.0 * ruff(i, s, KITRUMPCLASS)) / 100.0);
      p1 *= 1 - c;
    }
  float p2 = 1;
  if (partner >= 1 && partner <= KISEATS) {
    for (int32_t i = 1; i <= KISEATS; ++i)
      if (i != v.seat && i != partner) p2 *= 1 - higher(i, k);
  } else if (kiBeatersOf(k, v.unseen, r).anz > 0) {
    // Without a known partner a single unseen beater of the class rules the card out.
    p2 = 0;
  }
  return p1 * p2;
}

bool TKiProb::canovertake(const TCard& best, const TCard& lead, int32_t p) const {
  const int32_t led = kiSuitClass(lead, r);
  float x;
  // Against a best card of the led class a higher card or a ruff will do, so the chance that both
  // fail is taken from 1. At 0.5 each this gives 0.75, which is not above the limit. Otherwise p
  // must be void in led and also hold a higher card.
  if (kiSuitClass(best, r) == led) x = 1 - (1 - higher(p, best)) * (1 - ruff(p, led, KITRUMPCLASS));
  else x = probvoid(p, led) * higher(p, best);
  return x > 0.75f;
}

// ---- Party evidence ----

int32_t kiRecorded(const TKiParties& t, int32_t p, int32_t view) {
  return t[size_t(platform::checkrange(view, 0, KISEATS, "party view"))].e[size_t(seatof(p))];
}

int32_t kiPartyEvt(const TKiParties& t, int32_t p, int32_t view) {
  const int32_t rec = kiRecorded(t, p, view);
  return rec == OPEN ? t[size_t(view)].e[size_t(p + KISEATS)] : rec;
}

int32_t& kiEvidence(TKiParties& t, int32_t view, int32_t a, int32_t b) {
  // Seats 1 to 4 give entries 13 to 28, behind the scores in 9 to 12 and before entry 29. The pair
  // is ordered: (a, b) and (b, a) are separate entries.
  return t[size_t(platform::checkrange(view, 0, KISEATS, "party view"))].e[size_t(4 * seatof(a) + seatof(b) + 8)];
}

int32_t& kiScore(TKiParties& t, int32_t view, int32_t p) {
  return t[size_t(platform::checkrange(view, 0, KISEATS, "party view"))].e[size_t(8 + seatof(p))];
}

int32_t& kiEstimate(TKiParties& t, int32_t view, int32_t p) {
  return t[size_t(platform::checkrange(view, 0, KISEATS, "party view"))].e[size_t(KISEATS + seatof(p))];
}

int32_t kiProbWeight(float x) {
  struct TRow {
    float above;
    int32_t weight;
  };
  static constexpr TRow rows[] = {{0.975f, 120}, {0.95f, 100}, {0.925f, 90}, {0.9f, 80},  {0.875f, 72},
                                  {0.85f, 65},   {0.825f, 58}, {0.8f, 52},   {0.775f, 45}, {0.75f, 38},
                                  {0.725f, 32},  {0.7f, 26},   {0.675f, 20}, {0.65f, 15}, {0.625f, 10},
                                  {0.6f, 5},     {0.575f, 3},  {0.55f, 2},   {0.525f, 1}};
  // The limits fall, so the first one exceeded decides: 0.91 fails 0.925 but passes 0.9 and weighs
  // 80. At 0.525 or less the weight is 0.
  for (const TRow& row : rows)
    if (x > row.above) return row.weight;
  return 0;
}

void kiPartyEvidence(TKiParties& t, int32_t a, int32_t party, int32_t w,
                     const std::function<void(int32_t view, int32_t own)>& fault) {
  for (int32_t i = 1; i <= KISEATS; ++i) {
    if (i == a) continue;
    const int32_t own = kiPartyEvt(t, i, i);
    // Each seat judges a by its own party: a hint towards that party speaks for a as partner, one
    // towards the other party against. A seat with its own party open records nothing.
    if (own == party) kiEvidence(t, i, a, i) += w;
    else if (own == RE || own == KONTRA) kiEvidence(t, i, a, i) -= w;
    else if (fault) fault(i, own);
  }
}

void kiEvidenceHygiene(TKiParties& t) {
  for (int32_t a = 1; a <= KISEATS; ++a)
    for (int32_t b = 1; b <= KISEATS; ++b) {
      const int32_t pa = kiRecorded(t, a, 0), pb = kiRecorded(t, b, 0);
      if (a == b || pa == OPEN || pb == OPEN) continue;
      // Partners may not keep negative evidence, nor opponents positive; evidence that agrees with
      // the recorded parties stays.
      for (int32_t v = 1; v <= KISEATS; ++v)
        for (int32_t* e : {&kiEvidence(t, v, a, b), &kiEvidence(t, v, b, a)})
          if ((pa == pb && *e < 0) || (pa != pb && *e > 0)) *e = 0;
    }
}

namespace {

struct TSlots {
  std::array<int32_t, 3> seat{}; // 0 free
  int32_t size = 0;
  int32_t used() const {
    int32_t n = 0;
    for (int32_t i = 0; i < size; ++i) n += seat[size_t(i)] != 0;
    return n;
  }
  bool take(int32_t a) {
    for (int32_t i = 0; i < size; ++i)
      if (seat[size_t(i)] == 0) {
        seat[size_t(i)] = a;
        return true;
      }
    return false;
  }
};

// A seat a with the given score claims a slot: a free one, else one held by an estimated seat
// that scores worse; the seat it pushes out loses its estimate.
bool claim(TKiParties& t, int32_t view, TSlots& slots, int32_t a, int32_t score, bool higherwins) {
  if (slots.take(a)) return true;
  for (int32_t i = 0; i < slots.size; ++i) {
    const int32_t b = slots.seat[size_t(i)];
    // A recorded seat is never pushed out, and on equal scores the holder stays.
    if (kiRecorded(t, b, view) != OPEN) continue;
    const int32_t other = kiScore(t, view, b);
    if (higherwins ? other < score : other > score) {
      kiEstimate(t, view, b) = OPEN;
      slots.seat[size_t(i)] = a;
      return true;
    }
  }
  return false;
}

// With more than limit seats of party, the publicly unrecorded one scoring worst loses its estimate.
void trim(TKiParties& t, int32_t view, int32_t party, int32_t limit, bool lowestgoes) {
  int32_t count = 0, worst = 0;
  for (int32_t b = 1; b <= KISEATS; ++b) {
    if (b == view || kiPartyEvt(t, b, view) != party) continue;
    ++count;
    if (kiRecorded(t, b, 0) != OPEN || kiRecorded(t, b, view) != OPEN) continue;
    if (worst == 0 || (lowestgoes ? kiScore(t, view, b) < kiScore(t, view, worst)
                                  : kiScore(t, view, b) > kiScore(t, view, worst)))
      worst = b;
  }
  // At most one estimate goes per call, and none if the party's seats are all recorded.
  if (count > limit && worst > 0) kiEstimate(t, view, worst) = OPEN;
}

} // namespace

void kiEstimateView(TKiParties& t, int32_t i) {
  const int32_t own = kiPartyEvt(t, seatof(i), i);
  const int32_t other = own == RE ? KONTRA : RE;
  TSlots partners, opponents;
  // Two parties of two leave one partner and two opponents. Recorded seats take their slots first,
  // so estimates compete only for what is left.
  partners.size = 1;
  opponents.size = 2;
  for (int32_t b = 1; b <= KISEATS; ++b) {
    if (b == i) continue;
    if (kiRecorded(t, b, i) == own) partners.take(b);
    else if (kiRecorded(t, b, i) == other) opponents.take(b);
  }
  for (int32_t a = 1; a <= KISEATS; ++a) {
    if (a == i || kiRecorded(t, a, 0) != OPEN || kiRecorded(t, a, i) != OPEN) continue;
    int32_t score = int32_t(std::nearbyint(3.5 * kiEvidence(t, i, a, i)));
    for (int32_t b = 1; b <= KISEATS; ++b) {
      if (b == i || b == a) continue;
      // Evidence tying a to a partner counts for it, and evidence tying it to another seat, open
      // ones included, against it. With 10 towards i and 8 towards a partner the score is 35 + 8 =
      // 43, enough for an open seat.
      score += kiPartyEvt(t, b, i) == own ? kiEvidence(t, i, a, b) : -kiEvidence(t, i, a, b);
    }
    kiScore(t, i, a) = score;
    // An open seat must pass 40 either way to be estimated, while an estimated one follows the
    // sign of its score, so small evidence does not start an estimate.
    const int32_t threshold = kiEstimate(t, i, a) == OPEN ? 40 : 0;
    if (score > threshold) kiEstimate(t, i, a) = claim(t, i, partners, a, score, true) ? own : OPEN;
    else if (score < -threshold) kiEstimate(t, i, a) = claim(t, i, opponents, a, score, false) ? other : OPEN;
  }
  // A seat scoring exactly 0 keeps its old estimate without claiming a slot, so a party can still
  // exceed its limit here.
  trim(t, i, own, 1, true);
  trim(t, i, other, 2, false);
}

} // namespace games
