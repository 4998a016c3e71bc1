/*
 * Works out the Jass rules from the arguments alone and keeps no state between calls. A card's
 * rank is mapped to its natural place, turned into a numeric key for the mode and the trick
 * number, and these keys decide the trick winner and undertrumping. The Weis functions build on
 * the best run and on four of a kind, and give separate criteria by which a caller can compare two
 * Weis of the same value. Card lists are counted from 1 to anz, and tricksdone is the number of
 * completed tricks, which matters for the alternating Slalom modes.
 */
#include "games/tricks/jassrules.h"

#include <algorithm>
#include <array>

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

constexpr int32_t NOTINDECK = -1;
// The highest key without a bonus is 390, so the trump bonus of 1000 puts any trump above every
// plain card.
constexpr int32_t RANKSTEP = 10, SUITSTEP = 100, TRUMPBONUS = 1000;
constexpr int32_t JACKBONUS = 2000, NINEBONUS = 1000;

// The place of a rank in the natural order 6, 7, 8, 9, 10, Jack, Queen, King, Ace.
int32_t natural(int32_t rank) {
  // The rank codes do not follow the playing order (the 10 has code 7, above the King's 6, and the
  // 6 has code 13), so comparisons must go through this mapping.
  switch (rank) {
  case jr6: return 0;
  case jr7: return 1;
  case jr8: return 2;
  case jr9: return 3;
  case jr10: return 4;
  case jrJack: return 5;
  case jrQueen: return 6;
  case jrKing: return 7;
  case jrAce: return 8;
  default: return NOTINDECK;
  }
}
// The inverse of natural: the index is the place, and both must keep the same order.
constexpr std::array<int32_t, 9> NATURALRANKS{jr6, jr7, jr8, jr9, jr10, jrJack, jrQueen, jrKing, jrAce};

bool holdssuit(const THand& h, int32_t suit) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].f == suit) return true;
  return false;
}

THand listof(const std::vector<TCard>& cards) {
  THand h;
  for (const TCard& c : cards) h.k[++h.anz] = c;
  return h;
}

int32_t countrank(const THand& h, int32_t rank) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += h.k[i].t == rank;
  return n;
}

THand fourof(int32_t rank) {
  THand h;
  for (int32_t f = 1; f <= 4; ++f) h.k[++h.anz] = TCard{uint8_t(rank), uint8_t(f), 0};
  return h;
}

// The hand's best run in the Weis order, its cards highest first.
std::vector<TCard> bestrun(const THand& h, int32_t mode) {
  // Marks the held places of each suit, then cuts them into unbroken stretches. Stretches of one
  // or two cards can be returned too, so callers must check the length; a hand without cards gives
  // an empty list.
  const bool rev = jassUndenufeMode(mode);
  std::vector<TCard> best;
  int32_t bestkey = -1;
  for (int32_t f = 1; f <= 4; ++f) {
    std::array<bool, 9> has{};
    for (int32_t i = 1; i <= h.anz; ++i)
      if (h.k[i].f == f && natural(h.k[i].t) != NOTINDECK) has[size_t(natural(h.k[i].t))] = true;
    for (int32_t a = 0; a < 9;) {
      if (!has[size_t(a)]) {
        ++a;
        continue;
      }
      // Extends the run as far as it goes; the scan then resumes behind it. With 6, 7, 8 and 10
      // held, the runs are 6-7-8 and the single 10.
      int32_t b = a;
      while (b + 1 < 9 && has[size_t(b + 1)]) ++b;
      std::vector<TCard> run;
      for (int32_t n = a; n <= b; ++n) run.push_back(TCard{uint8_t(NATURALRANKS[size_t(n)]), uint8_t(f), 0});
      // The run was built from the 6 upwards. In the reversed order the low card is the highest,
      // so there it already starts with the best card.
      if (!rev) std::reverse(run.begin(), run.end());
      const int32_t top = jassOrderKey(run.front(), rev, true, 0);
      if (run.size() > best.size() || (run.size() == best.size() && top > bestkey)) best = run, bestkey = top;
      a = b + 1;
    }
  }
  return best;
}

} // namespace

bool jassValidMode(int32_t mode) {
  return (mode >= 1 && mode <= 4) || mode == jmObenabe || mode == jmUndenufe || mode == jmSlalomObenabe ||
         mode == jmSlalomUndenufe;
}

int32_t jassTrumpSuit(int32_t mode) { return mode >= 1 && mode <= 4 ? mode : 0; }

// Suits and trump modes share the numbers 1..4, so the suit can be compared with the mode
// directly.
bool jassIsTrump(const TCard& c, int32_t mode) { return jassTrumpSuit(mode) != 0 && c.f == mode; }

bool jassUndenufeMode(int32_t mode) { return mode == jmUndenufe || mode == jmSlalomUndenufe; }

bool jassReversedTrick(int32_t mode, int32_t tricksdone) {
  if (mode == jmUndenufe) return true;
  // The two Slalom modes alternate from opposite starts: Slalom Undenufe plays tricks 1, 3, 5 low,
  // and Slalom Obenabe plays tricks 2, 4, 6 low.
  if (mode == jmSlalomUndenufe) return tricksdone % 2 == 0;
  if (mode == jmSlalomObenabe) return tricksdone % 2 == 1;
  return false;
}

std::vector<TCard> jassDeck() {
  std::vector<TCard> d;
  for (int32_t t : {jr7, jr8, jr9, jrJack, jrQueen, jrKing, jr10, jrAce, jr6})
    for (int32_t f = 1; f <= 4; ++f) d.push_back(TCard{uint8_t(t), uint8_t(f), 0});
  return d;
}

// With suit 2 as trump the Jack gets 60 + 3000 = 3060, the 9 gets 40 + 2000 = 2040 and the Ace 90
// + 1000 = 1090, while the plain Ace of suit 1 gets 90 + 300 = 390. The suit share only keeps
// plain suits apart, so plain keys compare ranks only within one suit.
int32_t jassOrderKey(const TCard& c, bool reversed, bool notrump, int32_t trump) {
  const int32_t n = natural(c.t);
  // An unknown rank or suit gets 0, below the smallest real key of 10.
  if (n == NOTINDECK || c.f < 1 || c.f > 4) return 0;
  if (reversed) return (9 - n) * RANKSTEP + (4 - c.f) * SUITSTEP;
  const int32_t key = (n + 1) * RANKSTEP;
  if (notrump || c.f != trump) return key + (4 - c.f) * SUITSTEP;
  if (c.t == jrJack) return key + TRUMPBONUS + JACKBONUS;
  if (c.t == jr9) return key + TRUMPBONUS + NINEBONUS;
  return key + TRUMPBONUS;
}

int32_t jassTrickKey(const TCard& c, int32_t mode, int32_t tricksdone) {
  const int32_t trump = jassTrumpSuit(mode);
  return jassOrderKey(c, jassReversedTrick(mode, tricksdone), trump == 0, trump);
}

// The values depend on the mode and not on the direction of the single trick, so in Slalom
// Undenufe a 6 is worth 11 even in a trick won by high cards. In each playable mode the deck adds
// up to JASSROUNDPOINTS; with a trump suit that is 26 for Jacks, 14 for the trump 9, 44, 40, 16
// and 12.
int32_t jassCardPoints(const TCard& c, int32_t mode) {
  const bool trump = jassIsTrump(c, mode);
  const bool oben = mode == jmObenabe || mode == jmSlalomObenabe;
  const bool unten = jassUndenufeMode(mode);
  switch (c.t) {
  case jrJack: return trump ? 20 : 2;
  case jr9: return trump ? 14 : 0;
  case jrAce: return unten ? 0 : 11;
  case jr10: return 10;
  case jrKing: return 4;
  case jrQueen: return 3;
  case jr8: return oben || unten ? 8 : 0;
  case jr6: return unten ? 11 : 0;
  default: return 0;
  }
}

int32_t jassHandPoints(const THand& h, int32_t mode) {
  int32_t sum = 0;
  for (int32_t i = 1; i <= h.anz; ++i) sum += jassCardPoints(h.k[i], mode);
  return sum;
}

int32_t jassTrickWinner(const THand& trick, int32_t mode, int32_t tricksdone) {
  // The result is a position in the trick, not a seat; 0 must be ruled out before it is used as an
  // index.
  if (trick.anz == 0) return 0;
  const TCard& lead = trick.k[1];
  int32_t best = 1;
  for (int32_t i = 2; i <= trick.anz; ++i) {
    const TCard& c = trick.k[i];
    // A card that neither follows suit nor trumps cannot win, whatever its key. This also keeps
    // plain cards of different suits from being compared.
    if (c.f != lead.f && !jassIsTrump(c, mode)) continue;
    if (jassTrickKey(c, mode, tricksdone) > jassTrickKey(trick.k[best], mode, tricksdone)) best = i;
  }
  return best;
}

bool jassLegalOn(const TCard& c, const THand& hand, const THand& trick, int32_t mode, int32_t tricksdone) {
  if (trick.anz == 0) return true;
  const TCard& lead = trick.k[1];
  if (jassIsTrump(lead, mode)) {
    int32_t trumps = 0;
    bool jack = false;
    for (int32_t i = 1; i <= hand.anz; ++i)
      if (jassIsTrump(hand.k[i], mode)) ++trumps, jack = jack || hand.k[i].t == jrJack;
    // The trump Jack alone need not follow.
    if (trumps == 0 || (trumps == 1 && jack)) return true;
    // On a trump lead any trump will do, even a lower one, because the undertrumping test further
    // down is not reached.
    return jassIsTrump(c, mode);
  }
  // A seat that holds the led suit may still trump instead of following.
  if (holdssuit(hand, lead.f) && c.f != lead.f && !jassIsTrump(c, mode)) return false;
  if (!jassIsTrump(c, mode)) return true;
  // No undertrumping.
  const TCard& w = trick.k[jassTrickWinner(trick, mode, tricksdone)];
  // If the trump 9 (2040) is winning, the trump Ace (1090) is barred and the Jack (3060) is
  // allowed.
  return !(jassIsTrump(w, mode) && jassTrickKey(w, mode, tricksdone) > jassTrickKey(c, mode, tricksdone));
}

std::vector<int32_t> jassLegalCards(const THand& hand, const THand& trick, int32_t mode, int32_t tricksdone) {
  std::vector<int32_t> legal, all;
  for (int32_t i = 1; i <= hand.anz; ++i) {
    all.push_back(i);
    if (jassLegalOn(hand.k[i], hand, trick, mode, tricksdone)) legal.push_back(i);
  }
  // A hand of nothing but lower trumps can fail every test on a plain lead that was already
  // trumped; then each card may be played, so a seat with cards can always move.
  return legal.empty() ? all : legal;
}

THand jassFindWeis(const THand& hand, int32_t value, int32_t mode) {
  const std::vector<TCard> run = bestrun(hand, mode);
  const size_t len = run.size();
  switch (value) {
  case jw200: return countrank(hand, jrJack) == 4 ? fourof(jrJack) : THand{};
  case jw150: return countrank(hand, jr9) == 4 ? fourof(jr9) : THand{};
  case jw100: {
    // The reversed modes count four 6s in place of four Aces.
    const int32_t last = jassUndenufeMode(mode) ? jr6 : jrAce;
    int32_t four = 0;
    for (int32_t r : {int32_t(jrQueen), int32_t(jrKing), int32_t(jr10), last})
      if (countrank(hand, r) == 4) four = r;
    if (four != 0) return fourof(four);
    // The whole run is returned, since its card count is the first criterion in jassWeisRank.
    return len >= 5 ? listof(run) : THand{};
  }
  // Longer runs qualify as well and give their best four cards, so a run of five yields 100, 50
  // and 20 in jassWeisValues.
  case jw50: return len >= 4 ? listof({run.begin(), run.begin() + 4}) : THand{};
  case jw20: return len >= 3 ? listof({run.begin(), run.begin() + 3}) : THand{};
  default: return THand{};
  }
}

std::vector<int32_t> jassWeisValues(const THand& hand, int32_t mode) {
  std::vector<int32_t> v;
  for (int32_t value : {jw200, jw150, jw100, jw50, jw20})
    if (jassFindWeis(hand, value, mode).anz > 0) v.push_back(value);
  return v;
}

// Four of a kind has a different suit on each card, so comparing the first two is enough.
bool jassIsRun(const THand& weis) { return weis.anz >= 3 && weis.k[1].f == weis.k[2].f; }

int32_t jassWeisRank(const THand& weis, int32_t criterion, int32_t mode, int32_t tricksdone) {
  switch (criterion) {
  case 1: return weis.anz;
  case 2: {
    // All cards are moved to one suit that is not trump, so only the rank counts and the bonuses
    // for the trump Jack and 9 stay out.
    const int32_t row = jassTrumpSuit(mode) == 1 ? 2 : 1;
    int32_t best = 0;
    for (int32_t i = 1; i <= weis.anz; ++i)
      best = std::max(best, jassTrickKey(TCard{weis.k[i].t, uint8_t(row), 0}, mode, tricksdone));
    return best;
  }
  case 3: return jassIsRun(weis) && jassIsTrump(weis.k[1], mode) ? 1 : 0;
  default: return 0;
  }
}

int32_t jassWeisPosition(int32_t seat, int32_t opener, const bool (&announced)[JASSSEATS + 1]) {
  constexpr int32_t OPENERPOSITION = 9;
  if (seat == opener) return OPENERPOSITION;
  int32_t k = 1;
  // The seat must be 1..4 or the loop never meets it. With opener 3 and Weis announced by every
  // seat, seat 1 is reached after seat 2, so k = 3 and the result is 7.
  for (int32_t s = jassNextSeat(opener);; s = jassNextSeat(s)) {
    if (announced[s]) ++k;
    if (s == seat) break;
  }
  return 10 - k;
}

// Adding JASSSEATS is needed because the C++ remainder can be negative: for seat 1 and n = 1 it is
// -1, which becomes 3 and gives seat 4.
int32_t jassNextSeat(int32_t seat, int32_t n) { return ((seat - 1 - n) % JASSSEATS + JASSSEATS) % JASSSEATS + 1; }

int32_t jassPartner(int32_t seat) { return jassNextSeat(seat, 2); }

int32_t jassSide(int32_t seat) { return seat % 2 == 1 ? 1 : 2; }

std::vector<TJassCount> jassCountingOrder(int32_t order) {
  using C = TJassCount;
  if (order == 2) return {C::stoeck, C::trick, C::weis};
  if (order == 3) return {C::trick, C::stoeck, C::weis};
  // Order 1 and any unknown number end up here.
  return {C::stoeck, C::weis, C::trick};
}

} // namespace games
