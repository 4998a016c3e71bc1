// The chips on the table, for Poker and Blackjack: where each place, column and chip lies, where a
// chip is drawn in this frame, how it looks, the money labels, and a stamp of what they show.
#pragma once
#include <cstdint>

namespace games {

// The chip pictures the shell loads: faces (a second set for chips turned the other way), rims, the
// cent set's coins and the poker buttons.
struct TChipTextures {
  int32_t face = 0, face2 = 0, rim = 0, centface = 0, centrim = 0, marker = 0, markerrim = 0;
};
extern TChipTextures chiptextures;

// The column (0..2) of slot n of a store (-1 its top slot): the bank and the pot stack 33 chips a
// column, the seats 66.
int32_t pkChipColumn(int32_t place, int32_t type, int32_t n);

// A fixed jitter in [0, 1): the same arguments always give the same value.
float pkJitter(int32_t a, int32_t b, int32_t c);

// Draws every chip place for a render state of the table (0 normal, 4 mirrored).
void pkDrawChips(int32_t renderstate);
// Changes whenever a still picture of the chips would change.
uint64_t pkChipStamp();

} // namespace games
