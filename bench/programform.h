// The program's main form started on the offscreen driver as a player starts it, on the hand-driven
// clock, for the benchmarks of whole program frames: the main menu run a while, a game started by
// its buttons and played until the player is asked.
#pragma once
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "platform/forms.h"
#include "platform/ticks.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/gameoptions.h"
#include "shell/testhooks.h"
#include "shell/unit1.h"

namespace programform {

constexpr int WINDOWW = 1024, WINDOWH = 768;
constexpr int32_t FRAMEMS = 20;
constexpr int MENUFRAMES = 100;  // two seconds at the menu, as a player takes to choose
constexpr int PLAYFRAMES = 3000; // far more than a deal takes to reach the player
constexpr const char* SEED = "7";

// The CPU time of all the process's threads (the driver's too), in ms.
inline double cpums() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The user's folders of one run: settings and saved games.
struct TUserFolders {
  TUserFolders() {
    for (const char* var : {"APPDATA", "USERPROFILE"}) {
      char tmpl[] = "/tmp/benchprogramXXXXXX";
      if (const char* d = ::mkdtemp(tmpl)) ::setenv(var, d, 1), made.emplace_back(d);
    }
  }
  ~TUserFolders() {
    std::error_code ec;
    for (const std::string& d : made) std::filesystem::remove_all(d, ec);
  }
  std::vector<std::string> made;
};

// One frame's work, its drawing finished.
inline double frame(shell::Tglapp& form) {
  const double start = cpums();
  form.doframe(0);
  glFinish();
  platform::advanceclock(FRAMEMS);
  return cpums() - start;
}

inline std::unique_ptr<shell::Tglapp> startprogram(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("DEZOD_TESTSEED", SEED, 1);
  shell::readtestswitches();
  platform::setframecap(false);
  platform::setmanualclock(true);
  platform::Application.setactive(true); // a window in the background would be held back
  shell::connectlayers();
  static char name[] = "dezod";
  static char* argv[] = {name, nullptr};
  auto form = std::make_unique<shell::Tglapp>(1, argv);
  form->closequery = [f = form.get()] { return f->quitconfirmed = 1; };
  form->answerhook = [](const std::string&, const std::string&, int32_t) { return 6; }; // "Ja"
  if (!form->startup()) {
    state.SkipWithError("no display");
    return nullptr;
  }
  form->restallowed = 0; // every frame draws
  form->setsize(WINDOWW, WINDOWH);
  form->setprojection(WINDOWW, WINDOWH);
  for (int i = 0; i < MENUFRAMES; ++i) frame(*form);
  return form;
}

// Presses the buttons as a player does, one after the other.
inline double press(shell::Tglapp& form, const std::vector<std::pair<int32_t, int32_t>>& buttons) {
  const double start = cpums();
  for (const auto& [d, e] : buttons) form.raiseevent(d, e);
  glFinish();
  return cpums() - start;
}

// "Neues Spiel" of the game's menu and "Starten" of its option dialog.
inline double pressstart(shell::Tglapp& form, uint8_t game) {
  using namespace shell;
  return press(form, {{di_mainmenu, mainmenubuttons[game]}, {di_gamemenue, 3}, {di_neuesspiel, 3},
                      {di_gamesettings[game], 2}});
}

// The human's turn, nothing in flight.
inline bool playerasked() {
  return cg && cg->gs.akspieler == 1 && cg->gs.inputstate == controller::isAwaiting && cardtable::movecount == 0 &&
         cardtable::aStatus == 1;
}

// Plays frames until the player is asked; false when the deal never gets there.
inline bool playtotheplayer(shell::Tglapp& form) {
  for (int i = 0; i < PLAYFRAMES && !playerasked(); ++i) frame(form);
  return playerasked();
}

} // namespace programform
