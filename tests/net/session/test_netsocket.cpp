// The sockets on the loopback address: frames in order across uneven pieces, each connection with
// its own bytes, a queue that keeps a partly sent frame, and the stalled queue given up.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "net/netsocket.h"
#include "platform/ticks.h"

namespace {

using namespace net;

// The number travels in i1, where numberof() finds it again, so a lost, doubled or swapped frame
// shows in the received list.
TNetBytes numbered(int n) {
  TNetMsg m = initNetMsg();
  m.kind = CHATMSG;
  m.route = rtAll;
  m.i1 = n;
  m.s = "line " + std::to_string(n);
  TNetBytes b;
  EXPECT_TRUE(encodeNetMsg(m, b).ok());
  return b;
}

int numberof(const TNetBytes& b) {
  TNetMsg m;
  EXPECT_TRUE(decodeNetMsg(b, m).ok());
  return m.i1;
}

// Both ends live in one thread and move only when polled. The handlers hold this object's address,
// so a pair must not be copied or moved.
struct TPair {
  TNetSockets host, client;
  uint32_t hostside = 0, clientside = 0;
  bool up = false;
  std::map<uint32_t, std::vector<int>> gothost;
  std::vector<int> gotclient;
  std::vector<std::string> errors;
  int disconnects = 0;

  TPair() {
    EXPECT_TRUE(host.listen("127.0.0.1", 0)) << host.lasterror;
    host.events.accepted = [this](uint32_t c) { hostside = c; };
    host.events.frame = [this](uint32_t c, const TNetBytes& f) { gothost[c].push_back(numberof(f)); };
    host.events.error = [this](uint32_t, int, const std::string& t) { errors.push_back(t); };
    host.events.disconnected = [this](uint32_t) { ++disconnects; };
    client.events.connected = [this](uint32_t) { up = true; };
    client.events.frame = [this](uint32_t, const TNetBytes& f) { gotclient.push_back(numberof(f)); };
    // The connection need not be up yet when its number comes back; the connected event follows
    // from a later poll.
    clientside = client.connect("127.0.0.1", host.listenport());
    EXPECT_NE(clientside, 0u);
    // Waits for both ends: the system can complete the client's connection before the host has
    // accepted it, and the tests need hostside too.
    pump([this] { return up && hostside != 0; });
  }
  // Gives up silently after the last round, at least one second by default, so the caller has to
  // check the outcome itself.
  template <typename F> void pump(F done, int rounds = 2000) {
    for (int i = 0; i < rounds && !done(); ++i) {
      host.poll();
      client.poll();
      ::usleep(500);
    }
  }
};

TEST(NetSockets, FramesArriveWholeAndInOrderBothWays) {
  TPair p;
  ASSERT_TRUE(p.up);
  for (int i = 1; i <= 50; ++i) p.client.send(p.clientside, numbered(i));
  for (int i = 1; i <= 50; ++i) p.host.send(p.hostside, numbered(100 + i));
  // Indexing gothost creates an empty list when nothing has arrived yet, so the size is simply 0.
  p.pump([&] { return p.gothost[p.hostside].size() == 50 && p.gotclient.size() == 50; });
  ASSERT_EQ(p.gothost[p.hostside].size(), 50u);
  ASSERT_EQ(p.gotclient.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(p.gothost[p.hostside][size_t(i)], i + 1);
    EXPECT_EQ(p.gotclient[size_t(i)], 101 + i);
  }
}

// Two peers that connect at once and send in small pieces: each connection gathers its own bytes.
TEST(NetSockets, EachConnectionGathersItsOwnFrames) {
  TNetSockets host;
  ASSERT_TRUE(host.listen("127.0.0.1", 0));
  std::map<uint32_t, std::vector<int>> got;
  host.events.frame = [&](uint32_t c, const TNetBytes& f) { got[c].push_back(numberof(f)); };
  // Plain sockets instead of TNetSockets, so that the test decides where each frame is cut.
  int fds[2];
  for (int& fd : fds) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(host.listenport());
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Succeeds before the host has polled, because the system completes connections to a listening
    // socket by itself.
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  }
  const TNetBytes one = numbered(1), two = numbered(2);
  // Pieces start at 0, 61, 122 and so on, the last one being shorter. The bound comes from the
  // first frame but serves both, so the two must be equally long.
  for (size_t at = 0; at < one.size(); at += 61) { // interleaved pieces of 61 bytes
    ::send(fds[0], one.data() + at, std::min<size_t>(61, one.size() - at), 0);
    // Polling after each piece makes the host hold unfinished frames of both peers at the same
    // time.
    host.poll();
    ::send(fds[1], two.data() + at, std::min<size_t>(61, two.size() - at), 0);
    host.poll();
  }
  for (int i = 0; i < 200 && got.size() < 2; ++i, ::usleep(500)) host.poll();
  ASSERT_EQ(got.size(), 2u);
  std::vector<int> firsts;
  // The map runs by connection number, so the expected order 1, 2 also needs the first peer to
  // have the lower number.
  for (auto& [c, v] : got) {
    ASSERT_EQ(v.size(), 1u);
    firsts.push_back(v[0]);
  }
  EXPECT_EQ(firsts, (std::vector<int>{1, 2}));
  for (int fd : fds) ::close(fd);
}

// A peer that reads nothing: the socket takes part of the frames, the rest waits in the queue, no
// send blocks, and once the peer reads every frame comes out whole.
TEST(NetSockets, APartlySentFrameKeepsItsRest) {
  TPair p;
  ASSERT_TRUE(p.up);
  int sent = 0;
  while (p.client.waiting(p.clientside) == 0 && sent < 100000) p.client.send(p.clientside, numbered(++sent));
  ASSERT_GT(p.client.waiting(p.clientside), 0u) << "the socket took everything";
  // These line up behind the unsent rest and must not overtake it.
  for (int i = 0; i < 10; ++i) p.client.send(p.clientside, numbered(++sent));
  // The host is polled here for the first time since the sending began, which makes room in the
  // socket.
  p.pump([&] { return int(p.gothost[p.hostside].size()) == sent; }, 20000);
  const std::vector<int>& got = p.gothost[p.hostside];
  ASSERT_EQ(int(got.size()), sent);
  for (int i = 0; i < sent; ++i) ASSERT_EQ(got[size_t(i)], i + 1);
  EXPECT_EQ(p.client.waiting(p.clientside), 0u);
}

TEST(NetSockets, AQueueThatDoesNotDrainForFiveSecondsIsGivenUp) {
  // Set before the pair exists, so the stall is timed on the manual clock alone. The inner block
  // ends the pair before the real clock returns.
  platform::setmanualclock(true);
  {
    TPair p;
    ASSERT_TRUE(p.up);
    std::vector<std::string> errors;
    int down = 0;
    // Replaces the pair's own handlers, so p.errors and p.disconnects stay untouched here.
    p.host.events.error = [&](uint32_t, int, const std::string& t) { errors.push_back(t); };
    p.host.events.disconnected = [&](uint32_t) { ++down; };
    p.client.events.frame = nullptr; // the client is never polled again: it reads nothing
    int sent = 0;
    while (p.host.waiting(p.hostside) == 0 && sent < 100000) p.host.send(p.hostside, numbered(++sent));
    ASSERT_GT(p.host.waiting(p.hostside), 0u);
    // One millisecond short of the limit nothing may happen; the next step reaches exactly
    // SENDSTALLMS, which already counts as stalled.
    platform::advanceclock(SENDSTALLMS - 1);
    p.host.poll();
    EXPECT_TRUE(errors.empty());
    platform::advanceclock(1);
    p.host.poll();
    EXPECT_EQ(errors, std::vector<std::string>{SENDBUFFULL});
    EXPECT_EQ(down, 1);
    EXPECT_FALSE(p.host.isopen(p.hostside));
  }
  platform::setmanualclock(false);
}

TEST(NetSockets, ARefusedConnectionIsReported) {
  TNetSockets probe;
  ASSERT_TRUE(probe.listen("127.0.0.1", 0));
  // The port must be read while the probe still listens.
  const uint16_t port = probe.listenport();
  probe.stoplistening(); // nobody listens there now
  TNetSockets client;
  int code = 0, down = 0;
  client.events.error = [&](uint32_t, int c, const std::string&) { code = c; };
  client.events.disconnected = [&](uint32_t) { ++down; };
  const uint32_t c = client.connect("127.0.0.1", port);
  ASSERT_NE(c, 0u);
  // Waits for the disconnect rather than the error, since the test expects both.
  for (int i = 0; i < 200 && down == 0; ++i, ::usleep(500)) client.poll();
  EXPECT_EQ(code, ERRCONNREFUSED);
  EXPECT_EQ(down, 1);
}

TEST(NetSockets, APeerThatHangsUpIsReportedOnce) {
  TPair p;
  ASSERT_TRUE(p.up);
  p.client.close(p.clientside);
  p.pump([&] { return p.disconnects > 0; });
  EXPECT_EQ(p.disconnects, 1);
  // An orderly close by the peer is a disconnect without an error, and the host keeps no entry for
  // it.
  EXPECT_TRUE(p.errors.empty());
  EXPECT_EQ(p.host.count(), 0u);
}

} // namespace
