/*
 * Starts flights with movecard, gethand or playtotrick and steps them frame by frame to check
 * their timing, their landings and what is reported about them. The tests share the global stacks,
 * the count of running moves and the list of arrivals. Stepping with animframe alone leaves
 * finished moves in arrivedmoves, while frame and settle also put the cards into their stacks. A
 * negative stack number means the shadow of a hand: re-sorted cards fly towards the shadow's slots
 * and end up in the live hand. Lifts, sliding stacks and the choice of landing sounds are checked
 * apart from the moves.
 */
#include <cmath>
#include <set>

#include "cardtable/skat_1.h"
#include "cardtable/tablerules.h"
#include "movefixture.h"

using namespace cardtable;
using namespace cardtest;
using namespace controller;

namespace {

class Animation : public MoveTest {};

// Three packs dealt in three rounds to four hands; each round re-sorts the cards already held.
TEST_F(Animation, ThreePackDealThroughTheSortingPathLandsEveryCard) {
  game(gtMaumau);
  cg->packcount = 3;
  tablelayout(true);
  TSpieler& stock = shell::spieler[11];
  stock.anz = makedeck52();
  ASSERT_EQ(stock.anz, 156);
  const Multiset before = cardsontable();

  for (int round = 1; round <= 3; ++round) {
    // Each seat draws 13 cards, and the offsets 0, 13, 26 and 39 keep the four draws from claiming
    // the same stock cards. A round takes 52, so three rounds use up the 156.
    for (int p = 1; p <= 4; ++p) gethand(p, 13, 13 * (p - 1), 0.02f * float(p - 1), 11, 0);
    int frames = 0;
    while (shell::movecount > 0 && frames < 2000) {
      frame();
      ++frames;
      ASSERT_EQ(cardsontable(), before) << "round " << round << ", frame " << frames;
    }
    // The loop stops once no move is running; after one more frame no arrival may be left in the
    // list either.
    frame();
    ASSERT_EQ(shell::movecount, 0) << "round " << round;
    EXPECT_EQ(shell::arrivedmoves.anz, 0);
    EXPECT_EQ(shadowdiffers(), "") << "round " << round;
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(shell::spieler[p].anz, 13 * round);
  }
  EXPECT_EQ(stock.anz, 0);
  EXPECT_EQ(cardsontable(), before);
  // The human's hand is sorted by value, highest first.
  const TSpieler& h = shell::spieler[1];
  // Equal neighbours are allowed, because three packs hold each card three times.
  for (int i = 1; i < h.anz; ++i) EXPECT_GE(prlwert(h.k[i].code), prlwert(h.k[i + 1].code)) << "slot " << i;
  // Every card rests at its place in the fan.
  for (int i = 1; i <= h.anz; ++i) {
    EXPECT_EQ(h.k[i].flight.moving, 0);
    EXPECT_FLOAT_EQ(h.k[i].place.at.x, shell::shadowstack[1].k[i].place.at.x);
  }

  // A concealed Skat opponent plays: the card leaves some slot of the fan and reaches the trick.
  game(gtSkat);
  const TCard chosen = shell::spieler[2].k[5].code;
  rndseed(3);
  // The returned slot is where the flight starts, which for a concealed hand need not be the
  // requested 5. The chosen value must be found in that slot.
  const int32_t from = playtotrick(2, 5, 12, 0);
  EXPECT_EQ(shell::spieler[2].k[from].code.t, chosen.t);
  EXPECT_EQ(shell::spieler[14].k[1].code.t, chosen.t) << "the display shows the card from the start";
  settle();
  EXPECT_EQ(shell::movecount, 0);
  EXPECT_EQ(shell::spieler[2].anz, 38);
  ASSERT_EQ(shell::spieler[12].anz, 1);
  EXPECT_TRUE(samecard(shell::spieler[12].k[1].code, chosen));
  EXPECT_EQ(cardsontable(), before);
  EXPECT_EQ(shadowdiffers(), "");
}

TEST_F(Animation, ConcealedHandsPlayFromRandomSlotsTheHumanFromItsOwn) {
  game(gtSkat);
  fill(1, 10);
  fill(2, 10);
  std::set<int32_t> slots;
  for (int seed = 1; seed <= 12; ++seed) {
    rndseed(uint32_t(seed));
    slots.insert(playtotrick(2, 4, 12, 0));
    shell::movecount = 0;
    static const TSpieler empty;
    // The play has changed the hand, so each seed starts from a cleared stack with the same ten
    // cards. Clearing also wipes nr, which is set again.
    shell::spieler[2] = empty;
    shell::spieler[2].nr = 2;
    fill(2, 10);
  }
  EXPECT_GT(slots.size(), 3u);
  EXPECT_EQ(playtotrick(1, 4, 12, 0), 4);
}

TEST_F(Animation, SpeedFifteenAtThirtyFramesLandsAfterTwentyFrames) {
  game(gtMaumau);
  shell::envparam.cardspeed = 15;
  fill(11, 5);
  movecard(11, 5, 12, 1, true, fmFromStock, mkOntoPile, 0, 0, 0);
  int frames = 0;
  while (shell::movecount > 0 && frames < 100) {
    animframe();
    ++frames;
  }
  // Progress grows by speed / 300 in each frame at this rate: 15 / 300 = 0.05, and 1 / 0.05 gives
  // 20 frames.
  EXPECT_EQ(frames, 20);
}

TEST_F(Animation, TheFrameRateBeforeTheFirstSampleIsNotADivisionByZero) {
  shell::fixedfps = 0; // no form, no frame rate yet
  fill(11, 2);
  movecard(11, 2, 12, 1, true, fmFromStock, mkOntoPile, 0, 0, 0);
  animframe();
  // A step that is infinite or not a number would spread into the flight's coordinates, so both
  // the step and the position are checked.
  EXPECT_TRUE(std::isfinite(framestep));
  EXPECT_GT(framestep, 0);
  const TFlight& f = shell::spieler[11].k[2].flight;
  EXPECT_TRUE(std::isfinite(f.fx) && std::isfinite(f.fz));
}

TEST_F(Animation, StartDelayHoldsTheCardAndProgressThenStartsFromZero) {
  game(gtMaumau);
  shell::envparam.cardspeed = 10;
  fill(11, 3);
  movecard(11, 3, 12, 1, true, fmFromStock, mkOntoPile, 0.05f, 0, 0);
  const TFlight& f = shell::spieler[11].k[3].flight;
  int waited = 0;
  // A frame takes 10 / 300 = 0.033 off the delay, so 0.05 is used up in the second one. The part
  // left over from that frame is not credited to the progress, which is still 0.
  while (f.startdelay > 0 && waited < 100) {
    animframe();
    ++waited;
    EXPECT_EQ(f.progress, 0);
  }
  EXPECT_EQ(waited, 2); // 0.05 at 10/300 per frame
  EXPECT_EQ(f.started, 0);
  animframe();
  EXPECT_EQ(f.started, 1);
  EXPECT_NEAR(f.progress, 10.0f / 300, 1e-6);
}

TEST_F(Animation, EndDelayHoldsAtTheTargetAndReportsOnlyAfterwards) {
  game(gtMaumau);
  shell::envparam.cardspeed = 30;
  fill(11, 3);
  movecard(11, 3, 12, 1, true, fmFromStock, mkOntoPile, 0, 0, 0.2f);
  const TFlight& f = shell::spieler[11].k[3].flight;
  // At speed 30 a frame adds 0.1, so ten frames reach the target, where progress is held just
  // below 1. The end delay of 0.2 then lasts two more frames, and the twelfth reports the arrival.
  for (int i = 0; i < 10; ++i) animframe();
  EXPECT_FLOAT_EQ(f.progress, 0.99998f);
  EXPECT_EQ(shell::arrivedmoves.anz, 0);
  EXPECT_EQ(shell::movecount, 1);
  animframe();
  EXPECT_EQ(shell::arrivedmoves.anz, 0) << "still holding";
  animframe();
  EXPECT_EQ(shell::arrivedmoves.anz, 1);
  settle();
  EXPECT_EQ(shell::spieler[12].anz, 1);
}

TEST_F(Animation, ArrivalsAreReportedWithAbsoluteStacks) {
  game(gtMaumau);
  fill(11, 4);
  fill(1, 2);
  // Drawing one card also re-sorts the two already held, which makes three arrivals. The re-sorts
  // aim at the shadow, yet they must be reported with positive stack numbers.
  gethand(1, 1, 0, 0, 11, 0);
  while (shell::movecount > 0) animframe();
  ASSERT_EQ(shell::arrivedmoves.anz, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_GT(shell::arrivedmoves.k[i].tostack, 0);
    EXPECT_GT(shell::arrivedmoves.k[i].fromstack, 0);
  }
  int drawn = 0;
  for (int i = 1; i <= 3; ++i)
    if (shell::arrivedmoves.k[i].kind == mkToHand) {
      ++drawn;
      EXPECT_EQ(shell::arrivedmoves.k[i].fromstack, 11);
      EXPECT_EQ(shell::arrivedmoves.k[i].tostack, 1);
    }
  EXPECT_EQ(drawn, 1);
}

// Landing by move kind: what the target and source slots hold afterwards.
struct LandingCase {
  const char* name;
  TGameType game;
  uint8_t kind;
  int32_t fromstack, fromindex, tostack, toindex;
  const char* from, *to;     // stacks before (codes by slot)
  const char* fromafter, *toafter;
};

class Landing : public MoveTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, TargetAndSourceTakeTheCardAsTheKindSays) {
  const LandingCase& c = GetParam();
  game(c.game);
  lay(c.fromstack, c.from);
  // When source and target are one stack, laying the second text would overwrite the first.
  if (c.tostack != c.fromstack) lay(c.tostack, c.to);
  movecard(c.fromstack, c.fromindex, c.tostack, c.toindex, false, fmNormal, c.kind, 0, 0, 0);
  settle();
  EXPECT_EQ(shell::movecount, 0);
  EXPECT_EQ(codes(c.fromstack), c.fromafter);
  if (c.tostack != c.fromstack) {
    EXPECT_EQ(codes(c.tostack), c.toafter);
  }
}

// The face row copies the card: 2.2 replaces 3.3 in the target and stays in the source as well.
// The transfer row takes it out of the source, and kind 9 changes neither stack. The tohand row
// looks only at the shadow, stack -1; the live hand is checked in the test that follows.
INSTANTIATE_TEST_SUITE_P(
    ByKind, Landing,
    ::testing::Values(
        LandingCase{"face", gtMaumau, mkFace, 11, 2, 12, 1, "1.1 2.2", "3.3", "1.1 2.2", "2.2"},
        LandingCase{"transfer", gtMaumau, mkTransfer, 15, 2, 16, 2, "1.1 2.2", "3.3", "1.1", "3.3 2.2"},
        LandingCase{"playfromstock", gtMaumau, mkPlay, 11, 2, 12, 2, "1.1 2.2", "3.3", "1.1", "3.3 2.2"},
        LandingCase{"ontopile", gtMaumau, mkOntoPile, 11, 1, 13, 1, "4.4", "", "", "4.4"},
        LandingCase{"tohand", gtMaumau, mkToHand, 11, 2, -1, 1, "1.1 2.2", "", "1.1", ""},
        LandingCase{"fixed20", gtSchnapsen, mkFixed20, 11, 1, 11, 1, "1.1", "", "1.1", ""},
        LandingCase{"other", gtMaumau, 9, 11, 1, 12, 1, "1.1", "2.2", "1.1", "2.2"}),
    [](const ::testing::TestParamInfo<LandingCase>& i) { return std::string(i.param.name); });

TEST_F(Animation, KindThreeIntoTheShadowFillsTheLiveHand) {
  game(gtMaumau);
  lay(11, "1.1 2.2");
  shell::shadowstack[1].anz = 1;
  // An x that stands out, to show that the live slot takes its place from the shadow slot along
  // with the card.
  shell::shadowstack[1].k[1].place.at.x = 123;
  movecard(11, 2, -1, 1, true, fmNormal, mkToHand, 0, 0, 0);
  settle();
  EXPECT_EQ(codes(1), "2.2");
  EXPECT_EQ(shell::spieler[1].k[1].place.at.x, 123);
  EXPECT_EQ(codes(11), "1.1");
}

TEST_F(Animation, TwoCardsExchangedThroughTheShadowBothLand) {
  game(gtMaumau);
  lay(1, "1.1 2.2 3.3");
  lay(-1, "1.1 3.3 2.2");
  // The two flights cross, 2 to 3 and 3 to 2, so the first landing must not destroy the card that
  // the second still has to deliver.
  movecard(1, 2, -1, 3, false, fmNormal, mkResort, 0, 0, 0);
  movecard(1, 3, -1, 2, false, fmNormal, mkResort, 0, 0, 0);
  settle();
  EXPECT_EQ(codes(1), "1.1 3.3 2.2");
}

// Landings in the human's hand show that slot's focus button; in Mau Mau a re-sorted card's
// button is enabled only when it may go on the discard pile.
TEST_F(Animation, HandSlotButtonsFollowLandingsInTheHumansHand) {
  // The host is global and gets a lambda that refers to the local list of buttons, so it has to be
  // put back before this test returns.
  const cardtable::TTableHost saved = cardtable::tablehost;
  std::vector<std::pair<int32_t, bool>> buttons;
  cardtable::tablehost.handslotbutton = [&](int32_t slot, bool enabled) { buttons.push_back({slot, enabled}); };
  // Static, so that the rules lambda can return a reference to it without capturing anything.
  static cardtable::TTableRules samesuit;
  samesuit.canplayon = [](const TCard& card, const TCard& top, bool) { return card.f == top.f; };
  samesuit.flights.playablebuttons = true; // as Mau-Mau's row
  cardtable::tablehost.rules = [](TGameType) -> const cardtable::TTableRules& { return samesuit; };
  game(gtMaumau);
  lay(12, "4.2");
  lay(1, "1.1 2.2 3.3");
  lay(-1, "1.1 3.3 2.2");
  movecard(1, 2, -1, 3, false, fmNormal, mkResort, 0, 0, 0);
  movecard(1, 3, -1, 2, false, fmNormal, mkResort, 0, 0, 0);
  settle();
  // The pile shows 4.2. The first landing brings 2.2, of the same suit, to slot 3 and enables it;
  // the second brings 3.3 to slot 2 and does not.
  EXPECT_EQ(buttons, (std::vector<std::pair<int32_t, bool>>{{3, true}, {2, false}}));

  buttons.clear();
  lay(11, "5.1");
  lay(-1, "1.1 3.3 2.2 5.1");
  movecard(11, 1, -1, 4, true, fmNormal, mkToHand, 0, 0, 0);
  settle();
  // 5.1 does not match the suit of 4.2 either, but a drawn card gets an enabled button: the rule
  // is asked for re-sorted cards only.
  EXPECT_EQ(buttons, (std::vector<std::pair<int32_t, bool>>{{4, true}}));
  cardtable::tablehost = saved;
}

TEST_F(Animation, WhenTwelveRunsEmptyTheSingleCardOfThirteenFollows) {
  game(gtMaumau);
  lay(12, "1.1");
  lay(13, "5.2");
  // Only the card of stack 12 is given a move. The one in 13 has to follow by itself once 12 is
  // empty.
  movecard(12, 1, 15, 1, false, fmNormal, mkTransfer, 0, 0, 0);
  settle();
  EXPECT_EQ(codes(12), "5.2");
  EXPECT_EQ(codes(13), "");
  EXPECT_EQ(codes(15), "1.1");
}

TEST_F(Animation, CardAIHearsOfMovesBetweenStacksNotOfResorts) {
  game(gtHearts);
  auto made = std::make_unique<RecordingAI>();
  // Taken before the pointer is handed over, since made can't be used to reach the object after
  // the move.
  RecordingAI& ai = *made;
  addCardAI(std::move(made));
  lay(1, "1.1 2.2 3.3");
  lay(-1, "2.2 1.1 3.3");
  movecard(1, 1, -1, 2, false, fmNormal, mkResort, 0, 0, 0);
  movecard(1, 2, -1, 1, false, fmNormal, mkResort, 0, 0, 0);
  settle();
  EXPECT_TRUE(ai.told.empty());
  shell::tablestackcount = 6;
  lay(11, "4.4");
  movecard(11, 1, 12, 1, true, fmFromStock, mkOntoPile, 0, 0, 0);
  settle();
  ASSERT_EQ(ai.told.size(), 1u);
  EXPECT_EQ(ai.told[0].from, 11);
  EXPECT_EQ(ai.told[0].to, 12);
  EXPECT_TRUE(samecard(ai.told[0].code, makecard(4, 4)));
}

TEST_F(Animation, ShuffleSpreadsTheStockAndClosesIt) {
  game(gtMaumau);
  fill(11, 9);
  // Each card flies from its slot back to the same slot, so nine arrivals are due and the order
  // must not change. The spread shows only on the way, which is why the widest x is collected over
  // the frames.
  for (int i = 1; i <= 9; ++i) movecard(11, i, 11, i, false, fmShuffle, mkTake, 0, 0, 0);
  for (int i = 1; i <= 9; ++i) shell::spieler[11].k[i].flight.swing = 0;
  float widest = 0;
  int frames = 0;
  while (shell::movecount > 0 && frames < 500) {
    animframe();
    ++frames;
    for (int i = 1; i <= 9; ++i) widest = std::max(widest, std::abs(shell::spieler[11].k[i].flight.fx));
  }
  EXPECT_EQ(shell::movecount, 0);
  EXPECT_GT(widest, 100);
  EXPECT_EQ(shell::arrivedmoves.anz, 9);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(shell::spieler[11].k[i].flight.fx, 0);
  EXPECT_EQ(codes(11), "1.1 1.2 1.3 1.4 2.1 2.2 2.3 2.4 3.1");
}

TEST_F(Animation, SlidingStackReachesItsTargetAndItsShadowFollows) {
  TSpieler& s = shell::spieler[3];
  s.base = {0, 0, 0, 0, 0, 0};
  slidestack(TPlacement{100, 50, 0, 90, 0, 0}, 3, 7);
  // After a single frame current lies between start and target, and the shadow has the same x.
  // When sliding has gone back to 0, base must hold the target in both.
  animframe();
  EXPECT_GT(s.current.x, 0);
  EXPECT_LT(s.current.x, 100);
  EXPECT_EQ(shell::shadowstack[3].current.x, s.current.x);
  for (int i = 0; i < 100 && s.sliding; ++i) animframe();
  EXPECT_EQ(s.sliding, 0);
  EXPECT_FLOAT_EQ(s.base.x, 100);
  EXPECT_FLOAT_EQ(s.base.a, 90);
  EXPECT_FLOAT_EQ(shell::shadowstack[3].base.x, 100);
}

TEST_F(Animation, LiftRaisesHoversAndLowersToRest) {
  game(gtMaumau);
  fill(1, 3);
  TFlight& f = shell::spieler[1].k[2].flight;
  liftcard(f, 0, 1, 2);
  for (int i = 0; i < 10; ++i) animframe();
  EXPECT_EQ(f.liftstate, 2);
  EXPECT_FLOAT_EQ(f.fy, -40);
  const float w = f.wobble;
  animframe();
  EXPECT_GT(f.wobble, w);
  // The second argument chooses the direction: 0 raises the card to the hover of state 2, where it
  // wobbles, and 1 lowers it to height 0. The flight stays in lift mode even when it is down.
  liftcard(f, 1, 1, 2);
  EXPECT_EQ(f.liftms, 100);
  for (int i = 0; i < 10; ++i) animframe();
  EXPECT_FLOAT_EQ(f.fy, 0);
  EXPECT_EQ(f.mode, fmLift);
  EXPECT_EQ(shell::movecount, 0) << "lifts are no moves";
  // A stock card lifts along z.
  fill(11, 2);
  liftcard(shell::spieler[11].k[2].flight, 0, 11, 2);
  for (int i = 0; i < 10; ++i) animframe();
  EXPECT_FLOAT_EQ(shell::spieler[11].k[2].flight.fz, 40);
}

} // namespace

namespace {

struct SoundCase {
  TGameType game;
  int32_t fromstack, tostack, toindex;
  bool sounds;
};

class LandingSound : public MoveTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(LandingSound, OnlyTableTargetsOtherThanTheSourceSound) {
  const SoundCase& c = GetParam();
  game(c.game);
  EXPECT_EQ(landingsounds(c.fromstack, c.tostack, c.toindex), c.sounds);
}

// The target slot can decide as well: in Schwimmen a card from 15 to 12 is silent at slot 2 and
// sounds at slot 4. In Blackjack a card from 12 to 11 is silent at slot 2 and sounds at 3, while
// gt17und4 already sounds at slot 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, LandingSound,
    ::testing::Values(SoundCase{gtSkat, 1, 12, 1, true}, SoundCase{gtSkat, 11, -1, 1, false},
                      SoundCase{gtSkat, 11, 6, 1, false}, SoundCase{gtSkat, 12, 12, 2, false},
                      SoundCase{gtSkat, 12, 7, 3, true}, SoundCase{gtSchwimmen, 1, 16, 1, false},
                      SoundCase{gtSchwimmen, 15, 12, 2, false}, SoundCase{gtSchwimmen, 15, 12, 4, true},
                      SoundCase{gtSchwimmen, 1, 15, 5, true}, SoundCase{gtBlackjack, 13, 12, 1, false},
                      SoundCase{gtBlackjack, 12, 13, 1, false}, SoundCase{gtBlackjack, 12, 11, 2, false},
                      SoundCase{gtBlackjack, 12, 11, 3, true}, SoundCase{gt17und4, 12, 11, 1, true}));

} // namespace
