// The first table frames of a game, as the program shows them at 1024 x 768: the main menu runs a
// while, "Starten" is pressed (or a saved game loaded) and the table's first frames follow. Each
// frame's work is the CPU time of all the program's threads (the driver's too), on the hand-driven
// clock, so that every run shows the same frames. Counters, each also over a plain table frame of
// the same run (the median of the frames after the first ones):
//   table_ms   the longest of the first table frames the player sees move;
//   loading_ms the frame that shows the loading picture while the table is made ready (0 when
//              none does);
//   press_ms   the press itself.
// In instructions: LP_NUM_THREADS=1 scripts/frameinstructions build/bench_gamestart BM_NewGameDezod
// doframe; its last 30 counts are the table frames, the first ten first (it leaves out the last).
#include <algorithm>
#include <vector>

#include "bench/programform.h"
#include "controller/savegame.h"

namespace {

using namespace programform;

constexpr int FIRSTFRAMES = 10;  // the table frames looked at
constexpr int PLAINFRAMES = 21;  // the frames after them, whose median is the reference
constexpr const char* SAVENAME = "Stand";
constexpr int32_t GM_LADEN = 4, LOAD_LIST = 3, LOAD_OK = 7;

double pressload(shell::Tglapp& form, uint8_t game) {
  using namespace shell;
  press(form, {{di_mainmenu, mainmenubuttons[game]}, {di_gamemenue, GM_LADEN}});
  form.element(di_spielladen, LOAD_LIST).caption = SAVENAME;
  return press(form, {{di_spielladen, LOAD_OK}});
}

// A deal played from the start until the player is asked, and saved.
bool savedgame(benchmark::State& state, uint8_t game) {
  auto form = startprogram(state);
  if (!form) return false;
  pressstart(*form, game);
  if (!playtotheplayer(*form) || controller::savegame(*cg, shell::savegamedir() + "/" + SAVENAME, SAVENAME, true) !=
                            controller::TSaveOutcome::saved) {
    state.SkipWithError("no game saved at the player's turn");
    return false;
  }
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct TFirstFrames {
  double table = 0, loading = 0, plain = 0;
};

// The first table frames, each the player's view or the loading picture's, and the plain ones after.
TFirstFrames firstframes(shell::Tglapp& form) {
  TFirstFrames out;
  for (int i = 0; i < FIRSTFRAMES; ++i) {
    const uint32_t pictures = form.loadingpictures;
    const double work = frame(form);
    double& longest = form.loadingpictures != pictures ? out.loading : out.table;
    longest = std::max(longest, work);
  }
  std::vector<double> plain;
  for (int i = 0; i < PLAINFRAMES; ++i) plain.push_back(frame(form));
  out.plain = median(plain);
  return out;
}

void report(benchmark::State& state, const TFirstFrames& f, double pressed) {
  const auto ratio = [&](double v) { return f.plain > 0 ? v / f.plain : 0; };
  state.counters["plain_ms"] = f.plain;
  state.counters["table_ms"] = f.table;
  state.counters["table_ratio"] = ratio(f.table);
  state.counters["loading_ms"] = f.loading;
  state.counters["loading_ratio"] = ratio(f.loading);
  state.counters["press_ms"] = pressed;
}

void newgame(benchmark::State& state, uint8_t game) {
  for (auto _ : state) {
    const TUserFolders user;
    auto form = startprogram(state);
    if (!form) return;
    const double pressed = pressstart(*form, game);
    report(state, firstframes(*form), pressed);
  }
}

void loadedgame(benchmark::State& state, uint8_t game) {
  for (auto _ : state) {
    const TUserFolders user;
    if (!savedgame(state, game)) return;
    auto form = startprogram(state);
    if (!form) return;
    const double pressed = pressload(*form, game);
    if (form->dialog(shell::di_spielladen).visible) {
      state.SkipWithError("the save did not load");
      return;
    }
    report(state, firstframes(*form), pressed);
  }
}

void BM_NewGameDezod(benchmark::State& s) { newgame(s, controller::gtRomme); }
void BM_NewGameGinRummy(benchmark::State& s) { newgame(s, controller::gtGinRummy); }
void BM_LoadedGameDezod(benchmark::State& s) { loadedgame(s, controller::gtRomme); }
void BM_LoadedGameGinRummy(benchmark::State& s) { loadedgame(s, controller::gtGinRummy); }

} // namespace

// One start an iteration: the driver's programs are built once per context.
BENCHMARK(BM_NewGameDezod)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewGameGinRummy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedGameDezod)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedGameGinRummy)->Iterations(1)->Unit(benchmark::kMillisecond);
