// The Blackjack computer player: the bet, doubling, drawing or standing and the seat's remarks,
// with a memory of the current shoe (a running count and the cards seen face up).
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "games/casino/blackjackrules.h"

namespace games {

// Answers the open prompt of the current computer seat.
void blackjackki_step();
// A new shoe of n cards: the memory starts empty and every seat draws its betting style.
void bjKIInitDeck(int32_t n);
// A card was seen: stacks as absolute numbers; open: the target card lies face up; mode 0 in game
// phase 1, 1 from the stock, 2..4 by move kind, -1 otherwise.
void bjKICardSeen(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex,
                  const cardtable::TCard& card, bool open, int32_t mode);
// The current seat's remark on its comparison with the dealer.
void bjKIComment();

// The decisions of the current seat.
int32_t bjKIBet();
bool bjKIShouldDouble();
bool bjKIShouldDraw();

// The pure parts, for the decisions above and the tests.
enum : int32_t { bsStrictly = 0, bsRandomly = 1, bsIncreasingly = 2 };
struct TBjBetFacts {
  int32_t style = bsStrictly, minbet = 0, maxbet = 0, count = 0, deals = 0;
  double half = 0;   // a uniform draw for the increasing bet's coin
  double spread = 0; // a uniform draw for the random bet
};
// The bet before the table's limits.
int32_t bjKIStyleBet(const TBjBetFacts& f);
// A bet of 0 uses up one of the seat's allowance; once it is gone the seat bets 2, within the
// table's limits (clamp), and draws its new allowance (redraw).
int32_t bjKIAllowBet(int32_t bet, int32_t& allowance, int32_t (*redraw)(), int32_t (*clamp)(int32_t));
// A card that comes to rest counts when it lies face up and was not seen before: dealt, drawn or
// turned up, but not laid again while its hand's hidden card turns.
bool bjKICounts(bool open, int32_t mode);
// Normal and Profi double on 9, 10, 11 against a dealer's first card of at most 6, 9, 11.
bool bjKIDoubleRule(int32_t total, int32_t dealercard);
// Normal draws while the total is below the table's value for the dealer's first card.
bool bjKIDrawNormal(int32_t total, int32_t dealercard);
// Profi: the share of the unknown cards that would bust the total; seen and own cards are known.
double bjKIBustShare(int32_t total, const TBjCards& known, int32_t packs, int32_t shoesize, bool is17und4);
constexpr double BJSTANDSHARE = 0.6;

} // namespace games
