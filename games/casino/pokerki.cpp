/*
 * Plays the computer's seats at the poker table, turning a view of the running hand into one
 * betting answer. A call of pokerki_step views the table, starts or continues a job for the
 * current prompt, and returns until the chances are complete; then pkDecide chooses, the situation
 * is saved and the answer is sent. Before the flop the chances come at once from a table or a
 * sample. After it an estimate runs in slices over several calls, and the learning store is asked
 * before the rules. The shared job carries that work between calls and is replaced when the prompt
 * changes.
 */
#include "games/casino/pokerki.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "framework/achtung.h"
#include "framework/host.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokerflow.h"
#include "games/casino/pokerodds.h"
#include "platform/ticks.h"

namespace games {

using cardtable::TCard;
using cardtable::THand64;

// ---- The sampled chance, where the pre-flop table is missing ----

namespace {

constexpr uint8_t RANKS[] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};
constexpr int32_t BOARDSIZE = 5, SEVEN = 7;

// Builds the 52 cards from 13 ranks and four suits and leaves out the known ones: two hole cards
// and a flop of three leave 47. The card lists count from 1, hence the loops up to and including
// anz.
std::vector<TCard> unseen(const THand64& hole, const THand64& board) {
  std::vector<TCard> deck;
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t : RANKS) {
      const TCard c = cardtable::makecard(t, f);
      bool known = false;
      for (int32_t i = 1; i <= hole.anz; ++i) known = known || cardtable::samecard(hole.k[i], c);
      for (int32_t i = 1; i <= board.anz; ++i) known = known || cardtable::samecard(board.k[i], c);
      if (!known) deck.push_back(c);
    }
  return deck;
}

} // namespace

// The statistical error shrinks with the root of the count: near an even chance 100 samples
// scatter by about 5 points, 400 by about 2.5. Levels below 2 share the smallest count.
int32_t pkSamplesOf(int32_t level) { return level >= 3 ? 400 : level == 2 ? 200 : 100; }

// Deals the missing board cards and two cards per opponent, compares the seven-card hands and
// averages the shares won. hole must hold at least two cards, and random must stay below 1, or the
// swap index would run past the deck.
float pkWinChance(const THand64& hole, const THand64& board, int32_t opponents, int32_t samples, double (*random)()) {
  std::vector<TCard> deck = unseen(hole, board);
  const int32_t missing = BOARDSIZE - std::min<int32_t>(board.anz, BOARDSIZE);
  const int32_t need = missing + 2 * opponents;
  // Without opponents the chance is 1; the same answer covers a sample count below 1 and a deck
  // too small for the deal.
  if (opponents < 1 || samples < 1 || need > int32_t(deck.size())) return 1;
  double wins = 0;
  TCard own[SEVEN], other[SEVEN];
  for (int32_t n = 0; n < samples; ++n) {
    // Shuffles only the first need places, which is enough for a fair draw. With a flop and two
    // opponents that is 2 + 4 = 6 swaps. The deck keeps its order between samples, since a uniform
    // swap from any order is still uniform.
    for (int32_t i = 0; i < need; ++i) std::swap(deck[size_t(i)], deck[size_t(i + int32_t(random() * double(deck.size() - size_t(i))))]);
    int32_t k = 0;
    // Places 0 and 1 hold the hole cards, 2 to 6 the board, so an opponent's hand can copy the
    // board from place 2 on.
    own[k++] = hole.k[1], own[k++] = hole.k[2];
    for (int32_t i = 1; i <= std::min<int32_t>(board.anz, BOARDSIZE); ++i) own[k++] = board.k[i];
    for (int32_t i = 0; i < missing; ++i) own[k++] = deck[size_t(i)];
    const TPokerHand mine = pkEvalCards(own, SEVEN);
    bool lost = false;
    int32_t ties = 0;
    for (int32_t o = 0; o < opponents && !lost; ++o) {
      std::copy(own + 2, own + SEVEN, other + 2);
      // The first missing places of the deck went to the board, so the opponents' pairs begin
      // right behind them and no card is dealt twice.
      other[0] = deck[size_t(missing + 2 * o)], other[1] = deck[size_t(missing + 2 * o + 1)];
      const int32_t c = pkCompareHands(mine, pkEvalCards(other, SEVEN));
      lost = c == 2;
      ties += c == 0 ? 1 : 0;
    }
    // A tied pot is split among all tied hands: one tie counts 1/2, two ties 1/3. One better
    // opponent makes the deal worth nothing.
    if (!lost) wins += 1.0 / double(ties + 1);
  }
  return float(wins / samples);
}

// ---- Pieces of the decision ----

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
// std::round would shift some thresholds.
int32_t roundeven(double v) { return int32_t(std::nearbyint(v)); }
double clamp100(double v) { return std::clamp(roundeven(v), 0, 100); }
// Gives 0 to n - 1; the min keeps the result in range even if random returns exactly 1.
int32_t randint(double (*random)(), int32_t n) { return std::min(n - 1, int32_t(random() * n)); }

TPkDecision raise(int32_t blinds) { return {pdRaise, puBlinds, blinds}; }
TPkDecision callorcheck() { return {pdCall, 0, 0}; }
TPkDecision fold() { return {pdFold, 0, 0}; }
TPkDecision allin() { return {pdAllIn, 0, 0}; }

// The acted share of the rules: how many answers of the round came before, against the seats.
int32_t actedshare(const TPkSeatView& v) { return roundeven(double(v.opened) * 100 / std::max(1, v.players)); }

// Calls when it can, checks when nothing is to call, folds otherwise.
TPkDecision passive(const TPkSeatView& v, bool call) {
  // A call the seat cannot pay in full is not made here: with call set but too little money the
  // result is a fold, unless nothing is to call.
  if (call && v.canpay(0)) return callorcheck();
  if (v.setsum == v.poteinsatz) return callorcheck();
  return fold();
}

// The pressure on the seat: raisers, a big pot and a big call leave it less freedom.
double pressure(const TPkSeatView& v, int32_t acted) {
  const int32_t bb = std::max(1, v.bigblind), tocall = std::max(0, v.tocall());
  // The five deductions are capped at 30, 20, 20, 20 and 10, so the result does not fall below 0.
  // The 0.01 avoids a division by zero for a seat without money. The last part weighs on early
  // seats: with half the seats counted as acted it takes 5 points, with all of them 0.
  return 100.0 - std::min(30, 5 * v.raisers + 3 * v.otherraises) - std::min(20, v.potsum / bb) -
         std::min(20, std::max(0, 2 * (tocall - v.setsum)) + 2 * (tocall / bb)) -
         std::min(20, roundeven(double(tocall) / (v.money + 0.01) * 20)) - std::min(10, roundeven(10 - acted / 10.0));
}

// Mixes the chance against the seats in the hand (a) with that against all active seats (b) by the
// freedom m. Under strong pressure b decides alone, from 80 on a does. Between them the weight
// slides: m = 50 gives (50 - 20) / 60 = 0.5, so a = 60 and b = 40 make 50.
double blended(double a, double b, double m) {
  if (m < 11) return b - 0.05;
  if (m < 21) return b;
  if (m < 80) return a * ((m - 20) / 60) + b * (1 - (m - 20) / 60);
  return a;
}

// The raise levels 1..6 of the rules: a raise of at least o, or the all-in at the top.
TPkDecision bylevel(const TPkSeatView& v, int32_t n, bool preflop) {
  const int32_t o = v.minraiseblinds(), bb = v.bigblind;
  // The seat must pay the call and the raise together, and the raise is never reckoned below the
  // table's minimum o.
  const auto affords = [&](int32_t x) { return v.canpay(bb * std::max(o, x)); };
  if (n >= 6) return allin();
  // A level that is too dear falls through to the next lower one and in the end to a call. Before
  // the flop a high minimum raise also blocks it: level 4 with o = 5 raises 5 blinds, with o = 9
  // it only calls.
  if (n >= 5 && (!preflop || o <= 20) && affords(10)) return raise(std::max(o, 10));
  if (n >= 4 && (!preflop || o <= 8) && affords(4)) return raise(std::max(o, 4));
  if (n >= 3 && (!preflop || o <= 4) && affords(2)) return raise(std::max(o, 2));
  if (n >= 2 && (!preflop || o <= 2) && affords(1)) return raise(std::max(o, 1));
  return passive(v, n >= 1);
}

// ---- Before the flop ----

void preflopcorrection(const TPkSeatView& v, double& a, double& b, double (*random)()) {
  if (v.level == 2) {
    // Draws an offset from -10 to +7 and applies the same one to both chances, so their order is
    // kept.
    const int32_t off = randint(random, 18) - 10;
    a = clamp100(a + off), b = clamp100(b + off);
  } else if (v.level == 1) {
    int32_t off = 0;
    if (a > 50) off -= 5;
    if (a < 20) off += 9;
    if (a > 70) off -= 14;
    // In six of ten cases a draw from -33 to +22 replaces the offset built so far; the -4 below
    // comes on top either way. Without the draw a = 75 is lowered by 5 + 14 + 4 = 23.
    if (random() < 0.6) off = randint(random, 56) - 33;
    off -= 4;
    a = clamp100(a + off), b = clamp100(b + off);
  } else {
    int32_t off = -6 + v.aggrooffset;
    if (!v.splitlimit) a = clamp100(a + off);
    off = -7 + (v.splitlimit ? 0 : v.aggrooffset);
    // a is corrected first because b is then held at or below it: a hand cannot do better against
    // more seats.
    b = std::max(0.0, std::min(a, double(roundeven(b + off))));
  }
}

// Gives the level that stands if no raise is drawn: 0 gives up or checks, 1 calls, 6 is all-in. m
// scales the thresholds of an unraised pot, so a negative m makes the seat looser.
int32_t preflopbase(const TPkSeatView& v, double a, double b, double g, double m) {
  if (v.raisesinhand > 0 || v.allins > 0) {
    if (b < 48 && a < 50 && (a < 45 || v.tocall() > v.bigblind)) return 0;
    // Here the call already takes all the seat's money. Against a single all-in 50 percent is
    // enough, against several it takes 60.
    if (v.allins > 0 && v.tocall() >= v.money && (a >= 60 || (a >= 50 && v.allins == 1))) return 6;
    return 1;
  }
  // The later the seat acts or the fewer seats remain, the lower the threshold. The third of four
  // seats has a share of 75 and needs only 22, an early one at a full table 32, or 42 for a alone.
  const int32_t acted = actedshare(v);
  if (acted > 69 || v.seatsinhand <= 2) return g >= 22 * (1 + m) ? 1 : 0;
  if (acted > 49 || v.seatsinhand <= 3) return a >= 29 * (1 + m) || (v.smallblind && a >= 19 * (1 + m)) ? 1 : 0;
  return g >= 32 * (1 + m) || a >= 42 * (1 + m) ? 1 : 0;
}

// One entry of a band's list: the level to play and its probability before the factor f scales it.
struct TTry {
  int32_t level;
  double p;
};

// The raise level of the band the chances reach, drawn from its list; t when none hits.
int32_t preflopband(const TPkSeatView& v, double a, double g, double f, int32_t t, double (*random)()) {
  // Each raiser lifts all bands by 3 points: band 1 starts at g = 73 without raisers and at 79
  // with two.
  const double w = 3.0 * v.raisers - 2;
  int32_t band = 0;
  if (g >= w + 75 || (g >= w + 70 && a >= w + 80)) band = 1;
  else if (g >= w + 70 || (g >= w + 64 && a >= w + 75)) band = 2;
  else if (g >= w + 60 || (g >= w + 53 && a >= w + 65)) band = 3;
  else if (g >= w + 48 || (g >= w + 43 && a >= w + 56)) band = 4;
  else if (g >= w + 40 || (g >= w + 35 && a >= w + 52)) band = 5;
  if (band == 0) return t;
  // In a hand already raised, seven of ten cases use the first lists; otherwise the second ones
  // apply.
  const bool first = v.raisesinhand > 0 && random() <= 0.7;
  const int32_t r = v.raisesinhand;
  std::vector<TTry> list;
  if (first) {
    switch (band) {
    case 1: list = {{6, 0.15}, {4, 0.21}, {3, 0.32}, {2, 0.43}}; break;
    case 2: list = {{6, 0.05}, {4, 0.2}, {3, 0.3}, {2, 0.4}}; break;
    case 3: list = {{4, 0.1}, {3, 0.2}, {2, 0.3}}; break;
    case 4: list = {{4, 0.1}, {3, 0.15}, {2, 0.3}}; break;
    default: list = {{3, 0.1}, {2, 0.2}}; break;
    }
  } else {
    switch (band) {
    case 1: list = {{4, 0.15}, {2, 0.21}, {2, 0.32}, {1, 0.43}}; break;
    case 2: list = {{4, 0.05}, {3, 0.2}, {2, 0.3}, {1, 0.4}}; break;
    // In bands 3 to 5 of these lists earlier raises replace the caller's f, so the seat raises
    // again less often. In band 5 more than one raise makes f zero, and no entry can hit.
    case 3: list = {{5, 0.1}, {4, 0.2}, {3, 0.3}}, f = r > 1 ? 0.2 : r == 1 ? 0.5 : f; break;
    case 4: list = {{6, 0.18}, {5, 0.2}, {4, 0.3}}, f = r > 1 ? 0.1 : r == 1 ? 0.3 : f; break;
    default: list = {{5, 0.1}, {4, 0.2}}, f = r > 1 ? 0 : r == 1 ? 0.2 : f; break;
    }
  }
  // Every entry has its own draw and the first hit wins, so later entries get only what the
  // earlier ones left. With f = 1.1 an entry of 0.15 hits at 16.5 percent. A hit replaces t, even
  // a higher one.
  for (const TTry& k : list)
    if (random() < k.p * f) return k.level;
  return t;
}

// ---- After the flop ----

int32_t postflopboost(const TPkSeatView& v, int32_t n, double g, double m, double (*random)()) {
  if (v.bettinground == 3) {
    // Hides some strong hands: at g = 80 the level drops to 1 in 52 of 100 cases, and 44 of 100 of
    // those go on to 0.
    if (random() * 100 > 0.6 * g) {
      n = 1;
      if (random() * 100 > 0.7 * g) n -= 1;
    }
  }
  // Each step is drawn on its own and added with 80 percent, so the largest list can add anything
  // from 0 to 6.
  const auto add = [&](std::initializer_list<int32_t> steps) {
    for (int32_t s : steps)
      if (random() > 0.2) n += s;
  };
  if (m >= 70 && g >= 60) add({3, 2, 1});
  else if (m >= 50 && g >= 40) add({2, 1});
  else if (m >= 30 && g >= 20) add({1});
  return n;
}

// Reckons the level of betting round 5 from g alone. Weak hands move up one level in nine of ten
// cases and so mostly call. Strong ones drop a level in 12 of 100 cases, and a tenth of those
// regain one or two. A 6 can thus become 7, which the caller clamps.
int32_t turnlevel(double g, double (*random)()) {
  int32_t n = g >= 90 ? 6 : g >= 84 ? 5 : g >= 75 ? 4 : g >= 68 ? 3 : g >= 60 ? 2 : g >= 50 ? 1 : 0;
  if (n < 2) {
    if (random() > 0.1) n += 1;
  } else if (random() < 0.12) {
    n -= 1;
    if (random() <= 0.1) n += random() > 0.2 ? 1 : 2;
  }
  return n;
}

// ---- The final checks ----

double percent(uint8_t byte) { return byte / 2.55; }

// Tells whether a fold should become a call. The better the expected value of the call, measured
// in big blinds, the lower the chance needed: with one raiser and one raise w is 0, so u must
// reach 44 at a poor value but only 11 once ev is not negative.
bool holdsagainstpressure(const TPkSeatView& v, const TPkInputs& in) {
  const double w = 3.0 * v.raisers - 4 + v.raisesinhand, u = percent(in.q.blended);
  // second stays on the byte scale while u is in percent: 49 here is about 19 percent.
  const int32_t second = in.q.chancehand, bb = v.bigblind, ev = in.q.callvalue;
  return u >= w + 44 || (u >= w + 36 && second >= 49) ||
         (ev >= -10 * bb && (u >= w + 40 || (u >= w + 32 && second >= 46))) ||
         (ev >= -4 * bb && (u >= w + 36 || (u >= w + 30 && second >= 43))) ||
         (ev >= -2 * bb && (u >= w + 22 || (u >= w + 18 && second >= 36))) ||
         (ev >= -bb && (u >= w + 18 || (u >= w + 15 && second >= 28))) ||
         (ev >= 0 && (u >= w + 11 || (u >= w + 8 && second >= 25)));
}

// A raise in chips within what the seat may bet.
void tochips(const TPkSeatView& v, TPkDecision& d) {
  // Blinds become chips first, because the cap below and the later checks reckon in chips. A
  // forbidden all-in turns into the largest bet, or into a call where no raise is allowed.
  if (d.kind == pdRaise && d.unit == puBlinds) d = {pdRaise, puChips, d.amount * v.bigblind};
  if (d.kind == pdAllIn && !v.mayallin) d = v.mayraise ? TPkDecision{pdRaise, puChips, v.maximumbet} : callorcheck();
  if (d.kind == pdRaise) d.amount = std::min(d.amount, v.maximumbet);
  if (d.kind == pdRaise && v.splitlimit && !v.mayraise) d = callorcheck();
}

// A seat left with less than a big blind, or two in a hand before the blinds rise, goes all-in.
void stubrule(const TPkSeatView& v, TPkDecision& d) {
  if (!v.mayallin) return;
  const int32_t open = v.money + v.setsum - v.poteinsatz;
  // What the seat keeps after the decision: a fold costs nothing more, a call the open amount, a
  // raise that and its chips. Zero means everything is already in. With a big blind of 10 and 15
  // left it goes all-in only before a rise.
  const int32_t left = d.kind == pdFold || d.kind == pdAllIn ? v.money : d.kind == pdRaise ? open - d.amount : open;
  // With an interval of 10 this holds once nine rounds are played.
  const bool rising = v.blindinterval > 0 && (v.roundsplayed + 1) % v.blindinterval == 0;
  if (left > 0 && (left < v.bigblind || (left < 2 * v.bigblind && rising))) d = allin();
}

// The order matters: rescued folds come first, then the change to chips, then the fold of costly
// calls, and the rule for short seats last, so that it can still overrule a fold.
void finalchecks(const TPkSeatView& v, const TPkInputs& in, TPkDecision& d) {
  const bool later = v.bettinground == 3 || v.bettinground == 5 || v.bettinground == 7;
  const double c0 = percent(in.q.blended), c1 = percent(in.q.chancehand), c2 = percent(in.q.chanceactive);
  // With every other seat all-in nobody could answer a raise.
  if (v.othersallin && d.kind == pdRaise) d = callorcheck();
  if (later && d.kind == pdFold && v.canpay(0) && (holdsagainstpressure(v, in) || c0 >= 70 || c2 >= 60)) d = callorcheck();
  tochips(v, d);
  const int32_t bb = v.bigblind, ev = in.q.callvalue;
  // The situation's tocall counts big blinds, hence the product. With a start of 200, blind 2, 20
  // to call and 10 already set the sum is 50, just a quarter, so a raise or call needs strong
  // chances to stand.
  const bool committed = ev <= bb && in.q.tocall > 2 && in.q.tocall * bb + v.setsum >= v.startmoney / 4;
  if (committed && (d.kind == pdRaise || d.kind == pdCall) && !(c0 > 48 && c1 > 68)) d = fold();
  stubrule(v, d);
}

} // namespace

// ---- The rules ----

int32_t pkAggroOffset(int32_t aggro, int32_t others, bool humaninhand, int32_t activeseats) {
  // The first bound not below aggro wins, so the list must stay ascending. An aggro of 100 gives
  // 2, one above 800 keeps the 18.
  static constexpr std::pair<int32_t, int32_t> STEPS[] = {{20, -2}, {60, -1}, {90, 0}, {150, 2}, {200, 4},
                                                          {250, 6}, {300, 8}, {400, 10}, {500, 12}, {600, 14},
                                                          {700, 15}, {800, 17}};
  int32_t off = 18;
  for (const auto& [upto, value] : STEPS)
    if (aggro <= upto) {
      off = value;
      break;
    }
  // Each factor rounds at once, so their order can change the result. An aggro of 500 starts at
  // 12; three others make 9.6, thus 10, and a human out of the hand makes 3.
  const auto scale = [&](double f) { off = roundeven(off * f); };
  if (others >= 4) scale(0.6);
  else if (others == 3) scale(0.8);
  else if (others == 2) scale(0.9);
  if (!humaninhand) scale(0.3);
  if (activeseats == 2) scale(0.6);
  else if (activeseats == 3) scale(0.8);
  return off;
}

// Takes the chances apart from the view, in percent: a against the seats in the hand, b against
// the active ones.
TSituationInput pkSituationInput(const TPkSeatView& v, double a, double b) {
  TSituationInput in;
  in.seat = v.seat, in.level = v.level;
  in.chancehand = a, in.chanceactive = b;
  in.seatsinhand = v.seatsinhand, in.players = v.players;
  in.potsum = v.potsum, in.setsum = v.setsum, in.tocall = v.tocall(), in.money = v.money, in.bigblind = v.bigblind;
  in.raisers = v.raisers, in.otherraises = v.otherraises;
  in.openedcounter = v.opened, in.stepcounter = v.stepcounter, in.bettinground = v.bettinground;
  in.aggrooffset = v.aggrooffset;
  return in;
}

TPkDecision pkPreflopRules(const TPkSeatView& v, const TPkInputs& in, double (*random)()) {
  // Works on copies: the correction must not reach in, from which pkDecide then builds the
  // situation.
  double a = in.a3, b = in.b3;
  preflopcorrection(v, a, b, random);
  const double g = (a + b) / 2;
  double m = 0, f = 1.1;
  if (v.level == 3) m = v.seat == 1 || v.seat == 5 ? 0.02 : 0.08;
  // The lowest level calls more loosely, since m lowers the thresholds, but raises less, since f
  // more than halves the odds of the lists.
  if (v.level == 1) f = 0.45, m = -0.08;
  const int32_t t = preflopbase(v, a, b, g, m);
  int32_t l = std::min(preflopband(v, a, g, f, t, random), 6);
  if (v.level == 1 && l > 1 && random() < 0.3) l = 1;
  return bylevel(v, l, true);
}

// Needs a2 and b2, which advance fills only when the learning store has no answer.
TPkDecision pkPostflopRules(const TPkSeatView& v, const TPkInputs& in, double (*random)()) {
  const double a = in.a2, b = in.b2;
  const double m = pressure(v, actedshare(v));
  const double g = blended(a, b, m);
  int32_t n = g >= 95 ? 6 : g >= 90 ? 5 : g >= 80 ? 4 : g >= 72 ? 3 : g >= 65 ? 2 : g >= 50 ? 1 : 0;
  // Unraised, a fair hand goes on; a strong one keeps its bet.
  if (v.raisesinhand == 0 && ((g >= 30 && v.tocall() <= v.bigblind) || (g >= 40 && v.tocall() <= 2 * v.bigblind)))
    n = std::max(n, 1);
  if (n >= 2) n = postflopboost(v, n, g, m, random);
  if (n >= 2 && random() < 0.1) n -= 1;
  // In three of ten cases the seat just calls whatever it holds, so its bets reveal less.
  if (random() < 0.3) n = 1;
  // In round 5 this replaces the level found above altogether.
  if (v.bettinground == 5) n = turnlevel(g, random);
  return bylevel(v, std::clamp(n, 0, 6), false);
}

// Starts from the stored action l, a raise in big blinds when not negative, and lets good chances
// add to it at random. s scales the odds of that addition.
TPkDecision pkLearnedAction(const TPkSeatView& v, const TPkInputs& in, int32_t l, double (*random)()) {
  const int32_t bb = v.bigblind, ev = in.q.callvalue;
  double s = 0;
  if (ev >= -bb) s = v.bettinground == 3 ? 0.6 : v.bettinground == 5 ? 0.75 : 1.0;
  if (ev >= bb) s *= 1.15;
  // Below half a big blind of expected value this replaces the factor of the betting round; that
  // factor counts only from there on.
  if (ev < bb / 2) s = 0.85;
  if (!v.splitlimit) {
    const int32_t r = v.raisesinhand;
    // Damps raising wars: with five raises in the hand s loses 0.2.
    s -= r >= 7 ? 0.44 : r >= 6 ? 0.32 : r >= 5 ? 0.2 : r >= 4 ? 0.12 : r >= 3 ? 0.06 : 0;
  }
  const double c0 = percent(in.q.blended), c1 = percent(in.q.chancehand);
  // Adds base to base + spread - 1 blinds, so the strongest class adds 8 to 28. In round 3 with a
  // good value its odds are 0.7 * 0.6 * 1.15, about 48 percent.
  const auto maybe = [&](double p, int32_t base, int32_t spread) {
    if (random() < p * s) l += base + randint(random, spread);
  };
  if (c0 >= 68 || (c0 >= 62 && c1 >= 76)) maybe(0.7, 8, 21);
  else if (c0 >= 63 || (c0 >= 56 && c1 >= 72)) maybe(0.6, 4, 21);
  else if (c0 >= 58 || (c0 >= 50 && c1 >= 65)) maybe(0.52, 2, 21);
  else if (c0 >= 40 || (c0 >= 32 && c1 >= 58)) maybe(0.46, 1, 13);
  else if (c0 >= 28 || (c0 >= 22 && c1 >= 50)) maybe(0.36, 1, 9);
  const double t = v.bettinground == 3 ? 0.75 : v.bettinground == 7 ? 1.25 : 1;
  // These two bounds are on the byte scale, about 16 and 20 percent. At most one of the three
  // additions happens, each tried only if the one before failed.
  if (in.q.blended > 42 && in.q.chancehand > 52 && l > 0) {
    const double p = (bb <= 200 ? 0.3 : 0.2) * t;
    if (random() < p) l *= 2;
    else if (random() < p) l += 1 + randint(random, 6);
    else if (random() < p) l += randint(random, 5);
  }
  if (!v.canpay(0) && (l >= -1 || ev >= 0)) l = saAllIn;
  if (v.level == 1 && l > 0 && random() < 0.4) l = saCall;
  if (l >= saAllIn) return allin();
  const int32_t o = v.minraiseblinds();
  if (l >= 0 && v.canpay(bb * std::max(o, l))) return raise(std::max(o, l));
  // A raise the seat cannot pay is called.
  return passive(v, l >= saCall);
}

TPkDecision pkDecide(const TPkSeatView& v, TPkInputs& in, double (*random)()) {
  const double c = v.bigblind;
  if (v.bettinground <= 1) {
    TPkDecision d = pkPreflopRules(v, in, random);
    // The situation is built even though the rules did not need it: the check below and
    // finalchecks read it, and pokerki_step stores it.
    in.q = pkBuildSituation(pkSituationInput(v, in.a3, in.b3), random);
    const double c0 = percent(in.q.blended), ev = in.q.callvalue;
    // In a raised hand a fold becomes a call when the expected value pays for it: from one big
    // blind on 38 percent is enough, from two 28.
    if (v.raisesinhand > 0 && ((ev >= 1 && c0 >= 48) || (ev >= c && c0 >= 38) || (ev >= 2 * c && c0 >= 28)) &&
        d.kind == pdFold && v.canpay(0))
      d = callorcheck();
    finalchecks(v, in, d);
    return d;
  }
  int32_t l = in.learned;
  // The lowest level mostly weakens a stored raise: an all-in becomes 4 to 11 blinds, a raise of 5
  // becomes 2.
  if (v.level == 1 && l > 1 && random() < 0.8) l = l == saAllIn ? 4 + randint(random, 8) : roundeven(l * 0.5);
  TPkDecision d = l == saNone ? pkPostflopRules(v, in, random) : pkLearnedAction(v, in, l, random);
  // A seat that would keep less than a big blind goes all-in.
  const int32_t left = d.kind == pdFold ? v.money : d.kind == pdCall ? v.money - v.tocall()
                     : d.kind == pdRaise ? v.money - v.tocall() - d.amount * v.bigblind : v.bigblind;
  if (left < v.bigblind) d = allin();
  finalchecks(v, in, d);
  return d;
}

// ---- The seat at the table ----

namespace {

const std::optional<TPfpTable>& pfptable() {
  // Loaded on first use and kept, so a failed load is not tried again and the sample stands in
  // from then on.
  static const std::optional<TPfpTable> table =
      pkLoadPfp(framework::host.installdir() + "/data", [](const std::string& m) { framework::achtung("ACHTUNG! " + m); });
  return table;
}

// The seat's level: the computer playing seat 1 plays as a Profi.
int32_t levelof(int32_t seat) {
  return seat == 1 ? 3 : std::clamp<int32_t>(cg->gs.seatsettings[seat][cardtable::TTableRec::STRENGTH], 1, 3);
}

} // namespace

// Needs a running game in cg. The counts cover seats 1 to playercount.
TPkSeatView pkSeatViewOf(const TPokerState& s, int32_t seat) {
  const int32_t players = cg->playercount;
  const TPokerSeat& t = s.seats[seat];
  TPkSeatView v;
  v.seat = seat, v.level = levelof(seat);
  v.splitlimit = s.limit() == plSplitLimit;
  // The big blind is held at 1 or more because the rules divide by it.
  v.bigblind = std::max(1, s.bigblind), v.poteinsatz = s.poteinsatz, v.potsum = s.potsum;
  v.rminimum = s.rminimum, v.maximumbet = s.maximumbet, v.startmoney = s.startmoney;
  v.blindinterval = s.blindinterval, v.roundsplayed = cg->gs.sheet.sheetrows;
  v.bettinground = s.bettinground, v.raisesinhand = s.raisesinhand;
  v.opened = std::max(1, cg->gs.stepvalues[0]);
  v.players = players;
  v.setsum = t.setsum, v.money = pkSeatMoney(chipplaces, seat);
  v.smallblind = t.issmallblind, v.mayraise = t.mayraise, v.mayallin = t.mayallin;
  v.seatsinhand = pkPlayersInHand(s, players), v.allins = pkAllInCount(s, players);
  v.othersallin = pkOthersAllIn(s, players, seat);
  v.raisers = pkRaisersCount(s, players, seat);
  int32_t others = 0; // the seats 2..n in the hand
  for (int32_t p = 1; p <= players; ++p) {
    if (!pkInHand(s, p)) continue;
    if (p != seat) v.otherraises += s.seats[p].ownraises;
    // Counts the deciding seat too when it is in the hand; seat 1 is passed on separately.
    others += p >= 2 ? 1 : 0;
  }
  v.aggrooffset = pkAggroOffset(s.aggro, others, pkInHand(s, 1), players);
  v.stepcounter = cg->gs.phasestate;
  return v;
}

namespace {

// The decision in the making: whose prompt it answers, and the estimate that runs for it.
struct TJob {
  bool active = false;
  int32_t seat = 0, hand = 0, round = 0, opened = 0, poteinsatz = 0;
  int32_t stage = 0; // 0 the weighted estimate, 1 the rules' estimate, 2 ready
  TPkEstimate estimate;
  TPkSeatView view;
  TPkInputs in;
  // A prompt is known by its seat, hand, round, number of answers and amount to match. A change in
  // any of them makes the running estimate stale.
  bool sameprompt(const TPkSeatView& v) const {
    return active && seat == v.seat && hand == v.roundsplayed && round == v.bettinground && opened == v.opened &&
           poteinsatz == v.poteinsatz;
  }
};
TJob job;

// The first two cards go to hole, the rest to board; both are added to, so they must come in
// empty.
void splitcards(int32_t seat, THand64& hole, THand64& board) {
  const THand64 cards = pokerSeatCards(seat);
  for (int32_t i = 1; i <= cards.anz; ++i) cardtable::hand64addk(i <= 2 ? hole : board, cards.k[i]);
}

// Before the flop the chances come from the table, or from a sample where it is missing.
void preflopchances(TJob& j) {
  THand64 hole, board;
  splitcards(j.seat, hole, board);
  const auto chance = [&](int32_t seats) {
    // The lookup and the sample both read two hole cards, so a seat without them gets chance 0.
    if (hole.anz < 2) return 0.0;
    if (const auto c = pkPreflopChance(pfptable(), hole.k[1], hole.k[2], std::clamp(seats, 2, 7))) return double(*c);
    // seats includes the deciding seat, so four seats make three opponents.
    return double(pkWinChance(hole, board, std::max(1, seats - 1), pkSamplesOf(j.view.level), cardtable::rnd));
  };
  j.in.a3 = 100 * chance(j.view.seatsinhand);
  j.in.b3 = 100 * chance(j.view.players);
  j.stage = 2;
}

// Place 0 of the counts is for the seats in the hand, place 1 for the active ones; the readers of
// chance(0) and chance(1) rely on that order.
void startestimate(TJob& j, bool weighted) {
  THand64 hole, board;
  splitcards(j.seat, hole, board);
  TPkWeighting w;
  w.weighted = weighted;
  w.profi = levelof(j.seat) == 3;
  w.street = j.view.stepcounter / 2;
  // The rules' counts of seats (the deciding seat among them) stand for the opponents: the
  // thresholds after the flop are set for that reckoning.
  j.estimate.start(hole, board, {std::max(1, j.view.seatsinhand), std::max(1, j.view.players)}, 2, w);
}

void startjob(const TPkSeatView& v) {
  // Starting afresh drops an unfinished estimate and resets the stage to 0.
  job = TJob{};
  job.active = true;
  job.seat = v.seat, job.hand = v.roundsplayed, job.round = v.bettinground, job.opened = v.opened;
  job.poteinsatz = v.poteinsatz;
  job.view = v;
  // Before the flop the inputs are complete at once, so no estimate is started.
  if (v.bettinground <= 1) return preflopchances(job);
  startestimate(job, true);
}

// The estimates run a slice a call; true once the inputs are complete.
bool advance(TJob& j) {
  if (j.stage == 2) return true;
  // The time budget follows the frame rate, so the work is spread over calls instead of stopping
  // the table.
  if (!j.estimate.slice(pkSliceBudget(cardtable::animfps()))) return false;
  if (j.stage == 0) {
    j.in.a3 = 100 * j.estimate.chance(0), j.in.b3 = 100 * j.estimate.chance(1);
    j.in.q = pkBuildSituation(pkSituationInput(j.view, j.in.a3, j.in.b3), cardtable::rnd);
    const int32_t level = j.view.level;
    j.in.learned = pokerbrain.lookup(j.in.q, j.seat, [level](int32_t d) { return pkDistanceNoise(level, d, cardtable::rnd); });
    // With a learned action the rules are not asked, so a2 and b2 can stay empty.
    if (j.in.learned != saNone) return j.stage = 2, true;
    // Without the Profi's weights the plain estimate differs only by the chances below 1e-7 the
    // weighted one leaves out: it is taken over.
    if (levelof(j.seat) != 3) {
      j.in.a2 = j.in.a3, j.in.b2 = j.in.b3;
      return j.stage = 2, true;
    }
    // A second, unweighted pass follows. The situation and the weighted chances of the first one
    // stay in j.in.
    startestimate(j, false);
    j.stage = 1;
    return false;
  }
  j.in.a2 = 100 * j.estimate.chance(0), j.in.b2 = 100 * j.estimate.chance(1);
  j.stage = 2;
  return true;
}

// Now and then a seat remarks on its own raise of two big blinds or more, the likelier the larger.
void comment(const TPkSeatView& v, int32_t code, int32_t chips) {
  if (cardtable::rnd() >= 0.2 || v.seatsinhand < 2) return;
  if (!(code == paRaise || code == paAllIn || (code == paCall && cardtable::rnd() < 0.15))) return;
  const int32_t bb = std::max(1, v.bigblind), f = code == paCall ? 0 : chips;
  if (f < 2 * bb) return;
  const int32_t h = f >= 30 * bb ? 10 : f >= 25 * bb ? 8 : f >= 20 * bb ? 5 : f >= 10 * bb ? 2 : f >= 8 * bb ? 0
                  : f >= 6 * bb ? -5 : f >= 4 * bb ? -10 : 0;
  pokerComment(v.seatsinhand < 3 ? pcRaiseHeadsUp : pcRaiseAtTable, v.seat, std::min(100, h + 85));
}

void answer(const TPkSeatView& v, const TPkDecision& d) {
  int32_t code = paCall, chips = 0;
  // A raise without amount or unit matches no branch here and goes out as a call.
  if (d.kind == pdRaise && d.amount > 0 && d.unit != 0) code = paRaise, chips = d.unit == puBlinds ? d.amount * v.bigblind : d.amount;
  else if (d.kind == pdFold) code = v.tocall() > 0 ? paFold : paCheck; // nothing to call: the seat checks
  else if (d.kind == pdAllIn) code = paAllIn, chips = v.money;
  comment(v, code, chips);
  // The value sent with the code depends on it: the chips of a raise, 1 for an all-in, otherwise
  // 0.
  cg->input(controller::akChoice, code == paRaise ? chips : code == paAllIn ? 1 : 0, code);
}

} // namespace

// An inactive job matches no prompt, so the next step starts a new one.
void pokerkiReset() { job = TJob{}; }

void pkTimingTest() {
  if (!cg || cg->gametype != cardtable::gtPoker) return;
  const int32_t seat = std::clamp<int32_t>(cg->gs.akspieler, 1, PKSEATS);
  THand64 hole, board;
  splitcards(seat, hole, board);
  const TPokerState s = pokerState();
  // The deciding seat is taken off here, unlike in startestimate, so the figures shown can differ
  // from those of a decision.
  const int32_t n1 = std::max(1, pkPlayersInHand(s, cg->playercount) - 1), n2 = std::max(1, pkPlayersInMatch(s, cg->playercount) - 1);
  const auto timed = [&](bool weighted, std::array<double, PKCOUNTS>& out) {
    // The unsigned difference stays right when the tick counter wraps around.
    const uint32_t t0 = platform::gettickcount();
    out = TPkEstimate::run(hole, board, {n1, n2}, 2, {weighted, levelof(seat) == 3, cg->gs.phasestate / 2});
    return platform::gettickcount() - t0;
  };
  const auto pct = [](double c) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", c * 100);
    return std::string(b);
  };
  std::array<double, PKCOUNTS> two{}, three{};
  const uint32_t ms2 = timed(false, two), ms3 = timed(true, three);
  framework::achtung("\n\rGETWKT2.1: " + std::to_string(n1) + ": " + pct(two[0]) + "\n\rGETWKT2.2: " + std::to_string(n2) +
                     ": " + pct(two[1]) + "\n\r" + std::to_string(ms2) + " ms\n\r\n\rGETWKT3.1: " + std::to_string(n1) + ": " +
                     pct(three[0]) + "\n\rGETWKT3.2: " + std::to_string(n2) + ": " + pct(three[1]) + "\n\r" +
                     std::to_string(ms3) + " ms");
}

TPokerSituation pkSituationNow(int32_t seat) {
  // Uses a job of its own, so a decision in progress is not disturbed.
  TJob j;
  j.seat = seat;
  j.view = pkSeatViewOf(pokerState(), seat);
  if (j.view.bettinground <= 1) preflopchances(j);
  else {
    startestimate(j, true);
    // Runs to the end within this call and so blocks until the chances are done.
    while (!j.estimate.slice(INT64_MAX)) {}
    j.in.a3 = 100 * j.estimate.chance(0), j.in.b3 = 100 * j.estimate.chance(1);
  }
  return pkBuildSituation(pkSituationInput(j.view, j.in.a3, j.in.b3), cardtable::rnd);
}

void pokerki_step() {
  if (!cg || cg->gs.inputstate != cardtable::isAwaiting) return;
  const int32_t seat = cg->gs.akspieler;
  if (seat < 1 || seat > PKSEATS) return;
  TPokerState s = pokerState();
  const TPkSeatView v = pkSeatViewOf(s, seat);
  // A matching prompt keeps its estimate; otherwise the work begins anew with this view.
  if (!job.sameprompt(v)) startjob(v);
  if (!advance(job)) return;
  // Decides on the view the estimate was started with, so chances and table figures belong
  // together.
  TPkDecision d = pkDecide(job.view, job.in, cardtable::rnd);
  // The seat's record keeps the situation's chance and expected value.
  s.seats[seat].chance = job.in.q.blended;
  s.seats[seat].expected = job.in.q.callvalue;
  pokerSaveState(s);
  pokerNoteSituation(job.in.q);
  // Cleared only after the situation is stored, and before the answer goes out, so that no
  // finished job is left for the next prompt.
  job = TJob{};
  answer(v, d);
}

} // namespace games
