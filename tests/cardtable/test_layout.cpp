/*
 * Checks where the layout code puts hands, piles, melds and single cards. A test sets the global
 * stacks and option fields, calls a layout function and compares the coordinates or the answer it
 * leaves. The game is chosen before the call, because positions carry offsets that depend on it.
 * Results land in shell::spieler, and parts of them are mirrored in shell::shadowstack. Places
 * with a random part are compared within the width of that part instead of exactly.
 */
#include <cmath>

#include "cardfixture.h"
#include "cardtable/cardpositions.h"
#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/skat_1.h"
#include "framework/tessera.h"
#include "meldfixture.h"

using namespace cardtable;
using namespace cardtest;
using namespace controller;

namespace {

class Layout : public CardTest {
protected:
  // Numbers stacks 1 to 20 by their own index, so a test can tell when the layout gives a pile
  // another number, and seeds the generator so that the random offsets repeat from run to run.
  void SetUp() override {
    CardTest::SetUp();
    for (int k = 1; k <= 20; ++k) shell::spieler[k].nr = k;
    rndseed(7);
  }
  // renderstate is a global that outlives the fixture, so it goes back to 0 before the base class
  // takes down the rest.
  void TearDown() override {
    renderstate = 0;
    CardTest::TearDown();
  }
};

TEST_F(Layout, SeatPositionsForOneToSixPlayers) {
  // Indexed by player count, then seat. With 4 players, seats 2, 3 and 4 get positions 2, 4 and 6;
  // with 2 players the single opponent gets 4. Columns 0 and 1 are padding, since the loop starts
  // at seat 2.
  const int expected[7][7] = {
      {}, {0, 4}, {0, 4, 4}, {0, 4, 2, 6}, {0, 4, 2, 4, 6}, {0, 4, 2, 3, 5, 6}, {0, 4, 2, 3, 4, 5, 6},
  };
  for (int n = 1; n <= 6; ++n) {
    shell::anzspieler = n;
    for (int seat = 2; seat <= n; ++seat) EXPECT_EQ(seatpos(seat), expected[n][seat]) << n << " players, seat " << seat;
  }
}

// A meld card is marked on stack 12 in steps 9 and 10 when its slot belongs to another side than
// the seat to play. Slot n belongs to seat n here and seat 1 plays, so slot 2 is marked and slot 1
// is not. With teams on, seat 3 is the partner of seat 1 and slot 3 loses its mark. Slot 0 means
// no meld.
TEST_F(Layout, AnotherSidesMeldIsMarkedWhileALayOffIsChosen) {
  FakeMeldTable table;
  // The global points at a local object, so it has to be cleared before the test returns;
  // otherwise later code would follow a dangling pointer.
  meldtable = &table;
  table.owners[1] = 1;
  table.owners[2] = 2;
  table.owners[3] = 3;
  TTableCard c;
  shell::envparam.cardmark = 2;
  game(gtCanasta);
  cg->gs.akspieler = 1;
  struct Case {
    int32_t slot, stack, step;
    bool teams, marked;
  } cases[] = {
      {2, 12, 9, false, true},  {2, 12, 10, false, true}, {3, 12, 9, false, true}, {3, 12, 9, true, false},
      {1, 12, 9, false, false}, {2, 12, 6, false, false}, {2, 13, 9, false, false}, {0, 12, 9, false, false},
  };
  for (const Case& k : cases) {
    c.meldslot = k.slot;
    table.teams = k.teams;
    cg->gs.phasestate = k.step;
    EXPECT_EQ(othersmeldcard(c, k.stack), k.marked) << k.slot << " " << k.stack << " " << k.step;
  }
  // Without the marking option nothing is marked; in Dezod the option marks only the own hand.
  c.meldslot = 2;
  cg->gs.phasestate = 9;
  shell::envparam.cardmark = 1;
  EXPECT_FALSE(othersmeldcard(c, 12));
  shell::envparam.cardmark = 2;
  game(gtRomme);
  EXPECT_FALSE(othersmeldcard(c, 12));
  meldtable = nullptr;
}

TEST_F(Layout, SingleOpponentSitsOpposite) {
  game(gtRomme);
  shell::anzspieler = 2;
  TSpieler& s = shell::spieler[2];
  placehand(s, false, 0);
  // Dezod adds nothing to seat 2's base itself; compare before the per-game offsets.
  EXPECT_FLOAT_EQ(s.base.x, 770);
  EXPECT_FLOAT_EQ(s.base.y, 155);
  EXPECT_FLOAT_EQ(s.base.z, -1590);
  EXPECT_FLOAT_EQ(s.base.a, 9);
  EXPECT_FLOAT_EQ(s.base.b, 180.45f);
  EXPECT_FLOAT_EQ(s.base.c, 0);
  // placehand sets current together with base. tsr_getplayerpos hands out current while a stack
  // slides, so an old value there would make the hand jump.
  EXPECT_EQ(s.current.x, s.base.x);
}

TEST_F(Layout, SeatOneHands) {
  game(gtSkat);
  placehand(shell::spieler[1], false, 0);
  EXPECT_FLOAT_EQ(shell::spieler[1].base.x, 470);
  EXPECT_FLOAT_EQ(shell::spieler[1].base.y, 285); // 250 and Skat's 35
  shell::envparam.perspective = 1;
  game(gtCanasta);
  placehand(shell::spieler[1], false, 0);
  EXPECT_FLOAT_EQ(shell::spieler[1].base.y, 28); // -20 and Canasta's 48
  EXPECT_FLOAT_EQ(shell::spieler[1].base.z, 215); // from above 25 further up the table, clear of the prompt
  EXPECT_FLOAT_EQ(shell::spieler[1].base.a, -42);
}

// d runs from -1 for the first card to 1 for the last, so card 3 of 5 has d = 0 and stays in the
// middle. x is 120 d: a lone card of seat 1 gets 0.3 * 120 = 36. The tilt is not symmetric, with a
// = 12 at d = 1 but -5 at d = -1.
TEST_F(Layout, FanSpread) {
  game(gtMaumau);
  TCardPlace p;
  placefancard(shell::spieler[1], 1, p, 1);
  EXPECT_FLOAT_EQ(p.at.x, 36); // d = 0.3, not the middle
  placefancard(shell::spieler[2], 1, p, 1);
  EXPECT_FLOAT_EQ(p.at.x, 18); // d = 0.15
  placefancard(shell::spieler[1], 3, p, 5);
  EXPECT_FLOAT_EQ(p.at.a, 0);
  EXPECT_FLOAT_EQ(p.at.x, 0);
  EXPECT_EQ(p.fanned, 1);
  EXPECT_FLOAT_EQ(p.fanparams[0], 0.4f);
  EXPECT_FLOAT_EQ(p.fanparams[1], 6);
  placefancard(shell::spieler[1], 5, p, 5); // d = 1
  EXPECT_FLOAT_EQ(p.at.a, 12);
  EXPECT_FLOAT_EQ(p.at.c, -25);
  // About 30 + 0.81 + 60 = 90.8 at the right end, against -30 + 0.81 + 16 = -13.2 at the left end.
  EXPECT_NEAR(p.at.z, (1 + 0.2) * 25 - std::cos(0.8 * PI_LAYOUT) + 60, 1e-3);
  placefancard(shell::spieler[1], 1, p, 5); // d = -1
  EXPECT_FLOAT_EQ(p.at.a, -5);
  EXPECT_NEAR(p.at.z, -(1 + 0.2) * 25 - std::cos(0.8 * PI_LAYOUT) + 16, 1e-3);
}

// Each seat has a fixed landing spot plus a random offset per game, so x and y are compared within
// that offset and a hundredth for rounding. The height falls with the seat number: -130 for seat
// 1, -180 for seat 6.
TEST_F(Layout, TrickLandingSpots) {
  const float spots[7][2] = {{},
                             {-0.75f, 51.98f},
                             {-11.92f, 41.36f},
                             {-3.96f, 28.67f},
                             {10.18f, 33.64f},
                             {8.45f, 48.52f},
                             {6.45f * -1, 50.12f}};
  // Mau Mau adds only its jitter of up to 20 units; Doppelkopf 4 units, lifted by 140.
  for (int seat = 1; seat <= 6; ++seat) {
    TCardPlace p;
    game(gtMaumau);
    tricklanding(seat, 1, p);
    EXPECT_NEAR(p.at.x, spots[seat][0], 20.01) << seat;
    EXPECT_NEAR(p.at.y, spots[seat][1], 20.01) << seat;
    EXPECT_FLOAT_EQ(p.at.z, -120 - 10 * seat);
    game(gtDoppelkopf);
    shell::envparam.cardsize = 3;
    tricklanding(seat, 1, p);
    EXPECT_NEAR(p.at.x, spots[seat][0], 4.01) << seat;
    EXPECT_NEAR(p.at.y - 140, spots[seat][1], 4.01) << seat;
    EXPECT_FLOAT_EQ(p.at.c, 0);
  }
  // The trick in play raises the next card.
  game(gtSkat);
  cg->tricklist.anz = 2;
  TCardPlace p;
  tricklanding(2, 1, p);
  // By the formula of the first loop seat 2 would land at -120 - 20 = -140; two cards in the trick
  // bring it to -96.
  EXPECT_FLOAT_EQ(p.at.z, -96);
  EXPECT_NEAR(p.at.x, -11.92f - 120, 20.01);
  EXPECT_NEAR(p.at.y, 41.36f - 100 + 150, 20.01);
}

TEST_F(Layout, TableLayoutWithFill) {
  game(gtRomme);
  shell::spieler[1].anz = 3;
  // With true the piles are filled with cards and emptied again before the places are worked out.
  // Seat 1's three cards survive this, as the shadow count below shows.
  tablelayout(true);
  EXPECT_EQ(shell::tablestackcount, 6);
  for (int k = 12; k <= 16; ++k) EXPECT_EQ(shell::spieler[k].anz, 0) << k;
  EXPECT_EQ(shell::spieler[11].anz, 0);
  // Between the fill and the deal the piles held spades of ranks 1..8.
  for (int j = 1; j <= 166; ++j) {
    const TCard& c = shell::spieler[12].k[j].code;
    ASSERT_EQ(c.f, 2);
    ASSERT_TRUE(c.t >= 1 && c.t <= 8);
  }
  EXPECT_FLOAT_EQ(shell::spieler[11].base.x, -18);
  EXPECT_FLOAT_EQ(shell::spieler[11].base.z, -305); // -210 and Dezod's -95
  // The third card at height 6 fits 2 units a card, the same as stockheight(10) = 20 further down.
  EXPECT_FLOAT_EQ(shell::spieler[11].k[3].place.at.z, 6);
  EXPECT_FLOAT_EQ(shell::spieler[11].k[3].place.at.a, 180);
  EXPECT_FLOAT_EQ(shell::spieler[7].base.x, -300);
  EXPECT_FLOAT_EQ(shell::spieler[7].base.z, 890);
  EXPECT_EQ(shell::shadowstack[1].anz, 3);
  EXPECT_FLOAT_EQ(shell::shadowstack[1].base.x, shell::spieler[1].base.x);
  EXPECT_FLOAT_EQ(shell::spieler[2].plateplace.z, shell::spieler[2].base.z);
}

TEST_F(Layout, PilesOfTheSimpleGamesCarryNumbersSevenToTen) {
  game(gtWar);
  tablelayout(true);
  // SetUp gave these stacks their own index, so the numbers 7 to 10 can come only from
  // tablelayout.
  for (int k = 15; k <= 18; ++k) EXPECT_EQ(shell::spieler[k].nr, k - 8);
  // War lays its own piles: the table stacks 15 and 16, the won piles 7 and 8 beside the draw piles.
  EXPECT_FLOAT_EQ(shell::spieler[15].base.x, 375);
  EXPECT_FLOAT_EQ(shell::spieler[16].base.x, 525);
  EXPECT_LT(shell::spieler[16].base.z, shell::spieler[15].base.z) << "the far seat's cards lie further back";
  EXPECT_FLOAT_EQ(shell::spieler[7].base.x, shell::spieler[1].base.x + 880);
  EXPECT_FLOAT_EQ(shell::spieler[8].base.z, shell::spieler[2].base.z + 200);
  EXPECT_FLOAT_EQ(shell::spieler[18].base.x, 1000);
  EXPECT_FLOAT_EQ(shell::spieler[12].k[2].place.at.x, -200);
}

// The card of rank 9 is turned across the pile and the one of rank 5 is not. The bounds keep the
// two more than 80 degrees apart. The stack is filled by hand and laid with false, since a layout
// with true leaves stacks 12 to 16 empty.
TEST_F(Layout, CanastaTwosLieCrosswise) {
  game(gtCanasta);
  shell::spieler[13].anz = 2;
  shell::spieler[13].k[1].code = makecard(9, 1);
  shell::spieler[13].k[2].code = makecard(5, 1);
  tablelayout(false);
  EXPECT_GE(shell::spieler[13].k[1].place.at.c, 95);
  EXPECT_LT(shell::spieler[13].k[2].place.at.c, 15);
}

TEST_F(Layout, StackThirteenWithOneCardStaysFinite) {
  game(gtMaumau);
  shell::spieler[13].anz = 1;
  tablelayout(false);
  // Places beyond the single card are checked too. isfinite rejects the infinity or NaN that a
  // division by zero in the spread would leave.
  for (int j = 1; j <= 10; ++j) EXPECT_TRUE(std::isfinite(shell::spieler[13].k[j].place.at.c)) << j;
  // Laid as the first of two: the second card's angle is 160 - 180 (0.5 * pi / 2 - 0.18) + 40 r.
  const double w = 0.5 * PI_LAYOUT / 2 - 0.18;
  EXPECT_NEAR(shell::spieler[13].k[2].place.at.c, 160 - 180 * w + 20, 20.01);
}

TEST_F(Layout, OpenHands) {
  game(gtDoppelkopf);
  TPlacement out{1, 2, 3, 4, 5, 6};
  openhandpos(TPlacement{}, 1, out);
  EXPECT_FLOAT_EQ(out.x, 1); // seat 1 keeps the caller's placement
  game(gtSkat); // the game's hand placement lays its open hand out: a restored game finds it in place
  openhandpos(TPlacement{100, 0, 0, 0, 200, 0}, 2, out);
  EXPECT_FLOAT_EQ(out.x, 100);
  EXPECT_FLOAT_EQ(out.b, 200);
  game(gtHearts);
  openhandpos(TPlacement{}, 3, out);
  // Hearts ignores the placement passed in and starts from the hand's own base for an open hand.
  // The copy keeps spieler[3] itself unchanged while that base is worked out.
  TSpieler copy = shell::spieler[3];
  placehand(copy, true, 0);
  EXPECT_FLOAT_EQ(out.x, copy.base.x - 120);
  EXPECT_FLOAT_EQ(out.b, (copy.base.b - 180) * 0.5f);
}

// The height per card depends on the game and the packs. Ten cards give 20 at 2 units each;
// Blackjack with 3 packs uses 1.4 and with 2 packs 1.8, while 17 und 4 uses 1.8 and 2.
TEST_F(Layout, StockHeightAndTableSize) {
  EXPECT_FLOAT_EQ(stockheight(10), 20);
  game(gtBlackjack);
  cg->packcount = 3;
  EXPECT_FLOAT_EQ(stockheight(10), 14);
  cg->gs.blackjack.setis17und4(1);
  EXPECT_FLOAT_EQ(stockheight(10), 18);
  cg->packcount = 2;
  EXPECT_FLOAT_EQ(stockheight(10), 20);
  cg->gs.blackjack.setis17und4(0);
  EXPECT_FLOAT_EQ(stockheight(10), 18);
  EXPECT_FLOAT_EQ(tablesizefactor(true), 1.12f * 1.04f);
  shell::envparam.perspective = 1;
  game(gtSkat);
  EXPECT_FLOAT_EQ(tablesizefactor(false), 1.28f);
}

TEST_F(Layout, ViewQueries) {
  game(gtHearts);
  EXPECT_TRUE(isfacedownpile(11));
  EXPECT_TRUE(isfacedownpile(8));
  EXPECT_FALSE(isfacedownpile(12));
  game(gtSkat);
  EXPECT_FALSE(isfacedownpile(8));

  TSpieler& s = shell::spieler[12];
  s.anz = 3;
  s.k[3].flight.moving = 1;
  EXPECT_TRUE(istoppilecard(12, 1));
  EXPECT_TRUE(istoppilecard(12, 2)); // the top card is still in flight
  EXPECT_FALSE(istoppilecard(12, 3));
  EXPECT_FALSE(istoppilecard(12, 4));

  // Slot numbers past 54 fall back to slot 54, so 60 yields 77, while 3 yields its own 33.
  shell::handslotelems[54] = 77;
  shell::handslotelems[3] = 33;
  EXPECT_EQ(handslotelem(3), 33);
  EXPECT_EQ(handslotelem(60), 77);

  // Highlighting needs the marking option at 2. Dezod also wants the right step: refused after the
  // game is chosen, allowed at step 6.
  shell::envparam.cardmark = 1;
  EXPECT_FALSE(canhighlighthand(1));
  shell::envparam.cardmark = 2;
  EXPECT_TRUE(canhighlighthand(1));
  game(gtRomme);
  EXPECT_FALSE(canhighlighthand(1));
  cg->gs.phasestate = 6;
  EXPECT_TRUE(canhighlighthand(1));
  EXPECT_TRUE(tableoverlayfree());

  TCardPlace p;
  p.at.x = 5;
  p.fanned = 1;
  p.fanparams[7] = 2;
  clearplace(p);
  // A field left behind would show in the sum as 5, 1 or 2.
  EXPECT_EQ(p.at.x + p.fanned + p.fanparams[7], 0);
}

// The arguments are seat, first card, number of cards, open or closed, and mode. The first call
// lays cards 1 and 2 of seat 1, the second lying 60 lower: y is 170, then 110. A closed card has b
// = -180 and an open one 0. A negative seat chooses the dealer's row but still writes to the stack
// of seat 3.
TEST_F(Layout, BlackjackCardPlaces) {
  game(gtBlackjack);
  shell::anzspieler = 3;
  cg->gs.blackjack.setdealer(3);
  placecards(1, 1, 2, PLACECLOSED, 2);
  const TCardPlace& first = shell::spieler[1].k[1].place;
  EXPECT_FLOAT_EQ(first.at.a, -1);
  EXPECT_FLOAT_EQ(first.at.y, 50 + 20 + 100);
  EXPECT_FLOAT_EQ(first.at.b, -180);
  EXPECT_NEAR(first.at.x, 50, 15.01);
  EXPECT_FLOAT_EQ(shell::shadowstack[1].k[2].place.at.y, 50 - 60 + 20 + 100);
  placecards(-3, 2, 1, PLACEOPEN, 2); // the dealer's row
  EXPECT_FLOAT_EQ(shell::spieler[3].k[2].place.at.x, 70);
  EXPECT_FLOAT_EQ(shell::spieler[3].k[2].place.at.b, 0);
  placecards(2, 1, 1, PLACEOPEN, 2);
  EXPECT_FLOAT_EQ(shell::spieler[2].k[1].place.at.y, 120 - 85);
  // Mode 6: the shadow takes the live place, a closed card turned over.
  placecards(2, 1, 1, PLACECLOSED, 6);
  EXPECT_FLOAT_EQ(shell::shadowstack[2].k[1].place.at.b, shell::spieler[2].k[1].place.at.b + 180);
  placecards(5, 1, 1, PLACEOPEN, 2); // beyond the players: nothing
  EXPECT_FLOAT_EQ(shell::spieler[5].k[1].place.at.y, 0);
}

// The border lies between 1.3433 and 1.3434, about 0.01 above 4:3, so a ratio of 4:3 with rounding
// error does not count as wide. The form's options take effect only if it is the main form, hence
// the skip.
TEST_F(Layout, WideScreenThreshold) {
  EXPECT_FALSE(iswidescreen()); // no form: the 4:3 defaults
  framework::TTSRApplication form;
  if (platform::Application.mainform != &form) GTEST_SKIP() << "another form is the main form";
  struct {
    float ratio;
    bool wide;
  } cases[] = {{1.3333334f, false}, {1.3433f, false}, {1.3434f, true}, {16.0f / 9, true}};
  for (const auto& c : cases) {
    form.appopt.aspectratio = c.ratio;
    EXPECT_EQ(iswidescreen(), c.wide) << c.ratio;
  }
  form.appopt.aspect169 = 1;
  EXPECT_FLOAT_EQ(widescreenshift(), -2);
  EXPECT_FLOAT_EQ(widescreenscale(), 1.16f);
  // The two aspect switches are tested one at a time; the free aspect gives half the shift and
  // half the enlargement of 16:9.
  form.appopt.aspect169 = 0;
  form.appopt.aspectfree = 1;
  EXPECT_FLOAT_EQ(widescreenshift(), -1);
  EXPECT_FLOAT_EQ(widescreenscale(), 1.08f);
  // On a wide screen the last pile moves out.
  form.appopt.aspectratio = 16.0f / 9;
  game(gtHearts);
  tablelayout(false);
  EXPECT_FLOAT_EQ(shell::spieler[10].base.x, 1100);
}

} // namespace
