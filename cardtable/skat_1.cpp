/*
 * Keeps card lists as a count anz with the cards in slots 1 to anz, which leaves 0 free to mean
 * "not found". Cards are added at the end and single ones leave through deleteat, which closes the
 * gap; filters, moves and shuffling build on these two. The suit operations ask the rules of the
 * current game, so the same list can give another answer once the game changes. Adding and
 * removing never renumber pos.
 */
#include "cardtable/skat_1.h"

#include "cardtable/gtool.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "framework/achtung.h"
#include "platform/forms.h"

namespace cardtable {

using platform::checkrange;

namespace {

// The add functions return right after this message, so the card is dropped and the list stays as
// it was.
void capacitymessage() { framework::achtung("ACHTUNG! handaddk: Fehler bei Bereichsüberprüfung"); }

bool trump(const TCard& c) { return tablerules().istrump(c); }
// The list rules of the game being played, as its start code registered them.
const THandRules& handrules() { return tablehost.rules(currentgame()).hands; }

// The suit operations' notion of "kept": a plain card of suit f, or any trump when f is 6.
bool keptbysuit(const TCard& c, int32_t f) {
  if (f == ALLTRUMPS) return trump(c);
  return c.f == f && !trump(c);
}

TCard fromshort(const TCard2& c) { return makecard(c.t, c.f); }

} // namespace

TCard makecard(int32_t t, int32_t f) {
  TCard c;
  c.t = uint8_t(t);
  c.f = uint8_t(f);
  return c;
}

void swapk(TCard& a, TCard& b) {
  TCard x = a;
  a = b;
  b = x;
}

// The cards stay in their slots and just the count drops, so handsetk may be given a card of the
// same list.
void handclear(THand& h) {
  h.anz = 0;
  if (!handrules().keepseatbytes) {
    for (auto& b : h.seatbytes) b = 0;
    for (auto& b : h.seatgroups) b = 0;
  }
}

void handinit(THand& h) {
  h.anz = 0;
  for (int i = 1; i <= 10; ++i) h.k[i].t = h.k[i].f = 0;
}

void hand64clear(THand64& h) { h.anz = 0; }

void hand64init(THand64& h) {
  h.anz = 0;
  for (int i = 1; i <= 10; ++i) h.k[i].t = h.k[i].f = 0;
}

void hand25init(THand25& h) {
  h.anz = 0;
  for (int i = 1; i <= 10; ++i) h.k[i] = TCard2{};
}

void handsetk(const TCard& k, THand& h) {
  handclear(h);
  handaddk(h, k);
}

// pos records the slot a card has now; later insertions and removals make it differ until this is
// called again.
void handsetpos(THand& h) {
  for (int i = 1; i <= h.anz; ++i) h.k[i].pos = int16_t(i);
}

void handaddk(THand& h, const TCard& k) {
  if (h.anz >= HANDMAX) return capacitymessage();
  h.k[h.anz + 1] = k;
  ++h.anz;
}

void hand64addk(THand64& h, const TCard& k) {
  if (h.anz >= HAND64MAX) return capacitymessage();
  h.k[h.anz + 1] = k;
  ++h.anz;
}

void hand25addk(THand25& h, const TCard& k) { hand25addk2(h, TCard2{k.t, k.f}); }

void hand25addk2(THand25& h, const TCard2& k) {
  if (h.anz >= HAND25MAX) return capacitymessage();
  h.k[h.anz + 1] = k;
  ++h.anz;
}

void handaddh(THand& h, const THand& h2) {
  const THand src = h2; // h and h2 may be the same list
  for (int i = 1; i <= src.anz; ++i) handaddk(h, src.k[i]);
}

void hand64addh(THand64& h, const THand64& h2) {
  const THand64 src = h2;
  for (int i = 1; i <= src.anz; ++i) hand64addk(h, src.k[i]);
}

// Where hand64addh drops single cards that no longer fit, here the total is checked before the
// first card is written.
void hand64appendh(THand64& h, const THand64& h2) {
  const THand64 src = h2;
  checkrange(int64_t(h.anz) + src.anz, 0, HAND64MAX, "skat_1.hand64appendh");
  for (int i = 1; i <= src.anz; ++i) h.k[h.anz + i] = src.k[i];
  h.anz = int16_t(h.anz + src.anz);
}

// i may be anz + 1, which appends. Inserting X at 2 into A B C keeps A, then adds X, B and C. h
// changes only at the end, so k may be one of its cards; in a full list the card pushed past the
// end is dropped.
void handinsertk(THand& h, const TCard& k, int32_t i) {
  checkrange(i, 1, h.anz + 1, "skat_1.handinsertk");
  THand r = h;
  r.anz = int16_t(i - 1);
  handaddk(r, k);
  for (int j = i; j <= h.anz; ++j) handaddk(r, h.k[j]);
  h = r;
}

namespace {
// Removes entry i of any of the list kinds, closing the gap.
template <typename List>
auto deleteat(List& h, int32_t i, const char* where) {
  checkrange(i, 1, h.anz, where);
  auto c = h.k[i];
  for (int j = i; j < h.anz; ++j) h.k[j] = h.k[j + 1];
  --h.anz;
  return c;
}
} // namespace

TCard handdeli(THand& h, int32_t i) { return deleteat(h, i, "skat_1.handdeli"); }
TCard hand64deli(THand64& h, int32_t i) { return deleteat(h, i, "skat_1.hand64deli"); }
TCard2 hand25deli(THand25& h, int32_t i) { return deleteat(h, i, "skat_1.hand25deli"); }

void handdelk(THand& h, const TCard& k) {
  for (int i = 1; i <= h.anz; ++i)
    if (samecard(h.k[i], k)) {
      handdeli(h, i);
      return;
    }
}

void hand64delk(THand64& h, const TCard& k) {
  for (int i = 1; i <= h.anz; ++i)
    if (samecard(h.k[i], k)) {
      hand64deli(h, i);
      return;
    }
}

void hand25delk(THand25& h, const TCard& k) {
  for (int i = 1; i <= h.anz; ++i)
    if (h.k[i].t == k.t && h.k[i].f == k.f) {
      hand25deli(h, i);
      return;
    }
}

// i stands still after a removal because the next card has moved into that slot. k must not refer
// to a card inside h, since the shifting would change it during the loop.
void handdelallk(THand& h, const TCard& k) {
  for (int i = 1; i <= h.anz;)
    if (samecard(h.k[i], k)) handdeli(h, i);
    else ++i;
}

// Each card of h2 removes one equal card: A A B minus A leaves A B here, but B with handdelallh.
void handdelh(THand& h, const THand& h2) {
  const THand src = h2;
  for (int i = 1; i <= src.anz; ++i) handdelk(h, src.k[i]);
}

void handdelallh(THand& h, const THand& h2) {
  const THand src = h2;
  for (int i = 1; i <= src.anz; ++i) handdelallk(h, src.k[i]);
}

void handdelt(THand& h, int32_t t) {
  for (int i = 1; i <= h.anz;)
    if (h.k[i].t == t) handdeli(h, i);
    else ++i;
}

void handdelf(THand& h, int32_t f) {
  for (int i = 1; i <= h.anz;)
    if (keptbysuit(h.k[i], f)) handdeli(h, i);
    else ++i;
}

// With anz = 10, r = 0.5 gives 5.45 and so index 5, while r = 1 gives 10.4 and so 10. anz must be
// at least 1: an empty list would still get index 1, which is why handrandomk tests for it first.
int32_t randomindex(double r, int32_t anz) {
  // r = 0 would round 0.5 down to index 0: the first card takes that draw.
  const int32_t i = platform::pround(r * (anz - 0.1) + 0.5);
  return i < 1 ? 1 : i > anz ? anz : i;
}

TCard handrandomk(THand& h) {
  if (h.anz <= 0) return makecard(0, 0);
  return handdeli(h, randomindex(rnd(), h.anz));
}

// Where the rules let any suit follow, the list stays whole. handgetf inherits this; handdelf and
// the counts do not ask that rule.
void handkeepf(THand& h, int32_t f) {
  if (handrules().anysuitfollows) return;
  for (int i = 1; i <= h.anz;)
    if (!keptbysuit(h.k[i], f)) handdeli(h, i);
    else ++i;
}

void hand64keepf(THand64& h, int32_t f) {
  if (handrules().anysuitfollows) return;
  for (int i = 1; i <= h.anz;)
    if (!keptbysuit(h.k[i], f)) hand64deli(h, i);
    else ++i;
}

void handgetf(THand h, int32_t f, THand& out) {
  handkeepf(h, f);
  out = h;
}

void handgett(THand h, int32_t t, THand& out) {
  handclear(out);
  for (int i = 1; i <= h.anz; ++i)
    if (h.k[i].t == t) handaddk(out, h.k[i]);
}

// h2 must be another list than h, because it is cleared before h is read. The loop runs over a
// copy, as h shrinks with each match.
void handmovet(THand& h, int32_t t, THand& h2) {
  handclear(h2);
  const THand src = h;
  for (int i = 1; i <= src.anz; ++i)
    if (src.k[i].t == t) {
      handaddk(h2, src.k[i]);
      handdelk(h, src.k[i]);
    }
}

// A list can hold equal cards, so one that also agrees in pos wins over the last equal one.
int32_t handposk(const THand& h, const TCard& k) {
  for (int i = h.anz; i >= 1; --i)
    if (samecardpos(h.k[i], k)) return i;
  return handlastk(h, k);
}

int32_t hand64posk(const THand64& h, const TCard& k) {
  for (int i = h.anz; i >= 1; --i)
    if (samecardpos(h.k[i], k)) return i;
  for (int i = h.anz; i >= 1; --i)
    if (samecard(h.k[i], k)) return i;
  return 0;
}

// Prefers the copy of a that has b's pos, then the one with a's own pos, then the last equal card.
int32_t handposk2(const THand& h, const TCard& a, const TCard& b) {
  for (int i = h.anz; i >= 1; --i)
    if (samecard(h.k[i], a) && h.k[i].pos == b.pos) return i;
  for (int i = h.anz; i >= 1; --i)
    if (samecard(h.k[i], a) && h.k[i].pos == a.pos) return i;
  return handlastk(h, a);
}

int32_t handlastk(const THand& h, const TCard& k) {
  for (int i = h.anz; i >= 1; --i)
    if (samecard(h.k[i], k)) return i;
  return 0;
}

int32_t handlastt(const THand& h, int32_t t) {
  for (int i = h.anz; i >= 1; --i)
    if (h.k[i].t == t) return i;
  return 0;
}

bool handhask(const THand& h, const TCard& k) { return handlastk(h, k) != 0; }

bool hand64hask(const THand64& h, const TCard& k) {
  for (int i = 1; i <= h.anz; ++i)
    if (samecard(h.k[i], k)) return true;
  return false;
}

bool handhast(const THand& h, int32_t t) { return handlastt(h, t) != 0; }

bool hand64hast(const THand64& h, int32_t t) { return hand64countt(h, t) > 0; }

bool handhaskpos(const THand& h, const TCard& k) {
  for (int i = 1; i <= h.anz; ++i)
    if (samecardpos(h.k[i], k)) return true;
  return false;
}

int32_t handcountk(const THand& h, const TCard& k) {
  int32_t n = 0;
  for (int i = 1; i <= h.anz; ++i) n += samecard(h.k[i], k);
  return n;
}

int32_t handcountk2(const THand& h, const TCard& k) { return handcountk(h, k); }

int32_t handcountt(const THand& h, int32_t t) {
  int32_t n = 0;
  for (int i = 1; i <= h.anz; ++i) n += h.k[i].t == t;
  return n;
}

int32_t hand64countt(const THand64& h, int32_t t) {
  int32_t n = 0;
  for (int i = 1; i <= h.anz; ++i) n += h.k[i].t == t;
  return n;
}

int32_t hand64countt2(const THand64& h, int32_t t) { return hand64countt(h, t); }

// A plain card and a trump, both of printed suit 2, count as 2 for f = 2, or as 1 when
// trumpsownsuit is set.
int32_t handcountf(const THand& h, int32_t f) {
  // Unless trumps are a suit of their own the printed suit counts: a Skat Jack counts in its suit too.
  const bool ownsuits = handrules().trumpsownsuit;
  int32_t n = 0;
  for (int i = 1; i <= h.anz; ++i) {
    const TCard& c = h.k[i];
    const bool istrump = trump(c);
    if (c.f == f && !(ownsuits && istrump)) ++n;
    if (f == ALLTRUMPS && istrump) ++n;
  }
  return n;
}

// The default is the reverse of handcountf: a trump is left out of its printed suit unless
// trumpsinsuit64 is set, so the same cards may count differently in the two list kinds.
int32_t hand64countf(const THand64& h, int32_t f) {
  const bool poker = handrules().trumpsinsuit64;
  int32_t n = 0;
  for (int i = 1; i <= h.anz; ++i) {
    const TCard& c = h.k[i];
    const bool istrump = trump(c);
    if (c.f == f && (poker || !istrump)) ++n;
    if (f == ALLTRUMPS && istrump) ++n;
  }
  return n;
}

int32_t hand64countf2(const THand64& h, int32_t f) { return hand64countf(h, f); }

void handtohand64(const THand& h, THand64& h64) {
  checkrange(h.anz, 0, HAND64MAX, "skat_1.handtohand64");
  hand64init(h64);
  h64.owner = h.owner;
  h64.anz = h.anz;
  for (int i = 1; i <= h.anz; ++i) h64.k[i] = h.k[i];
}

void hand64tohand(const THand64& h64, THand& h) {
  const THand64 src = h64;
  handinit(h);
  h.owner = src.owner;
  h.anz = src.anz;
  for (int i = 1; i <= src.anz; ++i) h.k[i] = src.k[i];
}

// pos is not carried over, so hand25tohand numbers the cards afresh from 1. The count is checked
// before it is narrowed to 8 bits.
void handtohand25(const THand& h, THand25& h25) {
  checkrange(h.anz, 0, HAND25MAX, "skat_1.handtohand25");
  hand25init(h25);
  h25.owner = h.owner;
  h25.anz = int8_t(h.anz);
  for (int i = 1; i <= h.anz; ++i) h25.k[i] = TCard2{h.k[i].t, h.k[i].f};
}

void hand25tohand(const THand25& h25, THand& h) {
  const THand25 src = h25;
  handinit(h);
  h.owner = src.owner;
  h.anz = src.anz;
  for (int i = 1; i <= src.anz; ++i) {
    h.k[i] = fromshort(src.k[i]);
    h.k[i].pos = int16_t(i);
  }
}

// Gives cards of hdst the slot of their match in hsrc, a private copy in which used cards are
// marked, so equal cards get different slots. With hsrc A B A and no pos agreeing, the first A
// gets 3 and the second 1. A card without a match keeps its old pos.
void xassignfromto(THand hsrc, THand& hdst) {
  for (int i = 1; i <= hdst.anz; ++i) {
    TCard& c = hdst.k[i];
    const int32_t j = handposk(hsrc, c);
    if (j != 0) {
      hsrc.k[j].t = 99; // used: never found again
      c.pos = int16_t(j);
    } else {
      framework::achtung("ACHTUNG! xassignfromto: hdst.k nicht in hsrc.k enthalten");
    }
  }
}

// Draws at random from a copy until it is empty, so each card comes back once. Only anz is reset,
// so the owner and seat bytes stay.
void handshuffle(THand& h) {
  THand from = h;
  const int32_t n = h.anz;
  h.anz = 0;
  for (int i = 0; i < n; ++i) handaddk(h, handrandomk(from));
}

} // namespace cardtable
