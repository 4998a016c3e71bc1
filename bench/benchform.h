// A started application form on the offscreen driver for the drawing benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "framework/tessera.h"
#include "platform/forms.h"
#include "shell/unit1.h"

// A form at 1024 x 768 with the frame cap off, or none (the benchmark is marked) without a display.
inline std::unique_ptr<framework::TTSRApplication> startbenchform(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::setframecap(false);
  shell::connectlayers();
  auto form = std::make_unique<framework::TTSRApplication>();
  framework::TTSRApplication& f = *form;
  f.closequery = [&f] { return f.quitconfirmed = 1; };
  if (!f.startup()) {
    state.SkipWithError("no display");
    return nullptr;
  }
  f.restallowed = 0; // every iteration draws
  f.setsize(1024, 768);
  f.setprojection(1024, 768);
  return form;
}
