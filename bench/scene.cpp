// The table scene at 1024 x 768 with 52 cards (four hands of 8, a trick of 4, a stock of 16), plain,
// with shadows, with the mirror image, and with both.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/scene.h"
#include "controller/central.h"
#include "bench/benchform.h"
#include "shell/cardtextures.h"
#include "shell/environment.h"
#include "shell/globals.h"
#include "shell/unit1.h"

namespace {

void deal() {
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
  for (int seat = 1; seat <= 4; ++seat) {
    shell::spieler[seat].nr = seat;
    shell::spieler[seat].anz = 8;
    for (int i = 1; i <= 8; ++i) shell::spieler[seat].k[i].code = code();
  }
  cardtable::tablelayout(false);
  shell::spieler[11].anz = 16;
  for (int i = 1; i <= 16; ++i) shell::spieler[11].k[i].code = code();
  auto& trick = shell::spieler[12];
  trick.anz = 4;
  for (int i = 1; i <= 4; ++i) {
    trick.k[i].code = code();
    cardtable::tricklanding(i, 1, trick.k[i].place);
    trick.k[i].place.at.z = float(i - 98);
  }
}

void scene(benchmark::State& state, uint8_t kind) {
  char tmpl[] = "/tmp/benchsceneXXXXXX";
  if (const char* d = ::mkdtemp(tmpl)) ::setenv("APPDATA", d, 1);
  auto started = startbenchform(state);
  if (!started) return;
  framework::TTSRApplication& form = *started;
  form.appopt.detail3d = 4;
  form.appopt.shadows = kind == 2 || kind == 5;
  form.appopt.reflection = kind >= 4;
  auto game = std::make_unique<controller::TCG>();
  cg = game.get();
  shell::gamemode = 1;
  shell::envparam = shell::TEnvParam{};
  shell::envparam.perspective = 2;
  shell::loadenv(form, true);
  shell::kbladen(form);
  deal();
  for (auto _ : state) {
    cardtable::setcleargrey(shell::envparam.gray);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    cardtable::renderframe(kind, false);
    form.present();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  cg = nullptr;
  form.destroy();
}

void BM_ScenePlain(benchmark::State& s) { scene(s, 0); }
void BM_SceneShadows(benchmark::State& s) { scene(s, 2); }
void BM_SceneReflection(benchmark::State& s) { scene(s, 4); }
void BM_SceneShadowsAndReflection(benchmark::State& s) { scene(s, 5); }

} // namespace

BENCHMARK(BM_ScenePlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneReflection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneShadowsAndReflection)->Unit(benchmark::kMillisecond)->UseRealTime();
