// The Schafkopf computer player: the hand evaluation for the bidding with its thresholds, the
// knowledge of one seat (its hand, the unseen cards, the known voids and parties), the chances that
// a seat holds a card, the evaluation and choice of the card to play, and the step that answers
// every prompt of a computer seat.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "cardtable/typen.h"
#include "games/partnership/dokoviews.h"
#include "games/partnership/skstate.h"

namespace games {

// ---- The hand evaluation for the bidding ----

struct TSkThresholds {
  int32_t suit = 56, trump = 56, sum = 130;
};
// By the options and the seat's place in the bidding (asked last, third, or else).
TSkThresholds skThresholds(bool ramsch, bool lastbidder, bool thirdbidder);
// The Sauspiel's additions: a to both ratings, e to the sum.
struct TSkSauBonus {
  int32_t a = 0, e = 0;
};
TSkSauBonus skSauBonus(bool ramsch, bool lastbidder, bool thirdbidder);
// The threshold of a rating level 1..4 for a base threshold: kinds 1 to 6 and the Sauspiel.
int32_t skRatingThreshold(int32_t base, int32_t kind, int32_t level);
// Rounding to the nearest integer, halves to the even one.
int32_t skRound(double v);

// What a rating adds at each computer level: a random number below n (the program's own).
using TSkRandom = std::function<int32_t(int32_t n)>;
int32_t skNoise(int32_t rating, int32_t level, const TSkRandom& random);
int32_t skRateSuits(const cardtable::THand& h, int32_t calledsuit, int32_t pass, const TSkOrder& o);
int32_t skRateTrumps(const cardtable::THand& h, const TSkOrder& o);
// Applied after the noise: the length factor of the trumps.
int32_t skTrumpLength(int32_t rating, const cardtable::THand& h, const TSkOrder& o);
int32_t skRateBettel(const cardtable::THand& h, const cardtable::THand& others);
bool skCanTout(const cardtable::THand& h, const cardtable::THand& others, int32_t kind, const TSkOrder& o, bool tout);
// Level 0..4 of a game tried in the rating pass.
int32_t skBidRating(int32_t kind, int32_t trumpr, int32_t suitr, const TSkThresholds& t);

struct TSkBidInput {
  cardtable::THand hand, others; // the seat's cards and those of the three other hands
  TSkOptions opt;
  int32_t level = 2;
  bool lastbidder = false, thirdbidder = false;
};
struct TSkBidResult {
  TSkAnsage best;                          // kind 0: nothing worth declaring
  std::array<uint8_t, 45> decllevel{};     // [5 (kind - 1) + suit]
  std::array<uint8_t, 45> deflevel{};
};
TSkBidResult skEvaluateHand(const TSkBidInput& in, const TSkRandom& random);

// ---- What a seat knows while it plays ----

struct TSkKnowledge {
  int32_t seat = 0;
  cardtable::THand hand, legal, unseen, trick;
  std::array<int32_t, 5> handcount{};                 // cards each seat still holds
  std::array<std::array<bool, 7>, 5> voids{};         // [seat][class 1..4, 6]
  std::array<int32_t, 5> party{};                     // as the seat knows it
  TSkAnsage spiel;
  int32_t declarer = 0, soloist = 0, level = 2;
  bool sauplayed = false;
  bool solo = false;        // one seat plays against three
  int32_t gamesplayed = 0;  // rows on the score sheet
  TSkOrder order;
  // The shared card-location view of the seat and the card rules it asks.
  TKiView view;
  TKiCards cards;
};
TKiCards skKiCards(const TSkOrder& o);
// The chance that seat p holds at least one unseen card the test picks.
double skProbHolds(const TSkKnowledge& k, int32_t p, const std::function<bool(const cardtable::TCard&)>& pick);
// The seats a and b play on one side as the view of the seat k.seat has it.
bool skSameParty(const TSkKnowledge& k, int32_t a, int32_t b);
// The chance that the viewer's card c takes the trick he leads (the Sauspiel's declarer leading
// the called suit counts the cards of that suit still out).
double skProbWins(const TSkKnowledge& k, const cardtable::TCard& c);

// What playing one legal card promises.
struct TSkCardEval {
  double winprob = 0;     // the trick goes the way the seat wants it
  double trickpoints = 0; // the trick's points, the cards to come estimated
  double cost = 0;        // what the card would win later
  double lowerpoints = 0; // points of the unseen cards below it, per unseen card
};
// One record per legal card; the seat follows, or leads in a Bettel or a Ramsch.
std::vector<TSkCardEval> skEvaluateCards(const TSkKnowledge& k, const TSkRandom& random);
// The index in legal of the card with the best score.
int32_t skScoreCards(const TSkKnowledge& k, const std::vector<TSkCardEval>& e, const TSkRandom& random);
// The trump cost of a card with k unseen cards ranking above it.
double skTrumpLadder(int32_t above);
// The index in legal of the card to lead in a game other than Bettel and Ramsch.
int32_t skLeadCard(const TSkKnowledge& k, int32_t fallback);
// In a solo with one to four trumps still out, the player alone is taken to hold the first of them.
void skGuessSoloTrump(TSkKnowledge& k);
// The index in legal of the card to play.
int32_t skChooseCard(const TSkKnowledge& k, const TSkRandom& random);

// The seat that will probably take the trick f, whose last card is the mover's, by the mover's view
// k before that card left his hand; w of that seat says how sure.
int32_t skProbableWinner(const TSkKnowledge& k, const cardtable::THand& f, std::array<double, 5>& w);
// The evidence, in the view k, that the mover m plays with the seat that takes the trick f with
// the chance w: his last card of f is a king, ten or ace and he could have given fewer points.
int32_t skSchmierWeight(const TSkKnowledge& k, int32_t m, const cardtable::THand& f, double w);
// Seat m has just played the trick's latest card: a king, ten or ace given to a trick that another
// seat will probably take is, in every view, evidence that the two play together; each view's
// estimated parties follow from its evidence.
void skGuessIntention(TSkState& s, int32_t m);

// The unit's step for the computer seat to act.
void schafkopfki_step();
// The seat's knowledge from the table and the state; holder (when above 0) still holds the card
// inhand, which is not in the state's trick.
TSkKnowledge skKnowledgeOf(const TSkState& s, int32_t seat, int32_t holder = 0, const cardtable::TCard& inhand = {});

} // namespace games
