// The Doppelkopf computer player's table record, level, view and observer.
#include <algorithm>
#include <memory>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "framework/achtung.h"
#include "framework/host.h"
#include "games/partnership/dokoflow.h"
#include "games/partnership/dokoki.h"
#include "games/partnership/doppelkopf.h"

namespace games {

using namespace cardtable;

namespace {

// Takes a snapshot of the table and works out from it the computer player's level, a seat's view
// of the game and what a played card reveals. The rows of parteitab are shared by all of this: row
// 0 is the public view, rows 1 to N belong to the seats, and each row holds recorded parties,
// estimated parties and packed flags. On a hand card the observer copies the state, clears and
// sets void flags, gathers party evidence, renews the estimates and then saves the state. It has
// to run while the card is still in the mover's hand, because the card is looked up there by slot.
constexpr int32_t N = DKSEATS;
constexpr int32_t KIBYTES = 33; // the first element of the computer player's bytes in a view


// Hands count from 1, so the first card lands in k[1] and k[anz] is the last one. The caller must
// leave room for the card.
void add(THand& h, const TCard& c) { h.k[++h.anz] = c; }

// Byte b of a view's computer-player elements.
int32_t kibyte(const TDokoState& s, int32_t v, int32_t b) {
  // Four bytes share one element: byte 6 lies in element KIBYTES + 1, bits 16 to 23. The final
  // mask also removes the sign bits that the shift drags in from a negative element.
  const int32_t e = s.parteitab[platform::checkrange(v, 0, N, "party view")][KIBYTES + b / 4];
  return (e >> (8 * (b % 4))) & 0xff;
}
void setkibyte(TDokoState& s, int32_t v, int32_t b, int32_t value) {
  int32_t& e = s.parteitab[platform::checkrange(v, 0, N, "party view")][KIBYTES + b / 4];
  // The work is done unsigned because byte 3 reaches the sign bit. Only the addressed byte is
  // replaced; its three neighbours belong to other flags and must survive.
  const uint32_t mask = 0xffu << (8 * (b % 4));
  e = int32_t((uint32_t(e) & ~mask) | ((uint32_t(value) & 0xffu) << (8 * (b % 4))));
}
// Byte 0 holds the signal flag, so the seat and class flags start at 1: seat 1 class 1 is byte 1,
// seat 2 class 1 is byte 1 + KICLASSES.
int32_t freibyte(int32_t p, int32_t c) {
  return 1 + (platform::checkrange(p, 1, N, "kifrei seat") - 1) * KICLASSES +
         platform::checkrange(c, 1, KICLASSES, "kifrei class") - 1;
}

int32_t recorded(const TDokoKiTable& t, int32_t p, int32_t v) { return t.s.parteitab[v][p]; }
// A recorded party outranks the estimate, which lies N columns further on and is read only while
// the record is open. The result can still be dpOpen.
int32_t evt(const TDokoKiTable& t, int32_t p, int32_t v) {
  const int32_t r = t.s.parteitab[v][p];
  return r == dpOpen ? t.s.parteitab[v][p + N] : r;
}

bool hochzeitopen(const TDokoState& s) { return s.seat[0].hochzeitseat > 0 && s.seat[0].hochzeitpartner == 0; }

// Needs at least one card in the trick. A later card takes over only if it beats the best so far,
// so otherwise the earlier one stands.
TCard bestcard(const THand& trick, const TDokoState& s) {
  const TDokoOrder o = dokoOrderOf(s);
  TCard best = trick.k[1];
  for (int32_t i = 2; i <= trick.anz; ++i)
    if (dokoBeats(trick.k[i], best, o, s.opt.zweitedulle != 0)) best = trick.k[i];
  return best;
}

int32_t trickwinner(const THand& trick, const TDokoState& s) {
  return dokoTrickWinner(trick, dokoOrderOf(s), s.opt.zweitedulle != 0);
}

} // namespace

// ---- The table ----

TDokoKiTable dokoKiTableNow() {
  TDokoKiTable t;
  t.s = dokoState();
  for (int32_t p = 1; p <= N; ++p) {
    t.hands[size_t(p)] = dokoHandOf(p);
    // Must come before the pile's hand is copied on the next line.
    hand_fromdisplay(spieler[p + 6]);
    t.piles[size_t(p)] = spieler[p + 6].hand;
    // Settings outside the range are pulled in: 0 becomes 1, 7 becomes 3.
    t.levels[size_t(p)] = std::clamp(cg->gs.seatsettings[p][TTableRec::STRENGTH], 1, 3);
  }
  t.mover = cg->gs.akspieler;
  t.phase = cg->gs.phase;
  t.games = cg->gs.sheet.sheetrows;
  t.tutorial = tutorialrunning();
  const TPrompt& bl = cg->gs.bl;
  t.prompt.code = bl.promptcode;
  // The source list counts from 1, the copied one from 0. At most eight options are taken.
  if (bl.optionsshown)
    for (int32_t i = 1; i <= std::min(bl.optioncount, 8); ++i) t.prompt.options.push_back(bl.optioncodes[i]);
  t.prompt.handinput = bl.handinput != 0;
  t.prompt.tableinput = bl.tableinput != 0;
  t.prompt.tablestack = bl.tablestack1;
  // The stack number is used as an index only within 1 to STACKCOUNT; otherwise tablecount keeps
  // its default.
  if (bl.tablestack1 >= 1 && bl.tablestack1 <= STACKCOUNT) t.tablecount = spieler[bl.tablestack1].anz;
  return t;
}

// ---- Level ----

int32_t dokoAiLevel(const TDokoKiTable& t) {
  const int32_t m = t.mover;
  if (m < 1 || m > N) return 3;
  int32_t level = std::clamp(t.levels[size_t(m)], 1, 3);
  if (m == 1) level = 3;
  // A mover whose own party equals seat 1's plays at full level once either of the two is publicly
  // recorded. A seat set to 1 thus rises to 3 when it turns out to be seat 1's partner.
  if (t.phase == dphPlay && recorded(t, m, m) == recorded(t, 1, 1) &&
      (recorded(t, 1, 0) != dpOpen || recorded(t, m, 0) != dpOpen))
    level = 3;
  return level;
}

// Numbers not named here or in the two ranges, such as 4 and 22, are false at every level. The
// ranges in the default branch do not depend on the level.
bool dokoAiCan(int32_t n, int32_t level) {
  switch (n) {
  case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 10: case 11: case 16: case 17: return level >= 2;
  case 12: case 13: case 31: return level == 3;
  case 9: case 14: case 15: return true;
  default: return (n >= 18 && n <= 21) || (n >= 23 && n <= 30);
  }
}

// Level 2 is where the numbers part: 1 and 2 still give class 1 there, while 3 already gives class
// 3.
int32_t dokoAiLevelClass(int32_t n, int32_t level) {
  if (n == 1 || n == 2) return level < 3 ? 1 : 3;
  if (n == 3) return level == 1 ? 1 : 3;
  return 3;
}

TKiCards dokoKiCards(const TDokoState& s) {
  // The functions below outlive this call, so they share ownership of the order. It is fixed at
  // this moment; after a change of game or options the cards must be built anew.
  const auto order = std::make_shared<const TDokoOrder>(dokoOrderOf(s));
  const bool zweite = s.opt.zweitedulle != 0;
  TKiCards r;
  r.istrump = [order](const TCard& c) { return order->istrump(c); };
  r.value = [order](const TCard& c) { return order->of(c); };
  r.points = [](const TCard& c) { return dokoCardPoints(c); };
  if (zweite) r.equalbeats = [order](const TCard& c) { return kiSameCard(c, KIDULLE) && order->istrump(c); };
  return r;
}

bool dokoKiFrei(const TDokoState& s, int32_t v, int32_t p, int32_t c) { return kibyte(s, v, freibyte(p, c)) != 0; }
void dokoSetKiFrei(TDokoState& s, int32_t v, int32_t p, int32_t c, bool on) { setkibyte(s, v, freibyte(p, c), on); }
bool dokoKiSignal(const TDokoState& s, int32_t v) { return kibyte(s, v, 0) != 0; }
void dokoSetKiSignal(TDokoState& s, int32_t v) { setkibyte(s, v, 0, 1); }

TKiProbRules dokoProbRules() {
  TKiProbRules r;
  r.certain = dokoAiCan(14, 1);
  r.soloshade = true;
  return r;
}

// True only while no club queen is counted and no seat is publicly recorded as Re.
bool dokoReUnshown(const TDokoKiTable& t) {
  if (t.s.seat[0].clubqueens != 0) return false;
  for (int32_t i = 1; i <= N; ++i)
    if (recorded(t, i, 0) == dpRe) return false;
  return true;
}

// ---- Parties ----

bool dokoOtherParty(const TDokoKiTable& t, const TKiView& v, int32_t a, int32_t b, int32_t view) {
  if (view == -1) view = t.mover;
  // In a solo only the soloist has opponents. With soloist 2, seats 2 and 3 are opposed, seats 3
  // and 4 are not.
  if (v.solo || t.s.spielart > 0) return a != b && (t.s.soloist == a || t.s.soloist == b);
  if (a == b) return false;
  return evt(t, platform::checkrange(a, 1, N, "party seat"), view) != evt(t, platform::checkrange(b, 1, N, "party seat"), view);
}

// The plain complement: a seat is in the same party as itself, and two seats that are both still
// open in the view also count as the same party.
bool dokoSameParty(const TDokoKiTable& t, const TKiView& v, int32_t a, int32_t b, int32_t view) {
  return !dokoOtherParty(t, v, a, b, view);
}

// ---- The view ----

namespace {

TKiTable knowledgeinput(const TDokoKiTable& t, int32_t a, int32_t level, bool solo) {
  TKiTable k;
  k.seat = a;
  k.hands = t.hands;
  k.piles = t.piles;
  k.trick = t.s.trick;
  k.legal = t.s.legalcards;
  // Without a valid mover the flags are still read from an existing row.
  const int32_t m = std::clamp(t.mover, 1, N);
  for (int32_t p = 1; p <= N; ++p) {
    for (int32_t c = 1; c <= KICLASSES; ++c) {
      k.voids[size_t(p)][size_t(c)] = t.s.kivoids[p][c];
      // Inferred voids come from the public row and the mover's row, not from the row of seat a,
      // and each source needs its own skill number.
      k.inferred[size_t(p)][size_t(c)] = (dokoAiCan(16, level) && dokoKiFrei(t.s, 0, p, c)) ||
                                         (dokoAiCan(17, level) && dokoKiFrei(t.s, m, p, c));
    }
    if (p == a) continue;
    const THand& h = t.hands[size_t(p)];
    // All real hands are in k.hands; known lists only cards that seat a can place. A recorded Re
    // seat gets one club queen, and only while it still holds one.
    if (recorded(t, p, a) == dpRe && !solo && kiCountCard(h, KICLUBQUEEN) > 0) add(k.known[size_t(p)], KICLUBQUEEN);
    if (t.s.schweine && p == t.s.schweinseat)
      for (int32_t n = std::min(kiCountCard(h, KIDIAMONDACE), 2); n > 0; --n) add(k.known[size_t(p)], KIDIAMONDACE);
  }
  return k;
}

void partners(const TDokoKiTable& t, TKiView& v) {
  const int32_t a = v.seat;
  v.partner = v.partnerguess = 0;
  v.partnerlast = v.partnerguesslast = false;
  if (v.solo) {
    if (dokoSameParty(t, v, a, v.lastseat, a)) v.partnerlast = v.partnerguesslast = true;
    // A defender has two partners, and the higher seat stays: with soloist 2, seat 1 ends up with
    // partner 4.
    for (int32_t i = 1; i <= N; ++i)
      if (i != a && dokoSameParty(t, v, a, i, a)) v.partner = v.partnerguess = i;
    return;
  }
  // While the wedding has no partner yet, all partner fields stay empty.
  if (hochzeitopen(t.s)) return;
  for (int32_t i = 1; i <= N; ++i)
    if (i != a && recorded(t, i, a) == recorded(t, a, a)) {
      v.partner = i;
      v.partnerlast = i == v.lastseat;
    }
  // The same search over estimates, so a guess can exist where no recorded partner does.
  for (int32_t i = 1; i <= N; ++i)
    if (i != a && evt(t, i, a) == evt(t, a, a)) {
      v.partnerguess = i;
      v.partnerguesslast = i == v.lastseat;
    }
}

} // namespace

TKiView dokoBuildView(const TDokoKiTable& t, int32_t a) {
  if (a == 0) a = t.mover;
  platform::checkrange(a, 1, N, "view seat");
  const TDokoState& s = t.s;
  TKiView v;
  v.solo = s.spielart > 0;
  v.soloist = s.soloist;
  const TKiCards r = dokoKiCards(s);
  // This fills the hand, legal cards, seats and trick that the lines below and partners() read, so
  // it has to come first.
  kiBuildKnowledge(v, knowledgeinput(t, a, dokoAiLevel(t), v.solo), r);
  v.isre = !v.solo && (kiCountCard(v.hand, KICLUBQUEEN) > 0 || recorded(t, a, 0) == dpRe);
  v.legalre = !v.solo && kiCountCard(v.legal, KICLUBQUEEN) > 0;
  v.partyknown = v.solo || recorded(t, a, 0) != dpOpen;
  partners(t, v);
  // A full hand gives trick 1: 13 - 12 normally, 11 - 10 with ohneneunen set.
  v.tricknr = (s.opt.ohneneunen ? 11 : 13) - v.hand.anz;
  // The seat holding the trick and its card, as they lie.
  if (v.trickcount > 0) {
    v.bestseat = trickwinner(v.trick, s);
    v.bestcard = bestcard(v.trick, s);
  }
  return v;
}

// ---- Observation ----

namespace {

// The played card with everything derived from it once. t.s.trick stays without r throughout, so
// the trick before and after the card can be compared.
struct TObserved {
  int32_t m = 0;
  TCard r;
  TKiCards cards;
  THand withr; // the trick with r
};

bool fuchsrule(const TDokoState& s) { return s.opt.fuchs && s.spielart == dkNormal && !s.schweine; }

// Every card still in the four hands of r's class, without one copy of r.
THand remainingofclass(const TDokoKiTable& t, const TObserved& o) {
  THand all;
  const int32_t c = kiSuitClass(o.r, o.cards);
  for (int32_t p = 1; p <= N; ++p)
    for (int32_t i = 1; i <= t.hands[size_t(p)].anz; ++i)
      if (kiSuitClass(t.hands[size_t(p)].k[i], o.cards) == c) add(all, t.hands[size_t(p)].k[i]);
  // The card still lies in the mover's hand and would otherwise be compared with itself.
  THand one;
  add(one, o.r);
  return kiWithout(all, one);
}

// Looks only at the third card of a trick that someone else is winning, with both parties recorded
// in view vi. In mode true the mover gives opponents the diamond ace under the fox rule, or a card
// above all others left in its class. In mode false he gives his partner the lowest card although
// higher ones are left. Either choice suggests that he had no other card of that class.
bool infervoid(const TDokoKiTable& t, const TKiView& v, const TObserved& o, bool mode, int32_t vi, bool opp,
               bool partner) {
  const int32_t w = trickwinner(o.withr, t.s), m = o.m;
  if (t.hands[size_t(w)].anz < 1 || w == m || t.s.trick.anz != 2 || !(opp || partner)) return false;
  if (recorded(t, w, vi) == dpOpen || recorded(t, m, vi) == dpOpen) return false;
  const THand l = remainingofclass(t, o);
  const bool plain = !o.cards.istrump(o.r) && kiSuitClass(o.r, o.cards) == kiSuitClass(t.s.trick.k[1], o.cards);
  if (mode) {
    if (!dokoOtherParty(t, v, w, m, vi) || !opp) return false;
    if (fuchsrule(t.s) && kiSameCard(o.r, KIDIAMONDACE)) return true;
    return plain && l.anz > 0 && kiCountNotBelow(o.r, l, o.cards) == 0;
  }
  if (!dokoSameParty(t, v, w, m, vi) || !partner) return false;
  return plain && l.anz > 0 && kiCountAbove(o.r, l, o.cards) > 0 && kiCountBelow(o.r, l, o.cards) == 0;
}

void inferfor(TDokoKiTable& t, const TObserved& o, int32_t vi) {
  // View 0 has no hand of its own, so the mover's view stands in for it; the resulting flag still
  // goes to row 0.
  const TKiView v = dokoBuildView(t, vi == 0 ? 0 : vi);
  bool opp = false, partner = false;
  if (t.s.trick.anz == 2) {
    // With two cards down, the seat after the mover plays last, so only its chance to overtake
    // matters.
    const int32_t f = dokoSeatPlus(o.m, 1);
    const TKiProb pr(v, o.cards, dokoProbRules());
    const bool can = pr.canovertake(bestcard(t.s.trick, t.s), t.s.trick.k[1], f);
    opp = can && dokoOtherParty(t, v, f, o.m, vi);
    partner = can && dokoSameParty(t, v, f, o.m, vi);
  }
  if (infervoid(t, v, o, true, vi, opp, partner) || infervoid(t, v, o, false, vi, opp, partner))
    dokoSetKiFrei(t.s, vi, o.m, kiSuitClass(o.r, o.cards), true);
}

void evidencefault(int32_t view, int32_t own) {
  framework::achtung("ACHTUNG! Logikfehler: partei_evt[" + std::to_string(view) + "," + std::to_string(view) +
                     "]=" + std::to_string(own));
}

void partyevidence(TDokoKiTable& t, int32_t a, int32_t party, int32_t w) {
  // The parties are a copy and count only once written back. A copy taken before this call is
  // stale afterwards.
  TKiParties p = dokoPartiesOf(t.s);
  kiPartyEvidence(p, a, party, w, evidencefault);
  dokoSetParties(t.s, p);
}

bool partyinfo(const TDokoKiTable& t) {
  for (int32_t p = 1; p <= N; ++p)
    if (evt(t, p, 0) != dpOpen) return true;
  return false;
}

// The probable winner of the trick with r in it and how sure that is.
int32_t probablewinner(const TDokoKiTable& t, const TObserved& o, std::array<float, N + 1>& w) {
  const THand& f = o.withr;
  int32_t s = trickwinner(f, t.s);
  const TCard b = bestcard(f, t.s);
  // The chances are judged from the mover's own view, as it is his intention that is being read.
  const TKiView v = dokoBuildView(t, o.m);
  const TKiProb pr(v, o.cards, dokoProbRules());
  const int32_t g = dokoSeatPlus(o.m, 1), h = dokoSeatPlus(g, 1);
  const int32_t led = kiSuitClass(f.k[1], o.cards);
  return kiProbableWinner(pr, f.anz, s, g, h, b, o.cards.istrump(b), kiSuitClass(b, o.cards) == led, led,
                          KITRUMPCLASS, w);
}

int32_t levelof(const TDokoKiTable& t) { return dokoAiLevel(t); }

void schmieren(TDokoKiTable& t, const TObserved& o, int32_t s, const std::array<float, N + 1>& w) {
  const int32_t m = o.m, level = levelof(t);
  const bool bothunknown = evt(t, m, 0) == dpOpen && evt(t, s, 0) == dpOpen;
  const bool fat = o.r.t >= DKKING && o.r.t <= DKACE;
  const int32_t led = kiSuitClass(t.s.trick.k[1], o.cards);
  for (int32_t j = 0; j <= N; ++j) {
    int32_t weight = 0;
    if (fat) {
      const TKiView v = dokoBuildView(t, j == 0 ? m : j);
      const TKiProb pr(v, o.cards, dokoProbRules());
      // A king to ace given to the probable winner s counts more the likelier s is to win and the
      // likelier the mover had a card with fewer points.
      weight = kiProbWeight(pr.fewerpoints(m, o.r, led) * w[size_t(s)]);
    }
    // With both seats open in view j the evidence is dropped, unless the level is at least 2 and
    // both are publicly unknown even by estimate.
    if (!(level >= 2 && bothunknown) && recorded(t, m, j) == dpOpen && recorded(t, s, j) == dpOpen) weight = 0;
    if (weight == 0) continue;
    TKiParties p = dokoPartiesOf(t.s);
    kiEvidence(p, j, m, s) += weight;
    dokoSetParties(t.s, p);
  }
}

void dullerules(TDokoKiTable& t, const TObserved& o) {
  const int32_t m = o.m;
  const int32_t s0 = trickwinner(t.s.trick, t.s);
  const TCard b0 = bestcard(t.s.trick, t.s), b = bestcard(o.withr, t.s);
  if (!kiSameCard(b, KIDULLE)) return;
  // Applies only at level 1, which lacks skill 10. Beating a club queen this way counts 100 for
  // Kontra, the weaker sign 60.
  if ((kiSameCard(b0, KICLUBQUEEN) || (dokoReUnshown(t) && recorded(t, m, 0) == dpOpen)) && !dokoAiCan(10, levelof(t)))
    partyevidence(t, m, dpKontra, kiSameCard(b0, KICLUBQUEEN) ? 100 : 60);
  if (!kiSameCard(b0, KICLUBQUEEN) || recorded(t, m, 0) != dpOpen || !o.cards.istrump(b) ||
      trickwinner(o.withr, t.s) != m)
    return;
  for (int32_t i = 1; i <= N; ++i) {
    if (i == m) continue;
    int32_t w = recorded(t, s0, 0) != dpOpen ? 60 : 0;
    const TKiView v = dokoBuildView(t, i);
    const TKiProb pr(v, o.cards, dokoProbRules());
    // View i must give at least 0.6 that a card with fewer points was available. At 0.5 nothing is
    // noted; at 0.7 the mover gets -60 for the party that i assumes for seat s0, provided s0 is
    // publicly recorded.
    if (pr.fewerpoints(m, o.r, kiSuitClass(o.r, o.cards)) < 0.6f) w = 0;
    if (w > 0) partyevidence(t, m, evt(t, s0, i), -w);
  }
}

void estimate(TDokoKiTable& t) {
  // From level 2 on, nothing is estimated until at least one party is publicly known or guessed.
  if (levelof(t) >= 2 && !partyinfo(t)) return;
  TKiParties p = dokoPartiesOf(t.s);
  for (int32_t i = 1; i <= N; ++i) {
    kiEstimateView(p, i);
    dokoComplete(p[size_t(i)]);
  }
  dokoSetParties(t.s, p);
}

void guessintention(TDokoKiTable& t, const TObserved& o) {
  {
    // Estimates restart from the currently effective parties before new evidence is added. Mind
    // the argument order: kiEstimate takes the view first, kiPartyEvt the seat.
    TKiParties p = dokoPartiesOf(t.s);
    for (int32_t v = 0; v <= N; ++v)
      for (int32_t q = 1; q <= N; ++q) kiEstimate(p, v, q) = kiPartyEvt(p, q, v);
    dokoSetParties(t.s, p);
  }
  const int32_t m = o.m;
  if (t.s.trick.anz > 0) {
    std::array<float, N + 1> w{};
    const int32_t s = probablewinner(t, o, w);
    // A mover who probably wins the trick himself gives his points to nobody.
    if (m != s) schmieren(t, o, s, w);
    const int32_t led = kiSuitClass(t.s.trick.k[1], o.cards);
    if (recorded(t, m, 0) == dpOpen && dokoReUnshown(t) && kiSuitClass(o.r, o.cards) != led &&
        !kiSameCard(o.r, KICLUBQUEEN) && !kiSameCard(o.r, KIDIAMONDACE) && partyinfo(t) &&
        kiCountClass(t.s.trick, KITRUMPCLASS, o.cards) >= 2)
      partyevidence(t, m, dpKontra, 60);
    dullerules(t, o);
  }
  // Read again, since the steps above have written evidence into the state and the first copy
  // would wipe it out. Hygiene comes before the estimates that build on the evidence.
  TKiParties p = dokoPartiesOf(t.s);
  kiEvidenceHygiene(p);
  dokoSetParties(t.s, p);
  estimate(t);
}

} // namespace

void dokoObserveCard(TDokoKiTable& t, int32_t slot) {
  const int32_t m = t.mover;
  if (m < 1 || m > N || slot < 1 || slot > t.hands[size_t(m)].anz) return;
  TObserved o;
  o.m = m;
  o.r = t.hands[size_t(m)].k[slot];
  bool legal = false;
  for (int32_t i = 1; i <= t.s.legalcards.anz; ++i) legal = legal || kiSameCard(t.s.legalcards.k[i], o.r);
  if (!legal) return; // the rules refuse it: nothing was shown
  o.cards = dokoKiCards(t.s);
  o.withr = t.s.trick;
  // Only the copy in the trick carries the seat in pos; o.r stays as it lay in the hand.
  TCard placed = o.r;
  placed.pos = int16_t(m);
  add(o.withr, placed);
  const int32_t cls = kiSuitClass(o.r, o.cards);
  // Showing a card of the class overturns earlier guesses that the mover had none. This precedes
  // inferfor, which may set the flag again for this very card.
  if (!t.tutorial)
    for (int32_t v = 0; v <= N; ++v) dokoSetKiFrei(t.s, v, m, cls, false);
  if (t.s.trick.anz > 0) {
    const int32_t led = kiSuitClass(t.s.trick.k[1], o.cards);
    // Not following the led class proves the void, unlike the inferred flags, and this code never
    // takes it back.
    if (cls != led) t.s.kivoids[m][led] = 1;
    for (int32_t v = 0; v <= N; ++v)
      if (v != m) inferfor(t, o, v);
  }
  bool unknown = false;
  for (int32_t i = 1; i <= N; ++i) unknown = unknown || recorded(t, i, 0) == dpOpen;
  // Parties are guessed only in a normal game without an open wedding and while some seat is
  // publicly unknown.
  if (t.s.spielart == dkNormal && !hochzeitopen(t.s) && unknown) guessintention(t, o);
}

void doppelkopfki_observe(int32_t kind, int32_t, int32_t res_ii) {
  if (!cg || cg->gametype != gtDoppelkopf || cg->gs.phase != dphPlay || kind != controller::akHandCard) return;
  if (framework::gamemode != 1 && framework::gamemode != 2) return;
  // Everything happens on this snapshot. Only its state is saved, so the returns above leave the
  // game untouched.
  TDokoKiTable t = dokoKiTableNow();
  dokoObserveCard(t, res_ii);
  dokoSaveState(t.s);
}

} // namespace games
