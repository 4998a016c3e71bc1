/*
 * Drives one card's play as a small state machine over phasestate, with the game's own work
 * supplied as callbacks, and keeps the trick lists in step with the trick stack. Only asking, the
 * voice and the restart set the phase here; the callbacks must make the other moves themselves, or
 * the same step runs again.
 */
#include "games/partnership/trickplay.h"

#include "cardtable/tablestate.h"
#include "cardtable/tablegame.h"
#include "controller/central.h"
#include "games/partnership/trickpiles.h"

namespace games {

namespace {
enum : int32_t { ASK = 1, ANSWER = 2, ARRIVED = 3, FULL = 4, NEXT = 5, VOICE = 555 };
} // namespace

void trickPlayStep(int32_t& phasestate, int32_t seat, const TTrickPlaySteps& steps) {
  switch (phasestate) {
  case ASK:
    if (steps.over()) return;
    steps.legal();
    // Set before the prompt, so a phase that ask() itself sets is not overwritten.
    phasestate = ANSWER;
    steps.ask();
    break;
  case ANSWER: steps.answer(); break;
  case ARRIVED: steps.arrived(); break;
  case VOICE:
    if (::soundcontainer) ::soundcontainer->speak("", seat, 0, false);
    phasestate = FULL;
    break;
  case FULL: steps.full(); break;
  case NEXT: steps.next(); break;
  // This call only resets the phase; the seat is asked at the next one.
  default: phasestate = ASK; break;
  }
}

cardtable::TCard trickRecordCard(int32_t trickstack, int32_t seat, int32_t seats, cardtable::THand& trick,
                                 cardtable::THand& byseat) {
  const cardtable::TSpieler& t = cardtable::spieler[trickstack];
  cardtable::TCard c = t.anz > 0 ? t.k[t.anz].code : cardtable::TCard{};
  c.pos = int16_t(seat);
  if (seat >= 1 && seat <= cardtable::HANDMAX) byseat.k[seat] = c;
  // Counts all seats from the first card on, so trick.anz, not byseat.anz, tells how many have
  // played.
  byseat.anz = int16_t(seats);
  trick.k[++trick.anz] = c;
  if (cardtable::tablegame) cardtable::tablegame->tricklist = trick;
  return c;
}

void trickCollect(int32_t trickstack, int32_t winner, cardtable::THand& trick, cardtable::THand& byseat,
                  int32_t& trickpos) {
  collecttrick(trickstack, winner);
  trick = byseat = cardtable::THand{};
  trickpos = 1;
  // The table game holds its own copy of the trick, which must be emptied along with the two
  // lists.
  if (cardtable::tablegame) cardtable::tablegame->tricklist = cardtable::THand{};
}

bool trickSlotIsLegal(const cardtable::THand& legal, int32_t slot) {
  for (int32_t i = 1; i <= legal.anz; ++i)
    if (legal.k[i].pos == slot) return true;
  return false;
}

} // namespace games
