/*
 * Answers rule questions from the arguments alone and keeps no state, so the flow and the computer
 * player can ask at will. maumauMayPlay puts the prompt's limits on top of maumauFollows, and both
 * learn a card's action from maumauSpecialOf. The remaining functions do the arithmetic of points,
 * deck, sorting, seats and penalties on the same rank codes.
 */
#include "games/rummy/maumaurules.h"

#include <algorithm>
#include <cctype>

namespace games {

using cardtable::TCard;
using cardtable::THand;

int32_t maumauRankOfIndex(int32_t entry) {
  static constexpr int32_t ranks[] = {8, 9, 10, 11, 12, 13, 1, 3, 7, 4, 5, 6, MAUMAUEIGHT};
  return entry >= 1 && entry <= 13 ? ranks[entry - 1] : 0;
}

// ranks is indexed by the action code itself. The search runs downwards, so a rank bound to two
// actions carries the one with the higher code.
int32_t maumauSpecialOf(const TCard& card, const TSpecialRanks& ranks) {
  for (int32_t k = msPlayAgain; k >= msDrawTwo; --k)
    if (ranks[k] == card.t) return k;
  return msNone;
}

bool maumauFollows(const TCard& a, const TCard& b, int32_t wishsuit, bool wishonwish, const TSpecialRanks& ranks) {
  // On a suit-choice card of suit 2 with suit 4 wished, a King of suit 4 fits and a King of suit 2
  // does not. With no wish the card's own suit counts.
  const bool awish = maumauSpecialOf(a, ranks) == msChooseSuit;
  if (maumauSpecialOf(b, ranks) == msChooseSuit) {
    // On the suit-choice card: the wished suit, or another suit-choice card where that is allowed.
    const int32_t s = wishsuit != 0 ? wishsuit : b.f;
    return awish ? wishonwish : a.f == s;
  }
  return a.t == b.t || a.f == b.f || awish;
}

bool maumauMayPlay(const TCard& a, const TCard& b, const TMauMauState& s, const TMauMauPromptView& prompt,
                   bool mauowed) {
  if (mauowed) return false;
  bool ok = maumauFollows(a, b, s.wishsuit, s.wishonwish != 0, s.specialrank);
  const int32_t special = maumauSpecialOf(a, s.specialrank);
  // Prompt codes and action codes share their numbers here, so a pending draw or skip can be
  // answered only with a card of the same action.
  if (prompt.hasoptions && (prompt.code == msDrawTwo || prompt.code == msSkip)) ok = ok && special == prompt.code;
  ok = ok && prompt.handinput;
  // A suit must be named before anything goes on the suit-choice card.
  if (prompt.live && maumauSpecialOf(b, s.specialrank) == msChooseSuit && s.wishsuit == 0) ok = false;
  return ok;
}

int32_t maumauCardPoints(const TCard& card) {
  static constexpr int32_t points[] = {0, 7, 50, 9, 10, 10, 10, 10, 1, 2, 3, 4, 5, 6};
  return card.t >= 1 && card.t <= MMTOPRANK ? points[card.t] : 0;
}

int32_t maumauHandPoints(const THand& hand) {
  int32_t sum = 0;
  for (int32_t i = 1; i <= hand.anz; ++i) sum += maumauCardPoints(hand.k[i]);
  return sum;
}

std::vector<TCard> maumauDeckCards(int32_t decks) {
  std::vector<TCard> deck;
  for (int32_t d = 1; d <= decks; ++d)
    for (int32_t t = 1; t <= 8; ++t)
      for (int32_t f = 1; f <= 4; ++f) deck.push_back({uint8_t(t), uint8_t(f), 0});
  // The low ranks are added once whatever decks is: one pack gives 32 + 20 = 52 cards, two give
  // 84.
  for (int32_t t = MMLOWRANK; t <= MMTOPRANK; ++t)
    for (int32_t f = 1; f <= 4; ++f) deck.push_back({uint8_t(t), uint8_t(f), 0});
  return deck;
}

int32_t maumauSortKey(int32_t rank, int32_t suit, bool byrank) {
  // The table puts the 10 (rank 7) between 9 and Jack: in suit 1 its key is 3704 by rank and 437
  // by suit.
  static constexpr int32_t values[] = {0, 31, 32, 33, 44, 45, 46, 37, 48};
  const int32_t v = rank >= 1 && rank <= 8 ? values[rank] : rank;
  return byrank ? v * 100 + (5 - suit) : (5 - suit) * 100 + v;
}

int32_t maumauSeatFrom(int32_t seat, int32_t k, int32_t direction, int32_t n, bool forward) {
  // Without a seat the wrapping loops below would never end. Otherwise they bring back a k of more
  // than one round.
  if (n < 1) return seat;
  const bool up = (direction == DIRUP) == forward;
  int32_t s = up ? seat + k : seat - k;
  while (s > n) s -= n;
  while (s < 1) s += n;
  return s;
}

int32_t maumauLeadingNumber(const std::string& text) {
  constexpr int32_t NONE = 99999;
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return NONE;
  const size_t blank = text.rfind(' ');
  const std::string digits = text.substr(0, blank == std::string::npos ? text.size() : blank);
  int32_t n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = n * 10 + (c - '0');
    // Stopping here keeps a long run of digits from overflowing n.
    if (n >= NONE) return NONE;
  }
  return n;
}

bool maumauAddsUnit(int32_t pending, bool stacks, bool askedagain) {
  return !askedagain && (stacks || pending == 0);
}

bool maumauRefillNeeded(int32_t talon, int32_t pile, int32_t n, bool reshuffle) {
  // The pile's top card is not available to the talon. With talon 1, pile 2 and a take of 2 the
  // answer is yes; an empty talon needs a pile of three.
  return reshuffle && talon < n && pile > 1 && talon + pile > 2;
}

int32_t maumauTakeCount(int32_t talon, int32_t n) { return std::max(0, std::min(n, talon)); }

} // namespace games
