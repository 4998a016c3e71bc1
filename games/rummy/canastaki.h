// The Canasta computer player: its card memory, the discard choice and the turn decisions.
#pragma once
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"
#include "games/rummy/canastastate.h"

namespace games {

void canastaki_step();
void caPrepareMinzug();
void canastaki_observe(int32_t kind, int32_t res_i, int32_t res_ii);

// What the discard choice looks at, so that a test can give it a table.
struct TCaDiscardView {
  cardtable::THand hand;                    // the seat's hand, positions 1..n
  int32_t strength = 2;
  std::vector<cardtable::THand> nextmelds;  // the melds of the next player's side
  cardtable::THand pile;
  bool frozen = false;
  cardtable::THand nextknown, nextthrown, nextdrawn; // the memory of the next player
  int32_t round = 1;
  int32_t ownhand = 0, ownseats = 1, otherhand = 0, otherseats = 1; // cards and seats of the two sides
};
// The keep value of every hand position (index 0 unused); chance: a draw in [0, 1) per card.
std::vector<int32_t> caKeepValues(TCaDiscardView& v, const TCaOptions& o, double (*chance)());
int32_t canastakiDiscard();

} // namespace games
