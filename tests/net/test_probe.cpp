// The LAN game probe against game hosts played by the test on the loopback address: a host in its
// setup phase is listed, any other first frame ends the probe at once, and the probe stops after
// eight hosts once it found a game.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "controller/host.h"
#include "games/gameunits.h"
#include "net/netpayload.h"
#include "net/probe.h"
#include "platform/lannames.h"
#include "platform/ticks.h"
#include "tests/net/loopback.h"
#include "tests/net/nettexts.h"

using namespace net;

namespace {

const std::string RULES = "313000000" "300" "200" "120" "400" "500" "500" "500" "500" "Abendrunde";

// A game host on 127.0.0.1 that greets every newcomer with one frame.
class TFakeHost {
public:
  explicit TFakeHost(const TNetMsg& greeting) {
    encodeNetMsg(greeting, frame);
    fd = nettest::loopbacklistener(SOCK_NONBLOCK | SOCK_CLOEXEC, port);
  }
  ~TFakeHost() {
    for (int c : clients) ::close(c);
    ::close(fd);
  }
  void serve() {
    for (int c; (c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      ::send(c, frame.data(), frame.size(), MSG_NOSIGNAL);
      clients.push_back(c);
    }
  }
  uint16_t port = 0;
  std::vector<int> clients;

private:
  int fd = -1;
  TNetBytes frame{};
};

class Probe : public ::testing::Test {
protected:
  void SetUp() override {
    games::registerallgames();
    keptcode = controller::host().gamecode;
    controller::host().gamecode = [](uint8_t) { return std::string("rummy"); };
  }
  void TearDown() override {
    lanhost() = TLanHost{};
    controller::host().gamecode = keptcode;
  }
  // Probes the hosts while the fake host serves.
  TFoundGames probe(TFakeHost& host, const std::vector<std::string>& hosts, uint32_t ms = 3000) {
    lanhost().pumpframes = [&] {
      host.serve();
      platform::sleep(2);
    };
    TFoundGames found;
    EXPECT_TRUE(probeHosts(cardtable::gtRomme, found, hosts, ms, host.port));
    return found;
  }
  nettest::TProgramTexts texts;
  std::function<std::string(uint8_t)> keptcode;
};

TNetMsg greeting(int8_t phase) { return uniInfo(netHeader(1, "Hanna"), phase, 1, RULES, "<Hanna>"); }

} // namespace

TEST_F(Probe, AHostInItsSetupFindsItsWayIntoTheList) {
  TFakeHost host(greeting(PHASEGATHER));
  const TFoundGames found = probe(host, {"", "127.0.0.1"});
  ASSERT_EQ(found.games.size(), 1u);
  EXPECT_EQ(found.games[0], "Abendrunde (3/4 Spieler, Kein Zeitlimit, 500 Punkte)");
  EXPECT_EQ(found.addresses[0], "127.0.0.1");
  EXPECT_FALSE(searchRunning());

  TSimpleConnector c(cardtable::gtRomme);
  lanhost().pumpframes = [&] { host.serve(); };
  // By name where the system knows "localhost" (a bare system without /etc/hosts does not).
  const bool named = platform::hostToIP("localhost").has_value();
  EXPECT_NE(c.probe(named ? "localhost" : "127.0.0.1", host.port, 2000), "");
  EXPECT_EQ(c.sender(), "<Hanna>");
}

TEST_F(Probe, AnyOtherFirstFrameEndsTheProbe) {
  TNetMsg broken = greeting(PHASEGATHER);
  broken.s = "31A"; // a rules text that cannot be read
  TNetMsg chat = chatMsg(netHeader(1, "Hanna"), true, PHASESETUP, 0, "Hallo", "Hanna");
  for (const TNetMsg& m : {greeting(PHASEPLAYING), greeting(PHASESETUP), chat, broken}) {
    TFakeHost host(m);
    const uint32_t start = platform::gettickcount();
    EXPECT_TRUE(probe(host, {"127.0.0.1"}).games.empty());
    EXPECT_LT(platform::gettickcount() - start, 800u);
  }
}

TEST_F(Probe, NobodyListeningIsNoGame) {
  uint16_t closed = 0;
  {
    TFakeHost gone(greeting(PHASEGATHER));
    closed = gone.port;
  }
  lanhost().pumpframes = [] { platform::sleep(2); };
  TFoundGames found;
  const uint32_t start = platform::gettickcount();
  EXPECT_TRUE(probeHosts(cardtable::gtRomme, found, {"127.0.0.1", "127.0.0.2"}, 1000, closed));
  EXPECT_TRUE(found.games.empty());
  EXPECT_LT(platform::gettickcount() - start, 800u);
}

TEST_F(Probe, StopsEightHostsAfterTheFirstFind) {
  TFakeHost host(greeting(PHASEGATHER));
  const TFoundGames found = probe(host, std::vector<std::string>(12, "127.0.0.1"), 60000);
  EXPECT_EQ(found.games.size(), 8u);
  EXPECT_EQ(host.clients.size(), 8u);
}

TEST_F(Probe, TheUserCancels) {
  TFakeHost host(greeting(PHASEGATHER));
  lanhost().pumpframes = [&] {
    host.serve();
    if (!host.clients.empty()) cancelLanSearch();
  };
  TFoundGames found;
  probeHosts(cardtable::gtRomme, found, std::vector<std::string>(5, "127.0.0.1"), 3000, host.port);
  EXPECT_EQ(found.games.size(), 1u) << "the host being probed finishes, no other follows";
}
