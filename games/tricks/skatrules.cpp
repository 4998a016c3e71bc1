/*
 * Answers the questions of Skat that need only cards and a contract: what is trump, which card
 * beats which, what may be played, and what a game or bid is worth. skatIsTrump and skatRankOrder
 * carry the contract's differences, and the comparisons, suit filters and card pickers build on
 * them. There are two senses of beating: skatBeats decides real tricks, whereas winsu and winsu2
 * compare raw order values, which run backwards in Null and Ramsch. Hands are lists with entries
 * 1..anz, and the filters return new hands in the old order.
 */
#include "games/tricks/skatrules.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/achtung.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

// Indexed by rank code, with 0 for the empty card. One suit adds up to 30 (2+3+4+10+11), the four
// suits to SKATPOINTSTOTAL.
constexpr std::array<int32_t, 9> CARDPOINTS{0, 0, 0, 0, 2, 3, 4, 10, 11};
// Order values of rank codes 1..8: Null, and Ramsch (A 10 K Q J 9 8 7), lower is higher.
constexpr std::array<int32_t, 9> NULLORDER{0, 8, 7, 6, 4, 3, 2, 5, 1};
constexpr std::array<int32_t, 9> RAMSCHORDER{0, 8, 7, 6, 5, 4, 3, 2, 1};
constexpr int32_t NOPRODUCT = 9999;
// The highest level skatMultiplier can reach: 11 matadors, 1 for the game, 1 for Hand and 5 for
// Ouvert.
constexpr int32_t MAXFACTOR = 18;

// Entry 0 stays unused, hence the increment before the store. A card for a full hand is dropped
// without a message; handJoin tests for that itself.
void add(THand& h, const TCard& c) {
  if (h.anz < cardtable::HANDMAX) h.k[++h.anz] = c;
}

// The copy keeps the hand's other fields and its old entries; anz alone says that it is empty.
THand emptyof(const THand& h) {
  THand r = h;
  r.anz = 0;
  return r;
}

template <typename Keep>
THand filtered(const THand& h, Keep keep) {
  THand r = emptyof(h);
  for (int32_t i = 1; i <= h.anz; ++i)
    if (keep(h.k[i])) add(r, h.k[i]);
  return r;
}

bool holds(const THand& h, int32_t t, int32_t f) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].t == t && h.k[i].f == f) return true;
  return false;
}

// Both comparisons differ only in how two Jacks of Ramsch compare.
bool orderbeats(const TCard& a, const TCard& b, int32_t contract, bool ramschjacksup) {
  const bool ta = skatIsTrump(a, contract), tb = skatIsTrump(b, contract);
  if (ta) {
    if (!tb) return true;
    // Suit codes run from Clubs 1 to Diamonds 4, so the lower code is normally the higher Jack.
    if (a.t == b.t) return ramschjacksup && contract == stRamsch ? a.f > b.f : a.f < b.f;
    if (b.t == rkJack) return false;
    return skatRankOrder(a.t, contract) > skatRankOrder(b.t, contract) || a.t == rkJack;
  }
  if (tb || a.f != b.f) return false;
  return skatRankOrder(a.t, contract) > skatRankOrder(b.t, contract);
}

template <typename Swap>
void bubble(THand& h, Swap swapnow) {
  for (int32_t pass = 1; pass < h.anz; ++pass)
    for (int32_t i = 1; i < h.anz; ++i)
      if (swapnow(h.k[i], h.k[i + 1])) std::swap(h.k[i], h.k[i + 1]);
}

} // namespace

bool skatIsSuitGame(int32_t contract) { return contract >= stClubs && contract <= stDiamonds; }
bool skatIsNullOrRamsch(int32_t contract) { return contract == stNull || contract == stRamsch; }

bool skatValidCard(const TCard& c) { return c.t >= 1 && c.t <= SKATTOPRANK && c.f >= 1 && c.f <= SKATSUITS; }

void skatCheckCard(const TCard& c, const char* tag) {
  if (skatValidCard(c)) return;
  char values[64];
  std::snprintf(values, sizeof values, "Values t: %d f: %d", int(c.t), int(c.f));
  framework::achtung(std::string("ConstructError, Caller: ") + tag + "\n\r" + values);
}

bool skatIsTrump(const TCard& c, int32_t contract) {
  // Contract codes 1..4 are also the suit codes, which makes this direct comparison possible.
  if (skatIsSuitGame(contract)) return c.t == rkJack || c.f == contract;
  if (contract == stGrand || contract == stRamsch) return c.t == rkJack;
  return false;
}

int32_t skatCardPoints(const TCard& c) { return c.t <= SKATTOPRANK ? CARDPOINTS[c.t] : 0; }

int32_t skatPoints(const THand& h) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += skatCardPoints(h.k[i]);
  return n;
}

int32_t skatRankOrder(int32_t rank, int32_t contract) {
  if (rank < 1 || rank > SKATTOPRANK) return 0;
  if (skatIsSuitGame(contract) || contract == stGrand) return rank;
  return contract == stRamsch ? RAMSCHORDER[size_t(rank)] : NULLORDER[size_t(rank)];
}

double skatSortWeight(int32_t rank, int32_t contract) {
  // Null ranks the 10 between the 9 (3) and the Jack (4).
  if (contract == stNull && rank == rk10) return 3.5;
  if (contract != stNull && rank == rkJack) return 9.0;
  return double(rank);
}

bool winsu(const TCard& a, const TCard& b, int32_t contract) {
  skatCheckCard(b, "winsu.uk1");
  skatCheckCard(a, "winsu.uk2");
  return orderbeats(a, b, contract, true);
}

bool winsu2(const TCard& a, const TCard& b, int32_t contract) {
  skatCheckCard(b, "winsu2.uk1");
  skatCheckCard(a, "winsu2.uk2");
  return orderbeats(a, b, contract, false);
}

// The order of arguments matters: a plain card of another suit returns false, so the card already
// heading the trick stays ahead. In Null a King beats the 10 of its suit (6 against 3.5); in Grand
// it does not (6 against 7).
bool skatBeats(const TCard& a, const TCard& b, int32_t contract) {
  const bool ta = skatIsTrump(a, contract), tb = skatIsTrump(b, contract);
  if (ta) {
    if (!tb) return true;
    if (a.t == b.t) return a.f < b.f;
    if (b.t == rkJack) return false;
    return a.t > b.t || a.t == rkJack;
  }
  if (tb || a.f != b.f) return false;
  const auto value = [contract](const TCard& c) { return contract == stNull && c.t == rk10 ? 3.5 : double(c.t); };
  return value(a) > value(b);
}

// Goes round in playing order, for leader 2 seats 3 and then 1, comparing each card with the best
// so far. All three slots must be filled.
int32_t skatTrickWinner(const TSkatTrick& trick, int32_t leader, int32_t contract) {
  int32_t best = leader;
  int32_t n = skatNextSeat(leader);
  for (int32_t i = 0; i < 2; ++i, n = skatNextSeat(n))
    if (skatBeats(trick[size_t(n)], trick[size_t(best)], contract)) best = n;
  return best;
}

// Jacks leave their printed suit when they are trumps. In a suit game, asking for the trump suit
// by its own code gives an empty hand; SKATALLTRUMPS is needed there.
THand skatSuitCards(const THand& h, int32_t suit, int32_t contract) {
  return filtered(h, [&](const TCard& c) {
    const bool trump = skatIsTrump(c, contract);
    return suit == SKATALLTRUMPS ? trump : !trump && c.f == suit;
  });
}

THand skatWithoutSuit(const THand& h, int32_t suit, int32_t contract) {
  return filtered(h, [&](const TCard& c) {
    const bool trump = skatIsTrump(c, contract);
    return !(suit == SKATALLTRUMPS ? trump : !trump && c.f == suit);
  });
}

int32_t skatCountSuit(const THand& h, int32_t suit, int32_t contract) {
  return skatSuitCards(h, suit, contract).anz;
}

// With Hearts as trumps, a led Clubs Jack demands a Heart or any Jack, not a Club. A hand that
// cannot follow may play everything.
THand skatPlayable(const THand& h, const TCard* led, int32_t contract) {
  if (!led) return h;
  const int32_t suit = skatIsTrump(*led, contract) ? SKATALLTRUMPS : led->f;
  const THand follow = skatSuitCards(h, suit, contract);
  return follow.anz > 0 ? follow : h;
}

THand winhand(const THand& h, const TCard& c, int32_t contract) {
  skatCheckCard(c, "winhand.kar");
  return filtered(h, [&](const TCard& x) { return winsu(x, c, contract); });
}

// Also keeps cards that cannot be compared with c, such as another plain suit; beatenhand keeps
// only those c really beats.
THand loosehand(const THand& h, const TCard& c, int32_t contract) {
  skatCheckCard(c, "loosehand.kar");
  return filtered(h, [&](const TCard& x) { return !winsu(x, c, contract); });
}

THand beatenhand(const THand& h, const TCard& c, int32_t contract) {
  skatCheckCard(c, "loosehand.kar");
  return filtered(h, [&](const TCard& x) { return winsu(c, x, contract); });
}

THand handJoin(const THand& a, const THand& b) {
  THand r = a;
  for (int32_t i = 1; i <= b.anz; ++i) {
    if (r.anz >= cardtable::HANDMAX) {
      framework::achtung("ACHTUNG! handaddk: Fehler bei Bereichsüberprüfung");
      break;
    }
    add(r, b.k[i]);
  }
  return r;
}

TCard skatLowestRankCode(const THand& h) {
  TCard r = h.k[1];
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].t < r.t) r = h.k[i];
  return r;
}

TCard skatHighestPointCard(const THand& h) {
  TCard r = h.k[1];
  for (int32_t i = 1; i <= h.anz; ++i)
    if (skatCardPoints(h.k[i]) > skatCardPoints(r)) r = h.k[i];
  return r;
}

// Cards of different plain suits do not displace each other, so the order of the hand counts: in
// Grand, Spades King before Hearts Ace gives the King.
TCard skatStrongestCard(const THand& h, int32_t contract) {
  TCard r = h.k[1];
  for (int32_t i = 1; i <= h.anz; ++i)
    if (winsu(h.k[i], r, contract)) r = h.k[i];
  return r;
}

// In Null and Ramsch the smallest order value is the highest rank, so an Ace is picked before a 7.
TCard skatWeakestCard(const THand& h, int32_t contract, bool schieberamsch) {
  TCard r = h.k[1];
  for (int32_t i = 1; i <= h.anz; ++i) {
    const TCard& c = h.k[i];
    const bool weaker = skatIsNullOrRamsch(contract) ? skatRankOrder(c.t, contract) < skatRankOrder(r.t, contract)
                                                     : winsu(r, c, contract);
    if (weaker) r = c;
  }
  if (!schieberamsch) return r;
  // Pushing in Ramsch: the Jacks go first, the highest first.
  for (int32_t i = 1; i <= h.anz; ++i) {
    const TCard& c = h.k[i];
    if (c.t != rkJack) continue;
    if (r.t != rkJack || c.f < r.f) r = c;
  }
  return r;
}

// Three passes: the lowest card that loses to card as a fallback, then any beater, then the
// cheapest beater. The middle pass is needed because a low fallback would block the last one:
// against a Spades King in Grand, with Spades 7, 10, Ace, the picks are 7, Ace, 10.
TCard skatCheapestBeater(const THand& h, const TCard& card, int32_t contract) {
  TCard r = h.k[1];
  const auto lower = [&](const TCard& c) { return skatRankOrder(c.t, contract) < skatRankOrder(r.t, contract); };
  for (int32_t i = 1; i <= h.anz; ++i)
    if (winsu(card, h.k[i], contract) && lower(h.k[i])) r = h.k[i];
  for (int32_t i = 1; i <= h.anz; ++i)
    if (winsu(h.k[i], card, contract)) r = h.k[i];
  for (int32_t i = 1; i <= h.anz; ++i)
    if (winsu(h.k[i], card, contract) && lower(h.k[i])) r = h.k[i];
  return r;
}

// Counts the unbroken run from the Clubs Jack down, all held or all missing, so the result is at
// least 1. Holding only the Hearts Jack gives 2 without. The run enters the trump suit only after
// all four Jacks agree: four Jacks, Ace and 10 without the King give 6.
int32_t skatMatadors(const THand& h, int32_t contract, bool& with) {
  with = holds(h, rkJack, stClubs);
  int32_t n = 0;
  for (int32_t f = stClubs; f <= stDiamonds && holds(h, rkJack, f) == with; ++f) ++n;
  if (n < 4 || !skatIsSuitGame(contract)) return n;
  for (const uint8_t t : {rkAce, rk10, rkKing, rkQueen, rk9, rk8, rk7}) {
    if (holds(h, t, contract) != with) break;
    ++n;
  }
  return n;
}

int32_t skatMatadors(const THand& h, int32_t contract) {
  bool with = false;
  return skatMatadors(h, contract, with);
}

int32_t skatAnnouncementLevels(int32_t level) {
  switch (level) {
  case alSchneider: return 1;
  case alSchneiderAnnounced: return 2;
  case alSchwarz: return 2;
  case alSchwarzAnnounced: return 4;
  case alOuvert: return 5;
  default: return 0;
  }
}

// Two matadors, Hand and Schneider make 2+1+1+1 = 5, which in Clubs is worth 60.
int32_t skatMultiplier(const THand& h, int32_t contract, bool hand, int32_t level) {
  return skatMatadors(h, contract) + 1 + (hand ? 1 : 0) + skatAnnouncementLevels(level);
}

int32_t skatBaseValue(int32_t contract, int32_t grandbase) {
  switch (contract) {
  case stClubs: return 12;
  case stSpades: return 11;
  case stHearts: return 10;
  case stDiamonds: return 9;
  case stNull: return 23;
  case stGrand: return grandbase;
  default: return 0;
  }
}

int32_t skatNullValue(bool hand, bool ouvert) {
  if (hand) return ouvert ? 59 : 35;
  return ouvert ? 46 : 23;
}

TSkatBidTable skatBuildBidTable(int32_t grandbase) {
  // Exactly filled: 4 suits by 17 factors, 4 Null values and 8 Grand values. The sort covers the
  // whole array, so new ranges need a new size.
  std::array<int32_t, 80> all{};
  size_t n = 0;
  for (int32_t s = 9; s <= 12; ++s)
    for (int32_t k = 2; k <= MAXFACTOR; ++k) all[n++] = s * k;
  for (int32_t v : {23, 35, 46, 59}) all[n++] = v;
  for (int32_t k = 1; k <= 8; ++k) all[n++] = grandbase * k;
  std::sort(all.begin(), all.end());
  TSkatBidTable t;
  for (int32_t v : all)
    if (t.count == 0 || t.v[size_t(t.count)] != v) t.v[size_t(++t.count)] = v;
  return t;
}

// A bid of 40 in Clubs passes 12, 24 and 36 and returns 48. A contract without a base value skips
// the loop and gives 9999.
int32_t skatOverbidValue(int32_t bid, int32_t contract, int32_t grandbase) {
  const int32_t base = skatBaseValue(contract, grandbase);
  for (int32_t i = 1; i <= MAXFACTOR && base > 0; ++i)
    if (i * base >= bid) return i * base;
  return NOPRODUCT;
}

// Sorts by rank first, then by suit, relying on bubble to keep the ranks in order within a suit.
void skatSortHand(THand& h, int32_t contract) {
  const auto weight = [contract](const TCard& c) { return skatSortWeight(c.t, contract); };
  bubble(h, [&](const TCard& a, const TCard& b) { return weight(b) > weight(a); });
  if (contract == stNull) {
    bubble(h, [](const TCard& a, const TCard& b) { return b.f < a.f; });
    return;
  }
  // The rank sort has put the Jacks in front; the extra condition stops plain cards of a lower
  // suit code from passing them.
  bubble(h, [](const TCard& a, const TCard& b) { return b.f < a.f && (a.t != rkJack || b.t == rkJack); });
  if (!skatIsSuitGame(contract)) return;
  // Moves the trump suit ahead of the other suits, directly behind the Jacks.
  bubble(h, [contract](const TCard& a, const TCard& b) { return b.f == contract && a.f != contract && a.t != rkJack; });
}

int32_t skatNextSeat(int32_t seat) { return seat >= 3 ? 1 : seat + 1; }
int32_t skatPrevSeat(int32_t seat) { return seat <= 1 ? 3 : seat - 1; }

} // namespace games
