/*
 * Checks the card flights: starting a move adds an entry to the move list counted by
 * shell::movecount, animframe advances the flights, and settle runs them until they have landed.
 * Only on landing does a card change stacks, so the tests look at the list and the flight state
 * before settle and at the card codes after it. Two tables of cases cover how flight speed and
 * flight path are chosen. Messages shown to the player are caught by expectmessages and compared
 * word for word.
 */
#include <set>

#include "cardtable/skat_1.h"
#include "movefixture.h"

using namespace cardtable;
using namespace cardtest;
using namespace controller;

namespace {

class Moves : public MoveTest {};

// Bad arguments fail in two ways. A source index of 0 or 167 shows a message and returns, while a
// bad stack or target index throws. In both cases the check must come before the move is entered
// in the list, because an entry that does not fly would never land and the count would not return
// to 0.
TEST_F(Moves, ARefusedMoveLeavesNothingBehind) {
  fill(11, 3);
  const auto shown = expectmessages([] { movecard(11, 0, 12, 1, true, fmNormal, mkPlay, 0, 0, 0); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Fehler 0: movecard from zero index at spi11.0:spi12.1");
  EXPECT_EQ(shell::movecount, 0) << "a move that never flies must not stay in the list";
  EXPECT_EQ(shell::spieler[14].anz, 0) << "nothing was touched";
  EXPECT_EQ(shell::aStatus, 0);

  const auto over = expectmessages([] { movecard(11, 167, 12, 1, true, fmNormal, mkPlay, 0, 0, 0); });
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0], "Fehler: Bereichsüberschreitung bei glu.movecard:11.167");
  EXPECT_EQ(shell::movecount, 0);

  // Source stack 21, target stack 0 and target index 167 each lie just outside the valid range of
  // stacks 1 to 20 and places 1 to 166.
  EXPECT_THROW(movecard(21, 1, 12, 1, true, fmNormal, mkPlay, 0, 0, 0), platform::ERangeError);
  EXPECT_THROW(movecard(11, 1, 0, 1, true, fmNormal, mkPlay, 0, 0, 0), platform::ERangeError);
  EXPECT_THROW(movecard(11, 1, 12, 167, true, fmNormal, mkPlay, 0, 0, 0), platform::ERangeError);
  EXPECT_EQ(shell::movecount, 0);
}

// A stack holds at most 166 cards, but moves from several stacks run together, so the list must
// take more. Here 4 * 39 + 10 = 166 entries are made, and one more card makes 167.
TEST_F(Moves, MoreThan166CardsFlyAtOnceAndAllLand) {
  game(gtMaumau);
  cg->packcount = 3;
  // 156 cards in four hands, ten more on the stock: every one of them re-sorts at once.
  for (int p = 1; p <= 4; ++p) fill(p, 39, p);
  fill(11, 10);
  fill(13, 1);
  const Multiset before = cardsontable();
  for (int p = 1; p <= 4; ++p) {
    TSpieler& sh = shell::shadowstack[p];
    sh.anz = 39;
    for (int i = 1; i <= 39; ++i) {
      // Card i goes to place 40 - i, so the hand is turned round: card 1 lands at 39 and card 39
      // at 1. The shadow holds the code of the target order before the flight begins.
      sh.k[40 - i].code = shell::spieler[p].k[i].code;
      movecard(p, i, -p, 40 - i, false, fmNormal, mkResort, 0, 0, 0);
    }
  }
  // Taken from the top of the stock downwards: card 10 goes to place 1, card 1 to place 10.
  for (int i = 10; i >= 1; --i) movecard(11, i, 12, 11 - i, true, fmFromStock, mkOntoPile, 0, 0, 0);
  EXPECT_EQ(shell::movecount, 166);
  movecard(13, 1, 15, 1, true, fmNormal, mkTransfer, 0, 0, 0);
  EXPECT_EQ(shell::movecount, 167);
  settle();
  EXPECT_EQ(shell::movecount, 0);
  // Comparing all cards as a multiset shows that none was lost or doubled, whatever their order.
  EXPECT_EQ(cardsontable(), before);
  EXPECT_EQ(shell::spieler[12].anz, 10);
  EXPECT_EQ(shell::spieler[15].anz, 1);
}

// A new move for a card in flight replaces its entry and starts from the point reached, not from
// its stack. The card therefore lands on stack 13 and stack 12, its first target, stays empty.
TEST_F(Moves, ASecondMoveOfAFlyingCardContinuesFromWhereItIs) {
  game(gtMaumau);
  lay(11, "1.1 1.2");
  lay(12, "");
  shell::spieler[11].k[2].place.at = {0, 0, 10, 0, 0, 0};
  shell::spieler[12].k[1].place.at = {600, 300, -50, 0, 0, 0};
  movecard(11, 2, 12, 1, false, fmFromStock, mkOntoPile, 0, 0, 0);
  for (int i = 0; i < 8; ++i) animframe();
  TTableCard& c = shell::spieler[11].k[2];
  const float x = c.flight.fx, y = c.flight.fy;
  // Makes sure the card is well on its way, otherwise the test for a jump would prove nothing.
  ASSERT_GT(x, 100);
  movecard(11, 2, 13, 1, false, fmFromStock, mkOntoPile, 0, 0, 0);
  EXPECT_EQ(shell::movecount, 1) << "one card, one entry";
  animframe();
  EXPECT_NEAR(c.flight.fx, x, 1e-3) << "no jump";
  EXPECT_NEAR(c.flight.fy, y, 1e-3);
  settle();
  EXPECT_EQ(shell::movecount, 0);
  EXPECT_EQ(codes(13), "1.2");
  EXPECT_EQ(codes(12), "");

  // A lifted card keeps its lift offset when it starts to fly.
  lay(1, "2.1 2.2");
  shell::spieler[1].k[2].place.at.y = 50;
  liftcard(shell::spieler[1].k[2].flight, 0, 1, 2);
  for (int i = 0; i < 6; ++i) animframe();
  playtotrick(1, 2, 12, 0);
  // The lift is worth -40 and is folded into the place when the flight begins: 50 - 40 = 10.
  EXPECT_FLOAT_EQ(shell::spieler[1].k[2].place.at.y, 10);
}

// Speed rules.
struct SpeedCase {
  const char* name;
  TGameType game;
  int32_t fromstack, tostack;
  uint8_t mode;
  int32_t msago; // since the last rearrangement landed
  uint8_t phase;
  int32_t step;
  float speed;
};

class Speed : public MoveTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Speed, FollowsTheGameAndTheTarget) {
  const SpeedCase& c = GetParam();
  game(c.game);
  shell::envparam.cardspeed = 20;
  cg->gs.phase = c.phase;
  cg->gs.phasestate = c.step;
  // The subtraction is done in unsigned arithmetic, so it wraps cleanly if the tick counter is
  // smaller than msago.
  shell::lastsorttick = int32_t(platform::gettickcount() - uint32_t(c.msago));
  EXPECT_FLOAT_EQ(flightspeed(c.fromstack, c.tostack, c.mode), c.speed);
}

// The factors multiply. A target pile takes 0.8, so 20 becomes 16. In Dezod a move soon after the
// last rearrangement is 15, 10 or 5 times as fast, up to 200, 400 and 600 ms; to pile 8 after 100
// ms this gives 20 * 15 * 0.8 = 240. After 600 ms mode 2 falls back to 20, but mode 6 keeps 50.
// Canasta slows to 14 only in phase 4, step 1, and for the hand of seat 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, Speed,
    ::testing::Values(SpeedCase{"options", gtSkat, 11, -1, 2, 100, 0, 0, 20},
                      SpeedCase{"pilestarget", gtSkat, 12, 7, 2, 100, 0, 0, 16},
                      SpeedCase{"dezodimages", gtRomme, 1, -1, 6, 5000, 0, 0, 50},
                      SpeedCase{"dezod200", gtRomme, 1, -1, 2, 200, 0, 0, 300},
                      SpeedCase{"dezod400", gtRomme, 1, -1, 2, 390, 0, 0, 200},
                      SpeedCase{"dezod600", gtRomme, 1, -1, 6, 600, 0, 0, 100},
                      SpeedCase{"dezodlater", gtRomme, 1, -1, 2, 601, 0, 0, 20},
                      SpeedCase{"dezodtopile", gtRomme, 1, 8, 2, 100, 0, 0, 240},
                      SpeedCase{"canastastep1", gtCanasta, 13, -1, 2, 100, 4, 1, 14},
                      SpeedCase{"canastaphase1", gtCanasta, 13, -1, 2, 100, 1, 1, 20},
                      SpeedCase{"canastaotherhand", gtCanasta, 11, -2, 2, 100, 4, 1, 20}),
    [](const ::testing::TestParamInfo<SpeedCase>& i) { return std::string(i.param.name); });

// Flight path codes chosen by kind (the random parts fixed by drawing above or below one half).
struct CodeCase {
  const char* name;
  TGameType game;
  uint8_t kind;
  int32_t fromstack, tostack;
  bool arc;
  int32_t dealorder;
  int32_t code;      // with every chance lost (draws at or above 0.5)
};

class Codes : public MoveTest, public ::testing::WithParamInterface<CodeCase> {};

// Tries 40 seeds, since the random additions differ from seed to seed. sawbase requires the bare
// code at least once; without it, a fixed code of 0x2021 entered in the table as 0x2020 would pass
// as an addition of 1.
TEST_P(Codes, ByKindAndStacks) {
  const CodeCase& c = GetParam();
  game(c.game);
  // Without the random additions the code is fixed; with them only +0x80 and +1 may add.
  bool sawbase = false;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    rndseed(seed);
    const int32_t got = flightchoice(c.fromstack, c.tostack, c.arc, c.kind, c.dealorder).flightcode;
    const int32_t extra = got - c.code;
    EXPECT_TRUE(extra == 0 || extra == 1 || extra == 0x80 || extra == 0x81) << std::hex << got;
    sawbase |= extra == 0;
  }
  EXPECT_TRUE(sawbase);
}

// Neighbouring rows show single influences. A deal order turns the pile code 0x2021 into 0x12121,
// and pile 7 in Skat adds 0x100 to the trick code 0x2020. Rearranging, or a play without an arc,
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Codes,
    ::testing::Values(CodeCase{"face", gtSkat, mkFace, 1, 12, true, 0, 0x2020},
                      CodeCase{"ontopile", gtSkat, mkOntoPile, 11, 12, true, 0, 0x2021},
                      CodeCase{"ontopiledeal", gtSkat, mkOntoPile, 11, 12, true, 3, 0x12121},
                      CodeCase{"schnapsentostock", gtSchnapsen, mkOntoPile, 12, 11, true, 0, 0x12141},
                      CodeCase{"turnover", gtRomme, mkTurnOver, 13, 11, true, 0, 0x12241},
                      CodeCase{"trick", gtSkat, mkTrick, 12, 8, true, 0, 0x2020},
                      CodeCase{"skattrickpile", gtSkat, mkTrick, 12, 7, true, 0, 0x2120},
                      CodeCase{"rearrange", gtRomme, mkRearrange, 1, -1, true, 0, 0},
                      CodeCase{"transfertostock", gtMaumau, mkTransfer, 12, 11, true, 0, 0x13331},
                      CodeCase{"transfer", gtMaumau, mkTransfer, 12, 13, true, 2, 0x3231},
                      CodeCase{"tohumanhand", gtSkat, mkToHand, 11, -1, true, 0, 0xd09},
                      CodeCase{"toopponent", gtSkat, mkToHand, 11, -2, true, 0, 0x201},
                      CodeCase{"frompile7", gtSkat, mkToHand, 7, -1, true, 0, 0xd08},
                      CodeCase{"frompile8", gtSkat, mkToHand, 8, -1, true, 0, 0x60},
                      CodeCase{"dealt", gtSkat, mkToHand, 11, -2, true, 4, 0x201 + 1},
                      CodeCase{"war", gtWar, mkToHand, 11, -2, true, 0, 0x2020},
                      CodeCase{"blackjack", gtBlackjack, mkToHand, 11, -2, true, 0, 0x2021},
                      CodeCase{"noarc", gtSkat, mkPlay, 1, 12, false, 0, 0},
                      CodeCase{"humantostock", gtSkat, mkPlay, 1, 11, true, 0, 0x161},
                      CodeCase{"tostock", gtMaumau, mkPlay, 3, 11, true, 0, 0x8c89},
                      CodeCase{"humanplays", gtSkat, mkPlay, 1, 12, true, 0, 0x1071},
                      CodeCase{"humanplaysdezod", gtRomme, mkPlay, 1, 12, true, 0, 0x3091},
                      CodeCase{"opponentplays", gtMaumau, mkPlay, 2, 12, true, 0, 0x1471},
                      CodeCase{"heartspile", gtHearts, mkPlay, 12, 16, true, 0, 0x2020}),
    [](const ::testing::TestParamInfo<CodeCase>& i) { return std::string(i.param.name); });

TEST_F(Moves, SkatOpponentLeadsAndFollowsWithTheLoopOnlyOnAFullTrick) {
  game(gtSkat);
  // Returns what the random part adds to the given base. Reseeding on each call makes both draws
  // start from the same random state.
  const auto extra = [](int32_t base) {
    rndseed(5);
    const TFlightChoice c = flightchoice(2, 12, true, mkPlay, 0);
    EXPECT_EQ(c.stage, 1);
    return c.flightcode - base;
  };
  EXPECT_TRUE(std::set<int32_t>({0, 1, 0x80, 0x81}).count(extra(0x1471)));
  shell::spieler[12].anz = 1;
  // With a card already on stack 12 the base rises by 0x8080. The two sets cannot be confused,
  // since 0x1471 with its largest addition is only 0x14f2.
  EXPECT_TRUE(std::set<int32_t>({0, 1, 0x80, 0x81}).count(extra(0x94f1)));
}

TEST_F(Moves, ACardToTheTrickShowsOnTheDisplayStackAtOnce) {
  game(gtMaumau);
  fill(1, 3);
  // With -1 as the third argument the card still ends on stack 12. The display stack 14 takes the
  // code at the start, before the flight lands.
  playtotrick(1, 2, -1, 0);
  EXPECT_EQ(shell::spieler[14].anz, 1);
  EXPECT_TRUE(samecard(shell::spieler[14].k[1].code, shell::spieler[1].k[2].code));
  EXPECT_EQ(shell::aStatus, asAnimation);
  settle();
  EXPECT_EQ(codes(1), "1.1 1.3");
  EXPECT_EQ(codes(12), "1.2");
  // Empty text means that the live hands and their shadows agree again once the gap in the hand is
  // closed.
  EXPECT_EQ(shadowdiffers(), "");
}

// The hand descends on purpose, so the result shows the direction of the scan. 5.1 ranks above the
// top card 2.1 at once and gets place 5; 1.1 ranks below all four and runs down to place 1. An
// empty hand gives 1.
TEST_F(Moves, SortIntoScansFromTheTop) {
  TSpieler s;
  EXPECT_EQ(sortinto(s, makecard(5, 1), true), 1);
  const THand h = cards("8.1 6.1 4.1 2.1");
  s.anz = h.anz;
  for (int i = 1; i <= h.anz; ++i) s.k[i].code = h.k[i];
  EXPECT_EQ(sortinto(s, makecard(5, 1), true), 5);
  EXPECT_EQ(sortinto(s, makecard(1, 1), true), 1);
  EXPECT_EQ(sortinto(s, makecard(3, 1), true), 5);
}

// With a count of 0 no card is drawn, yet each of the four hand cards flies to its place in the
// shadow hand, and the source stays as it was.
TEST_F(Moves, GetHandWithoutCardsReLaysTheHand) {
  game(gtMaumau);
  fill(2, 4);
  fill(11, 3);
  gethand(2, 0, 0, 0, 11, 0);
  EXPECT_EQ(shell::movecount, 4);
  EXPECT_EQ(shell::shadowstack[2].anz, 4);
  settle();
  EXPECT_EQ(codes(2), "1.1 1.2 1.3 1.4");
  EXPECT_EQ(codes(11), "1.1 1.2 1.3");
  EXPECT_FLOAT_EQ(shell::spieler[2].k[3].place.at.x, shell::shadowstack[2].k[3].place.at.x);
}

// The same kind of call with a count of 0, but stack 11 is empty. This is reported once, and the
// hand still comes out unharmed.
TEST_F(Moves, GetHandFromAnEmptySourceReportsAndGoesOn) {
  game(gtMaumau);
  fill(1, 2);
  const auto shown = expectmessages([] { gethand(1, 0, 0, 0, 11, 0); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Error in gethand.sortinto, spni:1 geti:0 sub:0");
  settle();
  EXPECT_EQ(codes(1), "1.1 1.2");
}

TEST_F(Moves, GetHandTakesNoMoreThanTheSourceHolds) {
  game(gtMaumau);
  fill(2, 2);
  lay(11, "5.1 5.2 5.3");
  // Five are asked for and three are there, so the hand ends with 2 + 3 = 5 cards, not 7.
  gethand(2, 5, 0, 0, 11, 0);
  settle();
  EXPECT_EQ(shell::spieler[2].anz, 5);
  EXPECT_EQ(shell::spieler[11].anz, 0);
  EXPECT_EQ(shadowdiffers(), "");
}

TEST_F(Moves, DrawingOutOfAnotherHandClosesItsGap) {
  game(gtOldMaid);
  fill(1, 2);
  fill(2, 4);
  const Multiset before = cardsontable();
  // Seat 1 draws card 2 from the hand of seat 2. The cards behind it move up, so the last move to
  // wait for belongs to card 4 and not to the drawn card.
  gethand(1, 1, 0, 0, 2, 2);
  EXPECT_EQ(cg->gs.lastmovestack, 2);
  EXPECT_EQ(cg->gs.pendingmove, 3);
  EXPECT_EQ(cg->gs.lastmoveindex, 4) << "the last card started";
  settle();
  EXPECT_EQ(shell::movecount, 0);
  EXPECT_EQ(shell::spieler[2].anz, 3);
  EXPECT_EQ(codes(2), "1.1 1.3 1.4");
  EXPECT_EQ(shell::spieler[1].anz, 3);
  EXPECT_EQ(cardsontable(), before);
}

// The source keeps a hole while the card flies. pendingmove is 3 until the arrival of the recorded
// card, which closes the hole and sets it back to 0.
TEST_F(Moves, MoveCardSetLastCompactsTheSourceOnArrival) {
  game(gtMaumau);
  lay(15, "1.1 2.2 3.3");
  movecardsetlast(15, 2, 12, 1, false, fmNormal, mkTransfer, 0, 0);
  EXPECT_EQ(cg->gs.lastmovestack, 15);
  EXPECT_EQ(cg->gs.lastmoveindex, 2);
  EXPECT_EQ(cg->gs.pendingmove, 3);
  settle();
  EXPECT_EQ(cg->gs.pendingmove, 0);
  EXPECT_EQ(codes(15), "1.1 3.3") << "the hole is gone and the top card kept";
  EXPECT_EQ(cardtable::lastarrived.fromstack, 15);
  EXPECT_EQ(cardtable::lastarrived.tostack, 12);
}

// The last place moves to the front and the others shift by one: 1 2 3 4 becomes 4 1 2 3. Stack 1
// is left as it is.
TEST_F(Moves, RotatePlacesShiftsThePlacesBetween) {
  for (int i = 1; i <= 4; ++i) shell::spieler[5].k[i].place.at.x = float(i);
  rotateplaces(5, 1, 4);
  EXPECT_EQ(shell::spieler[5].k[1].place.at.x, 4);
  EXPECT_EQ(shell::spieler[5].k[2].place.at.x, 1);
  EXPECT_EQ(shell::spieler[5].k[4].place.at.x, 3);
  for (int i = 1; i <= 4; ++i) shell::spieler[1].k[i].place.at.x = float(i);
  rotateplaces(1, 1, 4);
  EXPECT_EQ(shell::spieler[1].k[1].place.at.x, 1);
}

// A resting stack reports base, a sliding one current. An id of 21 shows a message and leaves the
// caller's placement alone, while 0 throws.
TEST_F(Moves, PlayerPositionOfStacks) {
  shell::spieler[3].base.x = 5;
  shell::spieler[3].current.x = 9;
  TPlacement p;
  tsr_getplayerpos(3, 1, p);
  EXPECT_EQ(p.x, 5);
  shell::spieler[3].sliding = 1;
  tsr_getplayerpos(3, 1, p);
  EXPECT_EQ(p.x, 9);
  p.x = 77;
  const auto shown = expectmessages([&] { tsr_getplayerpos(21, 1, p); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "tsr_getplayerpos:illegal playerid");
  EXPECT_EQ(p.x, 77);
  EXPECT_THROW(tsr_getplayerpos(0, 1, p), platform::ERangeError);
}

// Index 0 clears the caller's old flight data instead of reading a card. A negative stack reads
// the shadow: the live card 1 of stack 4 is moving, so reading that one would give 1.
TEST_F(Moves, CardAtZeroIsAnEmptyEndPoint) {
  shell::spieler[4].k[1].flight.moving = 1;
  TTableCard c;
  c.flight.flightcode = 5;
  cardat(4, 0, false, c);
  EXPECT_EQ(c.flight.flightcode, 0);
  EXPECT_EQ(c.flight.moving, 0);
  cardat(-4, 1, true, c);
  EXPECT_EQ(c.flight.moving, 0) << "the shadow's card";
}

} // namespace
