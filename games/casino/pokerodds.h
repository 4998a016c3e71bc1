// Poker's win-chance estimate after the flop: class by class, from Royal Flush down, the chance
// that the seat's cards make the class and that no opponent beats them, worked out from counts of
// the unseen cards. The estimate runs in slices of work so that it can be spread over frames.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"

namespace games {

// The chance that d cards drawn from n, of which f are good, hold at least m good ones; the good
// count of the first two draws is f * x.
double pkAtLeastChance(double f, int32_t n, int32_t d, int32_t m, double x = 1);
// At least one of a good cards in d draws from n; the first two draws count a * x good cards.
double pkDrawChance(double a, int32_t n, int32_t d, double x = 1);
// One card of a set of a and one of a set of b in d draws from n.
double pkDrawChance2(double a, int32_t n, int32_t d, double b, double x = 1);

// How an estimate weights the opponents' needed hole cards: a Profi seat weights them by their
// ranks on the flop, turn and river (street 1..3); everyone else counts them at 1.
struct TPkWeighting {
  bool weighted = false; // the weighted engine: hole weights, and no opponents' part below 1e-7
  bool profi = false;
  int32_t street = 0;
};
// The weight of an opponent's needed cards.
double pkHoleWeight(const TPkWeighting& w, const std::vector<cardtable::TCard>& needed);

constexpr int32_t PKCOUNTS = 2;
struct TPkClassResult {
  double p = 0;                          // the class is made
  std::array<double, PKCOUNTS> w{};       // made and not beaten, for each count of opponents
};

// One estimate: start it, run slices until it is done, read the chance for each count.
class TPkEstimate {
public:
  // counts are numbers of opponents (one or two of them).
  void start(const cardtable::THand64& hole, const cardtable::THand64& board, std::array<int32_t, PKCOUNTS> counts,
             int32_t ncounts, const TPkWeighting& w);
  // Works on until at least budget units are spent; true when the estimate is finished.
  bool slice(int64_t budget);
  bool done() const { return started && cls < 1; }
  double chance(int32_t k) const { return result[size_t(k)]; }
  int64_t work() const { return spent; }
  int32_t slices() const { return slicecount; }
  // The whole estimate at once.
  static std::array<double, PKCOUNTS> run(const cardtable::THand64& hole, const cardtable::THand64& board,
                                          std::array<int32_t, PKCOUNTS> counts, int32_t ncounts,
                                          const TPkWeighting& w);

  // One class of the engine on the unseen cards u, for the tests: the chance it is made and not
  // beaten by any of the counts' opponents.
  static TPkClassResult classchance(std::vector<cardtable::TCard>& u, const cardtable::THand64& hole,
                                    const cardtable::THand64& board, std::array<int32_t, PKCOUNTS> counts,
                                    int32_t ncounts, const TPkWeighting& w, int32_t cls);

private:
  std::vector<cardtable::TCard> unseen, known, boardcards;
  std::array<int32_t, PKCOUNTS> counts{};
  int32_t ncounts = 1, draws = 0, cls = 0;
  size_t next = 0; // the class's next candidate
  TPkWeighting weighting;
  TPkClassResult current;
  std::array<double, PKCOUNTS> result{}, rest{};
  int64_t spent = 0;
  int32_t slicecount = 0;
  bool started = false;
};

// The work units of one slice at frame rate fps: half a frame's time at the engine's speed (a rate
// not yet measured counts as PKNOMINALFPS).
constexpr float PKNOMINALFPS = 50;
int64_t pkSliceBudget(float fps);

} // namespace games
