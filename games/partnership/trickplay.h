// The play of a four-seat trick game, as Doppelkopf and Schafkopf share it: the step through one
// card (ask, answer, the card's arrival, the full trick, the next trick) with the game's own work
// filled in, and the bookkeeping of the trick as its cards arrive and leave.
#pragma once
#include <cstdint>
#include <functional>

#include "cardtable/typen.h"

namespace games {

struct TTrickPlaySteps {
  std::function<bool()> over;     // no card is left to play; the game has ended the play
  std::function<void()> legal;    // the legal cards of the seat to act
  std::function<void()> ask;      // the prompt for its card
  std::function<void()> answer;   // the seat has answered
  std::function<void()> arrived;  // its card lies on the trick
  std::function<void()> full;     // the trick is complete
  std::function<void()> next;     // on to the next trick (sets the phase state)
};

// Phase states: 1 ask, 2 the answer, 3 the card arrived, 555 the trick's voice, 4 the full trick,
// 5 the next trick; any other state starts over at 1.
void trickPlayStep(int32_t& phasestate, int32_t seat, const TTrickPlaySteps& steps);

// The card just laid onto the trick stack, as the seat's: appended to trick in play order and put
// at the seat's place of byseat.
cardtable::TCard trickRecordCard(int32_t trickstack, int32_t seat, int32_t seats, cardtable::THand& trick,
                                 cardtable::THand& byseat);
// The trick's cards go to the winner's pile; the trick starts empty again.
void trickCollect(int32_t trickstack, int32_t winner, cardtable::THand& trick, cardtable::THand& byseat,
                  int32_t& trickpos);
// The hand place slot is one of the legal cards'.
bool trickSlotIsLegal(const cardtable::THand& legal, int32_t slot);

} // namespace games
