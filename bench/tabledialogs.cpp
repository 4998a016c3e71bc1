// A still Dezod table with its overlay as the program shows it at 1024 x 768, against the bare
// reference in the same process and context: the table's own cards as bare textured quads with
// depth test only. A seeded deal is played until the player is asked; then each iteration draws a
// bare frame and a program frame, both finished, one after the other. Counters:
//   table_ms, bare_ms  the mean wall time of a frame of each;
//   ratio              bare_ms / table_ms (the share of the bare frame rate the table keeps);
//   cpu_ratio          the same of the CPU time of all the process's threads (the driver's too),
//                      which a busy machine moves less.
// The rows: the table with the dialogs it opens with (the toolbar, the panels, the prompt's row),
// the same with a framed dialog over it (the game list), and without the overlay; and each of the
// first two with a card of the stock held halfway on its flight to the opponent under the dialogs,
// so that neither the table nor the frame is drawn back whole.
// In instructions: scripts/frameinstructions build/bench_tabledialogs BM_StillTableStartDialogs
// counts the program frames only.
#include <chrono>
#include <functional>

#include "bench/programform.h"
#include "bench/timedframe.h"
#include "cardtable/drawcard.h"
#include "cardtable/hooks.h"
#include "cardtable/moves.h"
#include "cardtable/scene.h"
#include "shell/gamelistview.h"
#include "shell/globals.h"

namespace {

using namespace programform;

constexpr int WARMUPFRAMES = 20; // the first frames keep the table's picture and compile the driver's code

struct TFrameTime {
  double wall = 0, cpu = 0; // ms
  TFrameTime& operator+=(const TFrameTime& t) { return wall += t.wall, cpu += t.cpu, *this; }
};

TFrameTime timed(const std::function<void()>& draw) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = cpums();
  draw();
  glFinish();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), cpums() - cpu};
}

// The table's cards as bare quads, as the scene benchmark's reference draws them.
void bareframe(shell::Tglapp& form) {
  cardtable::setcleargrey(shell::envparam.gray);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  cardtable::barecards = true;
  cardtable::renderpass(2, 2);
  cardtable::barecards = false;
  form.present();
}

// The names of the dialogs on screen, for the benchmark's label.
std::string shown(shell::Tglapp& form) {
  std::string names;
  for (int32_t d = 1; d <= form.diags.count; ++d) {
    const framework::TTSRDialog& dl = form.dialog(d);
    if (dl.visible && dl.enabled && dl.width > 0 && framework::TTSRDialogs::isfadevisible(dl.fade))
      names += (names.empty() ? "" : ",") + (dl.name.empty() ? std::to_string(d) : dl.name);
  }
  return names;
}

enum class TOverlay { StartDialogs, FramedDialog, None };

constexpr int32_t STOCK = 11, OPPONENT = 2;

// The stock's top card halfway to the opponent, held there: a flight of speed 0 makes no step.
void holdcardinflight() {
  cardtable::TSpieler& stock = cardtable::spieler[STOCK];
  if (stock.anz < 1) return;
  cardtable::TFlight& f = stock.k[stock.anz].flight;
  f = {};
  f.moving = 1, f.mode = cardtable::fmNormal, f.fromstack = STOCK, f.tostack = OPPONENT, f.progress = 0.5f;
}

void stilltable(benchmark::State& state, TOverlay overlay, bool flying = false) {
  const TUserFolders user;
  auto form = startprogram(state);
  if (!form) return;
  pressstart(*form, controller::gtRomme);
  if (!playtotheplayer(*form)) {
    state.SkipWithError("the deal never reached the player");
    return;
  }
  if (overlay == TOverlay::FramedDialog) shell::showgamelist(*form);
  form->uioverlay = overlay == TOverlay::None ? 0 : 1;
  if (flying) holdcardinflight();
  for (int i = 0; i < WARMUPFRAMES; ++i) frame(*form);
  state.SetLabel(shown(*form));
  TFrameTime table, bare;
  for (auto _ : state) {
    bare += timed([&] { bareframe(*form); });
    const TFrameTime t = timed([&] { timedframe([&] { form->doframe(0); glFinish(); }); });
    platform::advanceclock(FRAMEMS);
    state.SetIterationTime(t.wall / 1000);
    table += t;
  }
  const double n = double(state.iterations());
  state.counters["table_ms"] = table.wall / n;
  state.counters["bare_ms"] = bare.wall / n;
  state.counters["ratio"] = table.wall > 0 ? bare.wall / table.wall : 0;
  state.counters["cpu_ratio"] = table.cpu > 0 ? bare.cpu / table.cpu : 0;
  state.counters["kept"] = cardtable::drawnoverkept() ? 1 : 0;
}

void BM_StillTableStartDialogs(benchmark::State& s) { stilltable(s, TOverlay::StartDialogs); }
void BM_StillTableFramedDialog(benchmark::State& s) { stilltable(s, TOverlay::FramedDialog); }
void BM_StillTableWithoutOverlay(benchmark::State& s) { stilltable(s, TOverlay::None); }
void BM_CardInFlightUnderStartDialogs(benchmark::State& s) { stilltable(s, TOverlay::StartDialogs, true); }
void BM_CardInFlightUnderFramedDialog(benchmark::State& s) { stilltable(s, TOverlay::FramedDialog, true); }

} // namespace

BENCHMARK(BM_StillTableStartDialogs)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillTableFramedDialog)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillTableWithoutOverlay)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardInFlightUnderStartDialogs)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardInFlightUnderFramedDialog)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
