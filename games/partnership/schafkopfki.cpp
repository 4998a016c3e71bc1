/*
 * Plays the computer seats of a Schafkopf table, from bidding to the cards. For a bid, a hand is
 * rated against each candidate game, and the best game with its strength levels is stored in the
 * state; later prompts reuse that result without rating again. For a card, a seat's knowledge is
 * rebuilt from the table and the state on each call, and the card choice works on that snapshot.
 * After each card of a Sauspiel with sides still hidden, the party tables in the state take in new
 * evidence, which the next snapshot reads back.
 */
#include "games/partnership/schafkopfki.h"

#include <algorithm>
#include <cmath>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/partnership/skflow.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

constexpr int32_t N = SKSEATS;
constexpr int32_t TOPLEVEL = 3;
constexpr int32_t TIERS = 3;
// Bettel ratings run down from 100. The last value is no rating but the bar set by a perfect
// Bettel, which another game's sum must exceed to replace it.
constexpr int32_t BETTELSURE = 100, BETTELGOOD = 99, BETTELFAIR = 98, BETTELBEST = 200;
constexpr int32_t RATINGMAX = 100;

TCard card(uint8_t t, uint8_t f) {
  TCard c;
  c.t = t;
  c.f = f;
  return c;
}
// Hands are 1-based: the count rises first, so the cards lie in k[1] to k[anz] and k[0] stays
// unused.
void add(THand& h, const TCard& c) { h.k[++h.anz] = c; }

int32_t clamp100(int32_t v) { return std::clamp(v, 0, RATINGMAX); }

THand ofclass(const THand& h, int32_t cls, const TSkOrder& o) {
  THand out;
  for (int32_t i = 1; i <= h.anz; ++i)
    if (o.suitclass(h.k[i]) == cls) add(out, h.k[i]);
  return out;
}

// The cards sorted by their value, lowest first.
THand ascending(THand h, const TSkOrder& o) {
  // The range starts at k[1] because of the 1-based hand; an empty hand gives an empty range.
  std::sort(&h.k[1], &h.k[1] + h.anz, [&](const TCard& a, const TCard& b) { return o.of(a) < o.of(b); });
  return h;
}

// Rates one suit from 0 (bad) to 1 (no worry). A void counts 1, ace with ten 1, ace with small
// cards 0.6, a bare ten 0. The called suit is judged the other way round: the seat lacks its ace,
// so shortness is good, and the value falls from 1 or 0.95 for one card to 0.3 for five or more.
// In pass 1 a called suit that is held counts 0.
float suitvalue(const THand& h, int32_t suit, int32_t calledsuit, int32_t pass, const TSkOrder& o) {
  const THand c = ofclass(h, suit, o);
  const bool ace = skHolds(c, SKACE, uint8_t(suit)), ten = skHolds(c, SKTEN, uint8_t(suit));
  const int32_t n = c.anz;
  if (n == 0) return 1.0f;
  if (suit == calledsuit) {
    if (pass == 1) return 0.0f;
    static constexpr float LONG[] = {0, 0, 0, 0.75f, 0.5f};
    if (n == 1) return ten ? 1.0f : 0.95f;
    if (n == 2) return ten ? 0.9f : 0.85f;
    return n <= 4 ? LONG[n] : 0.3f;
  }
  if (ace && (ten || n == 1)) return 1.0f;
  if (ace) return 0.6f;
  if (ten) return n == 1 ? 0.0f : n == 2 ? 0.3f : 0.4f;
  return n == 1 ? 0.2f : 0.0f;
}

// The tiers of a declared game: the highest whose three thresholds the ratings pass.
int32_t tierof(int32_t trumpr, int32_t suitr, const TSkThresholds& t) {
  // Every threshold rises with n, so the last level that passes is also the highest. With 56, 56
  // and 130, ratings of 70 and 69 reach tier 1 (61, 61, sum above 138) but not tier 2, which wants
  // a sum above 146.
  int32_t level = 0;
  for (int32_t n = 1; n <= TIERS; ++n)
    if (trumpr >= t.trump + 5 * n && suitr >= t.suit + 5 * n && trumpr + suitr > t.sum + 8 * n) level = n;
  return level;
}

struct TSkTry {
  int32_t kind, suit;
};

// The order of the list decides ties: a later game replaces an earlier one only with a strictly
// higher sum, so a Sauspiel never displaces another game by equalling it.
std::vector<TSkTry> gamestotry(const TSkBidInput& in) {
  std::vector<TSkTry> list{{skWenz, 0}, {skGeier, 0}};
  if (in.opt.sie && skHasSie(in.hand)) list.push_back({skSie, 0});
  for (int32_t s = 1; s <= 4; ++s) list.push_back({skFarbsolo, s});
  if (in.opt.farbwenz)
    for (int32_t s = 1; s <= 4; ++s) list.push_back({skFarbwenz, s});
  if (in.opt.farbgeier)
    for (int32_t s = 1; s <= 4; ++s) list.push_back({skFarbgeier, s});
  for (int32_t s = 1; s <= 4; ++s) {
    // The suit is counted under the Sauspiel's own order, so a card that is trump there does not
    // count as a card of the called suit. Calling needs such a card and the ace in another hand.
    const TSkOrder o = skTrumpOrder(skSauspiel, s);
    if (s != SKHERZ && skCountClass(in.hand, s, o) > 0 && !skHolds(in.hand, SKACE, uint8_t(s)))
      list.push_back({skSauspiel, s});
  }
  return list;
}

} // namespace

// The later a seat is asked, the lower its thresholds, but only when Ramsch is on. The last bidder
// is tested first and wins if both flags are set.
TSkThresholds skThresholds(bool ramsch, bool lastbidder, bool thirdbidder) {
  if (!ramsch) return {56, 56, 130};
  if (lastbidder) return {54, 54, 126};
  if (thirdbidder) return {55, 55, 127};
  return {56, 56, 128};
}

TSkSauBonus skSauBonus(bool ramsch, bool lastbidder, bool thirdbidder) {
  if (ramsch) return lastbidder ? TSkSauBonus{11, 7} : thirdbidder ? TSkSauBonus{8, 6} : TSkSauBonus{4, 4};
  return lastbidder ? TSkSauBonus{2, 2} : thirdbidder ? TSkSauBonus{1, 2} : TSkSauBonus{0, 2};
}

// Uses the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
int32_t skRound(double v) { return int32_t(std::nearbyint(v)); }

int32_t skRatingThreshold(int32_t base, int32_t kind, int32_t level) {
  static constexpr double FACTORS[] = {0, 0.65, 0.85, 1.0, 1.1};
  // The precision changes results: for base 130 at level 3, 0.95f lies just under 0.95, so the
  // product is just below 123.5 and rounds to 123, where a double 0.95 would give 124.
  const float f = kind == skSauspiel ? 1.15f : 0.95f; // single precision, as the ratings take them
  return skRound(double(base) * double(f) * FACTORS[std::clamp(level, 1, 4)]);
}

// Level 2 shifts the rating by -5 to +4, level 1 by -7 to +6, both clamped to 0..100. Other levels
// return it unchanged and draw no random number.
int32_t skNoise(int32_t rating, int32_t level, const TSkRandom& random) {
  if (level == 2) return clamp100(rating + random(10) - 5);
  if (level == 1) return clamp100(rating + random(14) - 7);
  return rating;
}

int32_t skRateSuits(const THand& h, int32_t calledsuit, int32_t pass, const TSkOrder& o) {
  float sum = 0;
  int32_t n = 0;
  for (uint8_t i = 1; i <= 4; ++i) {
    // The seven stands for its whole suit: if it is trump, the suit is left out of the average.
    // Three side suits worth 1, 1 and 0 give 67.
    if (o.istrump(card(SKSEVEN, i))) continue;
    ++n;
    sum += suitvalue(h, i, calledsuit, pass, o);
  }
  if (n == 0) return 0;
  const float q = sum / float(n);
  return skRound(100.0 * double(q));
}

// Each own trump adds a share that falls with the number of trumps above it; the divisors scale
// the full set to 100. With four trumps in the game the highest adds 2 / 4 / 1.5 = 0.333, the
// lowest 1 / 4 / 1.5 = 0.167, and all four together 1.
int32_t skRateTrumps(const THand& h, const TSkOrder& o) {
  const int32_t n = o.trumps.anz;
  // Guards the division by n - 1 below.
  if (n < 2) return 0;
  float total = 0;
  for (int32_t i = 1; i <= h.anz; ++i) {
    if (!o.istrump(h.k[i])) continue;
    const float above = float(skCountAbove(h.k[i], o.trumps, false, o));
    total += (2.0f - above / float(n - 1)) / float(n) / 1.5f;
  }
  return skRound(100.0 * double(total));
}

int32_t skTrumpLength(int32_t rating, const THand& h, const TSkOrder& o) {
  // The surplus over a quarter of the hand, in whole cards. With eight cards, three trumps turn a
  // rating of 50 into 60, four into 70, five or more into 80. The result is not clamped again, so
  // it can reach 160.
  const int32_t d = skCountClass(h, SKTRUMPS, o) - h.anz / 4;
  if (d == 1) return skRound(1.2 * rating);
  if (d == 2) return skRound(1.4 * rating);
  if (d >= 3) return skRound(1.6 * rating);
  return rating;
}

// Starts at 100 and takes off a penalty for each suit's four lowest cards, by how many lower cards
// the others hold. The lowest card pays that number in full, the j-th pays it less j, and four or
// more cost 10: a second card with three below it costs 1. The result can fall below zero.
int32_t skRateBettel(const THand& h, const THand& others) {
  const TSkOrder o = skTrumpOrder(skBettel, 0);
  int32_t total = 0;
  for (int32_t s = 1; s <= 4; ++s) {
    const THand c = ascending(ofclass(h, s, o), o);
    int32_t p = 0;
    for (int32_t j = 1; j <= std::min<int32_t>(4, c.anz); ++j) {
      const int32_t below = skCountBelow(c.k[j], others, true, o), above = skCountAbove(c.k[j], others, true, o);
      int32_t n = below - (j == 1 ? 0 : j);
      // A lowest card with few cards under it and many above it will often be undercut by nobody,
      // so it is let off: one below and three above cost nothing, two below and five above cost 1
      // instead of 2.
      if (j == 1 && above >= 3 && below == 1) n = 0;
      if (j == 1 && above >= 5 && below == 2) n = 1;
      p += n >= 4 ? 10 : std::max(0, n);
    }
    total += p;
  }
  return 100 - total;
}

// Demands top cards in every class, meaning cards that no other hand can beat within the class. Up
// to three cards out ask for one, up to six for two, more for three, but never more than the seat
// holds, so a void class passes.
bool skCanTout(const THand& h, const THand& others, int32_t kind, const TSkOrder& o, bool tout) {
  if (!tout || kind < skSie || kind > skFarbgeier) return false;
  for (int32_t cls : {1, 2, 3, 4, SKTRUMPS}) {
    // A suit whose ace is trump has no class of its own to test; its cards are checked with the
    // trumps.
    if (cls != SKTRUMPS && o.istrump(card(SKACE, uint8_t(cls)))) continue;
    const THand mine = ofclass(h, cls, o), theirs = ofclass(others, cls, o);
    const int32_t d = theirs.anz;
    const int32_t need = std::min<int32_t>(d <= 3 ? 1 : d <= 6 ? 2 : 3, mine.anz);
    int32_t top = 0;
    for (int32_t i = 1; i <= mine.anz; ++i) top += skCountAbove(mine.k[i], theirs, true, o) == 0;
    if (top < need) return false;
  }
  return true;
}

// Tries the levels from 4 downwards, so the first that passes is the highest. For a Wenz with 56,
// 56 and 130, level 4 asks for 59, 59 and a sum of 136. A Bettel and kinds outside the range rate
// 0.
int32_t skBidRating(int32_t kind, int32_t trumpr, int32_t suitr, const TSkThresholds& t) {
  if (kind < skSie || kind == skBettel || kind > skSauspiel) return 0;
  for (int32_t level = 4; level >= 1; --level) {
    const bool sum = trumpr + suitr >= skRatingThreshold(t.sum, kind, level);
    if (sum && suitr >= skRatingThreshold(t.suit, kind, level) && trumpr >= skRatingThreshold(t.trump, kind, level))
      return level;
  }
  return 0;
}

namespace {

struct TSkRatings {
  int32_t trumpr = 0, suitr = 0, sum = 0;
};

TSkRatings rate(const TSkBidInput& in, const TSkTry& g, int32_t pass, const TSkRandom& random) {
  const TSkOrder o = skTrumpOrder(g.kind, g.suit);
  TSkRatings r;
  // The noise is drawn for the trumps first and the suits second; changing the order changes the
  // result for the same random sequence. The length factor comes last so that it may lift the
  // rating above 100.
  r.trumpr = skTrumpLength(clamp100(skNoise(skRateTrumps(in.hand, o), in.level, random)), in.hand, o);
  r.suitr = skNoise(skRateSuits(in.hand, 0, 0, o), in.level, random);
  r.sum = r.trumpr + r.suitr;
  // The suits are rated afresh with the called suit, replacing the first rating and its sum.
  // Without Ramsch the last bidder gains 14 on trumps, 16 on suits and 2 more on the sum, 32 in
  // all.
  if (g.kind == skSauspiel) {
    const TSkSauBonus b = skSauBonus(in.opt.ramsch != 0, in.lastbidder, in.thirdbidder);
    r.suitr = skNoise(skRateSuits(in.hand, g.suit, pass, o), in.level, random);
    r.trumpr += 12 + b.a;
    r.suitr += 14 + b.a;
    r.sum = r.trumpr + r.suitr + b.e;
  }
  return r;
}

// Runs before the other games and sets the sum they must beat. With a threshold of 130, a rating
// of 98 sets 130, 99 sets 140 and 100 sets 200; below 98 nothing changes.
void bettel(const TSkBidInput& in, const TSkThresholds& t, TSkBidResult& out, int32_t& best) {
  if (!in.opt.bettel) return;
  const int32_t j = skRateBettel(in.hand, in.others);
  if (j < BETTELFAIR) return;
  out.best.kind = skBettel;
  out.best.suit = 0;
  best = j == BETTELSURE ? BETTELBEST : j == BETTELGOOD ? t.sum + 10 : t.sum;
}

} // namespace

TSkBidResult skEvaluateHand(const TSkBidInput& in, const TSkRandom& random) {
  TSkBidResult out;
  const TSkThresholds t = skThresholds(in.opt.ramsch != 0, in.lastbidder, in.thirdbidder);
  // Pass 0 chooses the game and its declarer levels, pass 1 fills only the defender levels. Each
  // pass draws its own noise, so the two can judge the same game differently.
  for (int32_t pass = 0; pass <= 1; ++pass) {
    int32_t best = 0;
    if (pass == 0) bettel(in, t, out, best);
    for (const TSkTry& g : gamestotry(in)) {
      const TSkRatings r = rate(in, g, pass, random);
      const size_t at = size_t(skLevelIndex(g.kind, g.suit));
      if (pass == 1) {
        out.deflevel[at] = uint8_t(skBidRating(g.kind, r.trumpr, r.suitr, t));
        continue;
      }
      // The sum must exceed both the threshold and the best so far. A game that fails here gets no
      // declarer level, while one that led for a time keeps its level after being overtaken.
      if (r.trumpr < t.trump || r.suitr < t.suit || r.sum <= best || r.sum <= t.sum) continue;
      const TSkOrder o = skTrumpOrder(g.kind, g.suit);
      out.best.kind = uint8_t(g.kind);
      out.best.suit = uint8_t(g.suit);
      out.best.tout = skCanTout(in.hand, in.others, g.kind, o, in.opt.tout != 0);
      best = r.sum;
      if (const int32_t tier = tierof(r.trumpr, r.suitr, t); tier > 0) out.decllevel[at] = uint8_t(tier);
    }
  }
  return out;
}

// ---- What a seat knows while it plays ----

double skProbHolds(const TSkKnowledge& k, int32_t p, const std::function<bool(const TCard&)>& pick) {
  // Draws the seat's h cards without replacement from the unseen cards he may hold, leaving out
  // classes he is void in. With ten possible cards, two of them matching, and four in hand, the
  // chance of none is 8/10 * 7/9 * 6/8 * 5/7 = 1/3, so the result is 2/3. The viewer's own seat
  // gives 0.
  if (p < 1 || p > N || p == k.seat) return 0;
  int32_t possible = 0, matching = 0;
  for (int32_t i = 1; i <= k.unseen.anz; ++i) {
    const TCard& c = k.unseen.k[i];
    if (k.voids[size_t(p)][size_t(k.order.suitclass(c))]) continue;
    ++possible;
    matching += pick(c);
  }
  const int32_t h = k.handcount[size_t(p)];
  if (matching == 0 || h <= 0) return 0;
  // He must then hold all the possible cards, a matching one included. The test also keeps the
  // divisors in the loop above zero.
  if (possible <= h) return 1;
  double none = 1;
  for (int32_t i = 0; i < h; ++i) none *= double(std::max(0, possible - matching - i)) / double(possible - i);
  return 1 - none;
}

namespace {

bool sided(int32_t party) { return party == spDecl || party == spOpp; }

// The named partner (recorded parties) and the guessed one (estimates too), with whether he plays
// the trick's last card; in a solo the seats against the player alone are each other's partners.
void partners(TSkKnowledge& k, const TSkView& view) {
  TKiView& v = k.view;
  const int32_t a = k.seat;
  v.partner = v.partnerguess = 0;
  v.partnerlast = v.partnerguesslast = false;
  if (k.solo) {
    if (skSameParty(k, a, v.lastseat)) v.partnerlast = v.partnerguesslast = true;
    // The loop runs on after a match, so a defender with two partners ends up with the higher seat
    // number.
    for (int32_t i = 1; i <= N; ++i)
      if (i != a && skSameParty(k, a, i)) v.partner = v.partnerguess = i;
    return;
  }
  if (k.spiel.kind != skSauspiel) return;
  for (int32_t i = 1; i <= N; ++i) {
    if (i == a) continue;
    // Recorded parties name the partner, while the seat's own knowledge names the guess; both need
    // the viewer's own side to be settled first.
    if (sided(view.recorded(a)) && view.recorded(i) == view.recorded(a)) {
      v.partner = i;
      v.partnerlast = i == v.lastseat;
    }
    if (sided(k.party[size_t(a)]) && k.party[size_t(i)] == k.party[size_t(a)]) {
      v.partnerguess = i;
      v.partnerguesslast = i == v.lastseat;
    }
  }
}

} // namespace

// Needs the view already built, as it reads its unseen cards and hand counts. The guessed card
// moves into the soloist's known cards and out of the possible and unassigned ones, so it is not
// counted twice; the unseen cards stay as they are.
void skGuessSoloTrump(TSkKnowledge& k) {
  TKiView& v = k.view;
  const int32_t p = k.soloist;
  if (p < 1 || p > N || p == k.seat) return;
  TSeatKnowledge& seat = v.seats[size_t(p)];
  const int32_t out = skCountClass(v.unseen, SKTRUMPS, k.order);
  if (out < 1 || out > 4 || seat.voids[SKTRUMPS] || seat.known.anz >= v.handcount[size_t(p)]) return;
  for (int32_t i = 1; i <= v.unseen.anz; ++i) {
    const TCard& c = v.unseen.k[i];
    if (!k.order.istrump(c)) continue;
    // If the first trump still out is already placed with him, the guess ends there and does not
    // move on to the next.
    if (kiCountCard(seat.known, c) > 0) return;
    add(seat.known, c);
    THand one;
    add(one, c);
    seat.possiblerest = kiWithout(seat.possiblerest, one);
    v.unassigned = kiWithout(v.unassigned, one);
    return;
  }
}

TKiCards skKiCards(const TSkOrder& o) {
  TKiCards r;
  // The order is captured by value, so the rules stay valid when the knowledge is returned or
  // copied.
  r.istrump = [o](const TCard& c) { return o.istrump(c); };
  r.value = [o](const TCard& c) { return o.of(c); };
  r.points = [](const TCard& c) { return skCardPoints(c); };
  return r;
}

TSkKnowledge skKnowledgeOf(const TSkState& s, int32_t seat, int32_t holder, const TCard& inhand) {
  // During a look back, the card just played has left the table's hand, so it is put back for its
  // holder here and in the hand counts.
  const auto handof = [&](int32_t p) {
    THand h = skHandOf(p);
    if (p == holder) add(h, inhand);
    return h;
  };
  TSkKnowledge k;
  k.seat = seat;
  k.spiel = skAnsageOf(s.spiel);
  k.declarer = s.declarer;
  k.sauplayed = s.sauplayed != 0;
  // A Sauspiel counts as a solo when the declarer plays it alone; he is then the soloist in place
  // of the state's soloist field.
  k.solo = k.spiel.kind != skNone && k.spiel.kind != skRamsch && (k.spiel.kind != skSauspiel || s.stilles != 0);
  k.soloist = k.solo ? (s.stilles ? s.declarer : s.soloist) : 0;
  k.gamesplayed = cg ? cg->gs.sheet.sheetrows : 0;
  k.order = skOrderOf(s);
  k.hand = handof(seat);
  k.legal = s.legalcards;
  k.trick = s.trick;
  const int32_t level = controller::host().seatstrength(seat);
  k.level = seat == 1 ? TOPLEVEL : std::clamp(level, 1, TOPLEVEL);
  TSkView view;
  for (int32_t e = 0; e <= 32; ++e) view.e[size_t(e)] = s.parteitab[seat][e];
  for (int32_t p = 1; p <= N; ++p) {
    k.handcount[size_t(p)] = cardtable::spieler[p].anz + (p == holder ? 1 : 0);
    k.party[size_t(p)] = skParteiEvt(view, p);
    for (int32_t c : {1, 2, 3, 4, SKTRUMPS}) k.voids[size_t(p)][size_t(c)] = s.voids[p][c] != 0;
  }
  const THand deck = skDeck();
  // Own hand, the four trick piles (stacks 7 to 10) and the current trick are accounted for; the
  // rest of the deck is unseen. A card put back for another seat is in none of these and so counts
  // as unseen.
  THand gone = k.hand;
  for (int32_t st = 7; st <= 10; ++st) {
    const THand pile = skHandOf(st);
    for (int32_t i = 1; i <= pile.anz; ++i) add(gone, pile.k[i]);
  }
  for (int32_t i = 1; i <= s.trick.anz; ++i) add(gone, s.trick.k[i]);
  for (int32_t i = 1; i <= deck.anz; ++i)
    if (!skHolds(gone, deck.k[i].t, deck.k[i].f)) add(k.unseen, deck.k[i]);
  TKiTable t;
  t.seat = seat;
  t.trick = s.trick;
  t.legal = s.legalcards;
  for (int32_t p = 1; p <= N; ++p) {
    t.hands[size_t(p)] = handof(p);
    t.piles[size_t(p)] = skHandOf(p + 6);
    for (int32_t c : {1, 2, 3, 4, SKTRUMPS}) t.voids[size_t(p)][size_t(c)] = k.voids[size_t(p)][size_t(c)];
  }
  k.cards = skKiCards(k.order);
  // The calls after this one work on the view it builds: the partners need its last seat, and the
  // trump guess its unseen cards, so they must stay below it.
  kiBuildKnowledge(k.view, t, k.cards);
  k.view.solo = k.solo;
  k.view.soloist = k.soloist;
  k.view.partyknown = k.solo || s.parteitab[0][seat - 1] != spOpen;
  partners(k, view);
  if (k.solo) skGuessSoloTrump(k);
  return k;
}

// ---- Observing the play ----

namespace {

// Outside the play a seat has its own strength, held to 1..3. For seats other than 1 the
// controller must exist.
int32_t levelof(const TSkState& s, int32_t seat) {
  if (seat == 1) return TOPLEVEL;
  const int32_t own = std::clamp(controller::host().seatstrength(seat), 1, TOPLEVEL);
  if (cg->gs.phase != sphPlay) return own;
  // Seat 1's partner plays at full strength, as seat 1 or the partner himself sees the sides
  // (a Ramsch has no partners).
  for (int32_t view : {1, seat}) {
    TSkView v;
    for (int32_t e = 0; e <= 32; ++e) v.e[size_t(e)] = s.parteitab[view][e];
    const int32_t a = skParteiEvt(v, 1);
    if ((a == spDecl || a == spOpp) && a == skParteiEvt(v, seat)) return TOPLEVEL;
  }
  return own;
}

// The Schafkopf party table holds the shared table's entries one place lower, with the same codes.
TKiParties shared(const TSkState& s) {
  TKiParties t{};
  for (int32_t view = 0; view <= N; ++view)
    for (int32_t e = 0; e <= 32; ++e) t[size_t(view)].e[size_t(e + 1)] = s.parteitab[view][e];
  return t;
}

// The reverse of shared(): entry e + 1 goes back to e, and entry 0 of the shared table is dropped.
void unshare(TSkState& s, const TKiParties& t) {
  for (int32_t view = 0; view <= N; ++view)
    for (int32_t e = 0; e <= 32; ++e) s.parteitab[view][e] = t[size_t(view)].e[size_t(e + 1)];
}

bool anyunknown(const TSkState& s) {
  for (int32_t p = 1; p <= N; ++p)
    if (s.parteitab[0][p - 1] == spOpen) return true;
  return false;
}

// The view of seat j the moment before m's card, the trick's latest, left his hand.
TSkKnowledge viewbefore(const TSkState& s, int32_t j, int32_t m) {
  // Works on a copy, so the caller's trick stays whole. The trick must hold at least one card,
  // since its last one is taken off.
  TSkState before = s;
  const TCard r = before.trick.k[before.trick.anz--];
  return skKnowledgeOf(before, j, m, r);
}

// A king, ten or ace given to a trick another seat will probably take, when a cheaper card was at
// hand: in every view, evidence that the two play together.
void schmieren(TSkState& s, int32_t m) {
  const int32_t level = levelof(s, m);
  TSkKnowledge mine = viewbefore(s, m, m);
  mine.level = level;
  std::array<double, N + 1> w{};
  const int32_t winner = skProbableWinner(mine, s.trick, w);
  // A mover who probably takes the trick himself gives his points to nobody, so there is no
  // evidence.
  if (winner == m) return;
  TKiParties t = shared(s);
  // View 0 belongs to no seat and uses the mover's eyes. The evidence gathers in a copy, so each
  // view is weighed against the same unchanged state; the winner and his chance are the mover's
  // own throughout.
  for (int32_t j = 0; j <= N; ++j) {
    TSkKnowledge k = viewbefore(s, j == 0 ? m : j, m);
    k.level = level;
    kiEvidence(t, j, m, winner) += skSchmierWeight(k, m, s.trick, w[size_t(winner)]);
  }
  unshare(s, t);
}

} // namespace

int32_t skProbableWinner(const TSkKnowledge& k, const THand& f, std::array<double, 5>& w) {
  const TSkOrder& o = k.order;
  int32_t winner = skTrickWinner(f, o);
  // An empty trick leaves w untouched.
  if (f.anz < 1) return winner;
  const TCard b = skBestCard(f, o);
  const TKiProb pr(k.view, k.cards, TKiProbRules{k.level >= 2, false});
  // A card in the trick carries its player's seat in pos, so the last card names the mover; g and
  // h are the two seats after him.
  const int32_t m = f.k[f.anz].pos, g = skSeatPlus(m, 1), h = skSeatPlus(g, 1), led = o.suitclass(f.k[1]);
  return kiProbableWinner(pr, f.anz, winner, g, h, b, o.istrump(b), o.suitclass(b) == led, led, SKTRUMPS, w);
}

int32_t skSchmierWeight(const TSkKnowledge& k, int32_t m, const THand& f, double w) {
  // A lead is not given to anyone's trick, so it weighs nothing. The range test below relies on
  // king, ten and ace having adjacent codes.
  if (f.anz < 2) return 0;
  const TCard r = f.k[f.anz];
  if (r.t < SKKING || r.t > SKACE) return 0; // a king, ten or ace
  const TKiProb pr(k.view, k.cards, TKiProbRules{k.level >= 2, false});
  return kiProbWeight(pr.fewerpoints(m, r, k.order.suitclass(f.k[1])) * float(w));
}

void skGuessIntention(TSkState& s, int32_t m) {
  // Only a Sauspiel hides a side, and only until the called Ace shows it.
  if (s.spiel.kind != skSauspiel || s.stilles || !anyunknown(s) || m < 1 || m > N) return;
  TKiParties t = shared(s);
  for (int32_t v = 0; v <= N; ++v)
    for (int32_t p = 1; p <= N; ++p) kiEstimate(t, v, p) = kiPartyEvt(t, p, v);
  unshare(s, t);
  if (s.trick.anz >= 2) schmieren(s, m);
  // The table is read again because schmieren() writes its evidence into the state; going on with
  // the earlier copy would lose it.
  t = shared(s);
  kiEvidenceHygiene(t);
  for (int32_t i = 1; i <= N; ++i) {
    const int32_t own = kiPartyEvt(t, i, i);
    // Only a seat that knows its own side can draw conclusions about the others, so other views
    // keep the estimates they have.
    if (own == spDecl || own == spOpp) kiEstimateView(t, i);
  }
  unshare(s, t);
  for (int32_t v = 0; v <= N; ++v) {
    TSkView view;
    for (int32_t e = 0; e <= 32; ++e) view.e[size_t(e)] = s.parteitab[v][e];
    skPartyResolve(view);
    for (int32_t e = 0; e <= 32; ++e) s.parteitab[v][e] = view.e[size_t(e)];
  }
}

// ---- The step ----

namespace {

TSkRandom programrandom() {
  return [](int32_t n) { return n > 0 ? int32_t(cardtable::rndint(n)) : 0; };
}

// Options are 1-based and at most eight are considered. An index out of range is pulled to the
// nearest option.
void choose(int32_t index) {
  const cardtable::TPrompt& bl = cg->gs.bl;
  const int32_t n = std::min(bl.optioncount, 8);
  const int32_t i = std::clamp(index, 1, std::max(1, n));
  cg->input(controller::akChoice, i, bl.optioncodes[i]);
}

// The option with the code, else the fallback code, else the first: a prompt never stays open.
void choosecode(int32_t code, int32_t fallback) {
  const cardtable::TPrompt& bl = cg->gs.bl;
  const int32_t n = std::min(bl.optioncount, 8);
  // All options are searched for the wanted code before the fallback is tried, so the order on the
  // prompt does not matter.
  for (int32_t want : {code, fallback})
    for (int32_t i = 1; i <= n; ++i)
      if (bl.optioncodes[i] == want) return choose(i);
  choose(1);
}

void evaluateseat(TSkState& s, int32_t seat) {
  TSkBidInput in;
  in.hand = skHandOf(seat);
  for (int32_t p = 1; p <= N; ++p) {
    if (p == seat) continue;
    const THand h = skHandOf(p);
    for (int32_t i = 1; i <= h.anz; ++i) add(in.others, h.k[i]);
  }
  in.opt = s.opt;
  in.level = levelof(s, seat);
  // The place in the bidding lowers the thresholds only for a full-strength seat, and only while
  // nobody is willing to play.
  const bool placed = s.willing == 0 && in.level >= TOPLEVEL;
  in.lastbidder = placed && skSeatPlus(s.opener, 4) == seat;
  in.thirdbidder = placed && skSeatPlus(s.opener, 3) == seat;
  const TSkBidResult r = skEvaluateHand(in, programrandom());
  TSkSeat& e = s.seat[seat];
  e.bestgame.kind = r.best.kind, e.bestgame.suit = r.best.suit, e.bestgame.tout = r.best.tout;
  for (int32_t i = 0; i < 45; ++i) e.decllevel[i] = r.decllevel[size_t(i)], e.deflevel[i] = r.deflevel[size_t(i)];
  // Saved now because the later prompts for suit, game, Tout, Kontra and Re read this result and
  // do not rate the hand again.
  skSaveState(s);
}

int32_t rankof(const TSkStoredAnsage& a) { return skRank(a.kind, a.tout != 0); }

void answerprompt(TSkState& s, int32_t seat) {
  const TSkStoredAnsage& best = s.seat[seat].bestgame;
  switch (cg->gs.bl.promptcode) {
  case spBid: {
    evaluateseat(s, seat);
    const TSkStoredAnsage& now = s.seat[seat].bestgame;
    // With no bidder yet, any game will do; after that the seat's game must strictly outrank the
    // standing bid.
    const bool want = s.bidder == 0 ? now.kind > 0 : rankof(s.gebot) < rankof(now);
    return choosecode(want ? saPlay : saContinue, saContinue);
  }
  case spKeep: return choosecode(saDeclare, saPass);
  case spSuit: return choosecode(best.suit, 0);
  case spGame: {
    // With a declaration count of 1, the seat declares only if its game strictly outranks the
    // first bidder's; with no first bidder it passes.
    const bool declare = s.declcount != 1 || (s.firstbidder > 0 && rankof(s.seat[s.firstbidder].ansage) < rankof(best));
    return choosecode(declare ? int32_t(best.kind) : int32_t(saPass), saPass);
  }
  case spTout: return choosecode(best.tout ? saTout : saNormal, saNormal);
  case spKontra:
  case spRe: {
    const TSkStoredAnsage& g = s.spiel;
    // Such a game has no entry in the level tables, so the first option is taken.
    if (g.kind < skSie || g.kind > SKKINDS) return choosecode(-1, -1);
    const int32_t at = skLevelIndex(g.kind, g.suit);
    const bool decl = s.parteitab[seat][seat - 1] == spDecl;
    const int32_t v = decl ? s.seat[seat].decllevel[at] : s.seat[seat].deflevel[at];
    // The stored level caps the raises: at level 2 the seat takes option 1 while the count is 0 or
    // 1 and option 2 from then on. Level 0 never takes option 1.
    return s.kontra < v ? choose(1) : choose(2);
  }
  default: choose(1); break;
  }
}

} // namespace

// Makes at most one input per call, and an open prompt goes before a hand card, which goes before
// a table card. Without a controller or an acting seat from 1 to 4 it does nothing.
void schafkopfki_step() {
  if (!cg) return;
  const int32_t seat = cg->gs.akspieler;
  if (seat < 1 || seat > N) return;
  TSkState s = skState();
  const cardtable::TPrompt& bl = cg->gs.bl;
  if (bl.optionsshown && bl.optioncount >= 1) return answerprompt(s, seat);
  if (bl.handinput) {
    // The legal cards must be refreshed first, because the knowledge copies them from the state.
    skUpdateLegal(s);
    skSaveState(s);
    TSkKnowledge k = skKnowledgeOf(s, seat);
    // Replaces the seat's plain strength, so that seat 1's partner chooses at full strength.
    k.level = levelof(s, seat);
    if (k.legal.anz == 0) return;
    const int32_t i = skChooseCard(k, programrandom());
    cg->input(controller::akHandCard, 0, k.legal.k[std::clamp(i, 1, int32_t(k.legal.anz))].pos);
    return;
  }
  if (bl.tableinput) {
    // A table card is picked at random from the prompt's first stack; an invalid or empty stack
    // gives no input.
    const int32_t stack = bl.tablestack1;
    if (stack >= 1 && stack <= cardtable::STACKCOUNT && cardtable::spieler[stack].anz > 0)
      cg->input(controller::akTableCard, stack, 1 + cardtable::rndint(cardtable::spieler[stack].anz));
  }
}

} // namespace games
