#include "games/rummy/rommeki.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "framework/achtung.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeend.h"
#include "cardtable/skat_1.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t DRAWDEPTH = 8;        // every level judges the draw with the deep search
constexpr int32_t RANDOMCOUNTS = 100;   // a careless draw compares counts 0..99
constexpr double USEFUL = 1.0;          // score of a card kept for a planned meld
constexpr double JOKERBONUS = 0.5;
constexpr int32_t NOCACHE = 9999;       // discard cache: that card may not go
constexpr int32_t HOLDBACKMINCARDS = 14;
constexpr int32_t HOLDBACKTURNS = 4;    // rounds a strong hand may wait
constexpr int32_t HOLDBACKGOAL = 13;
constexpr int32_t WHOLEHAND = 13;       // a seat of this many cards that goes out lays its whole hand

// Chance that a level decides carelessly (draw, discard), and that it plays nothing.
double carelessness(int32_t level) { return level == KIBEGINNER ? 0.3 : level == KINORMAL ? 0.1 : 0.0; }

// num / den to the nearest integer, halves to the even neighbour (den > 0, num >= 0).
int32_t roundhalfeven(int32_t num, int32_t den) {
  const int32_t q = num / den, r = num % den;
  if (2 * r > den || (2 * r == den && q % 2 == 1)) return q + 1;
  return q;
}

// Danger of one seat's card count: 1 card 10, 2 cards 2, 3 cards 10, 4 to 6 cards 1.
int32_t seatdanger(int32_t k) {
  int32_t g = k <= 6 ? 1 : 0;
  if (k == 2) g += 1;
  if (k == 3 || k == 1) g += 9;
  return g;
}

double share(const TDiscardCase& c, int32_t suit, int32_t rank, int32_t not1 = 0, int32_t not2 = 0,
             bool nojokers = false) {
  return rommeUnseenShare(c.pool, suit, rank, not1, not2, nojokers);
}

bool planned(const TDiscardCase& c, const TCard& k) {
  return k.pos >= 1 && k.pos <= HANDMAX && c.planned[k.pos] != 0;
}

// The pair's own suit: the ranks that make a three-card run of it.
double runcompletions(const TDiscardCase& c, const TCard& a, const TCard& b) {
  const TCard& lo = rommeNaturalPlace(a.t) <= rommeNaturalPlace(b.t) ? a : b;
  const TCard& hi = &lo == &a ? b : a;
  double s = 0;
  for (const int32_t x : {rommeRankAbove(hi.t), rommeRankBelow(lo.t), rommeRankAbove(lo.t)}) {
    if (x == 0 || x == hi.t || x == lo.t) continue;
    THand m;
    handaddk(m, a);
    handaddk(m, b);
    handaddk(m, makecard(x, a.f));
    rommeSortMeld(m, c.opts);
    if (rommeIsValidMeld(m, c.opts)) s += share(c, a.f, x);
  }
  return s;
}

// A seen joker q next to m: the four places a third card of m's suit can take.
double jokercompletions(const TDiscardCase& c, const TCard& m, const TCard& q) {
  const int32_t below = rommeRankBelow(m.t), above = rommeRankAbove(m.t);
  struct TPlace {
    int32_t x;
    int32_t order; // where x, q and m lie: 0 x q m, 1 x m q, 2 m x q, 3 m q x
  };
  const TPlace places[] = {{below ? rommeRankBelow(below) : 0, 0}, {below, 1}, {above, 2},
                           {above ? rommeRankAbove(above) : 0, 3}};
  double s = 0;
  for (const TPlace& p : places) {
    if (p.x == 0) continue;
    const TCard x = makecard(p.x, m.f);
    const TCard order[4][3] = {{x, q, m}, {x, m, q}, {m, x, q}, {m, q, x}};
    THand list;
    for (const TCard& k : order[p.order]) handaddk(list, k);
    if (rommeIsValidMeld(list, c.opts)) s += share(c, m.f, p.x, 0, 0, true);
  }
  return s;
}

// What the pair (a, b) adds to a's usefulness; q remembers the last joker seen.
double pairscore(const TDiscardCase& c, const TCard& a, const TCard& b, TCard& q, double score) {
  const bool ja = rommeIsJoker(a), jb = rommeIsJoker(b);
  if (ja && jb) return score;
  const TCard& m = ja ? b : a;
  if (ja) q = a;
  if (jb) q = b;
  if (a.t == b.t) {
    if (c.opts.dupsuits) score += share(c, 0, a.t);
    else if (a.f != b.f) score += share(c, 0, a.t, a.f, b.f);
  }
  if (c.quartet) score = 0;
  if (ja || jb) return score;
  if (a.f == b.f) score += runcompletions(c, a, b);
  else if (q.t != 0) score += jokercompletions(c, m, q);
  return score;
}

bool earliercopy(const THand& list, int32_t i) {
  for (int32_t e = 1; e < i; ++e)
    if (!rommeIsJoker(list.k[e]) && samecard(list.k[e], list.k[i])) return true;
  return false;
}

TKiAction choice(int32_t code) { return TKiAction{KINDCHOICE, 0, code, false, {}}; }

TKiAction selection(const THand& cards) { return TKiAction{KINDSELECTION, 0, 0, true, cards}; }

} // namespace

double TKiDice::roll() const { return real ? real() : rnd(); }
int32_t TKiDice::pick(int32_t n) const { return below ? below(n) : rndint(n); }

int32_t rommekiDanger(const std::vector<int32_t>& counts, int32_t turnsplayed) {
  const int32_t n = int32_t(counts.size()) - 1;
  if (n < 1) return 0;
  int32_t g = 0, sum = 0;
  for (int32_t s = 1; s <= n; ++s) {
    g += seatdanger(counts[size_t(s)]);
    sum += counts[size_t(s)];
  }
  g += roundhalfeven(3 * std::max(turnsplayed, 0), n);
  const int32_t a = roundhalfeven(sum, n);
  for (const int32_t limit : {12, 11, 10})
    if (a <= limit) g += 2;
  return g;
}

bool rommekiKnocks(int32_t knocklimit, int32_t deadwood, int32_t level, double roll) {
  if (knocklimit < deadwood) return false;
  return level != KIBEGINNER || roll > 0.4;
}

TKiDraw rommekiDrawChoice(int32_t c1, int32_t c2, bool ginrummy, int32_t passcount) {
  if (c2 > c1) return kdTakeDiscard;
  return ginrummy && passcount < 2 ? kdPass : kdTalon;
}

int32_t rommekiMostCards(const TRommeSearch& s) {
  int32_t most = 0;
  for (const TZugNode& n : s.nodes()) most = std::max(most, n.kartensumme);
  return most;
}

bool rommekiSkips(bool ginrummy, int32_t level, int32_t zuganz, double roll) {
  if (ginrummy || zuganz <= 0) return false;
  if (level == KINORMAL) return zuganz <= 4 && roll < 0.1;
  if (level == KIBEGINNER) return zuganz <= 8 && roll < 0.3;
  return false;
}

bool rommekiHoldsBack(const THoldBackCase& c) {
  const int32_t k = c.kartensumme;
  const int32_t roundsleft = HOLDBACKTURNS - c.turnsplayed / std::max(c.seats, 1);
  return k > 5 && c.danger < LOWDANGER && c.handcount >= HOLDBACKMINCARDS && roundsleft >= HOLDBACKGOAL - k &&
         k != 13 && k != 14 && k < c.handcount - 1 && c.level != KINORMAL && !c.ginrummy;
}

void rommekiMarkPlanned(const THand& hand, const TZugNode& best, TPlannedMarks& planned) {
  for (int32_t m = 0; m <= best.n && m < ZUGCHAINMAX; ++m) {
    const THand& cards = best.next[size_t(m)].karten;
    for (int32_t i = 1; i <= cards.anz; ++i)
      for (int32_t p = 1; p <= hand.anz; ++p)
        if (planned[p] == 0 && samecard(hand.k[p], cards.k[i])) {
          planned[p] = 1;
          break;
        }
  }
}

bool rommekiQuartet(const std::vector<THand>& melds, const TRommeOptions& o) {
  if (o.dupsuits || melds.size() != 2) return false;
  return std::all_of(melds.begin(), melds.end(), [](const THand& m) {
    return m.anz == 4 && (m.k[2].t == m.k[1].t || m.k[2].t == m.k[3].t);
  });
}

std::vector<double> rommekiDiscardScores(const TDiscardCase& c) {
  const THand& l = c.list;
  std::vector<double> scores(size_t(l.anz) + 1, 0.0);
  TCard q; // the last joker seen, over all candidates
  for (int32_t i = 1; i <= l.anz; ++i) {
    double score = USEFUL;
    if (!planned(c, l.k[i])) {
      score = 0;
      for (int32_t j = 1; j <= l.anz; ++j)
        if (j != i && !planned(c, l.k[j])) score = pairscore(c, l.k[i], l.k[j], q, score);
    }
    if (earliercopy(l, i)) score = 0;
    if (rommeIsJoker(l.k[i])) score += JOKERBONUS;
    scores[size_t(i)] = score;
  }
  return scores;
}

int32_t rommekiChooseDiscardIndex(const TDiscardCase& c) {
  if (c.list.anz == 0) return 0;
  const std::vector<double> scores = rommekiDiscardScores(c);
  // The next seat takes a Joker from the pile at once, and would throw one back as surely: a Joker
  // goes only from a hand of more Jokers than it could meld.
  const bool keepjokers = !rommeSurplusJokers(c.list);
  const auto maygo = [&](int32_t i) { return !keepjokers || !rommeIsJoker(c.list.k[i]); };
  double best = USEFUL;
  int32_t choice = 1;
  while (!maygo(choice)) ++choice;
  for (int32_t i = choice; i <= c.list.anz; ++i) {
    if (!maygo(i)) continue;
    const double s = scores[size_t(i)];
    const bool higher = rommeCardPoints(c.list.k[i].t, c.opts) >= rommeCardPoints(c.list.k[choice].t, c.opts);
    if (s < best || (s == best && higher)) best = s, choice = i;
  }
  return choice;
}

int32_t rommekiSloppyPick(int32_t choice, int32_t count, int32_t level, const TKiDice& dice) {
  // "Profi" rolls nothing, so its play draws no numbers from the shared generator.
  if (level < KIPRO && count > 0 && dice.roll() < carelessness(level)) return 1 + dice.pick(count);
  return choice;
}

std::vector<int32_t> rommekiMeldPositions(const THand& hand, const THand& meld, const TCard& cfdiscardx,
                                          bool ginrummy) {
  THand copy = hand;
  std::vector<int32_t> out;
  for (int32_t n = 1; n <= meld.anz; ++n) {
    const TCard& k = meld.k[n];
    int32_t p = 0;
    if (rommeIsJoker(k)) p = handlastt(copy, rkJoker);
    else if (!ginrummy && cfdiscardx.t != 0) p = handposk2(copy, k, cfdiscardx);
    else p = handposk(copy, k);
    if (p > 0 && !samecard(copy.k[p], k)) p = 0;
    if (p > 0) copy.k[p].t = 255; // two equal cards find two places
    out.push_back(p);
  }
  return out;
}

bool TKiRefused::contains(const TZug& z) const {
  for (int32_t i = 1; i <= list.anz; ++i) {
    const TCard& e = list.k[i];
    if (e.t != 0) {
      if (z.anlegen == 1 && z.karten.anz == 1 && samecard(e, z.karten.k[1]) && e.pos == z.ziel) return true;
      continue;
    }
    const int32_t n = e.f;
    bool same = z.anlegen == 0 && z.karten.anz == n && i + n <= list.anz;
    for (int32_t m = 1; same && m <= n; ++m) same = samecard(list.k[i + m], z.karten.k[m]);
    if (same) return true;
    i += n;
  }
  return false;
}

void TKiRefused::add(const TZug& z) {
  if (contains(z)) return;
  const int32_t need = z.anlegen == 1 ? 1 : z.karten.anz + 1;
  if (list.anz + need > HANDMAX || z.karten.anz == 0) return;
  if (z.anlegen == 1) {
    TCard e = z.karten.k[1];
    e.pos = int16_t(z.ziel);
    handaddk(list, e);
    return;
  }
  TCard marker;
  marker.f = uint8_t(z.karten.anz);
  handaddk(list, marker);
  for (int32_t m = 1; m <= z.karten.anz; ++m) handaddk(list, z.karten.k[m]);
}

std::vector<TZugNode> rommekiWithoutRefused(const std::vector<TZugNode>& nodes, const TKiRefused& refused) {
  std::vector<TZugNode> out;
  for (const TZugNode& n : nodes)
    if (!refused.contains(n.next[0])) out.push_back(n);
  return out;
}

namespace {

TMeldDecision nomore(const TMeldCase& c, TMeldDecision d) {
  d.played = false;
  d.actions = {selection(c.selmeld), choice(CHOICENOMORE)};
  return d;
}

// The actions of best's first move; none when a card of it is not in the hand.
std::vector<TKiAction> playfirst(const TMeldCase& c, const TZug& move) {
  THand sel = move.karten;
  const bool gin = c.ctx.opts.ginrummy;
  const std::vector<int32_t> places = rommekiMeldPositions(c.hand, sel, c.ctx.cfdiscardx, gin);
  for (int32_t n = 1; n <= sel.anz; ++n) {
    // A card at position 0 would be no card of the hand: the move is not played.
    if (places[size_t(n - 1)] == 0) return {};
    sel.k[n].pos = int16_t(places[size_t(n - 1)]);
  }
  if (move.anlegen == 1) return {selection(sel), TKiAction{KINDTABLE, MELDSTACK, move.ziel, false, {}}};
  return {selection(sel), choice(CHOICELAYOUT)};
}

// Gin after the knock: the seat lays the melds of its least deadwood, so that the points it keeps
// are the ones the knock limit judged; then it lays off what it may.
TMeldDecision ginafterknock(const TMeldCase& c, const TKiRefused* refused) {
  TMeldDecision d;
  const TMeldSplit split = rommeLeastDeadwood(c.hand, c.ctx.opts);
  for (const THand& m : split.melds) {
    TZug z;
    z.karten = m;
    if (refused && refused->contains(z)) continue;
    d.best.next[0] = z;
    d.best.kartensumme = m.anz;
    d.actions = playfirst(c, z);
    if (!d.actions.empty()) {
      d.played = true;
      return d;
    }
  }
  TRommeSearch s(c.ctx);
  s.searchonelevel(c.hand, c.melds);
  int32_t points = -1;
  for (const TZugNode& n : s.nodes()) {
    const TZug& z = n.next[0];
    if (z.anlegen != 1 || (refused && refused->contains(z))) continue;
    const int32_t p = rommeCardPoints(z.karten.k[1].t, c.ctx.opts);
    if (p > points) points = p, d.best = n;
  }
  if (points >= 0) d.actions = playfirst(c, d.best.next[0]);
  if (d.actions.empty()) return nomore(c, d);
  d.played = true;
  return d;
}

} // namespace

int32_t rommekiCommentSituation(const TMeldCase& c, const TZugNode& best) {
  if (c.turncount != 0) return 0;
  const int32_t cards = c.hand.anz;
  if (best.kartensumme == cards - 1 && (best.n == 0 || cards >= WHOLEHAND))
    return cards >= WHOLEHAND ? COMMENTHANDOUT : COMMENTOUT;
  return c.hasmelds ? 0 : COMMENTFIRSTMELD;
}

TMeldDecision rommekiMeldDecision(const TMeldCase& c, const TKiRefused* refused, const TKiDice& dice) {
  const bool gin = c.ctx.opts.ginrummy;
  if (gin && c.knocked) return ginafterknock(c, refused);
  TMeldDecision d;
  // The Jokers are kept back by the table as it is now too: the last meld decision may have found
  // nothing to play and left its danger at 0, and a seat of a few cards would hold its Jokers for ever.
  TSearchContext ctx = c.ctx;
  ctx.kigefahr = std::max(ctx.kigefahr, rommekiDanger(c.cardcounts, c.turnsplayed));
  TRommeSearch s(ctx);
  if (c.level <= KIBEGINNER) s.searchonelevel(c.hand, c.melds);
  else s.search(c.hand, c.melds, rommekiDepth(c.level));
  if (refused) s.keep(rommekiWithoutRefused(s.nodes(), *refused));
  int32_t zuganz = s.zuganz();
  if (!gin && c.level < KIPRO && rommekiSkips(gin, c.level, zuganz, dice.roll())) zuganz = 0;
  if (zuganz > 0 && c.substep == 1) d.danger = rommekiDanger(c.cardcounts, c.turnsplayed);
  if (zuganz > 0) {
    d.best = s.choosechain(d.danger, c.hand.anz);
    if (d.best.wertsumme == NOCHAIN) zuganz = 0;
  }
  const int32_t seats = int32_t(c.cardcounts.size()) - 1;
  const THoldBackCase hold{d.best.kartensumme, d.danger, c.hand.anz, c.turnsplayed, seats, c.level, gin};
  if (zuganz > 0 && c.substep == 1 && rommekiHoldsBack(hold)) {
    rommekiMarkPlanned(c.hand, d.best, d.planned);
    d.heldback = true;
    zuganz = 0;
  }
  if (zuganz > 0) d.comment = rommekiCommentSituation(c, d.best);
  // Gin melds are laid only after the knock: the search only told the seat what to say.
  if (gin) {
    TMeldDecision none;
    none.comment = d.comment;
    return nomore(c, none);
  }
  // The choice may have changed the move it found (a Joker kept back): one the table refused in this
  // turn is never offered again, or the seat would stand at the prompt for ever.
  if (zuganz == 0 || (refused && refused->contains(d.best.next[0]))) return nomore(c, d);
  d.actions = playfirst(c, d.best.next[0]);
  if (d.actions.empty()) return nomore(c, d);
  d.played = true;
  return d;
}

TKiDraw rommekiDrawDecision(const THand& hand, const TMeldView& melds, const TSearchContext& ctx, const TCard& top,
                            int32_t level, int32_t passcount, const TKiDice& dice) {
  const bool gin = ctx.opts.ginrummy;
  if (top.t == 0) return rommekiDrawChoice(0, 0, gin, passcount);
  TRommeSearch s(ctx);
  s.search(hand, melds, DRAWDEPTH);
  int32_t c1 = rommekiMostCards(s);
  THand with = hand;
  handaddk(with, top);
  handsetpos(with);
  s.search(with, melds, DRAWDEPTH);
  int32_t c2 = rommekiMostCards(s);
  // A Joker is always worth taking, but to a hand that could not meld one more: it would only throw
  // one back.
  if (rommeIsJoker(top) && !rommeSurplusJokers(hand, 1)) c2 = c1 + 1;
  if (level < KIPRO && dice.roll() < carelessness(level)) {
    c1 = dice.pick(RANDOMCOUNTS);
    c2 = dice.pick(RANDOMCOUNTS);
  }
  return rommekiDrawChoice(c1, c2, gin, passcount);
}

void rommekiGinKeepMelds(const THand& hand, THand& discardable, const TRommeOptions& o) {
  const THand loose = rommeLeastDeadwood(hand, o).rest;
  THand kept;
  for (int32_t i = 1; i <= discardable.anz; ++i)
    if (handhaskpos(loose, discardable.k[i])) handaddk(kept, discardable.k[i]);
  if (kept.anz > 0) discardable = kept;
}

TKiAction rommekiDrawAction(TKiDraw d, int32_t discardcount, int32_t taloncount) {
  if (d == kdTakeDiscard) return TKiAction{KINDTABLE, DISCARDSTACK, discardcount, false, {}};
  if (d == kdPass) return choice(CHOICEPASS);
  return TKiAction{KINDTABLE, TALONSTACK, taloncount, false, {}};
}

int32_t rommekiKnockDiscard(const std::vector<int32_t>& cache, const std::vector<bool>& maygo) {
  int32_t best = 0;
  for (size_t i = 1; i < cache.size() && i < maygo.size(); ++i)
    if (maygo[i] && cache[i] < NOCACHE && (best == 0 || cache[i] < cache[size_t(best)])) best = int32_t(i);
  return best;
}

int32_t rommekiCarelessLevel(const TKiTurn& t) { return t.ownturns >= DRAGTURNS ? KIBEGINNER : t.level; }

int32_t rommekiDiscardPosition(const TKiTurn& t, const TKiDice& dice, std::string* warning) {
  TDiscardCase dc;
  dc.list = t.discardable;
  if (t.ctx.opts.ginrummy) rommekiGinKeepMelds(t.hand, dc.list, t.ctx.opts);
  dc.pool = t.pool;
  dc.planned = t.planned;
  dc.opts = t.ctx.opts;
  dc.quartet = rommekiQuartet(t.seatmelds, t.ctx.opts);
  const int32_t i = rommekiSloppyPick(rommekiChooseDiscardIndex(dc), dc.list.anz, rommekiCarelessLevel(t), dice);
  const TCard c = i >= 1 ? dc.list.k[i] : TCard{};
  int32_t d = c.pos >= 1 && c.pos <= t.hand.anz && samecard(t.hand.k[c.pos], c) ? c.pos : handposk(t.hand, c);
  if (d < 1 || d > t.hand.anz || !samecard(t.hand.k[d], c)) {
    if (warning) *warning = "Rummy Error 17: breach of the rules";
    d = 1; // never a discard of position 0
  } else if (!t.ctx.opts.ginrummy && t.ctx.cfdiscardx.t != 0 && samecardpos(c, t.ctx.cfdiscardx) && warning)
    *warning = "Rummy Error 18," + std::to_string(handcountk(t.hand, c)) + ": breach of the rules";
  return d;
}

TKiTurnAnswer rommekiTurn(const TKiTurn& t, const TKiRefused* refused, const TKiDice& dice) {
  TKiTurnAnswer a;
  const bool gin = t.ctx.opts.ginrummy;
  if (gin && !t.knocked && t.substate == SUBMELD && t.promptoptions) {
    const int32_t r = rommeDeadwood(ginLeastDeadwood(t.hand, 0, t.ctx.opts), false, false, t.ctx.opts);
    const double roll = t.level == KIBEGINNER ? dice.roll() : 1.0;
    if (rommekiKnocks(t.knocklimit, r, t.level, roll)) {
      a.actions.push_back(choice(t.knockoption));
      return a;
    }
  }
  if (gin && t.knocked && !t.knockdiscarded)
    if (const int32_t d = rommekiKnockDiscard(t.discardcache, t.maydiscard); d > 0)
      a.actions.push_back(TKiAction{KINDHAND, 0, d, false, {}});
  if (t.substate == SUBDRAW) {
    const TKiDraw d = rommekiDrawDecision(t.hand, t.melds, t.ctx, t.top, rommekiCarelessLevel(t), t.passcount, dice);
    a.actions.push_back(rommekiDrawAction(d, t.discardcount, t.taloncount));
  } else if (t.substate == SUBDISCARD) {
    const int32_t d = rommekiDiscardPosition(t, dice, &a.warning);
    a.actions.push_back(TKiAction{KINDHAND, t.ctx.seat, d, false, {}});
  } else if (t.substate == SUBMELD) {
    TMeldCase c{t.hand, t.melds, t.ctx, t.level, t.substep, t.turnsplayed, t.cardcounts, t.knocked, t.selmeld,
                t.turncount, !t.seatmelds.empty()};
    const TMeldDecision m = rommekiMeldDecision(c, refused, dice);
    a.comment = m.comment;
    a.actions.insert(a.actions.end(), m.actions.begin(), m.actions.end());
    a.plannedset = true;
    a.planned = m.planned;
    a.danger = m.danger;
  }
  return a;
}

// --- the step on the running deal -------------------------------------------------------------

namespace {

constexpr uint8_t PLAYPHASE = 4;
constexpr int32_t NOTASEAT = 0;

// The seat's lasting memory in kimemory: the moves the table refused in this turn (entry p), the
// move played last (p + 7) and a few counters (p + 14), each counter in a card's pos.
constexpr int32_t LASTMOVEENTRY = 7, COUNTERENTRY = 14;
enum TKiCounter : int32_t { kcDanger = 1, kcHandAtMove, kcTakenRank, kcTakenSuit, kcTurns, kcCOUNT = kcTurns };

THand& memory(int32_t seat, int32_t entry) { return cg->gs.kimemory[seat + entry]; }

int32_t counter(int32_t seat, TKiCounter c) {
  const THand& h = memory(seat, COUNTERENTRY);
  return h.anz >= c ? h.k[c].pos : 0;
}
void setcounter(int32_t seat, TKiCounter c, int32_t v) {
  THand& h = memory(seat, COUNTERENTRY);
  h.anz = std::max<int16_t>(h.anz, kcCOUNT);
  h.k[c].pos = int16_t(std::clamp(v, -32768, 32767));
}

// The stack's cards with their hand positions in pos.
THand stackcards(int32_t stack) {
  THand h;
  const TSpieler& s = spieler[stack];
  for (int32_t i = 1; i <= s.anz; ++i) {
    handaddk(h, s.k[i].code);
    h.k[h.anz].pos = int16_t(i);
  }
  return h;
}

std::vector<THand> meldsof(int32_t seat) {
  std::vector<THand> out;
  THand slots;
  ::k12->meldsofplayer(seat, slots);
  for (int32_t i = 1; i <= slots.anz; ++i) {
    THand m;
    hand64tohand(::k12->getmeld(slots.k[i].pos), m);
    out.push_back(m);
  }
  return out;
}

// The cards the seat cannot see: the other hands and the talon.
THand unseen(int32_t seat) {
  THand pool;
  for (int32_t p = 1; p <= anzspieler; ++p)
    if (p != seat) handaddh(pool, stackcards(p));
  handaddh(pool, stackcards(TALONSTACK));
  return pool;
}

// Gin after the knock: the unmatched points each closing discard leaves, as the rules judge them.
void gincache(TKiTurn& t, TRommeState& s) {
  t.discardcache.assign(size_t(t.hand.anz + 1), NOCACHE);
  t.maydiscard.assign(size_t(t.hand.anz + 1), false);
  for (int32_t d = 1; d <= t.hand.anz; ++d) {
    t.maydiscard[size_t(d)] = rommeGinMayDiscard(t.hand.k[d], s);
    t.discardcache[size_t(d)] = s.discardcache[d];
  }
}

// Gin: the card taken from the discard pile stays in the hand this turn. Thrown back at once it would
// go to the other seat, who takes it and throws it back as well, and the deal would never end.
void keeptaken(int32_t seat, THand& discardable) {
  const TCard taken = makecard(counter(seat, kcTakenRank), counter(seat, kcTakenSuit));
  if (taken.t == 0 || discardable.anz < 2) return;
  for (int32_t i = 1; i <= discardable.anz; ++i)
    if (samecard(discardable.k[i], taken)) {
      handdeli(discardable, i);
      return;
    }
}

TKiTurn liveturn(TRommeState& s, int32_t seat) {
  TKiTurn t;
  t.level = rommekiLevel(seat);
  t.substate = cg->gs.phasestate;
  t.substep = s.substep;
  t.turnsplayed = s.turnsplayed;
  t.ownturns = counter(seat, kcTurns);
  t.hand = stackcards(seat);
  t.melds = rommeMeldView(*::k12);
  t.ctx.opts = rommeOptionsOf(s);
  t.ctx.seat = seat;
  t.ctx.maylayoffothers = controller::meldrules.maylayoffothers && controller::meldrules.maylayoffothers();
  t.ctx.kigefahr = counter(seat, kcDanger);
  t.ctx.cfdiscardx = s.cfdiscardx;
  t.cardcounts.assign(size_t(anzspieler + 1), 0);
  for (int32_t p = 1; p <= anzspieler; ++p) t.cardcounts[size_t(p)] = spieler[p].anz;
  const TSpieler& pile = spieler[DISCARDSTACK];
  if (pile.anz > 0) t.top = pile.k[pile.anz].code;
  t.discardcount = pile.anz;
  t.taloncount = spieler[TALONSTACK].anz;
  t.knocked = s.knocked != 0, t.knockdiscarded = s.knockdiscarded != 0;
  t.knocklimit = s.knocklimit, t.passcount = s.passcount;
  const TPrompt& bl = cg->gs.bl;
  t.promptoptions = bl.optioncount > 0;
  t.knockoption = bl.optioncount > 0 ? bl.optioncodes[1] : 0;
  if (t.ctx.opts.ginrummy && t.knocked && !t.knockdiscarded) gincache(t, s);
  for (int32_t i = 1; i <= t.hand.anz; ++i)
    if (rommeMayDiscard(t.hand.k[i])) handaddk(t.discardable, t.hand.k[i]);
  if (t.ctx.opts.ginrummy) keeptaken(seat, t.discardable);
  t.pool = unseen(seat);
  t.seatmelds = meldsof(seat);
  if (seat <= ROMMESEATS) t.planned = s.kiplanned[seat];
  t.selmeld = s.selmeld;
  t.turncount = s.turncount;
  return t;
}

// The move the seat played last in this turn, read back from its memory.
TZug lastmove(int32_t seat) {
  const THand& m = memory(seat, LASTMOVEENTRY);
  TZug z;
  if (m.anz == 0) return z;
  if (m.k[1].t != 0) {
    z.anlegen = 1;
    handaddk(z.karten, m.k[1]);
    z.ziel = m.k[1].pos;
    return z;
  }
  for (int32_t i = 2; i <= m.anz; ++i) handaddk(z.karten, m.k[i]);
  return z;
}

// A new turn forgets the refused moves; a meld decision that finds the hand as it was when its last
// move went out knows the table refused that move, and never offers it again in this turn.
void noterefusals(int32_t seat, const TKiTurn& t, TKiRefused& refused) {
  THand& last = memory(seat, LASTMOVEENTRY);
  if (t.substate == SUBDRAW) {
    refused.list = THand{};
    last = THand{};
    return;
  }
  if (t.substate != SUBMELD || last.anz == 0) return;
  if (counter(seat, kcHandAtMove) == t.hand.anz) refused.add(lastmove(seat));
  last = THand{};
}

void rememberplay(int32_t seat, const TKiTurn& t, const TKiTurnAnswer& a, TRommeState& s) {
  if (a.plannedset && seat <= ROMMESEATS) s.kiplanned[seat] = a.planned;
  if (a.danger >= 0) setcounter(seat, kcDanger, a.danger);
  if (t.substate == SUBDRAW) {
    const bool takes = !a.actions.empty() && a.actions[0].kind == KINDTABLE && a.actions[0].res_i == DISCARDSTACK;
    setcounter(seat, kcTakenRank, takes ? t.top.t : 0);
    setcounter(seat, kcTakenSuit, takes ? t.top.f : 0);
    setcounter(seat, kcTurns, t.ownturns + 1);
  }
  if (t.substate != SUBMELD) return;
  // The played move is the selection followed by a lay-off or a laying-out.
  const bool nomove = a.actions.size() != 2 || (a.actions[1].kind == KINDCHOICE && a.actions[1].res_ii == CHOICENOMORE);
  if (nomove) return;
  TZug z;
  z.karten = a.actions[0].hand;
  z.anlegen = a.actions[1].kind == KINDTABLE ? 1 : 0;
  z.ziel = a.actions[1].res_ii;
  THand remembered;
  TKiRefused{remembered}.add(z);
  memory(seat, LASTMOVEENTRY) = remembered;
  setcounter(seat, kcHandAtMove, t.hand.anz);
}

} // namespace

int32_t rommekiLevel(int32_t seat) {
  if (seat == 1 || !cg || seat < 1 || seat > MAXSEATS) return KIPRO;
  return std::clamp(cg->gs.seatsettings[seat][TTableRec::STRENGTH], KIBEGINNER, KIPRO);
}

void rommeki_step() {
  if (!cg || !::k12 || cg->gs.phase != PLAYPHASE) return;
  const int32_t seat = cg->gs.akspieler;
  if (seat < 1 || seat > anzspieler) return;
  TRommeState s = rommeLoadState(cg->gs.romme);
  const TKiTurn t = liveturn(s, seat);
  rommeStoreState(cg->gs.romme, s);
  TKiRefused refused{memory(seat, 0)};
  noterefusals(seat, t, refused);
  const TKiDice dice;
  const TKiTurnAnswer a = rommekiTurn(t, &refused, dice);
  s = rommeLoadState(cg->gs.romme);
  rememberplay(seat, t, a, s);
  rommeStoreState(cg->gs.romme, s);
  if (!a.warning.empty()) framework::achtung(a.warning);
  if (a.comment > 0) rommeComment(a.comment);
  for (const TKiAction& act : a.actions) cg->input(act.kind, act.res_i, act.res_ii, act.withhand ? &act.hand : nullptr);
}

} // namespace games
