// Match statistics: counts per seat, cleared by a new match, and the debug panel's text.
#include <gtest/gtest.h>

#include <stdexcept>

#include "controller/statunit.h"
#include "tests/controller/controllerfixture.h"

using namespace controller;

namespace {

TEST(Statistics, CountsPerSeatAndRowWithRangeChecks) {
  statreset();
  statadd(2, srPointsWon, 3);
  statadd(2, srPointsWon, 2);
  statadd(3, srClosed, 1);
  // The table is indexed by row and then seat, the reverse of the argument order of statadd.
  EXPECT_EQ(stattable[srPointsWon][2], 5);
  EXPECT_EQ(stattable[srClosed][3], 1);
  // Seat and row are tested apart, each with a valid partner, so that either check alone must
  // throw.
  EXPECT_THROW(statadd(11, srPointsWon, 1), std::exception);
  EXPECT_THROW(statadd(1, 11, 1), std::exception);
  // The largest 32-bit value still fits on a count of 0; one more must throw rather than wrap to a
  // negative count.
  statadd(1, srPointsWon, 2147483647);
  EXPECT_THROW(statadd(1, srPointsWon, 1), std::exception) << "an overflow is a range error";
  statreset();
  for (const auto& row : stattable)
    for (int32_t v : row) EXPECT_EQ(v, 0);
}

TEST(Statistics, TheDebugPanelText) {
  statreset();
  statadd(1, srPointsWon, 3);
  statadd(2, srClosed, 2);
  // The short text must not call the line function, which is null here.
  EXPECT_EQ(stattext(false, 2, 4, "Spiele", nullptr), "Spiele: 4\rMatches: 0");
  const auto line = [](int32_t seat, int32_t points) {
    return "Spieler " + std::to_string(seat) + " hat " + std::to_string(points) + " Punkte.";
  };
  EXPECT_EQ(stattext(true, 2, 4, "Spiele", line),
            "Spieler 1 hat 3 Punkte. Zugemacht: 0 mal.\rSpieler 2 hat 0 Punkte. Zugemacht: 2 mal.\r");
  // The counts are global and would otherwise carry over into later tests.
  statreset();
}

class StatisticsInAMatch : public controllertest::ControllerTest {};

TEST_F(StatisticsInAMatch, ANewMatchClearsTheCountsTheNextGameKeepsThem) {
  cg->startgame(gtSchnapsen, false);
  statadd(1, srPointsWon, 2);
  // True goes on with the running match and keeps the counts; false begins a new one and clears
  // them.
  cg->startgame(gtSchnapsen, true);
  EXPECT_EQ(stattable[srPointsWon][1], 2);
  cg->startgame(gtSchnapsen, false);
  EXPECT_EQ(stattable[srPointsWon][1], 0);
}

} // namespace
