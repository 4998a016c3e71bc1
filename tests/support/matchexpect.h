// The checks every whole-match test makes of a match played through the driver.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/matchdriver.h"

namespace testsupport {

// The match ran to its end, with at least one game booked, no consistency message and none of
// the faults the test's own checks found.
inline void expectmatchover(const TMatchRun& run, const std::vector<std::string>& faults) {
  for (const std::string& m : run.messages) ADD_FAILURE() << m;
  for (const std::string& f : faults) ADD_FAILURE() << f;
  EXPECT_EQ(run.reason, TStop::MatchOver) << "after " << run.ticks << " frames at " << run.stillat;
  EXPECT_GE(run.games, 1);
}

} // namespace testsupport
