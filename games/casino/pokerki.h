// Poker's computer player: the betting decision of a seat from its win chances (the pre-flop table
// before the flop, the class-by-class estimate after it), the money on the table, the human's
// aggression, the learning store and the seat's level.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "games/casino/pokerbrain.h"
#include "games/casino/pokerrules.h"

namespace games {

// The chance (0..1) that hole beats opponents random hands on the board completed at random,
// ties shared; samples deals drawn with random. Stands in for the pre-flop table when it is missing.
float pkWinChance(const cardtable::THand64& hole, const cardtable::THand64& board, int32_t opponents,
                  int32_t samples, double (*random)());
// The samples a level draws.
int32_t pkSamplesOf(int32_t level);

// What a seat sees when it is asked to bet.
struct TPkSeatView {
  int32_t seat = 2, level = 2;
  bool splitlimit = false;
  int32_t bigblind = 2, poteinsatz = 2, potsum = 3, rminimum = 2, maximumbet = PKNOLIMITMAX;
  int32_t startmoney = 200, blindinterval = 10, roundsplayed = 0;
  int32_t bettinground = 1, raisesinhand = 0;
  int32_t opened = 1;       // 1 + the answers given in this betting round
  int32_t players = 2;      // the player count, every seat of it taking part
  int32_t setsum = 0, money = 200;
  bool smallblind = false, mayraise = true, mayallin = true;
  int32_t seatsinhand = 2, allins = 0;
  bool othersallin = false; // every other seat in the hand is all-in
  int32_t raisers = 0;      // other seats that raised in this hand
  int32_t otherraises = 0;  // the other seats' own raises added up
  int32_t aggrooffset = 0, stepcounter = 0;
  int32_t tocall() const { return poteinsatz - setsum; }
  bool canpay(int32_t x) const { return money >= tocall() + x; }
  int32_t minraiseblinds() const { return (rminimum - 1) / (bigblind > 0 ? bigblind : 1) + 1; }
};

// The decision: a raise (in big blinds or in chips), a call or check, a fold, an all-in.
enum : int32_t { pdRaise = 0, pdCall = 1, pdFold = 3, pdAllIn = 4 };
enum : int32_t { puBlinds = 1, puChips = 3 };
struct TPkDecision {
  int32_t kind = pdCall, unit = 0, amount = 0;
  bool operator==(const TPkDecision&) const = default;
};

// What the decision rests on: the chances (percent) against the seats in the hand and against the
// active seats, weighted (a3, b3) and, for the rules after the flop, unweighted (a2, b2); the
// situation q (after the flop built before the decision, before it built by the decision) and the
// learned action (saNone when the store has no answer).
struct TPkInputs {
  double a3 = 0, b3 = 0, a2 = 0, b2 = 0;
  TPokerSituation q;
  int16_t learned = saNone;
};

// The chance correction of a Profi from the human's Aggro: others are the seats 2..n in the hand.
int32_t pkAggroOffset(int32_t aggro, int32_t others, bool humaninhand, int32_t activeseats);
TSituationInput pkSituationInput(const TPkSeatView& v, double a, double b);
TPkDecision pkPreflopRules(const TPkSeatView& v, const TPkInputs& in, double (*random)());
TPkDecision pkPostflopRules(const TPkSeatView& v, const TPkInputs& in, double (*random)());
// The learned action l played out.
TPkDecision pkLearnedAction(const TPkSeatView& v, const TPkInputs& in, int32_t l, double (*random)());
// The whole decision with its final checks.
TPkDecision pkDecide(const TPkSeatView& v, TPkInputs& in, double (*random)());

// The seat's view of the running hand, and its situation with the chances worked out in full.
TPkSeatView pkSeatViewOf(const TPokerState& s, int32_t seat);
TPokerSituation pkSituationNow(int32_t seat);

// The step of a computer seat asked to bet: the estimate runs a slice a call; once it is done the
// answer goes through the action channel.
void pokerki_step();
// The debug panel's timing of the two estimates for the seat to act, shown in a message.
void pkTimingTest();
// The estimate of the running decision is dropped (a new match, a loaded game).
void pokerkiReset();

} // namespace games
