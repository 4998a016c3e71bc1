// The Doppelkopf computer player's card choice: the evaluation of every card it may play into a
// trick, the scoring of those evaluations, and the rules for the card it leads.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cardtable/gtool.h"
#include "games/partnership/dokoflow.h"
#include "games/partnership/dokoki.h"

namespace games {

using namespace cardtable;

namespace {

// Chooses the card for the seat to move. An empty trick goes through the lead selectors; otherwise
// every legal card is placed into a copy of the trick, evaluated for winning chance, signals,
// extra points and cost, and reduced to one score, the highest being played. All steps share a
// TPlay context over the table and the view, which are read only except for the signal flag set at
// the end. Levels 1 and 2 blur chances and scores with random shifts, while level 3 adds a second
// scoring round and special leads.
constexpr int32_t N = DKSEATS;
constexpr int32_t T6 = KITRUMPCLASS;


int32_t nearest(double x) { return int32_t(std::nearbyint(x)); }
float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
void add(THand& h, const TCard& c) { h.k[++h.anz] = c; }

bool normalgame(const TDokoState& s) { return s.spielart == dkNormal; }

// One decision's context: the table, the view of the seat to move and the engine on it.
struct TPlay {
  const TDokoKiTable& t;
  const TKiView& v;
  TKiCards r;
  TKiProb pr;
  int32_t level, me;
  // pr is built from r, so r has to stay declared before it. The table and the view are held by
  // reference and must outlive this object.
  TPlay(const TDokoKiTable& t, const TKiView& v)
      : t(t), v(v), r(dokoKiCards(t.s)), pr(v, r, dokoProbRules()), level(dokoAiLevel(t)), me(v.seat) {}
  const TDokoState& s() const { return t.s; }
  // Party questions are answered from the mover's own knowledge, not from the true parties.
  bool other(int32_t a, int32_t b) const { return dokoOtherParty(t, v, a, b, me); }
  bool same(int32_t a, int32_t b) const { return dokoSameParty(t, v, a, b, me); }
  bool trump(const TCard& c) const { return r.istrump(c); }
  int32_t value(const TCard& c) const { return r.value(c); }
  int32_t cls(const TCard& c) const { return kiSuitClass(c, r); }
  int32_t unseentrumps() const { return kiCountClass(v.unseen, T6, r); }
  // Counts playable trumps, not those in the hand: while a plain suit must be followed this can be
  // 0 although trumps are held.
  int32_t mytrumps() const { return kiCountClass(v.legal, T6, r); }
  bool unseenholds(const TCard& c) const { return kiCountCard(v.unseen, c) > 0; }
  int32_t winner(const THand& h) const { return dokoTrickWinner(h, dokoOrderOf(s()), s().opt.zweitedulle != 0); }
  // Needs at least one card. The cards are compared in the order played, which matters for two
  // equal dulles.
  TCard best(const THand& h) const {
    const TDokoOrder o = dokoOrderOf(s());
    TCard b = h.k[1];
    for (int32_t i = 2; i <= h.anz; ++i)
      if (dokoBeats(h.k[i], b, o, s().opt.zweitedulle != 0)) b = h.k[i];
    return b;
  }
  // Entry 0 of seat holds data for the whole table. The Hochzeit is open as long as a seat is set
  // but no partner is.
  bool hochzeitopen() const { return s().seat[0].hochzeitseat > 0 && s().seat[0].hochzeitpartner == 0; }
  // The fallback card alternates between the last and the first legal one with the number of games
  // played.
  int32_t defaultindex() const { return t.games % 2 == 0 ? v.legal.anz : 1; }
};

// ---- Trick situation tests ----

bool tricksafe(const TPlay& p) {
  if (p.v.trickcount == 3) return true;
  if (p.v.trickcount < 1 || p.v.bestseat < 1) return false;
  return (kiSameCard(p.v.bestcard, KIDULLE) || kiSameCard(p.v.bestcard, KICLUBQUEEN)) && p.same(p.v.bestseat, p.me);
}

int32_t opponentsbehind(const TPlay& p) {
  const int32_t d1 = dokoSeatPlus(p.me, 1), d2 = dokoSeatPlus(p.me, 2);
  if (p.v.trickcount == 1) return p.other(d1, p.me) + p.other(d2, p.me);
  if (p.v.trickcount == 2) return p.other(d1, p.me);
  return 0;
}

float schmiervalue(const TPlay& p) {
  const THand& trick = p.v.trick;
  if ((trick.anz != 1 && trick.anz != 2) || p.trump(trick.k[1])) return 0;
  const int32_t led = p.cls(trick.k[1]);
  const int32_t d = kiCountClass(p.v.unseen, led, p.r), e = kiCountClass(p.v.played, led, p.r);
  // With more cards of the led suit unseen than played, the others will probably follow, so a ruff
  // needs no special protection.
  if (d > e) return 0;
  const int32_t n = opponentsbehind(p);
  return n == 1 ? 0.64f : n == 2 ? 0.96f : 0.0f;
}

bool fuchsrule(const TDokoState& s) { return s.opt.fuchs && normalgame(s) && !s.schweine; }

// Tells whether k, not following a plain lead, invites a later player to win with a diamond ace.
// That concerns trumps below that ace and plain tens or aces.
bool ruffisrisky(const TPlay& p, const TCard& k) {
  const THand& trick = p.v.trick;
  const int32_t b = dokoSeatPlus(p.me, 1), c = dokoSeatPlus(b, 1);
  // A seat whose party is still open counts as a possible opponent.
  const auto counts = [&](int32_t x) { return p.other(x, p.me) || p.t.s.parteitab[p.me][x] == dpOpen; };
  const bool bc = (trick.anz == 1 || trick.anz == 2) && counts(b), cc = trick.anz == 1 && counts(c);
  // A trump above the diamond ace already lies in the trick, so that ace could not win it.
  for (int32_t i = 2; i <= trick.anz; ++i)
    if (p.trump(trick.k[i]) && p.value(trick.k[i]) > p.value(KIDIAMONDACE)) return false;
  if (!fuchsrule(p.s()) || p.s().schweine || !(bc || cc) || p.v.solo || p.s().spielart != 0) return false;
  if (trick.anz == 0 || trick.anz == 3 || p.trump(p.v.bestcard) || !p.unseenholds(KIDIAMONDACE)) return false;
  if (p.v.hand.anz <= 1 || p.trump(trick.k[1]) || p.cls(k) == p.cls(trick.k[1])) return false;
  const bool cheaptrump = p.trump(k) && !kiSameCard(k, KIDIAMONDACE) && p.value(k) < p.value(KIDIAMONDACE);
  const bool fatplain = !p.trump(k) && (k.t == DKTEN || k.t == DKACE);
  if (!cheaptrump && !fatplain) return false;
  const int32_t led = p.cls(trick.k[1]);
  // With three or fewer cards of the led suit unseen a void behind is likely; otherwise the last
  // seat's estimated void decides.
  if (kiCountClass(p.v.unseen, led, p.r) <= 3) return true;
  return cc && p.pr.probvoid(c, led) >= 0.22f;
}

// ---- Evaluation of one playable card ----

struct TCardCase {
  TCard card;
  THand T;
  int32_t winner = 0, n = 0, d1 = 0, d2 = 0, L = 0;
  TCard best, lead;
  bool bestfuchs = false, behind = false, partnerflag = false, schweinhand = false;
};

struct TEvaluator {
  const TPlay& p;
  TCardCase c;
  std::string* remark;

  // Outside a solo the partner counts only when partnerflag is set. ownorguess also accepts the
  // suspected partner, and the callers discount that case.
  bool own(int32_t x) const {
    if (p.v.solo) return p.same(x, p.me);
    return x == p.me || (c.partnerflag && x == p.v.partner);
  }
  bool ownorguess(int32_t x) const {
    if (p.v.solo) return own(x);
    return x == p.me || (c.partnerflag && (x == p.v.partner || x == p.v.partnerguess));
  }
  // The chance that seat x does not beat the best card. On a ruffed plain lead x must be void and
  // hold a higher trump: void 0.4 and higher 0.5 give 1 - 0.2 = 0.8.
  float hold(int32_t x) const {
    const bool leadtrump = p.trump(c.lead), besttrump = p.trump(c.best);
    const int32_t led = p.cls(c.lead);
    if (leadtrump && besttrump) return 1 - p.pr.higher(x, c.best);
    if (!leadtrump && besttrump) return 1 - p.pr.probvoid(x, led) * p.pr.higher(x, c.best);
    if (!leadtrump) return (1 - p.pr.ruff(x, led, T6)) * (1 - p.pr.higher(x, c.lead));
    return 0;
  }

  float last3() const { return own(c.winner) ? 1.0f : ownorguess(c.winner) ? 0.8f : 0.0f; }

  // One seat still plays. If it is an opponent and we are winning, it must fail to beat the card;
  // if it is the partner and we are losing, it must succeed.
  float last2() const {
    const bool w = ownorguess(c.winner), d = ownorguess(c.d1);
    if (w && d) return own(c.winner) && own(c.d1) ? 1.0f : 0.9f;
    if (w) return hold(c.d1);
    if (!d) return 0;
    float x = 1 - hold(c.d1);
    if (!own(c.d1)) x *= 0.9f;
    // Beating a soloist's trump lead is judged more cautiously, a little less so after vorgefuehrt
    // is set.
    if (p.v.solo && p.trump(c.lead) && x < 0.999f) x *= p.s().vorgefuehrt ? 0.9f : 0.7f;
    return x;
  }

  // Both seats behind are fellow defenders, so the trick is lost only if neither beats the
  // soloist. Chances of 0.5 each give 0.75, and on a trump lead 0.5625 before vorgefuehrt.
  float solodefence() const {
    if (ownorguess(c.winner)) return 1.0f;
    float a = hold(c.d1), b = hold(c.d2);
    if (p.level >= 2) {
      // In the first three tricks the estimates are least certain, so failing to beat the card is
      // made slightly more likely.
      const float lift = p.v.tricknr == 1 ? 0.09f : p.v.tricknr == 2 ? 0.06f : p.v.tricknr == 3 ? 0.03f : 0.0f;
      a = std::min(a + lift, 1.0f), b = std::min(b + lift, 1.0f);
    }
    float x = 1 - a * b;
    if (p.trump(c.lead) && x < 0.999f) x *= p.s().vorgefuehrt ? 0.92f : 0.75f;
    return x;
  }

  float partnersbehind() const {
    const bool o1 = ownorguess(c.d1), o2 = ownorguess(c.d2);
    // h is the own seat behind and g the opposing one, 0 if there is none; u and w are their
    // chances of overtaking.
    const int32_t h = o2 ? c.d2 : o1 ? c.d1 : 0, g = !o2 ? c.d2 : !o1 ? c.d1 : 0;
    const float u = h ? 1 - hold(h) : 0, w = g ? 1 - hold(g) : 0;
    const float q = (1 - u) * (1 - w);
    const bool last = p.v.partnerlast || p.v.partnerguesslast;
    // Probably nobody overtakes, so the present winner decides. u = 0.1 and w = 0.2 give q = 0.72,
    // kept if the partner plays last and otherwise cut to 0.504.
    if (q > 0.6f) return ownorguess(c.winner) ? (last ? q : 0.7f * q) : 0.0f;
    if (u > 0.8f && w < 0.5f) return last ? 0.85f : 0.6f;
    if (w > 0.8f && u < 0.5f) return last ? 0.3f : 0.15f;
    // My trump leads but may well be beaten; the estimate depends on whether the opponent plays
    // before or after the partner.
    if (g && h && c.winner == p.me && p.trump(c.card)) {
      const float x = g == c.d1 ? (u + 1 - 1.1f * w) * 0.25f - 0.1f : ((1 - 1.3f * w) + 0.3f * u) * 0.5f - 0.1f;
      return clamp01(x);
    }
    return 0;
  }

  float last1() const {
    // The fellow defender led, so one seat behind is the soloist and the other a defender. If the
    // defender plays last, the trick is lost only when the soloist overtakes and the defender
    // cannot answer.
    if (ownorguess(c.L) && p.v.solo) {
      const bool h1 = p.same(c.d1, p.me);
      const int32_t h = h1 ? c.d1 : c.d2, g = h1 ? c.d2 : c.d1;
      const float u = 1 - hold(g);
      return h == c.d2 ? 1 - u * hold(h) : 1 - u;
    }
    // The partner led, so both seats behind are opponents and both have to fail.
    if (ownorguess(c.L)) return hold(c.d1) * hold(c.d2);
    if ((c.winner == p.me && !c.partnerflag) || (p.v.solo && p.me == p.v.soloist && c.winner == p.me))
      return hold(c.d1) * hold(c.d2);
    if (!c.partnerflag) return 0;
    if (p.v.solo) return solodefence();
    return partnersbehind();
  }

  // Picks the estimate by the number of cards already played, then shifts it at levels 1 and 2.
  // The clamp keeps it a probability.
  float winprob() const {
    float w = c.n == 3 ? last3() : c.n == 2 ? last2() : last1();
    if (p.hochzeitopen() && p.me == p.s().seat[0].hochzeitseat) w = 1;
    if (p.level == 1) w = clamp01(w + float(rnd() * 0.22 - 0.11));
    else if (p.level == 2) w = clamp01(w + float(rnd() * 0.12 - 0.06));
    return w;
  }

  // Tells whether the partner takes the trick with more than 80 percent, which a signal with a ten
  // or ace requires.
  bool partnersure(float) const {
    const int32_t partner = p.v.partner, led = p.cls(c.lead);
    if (c.n == 3) return c.winner == partner;
    const bool firstform = p.trump(c.lead) || !p.trump(c.best);
    if (p.v.partnerlast) {
      float x = firstform ? p.pr.higher(partner, c.best) : p.pr.probvoid(partner, led) * p.pr.higher(partner, c.best);
      // A seat between me and the partner that might raise the best card makes the forecast
      // worthless.
      if (c.n == 1) {
        const bool interferes = firstform ? p.pr.higher(c.d1, c.best) > 0.2f
                                          : p.pr.probvoid(c.d1, led) > 0.2f || p.pr.higher(c.d1, c.lead) > 0.2f;
        if (interferes) x = 0;
      }
      return x > 0.8f;
    }
    if (c.winner != partner) return false;
    // The partner has ruffed, so seats that still hold the led suit must follow and cannot
    // overtrump.
    if (!p.trump(c.lead) && p.trump(c.best)) {
      const float x = c.n == 2 ? p.pr.holds(c.d1, led) : p.pr.holds(c.d1, led) * p.pr.holds(c.d2, led);
      if (x > 0.8f) return true;
    }
    return p.trump(c.best) && kiBeatersOf(c.best, p.v.unassigned, p.r).anz == 0;
  }

  // Returns 0 for no signal, 1 for a weak one; larger values count fully in scoreof. It needs a Re
  // player whose party is not yet known and who has not signalled before.
  int32_t signal(float w) const {
    const TDokoState& s = p.s();
    if (s.spielart != 0) return 0;
    const int32_t received = kiCountCard(p.v.hand, KICLUBQUEEN) + s.seat[p.me].clubqueens;
    if (p.level >= 2 && s.seat[0].hochzeitseat == 0 && received == 2) return 0;
    if (dokoKiSignal(s, p.me) || !p.v.isre || p.v.partyknown) return 0;
    if (kiSameCard(c.card, KICLUBQUEEN)) return dokoReUnshown(p.t) ? 2 : 1;
    if (p.v.partner < 1 || (c.card.t != DKTEN && c.card.t != DKACE) || !partnersure(w)) return 0;
    // A ten or ace tells the partner something only if another card could have been played.
    bool choice = p.v.legal.anz >= 3;
    for (int32_t i = 1; i <= p.v.legal.anz; ++i)
      choice = choice || (p.v.legal.k[i].t != DKTEN && p.v.legal.k[i].t != DKACE);
    if (!choice) return 0;
    if (remark) *remark = "Hier, du mich auch!";
    return c.card.t;
  }

  // Applies with two to four cards left, because the club jack earns its extra point by winning
  // the last trick.
  void karlchen(TDokoCardEval& e) const {
    const int32_t hc = p.v.hand.anz;
    if (!p.s().opt.karlchenfangen || p.level < 2 || hc < 2 || hc > 4) return;
    if (kiSameCard(c.card, KICLUBJACK)) {
      const int32_t k = kiCountAbove(c.card, p.v.unseen, p.r);
      // No unseen card beats the jack, so there is no reason to get rid of it early.
      if (k <= 0) return;
      // While both diamond aces are unseen the large bonuses for giving the jack away are
      // withheld.
      const bool f = !(p.s().opt.fuchs && kiCountCard(p.v.unseen, KIDIAMONDACE) == 2);
      if (hc == 2 && f) e.bonus += 70;
      else if (hc == 3 && f && k > 2) e.bonus += 15;
      else if (hc == 4 && k > 4) e.bonus += 5;
    } else if (p.unseenholds(KICLUBJACK) && p.trump(c.card) && p.value(c.card) > p.value(KICLUBJACK)) {
      // A trump above an unseen club jack is worth keeping to catch it at the end. The fewer
      // unseen cards stand above it, the larger the penalty for spending it now.
      const int32_t k = kiCountAbove(c.card, p.v.unseen, p.r);
      if (k == 0) e.bonus -= 80;
      else if (k == 1 && hc == 2) e.bonus -= 30;
      else if (k <= 2 && hc <= 3) e.bonus -= 20;
      else if (k <= 3) e.bonus -= 15;
      else if (k == 4 && hc == 4) e.bonus -= 10;
    }
  }

  // Runs before cost, which reads the cheap mark set here.
  void dulle(TDokoCardEval& e) const {
    if (!p.s().opt.dullefangen || !kiSameCard(c.card, KIDULLE)) return;
    const THand& trick = p.v.trick;
    if (p.s().opt.zweitedulle) {
      // Under zweitedulle the second dulle beats the first, so an opposing one in the trick can be
      // captured.
      for (int32_t i = 1; i <= trick.anz; ++i)
        if (kiSameCard(trick.k[i], KIDULLE) && p.other(trick.k[i].pos, p.me)) e.bonus += 100;
      if (c.behind && p.unseenholds(KIDULLE)) e.bonus -= 20;
      // Holding few trumps makes it harder to wait for the other dulle: with 10 unseen, at most 4
      // playable trumps qualify.
      if (!c.behind && p.unseenholds(KIDULLE) && p.mytrumps() <= p.unseentrumps() / 2.0 - 1 &&
          p.mytrumps() < p.v.hand.anz) {
        e.bonus += 10;
        e.cheap = true;
      }
    } else if (kiCountCard(trick, KIDULLE) == 0 && p.unseenholds(KIDULLE)) {
      e.bonus += 5;
      e.cheap = true;
    }
  }

  // Weighs the diamond ace as a prize: positive if we are likely to win the trick, negative if
  // not.
  void fuchs(TDokoCardEval& e, float w) const {
    const TDokoState& s = p.s();
    // With many trumps of one's own the diamond ace may still win the last trick, so it is kept
    // back.
    if (s.opt.fuchsletzter && !s.schweine && !c.schweinhand && kiSameCard(c.card, KIDIAMONDACE) &&
        2 * p.mytrumps() >= p.unseentrumps())
      e.bonus -= 10;
    if (!s.opt.fuchs || s.schweine || c.schweinhand) return;
    float u = 0;
    e.fuchsScore = 0;
    if (kiCountCard(c.T, KIDIAMONDACE) > 0) {
      u = 1;
      // For an ace already in the trick, w = 0.8 gives 60 and w = 0.2 gives -60.
      e.fuchsScore = nearest((w - 0.5) * 200);
    }
    const int32_t led = p.cls(c.lead);
    const auto may = [&](int32_t x) { return p.pr.plays(x, KIDIAMONDACE, led, false); };
    const auto forced = [&](int32_t x) { return p.pr.plays(x, KIDIAMONDACE, led, true); };
    const bool unknown = s.parteitab[0][p.me] == dpOpen;
    // The chance of a later diamond ace depends on who is winning: a partner gladly adds it to our
    // trick, an opponent does so only when compelled.
    if (c.n == 2) {
      if (own(c.winner)) u = c.d1 == p.v.partnerguess || c.bestfuchs ? may(c.d1) : forced(c.d1);
      else u = c.d1 == p.v.partnerguess && !c.bestfuchs ? forced(c.d1) : may(c.d1);
      // While the own party is undecided it is unclear whom the ace would profit, so the chance is
      // halved here and dropped with two seats to come.
      if (unknown) u /= 2;
    } else if (c.n == 1) {
      if (own(c.L)) {
        u = 1 - (1 - forced(c.d1)) * (1 - forced(c.d2));
      } else {
        const int32_t a = own(c.d2) ? c.d2 : c.d1, b = a == c.d2 ? c.d1 : c.d2;
        u = own(c.winner) ? 1 - (1 - may(a)) * (1 - forced(b)) : 1 - (1 - forced(a)) * (1 - may(b));
      }
      if (unknown) u = 0;
    }
    // Adds the expected ace to the one already lying there. w = 0.9 and u = 0.5 without an ace in
    // the trick give 40.
    e.fuchsScore = std::clamp(nearest((w - 0.5) * u * 200 + e.fuchsScore), -100, 100);
  }

  // Looks for a trick worth 40 points or more. Each seat to come has to add a ten or an ace, so 30
  // points are needed with one seat left and 20 with two.
  void doppelkopf(TDokoCardEval& e, float w) const {
    const bool trumplead = p.trump(c.lead);
    const TCard x = trumplead ? KICLUBQUEEN : dokoKiCard(DKKING, c.lead.f), y = trumplead ? KIDULLE : dokoKiCard(DKTEN, c.lead.f);
    const int32_t points = dokoHandPoints(c.T);
    const auto high = [&](int32_t s) { return p.pr.higher(s, x); };
    // Someone unwilling gives a high card only without a lower one, so the chance of holding a low
    // card is taken off.
    const auto forcedhigh = [&](int32_t s) { return high(s) * (1 - p.pr.lower(s, y)); };
    const bool last = p.v.partnerlast || p.v.partnerguesslast;
    const int32_t pg = p.v.partnerguess;
    e.augenScore = 0;
    // Chances from 0.4 to 0.6 score nothing, as it is open whose Doppelkopf it would be.
    if (w < 0.4f) {
      if (points >= 40) e.augenScore = -nearest((1 - w) * 100);
      else if (c.n == 2 && points >= 30) e.augenScore = -nearest((last ? forcedhigh(c.d1) : high(c.d1)) * 100 * (1 - w));
      else if (c.n == 1 && points >= 20) {
        const float t = c.L == pg ? high(c.d1) * high(c.d2) : c.d1 == pg ? high(c.d2) * forcedhigh(c.d1)
                      : c.d2 == pg ? high(c.d1) * forcedhigh(c.d2) : 0.0f;
        e.augenScore = -nearest(t * 100 * (1 - w));
      }
    } else if (w > 0.6f) {
      if (points >= 40) e.augenScore = nearest(100 * w);
      else if (c.n == 2 && points >= 30) e.augenScore = nearest(100 * (last ? high(c.d1) : forcedhigh(c.d1)) * w);
      else if (c.n == 1 && points >= 20) {
        const float t = c.L == pg ? forcedhigh(c.d1) * forcedhigh(c.d2) : c.d2 == pg ? high(c.d2) * forcedhigh(c.d1)
                      : c.d1 == pg ? high(c.d1) * forcedhigh(c.d2) : 0.0f;
        e.augenScore = nearest(100 * t * w);
      }
    }
  }

  // Prices a trump by how few unseen cards beat it: the top card costs 120, one with two above it
  // 60, one with twelve or more nothing.
  float trumpcost() const {
    const int32_t k = c.schweinhand && kiSameCard(c.card, KIDIAMONDACE) ? 0 : kiCountAbove(c.card, p.v.unseen, p.r);
    float x = k == 0 ? 120 : k == 1 ? 80 : k == 2 ? 60 : k == 3 ? 40 : k <= 5 ? 20 : k <= 8 ? 10 : k <= 11 ? 5 : 0;
    if (p.level == 3) {
      const int32_t ut = p.unseentrumps();
      if (ut == 0) x = 0;
      else if (p.v.trick.anz > 0 && p.trump(p.v.trick.k[1])) {
        if (ut < 3 - c.n) x = 0;
        else if (ut == 3 - c.n) x /= 2;
      }
    }
    // A tiny share of the card's value separates cards of equal price.
    return x + 0.01f * float(p.value(c.card));
  }

  void cost(TDokoCardEval& e, float w) const {
    const TDokoState& s = p.s();
    const bool dulle = kiSameCard(c.card, KIDULLE);
    e.cost = p.trump(c.card) ? trumpcost() : 0;
    if (e.cheap) e.cost = std::max(e.cost * 0.8f - 3, 0.0f);
    if (dulle) e.cost += 40;
    // Until a signal is given the club queen is cheaper, since playing it shows the party, and the
    // dulle dearer.
    if (!p.v.solo && !dokoKiSignal(s, p.me)) {
      if (dulle) e.cost += 20;
      if (kiSameCard(c.card, KICLUBQUEEN)) e.cost -= 20;
    }
    const int32_t hc = p.v.hand.anz;
    // As long as something unseen can beat this dulle, holding it grows riskier, so its price
    // falls from trick to trick. With two cards left a cost of 160 becomes 56.
    if (dulle && s.opt.zweitedulle && (p.unseenholds(KIDULLE) || (s.schweine && p.unseenholds(KIDIAMONDACE))) &&
        (c.n == 3 || (c.n == 2 && (p.same(c.d1, p.me) || hc == 2)) || (c.n == 1 && p.other(c.L, p.me) && hc == 2))) {
      const int32_t tn = p.v.tricknr;
      if (hc == 2) {
        e.cost = e.cost * 0.55f - 32;
        e.bonus += 8;
      } else if (tn >= 9) e.cost = e.cost * 0.86f - 14;
      else if (tn == 8) e.cost = e.cost * 0.88f - 12;
      else if (tn >= 6) e.cost = e.cost * 0.91f - 8;
      else if (tn >= 4) e.cost = e.cost * 0.94f - 4;
      else if (tn == 3) e.cost = e.cost * 0.97f - 2;
      e.cost = std::max(e.cost, 0.0f);
    }
    // A likely win on a plain lead asks for a cheap trump: a cost of 20 rises to 22.1.
    if (p.v.trick.anz > 0 && !p.trump(p.v.trick.k[1]) && w > 0.5f && e.cost >= 10) e.cost = (e.cost - 3) * 1.3f;
    if (p.v.trick.anz > 0) {
      // Finds who holds the trick before my card. If that seat seems to be of my party and we
      // nearly surely win, spending more is waste, so the cost triples.
      const int32_t holder = p.winner(p.v.trick);
      const auto evt = [&](int32_t x) {
        const int32_t r = s.parteitab[p.t.mover][x];
        // An open entry falls back on the suspected party stored N places further.
        return r == dpOpen ? s.parteitab[p.t.mover][x + N] : r;
      };
      if (evt(holder) == evt(p.me) && w > 0.85f) e.cost *= 3;
    }
  }

  TDokoCardEval evaluate() const {
    TDokoCardEval e;
    const float w = winprob();
    e.winprob = w;
    e.signal = signal(w);
    if (!p.v.solo) {
      if (normalgame(p.s())) {
        karlchen(e);
        // These steps have to precede cost, which reads cheap and adds to bonus.
        dulle(e);
        fuchs(e, w);
        if (p.s().opt.doppelkopf) doppelkopf(e, w);
      }
    }
    // Anyone who may still become the partner gains by winning the trick. This replaces an earlier
    // Doppelkopf score.
    if (p.hochzeitopen() && p.me != p.s().seat[0].hochzeitseat) e.augenScore = nearest(100 * w);
    // Estimates the full trick: 14 points lying, one seat to come and an unseen average of 6 give
    // 14 + 5.1 = 19.1.
    e.trickAugen = float(dokoHandPoints(c.T)) + float(3 - c.n) * kiAvgUnseenPoints(p.v, p.r) * 0.85f;
    cost(e, w);
    // Points in lower unseen cards, spread over all unseen cards; scoreof compares this with the
    // average card of the trick.
    int32_t lower = 0;
    for (int32_t i = 1; i <= p.v.unseen.anz; ++i)
      if (p.value(p.v.unseen.k[i]) < p.value(c.card)) lower += dokoCardPoints(p.v.unseen.k[i]);
    e.lowerAugen = p.v.unseen.anz > 0 ? float(lower) / float(p.v.unseen.anz) : 0.0f;
    e.note = shortcardname(c.card);
    return e;
  }
};

// Prepares the trick as if card were already played, so that all estimates look at the same winner
// and best card.
TCardCase casefor(const TPlay& p, const TCard& card) {
  TCardCase c;
  c.card = card;
  c.n = p.v.trickcount;
  c.d1 = dokoSeatPlus(p.me, 1);
  c.d2 = dokoSeatPlus(p.me, 2);
  c.L = p.v.trick.anz > 0 ? p.v.trick.k[1].pos : dokoSeatPlus(p.me, -1);
  c.T = p.v.trick;
  TCard placed = card;
  // The copied card needs my seat, or the winner of the trick could not be traced back to me.
  placed.pos = int16_t(p.me);
  add(c.T, placed);
  c.winner = p.winner(c.T);
  c.best = p.best(c.T);
  c.lead = c.T.k[1];
  const TDokoState& s = p.s();
  c.schweinhand = (s.opt.schweine == 2 || s.opt.schweine == 3) && s.spielart == 0 &&
                  kiCountCard(p.v.legal, KIDIAMONDACE) == 2;
  // With both diamond aces under the Schweine rule this card is the top trump, which the ordinary
  // order does not yet know.
  if (c.schweinhand && kiSameCard(card, KIDIAMONDACE)) c.winner = p.me, c.best = card;
  c.bestfuchs = kiSameCard(c.best, KIDIAMONDACE);
  c.behind = c.n == 2 ? p.other(c.d1, p.me) : c.n == 1 && (p.other(c.d1, p.me) || p.other(c.d2, p.me));
  // No partner is assumed while a Hochzeit is open or nobody is suspected.
  c.partnerflag = p.v.solo ? p.me != p.v.soloist : p.v.partnerguess > 0 && !p.hochzeitopen();
  return c;
}

// ---- Scoring ----

float scoreof(const TPlay& p, const TDokoCardEval& e, const TCard& card) {
  const TDokoState& s = p.s();
  const float w = e.winprob;
  float sc = 10 * e.trickAugen * w - 10 * e.trickAugen * (1 - w);
  // In a settled trick a signal earns less than in an open one.
  const bool safe = tricksafe(p);
  if (e.signal > 1) sc += p.level == 1 ? 220 * w + 120 : safe ? 70 * w + 45 : 210 * w + 90;
  else if (e.signal == 1 && w > 0.3f) sc += p.level == 1 ? 100 * w + 80 : safe ? 30 * w + 30 : 90 * w + 60;
  const float sv = schmiervalue(p);
  // Rewards a trump above the diamond ace, which keeps opponents behind from winning with that
  // ace. It counts more while both aces are unseen.
  if (p.level >= 2 && s.opt.fuchs && normalgame(s) && !s.schweine && sv > 0 && p.value(card) > p.value(KIDIAMONDACE)) {
    const THand& trick = p.v.trick;
    bool skip = false;
    if (trick.anz == 2 && p.trump(trick.k[2])) {
      const int32_t before = dokoSeatPlus(p.me, -1);
      // The trick is already ruffed: the reward is void if our side's trump suffices or an
      // opponent's trump is out of reach.
      skip = (p.same(before, p.me) && p.value(trick.k[2]) > p.value(KIDIAMONDACE)) ||
             (p.other(before, p.me) && p.value(trick.k[2]) > p.value(card));
    }
    const int32_t f = kiCountCard(p.v.unseen, KIDIAMONDACE);
    if (!skip && f == 2) sc += sv * (220 * w + 40);
    else if (!skip && f == 1) sc += sv * (120 * w + 25);
  }
  const int32_t x = e.augenScore + e.fuchsScore + (p.level >= 2 ? e.bonus : 0);
  // Large special scores weigh 20 instead of 5, so 50 adds 250 but 51 adds 1020 and nearly settles
  // the choice.
  if (x > 50 || x < -50) sc += float(20 * x);
  else if (p.v.tricknr <= 4 && kiSameCard(card, KIDULLE) && s.parteitab[0][p.me] == dpOpen)
    sc -= p.v.tricknr <= 2 ? 150 : 100;
  else sc += float(5 * x);
  // A card that probably wins is really spent on this trick, so its price counts twice.
  sc -= w > 0.5f ? 2 * e.cost : e.cost;
  if (w > 0.5f) {
    // Compares the average card of the trick with the cards mine can beat later. At 20 points a is
    // 5; l = 11 gives -200, which w = 0.8 turns into -240, while l = 1.5 gives 90 and so 27.
    const float a = e.trickAugen / 4, l = e.lowerAugen;
    const int32_t z = l > 2 * a ? -200 : l > 1.5f * a ? -60 : l > 1.2f * a ? -30 : l > a ? -10
                    : l < 0.4f * a ? 90 : l > 0.6f * a ? 50 : 0;
    if (z < 0) sc += float(nearest(z * (2 - w)));
    else if (z > 0) sc += float(nearest(z * (w - 0.5)));
  }
  if (p.level == 1) sc += float(rndint(70) - 35);
  else if (p.level == 2) sc += float(rndint(40) - 20);
  return sc;
}

// ---- Lead selectors (indices into the legal list from 1) ----

struct TLead {
  const TPlay& p;
  const THand& l;
  explicit TLead(const TPlay& p) : p(p), l(p.v.legal) {}

  // The first card is taken whatever its score, so negative scores work too. Ties keep the earlier
  // card, and an empty list gives 1.
  template <typename F> int32_t firstbest(F score, int32_t start) const {
    int32_t best = 0;
    float top = start;
    for (int32_t i = 1; i <= l.anz; ++i)
      if (const float x = score(l.k[i]); best == 0 || x > top) best = i, top = x;
    return best == 0 ? 1 : best;
  }
  int32_t cheapest(bool avoidtrumps) const {
    return firstbest([&](const TCard& c) {
      float v = float(dokoCardPoints(c));
      if (avoidtrumps && p.trump(c)) v += 50;
      if (kiSameCard(c, KIDULLE) && p.s().opt.zweitedulle && p.unseenholds(KIDULLE)) v += 10;
      return -v;
    }, 0);
  }
  int32_t counttop() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= l.anz; ++i) n += kiCountAbove(l.k[i], p.v.unseen, p.r) == 0;
    return n;
  }
  // Looks for a suit the suspected partner can ruff; 0 means none. Chance 0.9 against one
  // opponent's 0.6 leaves 0.7, enough to qualify; above 0.8 valuable cards are preferred, below it
  // cheap ones.
  int32_t partnerruff() const {
    const int32_t pg = p.v.partnerguess;
    int32_t best = 0, top = 0;
    for (int32_t i = 1; i <= l.anz; ++i) {
      const int32_t s = p.cls(l.k[i]);
      float e = p.pr.probvoid(pg, s);
      for (int32_t j = 1; j <= N; ++j) {
        if (j == p.me || j == pg) continue;
        const float f = p.pr.probvoid(j, s);
        if (f <= 0.5f) continue;
        // An opponent right after the partner could overtrump, which spoils the plan.
        if (!p.v.partnerlast && j == dokoSeatPlus(pg, 1)) e = 0;
        if (f > e) e = 0;
        e -= 0.2f;
      }
      const int32_t pts = dokoCardPoints(l.k[i]);
      const int32_t score = e <= 0.6f ? 0 : nearest(100 * e) + (e > 0.8f ? pts : -pts);
      if (score > top) top = score, best = i;
    }
    return best;
  }
  int32_t highest() const { return firstbest([&](const TCard& c) { return float(p.value(c)); }, 0); }
  int32_t lowest() const { return firstbest([&](const TCard& c) { return -float(p.value(c)); }, 0); }
  // Cards with equally many unseen cards above are of equal strength now, so the last of them in
  // the list is used.
  int32_t lastequivalent(int32_t idx) const {
    const int32_t a = kiCountAbove(l.k[idx], p.v.unseen, p.r);
    int32_t r = idx;
    for (int32_t i = 1; i <= l.anz; ++i)
      if (kiCountAbove(l.k[i], p.v.unseen, p.r) == a) r = i;
    return r;
  }
  int32_t kinglead() const {
    return firstbest([](const TCard& c) { return c.t == DKKING ? 106.0f : c.t == DKJACK || c.t == DKQUEEN ? 56.0f : 6.0f; }, 0);
  }
  // Estimates the most trumps one opponent may hold. Of 8 unseen it says 4 with no known void, 6
  // with one and 8 with two.
  int32_t maxopponenttrumps() const {
    if (!p.v.solo) return 0;
    const int32_t t = p.unseentrumps();
    int32_t voidcount = 0;
    for (int32_t i = 1; i <= N; ++i) voidcount += i != p.me && kiIsVoid(p.v, i, T6);
    return voidcount >= 2 ? t : voidcount == 1 ? std::max(t - 2, t / 2 + 1) : t / 2;
  }
  bool highertrumpout() const {
    if (!p.v.solo) return false;
    int32_t mine = -1, out = -1;
    for (int32_t i = 1; i <= l.anz; ++i)
      if (p.trump(l.k[i])) mine = std::max(mine, p.value(l.k[i]));
    for (int32_t i = 1; i <= p.v.unseen.anz; ++i)
      if (p.trump(p.v.unseen.k[i])) out = std::max(out, p.value(p.v.unseen.k[i]));
    return mine >= 0 && out >= 0 && out > mine;
  }
  // Finds the trump a soloist leads to draw others, 0 if there is none. Later cards win ties.
  int32_t besttrumplead() const {
    const int32_t kind = p.s().spielart, tn = p.v.tricknr;
    const bool bd = kind == dkBuben || kind == dkDamen;
    int32_t result = 0, top = 0;
    for (int32_t i = 1; i <= l.anz; ++i) {
      const TCard& x = l.k[i];
      if (!p.trump(x)) continue;
      int32_t j = 0, k = 0;
      for (int32_t m = 1; m <= l.anz; ++m)
        if (m != i && p.trump(l.k[m])) (p.value(l.k[m]) > p.value(x) ? j : k) += 1;
      int32_t score = 0;
      // Outside Buben and Damen solos the top third of the trumps is held back with score 0.
      if (!(3 * j < j + k && !bd)) {
        if (x.t == DKNINE) score = 6;
        else if (x.t == DKTEN || x.t == DKACE) score = -50;
        else if (x.t == DKJACK) score = tn >= 5 ? 7 : tn == 4 ? 8 : tn == 3 ? 9 : 10;
        else if (x.t == DKQUEEN) score = tn >= 5 ? 9 : tn == 4 ? 8 : tn == 3 ? 7 : 6;
        // Buben and Damen solos prefer a trump with many own ones below it, the others one near
        // the middle. With two above and three below, d is 1 and adds 4.
        const int32_t d = bd ? k - j : std::abs(j + (kind == dkBubenDamen ? 3 : 2) - k);
        if (bd) score += d >= 4 ? 5 : d == 3 ? 4 : d == 2 ? 3 : d == 1 ? 1 : 0;
        else score += d == 0 ? 5 : d == 1 ? 4 : d == 2 ? 3 : d == 3 ? 1 : 0;
      }
      if (score >= top) top = score, result = i;
    }
    if (result > 0 && bd) result = lastequivalent(result);
    return result;
  }
  int32_t trumppull() const {
    int32_t top = counttop();
    // My top cards can draw about all trumps, so 5 switches off the extra points for second-best
    // cards below.
    if (p.unseentrumps() / 2 <= top) top = 5;
    const bool suitsolo = p.s().spielart >= dkClubs && p.s().spielart <= dkDiamonds;
    int32_t best = 0, bestv = 0;
    for (int32_t i = 1; i <= l.anz; ++i) {
      const TCard& x = l.k[i];
      int32_t v = p.value(x);
      const int32_t a = kiCountAbove(x, p.v.unseen, p.r);
      if (p.trump(x) && (x.t == DKJACK || x.t == DKQUEEN || kiSameCard(x, KIDULLE))) v += 1;
      // A ten or ace that can still be beaten would give away points.
      if (suitsolo && p.trump(x) && a > 0) v -= x.t == DKTEN ? 5 : x.t == DKACE ? 6 : 0;
      if (a == 1 && top < 3) v += 2;
      if (a == 2 && top < 3) v += 1;
      if (kiSameCard(x, KIDULLE) && p.s().opt.zweitedulle && p.unseenholds(KIDULLE)) v -= 100;
      if (v > 0 && v > bestv) bestv = v, best = i;
    }
    return lastequivalent(best == 0 ? 1 : best);
  }
};

// Decides whether the soloist draws trumps before cashing a plain card. True implies btl is above
// 0, which leadindex relies on when it indexes the hand.
int32_t trumpwish(const TPlay& p, const TLead& sel, float bestp, int32_t btl) {
  const int32_t kind = p.s().spielart, tn = p.v.tricknr;
  const int32_t my = p.mytrumps(), ut = p.unseentrumps(), m = sel.maxopponenttrumps();
  bool wish = false;
  if ((kind >= dkClubs && kind <= dkDiamonds) || kind == dkBubenDamen) {
    bool strong = my >= 4 && ut >= 7;
    if ((my - 1 > m && my >= 3 && ut >= 6) || (my > m && my >= 4 && ut >= 7)) strong = true;
    if (my + 1 < m) strong = false;
    const auto mid = [&](float low, float high) { return (bestp > low || strong) && bestp < high; };
    const bool bytrick = tn == 1 ? strong && bestp < 0.88f : tn == 2 ? strong && bestp < 0.86f
                       : tn == 3 ? mid(0.1f, 0.82f) : tn == 4 ? mid(0.2f, 0.78f) : tn == 5 ? mid(0.4f, 0.72f)
                       : tn == 6 ? mid(0.4f, 0.68f) : tn == 7 ? mid(0.4f, 0.64f) : false;
    wish = btl > 0 && bytrick;
    // Two unseen aces of the trump suit count 22 and stop the plan; one ace and one ten make
    // exactly 20 and do not.
    if (kind >= dkClubs && kind <= dkDiamonds &&
        11 * kiCountCard(p.v.unseen, dokoKiCard(DKACE, uint8_t(kind))) + 9 * kiCountCard(p.v.unseen, dokoKiCard(DKTEN, uint8_t(kind))) > 20)
      wish = false;
  } else if (kind == dkBuben || kind == dkDamen) {
    wish = bestp > 0.75f && bestp < 0.96f && tn <= 4 && btl > 0;
    if (ut >= 2 * my) wish = false;
    const bool strong = my >= m;
    if (!wish) wish = strong && bestp > 0.6f && bestp < 1.0f && tn <= 6 && btl > 0;
    if ((my <= m && my <= 1 && bestp >= 0.4f) || (my < m && bestp >= 0.4f)) wish = false;
  }
  if (kind == dkBubenDamen) wish = false;
  return wish;
}

// Works from the surest lead to the fallback: a soloist's trump draw, a plain card likely to win,
// the soloist's other plans, then a ruff by the partner or a cheap card.
int32_t leadindex(const TPlay& p, std::string& remark) {
  const TLead sel(p);
  const THand& l = sel.l;
  float bestp = 0;
  int32_t bestidx = 1;
  for (int32_t i = 1; i <= l.anz; ++i) {
    const float x = p.trump(l.k[i]) ? 0.0f : p.pr.wins(l.k[i]);
    if (x > bestp) bestp = x, bestidx = i;
  }
  const bool soloist = p.v.solo && p.me == p.s().soloist;
  const bool zweite = p.s().opt.zweitedulle != 0;
  if (soloist) {
    const int32_t btl = sel.besttrumplead();
    if (trumpwish(p, sel, bestp, btl) && !(kiSameCard(l.k[btl], KIDULLE) && zweite && p.unseenholds(KIDULLE))) return btl;
  }
  if ((!soloist && (bestp > 0.7f || (bestp > 0.4f && p.v.partnerguesslast))) || (soloist && bestp > 0.7f)) {
    remark = "Wkt: " + std::to_string(bestp);
    return bestidx;
  }
  if (soloist) {
    const int32_t h = kiCountClass(p.v.hand, T6, p.r), t = p.unseentrumps();
    const int32_t my = p.mytrumps(), m = sel.maxopponenttrumps();
    // Trumps are worth pulling only from a fair share of those out; shorter holdings need a larger
    // share.
    if (((h >= 5 && h >= t / 3) || (h >= 1 && h <= 4 && h >= t / 2)) && t > 0) {
      // Someone may be longer in trumps. If a higher one is also out, pulling is given up for a
      // plain winner or a cheap card.
      const bool x = my < m || (my == m && m == 1);
      if (x && bestp > 0.45f && my >= 1 && sel.highertrumpout()) return bestidx;
      if (x && sel.highertrumpout()) return sel.cheapest(true);
      return sel.trumppull();
    }
    return sel.cheapest(true);
  }
  if (p.level == 1) return p.defaultindex();
  const int32_t ruff = sel.partnerruff();
  if (ruff > 0) return ruff;
  // The partner plays last and can take the trick, so with few top cards a king is offered.
  if (p.v.partnerguesslast) return sel.counttop() <= 1 ? sel.kinglead() : sel.highest();
  return sel.cheapest(false);
}

// Changes the lead while a Hochzeit is open: in trick 3, and earlier if a trump was about to be
// led.
int32_t profilead(const TPlay& p, int32_t chosen) {
  const TLead sel(p);
  const THand& l = sel.l;
  const int32_t tn = p.v.tricknr;
  if (!p.hochzeitopen() || !(tn == 3 || (tn <= 2 && p.trump(l.k[chosen])))) return chosen;
  if (p.me != p.s().seat[0].hochzeitseat) {
    // Later rounds overwrite earlier ones, so aces of short suits win. With a club ace among two
    // cards and a heart ace among four, hearts is taken first and clubs replaces it at limit 3.
    for (int32_t limit : {4, 3, 2})
      for (uint8_t f : {DKCLUBS, DKSPADES, DKHEARTS}) {
        int32_t ace = 0, count = 0;
        for (int32_t i = 1; i <= l.anz; ++i) {
          if (p.trump(l.k[i]) || l.k[i].f != f) continue;
          ++count;
          if (l.k[i].t == DKACE && ace == 0) ace = i;
        }
        if (ace > 0 && count <= limit) chosen = ace;
      }
    return p.trump(l.k[chosen]) ? sel.lowest() : chosen;
  }
  const int32_t ruff = sel.partnerruff();
  return ruff > 0 ? ruff : sel.lowest();
}

} // namespace

std::vector<TDokoCardEval> dokoEvaluateCards(const TDokoKiTable& t, const TKiView& v, std::string& remark) {
  const TPlay p(t, v);
  std::vector<TDokoCardEval> evals;
  // The result at i - 1 belongs to legal card i; dokoScoreCards relies on that order.
  for (int32_t i = 1; i <= v.legal.anz; ++i) {
    const TEvaluator ev{p, casefor(p, v.legal.k[i]), &remark};
    evals.push_back(ev.evaluate());
  }
  return evals;
}

int32_t dokoScoreCards(const TDokoKiTable& t, const TKiView& v, const std::vector<TDokoCardEval>& e) {
  const TPlay p(t, v);
  int32_t best = p.defaultindex();
  // The start value lies far below usual scores. Equal scores keep the earlier card.
  float top = -10000;
  for (int32_t i = 1; i <= v.legal.anz && i <= int32_t(e.size()); ++i)
    if (const float s = scoreof(p, e[size_t(i - 1)], v.legal.k[i]); s > top) top = s, best = i;
  return best;
}

TCard dokoChooseLead(const TDokoKiTable& t, const TKiView& v, std::string& remark) {
  const TPlay p(t, v);
  int32_t i = leadindex(p, remark);
  if (p.level == 3) i = profilead(p, i);
  const TLead sel(p);
  // Needs at least one legal card, which dokoChooseCard checks before calling.
  const TCard chosen = v.legal.k[std::clamp(i, 1, int32_t(v.legal.anz))];
  const TDokoState& s = t.s;
  // A led dulle could be captured by the second one or by a Schwein, so the lowest card goes out
  // instead.
  if (!v.solo && kiSameCard(chosen, KIDULLE) && s.opt.zweitedulle &&
      (p.unseenholds(KIDULLE) || (s.schweine && p.unseenholds(KIDIAMONDACE))))
    return v.legal.k[sel.lowest()];
  return chosen;
}

TCard dokoChooseCard(TDokoKiTable& t, const TKiView& v, std::string& text) {
  text.clear();
  if (v.legal.anz < 1) return TCard{};
  std::string remark;
  // A lead leaves text empty, since no winning chance is computed for it.
  if (v.trickcount == 0) return dokoChooseLead(t, v, remark);
  std::vector<TDokoCardEval> evals = dokoEvaluateCards(t, v, remark);
  const int32_t first = dokoScoreCards(t, v, evals);
  TCard chosen = v.legal.k[first];
  const TPlay p(t, v);
  // Level 3 scores carry no random part, so the second round differs only by the changes made
  // here: risky cards lose 25 bonus, other trumps gain 30 and cost half.
  if (p.level == 3 && ruffisrisky(p, chosen)) {
    for (int32_t i = 1; i <= v.legal.anz; ++i) {
      TDokoCardEval& e = evals[size_t(i - 1)];
      if (ruffisrisky(p, v.legal.k[i])) e.bonus -= 25;
      else if (p.trump(v.legal.k[i])) e.bonus += 30, e.cost /= 2;
    }
    const TCard again = v.legal.k[dokoScoreCards(t, v, evals)];
    if (!kiSameCard(again, chosen)) chosen = again;
  }
  const TDokoCardEval& e = evals[size_t(first - 1)];
  // Once the flag is set, signal returns 0 for this seat and cost no longer favours the club
  // queen.
  if (!v.solo && e.signal > 0) dokoSetKiSignal(t.s, v.seat);
  text = std::to_string(nearest(100.0 * e.winprob)) + "% - " + e.note;
  return chosen;
}

} // namespace games
