#include "shell/soundhost.h"

#include "controller/central.h"
#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "shell/entry.h"
#include "shell/globals.h"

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
  h.rules = [] { return controller::gameunit(controller::currentgame()).voice; };
  h.tutorialmode = [] { return controller::tutorialrunning(); };
  scode = new controller::TSCReader(soundcontainer->soundfiles());
  soundcontainer->scode = scode;
  soundcontainer->applyvolumes(false);
}

void freesound() {
  delete soundcontainer;
  soundcontainer = nullptr;
  delete scode;
  scode = nullptr;
}

void applysound() {
  if (soundcontainer) soundcontainer->applymusic(false);
}

} // namespace shell
