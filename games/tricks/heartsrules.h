// Hearts' rules on card lists: card values and hand order, the legal cards of a lead, a follow and
// the first trick, the trick winner, the penalty points and the scoring of a deal with Durchmarsch
// and "Sonne".
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/gtool.h"
#include "cardtable/typen.h"

namespace games {

constexpr int32_t HTSEATS = 4;
constexpr int32_t HTHANDSIZE = 13;
constexpr uint8_t HTCLUBS = 1, HTSPADES = 2, HTHEARTS = 3, HTDIAMONDS = 4;
// Rank codes of the cards the rules name.
constexpr uint8_t HTTWO = 9, HTJACK = 4, HTQUEEN = 5, HTKING = 6, HTTEN = 7, HTACE = 8;
constexpr int32_t HTQUEENPOINTS = 13;
constexpr int32_t HTDECKPOINTS = 26, HTSONNEPOINTS = 52, HTDECKCARDS = 52;

bool heartsIsTwoOfClubs(const cardtable::TCard& c);
bool heartsIsQueenOfSpades(const cardtable::TCard& c);
bool heartsIsPenaltyCard(const cardtable::TCard& c);

// The weights of the value tables: 2 is 9 up to the Ace 21 (the Joker 22); Hearts 1, Spades 2,
// Diamonds 3, Clubs 4.
int32_t heartsRankWeight(uint8_t rank);
int32_t heartsSuitWeight(uint8_t suit);
// The trick value (prltab) and the hand-order value (prltab0) of a card.
int32_t heartsTrickValue(const cardtable::TCard& c);
int32_t heartsOrderValue(const cardtable::TCard& c);
void heartsFillSortKeys(cardtable::TPrlTab& prl, cardtable::TPrlTab& prl0);
// The hand in hand order: Clubs, Diamonds, Spades, Hearts, each from the 2 up; pos numbers the places.
void heartsHandOrder(cardtable::THand& h);

int32_t heartsCardPoints(const cardtable::TCard& c);
int32_t heartsPoints(const cardtable::THand& h);

// May card a follow the lead card b out of hand (an empty lead, b.t == 0, takes any card)?
bool heartsMayFollowIn(const cardtable::TCard& a, const cardtable::TCard& b, const cardtable::THand& hand);
// The legal cards of hand, in its order: passing takes any card; a lead (lead.t == 0) the 2 of
// Clubs when held, no heart before hearts are broken unless the hand holds nothing else; a follow
// the led suit when held, and on the first trick (a full hand) no penalty card unless nothing else
// is left.
cardtable::THand heartsLegal(const cardtable::THand& hand, const cardtable::TCard& lead, bool passing, bool broken);
// The place 1..anz of the card that takes the trick (0 for an empty trick).
int32_t heartsTrickWinnerPlace(const cardtable::THand& trick);

// A finished deal per seat 1..4: the cards of its hand and trick pile, and their penalty points.
struct THtDealCards {
  std::array<int32_t, HTSEATS + 1> cards{}, points{};
};
struct THtScore {
  int32_t sonne = 0, shooter = 0; // the seat that took every trick (with the option), that took all 26
  std::array<int32_t, HTSEATS + 1> points{};
};
THtScore heartsScore(const THtDealCards& deal, bool sonneoption);
// The seat's text at the deal's end: its points and "f_dialog_punkte", or the Durchmarsch or Sonne word.
std::string heartsResultWords(const THtScore& score, int32_t seat,
                              const std::function<std::string(const std::string&)>& fragment);
// The seat with the fewest points, the first in seat order on a tie; 10000 points or more never win.
int32_t heartsDealWinner(const std::array<int32_t, HTSEATS + 1>& points);

// The pass of the deal counter's deal: -1 to the left, 1 to the right, 2 across, 0 none.
int32_t heartsPassOffset(int32_t deals);
// The seat the cards of seat go to with the pass offset, seats wrapped into 1..4.
int32_t heartsPassTarget(int32_t seat, int32_t offset);

} // namespace games
