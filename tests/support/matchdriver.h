// The headless match driver: plays a whole match of any game with computer players on every seat,
// from a seed, on the hand-driven clock at a fixed frame rate, and says why it stopped.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/host.h"

namespace testsupport {

enum class TStop { MatchOver, Hang, Achtung };

struct TMatchSetup {
  controller::TGameType game = controller::gtMaumau;
  int32_t players = 4;
  uint32_t seed = 1;
  int64_t tickbudget = 200000; // frames before the run counts as a hang
  int32_t fps = 50;
  uint32_t dealsbefore = 0; // deals already played: a loaded match goes on with the next deal's seed
  // The program's own seeding, as a seeded run of the program has it: one seed at the start and the
  // program's reseed at each deal, in place of the driver's seed for each deal.
  bool seededrun = false;
  std::function<void()> everyframe; // what the window does between two frames (a resize, a reload)
};

struct TMatchRun {
  TStop reason = TStop::Hang;
  int64_t ticks = 0;
  int32_t games = 0;                 // games on the score sheet when it stopped
  std::vector<std::string> messages; // consistency messages
  // Every change of the game's step (phase, sub-state, seat, prompt, the accepted answer): from one
  // seed the same list each time.
  std::vector<std::string> steps;
  // The most frames in a row in which nothing moved on: no step changed, no card flew, no stack
  // changed; and where that was.
  int64_t longeststill = 0;
  std::string stillat;
};

// Owns a fresh game state while it lives and puts the previous one, the clock and the hooks back.
class TMatchDriver {
public:
  explicit TMatchDriver(const TMatchSetup& setup);
  ~TMatchDriver();
  TMatchDriver(const TMatchDriver&) = delete;
  TMatchDriver& operator=(const TMatchDriver&) = delete;

  // A new match, ticked until it is over, a consistency message appears or the budget runs out.
  TMatchRun playmatch();
  // One frame: finished moves reported, one game step, one animation step, the clock moves on.
  void tick();
  // What tick changed, noted in run.
  void watch(TMatchRun& run);
  controller::TCG& state() { return *game; }
  // The deals started so far, those before the run included.
  uint32_t dealsstarted() const { return deals; }

private:
  TMatchSetup setup;
  std::unique_ptr<controller::TCG> game;
  controller::TCG* previous = nullptr;
  controller::TControllerHost savedhost;
  controller::TStepSettings savedsettings;
  uint32_t deals = 0;
  std::vector<int32_t> laststep, laststill;
  int64_t still = 0;
};

} // namespace testsupport
