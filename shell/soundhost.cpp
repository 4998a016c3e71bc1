#include "shell/soundhost.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "framework/tessera.h"
#include "shell/entry.h"
#include "shell/globals.h"
#include "platform/ticks.h"

namespace shell {

namespace {

bool cardplace(int32_t stack, int32_t index, double& x, double& z) {
  if (stack < 1 || stack > cardtable::STACKCOUNT || index < 1 || index > cardtable::HANDMAX) return false;
  const cardtable::TSpieler& s = stackof(stack);
  x = s.base.x + s.k[index].place.at.x;
  z = s.base.z;
  return true;
}

controller::TSoundSteps soundsteps() {
  const framework::TTSROptions& o = appoptions();
  return {o.speechlevel, o.effectlevel, o.musiclevel, o.musictitle};
}

// The game state's record of an open bubble, which the game step closes when its time is up.
void openbubble(int32_t seat, const std::string&, uint32_t showtime, bool) {
  constexpr uint8_t BUBBLEOPEN = 3;
  if (!cg || seat < 1 || seat > controller::MAXSEATS) return;
  cg->gs.bubblestate[seat] = BUBBLEOPEN;
  cg->gs.bubbles[seat] = {static_cast<int32_t>(platform::gettickcount()), static_cast<int32_t>(showtime), 0, 0};
}

} // namespace

void createsound(const framework::TTSRApplication& app) {
  if (soundcontainer) return;
  controller::setsoundlog(appdatadir() + "/errors.txt");
  soundcontainer = new controller::TSoundContainer(installdir());
  controller::TSoundHost& h = soundcontainer->host;
  h.steps = soundsteps;
  h.quitting = [&app] { return app.isquitting(); };
  h.cardplace = cardplace;
  h.playercount = [] { return anzspieler; };
  h.seatvoice = [](int32_t seat) { return cg && seat >= 1 && seat <= controller::MAXSEATS ? cg->voices[seat] : 0; };
  h.rules = [] { return controller::gameunit(controller::currentgame()).voice; };
  h.tutorialmode = [] { return controller::tutorialrunning(); };
  h.showtime = [] { return static_cast<uint32_t>(std::max(0, controller::stepsettings().showtime)); };
  h.bubbleshown = openbubble;
  controller::host().pollvoices = [](int32_t seat) { return soundcontainer && soundcontainer->pollvoices(seat) == 3; };
  scode = new controller::TSCReader(soundcontainer->soundfiles());
  soundcontainer->scode = scode;
  soundcontainer->applyvolumes(false);
}

void freesound() {
  controller::host().pollvoices = [](int32_t) { return false; };
  delete soundcontainer;
  soundcontainer = nullptr;
  delete scode;
  scode = nullptr;
}

void applysound() {
  if (soundcontainer) soundcontainer->applymusic(false);
}

} // namespace shell
