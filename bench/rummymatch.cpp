// A whole Dezod deal with the computer on all four seats, on the headless match driver: the time of
// the deal, and the slowest single frame of it (the frame in which a seat searches its move). The
// reference in the same run is the idle frame of the same table once the deal is over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "controller/gameunit.h"
#include "controller/host.h"
#include "framework/host.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommeki.h"
#include "shell/unit1.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

constexpr int32_t SEATS = 4;
constexpr int64_t DEALFRAMES = 20000;

TRommePage page;
TRommePage fourseats(bool) { return page; }
int32_t profi(int32_t) { return KIPRO; }

// The program started once, with a four-seat page of one round in place of its dialog's.
bool connectonce() {
  static const bool connected = (shell::connectlayers(), true); // as the program's entry wires them
  return connected;
}

struct TDezodTable {
  const bool connected = connectonce();
  testsupport::TProgram program;
  TRommePage (*const programpage)(bool) = rommepage;
  TDezodTable() {
    page = TRommePage{};
    page.playersentry = SEATS - 1;
    page.packsentry = 2;
    page.roundscaption = "1 Runde";
    page.roundschosen = true;
    rommepage = fourseats;
  }
  ~TDezodTable() { rommepage = programpage; }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_DezodDealFourComputerSeats(benchmark::State& st) {
  TDezodTable table;
  uint32_t seed = 1;
  double slowest = 0, frames = 0, deals = 0;
  for (auto _ : st) {
    testsupport::TMatchSetup setup;
    setup.game = controller::gtRomme;
    setup.players = SEATS;
    setup.seed = seed++;
    testsupport::TMatchDriver driver(setup);
    controller::host().seatstrength = profi;
    framework::gamemode = 1;
    driver.state().startgame(setup.game, false);
    for (int64_t t = 0; t < DEALFRAMES && framework::gamemode != 2; ++t) {
      const auto start = std::chrono::steady_clock::now();
      driver.tick();
      slowest = std::max(slowest, seconds(std::chrono::steady_clock::now() - start));
      ++frames;
    }
    ++deals;
  }
  st.counters["slowestframe_ms"] = slowest * 1000;
  st.counters["frames_per_deal"] = frames / std::max(1.0, deals);
}
BENCHMARK(BM_DezodDealFourComputerSeats)->Unit(benchmark::kMillisecond)->Iterations(20);

// The reference: frames of the same table with the deal over and nothing left to decide.
void BM_DezodIdleFrameReference(benchmark::State& st) {
  TDezodTable table;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtRomme;
  setup.players = SEATS;
  testsupport::TMatchDriver driver(setup);
  framework::gamemode = 2;
  for (auto _ : st) driver.tick();
}
BENCHMARK(BM_DezodIdleFrameReference)->Unit(benchmark::kMicrosecond);

} // namespace
