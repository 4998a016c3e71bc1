// One animation frame with a hundred cards in the air: the per-frame cost of a big deal.
#include <benchmark/benchmark.h>

#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "controller/central.h"
#include "shell/globals.h"
#include "shell/unit1.h"

using namespace cardtable;

namespace {

constexpr int INFLIGHT = 100;

struct Table {
  Table() {
    shell::connectlayers();
    cg = &state;
    state.gametype = controller::gtMaumau;
    state.packcount = 2;
    shell::anzspieler = 4;
    shell::fixedfps = 60;
    shell::envparam.cardspeed = 1; // ten seconds a flight: the cards stay in the air
    for (int f = 1; f <= 4; ++f)
      for (int t = 1; t <= 14; ++t) prltab[f][t] = 10 * t + f;
    rndseed(1);
    tablelayout(true);
  }
  ~Table() {
    cg = nullptr;
    shell::fixedfps = 0;
  }
  // A hundred cards leave the stock for the four hands, 25 each.
  void deal() {
    static const TSpieler empty;
    for (int s = 1; s <= 20; ++s) {
      shell::spieler[s] = empty;
      shell::shadowstack[s] = empty;
      shell::spieler[s].nr = shell::shadowstack[s].nr = s;
    }
    shell::movecount = 0;
    shell::arrivedmoves.anz = 0;
    shell::spieler[11].anz = makedeck52();
    for (int p = 1; p <= 4; ++p) gethand(p, INFLIGHT / 4, (p - 1) * (INFLIGHT / 4), 0, 11, 0);
  }
  controller::TCG state;
};

void BM_AnimframeHundredInFlight(benchmark::State& st) {
  Table table;
  table.deal();
  for (auto _ : st) {
    animframe();
    if (shell::movecount < INFLIGHT) {
      st.PauseTiming();
      table.deal();
      st.ResumeTiming();
    }
  }
  st.counters["cards"] = INFLIGHT;
}
BENCHMARK(BM_AnimframeHundredInFlight);

} // namespace
