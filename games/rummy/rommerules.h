// The rules of Dezod and Gin Rummy as plain functions on card lists: melds and jokers, card points,
// the hand order, deadwood, lay-off permission and the scoring of a deal. Nothing here reads the game
// state or the table; the options a rule depends on come in as a TRommeOptions.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/typen.h"

namespace games {

// Rank codes of the rummy games (the card table's codes).
enum TRommeRank : uint8_t {
  rkSeven = 1, rkEight = 2, rkNine = 3, rkJack = 4, rkQueen = 5, rkKing = 6, rkTen = 7, rkAce = 8,
  rkTwo = 9, rkThree = 10, rkFour = 11, rkFive = 12, rkSix = 13, rkJoker = 14
};

constexpr int32_t ROMMEMAXSEATS = 6;

// The options the rules depend on; the settings pages fill them.
struct TRommeOptions {
  bool ginrummy = false;
  bool aroundcorner = false;  // "Um die Ecke legen erlauben": runs may go on from the Ace to the 2
  bool dupsuits = false;      // "Doppelte Farben in Sätzen erlauben"
  bool layoffothers = false;  // "Anlegen an fremde Sätze erlauben"
  bool posscore = false;      // "Punkte-Wertung" "Positiv"
  int32_t jokervalue = 20;    // 0 in Gin Rummy
  int32_t firstmeldmin = 0;   // points the first laying-out must reach; 0 = none
  bool oklahoma = false;      // Gin: the knock limit is the first upcard's value
  bool layoffknock = false;   // Gin: the opponent may lay off on the knocker's melds
  bool layoffgin = false;     // Gin: ... also on a gin hand
};

// Dezod with its usual table options, and Gin Rummy.
TRommeOptions rommeDezodOptions();
TRommeOptions rommeGinOptions();

// Cards and ranks.
bool rommeIsJoker(const cardtable::TCard& c);
// More Jokers in the cards (with extra more to come) than they could ever meld: a meld takes one
// Joker and two cards of its own beside it.
bool rommeSurplusJokers(const cardtable::THand& cards, int32_t extra = 0);
int32_t rommeCardPoints(int32_t rank, const TRommeOptions& o);
// The rank cycle 2, 3, ..., 10, Jack, Queen, King, Ace, 2; 0 for a Joker or 0.
int32_t rommeRankAbove(int32_t rank);
int32_t rommeRankBelow(int32_t rank);
// b comes right after a in the cycle; a Joker (or 0) as a is followed by every rank but 0.
bool rommeFollows(int32_t a, int32_t b);
// Natural place of a rank: 2..6 are 1..5, 7..10 are 6..9, Jack 10, Queen 11, King 12, Ace 13.
int32_t rommeNaturalPlace(int32_t rank);

// Sort keys (hands are sorted highest key first). The suit key orders by suit, then by rank; in Gin
// Rummy the Ace lies below its suit's 2 and never meets another suit's King. The hand key is the
// suit key, or with byRank the rank first and the suit second.
int32_t rommeSuitKey(const cardtable::TCard& c, bool ginrummy);
int32_t rommeHandKey(const cardtable::TCard& c, bool ginrummy, bool byrank);
void rommeFillSortKeys(bool ginrummy, bool byrank, cardtable::TPrlTab& handkeys, cardtable::TPrlTab& suitkeys);
// Fills the card table's prltab and prltab0.
void rommeSetSortKeys(bool ginrummy, bool byrank);

// Rank distance from a to b within a suit (suit keys); an Ace before a 2 or 3 counts low when first or
// aroundcorner, and a King before a 2 is two apart round the corner. 0 for an invalid card.
int32_t getdif(const cardtable::TCard& a, const cardtable::TCard& b, bool first, const TRommeOptions& o);

// Melds. The shape test: a run of one suit or a group of one rank, three cards or more, one Joker at
// most.
bool rommeIsValidMeld(const cardtable::THand& meld, const TRommeOptions& o);
// The shape test and, for a seat without melds on the table, the first-meld rule: nobody lays off
// before laying out (musthavelaid), and the first meld reaches the minimum by itself.
bool rommeIsValidMeldFor(const cardtable::THand& meld, const TRommeOptions& o, bool haslaid, bool musthavelaid,
                         bool skipminimum);
bool rommeIsRun(const cardtable::THand& meld, const TRommeOptions& o);
bool rommeIsGroup(const cardtable::THand& meld, const TRommeOptions& o);
// The meld with each Joker's rank and suit rewritten to the card it stands for (Jokers that stand
// for nothing keep rank 14).
cardtable::THand rommeResolveJokers(const cardtable::THand& meld, const TRommeOptions& o);
// Points of a meld: the Jokers resolved, a lone Joker at an end of a run at its better end (unless
// oneend), an Ace opening A-2 counting 1. rawjokers: the plain sum, Jokers at jokervalue.
int32_t rommeMeldValue(const cardtable::THand& meld, bool rawjokers, bool oneend, const TRommeOptions& o);
// Sorts a meld by rank; round the corner a run is turned to start after its gap (Q-K-A-2-3).
void rommeSortMeld(cardtable::THand& meld, const TRommeOptions& o);

// The human's selected cards arranged as a meld: sorted by suit and rank, the Ace in front of a 2 or
// 3, a run turned round the corner where the option allows it, a Joker in the first gap or at the
// better end. Positions (pos) stay with their cards.
cardtable::THand rommeArrangeSelection(const cardtable::THand& selected, const TRommeOptions& o);
// May a selection (hand places in pos) move one place left or right in a hand of count cards: one
// unbroken block that does not touch that end yet.
bool rommeCanShift(const cardtable::THand& selected, int32_t count, bool right);
// Share (0..1) of matching cards in pool: suit and rank when above 0, neither of the two excluded
// suits; a Joker matches anyway unless nojokers.
double rommeUnseenShare(const cardtable::THand& pool, int32_t suit, int32_t rank, int32_t notsuit1, int32_t notsuit2,
                        bool nojokers);

// Hand order: position 1..anz+1 at which a drawn card enters the hand. entry is the meaning of the
// "Sortieren nach" list: 1 automatic, 2 by suit, 3 by rank, 4 to the left, 5 to the right.
int32_t rommeInsertPos(const cardtable::THand& hand, const cardtable::TCard& card, int32_t entry, bool ginrummy);
// The Dezod meaning of a settings page's "Sortieren nach" entry; the Gin Rummy page offers only
// "Kartenfarbe" and "Kartenwert".
int32_t rommeSortEntry(bool ginrummy, int32_t pageentry);
enum TRommeRelation : int32_t { relSameSuit = 0, relAny = 1, relSameRank = 2, relDown = 3, relUp = 4 };
bool rommeNeighbourRel(int32_t relation, const cardtable::TCard& left, const cardtable::TCard& right, bool ginrummy);
int32_t rommeRunScore(int32_t relation, const cardtable::THand& hand, int32_t position, bool ginrummy);

// Deadwood. The plain points of a list, and with whole clear (and the closing discard not yet made)
// less its highest card, the one to be discarded.
int32_t rommeDeadwood(const cardtable::THand& list, bool whole, bool knockdiscarded, const TRommeOptions& o);

// The least deadwood of a hand: the melds that leave the fewest points unmatched, found by an exact
// search over every valid meld the hand holds.
struct TMeldSplit {
  std::vector<cardtable::THand> melds;
  cardtable::THand rest;
  int32_t points = 0; // plain points of rest
};
TMeldSplit rommeLeastDeadwood(const cardtable::THand& hand, const TRommeOptions& o);
// Gin: the least deadwood after the best closing discard, and that discard's place in hand (0 for an
// empty hand).
int32_t ginBestDiscardDeadwood(const cardtable::THand& hand, const TRommeOptions& o, int32_t* place = nullptr);
// Gin: the least deadwood left when the card at place is discarded.
int32_t ginDeadwoodAfterDiscard(const cardtable::THand& hand, int32_t place, const TRommeOptions& o);

// Lay-off on other players' melds. In Gin Rummy the opponent lays off on the knocker's melds, on a gin
// hand (the knocker has no cards left) only when layoffgin allows it.
bool rommeMayLayOffOthers(const TRommeOptions& o, bool layoffstage, bool knockerhasnocards);

// Gin: most unmatched points with which a player may knock: 10, with Oklahoma the upcard's points.
int32_t ginKnockLimit(const TRommeOptions& o, const cardtable::TCard& upcard);
bool ginMayKnock(int32_t deadwood, int32_t knocklimit);

// Scoring of a deal. Points are by seat 1..n (index 0 unused).
using TSeatPoints = std::array<int32_t, ROMMEMAXSEATS + 1>;
enum TRommeOutcome : uint8_t {
  roWin = 0,        // Dezod: the winner by laid points or the player who went out
  roHandWin,        // Dezod: a hand deal won by the player who laid his whole hand
  roHandOther,      // Dezod positive: a hand deal in which another seat laid more
  roGinKnock,       // Gin: the knocker has less deadwood
  roGinUndercut,    // Gin: the opponent's deadwood is equal or less
  roGin,            // Gin: the knocker has no card left
  roGinVoid,        // Gin: the talon ran out, no game
  roNoMoreLays      // Dezod: nobody went out, since nobody could lay a card any more
};
struct TRommeDealScore {
  int32_t winner = 0;
  bool doubled = false; // a Dezod hand deal
  TRommeOutcome outcome = roWin;
  TSeatPoints points{};
  int32_t difference = 0; // Gin: deadwood of the loser less that of the winner
  int32_t bonus = 0;      // Gin: the undercut or gin bonus
};
constexpr int32_t GINBONUS = 25, UNDERCUTBONUS = 25;
constexpr int32_t GINGAMEBONUS = 100, GINSHUTOUTBONUS = 100, GINBOXBONUS = 25;
// A hand deal: the player who went out laid his whole hand (13 cards or more) in one turn.
bool rommeIsHandDeal(int32_t cardsatturnstart);
// Positive scoring: each seat scores its laid meld values, the going-out seat's doubled in a hand deal;
// the highest wins, the first seat on a tie.
TRommeDealScore rommeScorePositive(int32_t seats, const TSeatPoints& laid, int32_t wentout, bool handdeal);
// Negative scoring: the seat that went out wins; the others lose the plain points left in their hands,
// doubled in a hand deal.
TRommeDealScore rommeScoreNegative(int32_t seats, const TSeatPoints& handpoints, int32_t wentout, bool handdeal);
// Both scorings take wentout 0 for a deal that nobody could go out of: no hand deal; with negative
// scoring every seat loses its hand's points, and the seat that loses least wins (the first on a tie).

// Nobody can lay a card any more, so nobody can go out: every seat holds one or two cards (a new meld
// takes three and leaves one to discard), and none of the cards off the table (hands and loose, the
// talon and the discard pile) fits any meld on it, which its owner at least could lay it on.
bool rommeNoMoreLays(const std::vector<cardtable::THand>& hands, const cardtable::THand& loose,
                     const std::vector<cardtable::THand>& melds, const TRommeOptions& o);
// Gin after a knock: deadwood by seat (two seats) after all lay-offs; knockergin: the knocker laid
// every card. A gin hand is never undercut.
TRommeDealScore ginScoreKnock(const TSeatPoints& deadwood, int32_t knocker, bool knockergin);
TRommeDealScore ginScoreVoid();

// The match is over by the rounds limit (99999 = none) or when a seat's total (negated for Dezod's
// negative scoring) reaches the points limit (0 or 99999 = none).
constexpr int32_t NOROUNDSLIMIT = 99999;
bool rommeMatchOver(int32_t played, int32_t roundslimit, int32_t pointslimit, const TSeatPoints& totals,
                    int32_t seats, bool negatedtotals);
// Gin final table: kind 0 the total, 1 box bonus (25 for each deal scored), 2 game bonus, 3 shutout
// (only for a seat that scored at all).
// rows: the seat's points in each deal of the match.
enum TGinBonus : int32_t { GINTOTAL, GINBOX, GINGAME, GINSHUTOUT };
int32_t ginBonusPoints(int32_t seat, int32_t kind, const TSeatPoints& totals, const std::vector<TSeatPoints>& rows,
                       int32_t pointslimit);

} // namespace games
