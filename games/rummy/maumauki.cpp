/*
 * Picks one action for the computer's turn and passes it to the controller. maumauki_step has
 * viewnow copy the table into a TMauMauKiView, and maumaukiDecide works from that view and a
 * random source alone. Cards are weighed by maumaukiScores: a lone playable card is judged by
 * whether to keep it back, several are ranked against each other. Score index 0 belongs to
 * playable card 1, because card lists count from 1.
 */
#include "games/rummy/maumauki.h"

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/rummy/maumauflow.h"
#include "games/rummy/maumaurules.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t SAYMAU = 56, SUITPROMPT = 33, TURNPROMPT = 37, SKIPPROMPT = 32;
constexpr int32_t TOPLEVEL = 3, MIDLEVEL = 2;

int32_t special(const TMauMauKiView& v, const TCard& c) { return maumauSpecialOf(c, v.state.specialrank); }

bool follows(const TCard& a, const TCard& b, const TSpecialRanks& ranks) {
  return maumauSpecialOf(b, ranks) == msChooseSuit || b.t == a.t || b.f == a.f;
}

// The share of the set's cards that could follow the candidate; the candidate itself never counts.
double share(const TMauMauKiView& v, const THand& set, const TCard& c, int32_t skipslot) {
  // For the hand, skipslot is the candidate's own place; 0 skips nothing, as slots start at 1. An
  // empty set gives 0 instead of a division by zero.
  int32_t matches = 0;
  for (int32_t i = 1; i <= set.anz; ++i)
    if (i != skipslot && follows(c, set.k[i], v.state.specialrank)) ++matches;
  return set.anz > 0 ? double(matches) / double(set.anz) : 0.0;
}

// With half the hand, a quarter of the pile and 40 % of the unseen cards matching, this gives 50 +
// 5 + 2.5 - 2 = 55.5, and 1 more for the top card's rank. It never falls below 45, so a plain card
// beats the fixed scores of kindscore.
double plainscore(const TMauMauKiView& v, const TCard& c) {
  const double a = share(v, v.hand, c, c.pos), b = share(v, v.pile, c, 0), u = share(v, v.unseen, c, 0);
  const TCard top = v.pile.anz > 0 ? v.pile.k[v.pile.anz] : TCard{};
  return 50 + 10 * a + 10 * b - 5 * u + (c.t == top.t ? 1 : 0);
}

double kindscore(const TMauMauKiView& v, const TCard& c) {
  switch (special(v, c)) {
  case msDrawTwo:
  case msSkip:
  case msReverse: return 5;
  case msPlayAgain: return 10;
  case msChooseSuit: return 0;
  default: return plainscore(v, c);
  }
}

// The score of a card when two or more may be played: the first rule that applies.
double manyscore(const TMauMauKiView& v, const TCard& c, const std::array<int32_t, 5>& suits,
                 const std::array<int32_t, 5>& kinds) {
  const int32_t k = special(v, c);
  if (k == msPlayAgain) {
    // The card counts itself twice, in its suit and among the play-again cards, so t is 2 when no
    // other playable card could go with it. One more playable plain card of its suit makes t 3 and
    // the score 97.
    const int32_t t = suits[size_t(c.f)] + kinds[msPlayAgain - msDrawTwo] + kinds[msChooseSuit - msDrawTwo];
    if (t > 2) return 100 - t;
  }
  if (v.next <= 2) {
    if (k == msDrawTwo || k == msSkip) return 82;
    if (k == msReverse && v.prev > v.next) return 81;
  } else if (k == msReverse && v.prev <= 2 && v.prev < v.next) {
    return 0;
  }
  return kindscore(v, c);
}

// The only playable card: kept back where it helps a seat about to go out.
double onescore(const TMauMauKiView& v, const TCard& c) {
  if (v.hand.anz <= 1) return 100;
  const int32_t k = special(v, c);
  if (k == msReverse && v.prev <= 1 && v.prev < v.next) return 0;
  if (k == msSkip) {
    // With no skip prompt open, the seat to look at is two places on, past the skipped one. With
    // two players that is the mover again, which otherseat rules out.
    const int32_t at = 2 + (v.promptcode == SKIPPROMPT ? int32_t(v.options.size()) : 0);
    if (at <= 4 && v.otherseat[size_t(at)] && v.seatcards[size_t(at)] <= 1) return 0;
  }
  return 100;
}

bool saysmau(int32_t level, double (*random)()) {
  if (level >= TOPLEVEL) return true;
  return random() < (level == MIDLEVEL ? 0.9 : 0.65);
}

TMauMauKiMove playcard(const TMauMauKiView& v, size_t i) { return {controller::akHandCard, v.playable.k[int32_t(i) + 1].pos}; }

} // namespace

std::vector<double> maumaukiScores(const TMauMauKiView& v) {
  std::vector<double> s(size_t(v.playable.anz), 0.0);
  if (v.playable.anz == 1) {
    s[0] = onescore(v, v.playable.k[1]);
    return s;
  }
  std::array<int32_t, 5> suits{};
  std::array<int32_t, 5> kinds{};
  for (int32_t i = 1; i <= v.playable.anz; ++i) {
    ++suits[v.playable.k[i].f];
    if (const int32_t k = special(v, v.playable.k[i]); k != msNone) ++kinds[size_t(k - msDrawTwo)];
  }
  for (int32_t i = 1; i <= v.playable.anz; ++i) s[size_t(i - 1)] = manyscore(v, v.playable.k[i], suits, kinds);
  return s;
}

int32_t maumaukiBestSuit(const THand& hand, const TSpecialRanks& ranks) {
  std::array<int32_t, 5> count{};
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (maumauSpecialOf(hand.k[i], ranks) != msChooseSuit && hand.k[i].f >= 1 && hand.k[i].f <= 4) ++count[hand.k[i].f];
  // Going down with a strict comparison keeps the higher suit on a tie: with three cards each in
  // suits 2 and 3, 3 is taken and 2 cannot replace it. If nothing was counted the answer is 4.
  int32_t best = 4;
  for (int32_t f = 4; f >= 1; --f)
    if (count[size_t(f)] > count[size_t(best)]) best = f;
  return best;
}

TMauMauKiMove maumaukiDecide(const TMauMauKiView& v, double (*random)()) {
  const bool options = !v.options.empty();
  if (options && v.options.back() == SAYMAU && saysmau(v.level, random)) return {controller::akChoice, SAYMAU};
  const std::vector<double> s = maumaukiScores(v);
  if (!options || v.promptcode == TURNPROMPT) {
    // A score of 0 holds back a lone card only while the turn prompt offers options; without them
    // it is played anyway. Of several cards the best goes even at 0, the later one on a tie.
    if (s.size() > 1 || (s.size() == 1 && (s[0] > 0 || !options))) {
      size_t best = 0;
      for (size_t i = 1; i < s.size(); ++i)
        if (s[i] >= s[best]) best = i;
      return playcard(v, best);
    }
    if (options) return {controller::akChoice, v.options.front()};
    if (v.maydraw) return {controller::akTableCard, 0};
    return {};
  }
  if (v.promptcode == SUITPROMPT) return {controller::akChoice, maumaukiBestSuit(v.hand, v.state.specialrank)};
  // At a draw or skip prompt maumauMayPlay passes only cards of that same action, so the first
  // playable one serves as the answer.
  if (v.playable.anz > 0) return playcard(v, 0);
  return {controller::akChoice, v.options.front()};
}

namespace {

THand handof(int32_t stack) {
  TSpieler& h = spieler[stack];
  hand_fromdisplay(h);
  return h.hand;
}

void addall(THand& to, const THand& from) {
  for (int32_t i = 1; i <= from.anz && to.anz < HANDMAX; ++i) to.k[++to.anz] = from.k[i];
}

TMauMauKiView viewnow() {
  TMauMauKiView v;
  const TTableRec& gs = cg->gs;
  const int32_t seat = gs.akspieler;
  v.state = maumauState();
  v.hand = handof(seat);
  for (int32_t i = 1; i <= v.hand.anz; ++i) v.hand.k[i].pos = int16_t(i);
  v.playable = maumauPlayableCards();
  v.pile = handof(12);
  v.unseen = handof(11);
  for (int32_t p = 1; p <= anzspieler; ++p)
    if (p != seat) addall(v.unseen, handof(p));
  v.next = spieler[maumauNextSeat(1)].anz;
  v.prev = spieler[maumauPrevSeat(1)].anz;
  for (int32_t c = 0; c <= 6; ++c) {
    const int32_t at = maumauNextSeat(c);
    v.otherseat[size_t(c)] = at != seat;
    v.seatcards[size_t(c)] = spieler[at].anz;
  }
  v.promptcode = gs.bl.promptcode;
  // Codes that are not shown stay out, since maumaukiDecide takes a non-empty list for an open
  // prompt.
  if (gs.bl.optionsshown)
    for (int32_t k = 1; k <= gs.bl.optioncount && k <= 8; ++k) v.options.push_back(gs.bl.optioncodes[k]);
  v.maydraw = gs.bl.tableinput != 0;
  // Playing for the local seat (its automatic move) the computer plays its best.
  v.level = seat == 1 ? TOPLEVEL : gs.seatsettings[seat][TTableRec::STRENGTH];
  return v;
}

} // namespace

void maumauki_step() {
  if (!cg) return;
  const TMauMauKiMove m = maumaukiDecide(viewnow(), rnd);
  if (m.kind >= 0) cg->input(uint8_t(m.kind), 0, m.value);
}

} // namespace games
