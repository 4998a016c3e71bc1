/*
 * Works directly on the table's stacks in spieler: it sorts a seat's hand, copies the trick for
 * the last-trick view, sends the trick to its winner and lays it out anew. The copy has to be
 * taken while the cards still lie on the trick stack, before they are collected.
 */
#include "games/partnership/trickpiles.h"

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"

namespace games {

using namespace cardtable;

namespace {
constexpr int32_t SHADOWPILE = 16;
constexpr float TRICKBASE = 97;
} // namespace

void resortbyvalue(int32_t seat) {
  TSpieler& h = spieler[seat];
  hand_fromdisplay(h);
  handsort(h.hand, 1, h.hand.anz, false);
  hand_todisplay(h);
  // Sorting has changed the places, so each pos is numbered anew from 1.
  for (int32_t i = 1; i <= h.anz; ++i) h.k[i].code.pos = int16_t(i);
}

void filllasttrick(int32_t trickstack, int32_t laststack, int32_t seats) {
  TSpieler& last = spieler[laststack];
  TSpieler& t = spieler[trickstack];
  spieler[SHADOWPILE].anz = 0;
  last.anz = 0;
  for (int32_t i = 1; i <= t.anz && i <= seats; ++i) last.k[++last.anz] = t.k[i];
  last.base = t.base;
  last.current = t.current;
  hand_fromdisplay(last);
}

void collecttrick(int32_t trickstack, int32_t winner) {
  TSpieler& t = spieler[trickstack];
  const int32_t pile = winner + 6;
  const int32_t n = t.anz;
  for (int32_t j = 1; j <= n; ++j) {
    // Runs from the top card down: with four cards, j = 1..4 moves cards 4, 3, 2, 1 after delays
    // of 0, 0.1, 0.2 and 0.3.
    const int32_t i = n + 1 - j;
    const float delay = 0.1f * float(j - 1);
    if (i == 1) movecardsetlast(trickstack, i, pile, spieler[pile].anz + j, true, fmNormal, mkOntoPile, delay, 0);
    else movecard(trickstack, i, pile, spieler[pile].anz + j, true, fmNormal, mkOntoPile, delay, 0, 0);
  }
}

void laytrickagain(int32_t trickstack, const THand& trick, int32_t seats, float step) {
  // The landing spots jitter: laid out again they draw nothing from the game's own random numbers.
  const TRndState kept = rndget();
  TSpieler& t = spieler[trickstack];
  for (int32_t i = 1; i <= t.anz && i <= trick.anz; ++i) {
    const int32_t seat = trick.k[i].pos;
    // An entry that names no seat leaves its card where it lies.
    if (seat < 1 || seat > seats) continue;
    tricklanding(seat, seat, t.k[i].place);
    // With a step of 1, card 1 lies at -96 and card 2 at -95, so later cards cover earlier ones.
    t.k[i].place.at.z = step * float(i) - TRICKBASE;
  }
  rndset(kept);
}

} // namespace games
