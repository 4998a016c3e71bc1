// The chip animation handler on chip places of the test's own: how amounts split into chips, where
// they land, the bank's change, the tidying of stacks, and money that is never lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "cardtable/gtool.h"
#include "games/casino/chipanim.h"

using namespace games;

namespace {

class ChipMoves : public ::testing::Test {
protected:
  void SetUp() override {
    cardtable::rndseed(7);
    for (int32_t p = 1; p <= CHIPPLACES; ++p) pkInitChipPlace(places, p, true, {}, false);
    facts.chipgame = true;
    facts.players = 6;
  }
  // Starts the queued moves and flies them until everything rests; false when it never does.
  bool fly() {
    for (int32_t frame = 0; frame < 20000; ++frame) {
      const bool idle = h.update(facts);
      if (idle && !h.busy()) return true;
      h.animate(tick += 20, facts);
      h.removedeparted();
    }
    return false;
  }
  // The chips of each value started by the queued moves, before they fly.
  std::map<int32_t, int32_t> started() {
    h.update(facts);
    std::map<int32_t, int32_t> n;
    for (int32_t k = 0; k < h.runningcount(); ++k) ++n[pkChipValue(h.move(k).type)];
    return n;
  }
  std::unique_ptr<TChipPlaces> owned = std::make_unique<TChipPlaces>();
  TChipPlaces& places = *owned;
  TAnimationHandler h{places};
  TChipFacts facts;
  uint32_t tick = 1000;
};

TEST_F(ChipMoves, AmountsSplitIntoChips) {
  pkInitChipPlace(places, CPBANK, false, {false, 200, 6}, true);
  ASSERT_TRUE(h.addmove(CPBANK, 1, 1000, false, mmSpread));
  EXPECT_EQ(started(), (std::map<int32_t, int32_t>{{1, 16}, {4, 16}, {20, 16}, {40, 15}}));
  ASSERT_TRUE(fly());
  EXPECT_EQ(pkSeatMoney(places, 1), 1000);

  pkAddChips(places, 2, ctTwoHundred, 1, -1, 0);
  pkAddChips(places, 2, ctForty, 3, -1, 0);
  pkAddChips(places, 2, ctFour, 6, -1, 0);
  pkAddChips(places, 2, ctOne, 6, -1, 0);
  ASSERT_TRUE(h.addmove(2, CPPOT, 250, false, mmLargest));
  EXPECT_EQ(started(), (std::map<int32_t, int32_t>{{200, 1}, {40, 1}, {4, 2}, {1, 2}}));
  ASSERT_TRUE(fly());
  EXPECT_EQ(pkSeatMoney(places, CPPOT), 250);
  EXPECT_FALSE(h.addmove(1, 2, 0, false, mmLargest)) << "no money";
}

// The later of two chips started to one store takes the lower slot; a marker is moved by its code.
TEST_F(ChipMoves, SlotsAndMarkers) {
  pkAddChips(places, 3, ctFour, 2, -1, 0);
  pkAddChips(places, CPPOT, ctFour, 5, -1, 0);
  h.addmove(3, CPPOT, 4, true, mmSingle);
  h.addmove(3, CPPOT, 4, true, mmSingle);
  h.update(facts);
  ASSERT_EQ(h.runningcount(), 2);
  EXPECT_EQ(h.move(0).toslot, 6);
  EXPECT_EQ(h.move(1).toslot, 5);
  ASSERT_TRUE(fly());
  EXPECT_EQ(pkChipCount(places, CPPOT, ctFour), 7);
  EXPECT_EQ(places[3].stores[ctFour].count, 0) << "departed chips are taken out";

  pkInitChipPlace(places, CPBANK, false, {false, 200, 6}, true);
  h.addmove(CPBANK, 4, MARKERAMOUNT, true, mmSingle, mkDealer);
  ASSERT_TRUE(fly());
  ASSERT_EQ(places[4].stores[ctMarker].count, 1);
  EXPECT_EQ(places[4].stores[ctMarker].slots[0].value, mkDealer);
  EXPECT_EQ(places[CPBANK].stores[ctMarker].count, 2);
}

// The bank makes change from its larger chips; a payer short of small chips is changed at the bank;
// a store about to pass 319 chips is changed up. No move creates or loses money.
TEST_F(ChipMoves, ChangeKeepsTheMoney) {
  pkAddChips(places, CPBANK, ctTwoHundred, 2, -1, 0);
  pkAddChips(places, 1, ctForty, 1, -1, 0);
  pkAddChips(places, CPPOT, ctOne, 318, -1, 0);
  const int32_t total = pkAllMoney(places);
  h.addmove(CPBANK, 2, 1, true, mmSingle);
  h.addmove(1, CPPOT, 3, false, mmLargest);
  ASSERT_TRUE(fly());
  EXPECT_EQ(pkAllMoney(places), total);
  EXPECT_EQ(pkSeatMoney(places, 2), 1);
  EXPECT_EQ(pkSeatMoney(places, 1), 37);
  EXPECT_EQ(pkSeatMoney(places, CPPOT), 321);
  EXPECT_LE(pkChipCount(places, CPPOT, ctOne), CHIPSTOREMAX);
}

TEST_F(ChipMoves, APotChipIsChangedAtTheBank) {
  pkInitChipPlace(places, CPBANK, false, {false, 200, 6}, true);
  pkAddChips(places, CPPOT, ctTwoHundred, 1, -1, 0);
  h.changepotchip();
  EXPECT_EQ(started(), (std::map<int32_t, int32_t>{{200, 1}, {40, 3}, {20, 3}, {4, 4}, {1, 4}}));
  ASSERT_TRUE(fly());
  EXPECT_EQ(pkChipCount(places, CPPOT, ctTwoHundred), 0);
  EXPECT_EQ(pkSeatMoney(places, CPPOT), 200);

  pkInitChipPlace(places, CPPOT, true, {}, false);
  pkAddChips(places, CPPOT, ctOne, 9, -1, 0);
  h.changepotchip();
  EXPECT_EQ(h.pendingcount(), 0) << "a pot of ones has nothing to change";
}

// A seat of three 4s is short of 1s: the tidying gives it some, after which no change is needed.
TEST_F(ChipMoves, ThinStacksAreTidiedWithTheBank) {
  static bool (*const inmatch)(int32_t) = [](int32_t seat) { return seat == 2; };
  chipgame.inmatch = inmatch;
  pkInitChipPlace(places, CPBANK, false, {false, 200, 6}, true);
  pkAddChips(places, 2, ctFour, 3, -1, 0);
  pkAddChips(places, CPPOT, ctOne, 100, -1, 0);
  const int32_t total = pkAllMoney(places);
  ASSERT_TRUE(h.needsexchange(6));
  for (int32_t round = 0; round < 4 && h.needsexchange(6); ++round) {
    h.lowterminatenew(6);
    ASSERT_TRUE(fly());
  }
  EXPECT_FALSE(h.needsexchange(6));
  EXPECT_EQ(pkSeatMoney(places, 2), 12);
  EXPECT_GE(pkChipCount(places, 2, ctOne), 5);
  EXPECT_LE(pkChipCount(places, CPPOT, ctOne), 84);
  EXPECT_EQ(pkAllMoney(places), total);
  chipgame.inmatch = nullptr;
}

// Payments of every size between seats, pot and bank keep the money in every frame.
TEST_F(ChipMoves, RandomPaymentsKeepTheTotal) {
  pkInitChipPlace(places, CPBANK, false, {false, 800, 6}, true);
  const int32_t total = pkAllMoney(places);
  for (int32_t p = 1; p <= 6; ++p) h.addmove(CPBANK, p, 800, false, mmSpread);
  ASSERT_TRUE(fly());
  for (int32_t round = 0; round < 120; ++round) {
    const int32_t from = 1 + cardtable::rndint(6), to = round % 3 == 0 ? CPPOT : 1 + cardtable::rndint(6);
    const int32_t money = pkSeatMoney(places, from);
    if (from != to && money > 0) h.addmove(from, to, 1 + cardtable::rndint(money), false, mmLargest);
    if (round % 7 == 0 && pkSeatMoney(places, CPPOT) > 0)
      h.addmove(CPPOT, 1 + cardtable::rndint(6), pkSeatMoney(places, CPPOT), false, mmLargest);
    for (int32_t frame = 0; frame < 20000; ++frame) {
      const bool idle = h.update(facts);
      ASSERT_EQ(pkAllMoney(places), total) << round;
      if (idle && !h.busy()) break;
      h.animate(tick += 20, facts);
      h.removedeparted();
    }
  }
  for (int32_t p = 1; p <= CHIPPLACES; ++p)
    for (int32_t t = ctOne; t <= ctTwoHundred; ++t) EXPECT_LE(pkChipCount(places, p, t), CHIPSTOREMAX);
}

// A save while chips fly counts them where they go.
TEST_F(ChipMoves, FlyingChipsAreSavedAtTheirTarget) {
  pkAddChips(places, 5, ctTwenty, 3, -1, 0);
  h.addmove(5, CPPOT, 60, false, mmLargest);
  h.update(facts);
  h.animate(tick += 20, facts);
  ASSERT_EQ(h.runningcount(), 3);
  const TChipBytes r = pkChipsToSave(places, [&](const TChip& c) { return h.destination(c); });
  const auto loaded = std::make_unique<TChipPlaces>();
  ASSERT_TRUE(pkChipsFromSave(*loaded, r));
  EXPECT_EQ(pkSeatMoney(*loaded, 5), 0);
  EXPECT_EQ(pkSeatMoney(*loaded, CPPOT), 60);
}

} // namespace

namespace {

// The stack under the pointer: its top chip rises and stays up, sinks back from wherever it is
// when the pointer moves on, and never holds the table; only the human's and the bank's stacks
// have hover ids.
TEST_F(ChipMoves, TheHoveredStackLiftsItsTopChip) {
  struct TId {
    int32_t id, place, type;
  };
  for (const TId& c : {TId{11, 1, ctOne}, {15, 1, ctTwoHundred}, {21, CPBANK, ctOne}, {24, CPBANK, ctForty}}) {
    int32_t place = 0, type = 0;
    EXPECT_TRUE(pkHoverStack(c.id, place, type)) << c.id;
    EXPECT_EQ(place * 10 + type, c.place * 10 + c.type) << c.id;
    EXPECT_EQ(pkHoverId(c.place, c.type), c.id);
  }
  for (int32_t id : {0, 10, 16, 20, 26, 31, 110, -11}) {
    int32_t place = 0, type = 0;
    EXPECT_FALSE(pkHoverStack(id, place, type)) << id;
  }
  EXPECT_EQ(pkHoverId(CPPOT, ctOne), 0) << "the pot is no stack to take";
  EXPECT_EQ(pkHoverId(1, ctMarker), 0);

  pkAddChips(places, 1, ctTwenty, 5, -1, 0);
  h.sethover(pkHoverId(1, ctTwenty));
  for (int32_t frame = 0; frame < 60; ++frame) h.animate(tick += 20, facts);
  EXPECT_FLOAT_EQ(h.lift(1, ctTwenty), 1);
  EXPECT_FALSE(h.lifting()) << "a lifted chip rests up there";
  EXPECT_TRUE(h.update(facts)) << "a lifted chip does not hold the game";

  h.sethover(pkHoverId(CPBANK, ctFour));
  h.animate(tick += 20, facts);
  h.animate(tick += 20, facts);
  const float sinking = h.lift(1, ctTwenty), rising = h.lift(CPBANK, ctFour);
  EXPECT_LT(sinking, 1);
  EXPECT_GT(rising, 0);
  h.sethover(pkHoverId(1, ctTwenty));
  EXPECT_FLOAT_EQ(h.lift(1, ctTwenty), sinking) << "turned mid-way, it goes on from where it is";
  h.sethover(0);
  for (int32_t frame = 0; frame < 60; ++frame) h.animate(tick += 20, facts);
  EXPECT_EQ(h.lift(1, ctTwenty), 0);
  EXPECT_EQ(h.lift(CPBANK, ctFour), 0);
  EXPECT_FALSE(h.lifting());
  h.sethover(pkHoverId(CPPOT, ctOne));
  EXPECT_EQ(h.hovered(), 0);
}

} // namespace
