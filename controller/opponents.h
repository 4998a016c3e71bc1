// Drawing the computer opponents of a new match: a name unlike the seats before and a voice that
// no earlier seat speaks with, as far as the voices of the records' genders allow.
#pragma once
#include <cstdint>
#include <functional>

#include "controller/central.h"

namespace controller {

struct TOpponentDraw {
  std::function<TOpponentRecord(int32_t seat)> pick; // a random opponent record for the seat
  int32_t dealerseat = 0;                // Blackjack: this seat is the dealer
  std::string dealername;

  // The record for seat (2..6), given the records of the seats before it.
  TOpponentRecord forseat(int32_t seat, const platform::TRangeArray<TOpponentRecord, 1, MAXSEATS>& before) const;
};

} // namespace controller
