// The Blackjack computer player.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace games {

// A card was seen: stacks as absolute numbers; open: the target card lies face up; mode 0 in game
// phase 1, 1 from the stock, 2..4 by move kind, -1 otherwise.
void bjKICardSeen(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex,
                  const cardtable::TCard& card, bool open, int32_t mode);

} // namespace games
