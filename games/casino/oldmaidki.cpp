/*
 * Answers the prompts of a computer seat with nothing remembered between calls: a pair prompt is
 * confirmed at once, while a draw first picks a source seat and then a card in its hand.
 */
#include "games/casino/oldmaidki.h"

#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/casino/oldmaid.h"
#include "games/casino/oldmaidflow.h"

namespace games {

using namespace cardtable;

int32_t oldmaidAiSource(int32_t seat, int32_t players, bool anyseat) {
  if (!anyseat) return oldmaidDrawFrom();
  // For seat 2 of 4 a random 0 starts the walk at seat 3, a 2 at seat 1.
  int32_t s = (rndint(players - 1) + seat) % players + 1;
  for (int32_t k = 0; k < players; ++k, s = s % players + 1)
    if (s != seat && spieler[s].anz > 0) return s;
  return 0;
}

void TOldMaidAI::play() {
  if (!cg) return;
  if (cg->gs.bl.promptcode == opPair) {
    cg->input(controller::akChoice, 0, opPair);
    return;
  }
  const int32_t seat = cg->gs.akspieler;
  const int32_t from = oldmaidAiSource(seat, cg->playercount, oldmaidState().anyseat != 0);
  if (from < 1 || from > OMMAXSEATS) return;
  const TSpieler& h = spieler[from];
  // With four cards the thresholds are 1/8, 1/4, 3/8 and 1/2, so all may be passed over; the
  // second loop then takes the first playable card.
  for (int32_t i = 1; i <= h.anz; ++i)
    if (rnd() < double(i) / (2.0 * h.anz) && canplaycard(h.k[i])) {
      cg->input(controller::akHandCard, from, i);
      return;
    }
  for (int32_t i = 1; i <= h.anz; ++i)
    if (canplaycard(h.k[i])) {
      cg->input(controller::akHandCard, from, i);
      return;
    }
}

std::unique_ptr<controller::TAbstractCardAIImpl> oldmaidki_create() { return std::make_unique<TOldMaidAI>(); }

} // namespace games
