// The rows the games fill for the controller's start, panels, meld table and results, as the
// registered units hold them.
#include <gtest/gtest.h>

#include "controller/gameunit.h"
#include "games/casino/pokerstate.h"
#include "games/gameunits.h"

using namespace cardtable;
using namespace controller;

namespace {

class GameRows : public ::testing::Test {
protected:
  void SetUp() override { games::registerallgames(); }
};

} // namespace

// Poker's start money and Schnapsen's Bummerl give the start totals, Blackjack's house takes a seat,
// Hearts' computer players sit at a table of four.
TEST_F(GameRows, TheGamesFillTheirStartRows) {
  TTableRec gs;
  gs.schnapsen.setbummerlstart(7);
  gs.blackjack.setdealer(4);
  games::TPokerState poker;
  poker.startmoney = 400;
  games::pokerStoreState(gs.poker, poker);
  EXPECT_EQ(gameunit(gtPoker).starts.starttotal(gs), 400) << "a seat's total starts at the start money";
  EXPECT_EQ(gameunit(gtSchnapsen).starts.starttotal(gs), 7);
  EXPECT_EQ(gameunit(gtSkat).starts.starttotal, nullptr);
  EXPECT_EQ(gameunit(gtBlackjack).starts.dealerseat(gs), 4);
  EXPECT_STREQ(gameunit(gtBlackjack).starts.dealername, "f_blackjack_dealer");
  EXPECT_EQ(gameunit(gtRomme).starts.dealerseat, nullptr);
  EXPECT_EQ(gameunit(gtHearts).starts.aiseats, 4);
  EXPECT_EQ(gameunit(gtOldMaid).starts.aiseats, MAXSEATS);
}

// The in-game dialog's button row stands where each game wants it; the variants keep their game's.
TEST_F(GameRows, TheGamesPlaceTheirButtonRows) {
  struct Case {
    TGameType game;
    TButtonRow row;
  };
  const Case cases[] = {
      {gtSkat, {43, 0, 0, 0}},      {gtBlackjack, {-23, 0, 0, 0}},     {gt17und4, {-23, 0, 0, 0}},
      {gtOldMaid, {-3, 0, 185, 0}}, {gtHearts, {81, 0, 0, 0}},         {gtRomme, {3, 0, 0, 0}},
      {gtGinRummy, {3, 0, 0, 0}},   {gtCanasta, {135, 60, 0, -130}},   {gtDoppelkopf, {43, 0, 0, -55}},
      {gtSchafkopf, {43, 0, 0, -55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.game));
    const TButtonRow& r = gameunit(c.game).panels.buttonrow;
    EXPECT_EQ(r.offset, c.row.offset);
    EXPECT_EQ(r.waitingshift, c.row.waitingshift);
    EXPECT_EQ(r.singlewidth, c.row.singlewidth);
    EXPECT_EQ(r.shift, c.row.shift);
  }
}

// Dezod, Gin Rummy and Canasta pick their hand cards themselves; Poker's focus buttons stand for
// the seats still at the table.
TEST_F(GameRows, TheGamesFillTheirFocusButtonRows) {
  for (TGameType g : {gtRomme, gtGinRummy, gtCanasta}) EXPECT_TRUE(gameunit(g).panels.ownpicking) << int(g);
  for (TGameType g : {gtSkat, gtMaumau, gtPoker}) EXPECT_FALSE(gameunit(g).panels.ownpicking) << int(g);
  TTableRec gs;
  gs.poker.setinmatch(1, 2);
  EXPECT_TRUE(gameunit(gtPoker).panels.seatbutton(gs, 1));
  EXPECT_FALSE(gameunit(gtPoker).panels.seatbutton(gs, 2));
  EXPECT_EQ(gameunit(gtSkat).panels.seatbutton, nullptr);
}

// How each game makes its finals, shows its list, applauds, writes its points and decides its match;
// Gin Rummy and Sechsundsechzig keep to their own rows.
TEST_F(GameRows, TheGamesFillTheirResultRows) {
  struct Case {
    TGameType game;
    TFinals finals;
    bool settlementrow, applause;
    TPointSigns signs;
    bool bytotals, lowestwins, places;
  };
  const Case cases[] = {
      {gtSkat, fnSettled, true, true, psSigned, false, false, false},
      {gtSchwimmen, fnSettled, true, true, psSigned, false, false, false},
      {gtRomme, fnSettled, true, true, psSigned, true, false, false},
      {gtGinRummy, fnTotals, true, true, psPlainPlus, false, false, false},
      {gtCanasta, fnSettled, false, true, psSigned, true, false, false},
      {gtMaumau, fnBestLead, false, true, psSigned, false, false, false},
      {gtHearts, fnTotals, false, true, psSigned, false, true, false},
      {gtWar, fnTotals, false, true, psPlain, false, false, false},
      {gtGoFish, fnTotals, false, true, psSigned, false, false, false},
      {gtOldMaid, fnSettled, false, false, psSigned, false, false, false},
      {gtBlackjack, fnSettled, false, false, psSigned, false, false, false},
      {gtSchnapsen, fnSettled, false, true, psPlain, false, false, false},
      {gtSechsundsechzig, fnSettled, false, true, psPlain, false, false, false},
      {gtDoppelkopf, fnSettled, false, true, psSigned, false, false, true},
      {gtSchafkopf, fnSettled, false, true, psSigned, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.game));
    const TResultRules& r = gameunit(c.game).results;
    EXPECT_EQ(r.finals, c.finals);
    EXPECT_EQ(r.settlementrow, c.settlementrow);
    EXPECT_EQ(r.applause, c.applause);
    EXPECT_EQ(r.points.signs, c.signs);
    EXPECT_EQ(r.points.bytotals, c.bytotals);
    EXPECT_EQ(r.points.lowestwins, c.lowestwins);
    EXPECT_EQ(r.points.places, c.places);
  }
  EXPECT_STREQ(gameunit(gtHearts).results.points.winkey, "f_dialog_spielgewinn2");
  EXPECT_STREQ(gameunit(gtSkat).results.points.winkey, "f_dialog_spielgewinn");
}

// Only Dezod's and Gin Rummy's tutorial saves may have the older record.
TEST_F(GameRows, TheGamesFillTheirSaveRows) {
  for (TGameType g : {gtRomme, gtGinRummy}) EXPECT_TRUE(gameunit(g).saves.oldertutorialrecords) << int(g);
  for (TGameType g : {gtCanasta, gtSkat}) EXPECT_FALSE(gameunit(g).saves.oldertutorialrecords) << int(g);
}

// Canasta's melds are piles of one rank; Dezod's, Gin Rummy's and Canasta's stand in the side
// view's rack.
TEST_F(GameRows, TheMeldGamesFillTheirMeldRows) {
  EXPECT_TRUE(gameunit(gtCanasta).melds.rankpiles);
  for (TGameType g : {gtRomme, gtGinRummy, gtMaumau}) EXPECT_FALSE(gameunit(g).melds.rankpiles) << int(g);
  for (TGameType g : {gtRomme, gtGinRummy, gtCanasta}) EXPECT_TRUE(gameunit(g).melds.sideviewrack) << int(g);
  EXPECT_FALSE(gameunit(gtSkat).melds.sideviewrack);
}
