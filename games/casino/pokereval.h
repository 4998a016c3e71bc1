// Poker hand evaluation, hand names and the pre-flop table: pure functions on card lists.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cardtable/typen.h"

namespace games {

// Hand classes, lowest first.
enum : uint8_t {
  pkNoHand = 0, pkHighCard = 1, pkPair = 2, pkTwoPairs = 3, pkThreeOfAKind = 4, pkStraight = 5,
  pkFlush = 6, pkFullHouse = 7, pkFourOfAKind = 8, pkStraightFlush = 9, pkRoyalFlush = 10
};
constexpr int PKCLASSES = 10;
constexpr int PKKICKERS = 5;

// Card priorities of Poker: Two 9 .. Ten 17, Jack 18, Queen 19, King 20, Ace 21.
constexpr int32_t PKTWO = 9, PKFIVE = 12, PKACE = 21;

struct TPokerHand {
  uint8_t handclass = pkNoHand;
  cardtable::THand64 cards;  // the five used cards, filled only on request
  int32_t value = 0; // the class again
  int32_t key1 = 0, key2 = 0;
  std::array<int32_t, PKKICKERS> kickers{};
};

// The priority of a card's rank (0 for a code without one).
int32_t pkRankCode(const cardtable::TCard& c);
// The rank code (suit 1) that has the priority; makecard(0, 0) when none has.
cardtable::TCard pkRankName(int32_t priority);
// The priority of the n-th highest distinct rank of the cards, 0 when there are fewer.
int32_t pkNthRank(const cardtable::THand64& cards, int32_t n);

// The best class the cards contain, with its keys and kickers; wantcards fills the five used cards.
TPokerHand pkEvalHand(const cardtable::THand64& cards, bool wantcards);
// The same for a plain list of cards (no used cards), for the fast paths.
TPokerHand pkEvalCards(const cardtable::TCard* cards, int32_t count);
// 1 when a is better, 2 when b is, 0 on a tie: class, key 1, key 2, kickers 1..4; a straight's
// key 1 is its Ace in the Ace-low straight and so does not count.
int32_t pkCompareHands(const TPokerHand& a, const TPokerHand& b);

// The text key of a class's name in German or English poker terms.
std::string pkClassKey(uint8_t handclass, bool germanterms);
// Name formats: the name alone, with short rank words, with full rank words and "?" before.
enum : int32_t { pkNameOnly = 1, pkNameShort = 2, pkNameFull = 3 };
// The hand's name with its ranks; text gives a text table's entry by key.
std::string pkHandName(const TPokerHand& hand, bool germanterms, int32_t format,
                       const std::function<std::string(const std::string&)>& text);

// The pre-flop table: 13 x 13 rank rows, unsuited and suited, 1..6 opponents, chances as 0..255.
constexpr size_t PFPSIZE = 2028;
constexpr int32_t PFPRANKS = 13, PFPOPPONENTS = 6;
using TPfpTable = std::array<uint8_t, PFPSIZE>;
// The row of a card's rank: Two 1 .. Ace 13; 0 for a code without one.
int32_t pkPfpIndex(const cardtable::TCard& c);
// The byte's place for rank rows a, b (1..13), suited, opponents 1..6.
size_t pkPfpOffset(int32_t a, int32_t b, bool suited, int32_t opponents);
// Reads folder/pfp.txt; a missing, unreadable or wrongly sized file is reported and gives nothing.
std::optional<TPfpTable> pkLoadPfp(const std::string& folder,
                                   const std::function<void(const std::string&)>& report);
// The chance that the two hole cards win among players 2..7; nothing without a table or outside it.
std::optional<float> pkPreflopChance(const std::optional<TPfpTable>& table, const cardtable::TCard& a,
                                     const cardtable::TCard& b, int32_t players);

} // namespace games
