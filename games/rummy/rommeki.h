// The Dezod and Gin Rummy computer player: its turn decisions (draw, melds, discard, the Gin knock)
// as functions on explicit inputs, and the step that answers the open prompt. Chances are rolled
// through a TKiDice so that every decision can be replayed with fixed rolls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/typen.h"
#include "games/rummy/rommerules.h"
#include "games/rummy/rommesearch.h"

namespace games {

// Strength of a seat: 1 "Anfänger", 2 "Normal", 3 "Profi".
constexpr int32_t KIBEGINNER = 1, KINORMAL = 2, KIPRO = 3;

// The source of chance: real in [0, 1) and integer 0..n - 1. The defaults use the shared generator.
struct TKiDice {
  double (*real)() = nullptr;
  int32_t (*below)(int32_t n) = nullptr;
  double roll() const;
  int32_t pick(int32_t n) const;
};

// One action as a human would give it through the controller's input.
struct TKiAction {
  uint8_t kind = 0; // 0 hand card, 1 selection, 2 choice, 3 table card
  int32_t res_i = 0;
  int32_t res_ii = 0;
  bool withhand = false;
  cardtable::THand hand;
};
constexpr int32_t KINDHAND = 0, KINDSELECTION = 1, KINDCHOICE = 2, KINDTABLE = 3;
constexpr int32_t TALONSTACK = 11, MELDSTACK = 12, DISCARDSTACK = 13;
constexpr int32_t CHOICENOMORE = 2, CHOICEPASS = 43, CHOICELAYOUT = 79;

// Danger that another seat goes out soon, from every seat's card count (index 0 unused, seats
// 1..n) and the turns begun in the deal; halves round to the even neighbour.
int32_t rommekiDanger(const std::vector<int32_t>& cardcounts, int32_t turnsplayed);

// Gin: does the seat knock with deadwood points left after its best discard?
bool rommekiKnocks(int32_t knocklimit, int32_t deadwood, int32_t level, double roll);

// The draw: take the discard pile's top, pass on the Gin upcard, or draw from the talon.
enum TKiDraw : uint8_t { kdTakeDiscard, kdPass, kdTalon };
// c1 / c2: most cards the best sequence lays without / with the top card.
TKiDraw rommekiDrawChoice(int32_t c1, int32_t c2, bool ginrummy, int32_t passcount);
// Most cards any searched sequence lays; 0 for none.
int32_t rommekiMostCards(const TRommeSearch& s);

// Dezod: does a weak seat play nothing although it could?
bool rommekiSkips(bool ginrummy, int32_t level, int32_t zuganz, double roll);

// Does the seat hold its best sequence back to go out in one turn later?
struct THoldBackCase {
  int32_t kartensumme = 0; // cards of the best sequence
  int32_t danger = 0;
  int32_t handcount = 0;
  int32_t turnsplayed = 0;
  int32_t seats = 2;
  int32_t level = KIPRO;
  bool ginrummy = false;
};
bool rommekiHoldsBack(const THoldBackCase& c);
// Marks in planned (hand positions 1..) the first unmarked card of each card of best's moves.
using TPlannedMarks = platform::TRangeArray<int16_t, 1, cardtable::HANDMAX>;
void rommekiMarkPlanned(const cardtable::THand& hand, const TZugNode& best, TPlannedMarks& planned);

// Two complete groups of four as the seat's only melds: every pair in its hand is worth nothing.
bool rommekiQuartet(const std::vector<cardtable::THand>& seatmelds, const TRommeOptions& o);

// The discard choice: list holds the candidates with their hand positions in pos; pool the cards the
// seat cannot see. Returns the index into list (1..) of the card to discard.
struct TDiscardCase {
  cardtable::THand list;
  cardtable::THand pool;
  TPlannedMarks planned{};
  bool quartet = false;
  TRommeOptions opts;
};
int32_t rommekiChooseDiscardIndex(const TDiscardCase& c);
// Each candidate's usefulness (index 1..); the lowest goes.
std::vector<double> rommekiDiscardScores(const TDiscardCase& c);
// Gin: the candidates (with their hand positions in pos) lose every card of the hand's
// least-deadwood melds, as long as a card outside them stays: the melds wait in the hand for the
// knock, and throwing one apart would only swell the deadwood.
void rommekiGinKeepMelds(const cardtable::THand& hand, cardtable::THand& discardable, const TRommeOptions& o);
// With the level's chance a random candidate replaces choice.
int32_t rommekiSloppyPick(int32_t choice, int32_t count, int32_t level, const TKiDice& dice);

// Hand position (1..) of each card of a new meld, each hand card used once, a joker the last
// free one; 0 where a card is not in the hand.
std::vector<int32_t> rommekiMeldPositions(const cardtable::THand& hand, const cardtable::THand& meld,
                                          const cardtable::TCard& cfdiscardx, bool ginrummy);

// Moves the table refused in this turn, so that the search never offers them again. Kept as one
// card list (the seat's kimemory entry): a lay-off is its card with the target in pos; a new meld a
// marker (rank 0, suit = card count) followed by its cards.
struct TKiRefused {
  cardtable::THand& list;
  bool contains(const TZug& move) const;
  void add(const TZug& move);
};
// Drops every node whose first move was refused.
std::vector<TZugNode> rommekiWithoutRefused(const std::vector<TZugNode>& nodes, const TKiRefused& refused);

// Everything a meld decision needs.
struct TMeldCase {
  cardtable::THand hand;
  TMeldView melds;
  TSearchContext ctx;
  int32_t level = KIPRO;
  int32_t substep = 1;     // 1 at the turn's first meld decision
  int32_t turnsplayed = 0;
  std::vector<int32_t> cardcounts; // per seat 1..n
  bool knocked = false;    // Gin
  cardtable::THand selmeld; // submitted unchanged with "no more melds"
  int32_t turncount = 0;   // steps the rules waited for this action
  bool hasmelds = false;   // the seat has a meld on the table
};
struct TMeldDecision {
  std::vector<TKiAction> actions; // the selection, then the lay-off, the laying-out or "no more"
  TZugNode best;
  bool played = false;
  bool heldback = false;
  int32_t danger = 0;
  TPlannedMarks planned{};
  int32_t comment = 0; // the situation the seat comments on (0: none)
};
// The situation a seat comments on as it plays best from hand (0: none): going out with a whole hand
// or in one move, else its first laying-out; only at the first look at the prompt.
int32_t rommekiCommentSituation(const TMeldCase& c, const TZugNode& best);
TMeldDecision rommekiMeldDecision(const TMeldCase& c, const TKiRefused* refused, const TKiDice& dice);

// The draw decision on the table's top discard card.
TKiDraw rommekiDrawDecision(const cardtable::THand& hand, const TMeldView& melds, const TSearchContext& ctx,
                            const cardtable::TCard& top, int32_t level, int32_t passcount, const TKiDice& dice);
TKiAction rommekiDrawAction(TKiDraw d, int32_t discardcount, int32_t taloncount);

// Gin after the knock: the hand position with the least cached deadwood below 9999 among the
// cards that may go; 0 when none.
int32_t rommekiKnockDiscard(const std::vector<int32_t>& cache, const std::vector<bool>& maygo);

// Everything one computer step sees of the turn.
constexpr int32_t SUBDRAW = 1, SUBMELD = 3, SUBDISCARD = 6; // the rules step's sub-states
struct TKiTurn {
  int32_t level = KIPRO;
  int32_t substate = SUBDRAW;
  int32_t substep = 1;
  int32_t turnsplayed = 0;
  int32_t ownturns = 0;  // the seat's turns in this deal before this one
  cardtable::THand hand; // the acting seat's cards, hand positions in pos
  TMeldView melds;
  TSearchContext ctx;
  std::vector<int32_t> cardcounts; // per seat 1..n
  cardtable::TCard top;            // the discard pile's top card (rank 0: empty)
  int32_t discardcount = 0, taloncount = 0;
  bool knocked = false, knockdiscarded = false;
  int32_t knocklimit = 10, passcount = 0;
  bool promptoptions = false; // the open prompt offers options (Gin: the knock)
  int32_t knockoption = 0;    // code of the open prompt's first option
  std::vector<int32_t> discardcache; // Gin after the knock, per hand position 1..
  std::vector<bool> maydiscard;      // ... and may that card go
  cardtable::THand discardable;      // the cards that may be discarded, hand positions in pos
  cardtable::THand pool;             // the cards the seat cannot see
  std::vector<cardtable::THand> seatmelds;
  TPlannedMarks planned{};
  cardtable::THand selmeld;
  int32_t turncount = 0; // steps the rules waited for this action
};
struct TKiTurnAnswer {
  std::vector<TKiAction> actions;
  bool plannedset = false; // planned holds the seat's new marks
  TPlannedMarks planned{};
  int32_t danger = -1;     // set by a meld decision
  std::string warning;     // a consistency message to show
  int32_t comment = 0;     // the situation the seat comments on (0: none)
};
// A deal that drags on (far longer than deals take) is no place for stubbornness: from its DRAGTURNS-th
// turn of a deal on, a seat draws and discards as carelessly as a beginner, so that cards that every
// seat holds back, each waiting for another's, come loose. The level whose chances they take.
constexpr int32_t DRAGTURNS = 50;
int32_t rommekiCarelessLevel(const TKiTurn& t);
// The decisions of the current sub-state, in the order the rules expect them.
TKiTurnAnswer rommekiTurn(const TKiTurn& t, const TKiRefused* refused, const TKiDice& dice);
// The discard decision alone: the hand position to discard, never 0.
int32_t rommekiDiscardPosition(const TKiTurn& t, const TKiDice& dice, std::string* warning);

// The level the seat plays at: seat 1 (played for the human) its best, every other seat the strength
// its match started with.
int32_t rommekiLevel(int32_t seat);

// One computer step for the seat whose turn it is.
void rommeki_step();

} // namespace games
