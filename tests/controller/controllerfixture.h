// A fresh game state, default hooks, the hand-driven clock and a recording game unit per test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/ICardAI.h"
#include "controller/world.h"
#include "framework/achtung.h"
#include "platform/ticks.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"

namespace controllertest {

// What the recording unit was asked to do.
struct Calls {
  int steps = 0, aisteps = 0, starts = 0, newmatches = 0;
  std::vector<std::array<int32_t, 3>> observed;
};
inline Calls calls;

class ControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    state = std::make_unique<controller::TCG>();
    // cg only borrows the state, which the fixture owns; TearDown sets it to null before the
    // fixture frees the state.
    cg = state.get();
    controller::host() = controller::TControllerHost{};
    controller::stepsettings() = controller::TStepSettings{};
    controller::resetworld();
    cardtable::anzspieler = 4;
    framework::gamemode = 1;
    platform::setmanualclock(true, 500000);
    framework::clearachtung();
    framework::recordachtung(true);
    calls = Calls{};
    // One recording unit serves every game type below gtNone, so a test may switch gametype and
    // still find the unit's work counted in calls.
    controller::TGameUnit u;
    u.step = [](controller::TGs&) { ++calls.steps; };
    u.aistep = [] { ++calls.aisteps; };
    u.start = [](bool newmatch) {
      ++calls.starts;
      // newmatch adds 1 when true, so newmatches is the number of starts that began a match.
      calls.newmatches += newmatch;
    };
    u.observe = [](int32_t k, int32_t i, int32_t ii) { calls.observed.push_back({k, i, ii}); };
    for (int g = 0; g < controller::gtNone; ++g) controller::registergameunit(controller::TGameType(g), u);
  }
  void TearDown() override {
    for (int g = 0; g < controller::gtNone; ++g) controller::registergameunit(controller::TGameType(g), {});
    controller::clearCardAIs();
    framework::recordachtung(false);
    framework::clearachtung();
    // Tests set hooks that capture their locals or the fixture itself; fresh hooks keep later code
    // from calling into objects that are gone.
    controller::host() = controller::TControllerHost{};
    platform::setmanualclock(false);
    framework::gamemode = 0;
    cg = nullptr;
  }
  std::unique_ptr<controller::TCG> state;
};

} // namespace controllertest
