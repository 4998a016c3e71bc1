// The shape of a card's flight: position, rotation, extra offsets and bend from the effective
// progress, the move kind and the flight path code.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

// A flight path code taken apart: the components, greedily from the largest, and the low bits.
struct TFlightParts {
  bool dip = false;       // 0x10100
  bool loop = false;      // 0x8080
  bool shake = false;     // 0x4040
  bool arc = false;       // 0x2020
  bool c1010 = false;     // 0x1010, read by the card drawing
  bool c808 = false;      // 0x808, read by the card drawing
  bool earlyturn = false; // 0x400
  int32_t bits = 0;       // what remains, 0..0x3ff
};
TFlightParts flightparts(int32_t code);

// Sets the flight values of the card flying as move kind from the effective progress P.
void flightpath(TTableCard& card, float P, uint8_t kind);
// The same with the end points given (S the source, T the target image).
void flightshape(TFlight& f, float P, uint8_t kind, const TTableCard& S, const TTableCard& T);

} // namespace cardtable
