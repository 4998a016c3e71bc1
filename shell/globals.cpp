#include "shell/globals.h"

#include "framework/tessera.h"

namespace shell {

TEnvParam envparam;
int32_t anzspieler = 1;
int32_t tablestackcount = 6;
uint8_t aStatus = 0;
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

platform::TRangeArray<cardtable::TCardMove, 1, cardtable::MOVEMAX> movelist;
int32_t movecount = 0;
TArrivedMoves arrivedmoves;
int32_t raisedcard = 0;
int32_t lastsorttick = 0;
float fixedfps = 0;

float animfps() {
  framework::TTSRInfo fixed;
  fixed.fps = fixedfps;
  if (fixedfps > 0) return fixed.safefps();
  auto* form = dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
  return form ? form->info.safefps() : fixed.safefps();
}

} // namespace shell
