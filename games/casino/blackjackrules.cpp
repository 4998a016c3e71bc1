/*
 * Works out card and hand values, the dealer's drawing rule, the result and payment of a seat, and
 * the bet settings for both games. The functions keep no state: callers turn each card list into a
 * TBjHand with bjHandOf and give two of them to bjCompare, which asks bjPayment for the gain. The
 * flag is17und4 switches the value table, the treatment of Aces and the handling of ties.
 */
#include "games/casino/blackjackrules.h"

#include <algorithm>
#include <cctype>

namespace games {

namespace {

constexpr int32_t ACEHIGH = 11, ACELOW = 1, NOOPTIONNUMBER = 99999;
constexpr int32_t DEALERSTANDS = 17;
// Blackjack by rank code 1..13: 7, 8, 9, Jack, Queen, King, 10, Ace, 2..6.
constexpr int32_t BJVALUES[] = {7, 8, 9, 10, 10, 10, 10, ACEHIGH, 2, 3, 4, 5, 6};
// 17 und 4 by rank code 1..8: 7, 8, 9, Unter, Ober, King, 10, Ace.
constexpr int32_t GERMANVALUES[] = {7, 8, 9, 2, 3, 4, 10, ACEHIGH};

constexpr int32_t MINBETS[2][6] = {{0, 2, 4, 6, 8, 10}, {1, 2, 3, 5, 10, 0}};
constexpr int32_t MAXBETS[2][6] = {{10, 20, 30, 40, 80, BJUNLIMITED}, {10, 15, 25, 40, 50, 0}};
// The second game has five entries, so the closing 0 in its lists is never reached.
constexpr int32_t CHOICES[2][2] = {{6, 6}, {5, 5}}; // entries of the minimum and maximum lists

int32_t aces(const TBjCards& cards) {
  return int32_t(std::count_if(cards.begin(), cards.end(), [](const cardtable::TCard& c) { return c.t == rkAce; }));
}

} // namespace

// An unknown rank counts 0. In 17 und 4 the flag low has no effect.
int32_t bjCardValue(const cardtable::TCard& c, bool low, bool is17und4) {
  if (is17und4) return c.t >= 1 && c.t <= 8 ? GERMANVALUES[c.t - 1] : 0;
  if (c.t < 1 || c.t > 13) return 0;
  return c.t == rkAce && low ? ACELOW : BJVALUES[c.t - 1];
}

int32_t bjHandValue(const TBjCards& cards, bool is17und4) {
  if (bjTwoAces(cards, is17und4)) return BJTWENTYONE;
  int32_t total = 0;
  for (const cardtable::TCard& c : cards) total += bjCardValue(c, false, is17und4);
  if (is17und4) return total;
  // Aces start at 11 and drop to 1 one at a time, only as far as needed: Ace, Ace, 9 is 31 and
  // becomes 21.
  for (int32_t high = aces(cards); high > 0 && total > BJTWENTYONE; --high) total -= ACEHIGH - ACELOW;
  return total;
}

bool bjIsBlackjack(const TBjCards& cards, bool is17und4) {
  return !is17und4 && cards.size() == 2 && bjHandValue(cards, false) == BJTWENTYONE;
}

bool bjTwoAces(const TBjCards& cards, bool is17und4) {
  return is17und4 && cards.size() == 2 && aces(cards) == 2;
}

// Only the two-card hand qualifies; an Ace with 2 and 4 also makes 17 but gives false.
bool bjDealerSoft17(const TBjCards& cards) {
  return cards.size() == 2 && aces(cards) == 1 && (cards[0].t == rk6 || cards[1].t == rk6);
}

bool bjDealerDraws(const TBjCards& cards, bool softdraw) {
  return bjHandValue(cards, false) < DEALERSTANDS || (softdraw && bjDealerSoft17(cards));
}

TBjHand bjHandOf(const TBjCards& cards, bool is17und4) {
  return {bjHandValue(cards, is17und4), bjIsBlackjack(cards, is17und4), bjTwoAces(cards, is17und4)};
}

int32_t bjPayment(const TBjHand& seat, int32_t bet, bool is17und4, bool twoaceswin) {
  // The halving comes first and rounds down: a bet of 10 pays 15, a bet of 5 pays 6.
  if (seat.blackjack) return (bet / 2) * 3;
  if (is17und4 && twoaceswin && seat.twoaces) return 2 * bet;
  return bet;
}

TBjOutcome bjCompare(const TBjHand& seat, const TBjHand& dealer, int32_t bet, bool is17und4, bool twoaceswin) {
  // Over 21 scores 0 and a blackjack 22, so a blackjack beats a 21 made of more cards.
  const auto score = [](const TBjHand& h) { return h.total > BJTWENTYONE ? 0 : h.total + (h.blackjack ? 1 : 0); };
  const int32_t f = score(seat), g = score(dealer);
  if (f == 0) return {bjLost, -bet}; // a seat over 21 never wins, whatever the dealer holds
  if (g == 0 || g < f) return {bjWon, bjPayment(seat, bet, is17und4, twoaceswin)};
  if (f == g && !is17und4) return {bjPush, 0};
  return {bjLost, -bet};
}

int32_t bjClampBet(int32_t amount, int32_t minbet, int32_t maxbet, int32_t money) {
  // With minimum 5, maximum 50 and money 4, an amount of 3 rises to 5, falls to 4 and ends as -1.
  const int32_t bet = std::min({std::max(amount, minbet), maxbet, money});
  return bet < minbet ? -1 : bet;
}

int32_t bjMinBetChoice(int32_t entry, bool is17und4, int32_t fallback) {
  if (entry < 1 || entry > CHOICES[is17und4][0]) return fallback;
  return MINBETS[is17und4][entry - 1];
}

int32_t bjMaxBetChoice(int32_t entry, bool is17und4, int32_t fallback) {
  if (entry < 1 || entry > CHOICES[is17und4][1]) return fallback;
  return MAXBETS[is17und4][entry - 1];
}

int32_t bjOptionNumber(const std::string& text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return NOOPTIONNUMBER;
  int64_t n = 0;
  for (size_t i = 0; i < text.size() && text[i] != ' '; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return NOOPTIONNUMBER;
    // The cap at every digit keeps a long number from overflowing. A text such as "12a" is
    // rejected as a whole.
    n = std::min<int64_t>(n * 10 + (text[i] - '0'), NOOPTIONNUMBER);
  }
  return int32_t(n);
}

int32_t bjStartMoney(int32_t entry) {
  switch (entry) {
  case 1: return 100;
  case 2: return 200;
  case 3: return 400;
  default: return 800;
  }
}

int32_t bjKICountValue(const cardtable::TCard& c, bool is17und4) {
  // These ranks must be caught first, as the test below would count them as low cards. In 17 und 4
  // Unter, Ober and King are worth 2 to 4 and therefore count +1.
  if (c.t >= rk7 && c.t <= rk9) return 0;
  return bjCardValue(c, false, is17und4) < 10 ? 1 : -1;
}

} // namespace games
