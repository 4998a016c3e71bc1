// The game-unit table as the card table and the framework see it: a unit written here registers
// itself and is asked by the table, and one reset clears the whole world.
#include "cardfixture.h"
#include "cardtable/animation.h"
#include "cardtable/flightpaths.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/picking.h"
#include "cardtable/skat_1.h"
#include "controller/gameunit.h"
#include "controller/k12.h"
#include "controller/world.h"
#include "framework/host.h"
#include "games/gameunits.h"

using namespace cardtable;
using namespace cardtest;
using namespace controller;

namespace {

// A game of this test only: seat 3 shows its hand, Hearts may not be played, a card goes only on
// a card of its own suit, and the table layout and flights are its own.
struct TestGame {
  static inline int layouts = 0;
  static TGameUnit unit() {
    TGameUnit u;
    u.table.isopenhand = [](int32_t seat) { return seat == 3; };
    u.table.canplaycard = [](const TTableCard& c) { return c.code.f != 3; };
    u.table.canplayon = [](const TCard& c, const TCard& t, bool) { return c.f == t.f; };
    u.table.tablelayout = [] { ++layouts; };
    u.table.speedfactor = [] { return 2.0f; };
    u.look.tallglyphs = true;
    return u;
  }
};

class GameUnits : public CardTest {
protected:
  static constexpr TGameType slot = gtJass; // the row the test game borrows
  void SetUp() override {
    CardTest::SetUp();
    saved = gameunit(slot);
    registergameunit(slot, TestGame::unit());
    TestGame::layouts = 0;
    game(slot);
  }
  void TearDown() override {
    registergameunit(slot, saved);
    renderstate = 0;
    CardTest::TearDown();
  }
  TGameUnit saved;
};

TEST_F(GameUnits, TheTableAsksTheRegisteredUnit) {
  EXPECT_TRUE(isopenhand(3));
  EXPECT_FALSE(isopenhand(2));
  renderstate = 2; // the shadow pass never shows a hand, whatever the game says
  EXPECT_FALSE(isopenhand(3));
  renderstate = 0;

  TTableCard heart, club;
  heart.code = makecard(5, 3);
  club.code = makecard(5, 1);
  cg->gs.bl.handinput = 1;
  EXPECT_FALSE(canplaycard(heart));
  EXPECT_TRUE(canplaycard(club));
  EXPECT_TRUE(canplayon(club.code, makecard(2, 1), false));
  EXPECT_FALSE(canplayon(club.code, makecard(2, 4), false));
  cg->gs.bl.handinput = 0; // without a prompt for hand cards the table allows nothing
  EXPECT_FALSE(canplaycard(club));

  tablelayout(false);
  EXPECT_EQ(TestGame::layouts, 1);
  const float ownspeed = flightspeed(11, 1, fmNormal);
  registergameunit(slot, saved);
  EXPECT_FLOAT_EQ(ownspeed, 2 * flightspeed(11, 1, fmNormal));
}

TEST_F(GameUnits, TheTableLaysOutAsTheLayoutRowSays) {
  tablelayout(false);
  const TPlacement heap = shell::spieler[13].base;
  EXPECT_FALSE(isfacedownpile(8));
  EXPECT_FLOAT_EQ(stockheight(10), 20);

  TGameUnit u = TestGame::unit();
  u.table.layout.stackshift[tvFlat][13] = {10, 0, -50, 0, 0, 0};
  u.table.layout.stackshift[tvTop][13] = {0, 0, 500, 0, 0, 0}; // another view's shift is not this one's
  u.table.layout.facedowntaken = true;
  u.table.layout.stockstep = [] { return 3.0; };
  registergameunit(slot, u);
  tablelayout(false);
  EXPECT_FLOAT_EQ(shell::spieler[13].base.x, heap.x + 10);
  EXPECT_FLOAT_EQ(shell::spieler[13].base.z, heap.z - 50);
  EXPECT_TRUE(isfacedownpile(8));
  EXPECT_FALSE(isfacedownpile(12));
  EXPECT_FLOAT_EQ(stockheight(10), 30);
}

TEST_F(GameUnits, CardsMoveAsTheMoveRowSays) {
  EXPECT_NE(flightchoice(11, -2, true, mkToHand, 0).flightcode, 0x2021);
  EXPECT_EQ(flightchoice(1, 12, true, mkPlay, 0).flightcode, 0x1071);

  TGameUnit u = TestGame::unit();
  u.table.moves.tohand = 0x2021;
  u.table.moves.fromhand = 0x3091;
  u.table.moves.highestrank = 8; // a deck up to the Ace of a 32-card pack
  registergameunit(slot, u);
  EXPECT_EQ(flightchoice(11, -2, true, mkToHand, 0).flightcode, 0x2021);
  EXPECT_EQ(flightchoice(1, 12, true, mkPlay, 0).flightcode, 0x3091);
  for (int s : {2, 11}) shell::spieler[s].nr = shell::shadowstack[s].nr = s;
  shell::spieler[11].anz = 1;
  shell::spieler[11].k[1].code = makecard(9, 1);
  const auto shown = expectmessages([] { gethand(2, 1, 0, 0, 11, 0); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "getcardtyp fehler");
}

TEST_F(GameUnits, CardsFlyAsTheFlightRowSays) {
  const auto height = [] { // of a card from the stock onto the trick, half way
    TTableCard S, T;
    TFlight f;
    f.flightcode = 0x2020;
    f.fromstack = 11, f.tostack = 12, f.fromindex = f.toindex = 1;
    flightshape(f, 0.5f, mkPlay, S, T);
    return f.fz;
  };
  const float common = height();
  EXPECT_TRUE(landingsounds(1, 12, 1));

  TGameUnit u = TestGame::unit();
  u.table.flights.trickarc = 85;
  u.table.flights.landingsound = [](int32_t, int32_t tostack, int32_t) { return tostack != 12; };
  registergameunit(slot, u);
  EXPECT_NEAR(common - height(), 500 - 85, 1e-3);
  EXPECT_FALSE(landingsounds(1, 12, 1));
  EXPECT_TRUE(landingsounds(1, 13, 1));
  EXPECT_FALSE(landingsounds(1, 1, 1)); // the table's own rule comes first
}

TEST_F(GameUnits, ListsAndPicksFollowTheirRows) {
  THand h = cards("1.1 2.2 3.1");
  h.seatbytes[1] = 7;
  const uint32_t names[] = {150, 2405}; // a meld card and a card of the stock
  const auto kept = [&] {
    THand k = h;
    handkeepf(k, 1);
    return k.anz;
  };
  const auto clearedbyte = [&] {
    THand c = h;
    handclear(c);
    return c.seatbytes[1];
  };
  EXPECT_EQ(kept(), 2);
  EXPECT_EQ(clearedbyte(), 0);
  EXPECT_EQ(choosehit(names, 2, true), 2405);

  TGameUnit u = TestGame::unit();
  u.table.hands.anysuitfollows = true;
  u.table.hands.keepseatbytes = true;
  u.table.picks.meldhitsfirst = true;
  registergameunit(slot, u);
  EXPECT_EQ(kept(), 3);
  EXPECT_EQ(clearedbyte(), 7);
  EXPECT_EQ(choosehit(names, 2, true), 150);
}

TEST_F(GameUnits, TheFrameworkDrawsWithTheRunningGamesLook) {
  EXPECT_TRUE(framework::host.gamelook().tallglyphs);
  game(gtNone);
  EXPECT_FALSE(framework::host.gamelook().tallglyphs);
}

TEST_F(GameUnits, NoneKeepsTheNeutralRowAndVariantsRunAsTheirGame) {
  registergameunit(gtNone, TestGame::unit());
  EXPECT_FALSE(gameunit(gtNone).table.isopenhand(3));
  EXPECT_EQ(gameunit(gtNone).look.tallglyphs, false);

  // 17 und 4 runs on the Blackjack rules but is played without chips and with the plain lists.
  EXPECT_TRUE(gameunit(gtBlackjack).table.chipgame);
  EXPECT_FALSE(gameunit(gt17und4).table.chipgame);
  EXPECT_EQ(gameunit(gt17und4).table.placestack, gameunit(gtBlackjack).table.placestack);
  EXPECT_EQ(gameunit(gtBlackjack).look.listcolumns, framework::lcBlackjack);
  EXPECT_EQ(gameunit(gt17und4).look.listcolumns, framework::lcNone);
  EXPECT_EQ(gameunit(gt17und4).dialog.arrows, daBet); // the bet arrows stay
  // Gin Rummy keeps Dezod's glyphs but not its score sheet.
  EXPECT_TRUE(gameunit(gtGinRummy).look.tallglyphs);
  EXPECT_EQ(gameunit(gtGinRummy).look.scorearrowgap, 26);
  EXPECT_EQ(gameunit(gtRomme).look.scorearrowgap, 10);
  // It asks through Dezod's in-game dialog.
  EXPECT_NE(gameunit(gtGinRummy).dialog.infobelow, nullptr);
  EXPECT_EQ(gameunit(gtGinRummy).dialog.keepstimer, gameunit(gtRomme).dialog.keepstimer);
}

// The per-frame step asks the games' step rows: which game records situations, answers for a left
// seat, sends the card itself, keeps its computer's stacks, pauses and rests its meld piles.
TEST_F(GameUnits, TheGamesFillTheirStepRows) {
  struct Case {
    TGameType game;
    bool situation, absent, card, keeps, pause, melds;
  };
  const Case cases[] = {
      {gtPoker, true, true, false, false, false, false},     {gtSkat, false, false, true, true, false, false},
      {gtRomme, false, false, true, false, false, true},     {gtCanasta, false, false, false, false, false, true},
      {gtDoppelkopf, false, false, false, false, true, false}, {gtSchafkopf, false, false, false, false, true, false},
      {gtMaumau, false, false, false, false, false, false},  {gtHearts, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.game));
    const TStepRules& r = gameunit(c.game).steps;
    EXPECT_EQ(r.recordssituation, c.situation);
    EXPECT_EQ(r.absentanswersfirst, c.absent);
    EXPECT_EQ(r.sendscardnotplace, c.card);
    EXPECT_EQ(r.aikeepsstacks, c.keeps);
    EXPECT_EQ(r.pausetick != nullptr, c.pause);
    EXPECT_EQ(r.meldsrest != nullptr, c.melds);
  }
  TTableRec gs;
  gs.schafkopf.setpausetick(77);
  EXPECT_EQ(gameunit(gtSchafkopf).steps.pausetick(gs), 77);
  EXPECT_TRUE(gameunit(gtRomme).steps.meldsrest(gs));
}

TEST_F(GameUnits, OneResetClearsTheWholeWorld) {
  Tk12Container melds;
  k12 = &melds;
  melds.pending = 1;
  spieler[5].anz = 3;
  shadowstack[2].anz = 4;
  movecount = 7;
  arrivedmoves.anz = 2;
  raisedcard = 4;
  cg->gs.phase = 6;
  cg->gametype = gtSkat;
  int runs = 0;
  addworldreset("test.counter", [&] { ++runs; });
  addworldreset("test.counter", [&] { runs += 10; }); // the same name replaces, never doubles

  resetworld();
  EXPECT_EQ(spieler[5].anz, 0);
  EXPECT_EQ(shadowstack[2].anz, 0);
  EXPECT_EQ(movecount, 0);
  EXPECT_EQ(arrivedmoves.anz, 0);
  EXPECT_EQ(raisedcard, 0);
  EXPECT_EQ(cg->gs.phase, 0);
  EXPECT_EQ(cg->gametype, gtNone);
  EXPECT_EQ(currentgame(), gtNone); // the table sees the same, reset game
  EXPECT_EQ(melds.pending, 0);
  EXPECT_EQ(meldtable, &melds);
  EXPECT_EQ(runs, 10);

  addworldreset("test.counter", [] {});
  k12 = nullptr;
  EXPECT_EQ(meldtable, nullptr);
}

TEST_F(GameUnits, RegisteringAgainChangesNothing) {
  const auto before = gameunit(gtSkat).look.listcolumns;
  games::registerallgames();
  registergameunit(slot, TestGame::unit());
  EXPECT_EQ(gameunit(gtSkat).look.listcolumns, before);
  EXPECT_TRUE(isopenhand(3));
}

} // namespace
