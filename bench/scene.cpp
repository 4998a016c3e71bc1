// The table scene at 1024 x 768 against a reference in the same process: the same cards drawn as
// bare textured quads with depth test only. The table with 52 cards (four hands of 8, a trick of 4,
// a stock of 16) plain, with shadows, with the mirror image and with both, and with all effects at
// 13, 26, 52 and 104 cards, and with one or four of the 52 in flight. Compare the fps counters of
// one run; the machine's load moves them all.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "cardtable/drawcard.h"
#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/scene.h"
#include "controller/central.h"
#include "bench/benchform.h"
#include "bench/programform.h"
#include "bench/timedframe.h"
#include "shell/cardtextures.h"
#include "shell/environment.h"
#include "shell/globals.h"
#include "shell/unit1.h"

namespace {

constexpr int WARMUPFRAMES = 3;

// Four equal hands, a trick of up to 4 and the rest on the stock.
void deal(int cards) {
  cardtable::rndseed(7);
  cg->gametype = controller::gtJass;
  cg->playercount = 4;
  shell::anzspieler = 4;
  int next = 0;
  auto code = [&] {
    cardtable::TCard c;
    c.f = uint8_t(1 + next % 4);
    c.t = uint8_t(1 + (next / 4) % 13);
    ++next;
    return c;
  };
  const int hand = cards * 8 / 52, tricks = std::min(4, cards - 4 * hand);
  for (int seat = 1; seat <= 4; ++seat) {
    shell::spieler[seat].nr = seat;
    shell::spieler[seat].anz = hand;
    for (int i = 1; i <= hand; ++i) shell::spieler[seat].k[i].code = code();
  }
  cardtable::tablelayout(false);
  shell::spieler[11].anz = cards - 4 * hand - tricks;
  for (int i = 1; i <= shell::spieler[11].anz; ++i) shell::spieler[11].k[i].code = code();
  auto& trick = shell::spieler[12];
  trick.anz = tricks;
  for (int i = 1; i <= tricks; ++i) {
    trick.k[i].code = code();
    cardtable::tricklanding(i, 1, trick.k[i].place);
    trick.k[i].place.at.z = float(i - 98);
  }
}

struct TBenchTable {
  programform::TUserFolders folders; // the run's caches, removed after it
  std::unique_ptr<framework::TTSRApplication> form;
  std::unique_ptr<controller::TCG> game;

  bool start(benchmark::State& state, uint8_t kind, int cards) {
    form = startbenchform(state);
    if (!form) return false;
    form->appopt.detail3d = 4;
    form->appopt.shadows = kind == 2 || kind == 5;
    form->appopt.reflection = kind >= 4;
    game = std::make_unique<controller::TCG>();
    cg = game.get();
    shell::gamemode = 1;
    shell::envparam = shell::TEnvParam{};
    shell::envparam.perspective = 2;
    shell::loadtableenv(*form, true);
    shell::kbladen(*form);
    deal(cards);
    return true;
  }
  ~TBenchTable() {
    cg = nullptr;
    if (form) form->destroy();
  }
};

void sceneframe(TBenchTable& t, uint8_t kind) {
  cardtable::setcleargrey(shell::envparam.gray);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  cardtable::renderframe(kind, false);
  t.form->present();
  glFinish();
}

// The stock's top cards halfway on their flights to the four seats, as in a deal: they are drawn
// over the kept picture of the rest of the table.
void flycards(int flying) {
  auto& stock = shell::spieler[11];
  for (int n = 0; n < flying && n < stock.anz; ++n) {
    cardtable::TFlight& f = stock.k[stock.anz - n].flight;
    f.moving = 1;
    f.mode = cardtable::fmNormal;
    f.fromstack = 11;
    f.tostack = 1 + n % 4;
    f.progress = 0.5f;
  }
}

void scene(benchmark::State& state, uint8_t kind, int cards, int flying = 0) {
  TBenchTable t;
  if (!t.start(state, kind, cards)) return;
  flycards(flying);
  // The first frames bake the cloth and compile the rasteriser's shader variants.
  for (int i = 0; i < WARMUPFRAMES; ++i) sceneframe(t, kind);
  for (auto _ : state) timedframe([&] { sceneframe(t, kind); });
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The reference: the same 52 cards at the same places as bare textured quads with depth test only.
void bareframe(TBenchTable& t) {
  cardtable::setcleargrey(shell::envparam.gray);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  cardtable::renderpass(2, 2);
  t.form->present();
  glFinish();
}

void barequads(benchmark::State& state) {
  TBenchTable t;
  if (!t.start(state, 0, 52)) return;
  cardtable::barecards = true;
  for (int i = 0; i < WARMUPFRAMES; ++i) bareframe(t);
  for (auto _ : state) timedframe([&] { bareframe(t); });
  cardtable::barecards = false;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BareQuads(benchmark::State& s) { barequads(s); }
void BM_ScenePlain(benchmark::State& s) { scene(s, 0, 52); }
void BM_SceneShadows(benchmark::State& s) { scene(s, 2, 52); }
void BM_SceneReflection(benchmark::State& s) { scene(s, 4, 52); }
void BM_SceneShadowsAndReflection(benchmark::State& s) { scene(s, 5, 52); }
void BM_SceneAllEffectsByCards(benchmark::State& s) { scene(s, 5, int(s.range(0))); }
void BM_SceneAllEffectsCardsInFlight(benchmark::State& s) { scene(s, 5, 52, int(s.range(0))); }

} // namespace

BENCHMARK(BM_BareQuads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScenePlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneReflection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneShadowsAndReflection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneAllEffectsByCards)->Arg(13)->Arg(26)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneAllEffectsCardsInFlight)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
