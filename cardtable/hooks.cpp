#include "cardtable/hooks.h"

#include <GL/gl.h>

#include "cardtable/gtool.h"
#include "framework/tessera.h"
#include "games/casino/gofish.h"
#include "games/casino/oldmaid.h"
#include "games/casino/poker.h"
#include "games/partnership/doppelkopf.h"
#include "games/partnership/schafkopf.h"
#include "games/rummy/canasta.h"
#include "games/rummy/maumau.h"
#include "games/rummy/romme.h"
#include "games/rummy/schwimmen.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/skat.h"
#include "shell/globals.h"

namespace cardtable {

using namespace controller;
using namespace games;

uint8_t renderstate = 0;

TGameType rulesgame() {
  switch (const TGameType g = currentgame()) {
  case gtSechsundsechzig: return gtSchnapsen;
  case gt17und4: return gtBlackjack;
  case gtGinRummy: return gtRomme;
  default: return g;
  }
}

namespace {
bool handcardenable() { return cg && cg->gs.bl.handcardenable; }
} // namespace

bool isopenhand(int32_t seat) {
  bool open = false;
  switch (rulesgame()) {
  case gtMaumau: open = maumauIsOpenHand(seat); break;
  case gtSkat: open = skatIsOpenHand(seat, false); break;
  case gtSchwimmen: open = schwimmenIsOpenHand(seat); break;
  case gtRomme: open = rommeIsOpenHand(seat); break;
  case gtCanasta: open = caIsOpenHand(seat); break;
  case gtDoppelkopf: open = dokoIsOpenHand(seat); break;
  case gtPoker: open = pkIsOpenHand(seat); break;
  case gtHearts: open = heartsIsOpenHand(seat); break;
  case gtOldMaid: open = oldmaidIsOpenHand(seat); break;
  default: break;
  }
  return renderstate == 2 ? false : open;
}

bool anycardselectable() {
  bool any = true;
  switch (rulesgame()) {
  case gtMaumau: any = maumauAnySelectable(); break;
  case gtSkat: any = skatAnyCardSelectable(); break;
  default: break;
  }
  return handcardenable() ? any : true;
}

bool canplayon(const TCard& card, const TCard& target, bool savedprompt) {
  bool may = true;
  switch (rulesgame()) {
  case gtMaumau: may = maumauCanPlayOn(card, target, savedprompt); break;
  case gtSkat: may = skatCanPlayOn(card, target); break;
  case gtSchwimmen: may = schwimmenCanPlayOn(card, target); break;
  case gtRomme: may = rommeMayDiscard(card); break;
  case gtDoppelkopf: may = dokoCanPlayOn(card, target); break;
  case gtSchafkopf: may = schafkopfCanPlayOn(card, target); break;
  case gtSchnapsen: may = schnapsenCanPlayOn(card, target); break;
  case gtJass: may = jassCanPlayOn(card, target); break;
  case gtHearts: may = heartsCanPlayOn(card, target); break;
  default: break;
  }
  return handcardenable() && may;
}

bool canplaycard(const TTableCard& card) {
  bool may = true;
  switch (rulesgame()) {
  case gtMaumau: may = maumauCanPlayCard(card); break;
  case gtSkat: may = skatCanPlayCard(card); break;
  case gtSchwimmen: may = schwimmenCanPlayCard(card); break;
  case gtRomme: may = rommeMayDiscard(card.code); break;
  case gtDoppelkopf: may = dokoCanPlayCard(card); break;
  case gtSchafkopf: may = schafkopfCanPlayCard(card); break;
  case gtSchnapsen: may = schnapsenCanPlayCard(card); break;
  case gtJass: may = jassCanPlayCard(card); break;
  case gtHearts: may = heartsCanPlayCard(card); break;
  case gtGoFish: may = gofishCanPlayCard(card); break;
  default: break;
  }
  return handcardenable() && may;
}

int32_t topsuit() {
  const TTableCard top = gettopcard();
  const int32_t wished = cg ? cg->gs.wishedsuit : 0;
  if (wished != 0 && maumauSpecialOf(top.code) == 33) return wished;
  return top.code.f;
}

void glenable(uint32_t cap) {
  const framework::TTSROptions& opt = shell::appoptions();
  const bool keepoff = (cap == GL_LIGHTING && opt.nolighting) || (cap == GL_BLEND && framework::uiblendingoff) ||
                       (cap == GL_TEXTURE_2D && opt.wireframe);
  if (keepoff) glDisable(cap);
  else glEnable(cap);
}

void setcleargrey(int32_t level) {
  const float g = float(level) / 99.0f;
  glClearColor(g, g, g, 0);
}

} // namespace cardtable
