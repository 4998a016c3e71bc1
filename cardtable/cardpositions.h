// Card places of the War and Blackjack tables.
#pragma once
#include <cstdint>

namespace cardtable {

constexpr uint8_t PLACEOPEN = 3, PLACECLOSED = 2;

// Places cards first .. first+count-1 of a stack (negative: its shadow); open is PLACEOPEN or
// PLACECLOSED, mode the flight mode of the move that asks (6: between live and shadow images).
void placecards(int32_t stack, int32_t first, int32_t count, uint8_t open, uint8_t mode);

} // namespace cardtable
