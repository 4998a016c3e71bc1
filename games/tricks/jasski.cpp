/*
 * Answers the current prompt in cg for the seat to act, with at most one input per call of
 * jasski_step. Weis prompts get the first option, trump prompts a suit or a push, and card prompts
 * a hand position from cardchoice. Card choices run on a TJassTable, a copy of the state and all
 * four hands, so that trial cards can be laid on the trick and taken back without touching the
 * real table. A function that lays a trial card must restore the trick count and the hand before
 * it returns, because its callers go on using the same table.
 */
#include "games/tricks/jasski.h"

#include <algorithm>
#include <array>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/tricks/jassflow.h"

namespace games {

using namespace cardtable;

namespace {

constexpr double DECIDECHANCE = 0.95; // a trump decision is taken when a random number is above it
constexpr double RANDOMPLAY = 0.3;    // "Anfänger" plays a random legal card this often
constexpr int32_t PROFI = 3, ANFAENGER = 1;
// Hand positions count from 1, which leaves 0 free to mean that no card was found.
constexpr int32_t NOCARD = 0;
// Start values for the search, far outside what one trick with Stöck can bring, so the first card
// tried replaces them.
constexpr int32_t LOWEST = -9999, HIGHEST = 9999;
constexpr int32_t RANDOMSPAN = 100;

void submit(uint8_t kind, int32_t value) { cg->input(kind, 0, value); }

int32_t levelof(int32_t seat) {
  // A setting outside 1..3 counts as the middle level 2.
  const int32_t l = cg->gs.seatsettings[seat][TTableRec::STRENGTH];
  return l >= 1 && l <= 3 ? l : 2;
}

bool sameside(int32_t a, int32_t b) { return jassSide(a) == jassSide(b); }

bool offered(int32_t code) {
  const TPrompt& bl = cg->gs.bl;
  // Option codes are stored from index 1, and no more than eight are read even if the count is
  // larger.
  for (int32_t i = 1; i <= bl.optioncount && i <= 8; ++i)
    if (bl.optioncodes[i] == code) return true;
  return false;
}

// ---- Looking into the trick ----

TJassTable tablenow() {
  TJassTable t;
  t.s = jassState();
  for (int32_t p = 1; p <= JASSSEATS; ++p) t.hands[size_t(p)] = jassStackCards(p);
  return t;
}

std::vector<int32_t> legalof(const TJassTable& t, int32_t seat) {
  return jassLegalCards(t.hands[size_t(seat)], t.s.trick, t.s.mode, t.s.tricks);
}

// Lays the card on the trick, asks whether the newest card wins, and takes it back by lowering the
// count. The trick may still be incomplete; on an empty one any card wins.
bool wouldwin(TJassTable& t, const TCard& c, int32_t seat) {
  THand& trick = t.s.trick;
  trick.k[++trick.anz] = c;
  trick.k[trick.anz].pos = int16_t(seat);
  const bool wins = jassTrickWinner(trick, t.s.mode, t.s.tricks) == trick.anz;
  --trick.anz;
  return wins;
}

// Could seat n still take the trick that seat s plays to now?
bool couldtake(TJassTable& t, int32_t n, int32_t s) {
  // With three cards down, seat s closes the trick, so no other seat can still take it.
  const bool last = t.s.trick.anz == JASSSEATS - 1;
  if (n != s && last) return false;
  // n's cards against the trick as it will lie when n plays: s's card is not known yet.
  for (int32_t i : legalof(t, n))
    if (wouldwin(t, t.hands[size_t(n)].k[i], n)) return true;
  return false;
}

int32_t randomlegal(int32_t seat) {
  const int32_t n = spieler[seat].anz;
  // The random number sets where the walk round the hand starts, and each position is then tried
  // at most once. With 9 cards and r = 42 the first try is (42 + 1) % 9 = 7, which is position 8.
  // An empty hand skips the loop, so the remainder is never taken by zero.
  const int32_t r = rndint(RANDOMSPAN);
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t i = (r + k) % n;
    if (jassMayPlayNow(jassStackCards(seat).k[i + 1])) return i + 1;
  }
  return n > 0 ? 1 : NOCARD;
}

// ---- The match-winning search ----

void takeout(THand& h, int32_t i) {
  for (int32_t m = i; m < h.anz; ++m) h.k[m] = h.k[m + 1];
  --h.anz;
}

// Plays the trick out recursively and returns its points for self's side: that side's seats take
// the maximum, the opponents the minimum. At least one card must already lie on the trick with its
// seat in pos, since the next seat is worked out from it.
int32_t searchvalue(TJassTable& t, int32_t self) {
  THand& trick = t.s.trick;
  if (trick.anz == JASSSEATS) {
    const int32_t w = trick.k[jassTrickWinner(trick, t.s.mode, t.s.tricks)].pos;
    return sameside(w, self) ? jassHandPoints(trick, t.s.mode) : 0;
  }
  const int32_t p = jassNextSeat(trick.k[trick.anz].pos);
  const bool own = sameside(p, self);
  int32_t best = own ? LOWEST : HIGHEST;
  THand& hand = t.hands[size_t(p)];
  for (int32_t i : legalof(t, p)) {
    TCard c = hand.k[i];
    c.pos = int16_t(p);
    trick.k[++trick.anz] = c;
    // The whole hand is kept because takeout moves the later cards down. The legal positions were
    // collected for the full hand and fit again only once it is restored.
    const THand keep = hand;
    takeout(hand, i); // out of the hand while the trick plays on
    int32_t v = searchvalue(t, self);
    hand = keep;
    --trick.anz;
    // Stöck raises the value only for self's side; a Queen or King of the opponents does not lower
    // it.
    if (t.s.stoeck && own && (c.t == jrQueen || c.t == jrKing) && t.s.stoecktrack[p][c.f] == 1) v += 20;
    best = own ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

int32_t potentialstoeck(const TJassTable& t, int32_t self) {
  int32_t sum = 0;
  for (int32_t i = 1; i <= t.s.trick.anz; ++i) {
    const TCard& c = t.s.trick.k[i];
    if (sameside(c.pos, self) && t.s.stoecktrack[c.pos][c.f] == 2 && t.s.stoeckpending[c.pos] == 20) sum += 20;
  }
  return sum;
}

// Weis count only before the first trick is complete. The side with the highest single
// announcement gets the sum of both its seats, and a tie is counted for self's side: 50 and 20
// against 50 and 0 gives 70, against 100 gives 0.
int32_t potentialweis(const TJassTable& t, int32_t self) {
  if (t.s.tricks != 0) return 0;
  int32_t own = 0, other = 0, sum = 0;
  for (int32_t p = 1; p <= JASSSEATS; ++p) {
    if (sameside(p, self)) own = std::max(own, t.s.announced[p]), sum += t.s.announced[p];
    else other = std::max(other, t.s.announced[p]);
  }
  return own >= other ? sum : 0;
}

int32_t matchwinner(int32_t seat) {
  TJassTable t = tablenow();
  // Without a positive points limit there is no match target to reach, and the heuristics decide.
  if (t.s.pointslimit <= 0) return NOCARD;
  int32_t bestvalue = 0;
  const int32_t best = jasskiTrickSearch(t, seat, bestvalue);
  if (best == NOCARD) return NOCARD;
  const int32_t total = jassTeamTotal(t.s, jassSide(seat));
  // The card is returned only if this trick can reach the limit: with a limit of 1000, a total of
  // 970 and a trick worth 25, a pending Stöck of 20 makes 1015 and the card is played. Otherwise
  // NOCARD hands the choice to heuristic.
  if (total + bestvalue + potentialweis(t, seat) + potentialstoeck(t, seat) >= t.s.pointslimit) return best;
  return NOCARD;
}

// ---- The card heuristics ----

int32_t heuristic(int32_t seat) {
  TJassTable t = tablenow();
  const THand& hand = t.hands[size_t(seat)];
  const std::vector<int32_t> legal = legalof(t, seat);
  if (t.s.trick.anz == 0) return randomlegal(seat);
  const int32_t winner = t.s.trick.k[jassTrickWinner(t.s.trick, t.s.mode, t.s.tricks)].pos;
  const bool a = winner == jassPartner(seat);
  const bool l = t.s.trick.anz == JASSSEATS - 1;
  const bool n1 = couldtake(t, jassNextSeat(seat), seat);
  const bool n2 = couldtake(t, jassNextSeat(seat, 2), seat);
  // Points are put on the trick when the partner is winning and the next seat cannot take it, or
  // when the seat after next could take it and the next cannot.
  if ((a && l) || (a && !n1) || (!n1 && n2)) {
    const int32_t c = jasskiRichest(hand, legal, t.s.mode);
    return c != NOCARD ? c : randomlegal(seat);
  }
  // The partner's winning trick was dealt with above, so here an opponent is ahead and the seat
  // plays last. The cheapest winning card is enough, as nobody can beat it afterwards.
  if (jassHandPoints(t.s.trick, t.s.mode) > 0 && l) {
    std::vector<int32_t> winning;
    for (int32_t i : legal)
      if (wouldwin(t, hand.k[i], seat)) winning.push_back(i);
    if (!winning.empty()) return jasskiCheapest(hand, winning, t.s.mode);
  }
  return jasskiCheapest(hand, legal, t.s.mode);
}

int32_t cardchoice(int32_t seat) {
  // Seat 3 plays at the top level whatever its setting. The middle level goes straight to the
  // heuristics.
  const int32_t level = seat == 3 ? PROFI : levelof(seat);
  if (level == ANFAENGER && rnd() < RANDOMPLAY) return randomlegal(seat);
  if (level == PROFI)
    if (const int32_t c = matchwinner(seat); c != NOCARD) return c;
  return heuristic(seat);
}

// ---- The trump choice ----

int32_t trumpchoice(int32_t seat, bool maypush) {
  const THand own = jassStackCards(seat);
  if (maypush && jasskiPushes(own, jassStackCards(jassPartner(seat)))) return JASSPUSH;
  return jasskiPreferredSuit(own);
}

template <typename Pick>
int32_t pickbypoints(const THand& hand, const std::vector<int32_t>& legal, int32_t mode, Pick better) {
  // The first pass leaves trumps out; the second runs only when every legal card is a trump. A
  // plain 10 is therefore picked as richest even beside the trump Jack with its 20 points. NOCARD
  // comes back only for an empty list.
  for (bool trumpstoo : {false, true}) {
    int32_t best = NOCARD;
    for (int32_t i : legal) {
      if (!trumpstoo && jassIsTrump(hand.k[i], mode)) continue;
      if (best == NOCARD || better(jassCardPoints(hand.k[i], mode), jassCardPoints(hand.k[best], mode))) best = i;
    }
    if (best != NOCARD) return best;
  }
  return NOCARD;
}

} // namespace

int32_t jasskiTrickSearch(TJassTable& t, int32_t seat, int32_t& bestvalue) {
  int32_t best = NOCARD;
  bestvalue = 0;
  THand& hand = t.hands[size_t(seat)];
  for (int32_t i : legalof(t, seat)) {
    TCard c = hand.k[i];
    // The seat must be written into the copy before the search, which reads it to find the next
    // player and the winner's side.
    c.pos = int16_t(seat);
    t.s.trick.k[++t.s.trick.anz] = c;
    const THand keep = hand;
    takeout(hand, i);
    const int32_t v = searchvalue(t, seat);
    hand = keep;
    --t.s.trick.anz;
    // Starting from 0 with >= lets a card be chosen even if no line brings a point.
    if (v >= bestvalue) best = i, bestvalue = v;
  }
  return best;
}

int32_t jasskiSuitCount(const THand& hand, int32_t suit) {
  int32_t n = 0;
  for (int32_t i = 1; i <= hand.anz; ++i) n += hand.k[i].f == suit;
  return n;
}

int32_t jasskiPreferredSuit(const THand& hand) {
  int32_t most = 0, choice = 1;
  for (int32_t f = 1; f <= 4; ++f)
    if (jasskiSuitCount(hand, f) > most) most = jasskiSuitCount(hand, f), choice = f;
  // Each later 9 or Jack of an equally long suit replaces the choice. If suits 2 and 3 both have
  // three cards, the first loop gives 2; a Jack in suit 3 changes it to 3.
  for (int32_t i = 1; i <= hand.anz; ++i) {
    const TCard& c = hand.k[i];
    if ((c.t == jr9 || c.t == jrJack) && jasskiSuitCount(hand, c.f) == most) choice = c.f;
  }
  return choice;
}

bool jasskiPushes(const THand& own, const THand& partner) {
  int32_t most = 0;
  for (int32_t f = 1; f <= 4; ++f) most = std::max(most, jasskiSuitCount(own, f));
  // Equal lengths do not push: with four cards in the own longest suit, the partner needs five.
  return jasskiSuitCount(partner, jasskiPreferredSuit(partner)) > most;
}

int32_t jasskiRichest(const THand& hand, const std::vector<int32_t>& legal, int32_t mode) {
  return pickbypoints(hand, legal, mode, [](int32_t a, int32_t b) { return a > b; });
}

int32_t jasskiCheapest(const THand& hand, const std::vector<int32_t>& legal, int32_t mode) {
  return pickbypoints(hand, legal, mode, [](int32_t a, int32_t b) { return a < b; });
}

void jasski_step() {
  if (!cg || cg->gs.inputstate != isAwaiting) return;
  const TPrompt& bl = cg->gs.bl;
  const int32_t seat = cg->gs.akspieler;
  if (bl.optioncount >= 1 && (bl.promptcode == JPWEIS || bl.promptcode == JPWEISMORE))
    return submit(controller::akChoice, bl.optioncodes[1]);
  const bool trumpprompt = bl.promptcode == JPTRUMP || bl.promptcode == JPTRUMPPLAIN || bl.promptcode == JPSLALOM;
  if (trumpprompt && bl.optioncount >= 1) {
    if (rnd() <= DECIDECHANCE) return; // the next call tries again
    // Pushing is recognised only as the last option, with the index held to the eight slots.
    const bool maypush = bl.optioncodes[std::min(bl.optioncount, 8)] == JASSPUSH;
    const int32_t code = trumpchoice(seat, maypush);
    // trumpchoice returns only a suit or the push, so a prompt that offers neither, such as one
    // for a direction, gets its first option.
    return submit(controller::akChoice, offered(code) ? code : bl.optioncodes[1]);
  }
  if (bl.handinput) {
    const int32_t card = cardchoice(seat);
    if (card != NOCARD) submit(controller::akHandCard, card);
  }
}

} // namespace games
