#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/lobbyrequest.h"
#include "net/lobbyservice.h"
#include "tests/net/lobbyfakes.h"

using namespace net;
using lobbytest::TFakeAnswer;
using lobbytest::TFakeServer;

namespace {

void waitforthreads() {
  for (int i = 0; i < 2000 && lobbyThreadsAlive() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(lobbyThreadsAlive(), 0);
}

TLobbyPoll pollfor(TLobbySlot& s, int ms) {
  TLobbyPoll p = lpWaiting;
  for (int t = 0; t < ms && (p = s.poll()) == lpWaiting; t += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return p;
}

} // namespace

// Slots given up while their threads still wait, and slots freed before the answer: the late answers
// land in results that only their threads still hold.
TEST(LobbySlotThreads, LateAnswersAfterTheCallerGaveUp) {
  TFakeServer slow([](int, const std::string&) { return TFakeAnswer{150, TFakeServer::http("2|late#"), false}; });
  const std::string url = "http://127.0.0.1:" + std::to_string(slow.port) + "/l?ACTION=GET_ROOMLIST";
  {
    TLobbySlot kept;
    for (int i = 0; i < 4; ++i) {
      TLobbySlot gone;
      gone.start(url, {});
      kept.start(url, {});         // the earlier request of the kept slot is dropped
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      kept.poll();
      gone.abandon();
    }
    EXPECT_TRUE(kept.busy());
    EXPECT_EQ(pollfor(kept, 5000), lpDone);
    EXPECT_EQ(kept.reply(), "2|late#");
  }
  waitforthreads();
}

// A slot reused while its first request is still out: the second request's answer is its own.
TEST(LobbySlotThreads, ReusedSlotGetsItsOwnAnswer) {
  TFakeServer server([](int n, const std::string&) {
    return n == 0 ? TFakeAnswer{300, TFakeServer::http("2|first#"), false}
                  : TFakeAnswer{0, TFakeServer::http("2|second#"), false};
  });
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/l?ACTION=GET_ROOMLIST";
  TLobbySlot slot;
  slot.start(url, {});
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  slot.abandon();
  slot.start(url, {});
  ASSERT_EQ(pollfor(slot, 5000), lpDone);
  // Both requests may share the fake's one thread, so the second waits for the first's delay.
  EXPECT_EQ(slot.reply(), "2|second#");
  waitforthreads();
}

// The frame form's requests run their sockets on the worker threads while the service runs on its own.
TEST(LobbySlotThreads, SocketFormRequestsAgainstTheService) {
  TLobbyServiceConfig cfg;
  cfg.type = 3;
  TLobbyService service(cfg);
  ASSERT_TRUE(service.start());
  std::atomic<bool> stop{false};
  std::thread runner([&] { while (!stop) service.step(5); });
  TLobbyTransport how{true, service.port(), "Anna", "DEZOD"};
  TLobbySlot slots[3];
  for (auto& s : slots) s.start("127.0.0.1?ACTION=GET_ROOMLIST&LOCAL=0&IDF=DEZOD", how);
  slots[2].abandon();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(pollfor(slots[i], 8000), lpDone) << slots[i].error();
    EXPECT_EQ(slots[i].reply().substr(0, 2), "2|");
  }
  waitforthreads();
  stop = true;
  runner.join();
}
