// The bid evaluation of the dealt hands: for each seat the contract it would play, its strength,
// the highest bid it goes to, its wishes for Hand and the announcements and the Null safety, from
// the three weight files "buben.txt", "karten.txt" and "kartenf.txt" and the real hands of the others.
#pragma once
#include <array>
#include <string>

#include "games/tricks/skatstate.h"

namespace games {

// One weight file: up to 20 entries of rank, suit (0 any, 5 the suit considered) and weight.
constexpr int32_t SKATWEIGHTMAX = 20;
struct TSkatWeights {
  std::array<int8_t, SKATWEIGHTMAX> suit{}, rank{}, weight{};
  int32_t count = 0;
};
enum TSkatWeightFile : int32_t { wfBuben = 0, wfKarten = 1, wfKartenf = 2 };
constexpr std::array<const char*, 3> SKATWEIGHTFILES{"buben.txt", "karten.txt", "kartenf.txt"};

// Reads a weight file's text; false with the fault named when it is not sound.
bool skatParseWeights(const std::string& text, TSkatWeights& out, std::string& fault);
// The sum of the weights the hand matches (suit: the suit put for 5, 0 none).
int32_t skatWeightSum(const TSkatWeights& w, const cardtable::THand& h, int32_t suit);

// The three tables as the user folder holds them: a missing user copy is copied from the
// installation, a damaged one reported once and the installed copy used; a missing or damaged
// installed copy is reported once and leaves its table empty.
using TSkatWeightSet = std::array<TSkatWeights, 3>;
TSkatWeightSet skatLoadWeights();
// The messages of the last load with a fault, for the tests; cleared by skatForgetWeightFaults.
void skatForgetWeightFaults();

// The number of cards dangerous in a Null game and the first two of them.
struct TSkatNullDanger {
  int32_t count = 0;
  cardtable::TCard first, second;
};
TSkatNullDanger skatNullDanger(const cardtable::THand& own, const cardtable::THand& a, const cardtable::THand& b);

// Evaluates the hands as dealt (s.dealt, s.dealtskat) into s.eval.
void skatEvaluateHands(TSkatState& s);
void skatEvaluateHands(TSkatState& s, const TSkatWeightSet& w);
// The evaluation of seat's hand with the skat and the other two hands (a the next seat's, b the one after).
TSkatEval skatEvaluateHand(const cardtable::THand& own, const cardtable::THand& skat, const cardtable::THand& a,
                           const cardtable::THand& b, const TSkatWeightSet& w, int32_t grandbase);
// The bid limit for a strength and the planned game's value.
int32_t skatBidLimit(int32_t strength, int32_t gamevalue);

} // namespace games
