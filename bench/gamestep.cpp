// The game step per frame: a game idle while the local player is asked, and with a computer
// seat to move (its stacks snapshotted and written back around the computer's decision).
#include <benchmark/benchmark.h>

#include <memory>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "platform/ticks.h"
#include "cardtable/tablestate.h"

using namespace controller;

namespace {

struct Game {
  explicit Game(int32_t seat) {
    cg = state.get();
    TGameUnit unit;
    unit.step = [](TGs&) {};
    unit.aistep = [] { cg->input(akChoice, 0, 1); };
    registergameunit(gtSkat, unit);
    platform::setmanualclock(true);
    cardtable::anzspieler = 4;
    for (int s = 1; s <= 20; ++s) cardtable::spieler[s].anz = s <= 4 ? 10 : 0;
    cardtable::spieler[11].anz = 12;
    state->gametype = gtSkat;
    state->gs.akspieler = seat;
    state->seats[seat].seatkind = seat == 1 ? skLocal : skComputer;
  }
  ~Game() {
    registergameunit(gtSkat, {});
    platform::setmanualclock(false);
    cg = nullptr;
  }
  std::unique_ptr<TCG> state = std::make_unique<TCG>();
};

void BM_StepLocalPlayerAsked(benchmark::State& st) {
  Game g(1);
  for (auto _ : st) {
    g.state->gs.inputstate = isAwaiting;
    g.state->step();
  }
}
BENCHMARK(BM_StepLocalPlayerAsked);

void BM_StepComputerToMove(benchmark::State& st) {
  Game g(3);
  for (auto _ : st) {
    g.state->gs.inputstate = isAwaiting;
    g.state->step();
    benchmark::DoNotOptimize(g.state->gs.res_ii);
  }
}
BENCHMARK(BM_StepComputerToMove);

} // namespace
