// Canasta's rules as plain functions on card lists: wild cards, card and meld values, valid melds
// and canastas, the first meld's minimum, laying out, taking the discard pile, and a deal's score.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/typen.h"

namespace games {

// Rank codes of the cards Canasta names.
enum TCaRank : uint8_t {
  caSeven = 1, caEight = 2, caNine = 3, caJack = 4, caQueen = 5, caKing = 6, caTen = 7, caAce = 8, caTwo = 9,
  caThree = 10, caFour = 11, caFive = 12, caSix = 13, caJoker = 14
};
constexpr int32_t CASEATS = 6;
constexpr int32_t CACANASTA = 7;    // cards of a canasta
constexpr int32_t CANOLIMIT = 99999; // a list or edit text without a number
constexpr int32_t CAWILDRANK = 14;   // the rank of a meld of wild cards only

// The options of a match, as the settings page gives them.
struct TCaOptions {
  int32_t firstdealer = 1, nextdealer = 1;
  int32_t roundslimit = CANOLIMIT, pointslimit = 5000;
  int32_t packs = 2;
  uint8_t teams = 0, negnocanasta = 0, wildcanasta = 0;
  int32_t handsize = 15;
  uint8_t red3positive = 0;
  int32_t bonusout = 100, bonusconcealed = 200, bonusmixed = 300, bonusnatural = 500, bonuswild = 1000;
  int32_t bonusred3 = 100, bonus4red3 = 800, jokervalue = 50;
  int32_t drawcount = 1, startcards = 0;
  uint8_t frozenpile = 0;
};

bool caIsWild(const cardtable::TCard& c);
bool red3(const cardtable::TCard& c);
bool caIsBlack3(const cardtable::TCard& c);
// A wild card or a black three on top: the pile cannot be taken.
bool caBlocksPile(const cardtable::TCard& c);
int32_t caCardValue(const cardtable::TCard& c, const TCaOptions& o);
// A list whose first card is a red three (a red-three pile) counts 0.
int32_t caCardPoints(const cardtable::THand& h, const TCaOptions& o);
// mode 0 all, 1 card points, 2 red-three bonus, 3 canasta bonus.
enum TCaValueMode : int32_t { cvAll = 0, cvCards = 1, cvRed3 = 2, cvCanasta = 3 };
int32_t caMeldValue(const cardtable::THand& h, int32_t mode, const TCaOptions& o);
int32_t caWildCount(const cardtable::THand& h);
int32_t caNaturalRank(const cardtable::THand& h);
bool caSameRank(const cardtable::THand& h, const TCaOptions& o);
bool caIsValidMeld(const cardtable::THand& h, const TCaOptions& o);
// The rank of a valid meld; CAWILDRANK for wild cards only with "Wilde Canastas"; else 0.
int32_t caMeldRank(const cardtable::THand& h, const TCaOptions& o);
bool caIsCanasta(const cardtable::THand& h, const TCaOptions& o);
// The first meld's minimum by the player's running total.
int32_t caFirstMeldMinimum(int32_t total);
int32_t caParseNumber(const std::string& text);
int32_t caHandSize(int32_t startcards, bool tutorial, int32_t players, int32_t packs);
// The deck: packs of 52 cards and the Jokers of suits 1 and 2.
std::vector<cardtable::TCard> caDeckCards(int32_t packs);
// The card order of the hands: 5 x rank order + suit.
int32_t caSortValue(const cardtable::TCard& c);
// The side of a seat: the partner map in team mode, else the seat itself.
int32_t caSideOf(int32_t seat, int32_t players, bool teams);

// A seat's view of its side on the table.
struct TCaSide {
  std::vector<cardtable::THand> melds; // the side's melds, in the meld table's order
  std::vector<int32_t> slots;          // their slots
  bool hascanasta = false;
  bool laidout = false;
};
bool caSideHasMeld(const TCaSide& side, int32_t rank, const TCaOptions& o);
// The side's last meld of that rank; -1 when there is none (an index into melds).
int32_t caSideMeldIndex(const TCaSide& side, int32_t rank, const TCaOptions& o);
int32_t caNaturalsOf(const cardtable::THand& h, int32_t rank);
bool caHoldsPair(const cardtable::THand& hand, const cardtable::TCard& c);

// May list go out as a new meld from a hand of handcount cards? incoming: cards still to come
// into the hand this turn (the rest of a taken pile); human: the local seat, who may keep one card.
bool caCanLayOut(const cardtable::THand& list, int32_t handcount, int32_t incoming, bool human, const TCaSide& side,
                 const TCaOptions& o);
// Can the taken top card be laid this turn with the hand, below cards of the pile coming in after it?
bool caCanUseTopCard(const cardtable::THand& hand, const cardtable::TCard& card, int32_t below, const TCaSide& side,
                     const TCaOptions& o);
// The pile judged for the player about to draw.
struct TCaPileJudge {
  bool maytake = false;
  bool frozen = false;
  int32_t takemode = 0; // 0 no, 1 frozen (melded with a pair), 2 not laid out, 3 laid out
};
TCaPileJudge caJudgePile(const cardtable::THand& pile, const cardtable::THand& hand, const TCaSide& side,
                         int32_t minmeld, int32_t maxzugpoints, int32_t maxzugpilepts, const TCaOptions& o);

// A side's score at the end of a deal.
struct TCaScore {
  int32_t laid = 0, red3 = 0, canastas = 0, hand = 0, bonus = 0, total = 0;
};
TCaScore caScoreSide(const std::vector<cardtable::THand>& melds, int32_t handpoints, bool wentout, bool concealed,
                     const TCaOptions& o);

} // namespace games
