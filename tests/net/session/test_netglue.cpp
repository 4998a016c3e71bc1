// The game side of a network game on one machine: seat mapping, the card texts in frames, the
// checksums and the transfer's decision, with the session set as a running game would leave it.
#include <gtest/gtest.h>

#include <memory>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "net/netclock.h"
#include "net/netglue.h"
#include "net/netsession.h"

namespace {

using namespace net;
using cardtable::TCard;
using cardtable::THand;

class NetGlue : public ::testing::Test {
protected:
  std::unique_ptr<controller::TCG> game = std::make_unique<controller::TCG>();
  controller::TCG* previous = cg;
  int32_t seats = cardtable::anzspieler;
  std::vector<std::string> ended;

  void SetUp() override {
    cg = game.get();
    cg->gametype = controller::gtRomme;
    cardtable::anzspieler = 4;
    netui().endgame = [this](const std::string& t) { ended.push_back(t); };
  }
  void TearDown() override {
    TNetz& s = netz();
    s.client = s.host = false;
    s.phase = spNone;
    s.own = 0;
    s.ownchecksum.clear();
    s.clear_input();
    s.synced = s.ownsync = 0;
    s.transferrunning = false;
    for (TNetSlot& sl : s.slots) sl = TNetSlot{};
    netui().endgame = nullptr;
    cg = previous;
    cardtable::anzspieler = seats;
  }
  // This machine as player own of a running network game.
  void running(int32_t own, bool host) {
    TNetz& s = netz();
    s.host = host;
    s.client = !host;
    s.phase = spRunning;
    s.own = own;
    for (int32_t i = 1; i <= 4; ++i) s.slots[size_t(i)].status = ssClient;
    s.slots[1].status = ssHost;
  }
  static TCard card(uint8_t rank, uint8_t suit, int16_t pos = 0) {
    TCard c;
    c.t = rank, c.f = suit, c.pos = pos;
    return c;
  }
  static void sethand(int32_t seat, const std::vector<TCard>& cards) {
    cardtable::TSpieler& st = cardtable::spieler[seat];
    st.hand.anz = 0;
    for (const TCard& c : cards) st.hand.k[++st.hand.anz] = c;
    cardtable::hand_todisplay(st);
  }
};

TEST_F(NetGlue, SeatsAndPlayerNumbersAreInverseAndTheIdentityOutsideASession) {
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(netToSeat(n), n);
  running(3, false);
  EXPECT_EQ(netToSeat(3), 1);
  EXPECT_EQ(netToSeat(1), 3);
  for (int32_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(seatToNet(netToSeat(n)), n);
    EXPECT_EQ(netToSeat(seatToNet(n)), n);
  }
}

TEST_F(NetGlue, PilesTravelAsCountAndCardCharacters) {
  EXPECT_EQ(encodePile(THand{}), "000");
  THand out;
  out.anz = 3;
  decodePile("000", out);
  EXPECT_EQ(out.anz, 0);
  THand h;
  h.k[1] = card(1, 1, 7);
  h.k[2] = card(14, 4, 300);
  h.anz = 2;
  const std::string t = encodePile(h);
  EXPECT_EQ(t, std::string("002") + char(16) + char(7) + char(74) + char(300 & 0xFF));
  decodePile(t, out);
  ASSERT_EQ(out.anz, 2);
  EXPECT_EQ(out.k[2].t, 14);
  EXPECT_EQ(out.k[2].f, 4);
  // A peer's damaged text: too short, wrong count, no card behind a code.
  for (const std::string& bad : {std::string("9"), std::string("x12"), std::string("005") + char(16), std::string("002") + char(0) + char(1)}) {
    decodePile(bad, out);
    EXPECT_LE(out.anz, 1) << bad;
  }
}

// Two equal cards of two packs go to two places of the mover's hand; the taken card's code stays.
TEST_F(NetGlue, EqualDezodCardsDecodeToDistinctHandPlaces) {
  running(1, true);
  cg->gs.akspieler = 2;
  sethand(2, {card(5, 2), card(9, 3), card(5, 2), card(12, 1)});
  THand sel;
  sel.k[1] = card(5, 2, 1);
  sel.k[2] = card(5, 2, 1);
  sel.anz = 2;
  THand out;
  decodePile(encodePile(sel), out);
  ASSERT_EQ(out.anz, 2);
  EXPECT_NE(out.k[1].pos, out.k[2].pos);
  sel.anz = 1;
  sel.k[1].pos = TAKENFROMPILE;
  decodePile(encodePile(sel), out);
  ASSERT_EQ(out.anz, 1);
  EXPECT_EQ(out.k[1].pos, TAKENFROMPILE);
}

TEST_F(NetGlue, TheDeckTravelsWholeAndADamagedOneIsRefused) {
  sethand(11, {card(2, 1), card(14, 4), card(1, 3)});
  const std::string t = encodeStack(11);
  EXPECT_EQ(t.substr(0, 3), "003");
  sethand(11, {card(7, 2)});
  ASSERT_TRUE(decodeStack(11, t));
  EXPECT_EQ(encodeStack(11), t);
  EXPECT_FALSE(decodeStack(11, "004" + t.substr(3))); // one card short
  EXPECT_FALSE(decodeStack(11, std::string("001") + char(15))); // rank 0
  EXPECT_FALSE(decodeStack(0, t));
  EXPECT_EQ(encodeStack(11), t);
}

TEST_F(NetGlue, TheChecksumNamesRoundsMoverAndTotalsInPlayerNumbers) {
  running(2, false);
  cg->gs.sheet.sheetrows = 3;
  cg->gs.akspieler = 1;
  for (int32_t n = 1; n <= 4; ++n) cg->gs.sheet.totals[netToSeat(n)] = n * 10 - 25; // -15 -5 5 15
  EXPECT_EQ(stateChecksum(), "3_2_-15-5515");
}

// A game that names a seat beside the active one (Skat its declarer) writes that seat's player
// number after the active one's, and 0 when it names none.
TEST_F(NetGlue, TheChecksumNamesTheGamesSeatInPlayerNumbers) {
  const controller::TGameUnit plain = controller::gameunit(cg->gametype);
  controller::TGameUnit named = plain;
  static int32_t seat = 0;
  named.net.checksumseat = [] { return seat; };
  controller::registergameunit(cg->gametype, named);
  cardtable::anzspieler = 3;
  running(2, false); // seat s is player s + 1, seat 3 player 1
  cg->gs.sheet.sheetrows = 3;
  cg->gs.akspieler = 1;
  cg->gs.sheet.totals[3] = 120, cg->gs.sheet.totals[1] = -40, cg->gs.sheet.totals[2] = 60;
  seat = 3;
  EXPECT_EQ(stateChecksum(), "3_21_120-4060");
  seat = 0;
  EXPECT_EQ(stateChecksum(), "3_20_120-4060");
  controller::registergameunit(cg->gametype, plain);
}

// A long checksum is compared as every slot keeps it: its first 32 characters.
TEST_F(NetGlue, TheHostComparesChecksumsLikeWithLike) {
  running(1, true);
  cg->gs.sheet.sheetrows = 2;
  TNetz& s = netz();
  s.ownchecksum = "2_1_" + std::string(40, '7');
  for (int32_t i = 2; i <= 4; ++i) s.slots[size_t(i)].checksum = s.ownchecksum.substr(0, CHECKSUMKEPT);
  EXPECT_EQ(checkChecksums(), 0);
  EXPECT_TRUE(ended.empty());
  s.slots[3].checksum[10] = '8';
  EXPECT_EQ(checkChecksums(), 1);
  EXPECT_EQ(ended, std::vector<std::string>{"checksum"});
  EXPECT_EQ(s.phase, spNone); // the network game is over here too
}

TEST_F(NetGlue, TheTransferWaitsForEveryPlayerReadyWithTheSameRounds) {
  running(1, true);
  TNetz& s = netz();
  s.ownsync = 1;
  s.ownchecksum = "2_1_000";
  s.synced = 0;
  for (int32_t i = 2; i <= 4; ++i) {
    s.slots[size_t(i)].syncstate = 1;
    s.slots[size_t(i)].checksum = "2_3_000";
  }
  s.slots[3].syncstate = 3; // still reading the result
  checkSynced();
  EXPECT_EQ(s.synced, 0);
  s.slots[3].syncstate = 1;
  s.slots[4].checksum = "1_3_000"; // a deal behind
  checkSynced();
  EXPECT_EQ(s.synced, 0);
  s.slots[4].checksum = "2_2_111";
  checkSynced();
  EXPECT_EQ(s.synced, 1);
}

// A player still reading the deal's result holds the transfer, but not for ever: after the time-out
// his result counts as confirmed and the deal goes on.
TEST_F(NetGlue, TheTransferTimesOutForAPlayerWhoNeverConfirms) {
  uint32_t clock = 700000;
  setnetclock([&] { return clock; });
  running(1, true);
  TNetz& s = netz();
  syncDeal(false);
  EXPECT_TRUE(dealheld());
  for (int32_t i = 2; i <= 4; ++i) {
    s.slots[size_t(i)].syncstate = 1;
    s.slots[size_t(i)].checksum = s.ownchecksum;
  }
  s.slots[3].syncstate = 3;
  uint32_t frame = 0;
  for (int i = 0; i < 20; ++i, clock += 1000) netframe(++frame);
  EXPECT_TRUE(dealheld());
  clock += TRANSFERTIMEOUTMS;
  for (int i = 0; i < 3; ++i, clock += 300) netframe(++frame);
  EXPECT_FALSE(dealheld());
  setnetclock(nullptr);
}

// A move on the queue that neither the seat to act nor a chef sent is never played.
TEST_F(NetGlue, OnlyTheMoversOwnMovesAreReplayed) {
  running(2, false);
  cg->gs.akspieler = 3; // player 4's seat, a human
  cg->seats[3].seatkind = cardtable::skRemote;
  TNetz& s = netz();
  TNetMsg m = initNetMsg();
  m.kind = CGINPUT;
  m.sub = 3;
  m.z[0] = 3; // player 3 moves for player 4
  s.input.push(m);
  m.z[0] = 4;
  m.i1 = 42;
  s.input.push(m);
  controller::TNetMove got;
  ASSERT_TRUE(controller::host().popinput(got));
  EXPECT_EQ(got.i1, 42);
  EXPECT_FALSE(controller::host().popinput(got));
  // For a computer seat the chef's moves count.
  cg->seats[3].seatkind = cardtable::skComputer;
  m.z[0] = 1;
  s.input.push(m);
  EXPECT_TRUE(controller::host().popinput(got));
}

} // namespace
