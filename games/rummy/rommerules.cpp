/*
 * Evaluates card lists for two rummy games: it tests melds, resolves Jokers, orders hands,
 * searches for the least deadwood and scores deals. Lists count from 1, and a position of 0 means
 * not found. Ranks first become natural places and then suit keys; getdif measures distance on
 * these keys, the run test builds on getdif, and the meld test serves the selection, the lay-offs
 * and the deadwood search. That search lists the valid melds of a hand once and then picks the
 * best split through a memo. The functions keep no state between calls; rommeSetSortKeys is the
 * one that writes to shared tables.
 */
#include "games/rummy/rommerules.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "cardtable/skat_1.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t ACEPOINTS = 11, FACEPOINTS = 10;
// Suit keys: one stride of ranks per suit; Gin Rummy needs one more place for its low Ace.
constexpr int32_t DEZODSTRIDE = 13, GINSTRIDE = 14;
// Serves both as the modulus for stepping round the ranks and as the longest run the deadwood
// search builds.
constexpr int32_t RANKCYCLE = 13;

int32_t stride(bool ginrummy) { return ginrummy ? GINSTRIDE : DEZODSTRIDE; }
// Above every card of the suit keys, so Jokers lead a hand that is sorted highest first.
int32_t jokerkey(bool ginrummy) { return 4 * stride(ginrummy) + 1; }
int32_t jokercount(const THand& h) { return handcountt(h, rkJoker); }
// getdif answers 0 for a card that fails this range, and the sequence test accepts 1 or 2, so such
// a card cannot join a run.
bool validcard(const TCard& c) { return c.f >= 1 && c.f <= 4 && c.t >= 1 && c.t <= 15; }

// Walks the cycle, so Ace plus one is 2 again. A Joker or 0 turns to 0 at the first step and stays
// 0.
int32_t stepped(int32_t rank, int32_t steps, bool up) {
  for (int32_t i = 0; i < steps; ++i) rank = up ? rommeRankAbove(rank) : rommeRankBelow(rank);
  return rank;
}

// Jokers are left out of the comparison, since two of them do not make a repeated card.
bool hasduplicate(const THand& m) {
  for (int32_t i = 1; i <= m.anz; ++i)
    for (int32_t j = i + 1; j <= m.anz; ++j)
      if (!rommeIsJoker(m.k[i]) && samecard(m.k[i], m.k[j])) return true;
  return false;
}

// Answers 0 for an empty list and for one made of Jokers; the run and group tests refuse both on
// that answer.
int32_t firstnonjoker(const THand& m) {
  for (int32_t i = 1; i <= m.anz; ++i)
    if (!rommeIsJoker(m.k[i])) return i;
  return 0;
}

// One pair (i, i + 1) of the sequence test of a run.
bool sequencepair(const THand& m, int32_t i, const TRommeOptions& o) {
  const bool first = i == 1;
  const TCard& a = m.k[i];
  const TCard& b = m.k[i + 1];
  if (rommeIsJoker(a)) return !first || b.t != rkTwo; // a Joker before a 2 is refused
  // The pair in front of a Joker checks the whole gap, here i to i + 2: 5-Joker-7 has distance 2
  // and passes, 5-Joker-8 has 3 and fails. The following pair, which starts with the Joker, can
  // therefore simply answer true.
  if (rommeIsJoker(b)) {
    // A Joker between two cards stands for exactly the one rank between them.
    if (i + 2 <= m.anz) return getdif(a, m.k[i + 2], first, o) == 2;
    // A Joker that closes the run needs a rank above its neighbour, and above the Ace there is one
    // round the corner alone.
    return a.t != rkAce || o.aroundcorner;
  }
  return getdif(a, b, first, o) == 1;
}

int32_t plainpoints(const THand& h, const TRommeOptions& o) {
  int32_t s = 0;
  for (int32_t i = 1; i <= h.anz; ++i) s += rommeCardPoints(h.k[i].t, o);
  return s;
}

// Points of a list whose Jokers are resolved: an Ace opening A-2 counts 1.
int32_t resolvedpoints(const THand& r, const TRommeOptions& o) {
  int32_t s = plainpoints(r, o);
  // plainpoints has already counted the Ace as 11, so 10 come off: A-2-3 gives 16 - 10 = 6. In
  // Q-K-A the Ace keeps its 11.
  if (r.anz >= 2 && r.k[1].t == rkAce && r.k[2].t == rkTwo) s -= ACEPOINTS - 1;
  return s;
}

// Gives each Joker the highest suit code the group lacks. The list is changed in place, so a
// second Joker sees the first one's new card and takes another suit. If all four suits are there,
// the Joker keeps its own.
void resolvegroup(THand& r, int32_t rank) {
  for (int32_t i = 1; i <= r.anz; ++i) {
    if (!rommeIsJoker(r.k[i])) continue;
    uint8_t suit = r.k[i].f;
    for (int32_t f = 4; f >= 1; --f)
      if (!handhask(r, makecard(rank, f))) {
        suit = uint8_t(f);
        break;
      }
    r.k[i].t = uint8_t(rank);
    r.k[i].f = suit;
  }
}

// Direction of a run from its first two real cards: +1 ascending, -1 descending, 0 unknown.
int32_t rundirection(const THand& r) {
  int32_t p = 0;
  for (int32_t i = 1; i <= r.anz; ++i) {
    if (rommeIsJoker(r.k[i])) continue;
    if (p == 0) {
      p = i;
      continue;
    }
    // The distance in places counts the Jokers between the two cards: in 5-Joker-7 it is 2, and
    // two steps up from 5 give 7, so the run ascends.
    const int32_t d = i - p;
    if (stepped(r.k[p].t, d, true) == r.k[i].t) return 1;
    if (stepped(r.k[p].t, d, false) == r.k[i].t) return -1;
    return 0;
  }
  return 0;
}

// Works from left to right and prefers the left neighbour, so a Joker just resolved serves as the
// real neighbour of the next one. In 5-Joker-Joker the first becomes 6 and the second 7.
void resolverun(THand& r, int32_t direction, uint8_t suit) {
  const bool up = direction > 0;
  for (int32_t i = 1; i <= r.anz; ++i) {
    if (!rommeIsJoker(r.k[i])) continue;
    int32_t rank = rkJoker;
    if (i > 1 && !rommeIsJoker(r.k[i - 1]))
      rank = up ? rommeRankAbove(r.k[i - 1].t) : rommeRankBelow(r.k[i - 1].t);
    else if (i < r.anz && !rommeIsJoker(r.k[i + 1]))
      rank = up ? rommeRankBelow(r.k[i + 1].t) : rommeRankAbove(r.k[i + 1].t);
    // Neither neighbour is a real card, as for the first of two Jokers that open the list. It
    // keeps rank 14.
    if (rank == rkJoker) continue;
    r.k[i].t = uint8_t(rank);
    r.k[i].f = suit;
  }
}

bool allsamerank(const THand& m) {
  const int32_t p = firstnonjoker(m);
  for (int32_t i = 1; i <= m.anz; ++i)
    if (!rommeIsJoker(m.k[i]) && m.k[i].t != m.k[p].t) return false;
  return true;
}

// The lone Joker of a meld tried at the low and at the high end of the rest; the better valid
// arrangement wins. Answers the points of the best one.
int32_t bestend(const THand& meld, int32_t current, THand& best, const TRommeOptions& o) {
  // With the Joker out, both ends are rebuilt from real cards, so the inner rommeMeldValue call
  // finds no Joker and does not come back here. Joker-7-8 enters with 6 + 7 + 8 = 21; the high end
  // 7-8-9 gives 24 and wins. For a Joker in a gap, as in 7-Joker-9, both trials fail the meld test
  // and the incoming value stands.
  THand rest = meld;
  const int32_t j = handlastt(rest, rkJoker);
  handdeli(rest, j);
  if (rest.anz == 0) return current;
  // The suit comes from a card beside the Joker: the second card if the Joker leads, otherwise the
  // first.
  const uint8_t suit = j == 1 ? meld.k[2].f : meld.k[1].f;
  rommeSortMeld(rest, o);
  THand low = rest;
  handinsertk(low, makecard(rommeRankBelow(rest.k[1].t), suit), 1);
  THand high = rest;
  handaddk(high, makecard(rommeRankAbove(rest.k[rest.anz].t), suit));
  for (const THand* h : {&low, &high}) {
    if (!rommeIsValidMeld(*h, o)) continue;
    const int32_t v = rommeMeldValue(*h, false, false, o);
    // Strictly greater, so best is left untouched unless an end really improves on the value
    // passed in.
    if (v > current) {
      current = v;
      best = *h;
    }
  }
  return current;
}

} // namespace

TRommeOptions rommeDezodOptions() {
  TRommeOptions o;
  o.jokervalue = 20;
  o.posscore = true;
  return o;
}

TRommeOptions rommeGinOptions() {
  TRommeOptions o;
  o.ginrummy = true;
  o.jokervalue = 0;
  o.layoffothers = true;
  o.layoffknock = true;
  return o;
}

bool rommeIsJoker(const TCard& c) { return c.t == rkJoker; }

// The Jokers to come enter both the count and the total, so the division sees the real cards
// alone. Two Jokers among five cards leave three others, which carry 3 / 2 = 1 Joker, so there is
// a surplus.
bool rommeSurplusJokers(const THand& cards, int32_t extra) {
  int32_t jokers = extra;
  for (int32_t i = 1; i <= cards.anz; ++i) jokers += rommeIsJoker(cards.k[i]) ? 1 : 0;
  constexpr int32_t OWNCARDS = 2;
  return jokers > 0 && jokers > (cards.anz + extra - jokers) / OWNCARDS;
}

int32_t rommeCardPoints(int32_t rank, const TRommeOptions& o) {
  switch (rank) {
  case rkSeven: return 7;
  case rkEight: return 8;
  case rkNine: return 9;
  case rkTen: case rkJack: case rkQueen: case rkKing: return FACEPOINTS;
  case rkAce: return ACEPOINTS;
  case rkJoker: return o.jokervalue;
  // The codes of 2 to 6 are consecutive, so the offset gives the pips: a 5 has code 12, and 12 - 9
  // + 2 = 5. A code outside the cycle counts 0.
  default: return rank >= rkTwo && rank <= rkSix ? rank - rkTwo + 2 : 0;
  }
}

// The rank codes do not follow card order (the Ten comes after the King), so they must pass
// through this table before they are compared or stepped. A Joker or an unknown code answers 0,
// which callers take as no place.
int32_t rommeNaturalPlace(int32_t rank) {
  static constexpr int32_t places[] = {0, 6, 7, 8, 10, 11, 12, 9, 13, 1, 2, 3, 4, 5};
  return rank >= 1 && rank <= rkSix ? places[rank] : 0;
}

namespace {
// Ranks by natural place 1..13.
constexpr int32_t rankatplace[] = {0, rkTwo, rkThree, rkFour, rkFive, rkSix, rkSeven, rkEight,
                                   rkNine, rkTen, rkJack, rkQueen, rkKing, rkAce};
} // namespace

// The Ace at place 13 gives 13 % 13 + 1 = 1, the 2.
int32_t rommeRankAbove(int32_t rank) {
  const int32_t n = rommeNaturalPlace(rank);
  return n == 0 ? 0 : rankatplace[n % RANKCYCLE + 1];
}

// Adding the cycle before subtracting keeps the modulus from going negative: the 2 at place 1
// gives 12 % 13 + 1 = 13, the Ace.
int32_t rommeRankBelow(int32_t rank) {
  const int32_t n = rommeNaturalPlace(rank);
  return n == 0 ? 0 : rankatplace[(n + RANKCYCLE - 2) % RANKCYCLE + 1];
}

bool rommeFollows(int32_t a, int32_t b) {
  if (a == rkJoker || a == 0) return b != 0;
  return b != 0 && rommeRankAbove(a) == b;
}

// Suit 4 has the lowest keys. A 5 (place 4) of suit 3 gets 13 + 4 = 17 in Dezod. In Gin Rummy the
// King of suit 4 has 12 and the Ace of suit 3 has 14, so the two are never one apart.
int32_t rommeSuitKey(const TCard& c, bool ginrummy) {
  if (rommeIsJoker(c)) return jokerkey(ginrummy);
  const int32_t n = ginrummy && c.t == rkAce ? 0 : rommeNaturalPlace(c.t);
  return (4 - c.f) * stride(ginrummy) + n;
}

int32_t rommeHandKey(const TCard& c, bool ginrummy, bool byrank) {
  if (!byrank) return rommeSuitKey(c, ginrummy);
  if (rommeIsJoker(c)) return jokerkey(ginrummy);
  // Gives -1 to -4, below the lowest 2, whose key is 0, so the four Aces close a hand that is
  // sorted by rank with the highest first.
  if (ginrummy && c.t == rkAce) return -c.f;
  return (4 - c.f) + 4 * (rommeNaturalPlace(c.t) - 1);
}

// The Joker gets its key under all four suit codes, because a Joker carries a suit code too and is
// looked up by it.
void rommeFillSortKeys(bool ginrummy, bool byrank, TPrlTab& handkeys, TPrlTab& suitkeys) {
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= rkJoker; ++t) {
      const TCard c = makecard(t, f);
      suitkeys[f][t] = rommeSuitKey(c, ginrummy);
      handkeys[f][t] = rommeHandKey(c, ginrummy, byrank);
    }
}

void rommeSetSortKeys(bool ginrummy, bool byrank) { rommeFillSortKeys(ginrummy, byrank, prltab, prltab0); }

int32_t getdif(const TCard& a, const TCard& b, bool first, const TRommeOptions& o) {
  if (!validcard(a) || !validcard(b)) return 0;
  // By its key the Dezod Ace lies twelve above the 2 of its suit, so A-2 would measure -12. These
  // cases replace that by the low reading. They look at ranks alone; rommeIsRun compares the suits
  // before it asks.
  const bool acelow = first || o.aroundcorner;
  if (a.t == rkAce && b.t == rkTwo && acelow) return 1;
  if (a.t == rkAce && b.t == rkThree && acelow) return 2;
  if (a.t == rkKing && b.t == rkTwo && o.aroundcorner) return 2;
  return rommeSuitKey(b, o.ginrummy) - rommeSuitKey(a, o.ginrummy);
}

// Tests suit, repeats and sequence but not the length, which is left to rommeIsValidMeld. The
// order of the cards matters: an unsorted list fails at its first bad pair.
bool rommeIsRun(const THand& m, const TRommeOptions& o) {
  const int32_t p = firstnonjoker(m);
  if (p == 0) return false;
  for (int32_t i = 1; i <= m.anz; ++i)
    if (!rommeIsJoker(m.k[i]) && m.k[i].f != m.k[p].f) return false;
  // A run holds every rank once, whatever the option for groups says.
  if (hasduplicate(m)) return false;
  for (int32_t i = 1; i < m.anz; ++i)
    if (!sequencepair(m, i, o)) return false;
  // The low Ace of Gin Rummy may open a run but not close one.
  return !(o.ginrummy && m.anz >= 2 && m.k[m.anz].t == rkAce);
}

// Jokers count toward the length, so without double suits four real cards leave no room for a
// Joker.
bool rommeIsGroup(const THand& m, const TRommeOptions& o) {
  if (firstnonjoker(m) == 0 || !allsamerank(m)) return false;
  constexpr int32_t SUITS = 4;
  return o.dupsuits || m.anz <= SUITS;
}

bool rommeIsValidMeld(const THand& m, const TRommeOptions& o) {
  if (jokercount(m) > 1 || m.anz < 3) return false;
  if (!o.dupsuits && hasduplicate(m)) return false;
  return rommeIsRun(m, o) || rommeIsGroup(m, o);
}

// The minimum is measured with the Joker at its better end, so Joker-7-8 counts 24 here and not
// 21. In Gin Rummy the shape test alone decides.
bool rommeIsValidMeldFor(const THand& m, const TRommeOptions& o, bool haslaid, bool musthavelaid, bool skipminimum) {
  if (!rommeIsValidMeld(m, o)) return false;
  if (haslaid || skipminimum || o.ginrummy) return true;
  return !musthavelaid && rommeMeldValue(m, false, false, o) >= o.firstmeldmin;
}

// The group test must come first: with a single real card the ranks all agree, and a direction
// needs two of them. So 7 with two Jokers is read as a group of 7s.
THand rommeResolveJokers(const THand& meld, const TRommeOptions&) {
  THand r = meld;
  const int32_t p = firstnonjoker(r);
  if (p == 0 || jokercount(r) == 0) return r;
  if (allsamerank(r)) {
    resolvegroup(r, r.k[p].t);
    return r;
  }
  const int32_t d = rundirection(r);
  if (d != 0) {
    resolverun(r, d, r.k[p].f);
    return r;
  }
  // No order among the real cards: the Joker stands for the last of them.
  int32_t last = p;
  for (int32_t i = 1; i <= r.anz; ++i)
    if (!rommeIsJoker(r.k[i])) last = i;
  for (int32_t i = 1; i <= r.anz; ++i)
    if (rommeIsJoker(r.k[i])) r.k[i] = makecard(r.k[last].t, r.k[last].f);
  return r;
}

int32_t rommeMeldValue(const THand& meld, bool rawjokers, bool oneend, const TRommeOptions& o) {
  if (rawjokers) return plainpoints(meld, o);
  THand r = rommeResolveJokers(meld, o);
  const int32_t jokers = jokercount(meld);
  const bool resolved = jokers > jokercount(r);
  int32_t v = resolvedpoints(r, o);
  // The search for a better end is meant for one Joker that found a card to stand for. With more
  // Jokers, or with oneend set, the value follows the places the cards lie in.
  if (!oneend && resolved && meld.anz > 2 && jokers == 1) v = bestend(meld, v, r, o);
  return v;
}

// Jokers have the highest key and end up last. Round the corner, the first break in the ranks
// becomes the new start: 2-3-Q-K-A breaks after the 3 and turns into Q-K-A-2-3.
void rommeSortMeld(THand& m, const TRommeOptions& o) {
  std::stable_sort(&m.k[1], &m.k[1] + m.anz, [&](const TCard& a, const TCard& b) {
    return rommeSuitKey(a, o.ginrummy) < rommeSuitKey(b, o.ginrummy);
  });
  if (m.anz < 2 || !o.aroundcorner) return;
  for (int32_t i = 1; i < m.anz; ++i) {
    const TCard& a = m.k[i];
    const TCard& b = m.k[i + 1];
    // Equal ranks are no break, so a group keeps its order.
    if (rommeIsJoker(a) || rommeIsJoker(b) || b.t == a.t || rommeRankAbove(a.t) == b.t) continue;
    // The end of the rotation leaves out the Jokers, which stay behind the real cards.
    std::rotate(&m.k[1], &m.k[i + 1], &m.k[1] + m.anz - jokercount(m));
    return;
  }
}

// --- the human's selection ---------------------------------------------------------------------

namespace {

// Round the corner: a selection of the ranks about the Ace that the Jokers can close up turns to
// start after its widest gap.
bool turncorner(THand& h, int32_t jokers, const TRommeOptions& o) {
  // Expects a sorted list without its Jokers. It must hold low and high cards, and of 2, King and
  // Ace at most as many may be lacking as there are Jokers: 2-Q-K with one Joker passes and turns
  // to Q-K-2, where placejoker then fills the Ace's place.
  const bool low = handhast(h, rkTwo) || handhast(h, rkThree);
  const bool high = handhast(h, rkKing) || handhast(h, rkQueen);
  const int32_t d = low && high ? handhast(h, rkTwo) + handhast(h, rkKing) + handhast(h, rkAce) : 0;
  if (d < 3 - jokers) return false;
  for (int32_t i = 1; i < h.anz; ++i)
    if (getdif(h.k[i], h.k[i + 1], false, o) > jokers + 1) {
      std::rotate(&h.k[1], &h.k[i + 1], &h.k[1] + h.anz);
      return true;
    }
  return false;
}

// A gap of one rank comes first, since the cards would not form a run without it. With no such gap
// the Joker goes to an end.
void placejoker(THand& h, const TCard& joker, const TRommeOptions& o) {
  for (int32_t i = 1; i < h.anz; ++i)
    if (getdif(h.k[i], h.k[i + 1], i == 1, o) == 2) {
      handinsertk(h, joker, i + 1);
      return;
    }
  THand front = h, back = h;
  handinsertk(front, joker, 1);
  handaddk(back, joker);
  if (!o.aroundcorner) {
    // Nothing follows the Ace unless runs go round the corner, so beside K-A the Joker has to go
    // in front and stand for the Queen.
    const bool kingace = h.anz == 2 && handhast(h, rkKing) && handhast(h, rkAce);
    h = kingace ? front : back;
    return;
  }
  // oneend is set so that each arrangement is valued with the Joker where it lies; otherwise both
  // would be raised to the better end and compare equal. Q-K gives 30 with the Joker in front and
  // 31 behind, so it goes behind, as it does on a tie.
  h = rommeMeldValue(front, false, true, o) > rommeMeldValue(back, false, true, o) ? front : back;
}

} // namespace

THand rommeArrangeSelection(const THand& selected, const TRommeOptions& o) {
  THand sorted = selected;
  std::stable_sort(&sorted.k[1], &sorted.k[1] + sorted.anz, [&](const TCard& a, const TCard& b) {
    return rommeSuitKey(a, o.ginrummy) < rommeSuitKey(b, o.ginrummy);
  });
  const int32_t jokers = jokercount(sorted);
  // A meld takes one Joker at most, so there is no arrangement to look for.
  if (jokers > 1) return sorted;
  THand h = sorted;
  handdelt(h, rkJoker);
  // In Dezod the sort leaves the Ace last, and the run A-2-3 needs it first. With two Aces the
  // selection is left as sorted.
  if (handcountt(h, rkAce) == 1 && (handhast(h, rkTwo) || handhast(h, rkThree))) {
    const int32_t a = handlastt(h, rkAce);
    const TCard ace = handdeli(h, a);
    handinsertk(h, ace, 1);
  }
  if (o.aroundcorner) {
    // Starts again from the sorted cards, because h may already have its Ace in front, while the
    // turn needs it next to the King: 2-3-Q-K-A becomes Q-K-A-2-3.
    THand turned = sorted;
    handdelt(turned, rkJoker);
    if (turncorner(turned, jokers, o)) h = turned; // the Ace stays where the corner puts it
  }
  if (jokers == 1) placejoker(h, sorted.k[handlastt(sorted, rkJoker)], o);
  return h;
}

bool rommeCanShift(const THand& selected, int32_t count, bool right) {
  if (selected.anz == 0) return false;
  int32_t lo = selected.k[1].pos, hi = lo;
  for (int32_t i = 1; i <= selected.anz; ++i) lo = std::min<int32_t>(lo, selected.k[i].pos), hi = std::max<int32_t>(hi, selected.k[i].pos);
  // Places that are all different form one block exactly when their span equals their number: 3
  // and 5 span three places for two cards and are refused.
  if (hi - lo + 1 != selected.anz) return false; // not one block
  return right ? hi < count : lo > 1;
}

double rommeUnseenShare(const THand& pool, int32_t suit, int32_t rank, int32_t notsuit1, int32_t notsuit2,
                        bool nojokers) {
  // An empty pool would divide by zero below, so its share is 0.
  if (pool.anz == 0) return 0;
  int32_t matches = 0;
  for (int32_t i = 1; i <= pool.anz; ++i) {
    const TCard& c = pool.k[i];
    const bool fits = (suit <= 0 || c.f == suit) && (rank <= 0 || c.t == rank) && (notsuit1 == 0 || c.f != notsuit1) &&
                      (notsuit2 == 0 || c.f != notsuit2);
    matches += fits || (rommeIsJoker(c) && !nojokers);
  }
  return double(matches) / double(pool.anz);
}

// --- hand order ---------------------------------------------------------------------------------

namespace {

// b is the next higher card after a; in Gin Rummy the Ace is low only.
bool follows(int32_t a, int32_t b, bool ginrummy) {
  if (ginrummy && a == rkKing && b == rkAce) return false;
  return rommeFollows(a, b);
}

// One relation between neighbours, its weight, and the sort entries it counts for.
struct TInsertWeight {
  int32_t relation, weight;
  bool forauto, forsuit, forrank;
};
// A descending neighbour weighs twice an ascending one, which suits hands that are held highest
// card first.
constexpr TInsertWeight insertweights[] = {
    {relSameSuit, 2, true, true, false},
    {relSameRank, 10, true, false, true},
    {relDown, 20, true, true, false},
    {relUp, 10, true, true, false},
};
enum : int32_t { entAuto = 1, entSuit = 2, entRank = 3, entLeft = 4, entRight = 5 };

// Adds the run score at every place, so long chains gain more than their length: two links in a
// row give 2 + 4 = 6, two separate links 2 + 2 = 4. This draws a card to the end of an existing
// chain.
int32_t insertscore(const THand& h, int32_t entry, bool ginrummy) {
  int32_t s = 0;
  for (const TInsertWeight& w : insertweights) {
    const bool on = (entry == entAuto && w.forauto) || (entry == entSuit && w.forsuit) ||
                    (entry == entRank && w.forrank);
    if (!on) continue;
    for (int32_t p = 1; p <= h.anz; ++p) s += w.weight * rommeRunScore(w.relation, h, p, ginrummy);
  }
  return s;
}

} // namespace

// relDown is relUp with the two cards exchanged, so the low Ace of Gin Rummy is handled in one
// place, in follows.
bool rommeNeighbourRel(int32_t relation, const TCard& l, const TCard& r, bool ginrummy) {
  switch (relation) {
  case relSameSuit: return l.f == r.f;
  case relAny: return true;
  case relSameRank: return l.t == r.t;
  case relDown: return l.f == r.f && follows(r.t, l.t, ginrummy);
  case relUp: return l.f == r.f && follows(l.t, r.t, ginrummy);
  default: return false;
  }
}

// Counts the unbroken links that end at position, going left, and doubles them. A position beyond
// the hand is cut to its last card, and the first card scores 0.
int32_t rommeRunScore(int32_t relation, const THand& hand, int32_t position, bool ginrummy) {
  int32_t n = 0;
  for (int32_t p = std::min<int32_t>(position, hand.anz); p >= 2; --p) {
    if (!rommeNeighbourRel(relation, hand.k[p - 1], hand.k[p], ginrummy)) break;
    ++n;
  }
  return 2 * n;
}

int32_t rommeSortEntry(bool ginrummy, int32_t pageentry) {
  if (!ginrummy) return pageentry;
  return pageentry == 2 ? entRank : entSuit;
}

// Tries each place on a copy and keeps the best score. By suit, a Jack joining K-Q of its suit
// scores 52 in front, 32 in the middle and 132 at the end, so it goes last. Ties keep the leftmost
// place, and a card that relates to nothing enters at 1.
int32_t rommeInsertPos(const THand& hand, const TCard& card, int32_t entry, bool ginrummy) {
  if (entry == entLeft) return 1;
  if (entry == entRight) return hand.anz + 1;
  if (entry < entAuto || entry > entRank || hand.anz >= HANDMAX) return 1;
  int32_t best = 1, bestscore = 0;
  for (int32_t p = 1; p <= hand.anz + 1; ++p) {
    THand h = hand;
    handinsertk(h, card, p);
    const int32_t s = insertscore(h, entry, ginrummy);
    if (s > bestscore) {
      bestscore = s;
      best = p;
    }
  }
  return best;
}

// --- deadwood -----------------------------------------------------------------------------------

int32_t rommeDeadwood(const THand& list, bool whole, bool knockdiscarded, const TRommeOptions& o) {
  // K-7-2 is 19 points; with the discard still to come the King is taken off and 9 remain. An
  // empty list gives 0.
  const int32_t s = plainpoints(list, o);
  if (whole || knockdiscarded) return s;
  int32_t m = 0;
  for (int32_t i = 1; i <= list.anz; ++i) m = std::max(m, rommeCardPoints(list.k[i].t, o));
  return s - m;
}

namespace {

// The exact least-deadwood search works on the distinct cards of a hand with their counts, so equal
// cards of several packs are never tried twice. A state packs the counts (two bits each) and the
// Jokers left (the top four bits) into one word for the memo.
constexpr int32_t DISTINCTMAX = 28, COUNTMAX = 3, JOKERMAX = 15, JOKERSHIFT = 2 * DISTINCTMAX;

// A meld the hand could lay. Its take has the layout of a state, so laying the meld is one
// subtraction.
struct TCandidate {
  uint64_t take = 0; // the counts it takes, packed like a state
  bool joker = false;
  THand list;        // in meld order; the Joker as rank 14
};

// Finds the split of a hand with the least deadwood. The constructor packs the hand and lists the
// valid melds; solve fills the memo from the full hand and then reads the chosen melds back out of
// it. It holds the options by reference, so they must outlive it.
class TDeadwoodSearch {
public:
  TDeadwoodSearch(const THand& hand, const TRommeOptions& o) : opt(o) {
    for (int32_t i = 1; i <= hand.anz; ++i) enter(hand.k[i]);
    // With two copies of the first card and one of the second the word is 2 + (1 << 2) = 6. The
    // Jokers start at bit 56, above the 28 pairs of bits. The melds are listed after this, since
    // they need the finished counts.
    for (int32_t d = 0; d < int32_t(distinct.size()); ++d) start |= uint64_t(counts[size_t(d)]) << (2 * d);
    start |= uint64_t(jokers) << JOKERSHIFT;
    groups();
    runs();
  }

  // The melds of the best split, in the order the search took them.
  std::vector<THand> solve() {
    best(start);
    std::vector<THand> melds;
    uint64_t s = start;
    // Follows the recorded choices from the full hand. Each state met here was visited by best on
    // the way to its result, so the lookup finds it.
    for (int32_t first = firstcard(s); first >= 0; first = firstcard(s)) {
      const TMemo& m = memo.at(s);
      if (m.choice < 0) {
        // Drops one copy; a second copy of the same card may still enter a meld.
        s -= uint64_t(1) << (2 * first);
        continue;
      }
      melds.push_back(candidates[size_t(m.choice)].list);
      s -= candidates[size_t(m.choice)].take;
    }
    return melds;
  }

private:
  struct TMemo {
    int32_t points;
    int32_t choice; // candidate taken, -1 = the first card stays unmatched
  };

  void enter(const TCard& c) {
    if (rommeIsJoker(c)) {
      if (jokers < JOKERMAX) {
        ++jokers;
        jokercard = makecard(rkJoker, c.f);
        return;
      }
    } else {
      // A fourth copy finds its count full and is not entered as a new card either, since the same
      // card under two indexes would break the lookup in find.
      for (size_t d = 0; d < distinct.size(); ++d)
        if (samecard(distinct[d], c) && counts[d] < COUNTMAX) {
          ++counts[d];
          return;
        }
      if (int32_t(distinct.size()) < DISTINCTMAX && !knowncard(c)) {
        distinct.push_back(makecard(c.t, c.f));
        counts.push_back(1);
        return;
      }
    }
    // Beyond what the search packs: the card stays unmatched.
  }
  bool knowncard(const TCard& c) const {
    return std::any_of(distinct.begin(), distinct.end(), [&](const TCard& d) { return samecard(d, c); });
  }
  static uint64_t count(uint64_t s, int32_t d) { return (s >> (2 * d)) & COUNTMAX; }
  int32_t find(int32_t t, int32_t f) const {
    for (size_t d = 0; d < distinct.size(); ++d)
      if (distinct[d].t == t && distinct[d].f == f) return int32_t(d);
    return -1;
  }

  int32_t firstcard(uint64_t s) const {
    for (int32_t d = 0; d < int32_t(distinct.size()); ++d)
      if (count(s, d) > 0) return d;
    return -1;
  }

  // Every meld the search counts passes the meld test.
  void add(const THand& list, uint64_t take, bool joker) {
    take += joker ? uint64_t(1) << JOKERSHIFT : 0;
    // Melds with the same take leave the same rest, so one arrangement is enough. A take is marked
    // as seen after it passes the test, so an order that fails does not block a later valid one.
    if (seen.count(take) || !rommeIsValidMeld(list, opt)) return;
    seen.insert(take);
    TCandidate c;
    c.take = take;
    c.joker = joker;
    c.list = list;
    candidates.push_back(c);
  }

  // Every choice of copies of one rank's cards, with and without a Joker.
  void groups() {
    for (int32_t t = 1; t < rkJoker; ++t) {
      std::vector<int32_t> ds;
      for (int32_t d = 0; d < int32_t(distinct.size()); ++d)
        if (distinct[size_t(d)].t == t) ds.push_back(d);
      if (ds.empty()) continue;
      std::vector<uint64_t> used(ds.size(), 0);
      groupchoice(ds, used, 0);
    }
  }
  // Sets the number of copies for card i and recurses to the next; at the end the chosen copies
  // form one list. Lists that are too short are turned away in add.
  void groupchoice(const std::vector<int32_t>& ds, std::vector<uint64_t>& used, size_t i) {
    if (i == ds.size()) {
      THand list;
      uint64_t take = 0;
      for (size_t k = 0; k < ds.size(); ++k) {
        for (uint64_t n = 0; n < used[k]; ++n) handaddk(list, distinct[size_t(ds[k])]);
        take += used[k] << (2 * ds[k]);
      }
      add(list, take, false);
      // The Joker needs two real cards beside it, because a meld has three cards and at most one
      // Joker.
      if (jokers > 0 && list.anz >= 2) {
        handaddk(list, jokercard);
        add(list, take, true);
      }
      return;
    }
    const uint64_t most = opt.dupsuits ? uint64_t(counts[size_t(ds[i])]) : 1;
    for (uint64_t n = 0; n <= most; ++n) {
      used[i] = n;
      groupchoice(ds, used, i + 1);
    }
  }

  // Every window of the rank cycle in every suit, each place a held card or the one Joker.
  void runs() {
    for (int32_t f = 1; f <= 4; ++f)
      for (int32_t s = 1; s <= RANKCYCLE; ++s) {
        THand list;
        runstep(f, rankatplace[s], 0, list, 0, false);
      }
  }
  // Offers every length from three on and goes on growing. Windows that pass from the Ace to the 2
  // are built too, and the meld test in add decides whether the options allow them.
  void runstep(int32_t f, int32_t rank, int32_t length, THand& list, uint64_t take, bool joker) {
    if (length >= 3) add(list, take, joker);
    if (length >= RANKCYCLE) return;
    const int32_t d = find(rank, f);
    if (d >= 0) {
      handaddk(list, distinct[size_t(d)]);
      runstep(f, rommeRankAbove(rank), length + 1, list, take + (uint64_t(1) << (2 * d)), joker);
      // Takes the card back, so the next branch starts from the same list.
      --list.anz;
    }
    // Tried even when the card is held, because the Joker may free that card for another meld.
    if (!joker && jokers > 0) {
      handaddk(list, jokercard);
      runstep(f, rommeRankAbove(rank), length + 1, list, take, true);
      --list.anz;
    }
  }

  // Every count must cover what the meld takes; otherwise the subtraction in best would borrow
  // from the next card's bits and spoil the state.
  bool fits(uint64_t s, const TCandidate& c) const {
    if (c.joker && (s >> JOKERSHIFT) == 0) return false;
    for (int32_t d = 0; d < int32_t(distinct.size()); ++d)
      if (count(c.take, d) > count(s, d)) return false;
    return true;
  }

  // Least points left from state s: its first card either stays unmatched or opens a meld.
  int32_t best(uint64_t s) {
    if (auto it = memo.find(s); it != memo.end()) return it->second.points;
    const int32_t first = firstcard(s);
    // Holds as it stands when no real card is left: the Jokers still there cost their value each.
    TMemo m{int32_t(s >> JOKERSHIFT) * opt.jokervalue, -1};
    if (first >= 0) {
      m.points = rommeCardPoints(distinct[size_t(first)].t, opt) + best(s - (uint64_t(1) << (2 * first)));
      for (int32_t i = 0; i < int32_t(candidates.size()); ++i) {
        const TCandidate& c = candidates[size_t(i)];
        if (count(c.take, first) == 0 || !fits(s, c)) continue;
        const int32_t v = best(s - c.take);
        // Strictly less, so on a tie the card stays unmatched or the meld found earlier is kept.
        if (v < m.points) m = {v, i};
      }
    }
    memo[s] = m;
    return m.points;
  }

  const TRommeOptions& opt;
  std::vector<TCard> distinct;
  std::vector<int32_t> counts;
  int32_t jokers = 0;
  TCard jokercard;
  uint64_t start = 0;
  std::vector<TCandidate> candidates;
  std::unordered_set<uint64_t> seen;
  std::unordered_map<uint64_t, TMemo> memo;
};

// The cards of a list, taken from the hand with their positions.
THand withpositions(const THand& list, THand& pool) {
  THand out;
  for (int32_t i = 1; i <= list.anz; ++i) {
    // Each card found leaves the pool at once, so two equal cards of a meld get two different
    // places. Any Joker of the hand can serve for the one in the list.
    int32_t p = rommeIsJoker(list.k[i]) ? handlastt(pool, rkJoker) : handposk(pool, list.k[i]);
    if (p == 0) continue;
    handaddk(out, pool.k[p]);
    handdeli(pool, p);
  }
  return out;
}

} // namespace

TMeldSplit rommeLeastDeadwood(const THand& hand, const TRommeOptions& o) {
  TMeldSplit split;
  split.melds = TDeadwoodSearch(hand, o).solve();
  // The search knows cards by rank and suit; hand them back as the hand's own cards.
  THand pool = hand;
  for (THand& m : split.melds) m = withpositions(m, pool);
  split.rest = pool;
  // Counted from the cards really left over and not from the search, so cards beyond what the
  // search could pack are included.
  split.points = plainpoints(pool, o);
  return split;
}

// A place outside the hand discards nothing and values the whole hand.
int32_t ginDeadwoodAfterDiscard(const THand& hand, int32_t place, const TRommeOptions& o) {
  THand h = hand;
  if (place >= 1 && place <= h.anz) handdeli(h, place);
  return rommeLeastDeadwood(h, o).points;
}

int32_t ginBestDiscardDeadwood(const THand& hand, const TRommeOptions& o, int32_t* place) {
  // The start value lies above any hand's points, so the first discard tried is taken; after that
  // a tie keeps the earlier place. An empty hand answers 0 points at place 0.
  int32_t best = hand.anz == 0 ? 0 : INT32_MAX, at = 0;
  for (int32_t p = 1; p <= hand.anz; ++p) {
    bool seen = false;
    for (int32_t q = 1; q < p && !seen; ++q) seen = samecard(hand.k[q], hand.k[p]);
    if (seen) continue; // an equal card leaves the same rest
    const int32_t v = ginDeadwoodAfterDiscard(hand, p, o);
    if (v < best) {
      best = v;
      at = p;
    }
  }
  if (place) *place = at;
  return best;
}

// --- lay-off and knock --------------------------------------------------------------------------

bool rommeMayLayOffOthers(const TRommeOptions& o, bool layoffstage, bool knockerhasnocards) {
  if (!o.ginrummy) return o.layoffothers;
  return layoffstage && knockerhasnocards ? o.layoffgin : o.layoffknock;
}

int32_t ginKnockLimit(const TRommeOptions& o, const TCard& upcard) {
  constexpr int32_t KNOCKLIMIT = 10;
  // With Oklahoma a 5 as upcard sets the limit to 5. While there is no upcard (rank 0) the limit
  // stays at 10.
  return o.oklahoma && upcard.t != 0 ? rommeCardPoints(upcard.t, o) : KNOCKLIMIT;
}

bool ginMayKnock(int32_t deadwood, int32_t knocklimit) { return deadwood <= knocklimit; }

// --- scoring ------------------------------------------------------------------------------------

bool rommeIsHandDeal(int32_t cardsatturnstart) {
  constexpr int32_t HANDDEALCARDS = 13;
  return cardsatturnstart >= HANDDEALCARDS;
}

// In a hand deal, 40 laid points of the seat that went out count 80: against 50 it wins with
// roHandWin, against 90 the other seat wins with roHandOther.
TRommeDealScore rommeScorePositive(int32_t seats, const TSeatPoints& laid, int32_t wentout, bool handdeal) {
  TRommeDealScore r;
  handdeal = handdeal && wentout != 0;
  r.doubled = handdeal;
  r.winner = 1;
  for (int32_t s = 1; s <= seats; ++s) {
    r.points[size_t(s)] = laid[size_t(s)] * (handdeal && s == wentout ? 2 : 1);
    if (r.points[size_t(s)] > r.points[size_t(r.winner)]) r.winner = s;
  }
  r.outcome = wentout == 0 ? roNoMoreLays : !handdeal ? roWin : r.winner == wentout ? roHandWin : roHandOther;
  return r;
}

// The seat that went out keeps 0, and nobody's loss can beat that. With wentout 0 the winner is
// found in the loop: hands of 12, 5 and 5 points give -12, -5 and -5, and seat 2 wins as the first
// of the tie.
TRommeDealScore rommeScoreNegative(int32_t seats, const TSeatPoints& handpoints, int32_t wentout, bool handdeal) {
  TRommeDealScore r;
  handdeal = handdeal && wentout != 0;
  r.doubled = handdeal;
  r.winner = wentout;
  r.outcome = wentout == 0 ? roNoMoreLays : handdeal ? roHandWin : roWin;
  const int32_t m = handdeal ? 2 : 1;
  for (int32_t s = 1; s <= seats; ++s) {
    r.points[size_t(s)] = s == wentout ? 0 : -m * handpoints[size_t(s)];
    // A wentout seat further on is compared before its own turn; its points are still 0 from the
    // initialisation, which is also its final score.
    if (r.winner == 0 || r.points[size_t(s)] > r.points[size_t(r.winner)]) r.winner = s;
  }
  return r;
}

namespace {

// May c be laid onto meld in front, at the end or for its Joker (a Joker never for a Joker), by a
// seat that has laid out?
bool fitsmeld(const THand& meld, const TCard& c, const TRommeOptions& o) {
  // With haslaid set the first-meld rule drops out and the shape test remains.
  const auto valid = [&](const THand& m) { return rommeIsValidMeldFor(m, o, true, true, false); };
  THand front = meld, end = meld;
  handinsertk(front, c, 1);
  handaddk(end, c);
  if (valid(front) || valid(end)) return true;
  const int32_t j = rommeIsJoker(c) ? 0 : handlastt(meld, rkJoker);
  THand swapped = meld;
  if (j > 0) swapped.k[j] = c;
  return j > 0 && valid(swapped);
}

// Skips melds without cards, as there is nothing to lay on.
bool fitsanymeld(const THand& cards, const std::vector<THand>& melds, const TRommeOptions& o) {
  for (int32_t i = 1; i <= cards.anz; ++i)
    for (const THand& m : melds)
      if (m.anz > 0 && fitsmeld(m, cards.k[i], o)) return true;
  return false;
}

} // namespace

// A seat without cards has gone out, so the answer is false for it as well as for a seat with
// three or more. The loose cards are tested too, since a later draw could bring one that fits.
bool rommeNoMoreLays(const std::vector<THand>& hands, const THand& loose, const std::vector<THand>& melds,
                     const TRommeOptions& o) {
  constexpr int32_t MOSTCARDS = 2; // with three a seat could lay a meld from four after its draw
  for (const THand& h : hands)
    if (h.anz < 1 || h.anz > MOSTCARDS || fitsanymeld(h, melds, o)) return false;
  return !fitsanymeld(loose, melds, o);
}

// Seats are 1 and 2, so 3 - knocker is the opponent. A knock with 6 against 20 scores 14; 8
// against 8 is an undercut and brings the opponent 0 + 25. The loser's entry stays 0.
TRommeDealScore ginScoreKnock(const TSeatPoints& deadwood, int32_t knocker, bool knockergin) {
  TRommeDealScore r;
  const int32_t other = 3 - knocker;
  const int32_t dk = deadwood[size_t(knocker)], dother = deadwood[size_t(other)];
  if (knockergin || dk < dother) {
    r.winner = knocker;
    r.outcome = knockergin ? roGin : roGinKnock;
    r.difference = dother - dk;
    r.bonus = knockergin ? GINBONUS : 0;
  } else {
    r.winner = other;
    r.outcome = roGinUndercut;
    r.difference = dk - dother;
    r.bonus = UNDERCUTBONUS;
  }
  r.points[size_t(r.winner)] = r.difference + r.bonus;
  return r;
}

// Seat 1 is entered as winner with 0 points, so the outcome is what tells a void deal from a won
// one.
TRommeDealScore ginScoreVoid() {
  TRommeDealScore r;
  r.winner = 1;
  r.outcome = roGinVoid;
  return r;
}

// With negated totals a seat at -120 counts as 120 and has reached a limit of 100.
bool rommeMatchOver(int32_t played, int32_t roundslimit, int32_t pointslimit, const TSeatPoints& totals,
                    int32_t seats, bool negatedtotals) {
  if (roundslimit != NOROUNDSLIMIT && played >= roundslimit) return true;
  if (pointslimit <= 0 || pointslimit == NOROUNDSLIMIT) return false;
  for (int32_t s = 1; s <= seats; ++s)
    if ((negatedtotals ? -totals[size_t(s)] : totals[size_t(s)]) >= pointslimit) return true;
  return false;
}

int32_t ginBonusPoints(int32_t seat, int32_t kind, const TSeatPoints& totals, const std::vector<TSeatPoints>& rows,
                       int32_t pointslimit) {
  const int32_t own = totals[size_t(seat)], other = totals[size_t(3 - seat)];
  switch (kind) {
  case 0: return own;
  case 1:
    // A deal counts as a box for the seat that scored at least one point in it: three such deals
    // give 75.
    return GINBOXBONUS * int32_t(std::count_if(rows.begin(), rows.end(),
                                               [&](const TSeatPoints& r) { return r[size_t(seat)] >= 1; }));
  case 2:
    if (pointslimit > 0) return own >= pointslimit ? GINGAMEBONUS : 0;
    // With no points limit the seat that is not behind gets the bonus, so equal totals give it to
    // both.
    return own >= other ? GINGAMEBONUS : 0;
  case 3: return other == 0 && own > 0 ? GINSHUTOUTBONUS : 0;
  default: return 0;
  }
}

} // namespace games
