// The Jass computer player: announces Weis, chooses the trump or pushes, plays its cards; it
// looks at the other seats' real hands.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"
#include "games/tricks/jassstate.h"

namespace games {

// One action per call for the seat to act.
void jasski_step();

// The state and the four hands as the computer player looks at them.
struct TJassTable {
  TJassState s;
  std::array<cardtable::THand, JASSSEATS + 1> hands;
};
// The seat's legal card (its hand position) whose trick, every seat answering at its best, brings
// the seat's side the most points (the last on a tie), those points in value; 0 without a card.
int32_t jasskiTrickSearch(TJassTable& t, int32_t seat, int32_t& value);

// The trump choice on a hand: the suit with most cards (the first on a tie), among those the one
// with the 9 or the Jack (the last found in hand order).
int32_t jasskiPreferredSuit(const cardtable::THand& hand);
int32_t jasskiSuitCount(const cardtable::THand& hand, int32_t suit);
// Pushes when the partner holds more cards of its preferred suit than the seat of its longest.
bool jasskiPushes(const cardtable::THand& own, const cardtable::THand& partner);

// The card heuristics' picks among the legal cards (positions in hand): the most or the fewest
// card points, non-trump first, the first in hand order on a tie.
int32_t jasskiRichest(const cardtable::THand& hand, const std::vector<int32_t>& legal, int32_t mode);
int32_t jasskiCheapest(const cardtable::THand& hand, const std::vector<int32_t>& legal, int32_t mode);

} // namespace games
