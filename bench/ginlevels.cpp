// The strength of Gin Rummy's computer levels over seeded matches to 100 points on the headless match
// driver, the game's own computer player on both seats. Seat 1 plays as "Profi" (the local seat's
// automatic move always does); seat 2 plays the level of the run. Not a timing: the counters are the
// figures (matches and deals won by each seat, the mean final values).
//   build/bench_ginlevels --benchmark_filter='BM_GinMatches/1'   "Profi" against "Anfänger"
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommeki.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

constexpr int64_t MATCHFRAMES = 400000;

TRommePage page;
TRommePage ginpage(bool) { return page; }
int32_t secondlevel = KINORMAL;
int32_t levelof(int32_t seat) { return seat == 1 ? KIPRO : secondlevel; }

// DEZOD_GINMATCHES overrides the number of matches of a run.
int32_t matches() {
  const char* n = std::getenv("DEZOD_GINMATCHES");
  return n ? std::max(1, std::atoi(n)) : 200;
}

struct TGinTable {
  controller::Tk12Container melds;
  TGinTable() {
    k12 = &melds;
    registerallgames();
    page = TRommePage{};
    page.pointscaption = "100 Punkte";
    page.roundschosen = false;
    rommepage = ginpage;
  }
  ~TGinTable() {
    rommepage = nullptr;
    k12 = nullptr;
  }
};

void BM_GinMatches(benchmark::State& st) {
  TGinTable table;
  secondlevel = int32_t(st.range(0));
  double won[3] = {}, deals[3] = {}, finals[3] = {}, played = 0, unfinished = 0;
  for (auto _ : st) {
    for (int32_t m = 0; m < matches(); ++m) {
      testsupport::TMatchSetup setup;
      setup.game = controller::gtGinRummy;
      setup.players = 2;
      setup.seed = uint32_t(9000 + m);
      setup.tickbudget = MATCHFRAMES;
      testsupport::TMatchDriver driver(setup);
      controller::host().seatstrength = levelof;
      if (driver.playmatch().reason != testsupport::TStop::MatchOver) {
        ++unfinished;
        continue;
      }
      const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
      for (int32_t n = 1; n <= sheet.sheetrows; ++n)
        for (int32_t p = 1; p <= 2; ++p) deals[p] += sheet.sheetpoints[p][n % cardtable::SHEETROWS] > 0 ? 1 : 0;
      for (int32_t p = 1; p <= 2; ++p) finals[p] += sheet.finals[p];
      if (sheet.finals[1] != sheet.finals[2]) ++won[sheet.finals[1] > sheet.finals[2] ? 1 : 2];
      ++played;
    }
  }
  st.counters["matches"] = played;
  st.counters["unfinished"] = unfinished;
  st.counters["profi_matches_won"] = won[1];
  st.counters["other_matches_won"] = won[2];
  st.counters["profi_deals_won"] = deals[1];
  st.counters["other_deals_won"] = deals[2];
  st.counters["profi_mean_final"] = finals[1] / std::max(1.0, played);
  st.counters["other_mean_final"] = finals[2] / std::max(1.0, played);
}
BENCHMARK(BM_GinMatches)->Arg(KIBEGINNER)->Arg(KINORMAL)->Arg(KIPRO)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
