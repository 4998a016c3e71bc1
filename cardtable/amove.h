// Whole table actions as sequences of single card moves: transfers, plays, melds, lay-offs and
// taking or turning over the discard pile.
#pragma once
#include <cstdint>

namespace cardtable {

enum : uint8_t {
  amtTransfer = 0, amtPlay = 1, amtMiddle = 2, amtMeld = 3, amtAnlegen = 4, amtFromDiscard = 5, amtTurnOver = 6,
  amtTakePile = 7
};

// Starts the moves of one action; kinds above 7 do nothing.
void amove(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex, int32_t count, uint8_t kind);

} // namespace cardtable
