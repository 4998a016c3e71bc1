// Jass rules as plain functions on card lists: the deck, the card orders of each trump mode, the
// card points, the following rules, the trick winner, the Weis and their comparison.
#pragma once
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"

namespace games {

constexpr int32_t JASSSEATS = 4;
constexpr int32_t JASSCARDS = 36, JASSHAND = 9, JASSTRICKS = 9;
constexpr int32_t JASSROUNDPOINTS = 152, JASSLASTTRICK = 5;
// Rank codes of the Jass deck.
enum : int32_t { jr7 = 1, jr8 = 2, jr9 = 3, jrJack = 4, jrQueen = 5, jrKing = 6, jr10 = 7, jrAce = 8, jr6 = 13 };
// Trump modes: 1..4 a trump suit; -1 none chosen yet.
enum : int32_t {
  jmNone = -1, jmObenabe = 15, jmUndenufe = 16, jmSlalom = 17, jmSlalomObenabe = 18, jmSlalomUndenufe = 19
};
// Weis values.
enum : int32_t { jw20 = 20, jw50 = 50, jw100 = 100, jw150 = 150, jw200 = 200 };

bool jassValidMode(int32_t mode); // a mode a round can be played in (17 is stored as 18)
int32_t jassTrumpSuit(int32_t mode); // 1..4, 0 in the modes without trump
bool jassIsTrump(const cardtable::TCard& c, int32_t mode);
bool jassUndenufeMode(int32_t mode); // Undenufe or Slalom Undenufe: the Weis order is reversed
// The trick played after tricksdone completed tricks is won by the low cards.
bool jassReversedTrick(int32_t mode, int32_t tricksdone);

// The 36 cards: ranks 7..Ace and then the 6, each in suits 1..4.
std::vector<cardtable::TCard> jassDeck();
// A card's key in a card order (higher wins): the normal or the reversed order, with or without
// the trump bonus of the trump suit.
int32_t jassOrderKey(const cardtable::TCard& c, bool reversed, bool notrump, int32_t trump);
// The key in the order of the trick played after tricksdone completed tricks.
int32_t jassTrickKey(const cardtable::TCard& c, int32_t mode, int32_t tricksdone);
int32_t jassCardPoints(const cardtable::TCard& c, int32_t mode);
int32_t jassHandPoints(const cardtable::THand& h, int32_t mode);

// The trick's winning card, 1..anz (0 when it is empty).
int32_t jassTrickWinner(const cardtable::THand& trick, int32_t mode, int32_t tricksdone);
// May the card be played from hand onto the trick as it lies?
bool jassLegalOn(const cardtable::TCard& c, const cardtable::THand& hand, const cardtable::THand& trick, int32_t mode,
                 int32_t tricksdone);
// The positions (1..anz) of the hand's legal cards; the whole hand when no card passes.
std::vector<int32_t> jassLegalCards(const cardtable::THand& hand, const cardtable::THand& trick, int32_t mode,
                                    int32_t tricksdone);

// The cards of the hand's Weis of that value, empty when it has none.
cardtable::THand jassFindWeis(const cardtable::THand& hand, int32_t value, int32_t mode);
// The Weis values the hand holds, highest first.
std::vector<int32_t> jassWeisValues(const cardtable::THand& hand, int32_t mode);
bool jassIsRun(const cardtable::THand& weis); // a run rather than four of a kind
// Criteria 1..3 of the comparison of Weis of one value: card count, highest card by the order
// of the trick, a run in trump.
int32_t jassWeisRank(const cardtable::THand& weis, int32_t criterion, int32_t mode, int32_t tricksdone);
// Criterion 4: 10 - k, k = 1 + the seats with announced Weis passed counting down from the opener
// (exclusive) to the seat (inclusive); the opener has 9. announced[s] is true for a seat with Weis.
int32_t jassWeisPosition(int32_t seat, int32_t opener, const bool (&announced)[JASSSEATS + 1]);

// The seat before or after in play order (play passes to the next lower number).
int32_t jassNextSeat(int32_t seat, int32_t n = 1);
int32_t jassPartner(int32_t seat);
int32_t jassSide(int32_t seat); // 1 for seats 1 and 3, 2 for seats 2 and 4

// The order the three countings of a trick run in: 1 Stöck-Weis-Stich, 2 Stöck-Stich-Weis,
// 3 Stich-Stöck-Weis.
enum class TJassCount : uint8_t { stoeck, weis, trick };
std::vector<TJassCount> jassCountingOrder(int32_t order);

} // namespace games
