/*
 * Counts events per seat in a fixed table and words them for the debug panel. statadd raises a
 * cell after checking its place, statreset clears the table, and statshow hands the text built by
 * stattext to the host when statenabled is on.
 */
#include "controller/statunit.h"

#include <algorithm>
#include <limits>

#include "controller/host.h"
#include "platform/sysutils.h"

namespace controller {

std::array<std::array<int32_t, STATSEATS>, STATROWS> stattable{};
int32_t statmatches = 0, statgames = 0;

// statmatches and statgames are left as they are.
void statreset() {
  for (auto& row : stattable) row.fill(0);
}

void statadd(int32_t seat, int32_t row, int32_t value) {
  platform::checkrange(row, 0, STATROWS - 1, "statadd row");
  platform::checkrange(seat, 0, STATSEATS - 1, "statadd seat");
  int32_t& cell = stattable[static_cast<size_t>(row)][static_cast<size_t>(seat)];
  // Added in 64 bits so that an overflow shows: 2147483647 + 1 gives 2147483648 here, which is out
  // of the range checked next, instead of wrapping.
  const int64_t sum = int64_t{cell} + value;
  cell = platform::checkrange(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                              "statadd value");
}

std::string stattext(bool schnapsen, int32_t seats, int32_t sheetrows, const std::string& gamesword,
                     const std::function<std::string(int32_t seat, int32_t points)>& seatline) {
  if (!schnapsen)
    return gamesword + ": " + std::to_string(sheetrows + statgames) + "\r" + "Matches: " + std::to_string(statmatches);
  std::string text;
  // Seat 0 is skipped, and the limit keeps p within the table's last seat, 10.
  for (int32_t p = 1; p <= std::min(seats, STATSEATS - 1); ++p) {
    text += seatline(p, stattable[srPointsWon][static_cast<size_t>(p)]) + " Zugemacht: " + std::to_string(stattable[srClosed][static_cast<size_t>(p)]) + " mal.\r";
  }
  return text;
}

void statshow(bool schnapsen, int32_t seats, int32_t sheetrows) {
  if (!statenabled) return;
  const auto seatline = [](int32_t seat, int32_t points) {
    return host().fragment2("f_dialog_spielerhat", std::to_string(seat), std::to_string(points));
  };
  host().debugpaneltext(stattext(schnapsen, seats, sheetrows, host().fragment("f_dialog_spiele"), seatline));
}

} // namespace controller
