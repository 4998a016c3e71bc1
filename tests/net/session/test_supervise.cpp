// The session's supervision on a clock of the test's own: the move time limit and its warnings,
// the time notices, chat bubbles, the countdown, keep-alive and the drop after silence.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/netclock.h"
#include "net/netsession.h"
#include "sessionrig.h"

namespace {

using namespace net;
using nettest::TPeer;
using nettest::TRig;

class Supervise : public ::testing::Test {
protected:
  uint32_t clock = 500000;
  void SetUp() override { setnetclock([this] { return clock; }); }
  void TearDown() override { setnetclock(nullptr); }
  // The warnings of a limit of option, each announcing call at the given remaining milliseconds.
  std::vector<int32_t> warnings(int32_t option, const std::vector<int32_t>& remaining) {
    TNetz s;
    s.tloption = [option] { return option; };
    s.start_timelimit(0);
    const uint32_t end = clock + s.tllength;
    std::vector<int32_t> got;
    for (int32_t r : remaining) {
      clock = uint32_t(int64_t(end) - r);
      got.push_back(s.time_warning(true));
    }
    return got;
  }
};

TEST_F(Supervise, FiveSecondsAnnounceTenThenFiveThenTheLastSeconds) {
  EXPECT_EQ(warnings(2, {5000, 4900, 3000, 2000, 1000, 100, 50, -100, -5000}),
            (std::vector<int32_t>{10, 5, 3, 2, 1, 0, 0, 100, 100}));
}

TEST_F(Supervise, SixtySecondsAnnounceSixtyFiftySevenTwentySeventeenAndTen) {
  EXPECT_EQ(warnings(7, {60000, 58000, 57000, 30000, 20000, 18000, 17000, 12000, 10000, 9000, 5000, 3000}),
            (std::vector<int32_t>{60, 60, 57, -1, 20, -1, 17, 17, 10, 9, 5, 3}));
}

TEST_F(Supervise, ThirtySecondsStartAtFiftySeven) { EXPECT_EQ(warnings(6, {30000}), std::vector<int32_t>{57}); }

TEST_F(Supervise, NoLimitWithoutTheOptionAndHalfAgainInTheSlowGame) {
  TNetz s;
  s.tloption = [] { return 1; };
  s.start_timelimit(0);
  EXPECT_FALSE(s.tlrunning);
  EXPECT_EQ(s.time_warning(true), -1);
  s.tloption = [] { return 3; };
  s.tlslowgame = [] { return true; };
  s.start_timelimit(0);
  EXPECT_EQ(s.tllength, 15000u);
  clock += 7500;
  EXPECT_DOUBLE_EQ(s.time_left(), 0.5);
}

TEST_F(Supervise, TenTimeNoticesAreKeptAndAnEleventhWaits) {
  TNetz s;
  for (int32_t i = 1; i <= 11; ++i) s.add_timenote(i % 4 + 1, i * 10);
  int32_t seat = 0, value = 0, taken = 0;
  while (s.pop_timenote(seat, value)) EXPECT_EQ(value, ++taken * 10);
  EXPECT_EQ(taken, 10);
}

// Ticks only lower a line to the cap; moves take it away.
TEST_F(Supervise, ChatLinesAgeByMovesNotByTicks) {
  TNetz s;
  s.longbubbles = false;
  s.add_chat("Hallo", 2);
  s.add_chat("Na?", 2);
  EXPECT_EQ(s.chat_text(2), "Na?\r\x05\rHallo");
  for (int i = 0; i < 50; ++i) {
    clock += 1000;
    s.age_chat(0);
  }
  EXPECT_EQ(s.slots[2].bubblelines, 2);
  EXPECT_EQ(s.slots[2].bubble[0].life, 30);
  s.age_chat(10);
  s.age_chat(10);
  EXPECT_EQ(s.slots[2].bubblelines, 2); // 30, 15, 0
  s.age_chat(10);
  EXPECT_EQ(s.slots[2].bubblelines, 1); // the top line went, the one below waits for the next move
  s.age_chat(10);
  EXPECT_EQ(s.slots[2].bubblelines, 0);
  for (int i = 0; i < 7; ++i) s.add_chat(std::string(80, 'x'), 3);
  EXPECT_EQ(s.slots[3].bubblelines, BUBBLESHOWN);
  EXPECT_EQ(s.slots[3].bubble[0].text.size(), size_t(BUBBLECHARS));
}

TEST_F(Supervise, TheCountdownStartsTheGameHalfASecondAfterItsEnd) {
  TNetz s;
  int started = 0;
  s.startgame = [&] { ++started; };
  s.host = true;
  s.phase = spSetup;
  EXPECT_TRUE(s.start_countdown(0, 3000));
  EXPECT_FALSE(s.start_countdown(0, 3000));
  uint32_t frame = 0;
  for (int i = 0; i < 200 && started == 0; ++i) {
    clock += 20;
    s.tick(++frame);
  }
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(s.countdown);
  EXPECT_GE(frame * 20u, 3500u);
  EXPECT_LE(frame * 20u, 3500u + 15 * 20u);
}

TEST_F(Supervise, AQuietClientSendsKeepAliveAndASilentOneIsDropped) {
  TRig rig;
  TPeer& host = rig.openhost();
  TPeer& anna = rig.join("Anna");
  TPeer& bert = rig.join("Bert");
  host->send_gamestart(0);
  rig.settle();
  const size_t before = host.seen.logs.size();
  clock += 5000;
  rig.settle();
  const bool refreshed = std::any_of(host.seen.logs.begin() + long(before), host.seen.logs.end(),
                                     [](const std::string& l) { return l.rfind("h_c_read REFRESH", 0) == 0; });
  EXPECT_TRUE(refreshed);
  // Bert's machine hangs: nothing arrives from it any more, while Anna's keeps its line alive.
  std::unique_ptr<TPeer> hung = std::move(rig.peers.back()); // its connection stays, it is never polled
  rig.peers.pop_back();
  for (int i = 0; i < 7; ++i) {
    clock += 5000;
    rig.settle(20);
  }
  EXPECT_EQ(host->slots[2].status, ssClient);
  EXPECT_EQ(host->slots[3].status, ssDisconnect);
  EXPECT_TRUE(std::find(host.seen.dropped.begin(), host.seen.dropped.end(), 3) != host.seen.dropped.end());
  EXPECT_TRUE(std::find(anna.seen.dropped.begin(), anna.seen.dropped.end(), 3) != anna.seen.dropped.end());
  EXPECT_TRUE(host.seen.logged("Verbindung mit Bert GEKICKT, seit 30 sec. keine Nachricht."));
  (void)bert;
}

// The host's machine dies while Anna's (the substitute) is too busy to notice: Bert's first
// reconnects find nobody listening. He tries again while the substitute waits, and gives up
// with error 6 only when it never comes; he never makes himself a second host.
class SubstituteLate : public Supervise {
protected:
  TRig rig;
  std::unique_ptr<TPeer> host, anna;
  TPeer* bert = nullptr;
  void SetUp() override {
    Supervise::SetUp();
    rig.openhost();
    rig.join("Anna");
    bert = &rig.join("Bert");
    rig.peer(0)->send_gamestart(0);
    rig.settle();
    host = std::move(rig.peers[0]);
    anna = std::move(rig.peers[1]);
    rig.peers.erase(rig.peers.begin(), rig.peers.begin() + 2);
    (*host)->sockets.closeall();
    (*host)->sockets.stoplistening();
    rig.settle(); // only Bert is polled
  }
  void waitout() {
    clock += 3000;
    rig.settle();
  }
};

TEST_F(SubstituteLate, TheClientTriesAgainUntilTheSubstituteListens) {
  waitout();
  waitout();
  EXPECT_TRUE(bert->seen.logged("client to ERSATZ connecten fehlgeschlagen, neuer Versuch"));
  EXPECT_TRUE(bert->seen.errors.empty());
  EXPECT_FALSE((*bert)->host);
  rig.peers.insert(rig.peers.begin(), std::move(anna)); // Anna's machine catches up and listens
  rig.settle();
  EXPECT_TRUE(rig.peer(0).seen.logged("create ERSATZHOST erfolgreich"));
  waitout();
  rig.pump([&] { return rig.peer(0)->slots[3].status == ssClient; });
  EXPECT_EQ(rig.peer(0)->slots[3].status, ssClient);
  EXPECT_EQ((*bert)->slots[2].status, ssHost);
  EXPECT_TRUE(bert->seen.errors.empty());
}

TEST_F(SubstituteLate, WithoutASubstituteTheClientReportsItOnce) {
  for (int i = 0; i < 6; ++i) waitout();
  EXPECT_TRUE(bert->seen.logged("client to ERSATZ connecten fehlgeschlagen"));
  EXPECT_EQ(bert->seen.errors, std::vector<int32_t>{neErsatzUnreachable});
  EXPECT_FALSE((*bert)->host);
}

TEST_F(Supervise, TheStatusShowsTheWaitAndTheChecker) {
  TNetz s;
  EXPECT_EQ(s.status_dump(), "CHECKER:\rNO-Error\r..\r");
  s.host = true;
  EXPECT_EQ(s.status_dump(), "CHECKER:\rcachecount: 0\r");
  s.tick(3);
  EXPECT_EQ(s.statusline, "x");
  s.start_wait(2, 3000);
  clock += 1000;
  s.tick(6);
  EXPECT_EQ(s.statusline, "Verbinden.. 2000)");
}

} // namespace
