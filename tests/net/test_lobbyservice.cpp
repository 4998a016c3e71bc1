/*
 * Runs the lobby client against a lobby on the loopback address: either a real TLobbyService
 * stepped by a second thread, or a TFakeServer whose handler returns a prepared answer. A client
 * that succeeds goes through connect, confirmname, getroomlist and enterroom before it can create
 * or join a game, and its state is checked along the way. Once a service's thread runs, the test
 * thread only asks the service for its port; the stop flag must be set before that thread is
 * joined. The misbehaving lobbies must make connect() return false, leaving a reason and a client
 * that is not connected.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/lobbyclient.h"
#include "net/lobbyservice.h"
#include "lobbyfakes.h"

using namespace net;
using lobbytest::TFakeAnswer;
using lobbytest::TFakeServer;

namespace {

// The service on its own thread on the loopback address.
class TRunningService {
public:
  // start() runs before the thread exists, so the port is known when the constructor returns.
  // EXPECT is used because the ASSERT macros return from their function, which a constructor does
  // not allow.
  explicit TRunningService(int type) : service(config(type)) {
    EXPECT_TRUE(service.start()) << service.lasterror;
    runner = std::thread([this] { while (!stop) service.step(5); });
  }
  // The flag has to be set first, or join() would wait for a loop that never ends. The join itself
  // is needed because destroying a thread that is still joinable terminates the program.
  ~TRunningService() { stop = true; runner.join(); }
  std::string listurl() const {
    return "http://127.0.0.1:" + std::to_string(service.port()) + "/serverlist/dezod/server.php";
  }
  uint16_t port() const { return service.port(); }
private:
  // Static, so that it can be called in the initializer list before any member exists.
  static TLobbyServiceConfig config(int type) {
    TLobbyServiceConfig c;
    c.type = type;
    c.welcome = "Viel Spass";
    return c;
  }
  // The thread's lambda uses service and stop, so both are declared before runner and are
  // constructed by the time it starts.
  TLobbyService service;
  std::atomic<bool> stop{false};
  std::thread runner;
};

// arg stands in for the program's command line: with "server:host:port" in it the client needs no
// server list, and list may be empty. An empty key means a player without a private key.
TLobbyConfig player(const std::string& list, const std::string& name, const std::string& key,
                    const std::string& arg = {}) {
  TLobbyConfig c;
  c.serverlist = list;
  c.commandline = arg;
  c.name = name;
  c.privatekey = key;
  c.local = {0, "DEZOD"};
  return c;
}

// Into the first room of the lobby, ready to create or join.
void enter(TLobbyClient& c, const std::string& title) {
  ASSERT_TRUE(c.connect()) << c.failuretext();
  EXPECT_EQ(c.state(), isWelcome);
  EXPECT_EQ(c.servertitle(), title);
  EXPECT_EQ(c.state2(), "Viel Spass");
  c.confirmname();
  ASSERT_TRUE(c.getroomlist(false)) << c.failuretext();
  // The count is asserted before entry 0 is read, so an empty room list ends the helper instead of
  // being indexed.
  ASSERT_EQ(c.rooms().entries.size(), 2u);
  EXPECT_EQ(c.rooms().entries[0].name, "Dezod");
  ASSERT_TRUE(c.enterroom(0)) << c.failuretext();
  EXPECT_EQ(c.state(), isInRoom);
}

// One player creates a private game, a second with the key joins it, a third without it sees nothing;
// once the game is left it is gone from the list.
void createjoinkeep(const std::string& list, const std::string& arg, const std::string& title,
                    const std::string& gametext) {
  TLobbyClient anna(player(list, "Anna", "geheim", arg));
  TLobbyClient bert(player(list, "Bert", "geheim", arg));
  TLobbyClient carl(player(list, "Carl", "", arg));
  // Dora has a key, but not Anna's: a wrong key must hide the game just as Carl's missing one
  // does.
  TLobbyClient dora(player(list, "Dora", "falsch", arg));
  enter(anna, title);
  ASSERT_TRUE(anna.creategame()) << anna.failuretext();
  EXPECT_EQ(anna.state(), isInGame);
  EXPECT_TRUE(anna.keepalive(true));
  enter(bert, title);
  ASSERT_EQ(bert.games().entries.size(), 1u);
  EXPECT_EQ(bert.games().entries[0].text, gametext);
  std::string address;
  ASSERT_TRUE(bert.joingame(0, address));
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_EQ(bert.state(), isDirectConnecting);
  enter(carl, title);
  EXPECT_TRUE(carl.games().entries.empty());
  // Carl's list is empty, so index 0 names no game and the join has to be refused.
  EXPECT_FALSE(carl.joingame(0, address));
  enter(dora, title);
  EXPECT_TRUE(dora.games().entries.empty());
  // The private key must not turn up in a text that is shown to the player.
  EXPECT_EQ(dora.failuretext().find("falsch"), std::string::npos);
  ASSERT_TRUE(anna.leavegame());
  // Bert's list still dates from when he entered the room; it is fetched again so that the check
  // sees the state after Anna left.
  ASSERT_TRUE(bert.getgamelist(true));
  EXPECT_TRUE(bert.games().entries.empty());
  anna.disconnect();
  EXPECT_EQ(anna.state(), isNotConnected);
}

} // namespace

// With type 1 the client starts from the list's URL; the title is the lobby's name and the game's
// line shows the creator's address. The frame test below expects the server's address and the
// player's name instead.
TEST(LobbyService, CreateJoinAndThePrivateKeyOverHttp) {
  TRunningService s(1);
  createjoinkeep(s.listurl(), "", "Dezod-Lobby", "127.0.0.1");
}

// A type-3 server named on the command line: every request travels as a frame to port + 1.
TEST(LobbyService, CreateJoinAndThePrivateKeyOverFrames) {
  TRunningService s(3);
  // The direct server's record names it by its address.
  const std::string address = "127.0.0.1:" + std::to_string(s.port());
  createjoinkeep("", "server:" + address, address, "Anna");
}

TEST(LobbyService, ServerListNamesTheFrameFormServer) {
  TRunningService s(3);
  TLobbyClient c(player(s.listurl(), "Anna", ""));
  ASSERT_TRUE(c.connect()) << c.failuretext();
  EXPECT_EQ(c.servertype(), 3);
  EXPECT_EQ(c.serveraddress(), "127.0.0.1");
  EXPECT_EQ(c.getip(), "127.0.0.1");
}

// Lobbies that misbehave: each ends in a failure with its reason, within the time-outs.
TEST(LobbyService, MisbehavingLobbiesEndInAClearFailure) {
  // frames selects the way to the fake: the command line if true, the list's URL if false.
  // withinms is the upper limit for the whole connect().
  struct Case { const char* what; TFakeAnswer answer; bool frames; TLobbyFailure want; int withinms; };
  // "closes early" and "silent" differ only in the answer's last field, which keeps the connection
  // open without a reply. The 244 garbage bytes fill exactly one frame, so it is refused for its
  // content and not for being short.
  const Case cases[] = {
    {"garbage", {0, TFakeServer::http("xyz"), false}, false, lfReply, 3000},
    {"wrong id", {0, TFakeServer::http("5|OK"), false}, false, lfWrongId, 3000},
    {"bad number", {0, TFakeServer::http("1|h:1|x3|9|1|T/|#"), false}, false, lfReply, 3000},
    {"closes early", {0, "", false}, false, lfRequest, 3000},
    {"half a header", {0, "HTTP/1.0 200 OK\r\nContent-Le", false}, false, lfReply, 3000},
    {"not found", {0, "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", false}, false, lfRequest, 3000},
    {"web notice", {0, TFakeServer::http("1|http://lobby.example/|20|11|0|Geschlossen/|#"), false}, false,
     lfNotice, 3000},
    {"silent", {0, "", true}, false, lfRequest, 15000},
    {"frames: garbage", {0, std::string(244, '\x17'), false}, true, lfRequest, 3000},
    {"frames: closes early", {0, "", false}, true, lfRequest, 3000},
    {"frames: silent", {0, "", true}, true, lfRequest, 10050 + 2000},
  };
  for (const Case& c : cases) {
    TFakeServer fake([&](int, const std::string&) { return c.answer; });
    const std::string base = "http://127.0.0.1:" + std::to_string(fake.port) + "/list";
    // Frames go to the named port + 1, so the command line names the port below the fake's: a fake
    // on 5001 is given as 5000.
    const std::string arg = c.frames ? "server:127.0.0.1:" + std::to_string(fake.port - 1) : "";
    TLobbyClient client(player(base, "Anna", "geheim", arg));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.connect()) << c.what;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(client.failure(), c.want) << c.what << ": " << client.failuretext();
    EXPECT_FALSE(client.failuretext().empty()) << c.what;
    EXPECT_EQ(client.failuretext().find("geheim"), std::string::npos) << c.what;
    EXPECT_LT(ms, c.withinms) << c.what;
    EXPECT_EQ(client.state(), isNotConnected) << c.what;
    // Only the notice record carries a page to open; after the other failures the address must be
    // empty.
    EXPECT_EQ(client.webaddress(), c.want == lfNotice ? "http://lobby.example/" : "") << c.what;
  }
}

// The refresh: nothing before the interval has passed in whole seconds, then the own game is announced.
TEST(LobbyService, TickRefreshesAfterTheInterval) {
  TLobbyServiceConfig cfg;
  // Even an interval of 0 makes the tick right after creategame() return false, because elapsed
  // time counts in whole seconds.
  cfg.refreshsec = 0;
  TLobbyService service(cfg);
  ASSERT_TRUE(service.start());
  std::atomic<bool> stop{false};
  std::thread runner([&] { while (!stop) service.step(5); });
  TLobbyClient c(player("http://127.0.0.1:" + std::to_string(service.port()) + "/l", "Anna", ""));
  ASSERT_TRUE(c.connect()) << c.failuretext();
  EXPECT_FALSE(c.tick()); // still welcoming
  c.confirmname();
  ASSERT_TRUE(c.getroomlist(false));
  ASSERT_TRUE(c.enterroom(0));
  ASSERT_TRUE(c.creategame());
  EXPECT_FALSE(c.tick());
  // 1100 ms is just over one whole second, the smallest elapsed time that exceeds an interval of
  // 0.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_TRUE(c.tick());
  EXPECT_TRUE(c.failuretext().empty()) << c.failuretext();
  // The refresh has restarted the interval, so a second tick at once does nothing.
  EXPECT_FALSE(c.tick());
  stop = true;
  runner.join();
}

// A type-20 record with an address that is no web page offers nothing to open.
TEST(LobbyService, WebNoticeOpensOnlyWebAddresses) {
  TFakeServer fake([](int, const std::string&) {
    return TFakeAnswer{0, TFakeServer::http("1|file:///etc/passwd|20|11|0|Geschlossen/|#"), false};
  });
  TLobbyClient c(player("http://127.0.0.1:" + std::to_string(fake.port) + "/l", "Anna", ""));
  EXPECT_FALSE(c.connect());
  EXPECT_EQ(c.failure(), lfNotice);
  // The notice's title is still taken from the record; only its file: address is dropped.
  EXPECT_EQ(c.servertitle(), "Geschlossen");
  EXPECT_EQ(c.webaddress(), "");
  EXPECT_FALSE(c.openwebaddress());
}

// A slow lobby that answers within the time-out is waited for; a banned player is told so.
TEST(LobbyService, SlowLobbyIsWaitedForAndBanIsReported) {
  // The handler must name the fake's own port, which is known only after the fake is constructed.
  // It is therefore filled in afterwards, before the client sends its first request.
  std::atomic<int> port{0};
  TFakeServer slow([&](int, const std::string& req) {
    const std::string p = std::to_string(port.load());
    // The list request is answered after 600 ms with one record that points back to this fake;
    // other requests get the ban.
    if (req.find("GET_SERVERLIST") != std::string::npos)
      return TFakeAnswer{600, TFakeServer::http("1|http://127.0.0.1:" + p + "/x|1|9|" + p + "|Langsam/|#"), false};
    return TFakeAnswer{0, TFakeServer::http("5|BANNED"), false};
  });
  port = slow.port;
  TLobbyClient c(player("http://127.0.0.1:" + std::to_string(slow.port) + "/list", "Anna", ""));
  EXPECT_FALSE(c.connect());
  // One entry shows that the delayed list was read before the ban ended the connection.
  EXPECT_EQ(c.servers().entries.size(), 1u);
  EXPECT_EQ(c.failure(), lfBanned);
  EXPECT_EQ(c.state(), isNotConnected);
}
