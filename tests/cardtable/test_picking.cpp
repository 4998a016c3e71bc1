// Picking: the card or stack under a pixel of the drawn table, the hit rule, the gate that keeps
// the test from running out of turn, and the two matrix helpers.
#include <cmath>
#include <cstdlib>

#include "cardtable/picking.h"
#include "meldfixture.h"
#include "scenefixture.h"

namespace {

using cardtable::picktest;
using cardtable::seltableindex;
using cardtable::seltablestack;

class PickTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(scene.start());
    scene.deal();
    cg->gs.akspieler = 1;
    cg->gs.phase = 4; // the borrowed Jass table lets a hand card be played in its play phase only
    cg->seats[1].seatkind = 0;
    cg->gs.bl.handinput = 1;
    cg->gs.bl.tableinput = 1;
    cg->gs.bl.tablestack1 = 11;
    shell::aStatus = 1;
    cardtable::selcard = cardtable::presetselcard = 0;
    seltablestack = seltableindex = 0;
  }
  void TearDown() override {
    shell::aStatus = 0;
    scene.stop();
  }
  scenetest::TableScene scene;
};

TEST_F(PickTest, PixelsFindTheCardOnTop) {
  struct Case {
    int x, y;
    int32_t card;         // index in the human's hand, 0 = none
    int32_t stack, index; // table stack and index, 0 = none
    int hits;             // cards under the pixel
    const char* what;
  };
  const Case cases[] = {
      {165, 720, 1, 0, 0, 1, "the leftmost hand card, alone at its left edge"},
      {760, 700, 8, 0, 0, 1, "the rightmost hand card"},
      {385, 700, 4, 0, 0, 3, "where cards 2, 3 and 4 overlap, the highest index lies on top"},
      {455, 700, 5, 0, 0, 3, "where cards 3, 4 and 5 overlap"},
      {160, 470, 0, 11, 16, 16, "the stock: its top card"},
      {940, 520, 0, 0, 0, 0, "empty cloth"},
      {20, 20, 0, 0, 0, 0, "the room behind the table"},
  };
  for (const Case& c : cases) {
    cardtable::selcard = 0;
    cardtable::pickdebugtext.clear();
    EXPECT_EQ(picktest(c.x, c.y), c.card) << c.what;
    EXPECT_EQ(seltablestack, c.stack) << c.what;
    EXPECT_EQ(seltableindex, c.index) << c.what;
    EXPECT_EQ(std::atoi(cardtable::pickdebugtext.c_str()), c.hits) << c.what << ": " << cardtable::pickdebugtext;
  }
}

TEST_F(PickTest, NothingIsTestedOutOfTurnOrWithoutAPrompt) {
  cardtable::selcard = 3;
  cg->gs.akspieler = 2;
  cg->seats[2].seatkind = 1; // a computer's turn
  EXPECT_EQ(picktest(420, 700), 3);
  cg->gs.akspieler = 1;
  shell::aStatus = 2; // cards fly
  EXPECT_EQ(picktest(420, 700), 3);
  shell::aStatus = 1;
  cg->gs.bl.handinput = cg->gs.bl.tableinput = 0;
  EXPECT_EQ(picktest(420, 700), 3);
}

TEST_F(PickTest, APresetIndexIsAnsweredOnce) {
  cardtable::presetselcard = 6;
  EXPECT_EQ(picktest(20, 20), 6);
  EXPECT_EQ(cardtable::presetselcard, 0);
  EXPECT_EQ(picktest(20, 20), 0);
  cardtable::presetselcard = 2;
  EXPECT_EQ(picktest(385, 700), 2);
  EXPECT_EQ(cardtable::lastselcard, 4);
}

// Over empty cloth the selection goes, unless the keyboard focus is in the hand: then the card the
// keys chose stays selected.
TEST_F(PickTest, TheKeyboardsCardStaysWhileTheFocusIsInTheHand) {
  for (const bool focus : {false, true}) {
    SCOPED_TRACE(focus ? "focus in the hand" : "no keyboard focus");
    cardtable::tablehost.handfocus = [focus] { return focus; };
    cardtable::selcard = 5;
    EXPECT_EQ(picktest(940, 520), focus ? 5 : 0);
    EXPECT_EQ(cardtable::lastselcard, 0);
    EXPECT_EQ(picktest(165, 720), 1) << "a card under the pointer takes over";
  }
  cardtable::tablehost.handfocus = [] { return false; };
}

TEST(PickRule, ChoiceAmongHits) {
  struct Case {
    std::vector<uint32_t> names;
    bool ownhand;
    int32_t best;
  };
  const Case cases[] = {
      {{103, 105, 104}, true, 105},   // own hand: the card drawn last
      {{2205, 104}, true, 2205},      // a stock card over the hand wins by its name
      {{305, 302}, false, 302},       // another hand: the lowest name
      {{}, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cardtable::choosehit(c.names.data(), int32_t(c.names.size()), c.ownhand), c.best);
}

TEST(PickRule, DecodingOfTheBestName) {
  struct Case {
    int32_t best;
    bool oldmaid;
    int32_t index, stack, tableindex;
  };
  const Case cases[] = {
      {99, false, 0, 0, 0},      // no card
      {105, false, 5, 0, 0},     // the human's fifth card
      {305, true, 5, 3, 0},      // Old Maid: seat 3's fifth card
      {1012, true, 12, 10, 0},   // Old Maid: seat 10's twelfth card
      {2100, false, 2100, 0, 0}, // left as it is
      {2203, false, 0, 11, 3},   // the stock
      {2405, false, 0, 12, 5},   // the meld table
      {2601, false, 0, 13, 1},   // the discard pile
  };
  for (const Case& c : cases) {
    int32_t stack = 0, index = 0;
    EXPECT_EQ(cardtable::decodehit(c.best, c.oldmaid, stack, index), c.index) << c.best;
    EXPECT_EQ(stack, c.stack) << c.best;
    EXPECT_EQ(index, c.tableindex) << c.best;
  }
}

TEST_F(PickTest, AMeldCardWinsOnlyWhenItsMeldLiesAtLeastAsHigh) {
  cardtest::FakeMeldTable heights;
  cardtable::meldtable = &heights;
  auto& melds = cardtable::spieler[12];
  melds.anz = 2;
  melds.k[1].meldslot = 2;
  melds.k[2].meldslot = 1;
  const uint32_t names[] = {2401, 2402};
  cardtable::tablegame->gametype = cardtable::gtJass; // outside the meld games the name decides
  EXPECT_EQ(cardtable::choosehit(names, 2, true), 2402);
  for (const cardtable::TGameType g : {cardtable::gtRomme, cardtable::gtGinRummy, cardtable::gtCanasta}) {
    cardtable::tablegame->gametype = g;
    heights.rising = true; // card 2's meld lies lower
    EXPECT_EQ(cardtable::choosehit(names, 2, true), 2401) << int(g);
    heights.rising = false;
    EXPECT_EQ(cardtable::choosehit(names, 2, true), 2402) << int(g);
  }
  // A hand card under a meld card, and an index beyond the meld area, pass the test.
  const uint32_t mixed[] = {105, 2402, 2409};
  cardtable::tablegame->gametype = cardtable::gtRomme;
  heights.rising = true;
  EXPECT_EQ(cardtable::choosehit(mixed, 3, true), 2409);
  cardtable::meldtable = nullptr;
  melds.anz = 0;
}

TEST(PickMatrices, TransformAndInverseOfTheUpperPart) {
  // Column order: a rotation of 30 degrees about z with a scale of 2 and a translation that the
  // 3 x 3 helpers must ignore.
  const double c = std::cos(0.5235988), s = std::sin(0.5235988);
  const double m[16] = {2 * c, 2 * s, 0, 0, -2 * s, 2 * c, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1};
  float v[3];
  cardtable::mattransform(m, v, 1, 0, 1);
  EXPECT_NEAR(v[0], 2 * c, 1e-5);
  EXPECT_NEAR(v[1], 2 * s, 1e-5);
  EXPECT_NEAR(v[2], 2, 1e-5);
  double inv[16];
  for (double& d : inv) d = 9;
  cardtable::matinverse3(m, inv);
  // inv × m = identity on the upper part; the rest of the output is untouched.
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      double sum = 0;
      for (int j = 0; j < 3; ++j) sum += inv[j * 4 + r] * m[k * 4 + j];
      EXPECT_NEAR(sum, r == k ? 1 : 0, 1e-6);
    }
  EXPECT_EQ(inv[12], 9);
  EXPECT_EQ(inv[15], 9);
}

} // namespace

namespace {

TEST_F(PickTest, TrickCardsArePickableOnlyWhenThePromptNamesTheirStack) {
  EXPECT_EQ(picktest(700, 420), 0);
  EXPECT_EQ(seltablestack, 0) << cardtable::pickdebugtext;
  cg->gs.bl.tablestack2 = 12;
  EXPECT_EQ(picktest(700, 420), 0);
  EXPECT_EQ(seltablestack, 12) << cardtable::pickdebugtext;
  EXPECT_EQ(seltableindex, 4) << cardtable::pickdebugtext;
  EXPECT_EQ(cardtable::prevtablestack, 0);
}

} // namespace

namespace {

// In Old Maid the local player picks from the other seats' hands: a hit names the seat and the
// index in that seat's hand, never the own hand.
TEST_F(PickTest, OldMaidPicksFromTheSeatsDrawnFrom) {
  cg->gametype = controller::gtOldMaid;
  int found = 0;
  for (int x = 20; x < 1000; x += 40)
    for (int y = 20; y < 760; y += 40) {
      cardtable::selcard = 0;
      seltablestack = 0;
      const int32_t card = picktest(x, y);
      if (card == 0) continue;
      ++found;
      EXPECT_GE(seltablestack, 2) << x << "," << y;
      EXPECT_LE(seltablestack, 4) << x << "," << y;
      EXPECT_LE(card, shell::spieler[seltablestack].anz) << x << "," << y;
    }
  EXPECT_GT(found, 0);
}

} // namespace
