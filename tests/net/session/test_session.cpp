// The session on the loopback address: joins and refusals, the relay, chat, and what the host
// takes from a client (only what concerns the client's own seat).
#include <gtest/gtest.h>

#include <algorithm>

#include "net/netpayload.h"
#include "sessionrig.h"

namespace {

using namespace net;
using nettest::TPeer;
using nettest::TRig;

bool has(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Sends a frame as the client's machine would, past its own senders.
void raw(TPeer& c, const TNetMsg& m) {
  TNetBytes b;
  ASSERT_TRUE(encodeNetMsg(m, b).ok());
  (*c).sockets.send(c->hostconn, b);
}

TEST(Session, ClientsJoinTheLowestOpenSeatsAndLearnTheOthers) {
  TRig rig;
  TPeer& host = rig.openhost("Hanna", 3);
  TPeer& anna = rig.join("Anna", 4);
  TPeer& bert = rig.join("Bert", 5);
  EXPECT_EQ(anna->own, 2);
  EXPECT_EQ(bert->own, 3);
  EXPECT_TRUE(has(anna.seen.events, evJoined));
  EXPECT_EQ(host->slots[2].status, ssClient);
  EXPECT_EQ(host->slots[2].name, "Anna");
  EXPECT_EQ(host->slots[2].address, "127.0.0.1"); // what the host's socket saw
  // The newcomer hears of every other human, the host included, each with his own voice.
  EXPECT_EQ(bert->slots[1].name, "Hanna");
  EXPECT_EQ(bert->slots[2].name, "Anna");
  EXPECT_EQ(bert->slots[1].voice, 3);
  EXPECT_EQ(bert->slots[2].voice, 4);
  // Anna hears of Bert through his own record, relayed by the host.
  EXPECT_EQ(anna->slots[3].name, "Bert");
  EXPECT_EQ(anna->slots[3].voice, 5);
  // The first seated client carries the substitute mark.
  EXPECT_TRUE(host->slots[2].ersatz);
  EXPECT_FALSE(host->slots[3].ersatz);
}

TEST(Session, AWishedOpenSeatIsGiven) {
  TRig rig;
  rig.openhost();
  TPeer& c = rig.join("Carla", 2, "rummy", 5);
  EXPECT_EQ(c->own, 5);
}

TEST(Session, AJoinForAnotherGameIsRefusedAndChangesNothing) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  const size_t annaframes = anna.seen.logs.size();
  TPeer& other = rig.join("Otto", 2, "skata");
  rig.settle();
  EXPECT_EQ(other->own, 0);
  EXPECT_TRUE(has(other.seen.errors, neRefused));
  EXPECT_FALSE(other->client);
  for (int32_t i = 3; i <= PLAYERS; ++i) EXPECT_EQ(host->slots[size_t(i)].status, ssOpen);
  // Anna heard nothing of it.
  for (size_t i = annaframes; i < anna.seen.logs.size(); ++i)
    EXPECT_EQ(anna.seen.logs[i].find("c_read "), std::string::npos) << anna.seen.logs[i];
}

TEST(Session, JoinRefusals) {
  TRig rig;
  TPeer& host = rig.openhost();
  for (int32_t i = 3; i <= PLAYERS; ++i) host->slots[size_t(i)].status = ssComputer;
  rig.join("Anna");
  TPeer& full = rig.join("Bert");
  EXPECT_TRUE(has(full.seen.errors, neNoSeat));
  EXPECT_FALSE(full->client);
  host->send_gamestart(0);
  rig.settle();
  TPeer& late = rig.join("Carla");
  EXPECT_TRUE(has(late.seen.errors, neRunning));
  // A rejoin for a seat still held by its player.
  TPeer& thief = rig.add("Dieb");
  thief->own = 2;
  thief->phase = spRunning;
  thief->c_create(rig.port, "127.0.0.1", true);
  rig.pump([&] { return !thief.seen.errors.empty(); });
  EXPECT_TRUE(has(thief.seen.errors, neLost));
  EXPECT_EQ(host->slots[2].name, "Anna");
}

TEST(Session, AMoveReachesEveryOtherMachineOnceAndChatComesBack) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  TPeer& bert = rig.join("Bert");
  anna->send_cginput(0, 3, 7, "");
  rig.settle();
  ASSERT_EQ(host->input.size(), 1u);
  ASSERT_EQ(bert->input.size(), 1u);
  EXPECT_EQ(anna->input.size(), 0u);
  const TNetMsg m = bert->pop_input();
  EXPECT_EQ(m.i1, 3);
  EXPECT_EQ(m.i2, 7);
  EXPECT_EQ(m.z[0], 2); // stamped with the sender's number by the host
  anna->send_chat("Hallo");
  rig.settle();
  EXPECT_EQ(anna.seen.chat, std::vector<std::string>{"Anna: Hallo"});
  EXPECT_EQ(bert.seen.chat, std::vector<std::string>{"Anna: Hallo"});
  EXPECT_EQ(host.seen.chat, std::vector<std::string>{"Anna: Hallo"});
}

// A received chat line is only shown: "/1" from a peer closes nothing.
TEST(Session, AReceivedChatLineTriggersNothing) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  TPeer& bert = rig.join("Bert");
  raw(anna, chatMsg(anna->header(), false, PHASEGATHER, 0, "/1", "Anna"));
  rig.settle();
  EXPECT_TRUE(bert->client);
  EXPECT_NE(bert->hostconn, 0u);
  EXPECT_TRUE(host->sockets.listening());
  EXPECT_EQ(host->slots[3].status, ssClient);
  // The own "/1" is never sent and closes the own connection only.
  EXPECT_FALSE(bert->send_chat("/1"));
  EXPECT_EQ(bert->hostconn, 0u);
  rig.settle();
  EXPECT_EQ(anna->slots[2].status, ssClient);
}

// What a client sends about another seat, or what only the host may send, goes nowhere.
TEST(Session, TheHostTakesFromAClientOnlyWhatConcernsItsOwnSeat) {
  TRig rig;
  TPeer& host = rig.openhost("Hanna", 3);
  TPeer& anna = rig.join("Anna", 4);
  TPeer& bert = rig.join("Bert", 5);
  const TNetMsg head = anna->header();
  const std::vector<std::pair<const char*, TNetMsg>> forbidden = {
      {"another's player info", playerInfo(head, rtRelay, 3, 1, true, "Boese", "10.0.0.66")},
      {"a kick", [&] { TNetMsg m = kickMsg(head, 3); m.route = rtRelay; return m; }()},
      {"rules", [&] { TNetMsg m = spielInfo(head, 2, "x", ""); m.route = rtRelay; return m; }()},
      {"another's state", syncState(head, false, 3, 1, true, "cs", 0)},
      {"a game start", [&] { TNetMsg m = gameStart(head, 0); m.route = rtRelay; return m; }()},
      {"a deck", [&] { TNetMsg m = stapelMsg(head, 11, "000"); m.route = rtRelay; return m; }()},
      {"a block", blockMsg(head, false)},
  };
  for (const auto& [name, m] : forbidden) raw(anna, m);
  rig.settle();
  EXPECT_EQ(host->slots[3].name, "Bert");
  EXPECT_EQ(bert->slots[3].name, "Bert");
  EXPECT_EQ(host->slots[3].voice, 5);
  EXPECT_TRUE(bert->client);
  EXPECT_EQ(bert->phase, spSetup);
  EXPECT_TRUE(bert.seen.rules.size() <= 2u); // only the host's, from the joins
  EXPECT_TRUE(bert.seen.ended.empty());
  EXPECT_FALSE(has(bert.seen.events, evStapel));
  EXPECT_TRUE(host.seen.logged("frame dropped"));
  // Her own record, with an address of her choosing: the host puts in the address it saw.
  raw(anna, playerInfo(head, rtRelay, 2, 4, true, "Anna", "10.0.0.66"));
  rig.settle();
  EXPECT_TRUE(host->slots[2].ready);
  EXPECT_EQ(bert->slots[2].address, "127.0.0.1");
}

TEST(Session, AFrameWithAFieldOutOfRangeIsDroppedWithALogLine) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  TNetMsg m = playerInfo(anna->header(), rtRelay, 2, 4, true, "Anna", "");
  m.z[0] = 9; // no such player
  TNetBytes b;
  ASSERT_TRUE(encodeNetMsg(m, b).ok());
  anna->sockets.send(anna->hostconn, b);
  b[OFSMAGIC2] ^= 0xFF; // and a broken frame end
  anna->sockets.send(anna->hostconn, b);
  rig.settle();
  EXPECT_TRUE(host.seen.logged("frame dropped, player number out of range: z[0] = 9"));
  EXPECT_TRUE(host.seen.logged("frame dropped, wrong magic number at the end"));
  EXPECT_EQ(host->slots[2].status, ssClient);
  anna->send_chat("noch da");
  rig.settle();
  EXPECT_FALSE(host.seen.chat.empty());
}

// A peer's text frame is shown as plain text, one box at a time; the others go to the log.
TEST(Session, PeerTextsOpenOneBoxAtATime) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  TNetMsg m = initNetMsg();
  m.magic = MAGICNOTICEBOX;
  m.s = "Hallo\r\nWelt";
  raw(anna, m);
  raw(anna, m);
  rig.settle();
  ASSERT_EQ(host.seen.notices.size(), 1u);
  EXPECT_EQ(host.seen.notices[0], "Hallo??Welt");
  EXPECT_TRUE(host.seen.logged("notice: Hallo??Welt"));
}

TEST(Session, AClientLeavingTheSetupFreesItsSeat) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  TPeer& bert = rig.join("Bert");
  anna->closing = true;
  anna->c_close();
  rig.pump([&] { return host->slots[2].status == ssOpen; });
  EXPECT_EQ(host->slots[2].status, ssOpen);
  EXPECT_TRUE(host->slots[3].ersatz); // the mark moves on
  EXPECT_TRUE(anna.seen.errors.empty());
  (void)bert;
}

} // namespace

namespace {

// After a checksum error the host's block frame ends the network game on every client too.
TEST(Session, TheHostsBlockEndsTheGameOnEveryClient) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  TPeer& bert = rig.join("Bert");
  host->send_blockmsg();
  rig.settle();
  EXPECT_EQ(anna.seen.ended, std::vector<std::string>{"checksum"});
  EXPECT_EQ(bert.seen.ended, std::vector<std::string>{"checksum"});
}

} // namespace

namespace {

// The marked client finds its host gone but cannot listen (the port is taken): it says so.
TEST(Session, ASubstituteThatCannotListenReportsIt) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  rig.join("Bert");
  host->send_gamestart(0);
  rig.settle();
  anna->send_chat("/1"); // her own connection closes; the host still holds the port
  EXPECT_TRUE(anna.seen.logged("create ERSATZHOST fehlgeschlagen"));
  EXPECT_TRUE(has(anna.seen.errors, neErsatzListen));
  EXPECT_TRUE(anna->is_waiting());
}

} // namespace
