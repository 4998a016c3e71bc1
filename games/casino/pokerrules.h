// Poker's rules as plain functions on the poker state: the seat walk, the buttons and blinds, what
// a seat may bet under the three limits, an answer's effect on the betting, the pot split with its
// side pots, elimination, the blind schedule, the human's aggression and the match score. No
// chips, no table: the rules step moves the chips these functions name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "games/casino/pokereval.h"
#include "games/casino/pokerstate.h"

namespace games {

// The money of seats 1..6 (their chips, without setsum).
using TPokerMoney = platform::TRangeArray<int32_t, 1, PKSEATS>;

constexpr int32_t PKNOLIMITMAX = 1000000;
constexpr int32_t PKNEVER = 100000;  // the blind interval "never"
constexpr int32_t PKNOSEAT = 0;      // a walk that found no acceptable seat

// The betting prompt's answer codes.
enum : int32_t { paFold = '+', paCheck = '*', paCall = 99, paRaise = 100, paAllIn = 101 };

// ---- Seats ----

// Where a walk over the seats stands: the seat count, the phase and the walk's direction.
struct TSeatWalk {
  int32_t players = 0;
  bool inplay = true; // phase 4: a loose walk still takes only seats in the match
  int32_t direction = 1;
};
bool pkInHand(const TPokerState& s, int32_t seat);
bool pkInMatch(const TPokerState& s, int32_t seat, int32_t players);
int32_t pkPlayersInHand(const TPokerState& s, int32_t players);
int32_t pkPlayersInMatch(const TPokerState& s, int32_t players);
int32_t pkAllInCount(const TPokerState& s, int32_t players);
// Every seat in the hand other than except is all-in (except 0: every seat).
bool pkOthersAllIn(const TPokerState& s, int32_t players, int32_t except);
int32_t pkRaisersCount(const TPokerState& s, int32_t players, int32_t seat);
// n accepted seats on from 'from'; PKNOSEAT once a full circle accepts none.
int32_t pkNextSeat(const TPokerState& s, const TSeatWalk& w, int32_t from, int32_t n, bool inhand, bool strict);
int32_t pkPrevSeat(const TPokerState& s, const TSeatWalk& w, int32_t from, int32_t n, bool inhand, bool strict);
// Fewer than two seats in the hand can still bet.
bool pkNoBettingNeeded(const TPokerState& s, int32_t players);
// No round is open, or every seat in the hand is all-in or has acted and reached the bet.
bool pkRoundOver(const TPokerState& s, int32_t players);
// After a showdown nobody remarked on, steps 10 and 11 hold the table a moment by a blank speech
// at this seat (the first in the hand); 0 when no pause is due.
int32_t pkSplitPauseSeat(const TPokerState& s, int32_t step, int32_t players);

// ---- Buttons and blinds ----

struct TButtons {
  int32_t dealer = PKNOSEAT, smallblind = PKNOSEAT, bigblind = PKNOSEAT, firstactor = PKNOSEAT;
  bool valid() const { return smallblind != PKNOSEAT && bigblind != PKNOSEAT; }
};
// The buttons of the next hand from the small blind of the last (0 before the first hand).
TButtons pkMoveButtons(const TPokerState& s, int32_t players);
// The big blind after a hand: it rises every interval rounds while a seat in the hand holds twice
// it, doubling below half the start money, else by half the start money.
int32_t pkNextBigBlind(int32_t bigblind, int32_t startmoney, int32_t roundsplayed, int32_t interval,
                       int32_t richestinhand);

// ---- Betting ----

int32_t pkMaximumBet(TPokerLimit limit, int32_t fixedbet, int32_t potsum);
struct TBetOffer {
  int32_t total = 0;
  bool maycall = false, mayraise = false, mayallin = false;
};
// What the seat may do when asked, with the maximum bet of the question set in s.
TBetOffer pkBetOffer(const TPokerState& s, int32_t seat, int32_t money);

struct TBetOutcome {
  int32_t topot = 0;    // chips the seat moves to the pot
  int32_t learned = 0;  // the action value of the learning sample, at most 100
  std::string speech;   // the text key of the seat's words
  std::vector<std::string> messages; // consistency messages
};
// The seat's answer (code, amount) applied to the betting state.
TBetOutcome pkApplyAnswer(TPokerState& s, int32_t seat, int32_t money, int32_t code, int32_t amount, int32_t players);
// The consistency messages of the betting state (empty when sound).
std::vector<std::string> pkCheckConsistency(const TPokerState& s, int32_t players, int32_t akspieler);

// ---- The showdown ----

using TPokerHands = platform::TRangeArray<TPokerHand, 1, PKSEATS>;
// Marks the best hands among the eligible seats in the hand: winner bytes set, won cleared.
void pkMarkBestHands(TPokerState& s, const TPokerHands& hands, const std::array<bool, PKSEATS + 1>& eligible,
                     int32_t players);
// Splits the pot: main pot to the best hand, each side pot to the best hand among the seats that
// put chips into it; odd chips to the highest-numbered seat paid. Writes winner, pot number and
// won; always pays exactly potsum (chips no seat in the hand can win go back to who set them).
std::vector<std::string> pkPotSplit(TPokerState& s, const TPokerHands& hands, int32_t players);

// The remark at the end of a hand: the seat that speaks, its remark (1..3 a winner's joy, the more
// the larger, 11..13 a loser's grief) and how likely it speaks (0..100); code 0 for none.
struct TPkRemark {
  int32_t code = 0, seat = 0, level = 0;
};
TPkRemark pkWinnerRemark(const TPokerState& s, const TPokerMoney& money, int32_t players, double (*random)());
TPkRemark pkLoserRemark(const TPokerState& s, const TPokerMoney& money, int32_t players);

// ---- Elimination, match end and score ----

// Seats in the match whose money is below the big blind get the next free place; with keep false
// they leave the match (out in round := roundsplayed).
void pkEliminate(TPokerState& s, const TPokerMoney& money, int32_t players, int32_t roundsplayed, bool keep);
// The human's place at the match end: the seats in the match less the others below the big blind.
int32_t pkPlayersLeft(const TPokerState& s, const TPokerMoney& money, int32_t players);
// The human's aggression after a hand (value 100 or 0 for this hand, history shifted).
void pkUpdateAggro(TPokerState& s, int32_t value, int32_t roundsplayed, int32_t players);
// This hand's aggression value: the human took the pot alone from 5 big blinds or the start money
// on, or went all-in.
int32_t pkAggroValue(const TPokerState& s, int32_t players);

// The match score: place (0 the winner), the opponents' lowest level 1..3, hands played.
constexpr int32_t PKHANDSCAP = 49999;
int32_t pkMatchScore(int32_t place, int32_t minlevel, int32_t hands);
struct TScoreParts {
  int32_t place = 0, level = 0, hands = 0;
};
TScoreParts pkDecodeScore(int32_t score);

} // namespace games
