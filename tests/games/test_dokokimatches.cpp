// Whole Doppelkopf matches with the computer player on every seat at each level: the match result
// with no consistency message, every booked deal summing to zero, the same match from the same seed;
// along the way every recorded void is one the seat really has, every card the computer chooses is
// one it may play, and its choice stays the same when cards it cannot know change hands.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/savegame.h"
#include "platform/ticks.h"
#include "games/partnership/dokoflow.h"
#include "games/partnership/dokoki.h"
#include "games/partnership/doppelkopf.h"
#include "shell/gameoptions.h"
#include "shell/unit1.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"
#include "dokosave.h"

using namespace games;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

constexpr int64_t BUDGET = 400000;

struct TSeen {
  std::vector<std::string> faults;
  int32_t decisions = 0, swaps = 0, rows = 0;
};

void fault(TSeen& seen, const std::string& f) {
  if (seen.faults.size() < 5) seen.faults.push_back(f);
}

// Every recorded void is real.
void checkvoids(TSeen& seen) {
  const TDokoState s = dokoState();
  const TKiCards r = dokoKiCards(s);
  for (int32_t p = 1; p <= DKSEATS; ++p) {
    const cardtable::THand h = dokoHandOf(p);
    for (int32_t c = 1; c <= KICLASSES; ++c)
      if (s.kivoids[p][c] && kiCountClass(h, c, r) > 0)
        fault(seen, "seat " + std::to_string(p) + " is marked void in class " + std::to_string(c) + " but holds it");
  }
}

// Two cards of one class that the mover cannot tell apart change hands between two other seats.
bool swapunknown(TDokoKiTable& t, const TKiView& v) {
  const TKiCards r = dokoKiCards(t.s);
  for (int32_t i = 1; i <= DKSEATS; ++i)
    for (int32_t j = i + 1; j <= DKSEATS; ++j) {
      if (i == t.mover || j == t.mover) continue;
      cardtable::THand& a = t.hands[size_t(i)];
      cardtable::THand& b = t.hands[size_t(j)];
      for (int32_t x = 1; x <= a.anz; ++x)
        for (int32_t y = 1; y <= b.anz; ++y) {
          const cardtable::TCard cx = a.k[x], cy = b.k[y];
          const bool special = [&](const cardtable::TCard& c) {
            return (c.t == DKQUEEN && c.f == DKCLUBS) || (c.t == DKACE && c.f == DKDIAMONDS);
          }(cx) || ((cy.t == DKQUEEN && cy.f == DKCLUBS) || (cy.t == DKACE && cy.f == DKDIAMONDS));
          if (special || kiSameCard(cx, cy) || kiSuitClass(cx, r) != kiSuitClass(cy, r)) continue;
          if (kiCountCard(v.seats[size_t(i)].known, cx) || kiCountCard(v.seats[size_t(j)].known, cy)) continue;
          std::swap(a.k[x], b.k[y]);
          return true;
        }
    }
  return false;
}

void checkdecision(TSeen& seen, bool swaps) {
  if (!cg || cg->gs.inputstate != cardtable::isAwaiting || cg->gs.phase != dphPlay || !cg->gs.bl.handinput) return;
  if (cardtable::movecount != 0) return;
  const cardtable::TRndState kept = cardtable::rndget();
  TDokoKiTable t = dokoKiTableNow();
  if (t.prompt.code != dpPlay) return;
  TDokoKiTable copy = t;
  const TDokoKiMove m = dokoKiDecide(t);
  ++seen.decisions;
  if (m.kind == controller::akHandCard) {
    bool legal = false;
    for (int32_t i = 1; i <= t.s.legalcards.anz; ++i) legal = legal || t.s.legalcards.k[i].pos == m.res_ii;
    if (!legal) fault(seen, "seat " + std::to_string(t.mover) + " chose hand place " + std::to_string(m.res_ii));
  }
  if (swaps && dokoAiLevel(copy) == 3 && swapunknown(copy, dokoBuildView(copy, copy.mover))) {
    ++seen.swaps;
    const TDokoKiMove n = dokoKiDecide(copy);
    if (n.kind != m.kind || n.res_ii != m.res_ii)
      fault(seen, "seat " + std::to_string(t.mover) + " changed its card when unknown cards changed hands");
  }
  cardtable::rndset(kept);
}

void checkrows(TSeen& seen) {
  const cardtable::TScoreSheet& sheet = cg->gs.sheet;
  for (; seen.rows < sheet.sheetrows; ++seen.rows) {
    int32_t sum = 0;
    for (int32_t p = 1; p <= DKSEATS; ++p) sum += sheet.sheetpoints[p][(seen.rows + 1) % cardtable::SHEETROWS];
    if (sum != 0) fault(seen, "deal " + std::to_string(seen.rows + 1) + " sums to " + std::to_string(sum));
  }
}

TMatchSetup setupof(int32_t level, uint32_t seed, bool ohne, TSeen& seen, bool swaps) {
  TMatchSetup s;
  s.game = cardtable::gtDoppelkopf;
  s.players = 0;
  s.level = level;
  s.seed = seed;
  s.fps = 10;
  s.tickbudget = BUDGET;
  s.options = [ohne](shell::Tglapp& form, int32_t d) {
    form.element(d, shell::i_rundenzahl[cardtable::gtDoppelkopf]).TopIndex = 4; // "6 Spiele"
    form.element(d, shell::i_rundenzahlbox[cardtable::gtDoppelkopf]).checked = 1;
    form.element(d, prOhneNeunen).checked = ohne ? 1 : 0;
    form.element(d, prKarlchenFangen).checked = 1;
    form.element(d, prDulleFangen).checked = 1;
    form.element(d, prSchweine).TopIndex = 2;
  };
  s.everyframe = [&seen, swaps] {
    if (!cg || cg->gametype != cardtable::gtDoppelkopf) return;
    checkrows(seen);
    checkvoids(seen);
    checkdecision(seen, swaps);
  };
  return s;
}

class DokoKiMatches : public ::testing::Test {
protected:
  void SetUp() override { shell::connectlayers(); }
  testsupport::TProgram program;
};

} // namespace

TEST_F(DokoKiMatches, EveryLevelPlaysSeededMatchesToTheResult) {
  struct TCase {
    int32_t level;
    uint32_t seed;
    bool ohne;
  };
  for (const TCase& c : {TCase{1, 11, false}, TCase{2, 12, true}, TCase{3, 13, false}, TCase{3, 14, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
    TSeen seen;
    TMatchDriver driver(setupof(c.level, c.seed, c.ohne, seen, true));
    const testsupport::TMatchRun run = driver.playmatch();
    for (const std::string& m : run.messages) ADD_FAILURE() << m;
    EXPECT_EQ(run.reason, testsupport::TStop::MatchOver) << run.ticks << " frames, at " << run.stillat;
    EXPECT_EQ(run.games, 6);
    for (const std::string& f : seen.faults) ADD_FAILURE() << f;
    EXPECT_GT(seen.decisions, 0);
    if (c.level == 3) {
      EXPECT_GT(seen.swaps, 0);
    }
  }
}

TEST_F(DokoKiMatches, OneSeedPlaysOneMatch) {
  TSeen a, b;
  const auto steps = [](TSeen& seen) {
    TMatchDriver driver(setupof(1, 21, false, seen, false));
    return driver.playmatch().steps;
  };
  EXPECT_EQ(steps(a), steps(b));
}

namespace {

bool anyvoid() {
  const TDokoState s = dokoState();
  for (int32_t p = 1; p <= DKSEATS; ++p)
    for (int32_t c = 1; c <= KICLASSES; ++c)
      if (s.kivoids[p][c]) return true;
  return false;
}

} // namespace

// What the computer seats know rides in the saved game: saved at the first prompt of each kind and
// at a card once a void is on record, the match loads and books the same rest.
TEST_F(DokoKiMatches, ASavedMatchPlaysOnWithWhatTheSeatsKnew) {
  testsupport::TempDir dir;
  constexpr int32_t KNOWING = 1000; // the stop once a void is recorded
  TSeen seen;
  std::map<int32_t, int64_t> first;
  {
    TMatchDriver d(setupof(2, 31, false, seen, false));
    d.startmatch();
    for (int64_t t = 1; t <= BUDGET && !d.state().gs.matchover && framework::gamemode != 2; ++t) {
      d.tick();
      if (!dokotest::atprompt()) continue;
      first.emplace(d.state().gs.bl.promptcode, t);
      if (d.state().gs.bl.promptcode == dpPlay && anyvoid()) first.emplace(KNOWING, t);
    }
  }
  ASSERT_EQ(first.count(KNOWING), 1u);
  for (const auto& [code, at] : first) {
    SCOPED_TRACE("saved at " + std::to_string(code));
    dokotest::expectsamerest([&] { return setupof(2, 31, false, seen, false); }, at,
                             dir.path() + "/dokoki" + std::to_string(code));
  }
}
