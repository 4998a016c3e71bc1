// The Schwimmen computer player: the dealer's choice, the swap that reaches 31, the best swap by
// value (at "Profi" also by what it leaves the next seats), and the knock.
#pragma once
#include <array>
#include <cstdint>

#include "cardtable/typen.h"
#include "games/rummy/schwimmenstate.h"

namespace games {

// What one decision sees: every seat's hand (index 0 unused), the middle, the mover and the options.
struct TSchwimmenKiView {
  std::array<cardtable::THand, SWSEATS + 1> hands{};
  cardtable::THand middle;
  int32_t seats = 2, mover = 1, level = 2;
  bool pasch = true, swapall = false, posscore = true, knocked = false;
  int32_t nachklopf = 0, schiebanz = 0;
};

// The swap that reaches 31, if any (kind 0 when none).
TSchwimmKI schwimmenkiFind31(const TSchwimmenKiView& v);
// The best move by value and by what it leaves the others; random for the "Anfänger" coin.
TSchwimmKI schwimmenkiEvaluate(const TSchwimmenKiView& v, double (*random)());
// A deal that has gone on this long is ended by the computer's knock: the middle has gone round
// once with nobody swapping, or the turns run long.
bool schwimmenkiLongDeal(int32_t stillrounds, int32_t turns, int32_t seats);

void schwimmenki_step();
void schwimmenki_observe(int32_t kind, int32_t res_i, int32_t res_ii);

} // namespace games
