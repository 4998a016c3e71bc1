/*
 * Answers the prompt open at the acting seat. skatki_step copies the game state, the three hands,
 * the option codes and one random draw into a view; skatkiDecide branches on the prompt code, and
 * its answer goes back through cg->input. As the draw is made beforehand, the same view leads to
 * the same answer. The bidding and contract answers rest on eval, which must be filled for the
 * seat by then. A card answer is an index into the seat's whole hand, counted from 1.
 */
#include "games/tricks/skatki.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "framework/achtung.h"
#include "games/tricks/skatflow.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

// Inclusive lower limits on spielstaerke: a planned Grand of exactly 134 is played from the Hand,
// while 123 is too little for Rum.
constexpr int32_t GRANDHANDSTRENGTH = 134, RUMSTRENGTH = 124;

int32_t indexof(const THand& h, const TCard& c) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (samecard(h.k[i], c)) return i;
  return 0;
}

bool offered(const TSkatKiView& v, int32_t code) {
  return std::find(v.options.begin(), v.options.end(), code) != v.options.end();
}

TSkatKiMove choice(int32_t code) { return {controller::akChoice, code}; }

int32_t count(const THand& h, uint8_t t) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += h.k[i].t == t;
  return n;
}

// The option code at place n (1-based), or the first when there is none.
TSkatKiMove option(const TSkatKiView& v, size_t n) {
  // Without options the move keeps kind -1, which skatki_step does not send.
  if (v.options.empty()) return {};
  // A place past the end is cut to the last option: 3 with two options gives the second. n must be
  // at least 1, because 0 would wrap round in the unsigned subtraction.
  return choice(v.options[std::min(n, v.options.size()) - 1]);
}

// Hand or skat: the Hand wish, with the announcements it holds; Rum for a strong hand.
TSkatKiMove skatquestion(const TSkatKiView& v) {
  const TSkatEval& e = v.state.eval[v.seat];
  if (v.promptcode == spPush) return choice(e.planspiel == stNull || e.spielstaerke < 91 ? 45 : 51);
  if (v.promptcode == spRumSkat && e.spielstaerke >= RUMSTRENGTH && offered(v, 46)) return choice(46);
  // A planned Null gets 51 even with the Hand wish set.
  return choice(e.wish[wiHand] && e.planspiel != stNull ? 45 : 51);
}

// The announcement: only wishes that the prompt offers, none for a Null declarer's Schneider.
TSkatKiMove announcement(const TSkatKiView& v) {
  const TSkatEval& e = v.state.eval[v.seat];
  int32_t code = 1;
  // The highest wish is tested first, so Ouvert and Schneider together give 4. A code not offered
  // falls back to the first option: 3 against the options 1 and 2 becomes 1.
  if (v.promptcode == spNullKind) code = e.nullart == 2 ? 4 : 1;
  else if (e.wish[wiOuvert]) code = 4;
  else if (e.wish[wiSchwarz]) code = 3;
  else if (e.wish[wiSchneider]) code = 2;
  return choice(offered(v, code) ? code : v.options.empty() ? 1 : v.options.front());
}

THand current(const TSkatKiView& v) { return v.hands[v.seat]; }

} // namespace

// Weighs the declarer's strength against a threshold that moves with the level. At levels 0 and 2
// a weak declarer brings a yes, at the others a strong one.
bool skatkiKontra(const TSkatKiView& v) {
  const TSkatState& s = v.state;
  if (!(skatIsSuitGame(s.contract) || s.contract == stGrand)) return false;
  const int32_t k = s.kontralevel;
  const int32_t declarer = std::clamp(s.declarer, 1, 3);
  const int32_t theirs = s.eval[declarer].spielstaerke;
  if (k == 0 || k == 2) {
    // Starts at 95 on level 0 and 75 on level 2. A stronger own suit or Grand plan and a Hand game
    // lift 95 to 125, so a declarer of 124 is still doubled.
    int32_t threshold = 95 - 10 * k;
    const TSkatEval& own = s.eval[v.seat];
    if ((skatIsSuitGame(own.planspiel) || own.planspiel == stGrand) && theirs < own.spielstaerke) threshold += 20;
    if (s.hand) threshold += 10;
    if (s.announce == alOuvert) threshold += 40;
    return theirs < threshold;
  }
  int32_t threshold = 105 + 10 * k;
  if (s.hand) threshold += 11;
  if (s.announce == alOuvert) threshold += 41;
  return theirs > threshold;
}

namespace {

THand without(const THand& h, const TCard& c) {
  THand r = h;
  const int32_t at = indexof(r, c);
  if (at > 0) cardtable::handdeli(r, at);
  return r;
}

THand nojacks(const THand& h) {
  THand r = h;
  r.anz = 0;
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].t != rkJack) r.k[++r.anz] = h.k[i];
  return r;
}

// The short suits that may go into the skat: one or two cards, no Ace (in Null no 7 or 8 at the bottom).
std::vector<THand> discardgroups(const THand& x, int32_t c) {
  std::vector<THand> groups;
  for (int32_t f = 1; f <= SKATSUITS; ++f) {
    const THand g = skatSuitCards(x, f, c);
    if (g.anz < 1 || g.anz > 2) continue;
    if (c != stNull && count(g, rkAce) > 0) continue;
    // Only the top card counts in Null: 7 with 9 stays a candidate, 7 with 8 does not.
    if (c == stNull && skatStrongestCard(g, c).t <= rk8) continue;
    groups.push_back(g);
  }
  return groups;
}

} // namespace

std::array<TCard, 2> skatkiDiscard(const TSkatKiView& v) {
  const TSkatState& s = v.state;
  const bool push = s.schieberamsch != 0;
  const int32_t c = push ? stRamsch : s.contract;
  const TSkatEval& e = s.eval[v.seat];
  // In a Schieberamsch without "Buben schieben erlaubt" no Jack may go.
  const THand h = push && !s.o.pushjacks ? nojacks(current(v)) : current(v);
  const THand x = push && s.o.pushjacks ? h : skatWithoutSuit(h, SKATALLTRUMPS, c);
  std::vector<THand> groups;
  if (!(x.anz < 2 || (c == stNull && e.dangercount >= 1))) groups = discardgroups(x, c);
  // Two groups, or one pair, are sure to fill both places, so cards[1] exists below.
  if (groups.size() >= 2 || (groups.size() == 1 && groups[0].anz == 2)) {
    // Moves short groups forward outside Null, and groups with a 10 back. The two aims can
    // contradict each other, so the number of passes is fixed instead of sorting until nothing
    // moves.
    for (size_t pass = 1; pass < groups.size(); ++pass)
      for (size_t i = 0; i + 1 < groups.size(); ++i)
        if ((c != stNull && groups[i].anz > groups[i + 1].anz) || (count(groups[i], rk10) > 0 && count(groups[i + 1], rk10) == 0))
          std::swap(groups[i], groups[i + 1]);
    std::vector<TCard> cards;
    for (const THand& g : groups)
      for (int32_t i = 1; i <= g.anz; ++i) cards.push_back(g.k[i]);
    return {cards[0], cards[1]};
  }
  // A hand with no side cards has to give from its trumps.
  THand pool = x.anz > 0 ? x : h;
  const TCard c1 = groups.size() == 1 ? groups[0].k[1] : skatWeakestCard(pool, c, push);
  pool = without(pool, c1);
  if (pool.anz == 0) pool = without(h, c1);
  TCard c2 = skatWeakestCard(pool, c, push);
  pool = without(pool, c2);
  const THand same = skatSuitCards(pool, c2.f, c);
  // If the choice leaves a single, dearer card of its suit, that one goes instead: with 7 and 10
  // left over, the 10 is put away. An Ace is exempt.
  if (same.anz == 1 && skatCardPoints(same.k[1]) > skatCardPoints(c2) && same.k[1].t != rkAce) c2 = same.k[1];
  std::array<TCard, 2> out{c1, c2};
  // A planned Null puts its dangerous cards away first: those the hand holds now.
  if (!push && e.planspiel == stNull) {
    if (e.dangercount >= 1 && indexof(h, e.danger1) > 0 && !samecard(e.danger1, out[0]) && !samecard(e.danger1, out[1]))
      out[0] = e.danger1;
    if (e.dangercount >= 2 && indexof(h, e.danger2) > 0 && !samecard(e.danger2, out[0])) out[1] = e.danger2;
  }
  return out;
}

TSkatKiMove skatkiDecide(const TSkatKiView& v) {
  const TSkatEval& e = v.state.eval[v.seat];
  const int32_t p = v.promptcode;
  // A lone option is taken whatever the prompt, before any rule below is asked.
  if (v.options.size() == 1) return option(v, 1);
  switch (p) {
  case spGrandHand:
    return option(v, e.wish[wiHand] && e.planspiel == stGrand && e.spielstaerke >= GRANDHANDSTRENGTH ? 2 : 1);
  case spKontra:
  case spRe:
  case spSup:
  case spHirsch: return option(v, skatkiKontra(v) ? 1 : 2);
  // The limit itself is still bid: with reizgrenze 20, an offer of 20 takes option 1 and 22 takes
  // option 2.
  case spBid: return option(v, v.nextbid > e.reizgrenze ? 2 : 1);
  case spHold: return option(v, v.state.currentbid > e.reizgrenze ? 2 : 1);
  case spSkat:
  case spRumSkat:
  case spPush: return skatquestion(v);
  // 14 is reached only with no options at all, since a single one has returned above.
  case spContract: return choice(offered(v, e.planspiel) ? e.planspiel : v.options.size() > 1 ? v.options[1] : 14);
  case spSpitze: return choice(62);
  case spAnnounce:
  case spNullKind: return announcement(v);
  case spJungfrau: return option(v, e.planspiel == stNull && e.nullart > 0 ? 1 : 2);
  case spPlayCard: {
    const TCard k = skatkiChooseCard(v, v.coin);
    const THand legal = skatPlayable(current(v), skatLedCard(v.state), v.state.contract);
    if (indexof(legal, k) == 0) {
      framework::achtung("ACHTUNG! skatki: keine spielbare Karte gewählt");
      return {controller::akHandCard, indexof(current(v), legal.k[1])};
    }
    return {controller::akHandCard, indexof(current(v), k)};
  }
  case spDiscard:
  case spDone: {
    if (p == spDone) return option(v, 1);
    const std::array<TCard, 2> pair = skatkiDiscard(v);
    // One answer carries one card, so each discard prompt works out the pair again from the hand
    // it sees.
    for (const TCard& k : pair) {
      const int32_t at = indexof(current(v), k);
      if (at > 0) return {controller::akHandCard, at};
    }
    return {controller::akHandCard, 1};
  }
  default: return option(v, 1);
  }
}

void skatki_step() {
  if (!cg) return;
  TSkatKiView v;
  v.seat = cg->gs.akspieler;
  // The seat indexes hands and eval, so a number outside the range is dropped before use.
  if (v.seat < 1 || v.seat > SKATSEATS) return;
  v.promptcode = cg->gs.bl.promptcode;
  for (int32_t i = 1; i <= cg->gs.bl.optioncount && i <= 8; ++i) v.options.push_back(cg->gs.bl.optioncodes[i]);
  v.state = skatState();
  v.nextbid = v.state.bidtable[std::clamp(v.state.bidindex, 1, 100)];
  for (int32_t p = 1; p <= SKATSEATS; ++p) v.hands[p] = skatHandOf(p);
  v.coin = cardtable::rnd();
  const TSkatKiMove m = skatkiDecide(v);
  if (m.kind >= 0) cg->input(uint8_t(m.kind), 0, m.value);
}

} // namespace games
