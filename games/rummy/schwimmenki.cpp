/*
 * Answers the prompts for computer seats and for automatic moves of seat 1. A turn is gathered
 * into a TSchwimmenKiView, searched first for a swap that reaches 31 and then for the best scored
 * candidate; if no swap is chosen, the seat passes or knocks. A single swap takes two prompts, so
 * the wanted middle card is kept in the seat's entry of the stored state between them. The search
 * functions work only on the view and the random source passed in, while the functions after them
 * read the table.
 */
#include "games/rummy/schwimmenki.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/rummy/schwimmenflow.h"
#include "games/rummy/schwimmenrules.h"

namespace games {

using namespace cardtable;

namespace {

// In tenths like the hand values, so 290 stands for 29 points.
constexpr int32_t KNOCKAT = 290;
constexpr int32_t PROLEVEL = 3;
constexpr int32_t LONGROUNDS = 20; // rounds of turns after which a computer seat knocks

int32_t value(const TSchwimmenKiView& v, const THand& h) { return schwimmenHandValueOf(h, v.pasch); }
// Packs rank and suit into one number, t 8 with f 1 giving 264, so a card can be found again after
// its place has changed.
int32_t cardcode(const TCard& c) { return int32_t(c.t) | int32_t(c.f) << 8; }

THand replaced(THand h, int32_t at, const TCard& c) {
  h.k[at] = c;
  return h;
}

THand without(const THand& h, int32_t at) {
  THand out;
  for (int32_t i = 1; i <= h.anz; ++i)
    if (i != at) out.k[++out.anz] = h.k[i];
  return out;
}

THand with(THand h, const TCard& c) {
  h.k[++h.anz] = c;
  return h;
}

// One move under consideration. value is the mover's hand afterwards, next and others are what the
// following seat and the remaining seats could reach, and adj is value less a penalty for that.
// give is -1 for keeping the hand, 0 for swapping all, otherwise the place of the card given.
struct TCandidate {
  int32_t value = 0, next = 0, others = 0, adj = 0;
  int32_t kind = 0, code = 0, give = -1, take = 1;
};

// The best a seat could hold after taking one card of the middle.
int32_t reach(const TSchwimmenKiView& v, const THand& hand, const THand& middle) {
  int32_t best = 0;
  for (int32_t c = 1; c <= middle.anz; ++c) {
    // A full hand has to give a card for the one it takes, so each place is tried; a shorter hand
    // just gains the card.
    if (hand.anz >= 3)
      for (int32_t i = 1; i <= hand.anz; ++i) best = std::max(best, value(v, replaced(hand, i, middle.k[c])));
    else best = std::max(best, value(v, with(hand, middle.k[c])));
  }
  return best;
}

void potentials(const TSchwimmenKiView& v, const THand& nt, TCandidate& m) {
  // Starts from the worth of the new middle as a whole, so next is set even when the following
  // seat has no turn left.
  m.next = value(v, nt);
  m.others = 0;
  const int32_t after = schwimmenNextSeat(v.mover, v.seats);
  for (int32_t s = 1; s <= v.seats; ++s) {
    if (s == v.mover || !schwimmenStillPlays(s, v.mover, v.seats, v.knocked, v.nachklopf)) continue;
    const int32_t r = reach(v, v.hands[size_t(s)], nt);
    if (s == after) m.next = std::max(m.next, r);
    else m.others = std::max(m.others, r);
  }
}

// Lowers a move that leaves an opponent more than it gains, in positive scoring only. The next
// seat is looked at first: 270 for the mover against 300 for the next seat gives 270 - 155 = 115.
// The other seats count only when the next one cannot do better than the mover.
int32_t adjusted(const TSchwimmenKiView& v, const TCandidate& m, bool keep) {
  int32_t adj = m.value;
  if (!v.posscore || keep) return adj;
  if (m.value < m.next) {
    if (m.next >= 300) adj -= 155;
    else if (m.next >= 290) adj -= 45;
    else if (m.next >= 280) adj -= 15;
  } else if (m.value < m.others) {
    if (m.others >= 305) adj -= 25;
    else if (m.others >= 300) adj -= 5;
  }
  return adj;
}

// The highest level compares the adjusted values, the others the plain ones. At level 1 and below,
// a draw under 0.2 leaves the choice to a coin. The comparison is strict, so among equal moves the
// first one found stays.
bool better(const TSchwimmenKiView& v, const TCandidate& c, const TCandidate& b, double (*random)()) {
  if (v.level >= PROLEVEL) return c.adj > b.adj;
  if (v.level <= 1 && random() < 0.2) return random() < 0.5;
  return c.value > b.value;
}

// Gives a move a number to compare with the seat's history. The pass count is part of it, so the
// same cards after another number of passes give a different code.
int32_t movecode(const TSchwimmenKiView& v, const TCandidate& m) {
  const THand& h = v.hands[size_t(v.mover)];
  const TCard& t = v.middle.k[m.take];
  if (m.give >= 1) {
    const TCard& g = h.k[m.give];
    return m.kind * 10000 + g.t * 1000 + t.t * 100 + g.f + t.t + 33 * v.schiebanz;
  }
  const TCard& t1 = v.middle.k[1];
  return m.kind * 10000 + t1.t * 100 + t1.t + 33 * v.schiebanz;
}

// Builds the hand and the middle as they would be after the move: one card exchanged for g from 1,
// both sets exchanged for g 0, nothing changed for g -1.
TCandidate candidate(const TSchwimmenKiView& v, int32_t g, int32_t t) {
  const THand& h = v.hands[size_t(v.mover)];
  TCandidate m;
  m.give = g, m.take = t;
  THand nh = h, nt = v.middle;
  if (g >= 1) {
    nh = replaced(h, g, v.middle.k[t]);
    nt = with(without(v.middle, t), h.k[g]);
  } else if (g == 0) {
    nh = v.middle;
    nt = h;
  }
  m.value = value(v, nh);
  m.kind = g >= 1 ? 1 : g == 0 ? 2 : 0;
  potentials(v, nt, m);
  m.adj = adjusted(v, m, false);
  // Comes last because movecode reads the kind, give and take set above.
  m.code = movecode(v, m);
  return m;
}

} // namespace

TSchwimmKI schwimmenkiFind31(const TSchwimmenKiView& v) {
  TSchwimmKI r;
  const THand& h = v.hands[size_t(v.mover)];
  // Swapping all is tested first and ends the search; among single swaps a later hit replaces an
  // earlier one.
  if (v.swapall && value(v, v.middle) == SWTHIRTYONE) {
    r.kind = 2;
    r.give = 0;
    return r;
  }
  for (int32_t p = 1; p <= h.anz; ++p)
    for (int32_t q = 1; q <= v.middle.anz; ++q)
      if (value(v, replaced(h, p, v.middle.k[q])) == SWTHIRTYONE) {
        r.kind = 1;
        r.give = p, r.take = q;
        r.givecard = cardcode(h.k[p]), r.takecard = cardcode(v.middle.k[q]);
      }
  return r;
}

TSchwimmKI schwimmenkiEvaluate(const TSchwimmenKiView& v, double (*random)()) {
  TSchwimmKI r;
  const THand& h = v.hands[size_t(v.mover)];
  TCandidate best;
  // The present hand is the mark to beat, without a penalty, so outside the coin a swap has to be
  // strictly better to be chosen.
  best.value = best.adj = value(v, h);
  for (int32_t g = -1; g <= 3; ++g)
    for (int32_t t = 1; t <= 3 && t <= v.middle.anz; ++t) {
      // Keeping the hand and swapping all do not depend on t, so they are tried once, and only
      // when swapping all is allowed.
      if (g <= 0 && (t != 1 || !v.swapall)) continue;
      if (g > h.anz) continue;
      const TCandidate m = candidate(v, g, t);
      if (!better(v, m, best, random)) continue;
      best = m;
      r.kind = m.kind, r.give = g, r.take = t, r.score = m.adj, r.code = m.code;
      r.givecard = g >= 1 ? cardcode(h.k[g]) : 0;
      r.takecard = cardcode(v.middle.k[t]);
    }
  // A seat holding 29 or more in positive scoring keeps its hand.
  if (v.posscore && value(v, h) >= KNOCKAT) r.kind = 0;
  return r;
}

// With four seats there are (32 - 12) / 3 = 6 middles, so the seventh round of nothing but passes
// ends the deal, as do 80 turns.
bool schwimmenkiLongDeal(int32_t stillrounds, int32_t turns, int32_t seats) {
  const int32_t middles = (32 - 3 * seats) / 3; // the sets of three the talon cycles through
  return stillrounds > middles || turns >= LONGROUNDS * seats;
}

namespace {

THand handof(int32_t stack) {
  TSpieler& h = spieler[stack];
  hand_fromdisplay(h);
  return h.hand;
}

TSchwimmenKiView viewnow(const TSchwimmenState& s) {
  TSchwimmenKiView v;
  v.seats = cg->playercount;
  v.mover = cg->gs.akspieler;
  for (int32_t p = 1; p <= v.seats; ++p) v.hands[size_t(p)] = handof(p);
  v.middle = handof(12);
  // Playing for the local seat (its automatic move) the computer plays its best.
  v.level = v.mover == 1 ? PROLEVEL : cg->gs.seatsettings[v.mover][TTableRec::STRENGTH];
  v.pasch = s.pasch, v.swapall = s.swapall, v.posscore = s.posscore, v.knocked = s.geklopft;
  v.nachklopf = s.nachklopf, v.schiebanz = s.schiebanz;
  return v;
}

// Options count from 1. A place the prompt does not have gives 0.
int32_t option(int32_t k) {
  const TPrompt& bl = cg->gs.bl;
  return k >= 1 && k <= bl.optioncount ? bl.optioncodes[k] : 0;
}

// The card is looked up by its code because laying a card down may have shifted the places. If it
// is not found, place 1 is taken so that the prompt still gets an answer.
int32_t middleplace(int32_t code) {
  const THand m = handof(12);
  for (int32_t i = 1; i <= m.anz; ++i)
    if (cardcode(m.k[i]) == code) return i;
  return 1;
}

// Speaks on a gain of at least 3 points, with a lower bar when the card taken is the one laid
// last. Otherwise the card must count 10 or more, and the value passed on is 30 lower: a score of
// 270 is reported as 240. It has to run before the swap is sent, while the middle is unchanged.
void comment(const TSchwimmKI& k, const TSchwimmenState& s, int32_t own) {
  const THand m = handof(12);
  const TCard taken = k.take >= 1 && k.take <= m.anz ? m.k[k.take] : TCard{};
  if (k.take == s.abgelegt && k.score - own >= 30 && k.score >= 250) schwimmenComment(1, cg->gs.akspieler, k.score);
  else if (k.take != s.abgelegt && schwimmenCardPoints(taken) * 10 >= 100 && k.score - own >= 30 && k.score >= 260)
    schwimmenComment(1, cg->gs.akspieler, k.score - 30);
}

void turn(TSchwimmenState& s) {
  const int32_t seat = cg->gs.akspieler;
  const TSchwimmenKiView v = viewnow(s);
  TSchwimmKI& rec = s.ki[seat];
  const TSchwimmKI found = schwimmenkiFind31(v);
  if (found.kind != 0) {
    rec.kind = found.kind, rec.give = found.give, rec.take = found.take;
    rec.givecard = found.givecard, rec.takecard = found.takecard;
    // The following prompt for the middle card reads takecard from the stored state, so the save
    // must precede the input.
    schwimmenSaveState(s);
    if (found.kind == 2) cg->input(controller::akChoice, 0, option(3));
    else cg->input(controller::akHandCard, 0, found.give);
    return;
  }
  const TSchwimmKI e = schwimmenkiEvaluate(v, rnd);
  // Assigning the new result overwrites the whole entry, so the history is set aside first and
  // then written back one turn older.
  const int32_t h1 = rec.hist1, h2 = rec.hist2, h3 = rec.hist3;
  rec = e;
  if (rec.code != 0 && (rec.code == h2 || rec.code == h3)) rec.kind = 0; // the swap of two or three turns ago
  rec.hist3 = h2, rec.hist2 = h1, rec.hist1 = rec.code;
  schwimmenSaveState(s);
  const int32_t own = schwimmenHandValueOf(v.hands[size_t(seat)], v.pasch);
  if (rec.kind == 2) return cg->input(controller::akChoice, 0, option(3));
  if (rec.kind == 1) {
    comment(rec, s, own);
    return cg->input(controller::akHandCard, 0, rec.give);
  }
  // Reached only without a swap. A seat knocks once, from 29 points or when the deal has run long,
  // and passes otherwise.
  const bool knock = !s.geklopft && (own >= KNOCKAT || schwimmenkiLongDeal(s.stillrounds, s.turns, v.seats));
  cg->input(controller::akChoice, 0, knock ? option(2) : option(1));
}

} // namespace

void schwimmenki_step() {
  if (!cg) return;
  TSchwimmenState s = schwimmenState();
  const int32_t seat = cg->gs.akspieler;
  switch (cg->gs.bl.promptcode) {
  case spTakeMiddle: cg->input(controller::akTableCard, 0, middleplace(s.ki[seat].takecard)); break;
  case spDealerChoice: {
    const THand talon = handof(11);
    THand top;
    // The top three are the cards the dealer would get: with 20 in the talon, places 18 to 20.
    // They must be worth more than his hand for the first option to be chosen.
    for (int32_t i = std::max(1, talon.anz - 2); i <= talon.anz; ++i) top.k[++top.anz] = talon.k[i];
    const bool fresh = schwimmenHandValueOf(top, s.pasch) > schwimmenHandValue(seat);
    cg->input(controller::akChoice, 0, fresh ? option(1) : option(2));
    break;
  }
  case spTurn:
  case spTurnAll: turn(s); break;
  default: break;
  }
}

// Nothing needs to be noted between turns, as viewnow reads the hands from the table each time.
void schwimmenki_observe(int32_t, int32_t, int32_t) {}

} // namespace games
