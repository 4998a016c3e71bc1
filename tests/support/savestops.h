// The checks every save-at-each-stop test makes of its stops.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/matchdriver.h"

namespace testsupport {

// Each of the kinds was reached once; at every stop the save and the load went through and the
// loaded match played the same rest, of at least minrows rows.
inline void expectsamerests(const std::vector<TSavedStop>& saved, const std::vector<int32_t>& kinds,
                            size_t minrows = 1) {
  for (const int32_t kind : kinds)
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [&](const TSavedStop& st) { return st.kind == kind; }), 1)
        << "stop " << kind << " was reached";
  for (const TSavedStop& st : saved) {
    SCOPED_TRACE("saved at stop " + std::to_string(st.kind) + ", frame " + std::to_string(st.frame));
    EXPECT_TRUE(st.atstop && st.saved && st.loaded);
    EXPECT_GE(st.unsaved.size(), minrows);
    EXPECT_EQ(st.afterload, st.unsaved) << "the loaded match plays the same rest";
  }
}

} // namespace testsupport
