// The rules of Blackjack and 17 und 4 as plain functions on card lists: card and hand values,
// blackjack and two Aces, the dealer's rule, the comparison with the dealer and its payment, the
// bet limits and the settings' bet tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/typen.h"

namespace games {

using TBjCards = std::vector<cardtable::TCard>;

constexpr int32_t BJUNLIMITED = 2147483647;
constexpr int32_t BJTWENTYONE = 21;
constexpr int32_t BJBROKE = 20000; // a seat holding this much breaks the bank

// Rank codes of the card code.
enum : uint8_t { rk7 = 1, rk8 = 2, rk9 = 3, rkJack = 4, rkQueen = 5, rkKing = 6, rk10 = 7, rkAce = 8, rk2 = 9, rk6 = 13 };

// A card's value; low makes the Ace 1 in Blackjack (never in 17 und 4).
int32_t bjCardValue(const cardtable::TCard& c, bool low, bool is17und4);
// The hand value: Blackjack's best total not over 21 (Aces lowered as needed), 17 und 4's sum
// with two Aces worth 21.
int32_t bjHandValue(const TBjCards& cards, bool is17und4);
bool bjIsBlackjack(const TBjCards& cards, bool is17und4);
bool bjTwoAces(const TBjCards& cards, bool is17und4);
bool bjDealerSoft17(const TBjCards& cards);
// The Blackjack dealer draws on 16 or less, and on a two-card Ace and Six when softdraw is set.
bool bjDealerDraws(const TBjCards& cards, bool softdraw);

// A hand as the comparison sees it.
struct TBjHand {
  int32_t total = 0;
  bool blackjack = false;
  bool twoaces = false;
};
TBjHand bjHandOf(const TBjCards& cards, bool is17und4);

enum : int32_t { bjLost = -1, bjPush = 0, bjWon = 1 };
struct TBjOutcome {
  int32_t result = bjLost;
  int32_t won = 0; // the seat's gain: negative when lost
};
// A seat against the dealer (dealer's total over 21 counts as 0); ties go to the dealer in 17 und 4.
TBjOutcome bjCompare(const TBjHand& seat, const TBjHand& dealer, int32_t bet, bool is17und4, bool twoaceswin);
// What the bank pays a winning seat beside its bet.
int32_t bjPayment(const TBjHand& seat, int32_t bet, bool is17und4, bool twoaceswin);

// An amount raised to the minimum bet and lowered to the maximum and to the seat's money; -1 when
// that is below the minimum.
int32_t bjClampBet(int32_t amount, int32_t minbet, int32_t maxbet, int32_t money);
// The settings' bet tables by entry (1..); an entry outside the table gives fallback.
int32_t bjMinBetChoice(int32_t entry, bool is17und4, int32_t fallback);
int32_t bjMaxBetChoice(int32_t entry, bool is17und4, int32_t fallback);
// The number before the blank of a selector's text; 99999 when it does not begin with a digit.
int32_t bjOptionNumber(const std::string& text);
// The start money of entry 1, 2, 3, other.
int32_t bjStartMoney(int32_t entry);

// The card count of the computer's shoe memory: +1 for a low card, -1 for ten and Ace (7, 8, 9 0).
int32_t bjKICountValue(const cardtable::TCard& c, bool is17und4);

} // namespace games
