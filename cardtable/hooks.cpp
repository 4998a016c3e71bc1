/*
 * Answers game-specific questions from the running game's rules row, looked up afresh on each
 * call, and gives the framework callbacks into the table's scene. Whether a card may be played is
 * asked of the rules only while a game state exists and hand input is on. The callbacks read the
 * table's globals when they run, so later changes show without connecting again.
 */
#include "cardtable/hooks.h"

#include <GL/gl.h>

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/meldtable.h"
#include "cardtable/scene.h"
#include "cardtable/tablestate.h"
#include "framework/tessera.h"

namespace cardtable {

TTableGame* tablegame = nullptr;
TTableRec* tablegs = nullptr;
TMeldTable* meldtable = nullptr;
TTableHost tablehost;

// Folds variants onto one game, so gtGinRummy gives gtRomme; a code without a case comes back
// unchanged.
TGameType basegame(TGameType code) {
  switch (code) {
  case gtSechsundsechzig: return gtSchnapsen;
  case gt17und4: return gtBlackjack;
  case gtGinRummy: return gtRomme;
  default: return code;
  }
}

const TTableRules& tablerules() { return tablehost.rules(rulesgame()); }

namespace {
bool handcardenable() { return tablegs && tablegs->bl.handinput; }
} // namespace

bool isopenhand(int32_t seat) { return renderstate == 2 ? false : tablerules().isopenhand(seat); }

// With hand input off this answers true, while canplayon and canplaycard then refuse.
bool anycardselectable() { return handcardenable() ? tablerules().anycardselectable() : true; }

bool canplayon(const TCard& card, const TCard& target, bool savedprompt) {
  return handcardenable() && tablerules().canplayon(card, target, savedprompt);
}

bool canplaycard(const TTableCard& card) { return handcardenable() && tablerules().canplaycard(card); }

int32_t topsuit() { return tablerules().topsuit(gettopcard()); }

void connectframework() {
  framework::host.players = [] { return anzspieler; };
  framework::host.renderpass = [](int32_t pass, int32_t from) {
    renderpass(uint8_t(pass), uint8_t(from));
    return passdraws(uint8_t(pass));
  };
  framework::host.scenestamp = [] { return scenestamp(); };
  framework::host.scenemoving = [] { return scenemoving(); };
  constexpr int32_t TOPVIEW = 1;
  // The top view reports at least 1 even for a room of 0, so 0 always means another view.
  framework::host.topviewroom = [] { return envparam.perspective == TOPVIEW ? std::max(envparam.room, 1) : 0; };
}

void glenable(uint32_t cap) {
  const framework::TTSROptions& opt = framework::appoptions();
  const bool keepoff = (cap == GL_LIGHTING && opt.nolighting) || (cap == GL_BLEND && framework::uiblendingoff) ||
                       (cap == GL_TEXTURE_2D && opt.wireframe);
  // Disabling, rather than just skipping the enable, also ends a capability switched on earlier.
  if (keepoff) glDisable(cap);
  else glEnable(cap);
}

void setcleargrey(int32_t level) {
  // Level 99 gives full white, 1.0; level 33 gives a third.
  const float g = float(level) / 99.0f;
  glClearColor(g, g, g, 0);
}

} // namespace cardtable
