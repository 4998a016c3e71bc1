// The Skat computer player's card choice: the lead in suit games and Grand, the lead in Null and
// Ramsch, and following with the decision whether to take the trick.
#include <algorithm>

#include "framework/achtung.h"
#include "games/tricks/skatki.h"
#include "games/tricks/skatflow.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

bool has(const THand& h, const TCard& c) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (samecard(h.k[i], c)) return true;
  return false;
}

THand removed(const THand& h, const TCard& c) {
  THand r = h;
  r.anz = 0;
  bool done = false;
  for (int32_t i = 1; i <= h.anz; ++i) {
    if (!done && samecard(h.k[i], c)) {
      done = true;
      continue;
    }
    r.k[++r.anz] = h.k[i];
  }
  return r;
}

// Cards of the printed suit, a Jack counted in its suit.
int32_t printed(const THand& h, int32_t f) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += h.k[i].f == f;
  return n;
}

bool lowcard(const TCard& c) { return c.t >= rk7 && c.t <= rk9; }

// The working values of one card choice.
struct TChoice {
  // v and s are references, s into v, so the view must outlive the choice.
  const TSkatKiView& v;
  const TSkatState& s;
  int32_t c, seat, s1, s2, declarer, partner, tocome;
  THand h, legal, unseen;
  // t is the card to beat, o the card counted along with the lead: both lie on the table for the
  // last seat, while expected() predicts them for the middle one.
  TCard lead, second, t, o;
  bool takeit = false, partnerholds = false;
  int32_t rankr = 0; // the second hand's expected lowest rank

  // Ramsch has no declarer, so seat 1 takes that role in the comparisons and the other two count
  // as partners.
  explicit TChoice(const TSkatKiView& view)
      : v(view), s(view.state), c(view.state.contract), seat(view.seat), s1(skatNextSeat(view.seat)),
        s2(skatNextSeat(skatNextSeat(view.seat))), declarer(view.state.contract == stRamsch ? 1 : view.state.declarer),
        partner(0), tocome(view.state.tocome) {
    if (seat != declarer) partner = s1 == declarer ? s2 : s1;
    h = v.hands[seat];
    legal = skatPlayable(h, skatLedCard(s), c);
    unseen = handJoin(v.hands[s1], v.hands[s2]);
    // The skat counts as unseen except in Rum and for a declarer who did not play from the Hand.
    if (!(seat == declarer && !s.hand) && !s.rum) unseen = handJoin(unseen, s.skatcopy);
    if (s.trickorder.anz >= 1) lead = s.trickorder.k[1];
    if (s.trickorder.anz >= 2) second = s.trickorder.k[2];
  }

  const THand& handof(int32_t p) const { return v.hands[p]; }

  // ---- Card ladders ----
  TCard above(const TCard& k) const {
    // Climbs one step: from the trump Ace to the Jack of suit 4, then suits 3, 2 and 1. The
    // highest card returns itself, which is how top() knows it.
    TCard r = k;
    if (skatIsTrump(k, c)) {
      if (k.t == rkJack) {
        if (k.f > 1) r.f = uint8_t(k.f - 1);
        return r;
      }
      if (k.t == rkAce) return TCard{rkJack, 4, 0};
      r.t = uint8_t(k.t + 1 == rkJack ? rkQueen : k.t + 1);
      return r;
    }
    if (k.t >= rkAce) return r;
    r.t = uint8_t(k.t + 1);
    if (r.t == rkJack && !skatIsNullOrRamsch(c)) r.t = rkQueen;
    return r;
  }
  TCard below(const TCard& k) const {
    TCard r = k;
    if (skatIsTrump(k, c)) {
      if (k.t == rkJack) {
        // From the lowest Jack the ladder goes on to the trump Ace in suit games, where the
        // contract number is also the suit number; in Grand it ends here.
        if (k.f < 4) r.f = uint8_t(k.f + 1);
        else if (skatIsSuitGame(c)) r = TCard{rkAce, uint8_t(c), 0};
        return r;
      }
      // Below the trump 7 comes rank 0, which stands for no card, so a walk downwards stops there.
      r.t = uint8_t(k.t == rk7 ? 0 : k.t - 1 == rkJack ? rk9 : k.t - 1);
      return r;
    }
    if (k.t <= rk7) return r;
    r.t = uint8_t(k.t - 1);
    if (r.t == rkJack && !skatIsNullOrRamsch(c)) r.t = rk9;
    return r;
  }
  bool top(const TCard& k) const { return samecard(above(k), k); }
  // A card is out of the way once played, or while it is in the partner's hand, since the partner
  // need not be beaten.
  bool gone(const TCard& k) const {
    if (has(s.declarertricks, k) || has(s.defendertricks, k)) return true;
    if (partnerholds && has(s.trickorder, k)) return true;
    return partner != 0 && has(handof(partner), k);
  }

  // ---- Pickers of this choice ----
  TCard fewestbeaten(const THand& x) const {
    // Picks the card that beatenhand counts lowest against the opposing hands. x must not be
    // empty, as its first card is the start value.
    const THand opp = seat == declarer ? handJoin(handof(s1), handof(s2)) : handof(declarer);
    TCard b = x.k[1];
    int32_t nb = 100;
    for (int32_t i = 1; i <= x.anz; ++i) {
      const TCard& k = x.k[i];
      const int32_t n = beatenhand(opp, k, c).anz;
      // On equal counts the lower rank wins, and a 10 replaces an Ace even at one more: an Ace
      // with 2 gives way to a 10 with 3.
      if (n < nb || (n == nb && k.t < b.t) || (n == nb + 1 && k.t == rk10 && b.t == rkAce)) b = k, nb = n;
    }
    return b;
  }

  TCard climb(const THand& x) const {
    // Looks for the dearest card among those that have become equally strong because the cards
    // between them are gone.
    TCard k = skatHighestPointCard(x);
    if (!skatIsTrump(t, c) && !skatIsTrump(x.k[1], c)) {
      const int32_t f = t.f;
      const THand a = removed(skatSuitCards(x, f, c), k), b = skatSuitCards(handof(s1), f, c),
                  d = skatSuitCards(handof(s2), f, c);
      // Keeps the dearest card of a side suit back when both other seats could beat the rest and x
      // holds at most 20 points.
      if (a.anz > 0 && b.anz > 0 && d.anz > 0 && skatBeats(skatStrongestCard(b, c), skatStrongestCard(a, c), c) &&
          skatBeats(skatStrongestCard(d, c), skatStrongestCard(a, c), c) && skatPoints(x) <= 20)
        k = skatWeakestCard(x, c, false);
    }
    if (skatIsTrump(x.k[1], c)) k = skatWeakestCard(x, c, false);
    TCard u = above(k);
    // From the Jack of suit 3, with suit 2 gone and suit 1 held, the walk ends on suit 1. From the
    // trump Ace, a held Jack of suit 4 is refused, being worth 2 points against 11. A card still
    // held against the seat leaves moved false and ends the walk.
    for (int32_t guard = 0; guard < 40 && !top(u); ++guard) {
      bool moved = false;
      while (gone(u) && !top(u)) u = above(u), moved = true;
      if (has(x, u) && skatCardPoints(u) >= skatCardPoints(k)) {
        k = u;
        u = above(u);
        moved = true;
      }
      if (!moved) break;
    }
    return k;
  }

  // ---- Leads ----
  TCard nulllead() const {
    if (seat == declarer) {
      THand cand = h;
      cand.anz = 0;
      // Collects the cards that another seat holding the same suit can beat; suits both others
      // lack bring no candidate.
      for (int32_t i = 1; i <= h.anz; ++i)
        for (int32_t other : {s1, s2}) {
          const THand same = skatSuitCards(handof(other), h.k[i].f, c);
          if (same.anz > 0 && winsu(h.k[i], skatStrongestCard(same, c), c)) cand.k[++cand.anz] = h.k[i];
        }
      bool found = cand.anz > 0;
      TCard r = found ? cand.k[cand.anz] : TCard{};
      // Later matches overwrite r, so the order of the loops is the order of preference: a card
      // with a neighbour in hand gives way to a 7 or 8 from a very short suit.
      for (int32_t i = 1; i <= cand.anz; ++i) {
        const TCard& k = cand.k[i];
        const TCard up = above(k), down = below(k);
        if ((has(h, up) && up.t != k.t) || (has(h, down) && down.t != k.t && lowcard(k))) r = k;
      }
      for (int32_t i = 1; i <= cand.anz; ++i) {
        const TCard& k = cand.k[i];
        const int32_t n = skatCountSuit(h, k.f, c);
        if ((k.t == rk7 || k.t == rk8) && (n == 1 || (n == 2 && (has(h, above(k)) || has(h, below(k)))))) r = k;
      }
      return found ? r : skatStrongestCard(legal, c);
    }
    bool found = false;
    TCard r{};
    // A partner's card that beats k stands in for it. k qualifies when even the better of the two
    // does not beat the declarer's best in that suit; the last such card in the hand is led.
    for (int32_t i = 1; i <= h.anz; ++i) {
      const TCard& k = h.k[i];
      TCard x = k;
      const THand mate = skatSuitCards(handof(partner), k.f, c);
      if (mate.anz > 0 && winsu(k, skatStrongestCard(mate, c), c)) x = skatStrongestCard(mate, c);
      const THand theirs = skatSuitCards(handof(declarer), k.f, c);
      if (theirs.anz > 0 && !winsu(skatStrongestCard(theirs, c), x, c)) r = k, found = true;
    }
    if (found) return r;
    for (int32_t f = 1; f <= SKATSUITS; ++f) {
      const THand cards = skatSuitCards(legal, f, c);
      if (cards.anz == 0) continue;
      const TCard k = skatStrongestCard(cards, c);
      if (!found || skatRankOrder(k.t, c) > skatRankOrder(r.t, c)) r = k, found = true;
    }
    return found ? r : skatStrongestCard(legal, c);
  }

  TCard suitlead(double coin) const {
    const THand& a = handof(s1);
    const THand& b = handof(s2);
    // d grades the lead found so far with 10, 20 or 30. The trump rule below sets its 20 without
    // comparing, so it also displaces an earlier pick.
    int32_t d = 0;
    bool found = false;
    TCard r{};
    for (int32_t group = 1; group <= SKATSUITS + 1; ++group) {
      const int32_t f = group <= SKATSUITS ? group : SKATALLTRUMPS;
      const THand own = skatSuitCards(h, f, c);
      // printed counts a Jack in its suit, so own can still be empty past this test; the checks of
      // own.anz below cover that.
      if (f != SKATALLTRUMPS && printed(h, f) == 0) continue;
      if (f == SKATALLTRUMPS && own.anz == 0) continue;
      const THand oa = skatSuitCards(a, f, c), ob = skatSuitCards(b, f, c);
      const TCard g = skatStrongestCard(own, c), l = skatStrongestCard(oa, c), o2 = skatStrongestCard(ob, c);
      if (own.anz > 0 && oa.anz == 0 && ob.anz == 0 && !skatIsTrump(g, c) && d < 20) r = g, d = 20, found = true;
      // Trumps are led when no other seat has more of them and the top one beats theirs. Once the
      // others have none, they are led only if the hand has nothing else.
      if (own.anz > 0 && skatIsTrump(g, c) && own.anz >= oa.anz && own.anz >= ob.anz &&
          (oa.anz == 0 || skatBeats(g, l, c)) && (ob.anz == 0 || skatBeats(g, o2, c)) &&
          (oa.anz > 0 || ob.anz > 0 || skatSuitCards(legal, SKATALLTRUMPS, c).anz == legal.anz))
        r = g, d = 20, found = true;
      if (own.anz > 0 && (oa.anz == 0 || winsu2(g, l, c)) && (ob.anz == 0 || winsu2(g, o2, c)) &&
          (g.t != rkJack || (oa.anz > 0 && skatIsTrump(l, c)) || (ob.anz > 0 && skatIsTrump(o2, c)))) {
        if (d < 10) r = g, d = 10, found = true;
        // The top grade needs both other seats to be out of trumps, since then neither can ruff.
        if (d < 30 && skatCountSuit(a, SKATALLTRUMPS, c) == 0 && skatCountSuit(b, SKATALLTRUMPS, c) == 0)
          r = g, d = 30, found = true;
      }
    }
    if (!found) {
      // Nothing stood out, so the lowest card goes; a trump Jack is spared unless the weakest card
      // is a 10 or an Ace.
      r = skatLowestRankCode(h);
      const TCard w = skatWeakestCard(h, c, false);
      if (r.t == rkJack && skatIsTrump(r, c) && w.t != rk10 && w.t != rkAce) r = w;
    }
    if (seat == declarer && r.t == rkJack) {
      // Cards in an unbroken run are equally strong, so the lowest one leads: with the Jacks of
      // suits 1 and 3 in hand and suit 2 played, that is suit 3. If the run ends on a card not in
      // hand, r stays.
      const THand known = handJoin(h, s.played);
      TCard x = r;
      for (int32_t guard = 0; guard < 12; ++guard) {
        const TCard y = below(x);
        if (samecard(y, x) || !has(known, y)) break;
        x = y;
      }
      if (has(h, x)) r = x;
    }
    // A draw below 0.5 holds a side Ace back for a 7, 8 or 9 of its suit, provided both other
    // seats have at least two cards there.
    if (coin < 0.5 && r.t == rkAce && !skatIsTrump(r, c) && skatCountSuit(a, r.f, c) > 1 &&
        skatCountSuit(b, r.f, c) > 1) {
      const TCard low = skatLowestRankCode(skatSuitCards(h, r.f, c));
      if (lowcard(low)) r = low;
    }
    return r;
  }

  // ---- Following ----
  void expected() {
    // Predicts the next seat's answer to the lead from its actual hand. It must run before
    // followsuit, which reads t, o and rankr.
    const THand n = skatPlayable(handof(s1), &lead, c);
    rankr = skatLowestRankCode(n).t;
    skatCheckCard(lead, "spielta(noch=1).wink");
    const THand w = winhand(n, lead, c), lo = loosehand(n, lead, c);
    if (w.anz == 0) {
      t = lead;
      o = n.k[1];
      return;
    }
    TCard e = skatStrongestCard(w, c);
    // A partner able to win is expected to do so cheaply over a lead of 10 points or more, and
    // otherwise to stay under it if possible; an opponent is expected to play the strongest
    // winner.
    if (partner == s1) {
      if (skatCardPoints(lead) >= 10) e = skatWeakestCard(w, c, false);
      else e = skatWeakestCard(lo.anz > 0 ? lo : w, c, false);
    }
    t = skatBeats(lead, e, c) ? lead : e;
    o = e;
  }

  TCard follownull() const {
    const int32_t suit = skatIsTrump(lead, c) ? SKATALLTRUMPS : lead.f;
    const THand f = skatSuitCards(h, suit, c);
    const TCard target = tocome == 0 ? (winsu(lead, second, c) ? second : lead) : lead;
    if (f.anz == 0) return skatWeakestCard(h, c, false);
    // With a seat still to come the strongest card of the suit goes; the last seat measures its
    // cards against the one winning so far.
    return tocome == 1 ? skatStrongestCard(f, c) : skatCheapestBeater(f, target, c);
  }

  bool beatenbyopponent(const THand& lo) const {
    // An empty lo gives false, which lets followsuit take the trick if w has a card.
    for (int32_t i = 1; i <= lo.anz; ++i) {
      if (seat != declarer && winhand(handof(declarer), lo.k[i], c).anz > 0) return true;
      if (seat == declarer &&
          (winhand(handof(s1), lo.k[i], c).anz > 0 || winhand(handof(s2), lo.k[i], c).anz > 0))
        return true;
    }
    return false;
  }

  TCard followsuit() {
    if (seat != declarer) {
      // Looks in dealt rather than in the current hand, as t may already lie on the table.
      partnerholds = has(s.dealt[partner], t);
      if (tocome == 1 && partner == s2) partnerholds = partnerholds && samecard(t, lead);
    }
    skatCheckCard(t, "spielta.mithint.wink");
    THand w = winhand(legal, t, c), lo = loosehand(legal, t, c);
    THand l = legal;
    takeit = w.anz > 0 && !partnerholds;
    int32_t lastace = 0;
    for (int32_t i = 1; i <= w.anz; ++i)
      if (w.k[i].t == rkAce) lastace = i;
    // A side Ace is held back if there is another winner and an opponent has the 10 or King it
    // could still catch. It leaves w and l together, so no later step can pick it.
    if (lastace > 0 && w.anz >= 2) {
      const TCard ace = w.k[lastace];
      const auto guards = [&](int32_t p) {
        return p != partner && (has(handof(p), TCard{rk10, ace.f, 0}) || has(handof(p), TCard{rkKing, ace.f, 0}));
      };
      if ((guards(s1) || guards(s2)) && !skatIsTrump(ace, c)) {
        w = removed(w, ace);
        l = removed(l, ace);
        lo = loosehand(l, t, c);
      }
    }
    // Saves a trump on a cheap trick: 9 and Queen make 3 points, under 7, so a discard worth less
    // than 4 goes instead. King and Queen make 7 and are taken. With a seat still to come, rankr
    // supplies the expected points.
    if (takeit && skatIsTrump(skatHighestPointCard(w), c)) {
      const int32_t p = skatCardPoints(lead) + (tocome == 0 ? skatCardPoints(second) : skatCardPoints(TCard{uint8_t(rankr), 1, 0}));
      if (p < 7 && lo.anz > 0 && skatCardPoints(fewestbeaten(lo)) < 4) takeit = false;
    }
    // This can reverse the saving above: with at least as many winners as losers, a discard of 2
    // or 3 points is already too dear.
    if (!takeit && !partnerholds) {
      takeit = !beatenbyopponent(lo);
      if (w.anz >= lo.anz && lo.anz > 0 && skatCardPoints(fewestbeaten(lo)) >= 2) takeit = true;
    }
    if (seat == declarer && (s.announce == alSchneiderAnnounced || s.announce == alSchwarzAnnounced ||
                             s.announce == alOuvert))
      takeit = true;
    if (seat == declarer && w.anz > 0 && !skatIsTrump(lead, c) && skatSuitCards(h, lead.f, c).anz == 0 &&
        !(tocome == 0 && lowcard(lead) && lowcard(second)) && skatPoints(s.defendertricks) >= 45)
      takeit = true;
    // The trick is wanted when it would bring the other side to 60 or more: 46 points in tricks,
    // an Ace and a King make 61.
    const THand others = seat == declarer ? s.defendertricks : s.declarertricks;
    THand withtrick = others;
    withtrick.k[++withtrick.anz] = lead;
    if (o.t != 0) withtrick.k[++withtrick.anz] = o;
    if (skatPoints(withtrick) >= 60) takeit = true;
    // These two checks must come last, since the rules above can set takeit without a winner in w.
    // They ensure that the pickers below get a hand with at least one card.
    if (!takeit && lo.anz == 0) takeit = true;
    if (takeit && w.anz == 0) takeit = false;
    TCard k;
    if (takeit) {
      k = skatHighestPointCard(w);
      if (winhand(unseen, k, c).anz == 0) k = climb(w);
    } else if (partnerholds) {
      k = skatHighestPointCard(lo);
      // A trump given to the partner's trick is chosen anew by climb only if the seat has at least
      // two more trumps than the declarer has cards over it.
      if (skatIsTrump(k, c) && winhand(handof(declarer), k, c).anz + 1 < skatCountSuit(h, SKATALLTRUMPS, c))
        k = climb(lo);
    } else {
      k = fewestbeaten(lo);
      const TCard weak = skatWeakestCard(lo, c, false);
      if (k.t == rkJack && skatIsTrump(k, c) && weak.t != rk10 && weak.t != rkAce) k = weak;
      const THand same = skatSuitCards(lo, k.f, c);
      bool guarded = false;
      for (int32_t i = 1; i <= same.anz; ++i) guarded = guarded || same.k[i].t == rk10 || same.k[i].t == rkKing;
      const bool otherholds = opponentholds(TCard{rkAce, k.f, 0}) || opponentholds(TCard{rk10, k.f, 0});
      // Avoids baring a 10 or King: from King and 7, with the Ace opposite, the 7 would leave the
      // King alone, so another suit gives a card if that costs less than 4 points.
      if (same.anz == 2 && guarded && skatWithoutSuit(l, k.f, c).anz > 0 && !skatIsTrump(k, c) && otherholds) {
        const THand y = skatWithoutSuit(l, k.f, c);
        const TCard z = fewestbeaten(y);
        if (skatCardPoints(z) < 4) k = z;
      }
    }
    return k;
  }

  bool opponentholds(const TCard& k) const {
    if (seat != declarer) return has(handof(declarer), k);
    return has(handof(s1), k) || has(handof(s2), k);
  }
};

} // namespace

TCard skatkiChooseCard(const TSkatKiView& v, double coin) {
  TChoice ch(v);
  TCard k;
  if (ch.legal.anz == 0) return TCard{};
  if (ch.s.trickorder.anz == 0) {
    k = skatIsNullOrRamsch(ch.c) ? ch.nulllead() : ch.suitlead(coin);
  } else if (skatIsNullOrRamsch(ch.c)) {
    k = ch.follownull();
  } else {
    if (ch.s.trickorder.anz == 1) ch.expected();
    else {
      ch.t = skatBeats(ch.second, ch.lead, ch.c) ? ch.second : ch.lead;
      ch.o = ch.second;
    }
    k = ch.followsuit();
  }
  // This only reports; the card is returned all the same, and skatkiDecide replaces one that is
  // not playable.
  if (!has(ch.h, k)) framework::achtung("FALSCHE KARTE GESPIELT!");
  return k;
}

} // namespace games
