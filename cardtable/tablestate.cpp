/*
 * Defines the card table's globals and the small functions that pick a stack, read the frame rate
 * or reset the table. resettable repeats the starting values given here, so a changed default such
 * as tablestackcount 6 must be changed in both places.
 */
#include "cardtable/tablestate.h"

#include "framework/tessera.h"

namespace cardtable {

TEnvParam envparam;
int32_t anzspieler = 1;
int32_t tablestackcount = 6;
uint8_t aStatus = 0;
int32_t varx = 50, vary = 50, varz = 50;
int32_t handslotelems[55] = {};

bool isvonoben() { return envparam.perspective == 1; }
bool isseitlich() { return envparam.perspective == 2; }

platform::TRangeArray<TSpieler, 1, STACKCOUNT> spieler;
platform::TRangeArray<TSpieler, 1, STACKCOUNT> shadowstack;

// -3 gives shadowstack[3]; 0 goes to spieler, whose indices start at 1.
TSpieler& stackof(int32_t n) { return n < 0 ? shadowstack[-n] : spieler[n]; }

platform::TRangeArray<TCardMove, 1, MOVEMAX> movelist;
int32_t movecount = 0;
TArrivedMoves arrivedmoves;
int32_t raisedcard = 0;
int32_t lastsorttick = 0;
float fixedfps = 0;

float animfps() {
  framework::TTSRInfo fixed;
  fixed.fps = fixedfps;
  // A positive fixedfps wins over the form; with no TTSRApplication as main form, the default
  // TTSRInfo supplies the rate.
  if (fixedfps > 0) return fixed.safefps();
  auto* form = dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
  return form ? form->info.safefps() : fixed.safefps();
}

void resettable() {
  static const TSpieler empty;
  for (auto& s : spieler) s = empty;
  for (auto& s : shadowstack) s = empty;
  anzspieler = 1;
  aStatus = 0;
  tablestackcount = 6;
  // Zeroing the counts empties both lists; old entries stay behind them.
  movecount = 0;
  arrivedmoves.anz = 0;
  raisedcard = 0;
  lastsorttick = 0;
}

int32_t cardwidth = 178, cardheight = 290;
int32_t tex_cards[5][33] = {};
int32_t tex_s0 = 0;
int32_t tex_backs[10] = {};
int32_t tex_backsr[10] = {};
int32_t tex_back = 0;
int32_t tex_out = 0, tex_boden = 0, tex_tisch = 0, tex_tisch3 = 0, tex_tischlm = 0, tex_tischlm_b = 0;

} // namespace cardtable
