/*
 * Searches a Canasta hand for a turn's melds and lay-offs: the richest move, the smallest move
 * that reaches the first meld's minimum, and the move that goes out. The searches work on copies
 * of the hand and move cards between a pool of unplaced cards and the planned melds, so the side's
 * table stays untouched. Results are TCaMove records with entries numbered from 1, where target 0
 * is a new meld and another target is the table slot of a lay-off. An empty move means that no
 * acceptable one was found. The smallest-move search falls back on the richest-move search when
 * its own attempt fails the checks.
 */
#include "games/rummy/canastasearch.h"

#include <algorithm>
#include <vector>

#include "cardtable/skat_1.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

// ---- The move record ----

namespace {

TCaMoveEntry entryof(const THand& cards, int32_t target) {
  TCaMoveEntry e;
  cardtable::handtohand64(cards, e.cards);
  e.target = int16_t(target);
  return e;
}

// An index from 1 to count overwrites that entry, and any other index, such as 0, appends. Once
// CAMOVEMAX entries are in, an append is dropped without notice.
void place(TCaMove& m, const TCaMoveEntry& e, int32_t index) {
  if (index >= 1 && index <= m.count) {
    m.entries[index] = e;
    return;
  }
  if (m.count >= CAMOVEMAX) return;
  m.entries[++m.count] = e;
}


} // namespace

void caMoveAddMeld(TCaMove& m, const THand& cards, int32_t index) { place(m, entryof(cards, 0), index); }
void caMoveAddLayoff(TCaMove& m, const THand& cards, int32_t target, int32_t index) {
  place(m, entryof(cards, target), index);
}

// Closes the gap by shifting the later entries down, so their indices fall by one. An index
// outside the move changes nothing.
void caMoveDelete(TCaMove& m, int32_t index) {
  if (index < 1 || index > m.count) return;
  for (int32_t i = index; i < m.count; ++i) m.entries[i] = m.entries[i + 1];
  --m.count;
}

void caMoveSwap(TCaMove& m, int32_t a, int32_t b) {
  if (a < 1 || b < 1 || a > m.count || b > m.count) return;
  std::swap(m.entries[a], m.entries[b]);
}

// An index outside the move gives an empty hand, so callers need no range check of their own.
THand caEntryCards(const TCaMove& m, int32_t i) {
  THand h;
  if (i >= 1 && i <= m.count) cardtable::hand64tohand(m.entries[i].cards, h);
  return h;
}

// Must run again after entries change, because points, value and total are stored rather than
// derived on reading. The total adds up card points only. Bonuses go into each entry's value and
// so never help to reach a first meld's minimum.
void caMoveTotals(TCaMove& m, const TCaOptions& o) {
  m.total = 0;
  for (int32_t i = 1; i <= m.count; ++i) {
    const THand h = caEntryCards(m, i);
    m.entries[i].points = int16_t(caCardPoints(h, o));
    m.entries[i].value = int16_t(caMeldValue(h, cvAll, o));
    m.total += m.entries[i].points;
  }
}

// Puts natural single-card lay-offs ahead of wild ones on the same slot by swapping each wild card
// with the last natural behind it. Two wild cards W1, W2 followed by naturals N1, N2 become N2,
// W2, N1, W1 and then N2, N1, W2, W1. New melds and lay-offs of several cards keep their places.
void caMoveOrder(TCaMove& m) {
  for (int32_t i = 1; i <= m.count; ++i) {
    const TCaMoveEntry& e = m.entries[i];
    if (e.target == 0 || e.cards.anz != 1 || !caIsWild(e.cards.k[1])) continue;
    int32_t last = 0;
    for (int32_t j = i + 1; j <= m.count; ++j)
      if (m.entries[j].target == e.target && m.entries[j].cards.anz == 1 && !caIsWild(m.entries[j].cards.k[1])) last = j;
    if (last > 0) caMoveSwap(m, i, last);
  }
}

int32_t caMoveCards(const TCaMove& m) {
  int32_t n = 0;
  for (int32_t i = 1; i <= m.count; ++i) n += m.entries[i].cards.anz;
  return n;
}

// Single-card lay-offs are added up per table meld, since no entry alone shows the canasta: a meld
// of 5 with two lay-offs reaches 7. For table melds just the number of cards is compared, so the
// lay-offs must already be valid. A lay-off onto a finished canasta also counts.
bool caMoveHasCanasta(const TCaMove& m, const TCaSearch& ctx) {
  std::vector<int32_t> added(ctx.side.melds.size(), 0);
  for (int32_t i = 1; i <= m.count; ++i) {
    const TCaMoveEntry& e = m.entries[i];
    if (e.target == 0 && caIsCanasta(caEntryCards(m, i), ctx.o)) return true;
    for (size_t k = 0; k < ctx.side.slots.size(); ++k)
      if (e.target != 0 && ctx.side.slots[k] == e.target) added[k] += e.cards.anz;
  }
  for (size_t k = 0; k < added.size(); ++k)
    if (added[k] > 0 && ctx.side.melds[k].anz + added[k] >= CACANASTA) return true;
  return false;
}

// ---- Meld builders ----

namespace {

// Moves the cards of which out of from into to, the hand's order kept.
void take(THand& from, THand& to, const std::function<bool(const TCard&)>& which, int32_t most) {
  // The index stays put after a removal because the next card slides into its place. A limit of
  // zero or less moves nothing.
  for (int32_t i = 1; i <= from.anz && most > 0;) {
    if (which(from.k[i])) {
      cardtable::handaddk(to, cardtable::handdeli(from, i));
      --most;
    } else ++i;
  }
}

// Jokers go before Twos, and the growth of the target list shows how much of the limit is left for
// the Twos.
void takewild(THand& from, THand& to, int32_t most) {
  int32_t before = to.anz;
  take(from, to, [](const TCard& c) { return c.t == caJoker; }, most);
  take(from, to, [](const TCard& c) { return c.t == caTwo; }, most - (to.anz - before));
}

} // namespace

// Takes up to three naturals and fills the gap with wild cards, so two sevens and a Joker come out
// for a pair of sevens. A suit above 0 makes sure that this very card is among them if the hand
// holds it. The result can be shorter than three cards or break the rules, so callers that are not
// sure of their hand must test it. The hand itself is not changed.
THand caBuildMeld3(const THand& hand, int32_t rank, int32_t suit) {
  THand work = hand, out;
  const int32_t naturals = std::min(3, caNaturalsOf(hand, rank));
  if (suit > 0) take(work, out, [&](const TCard& c) { return c.t == rank && c.f == suit; }, std::min(1, naturals));
  take(work, out, [&](const TCard& c) { return c.t == rank && !caIsWild(c); }, naturals - out.anz);
  takewild(work, out, 3 - naturals);
  return out;
}

// Uses every natural of the rank, even beyond seven, and adds wild cards only up to seven. Four
// naturals and two wild cards give just six cards, so the caller has to test the result with
// caIsCanasta.
THand caBuildCanasta(const THand& hand, int32_t rank) {
  THand work = hand, out;
  if (rank == caTwo || rank == caJoker) return out;
  take(work, out, [&](const TCard& c) { return c.t == rank; }, cardtable::HANDMAX);
  takewild(work, out, CACANASTA - out.anz);
  return out;
}

// Answers the index in hand of the next card to lay on the meld, or 0 when hand and meld together
// cannot make a canasta. At least four naturals and seven cards in all are needed: three sevens on
// the table with one seven and three wild cards in hand just suffice. Melds of threes are ruled
// out.
int32_t caCanastaCard(const THand& meld, const THand& hand, const TCaOptions& o) {
  const int32_t r = caMeldRank(meld, o), m = meld.anz, w = caWildCount(hand);
  if (r == 0 || m >= CACANASTA) return 0;
  const bool wildmeld = r == CAWILDRANK;
  const int32_t n = wildmeld ? 0 : caNaturalsOf(hand, r);
  bool reachable = false;
  if (wildmeld) reachable = o.wildcanasta && w + m >= CACANASTA;
  else if (r != caThree) reachable = caNaturalsOf(meld, r) + n >= 4 && w + m + n >= CACANASTA;
  if (!reachable) return 0;
  // Naturals go first and wild cards are saved. Searching from the end picks the last matching
  // card of the hand.
  if (n > 0) {
    for (int32_t i = hand.anz; i >= 1; --i)
      if (hand.k[i].t == r) return i;
  }
  for (int32_t rank : {int32_t(caJoker), int32_t(caTwo)})
    for (int32_t i = hand.anz; i >= 1; --i)
      if (hand.k[i].t == rank) return i;
  return 0;
}

// ---- The searches' working list ----

namespace {

struct TWork {
  THand cards;
  int32_t target = 0;
  bool fixed = false; // holds the taken card
};

// Each card of the search is either in one entry or in rest. Every step has to move cards between
// them, since a copied card would be played twice.
struct TPlan {
  std::vector<TWork> entries;
  THand rest; // the cards not placed
};

bool holds(const THand& h, const TCard& c) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (samecard(h.k[i], c)) return true;
  return false;
}

// Index 0 makes each non-empty entry an append, so the move keeps the plan's order.
TCaMove tomove(const TPlan& p, const TCaOptions& o) {
  TCaMove m;
  for (const TWork& w : p.entries)
    if (w.cards.anz > 0) place(m, entryof(w.cards, w.target), 0);
  caMoveTotals(m, o);
  return m;
}

// The cards of the side's table melds together with the lay-offs planned on them.
THand withlayoffs(const TCaSearch& ctx, const TPlan& p, size_t k) {
  // Works on a copy, because the lay-offs are only planned and ctx must keep the real table.
  THand m = ctx.side.melds[k];
  for (const TWork& w : p.entries)
    if (w.target != 0 && w.target == ctx.side.slots[k])
      for (int32_t i = 1; i <= w.cards.anz; ++i) {
        if (caIsWild(w.cards.k[i])) cardtable::handinsertk(m, w.cards.k[i], 1);
        else cardtable::handaddk(m, w.cards.k[i]);
      }
  return m;
}

// Tells whether the side may go out, either with a canasta it already has or with one that this
// plan completes.
bool plancanasta(const TCaSearch& ctx, const TPlan& p) {
  if (ctx.side.hascanasta) return true;
  return caMoveHasCanasta(tomove(p, ctx.o), ctx);
}

// Must the plan still give cards back? (the last card kept for the discard)
bool keepcards(const TCaSearch& ctx, const TPlan& p, bool pile) {
  // With one card left the discard would empty the hand, which needs a canasta, so two cards must
  // normally stay. When the pile is taken, its cards below the top refill the hand: nothing left
  // and a pile of three gives 0 + 2 cards, which is enough, while one card left and a pile of one
  // is not.
  const int32_t d = p.rest.anz;
  if (d > 1) return false;
  if (plancanasta(ctx, p)) return false;
  return !(pile && d + (ctx.pilesize - 1) > 1);
}

// Keeps a side from opening a second meld of a rank, whether the first lies on the table or is
// only planned.
bool rankmelded(const TCaSearch& ctx, const TPlan& p, int32_t rank) {
  if (caSideHasMeld(ctx.side, rank, ctx.o)) return true;
  for (const TWork& w : p.entries)
    if (w.target == 0 && caNaturalRank(w.cards) == rank) return true;
  return false;
}

void movecards(THand& from, THand& to, int32_t rank) {
  take(from, to, [&](const TCard& c) { return c.t == rank && !caIsWild(c); }, cardtable::HANDMAX);
}

// Step 9 of the search: one card back into the hand, a meld dissolved, or the move gone.
bool giveback(const TCaSearch& ctx, TPlan& p, const TCard& top) {
  // Starts with the newest meld and looks for one card that it can lose and still be valid. Melds
  // of three are passed over, and the taken card stays where it is because it has to be laid this
  // turn.
  for (int32_t e = int32_t(p.entries.size()) - 1; e >= 0; --e) {
    TWork& w = p.entries[size_t(e)];
    if (w.target != 0 || w.cards.anz < 4) continue;
    for (int32_t i = 1; i <= w.cards.anz; ++i) {
      if (w.fixed && samecard(w.cards.k[i], top)) continue;
      THand t = w.cards;
      cardtable::handdeli(t, i);
      if (!caIsValidMeld(t, ctx.o)) continue;
      cardtable::handaddk(p.rest, w.cards.k[i]);
      w.cards = t;
      return true;
    }
    const bool topislast = w.fixed && samecard(w.cards.k[w.cards.anz], top);
    if (ctx.achtung && !topislast)
      ctx.achtung("ACHTUNG! Fehler bei Maximalpunktzahlberechnung - Karte herausnehmen aus Meldung");
  }
  // No single card could be spared, so the newest entry without the taken card is dissolved as a
  // whole.
  for (int32_t e = int32_t(p.entries.size()) - 1; e >= 0; --e) {
    if (p.entries[size_t(e)].fixed) continue;
    cardtable::handaddh(p.rest, p.entries[size_t(e)].cards);
    p.entries.erase(p.entries.begin() + e);
    return true;
  }
  // Only entries with the taken card remain, so the plan is given up. The false result ends the
  // caller's loop.
  for (const TWork& w : p.entries) cardtable::handaddh(p.rest, w.cards);
  p.entries.clear();
  return false;
}

// Lays the plan's rest onto the side's table melds while each stays valid and enough cards remain.
void layoffrest(const TCaSearch& ctx, TPlan& p, bool threes, int32_t keep) {
  // Every table meld is tried with every remaining card, except the red-three piles, which are no
  // melds to build on. Black threes stay in hand unless threes is set.
  for (size_t k = 0; k < ctx.side.melds.size(); ++k) {
    if (ctx.side.melds[k].anz == 0 || red3(ctx.side.melds[k].k[1])) continue;
    for (int32_t i = 1; i <= p.rest.anz;) {
      const TCard c = p.rest.k[i];
      // With keep 2, a third card may go but not the second, unless the plan already has a canasta
      // and the side may go out. A lay-off that completes the canasta lifts this limit for the
      // cards after it.
      const bool mayleave = p.rest.anz - 1 >= keep || plancanasta(ctx, p);
      // Rebuilt for each card so that lay-offs planned a moment ago count in the validity test.
      THand t = withlayoffs(ctx, p, k);
      if (caIsWild(c)) cardtable::handinsertk(t, c, 1);
      else cardtable::handaddk(t, c);
      if ((caIsBlack3(c) && !threes) || !mayleave || !caIsValidMeld(t, ctx.o)) {
        ++i;
        continue;
      }
      TWork w;
      cardtable::handaddk(w.cards, cardtable::handdeli(p.rest, i));
      w.target = ctx.side.slots[k];
      p.entries.push_back(w);
    }
  }
}

// The order in which pairs compete for scarce wild cards, with aces served first. Zeros only fill
// the rows and are skipped.
constexpr int32_t PAIRPASSES[3][6] = {{caAce, 0, 0, 0, 0, 0},
                                      {caEight, caNine, caTen, caJack, caQueen, caKing},
                                      {caSeven, caFour, caFive, caSix, 0, 0}};

} // namespace

// Lays as many card points as it can: natural melds first, then pairs with a wild card, then spare
// wild cards, and last the lay-offs. The card topin must not be in hand yet, since it is added
// here. The result is empty if that card stays unplaced or the points fall short of ctx.minmeld.
TCaMove maxpunktezug(const TCaSearch& ctx, const THand& hand, const TCard& topin, bool pile) {
  TCard top = topin;
  // A wild card or a three on top is handled as if no card were taken, so nothing later insists on
  // laying it.
  if (top.t == caTwo || top.t == caThree || top.t == caJoker) top = TCard{};
  TPlan p;
  if (top.t != 0) cardtable::handaddk(p.rest, top);
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (!red3(hand.k[i])) cardtable::handaddk(p.rest, hand.k[i]);
  int32_t threes = -1;
  // Natural melds of every rank held three times or more.
  for (int32_t i = 1; i <= p.rest.anz;) {
    const int32_t r = p.rest.k[i].t;
    // Ranks the side already has are left for the lay-offs.
    if (caIsWild(p.rest.k[i]) || caNaturalsOf(p.rest, r) < 3 || rankmelded(ctx, p, r)) {
      ++i;
      continue;
    }
    TWork w;
    movecards(p.rest, w.cards, r);
    w.fixed = top.t != 0 && holds(w.cards, top) && r == top.t;
    if (r == caThree) threes = int32_t(p.entries.size());
    p.entries.push_back(w);
    // The removal has shifted the rest, so the scan starts over.
    i = 1;
  }
  const bool topplaced = top.t == 0 || !holds(p.rest, top);
  // The taken card gets the first claim on a wild card, ahead of the other pairs, because the
  // whole move fails if it stays in hand.
  if (!topplaced && caNaturalsOf(p.rest, top.t) >= 2 && caWildCount(p.rest) > 0 && !rankmelded(ctx, p, top.t)) {
    TWork w;
    takewild(p.rest, w.cards, 1);
    movecards(p.rest, w.cards, top.t);
    w.fixed = true;
    if (w.cards.anz != 3 || !caIsValidMeld(w.cards, ctx.o)) {
      if (ctx.achtung) ctx.achtung("ACHTUNG! Fehler bei Maximalpunktzahlberechnung");
    }
    p.entries.push_back(w);
  }
  // Pairs with a wild card, the last of the wild list (Twos, then Jokers).
  for (const auto& pass : PAIRPASSES)
    for (int32_t r : pass) {
      // Exactly two is tested, as higher counts have been melded already unless the rank is taken.
      if (r == 0 || caNaturalsOf(p.rest, r) != 2 || caWildCount(p.rest) == 0 || rankmelded(ctx, p, r)) continue;
      TWork w;
      movecards(p.rest, w.cards, r);
      const int32_t jokers = cardtable::handcountt(p.rest, caJoker);
      take(p.rest, w.cards, [&](const TCard& c) { return jokers > 0 ? c.t == caJoker : c.t == caTwo; }, 1);
      w.fixed = top.t != 0 && r == top.t && holds(w.cards, top);
      p.entries.push_back(w);
    }
  // The remaining wild cards onto the new melds while they stay valid.
  for (TWork& w : p.entries) {
    // One meld takes wild cards until the next would make it invalid, and what is left passes on
    // to the following meld.
    while (caWildCount(p.rest) > 0) {
      THand t = w.cards, rest = p.rest;
      int32_t last = 0;
      for (int32_t i = rest.anz; i >= 1 && last == 0; --i)
        if (caIsWild(rest.k[i])) last = i;
      cardtable::handinsertk(t, rest.k[last], 1);
      if (!caIsValidMeld(t, ctx.o)) break;
      cardtable::handdeli(p.rest, last);
      w.cards = t;
    }
  }
  // Black threes only as the last cards but one.
  if (threes >= 0) {
    // The stored index still fits because entries have only been appended since. The meld stays
    // only if exactly one other card remains for the discard; otherwise its threes return to the
    // hand.
    const TWork& w = p.entries[size_t(threes)];
    if (p.rest.anz != 1) {
      cardtable::handaddh(p.rest, w.cards);
      p.entries.erase(p.entries.begin() + threes);
    }
  }
  bool gaveback = false;
  // Each round returns a card or an entry, so the loop ends at the latest with an empty plan.
  while (!p.entries.empty() && keepcards(ctx, p, pile)) {
    gaveback = true;
    if (!giveback(ctx, p, top)) break;
  }
  // Lay-offs are skipped after a return, since they would use up the very cards just taken back
  // for the discard.
  if (!pile && !gaveback) layoffrest(ctx, p, false, 2);
  TCaMove m = tomove(p, ctx.o);
  if ((top.t != 0 && holds(p.rest, top)) || m.total < ctx.minmeld) m = TCaMove{};
  caMoveOrder(m);
  return m;
}

// ---- The smallest first meld ----

namespace {

// All cards of one rank, with the value of a single card and not of the whole group.
struct TGroup {
  THand cards;
  int32_t value = 0;
};

// The groups of the rest by rank, highest card value first, the smaller group first on equal values.
std::vector<TGroup> groups(const THand& rest, const TCaOptions& o) {
  std::vector<TGroup> gs;
  std::vector<bool> seen(16, false);
  for (int32_t i = 1; i <= rest.anz; ++i) {
    const int32_t r = rest.k[i].t;
    if (seen[size_t(r)]) continue;
    seen[size_t(r)] = true;
    TGroup g;
    for (int32_t j = 1; j <= rest.anz; ++j)
      if (rest.k[j].t == r) cardtable::handaddk(g.cards, rest.k[j]);
    g.value = caCardValue(rest.k[i], o);
    gs.push_back(g);
  }
  // High cards reach the minimum with fewer melds, and on equal values a pair goes before a triple
  // so that fewer cards leave the hand.
  std::stable_sort(gs.begin(), gs.end(), [](const TGroup& a, const TGroup& b) {
    return a.value != b.value ? a.value > b.value : a.cards.anz < b.cards.anz;
  });
  return gs;
}

// Lays cards of from onto meld one by one while it stays valid; answers the points laid.
int32_t fill(THand& meld, THand& from, int32_t missing, const TCaOptions& o) {
  // Stops as soon as the missing points are covered: with 25 missing and cards of 10, three are
  // laid and 30 is returned. Laid cards leave from, and cards that do not fit are passed over.
  int32_t laid = 0;
  for (int32_t i = 1; i <= from.anz && missing - laid > 0;) {
    THand t = meld;
    if (caIsWild(from.k[i])) cardtable::handinsertk(t, from.k[i], 1);
    else cardtable::handaddk(t, from.k[i]);
    if (!caIsValidMeld(t, o)) {
      ++i;
      continue;
    }
    laid += caCardValue(from.k[i], o);
    cardtable::handdeli(from, i);
    meld = t;
  }
  return laid;
}

// One try at the minimum: base is the meld to grow, matching holds hand cards of its rank, and
// missing is what the points still lack. Zero or less means success.
struct TMinAttempt {
  std::vector<TWork> melds;
  THand base, wilds, matching;
  int32_t missing = 0;
};

// Works on a copy of the starting state, so a failed attempt leaves nothing behind. The first
// count groups become melds, then base takes its matching cards, and wild cards come last because
// they are worth keeping.
TMinAttempt tryGroups(const TCaSearch& ctx, const std::vector<TGroup>& gs, size_t count, const TMinAttempt& from) {
  TMinAttempt a = from;
  for (size_t g = 0; g < count && g < gs.size(); ++g) {
    THand m = gs[g].cards;
    if (m.anz == 2 && a.wilds.anz > 0) cardtable::handaddk(m, cardtable::handdeli(a.wilds, 1));
    if (!caIsValidMeld(m, ctx.o)) {
      // The borrowed wild card returns to the front of the list and is the first choice for the
      // next pair.
      if (m.anz == 3 && caIsWild(m.k[3])) cardtable::handinsertk(a.wilds, m.k[3], 1);
      continue;
    }
    a.missing -= caCardPoints(m, ctx.o);
    TWork w;
    w.cards = m;
    a.melds.push_back(w);
  }
  if (a.missing > 0 && a.base.anz > 0) a.missing -= fill(a.base, a.matching, a.missing, ctx.o);
  for (TWork& w : a.melds)
    if (a.missing > 0) a.missing -= fill(w.cards, a.wilds, a.missing, ctx.o);
  return a;
}

bool inhand(const TCaMove& m, const THand& hand) {
  // Found cards are removed from a copy, so a card used twice must really be held twice, as can
  // happen with several packs.
  THand left = hand;
  for (int32_t i = 1; i <= m.count; ++i)
    for (int32_t j = 1; j <= m.entries[i].cards.anz; ++j) {
      const TCard c = m.entries[i].cards.k[j];
      bool found = false;
      for (int32_t k = 1; k <= left.anz && !found; ++k)
        if (samecard(left.k[k], c)) cardtable::handdeli(left, k), found = true;
      if (!found) return false;
    }
  return true;
}

// A first-meld move that the rules accept: cards left to discard and the minimum reached.
int32_t minzugfault(const TCaSearch& ctx, const TCaMove& m, const THand& hand) {
  // The results 1 to 4 index the FAULTS texts in Minzug2, and 0 means accepted. Having no entries
  // is fine only if ctx.drewtalon is set. One card left needs a canasta, because discarding it
  // goes out.
  const int32_t left = hand.anz - caMoveCards(m);
  if (m.count == 0) return ctx.drewtalon ? 0 : 4;
  if (left <= 0) return 1;
  if (left == 1 && !ctx.side.hascanasta && !caMoveHasCanasta(m, ctx)) return 2;
  if (ctx.turnpoints + m.total < ctx.minmeld) return 3;
  return 0;
}

} // namespace

// Tries ever larger sets of melds and keeps the first that reaches ctx.minmeld. Unlike in
// maxpunktezug, the taken card is already part of hand. If the result fails the rules, fallback
// and then a fresh search of the hand are tried.
TCaMove Minzug2(const TCaSearch& ctx, const THand& hand, const TCard& taken, const TCaMove& fallback) {
  TMinAttempt start;
  start.missing = ctx.minmeld;
  THand work;
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (!red3(hand.k[i])) cardtable::handaddk(work, hand.k[i]);
  int32_t baserank = 0, baseslot = 0;
  bool basenew = false;
  THand baseown;
  // The last table meld that is not a red-three pile becomes the base, and its points already
  // count towards the minimum.
  for (int32_t k = int32_t(ctx.side.melds.size()) - 1; k >= 0 && baseslot == 0; --k) {
    const THand& m = ctx.side.melds[size_t(k)];
    if (m.anz == 0 || red3(m.k[1])) continue;
    baseslot = ctx.side.slots[size_t(k)], baserank = caMeldRank(m, ctx.o), baseown = m;
    start.missing -= caCardPoints(m, ctx.o);
  }
  // A natural taken card must be laid, so a new meld around it replaces the table meld as base.
  // The missing points are then counted afresh, without the table meld's share.
  if (taken.t != 0 && !caIsWild(taken) && taken.t != caThree) {
    baseown = caBuildMeld3(work, taken.t, taken.f);
    THand left = work;
    for (int32_t i = 1; i <= baseown.anz; ++i) cardtable::handdelk(left, baseown.k[i]);
    work = left;
    baseslot = ctx.newslot, baserank = taken.t, basenew = true;
    start.missing = ctx.minmeld - caCardPoints(baseown, ctx.o);
  }
  start.base = baseown;
  for (int32_t i = 1; i <= work.anz; ++i) {
    const TCard c = work.k[i];
    if (caIsWild(c)) cardtable::handaddk(start.wilds, c);
    else if (baserank != 0 && c.t == baserank) cardtable::handaddk(start.matching, c);
  }
  // Card lists start at index 1, so the sorted range does too. Pairs and fill take from the front
  // of this order.
  std::stable_sort(&start.wilds.k[1], &start.wilds.k[1] + start.wilds.anz,
                   [](const TCard& a, const TCard& b) { return caSortValue(a) > caSortValue(b); });
  THand rest;
  for (int32_t i = 1; i <= work.anz; ++i) {
    const TCard c = work.k[i];
    // Only ranks that can open a meld remain: no wild cards, threes, single cards, cards of the
    // base's rank or ranks the side has already.
    if (caIsWild(c) || (baserank != 0 && c.t == baserank) || c.t == caThree || caNaturalsOf(work, c.t) < 2 ||
        caSideHasMeld(ctx.side, c.t, ctx.o))
      continue;
    cardtable::handaddk(rest, c);
  }
  const std::vector<TGroup> gs = groups(rest, ctx.o);
  TMinAttempt best = start;
  // Growing the base alone is tried first, as it needs no further meld.
  if (best.missing > 0 && best.base.anz > 0) {
    TMinAttempt a = start;
    a.missing -= fill(a.base, a.matching, a.missing, ctx.o);
    a.missing -= fill(a.base, a.wilds, a.missing, ctx.o);
    if (a.missing <= 0) best = a;
  }
  // The groups are added one at a time until the minimum is met. With 90 missing, no wild cards,
  // aces at 20 and kings at 10, three aces leave 30 open and three kings close it in the second
  // attempt.
  for (size_t i = 1; i <= gs.size() && best.missing > 0; ++i) {
    const TMinAttempt a = tryGroups(ctx, gs, i, start);
    if (a.missing <= 0) best = a;
  }
  TCaMove m;
  if (basenew) caMoveAddMeld(m, best.base);
  else if (best.base.anz > baseown.anz) {
    // What the table meld gained becomes single-card lay-offs onto it.
    THand added = best.base;
    // Taking away the cards that were there before leaves just the ones coming from the hand.
    for (int32_t i = 1; i <= baseown.anz; ++i) cardtable::handdelk(added, baseown.k[i]);
    for (int32_t i = 1; i <= added.anz; ++i) {
      THand one;
      cardtable::handaddk(one, added.k[i]);
      caMoveAddLayoff(m, one, baseslot);
    }
  }
  for (const TWork& w : best.melds) caMoveAddMeld(m, w.cards);
  caMoveTotals(m, ctx.o);
  if (!inhand(m, hand) && ctx.achtung)
    ctx.achtung("ACHTUNG! Logikfehler: Minzug2 nicht konsistent mit Spielerkarten: Karte fehlt");
  if (best.missing > 0 || minzugfault(ctx, m, hand) != 0) {
    // The turn's best move, or the best one of the hand as it is now (a forced meld has left it).
    static const char* const FAULTS[] = {"", "ACHTUNG! Logikfehler: Minzug2 enthält zuviele Karten",
                                         "ACHTUNG! Logikfehler: Minzug2 ungültig, da er kein Canasta enthält",
                                         "ACHTUNG! Logikfehler: Minzug2 erfüllt nicht die Mindestpunktzahl",
                                         "MINZUG2.Logikfehler: keinen minimalen Zug gefunden"};
    int32_t fault = 0;
    // Fallback may name cards that have left the hand since, so each candidate is checked against
    // it and the first acceptable one wins.
    for (const TCaMove& candidate : {fallback, maxpunktezug(ctx, hand, TCard{}, false)}) {
      m = candidate;
      fault = inhand(m, hand) ? minzugfault(ctx, m, hand) : 4;
      if (fault == 0) break;
    }
    if (fault != 0) {
      if (ctx.achtung) ctx.achtung(FAULTS[fault]);
      return TCaMove{};
    }
  }
  caMoveOrder(m);
  return m;
}

// ---- Going out ----

namespace {

struct TOut {
  TPlan p;
  int32_t base = -1; // the side meld the canasta grows on (index into side.melds)
  THand basecards;   // what lies in it with the cards planned on it
};

// The rank held most often, a side meld's own rank counting 3 more; 0 when none can become a canasta.
int32_t canastarank(const TCaSearch& ctx, const THand& work, int32_t& base) {
  // Four kings in hand count 4, but two queens with a queen meld on the table count 5 and win. On
  // a tie the rank met first in the hand stays.
  int32_t best = 0, bestcount = 0;
  base = -1;
  for (int32_t i = 1; i <= work.anz; ++i) {
    const int32_t r = work.k[i].t;
    if (caIsWild(work.k[i]) || r == caThree) continue;
    const int32_t k = caSideMeldIndex(ctx.side, r, ctx.o);
    const int32_t count = caNaturalsOf(work, r) + (k >= 0 ? 3 : 0);
    if (count > bestcount) best = r, bestcount = count, base = k;
  }
  return best;
}

// Only the one rank from canastarank is tried. On failure the plan is unchanged, since cards are
// taken from copies until the canasta is proved.
bool buildcanastafirst(const TCaSearch& ctx, TOut& out) {
  int32_t base = -1;
  const int32_t r = canastarank(ctx, out.p.rest, base);
  if (r == 0) return false;
  if (base >= 0) {
    THand all = ctx.side.melds[size_t(base)];
    THand from = out.p.rest;
    // A table meld of four needs three more, naturals before wild cards.
    const int32_t need = CACANASTA - all.anz;
    if (need <= 0) return false;
    THand added;
    take(from, added, [&](const TCard& c) { return c.t == r && !caIsWild(c); }, need);
    takewild(from, added, need - added.anz);
    THand t = all;
    for (int32_t i = 1; i <= added.anz; ++i) {
      if (caIsWild(added.k[i])) cardtable::handinsertk(t, added.k[i], 1);
      else cardtable::handaddk(t, added.k[i]);
    }
    if (!caIsCanasta(t, ctx.o)) return false;
    out.p.rest = from;
    // Each card gets an entry of its own, the form that caMoveOrder can sort.
    for (int32_t i = 1; i <= added.anz; ++i) {
      TWork w;
      cardtable::handaddk(w.cards, added.k[i]);
      w.target = ctx.side.slots[size_t(base)];
      out.p.entries.push_back(w);
    }
    return true;
  }
  TWork w;
  w.cards = caBuildCanasta(out.p.rest, r);
  if (!caIsCanasta(w.cards, ctx.o)) return false;
  for (int32_t i = 1; i <= w.cards.anz; ++i) cardtable::handdelk(out.p.rest, w.cards.k[i]);
  out.p.entries.push_back(w);
  return true;
}

// The rounds grow more lenient: natural triples and pairs with a wild card in each, single cards
// added to new melds from the second, and black threes in the third.
void outround(const TCaSearch& ctx, TOut& out, int32_t round) {
  TPlan& p = out.p;
  // Requiring more than three cards leaves at least one for the discard.
  for (int32_t i = 1; i <= p.rest.anz && p.rest.anz > 3;) {
    const int32_t r = p.rest.k[i].t;
    if (caIsWild(p.rest.k[i]) || caNaturalsOf(p.rest, r) < 3 || (r == caThree && round < 3) || rankmelded(ctx, p, r)) {
      ++i;
      continue;
    }
    TWork w;
    // Takes just three cards of the rank, and a fourth has to wait for the later rounds.
    w.cards = caBuildMeld3(p.rest, r, -1);
    for (int32_t j = 1; j <= w.cards.anz; ++j) cardtable::handdelk(p.rest, w.cards.k[j]);
    p.entries.push_back(w);
    i = 1;
  }
  if (round >= 2)
    for (int32_t i = 1; i <= p.rest.anz;) {
      bool placed = false;
      for (TWork& w : p.entries) {
        // After a card is placed, index i already means the next one, so the remaining melds are
        // skipped.
        if (w.target != 0 || placed) continue;
        THand t = w.cards;
        if (caIsWild(p.rest.k[i])) cardtable::handinsertk(t, p.rest.k[i], 1);
        else cardtable::handaddk(t, p.rest.k[i]);
        if (!caIsValidMeld(t, ctx.o)) continue;
        w.cards = t;
        cardtable::handdeli(p.rest, i);
        placed = true;
      }
      if (!placed) ++i;
    }
  for (int32_t i = 1; i <= p.rest.anz;) {
    const int32_t r = p.rest.k[i].t;
    if (caIsWild(p.rest.k[i]) || caNaturalsOf(p.rest, r) != 2 || (r == caThree) || caWildCount(p.rest) == 0 ||
        rankmelded(ctx, p, r)) {
      ++i;
      continue;
    }
    TWork w;
    w.cards = caBuildMeld3(p.rest, r, -1);
    if (!caIsValidMeld(w.cards, ctx.o)) {
      ++i;
      continue;
    }
    for (int32_t j = 1; j <= w.cards.anz; ++j) cardtable::handdelk(p.rest, w.cards.k[j]);
    p.entries.push_back(w);
    i = 1;
  }
}

} // namespace

// Builds the missing canasta first, because without one the side cannot go out, and then places
// the other cards until one at most is left for the discard. Any failure gives an empty move.
TCaMove Fertigzug(const TCaSearch& ctx, const THand& hand, const TCard& taken, bool pile) {
  TOut out;
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (!red3(hand.k[i])) cardtable::handaddk(out.p.rest, hand.k[i]);
  if (!ctx.side.hascanasta && !buildcanastafirst(ctx, out)) return TCaMove{};
  for (int32_t round = 1; round <= 3 && out.p.rest.anz > 1; ++round) outround(ctx, out, round);
  if (ctx.drewtalon || !pile) {
    // A keep of 0 lets even the last card go, as the canasta is certain by now.
    if (ctx.strength > 2) layoffrest(ctx, out.p, false, 0);
  }
  TCaMove m = tomove(out.p, ctx.o);
  // An identical card may remain in the rest although one was laid. A lower count of its rank than
  // in the hand shows that at least one of them went out.
  const bool takenlaid = taken.t == 0 || !holds(out.p.rest, taken) || caNaturalsOf(hand, taken.t) > caNaturalsOf(out.p.rest, taken.t);
  if (!takenlaid || out.p.rest.anz > 1) return TCaMove{};
  // Black threes go last.
  for (int32_t i = 1; i < m.count; ++i)
    if (m.entries[i].target == 0 && caIsBlack3(m.entries[i].cards.k[1]) && !caIsBlack3(m.entries[m.count].cards.k[1])) {
      caMoveSwap(m, i, m.count);
      break;
    }
  if (ctx.achtung && !inhand(m, hand))
    ctx.achtung("ATTENTION! Logical error: \"Fertigzug\" not consistent with player cards: Card is missing");
  caMoveOrder(m);
  caMoveTotals(m, ctx.o);
  // Too few points reject the move only while ctx.drewtalon is false.
  if (m.total < ctx.minmeld && !ctx.drewtalon) return TCaMove{};
  return m;
}

} // namespace games
