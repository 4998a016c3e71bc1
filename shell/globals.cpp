#include "shell/globals.h"

#include "framework/tessera.h"

namespace shell {

TEnvParam envparam;
int32_t anzspieler = 1;
int32_t tablestackcount = 6;
int32_t varx = 50, vary = 50, varz = 50;
uint8_t formdebugmode = 0;
int32_t handslotelems[55] = {};

const framework::TTSROptions& appoptions() {
  static const framework::TTSROptions noform;
  auto* form = dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
  return form ? form->appopt : noform;
}

bool isvonoben() { return envparam.perspective == 1; }
bool isseitlich() { return envparam.perspective == 2; }

platform::TRangeArray<cardtable::TSpieler, 1, cardtable::STACKCOUNT> spieler;
platform::TRangeArray<cardtable::TSpieler, 1, cardtable::STACKCOUNT> shadowstack;

cardtable::TSpieler& stackof(int32_t n) { return n < 0 ? shadowstack[-n] : spieler[n]; }

} // namespace shell
