#include "games/tricks/skat.h"

#include "controller/central.h"
#include "games/partnership/doppelkopf.h"
#include "games/partnership/schafkopf.h"

namespace games {

using namespace controller;

TSkatGame skatgame;

bool isTrumpCard(const cardtable::TCard& c) {
  switch (currentgame()) {
  case gtDoppelkopf: return dokoIsTrump(c);
  case gtSchafkopf: return schafkopfIsTrump(c);
  case gtPoker:
  case gtHearts: return false;
  default: break;
  }
  const int32_t contract = skatgame.contract;
  constexpr uint8_t jack = 4;
  if (contract >= 1 && contract <= 4) return c.t == jack || c.f == contract;
  if (contract == 11 || contract == 12) return c.t == jack;
  return false;
}

void hand_fromdisplay(cardtable::TSpieler& stack) {
  platform::checkrange(stack.anz, 0, cardtable::HANDMAX, "hand_fromdisplay");
  stack.hand.anz = int16_t(stack.anz);
  for (int32_t i = 1; i <= stack.anz; ++i) stack.hand.k[i] = stack.k[i].code;
}

void hand_todisplay(cardtable::TSpieler& stack) {
  stack.anz = stack.hand.anz;
  for (int32_t i = 1; i <= stack.hand.anz; ++i) stack.k[i].code = stack.hand.k[i];
}

// Until the rules exist: no Skat hand lies open.
bool skatIsOpenHand(int32_t, bool) { return false; }

bool skatAnyCardSelectable() {
  const uint8_t phase = cg ? cg->gs.phase : 0;
  return phase == 6 || phase == 7 || tutorialrunning(); // putting the skat away, or the tutorial
}

bool skatCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }

// Until the rules exist: every card is legal.
bool skatCanPlayCard(const cardtable::TTableCard&) { return true; }

} // namespace games
