// The LAN discovery between a host's responder and a searcher: on the loopback address with ports
// of the test's own, and by broadcast on ports 1234 and 1235 between two network namespaces the
// test makes itself (the loopback has no broadcast).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "controller/host.h"
#include "games/gameunits.h"
#include "net/discovery.h"
#include "net/discoverydata.h"
#include "net/netrules.h"
#include "platform/files.h"
#include "tests/net/nettexts.h"
#include "platform/ticks.h"

using namespace net;
using cardtable::gtRomme;

namespace {

// Thirty-three digits, then the name of the round; the tests below cut or damage the text at that
// boundary.
const std::string RULES = "313000000" "300" "200" "120" "400" "500" "500" "500" "500" "Abendrunde";
const std::string DESCRIPTION = "Abendrunde (3/4 Spieler, Kein Zeitlimit, 500 Punkte)";

// Two UDP ports nobody uses right now.
TUdpPorts freeports() {
  // Port 0 lets the system choose. Both sockets stay open until both numbers are read, so the two
  // ports differ.
  platform::TUdpSocket a, b;
  std::string error;
  EXPECT_TRUE(a.open(0, error) && b.open(0, error)) << error;
  return {a.port(), b.port()};
}

// Runs responder and searcher in one process and one thread, each moved along by the frame pump.
// The state behind them is global, so SetUp and TearDown must put it back for the next test.
class Discovery : public ::testing::Test {
protected:
  void SetUp() override {
    games::registerallgames();
    // Must be saved before the next line replaces it, or TearDown would restore the test's own
    // function.
    keptcode = controller::host().gamecode;
    controller::host().gamecode = [](uint8_t g) { return g == gtRomme ? "rummy" : "skat"; };
    ports = freeports();
    setUdpFailed(false);
  }
  void TearDown() override {
    // The responder goes first, since it holds a callback that may refer to locals of the finished
    // test body. Resetting lanhost() then drops the pump function, which can hold such references
    // too.
    udpStopResponder();
    lanhost() = TLanHost{};
    controller::host().gamecode = keptcode;
    setUdpFailed(false);
  }
  // The result tells whether the search could run, not whether it found anything: a search without
  // answers returns true and leaves the list empty. The false stands for no network game running.
  bool search(TFoundGames& found, uint32_t ms = 1000) {
    return searchLanGames(gtRomme, found, ms, "127.0.0.1", false, ports);
  }
  nettest::TProgramTexts texts;
  std::function<std::string(uint8_t)> keptcode;
  TUdpPorts ports;
};

} // namespace

TEST_F(Discovery, SearcherFindsTheHostOnTheLoopback) {
  std::thread::id answeredon;
  std::string error;
  ASSERT_TRUE(udpStartResponder(gtRomme, [&]() -> std::optional<std::string> {
    answeredon = std::this_thread::get_id();
    return RULES;
  }, error, ports)) << error;
  // The host's frame loop pumps its responder while the searcher's pumps its own search.
  lanhost().pumpframes = [] {
    // The responder answers nothing by itself. Without this call in the searcher's own wait the
    // query would stay unread and the search would run out its time.
    udpPumpResponder();
    platform::sleep(5);
  };
  TFoundGames found;
  const uint32_t start = platform::gettickcount();
  ASSERT_TRUE(search(found));
  // The search may take 1000 ms, so a return in under 900 shows that it ended early and did not
  // wait out its time.
  EXPECT_LT(platform::gettickcount() - start, 900u) << "found after half the time: the search stops";
  ASSERT_EQ(found.games.size(), 1u);
  EXPECT_EQ(found.games[0], DESCRIPTION);
  EXPECT_EQ(found.addresses[0], "127.0.0.1");
  EXPECT_EQ(answeredon, std::this_thread::get_id()) << "the answer is built on the main thread";
  EXPECT_FALSE(searchRunning());
}

TEST_F(Discovery, OnlyADecidingHostOfTheSameGameAnswers) {
  std::string error;
  ASSERT_TRUE(udpStartResponder(gtRomme, [] { return std::optional<std::string>(); }, error, ports)) << error;
  // The responder is pumped here as well, so an empty result comes from its decision not to answer
  // and not from a query left unread.
  lanhost().pumpframes = [] {
    udpPumpResponder();
    platform::sleep(5);
  };
  TFoundGames found;
  ASSERT_TRUE(search(found, 300));
  EXPECT_TRUE(found.games.empty()) << "no network game set up, or not the deciding machine";

  // A second start is refused while a responder runs, so the first has to stop before the one for
  // the other game can take the ports.
  udpStopResponder();
  ASSERT_TRUE(udpStartResponder(cardtable::gtSkat, [] { return std::optional<std::string>(RULES); }, error, ports));
  ASSERT_TRUE(search(found, 300));
  EXPECT_TRUE(found.games.empty()) << "a host of another game never answers";
}

// What reaches the searcher's port besides real answers: another game's query, lengths that are
// neither, cut datagrams, a damaged rules text, repeats.
TEST_F(Discovery, SearcherListsOnlyAnswers) {
  platform::TUdpSocket first, second;
  std::string error;
  ASSERT_TRUE(first.open(0, error, platform::IPV4LOOPBACK)) << error;
  // A second loopback address makes the same rules text arrive from another sender, which has to
  // be listed as a game of its own.
  ASSERT_TRUE(second.open(0, error, platform::IPV4LOOPBACK + 1)) << error; // 127.0.0.2
  // Cuts the ten letters of "Abendrunde" off and keeps the 33 digits, so this answer differs in
  // its name alone.
  const std::string other = RULES.substr(0, RULES.size() - 10) + "Zweite";
  // The two short entries claim 20 and 40 bytes but carry two. The next two have a letter where a
  // digit belongs: one at the end of the 33, one in third place. The last two are good and
  // identical.
  const std::vector<std::vector<uint8_t>> junk = {
      queryDatagram("skata"), {20, 'a', 'b'}, {40, '3', '1'}, answerDatagram("31300000030020012040050050050050X"),
      answerDatagram("31A000000300200120400500500500500Kaputt"), answerDatagram(RULES), answerDatagram(RULES)};
  int frame = 0;
  lanhost().pumpframes = [&] {
    // The pump runs many times during one search, but the datagrams go out on its first call. They
    // are sent from in here because the searcher's port is open by then; sent earlier, they would
    // reach no socket.
    if (frame++ == 0) {
      std::string e;
      for (const auto& d : junk) first.sendto(platform::IPV4LOOPBACK, ports.search, d, e);
      second.sendto(platform::IPV4LOOPBACK, ports.search, answerDatagram(RULES), e);
      first.sendto(platform::IPV4LOOPBACK, ports.search, answerDatagram(RULES), e);
      first.sendto(platform::IPV4LOOPBACK, ports.search, answerDatagram(other), e);
    }
    platform::sleep(5);
  };
  TFoundGames found;
  ASSERT_TRUE(search(found, 400));
  // Five good answers give four entries. The repeat directly after its twin is dropped, while the
  // same text from the same sender is listed again once the other sender's answer has come
  // between.
  const std::vector<std::string> games = {DESCRIPTION, DESCRIPTION, DESCRIPTION,
                                          "Zweite (3/4 Spieler, Kein Zeitlimit, 500 Punkte)"};
  const std::vector<std::string> addresses = {"127.0.0.1", "127.0.0.2", "127.0.0.1", "127.0.0.1"};
  EXPECT_EQ(found.games, games);
  EXPECT_EQ(found.addresses, addresses);
}

TEST_F(Discovery, AFailedStartIsReported) {
  std::string error;
  ASSERT_TRUE(udpStartResponder(gtRomme, [] { return std::optional<std::string>(); }, error, ports));
  // A responder is already running, so the same call that just worked must now fail and give a
  // reason.
  EXPECT_FALSE(udpStartResponder(gtRomme, [] { return std::optional<std::string>(); }, error, ports));
  EXPECT_NE(error, "");
  udpStopResponder();
  EXPECT_FALSE(udpResponderRunning());

  // The host's port is held by another program: the host learns it and says so.
  platform::TUdpSocket holder;
  ASSERT_TRUE(holder.open(ports.host, error));
  // Emptied so that the text of the earlier failure cannot satisfy the check for the port number
  // below.
  error.clear();
  EXPECT_FALSE(udpStartResponder(gtRomme, [] { return std::optional<std::string>(); }, error, ports));
  EXPECT_NE(error.find(std::to_string(ports.host)), std::string::npos) << error;
  EXPECT_FALSE(udpResponderRunning());

  // A searcher whose port is taken switches the program to the fallback search.
  platform::TUdpSocket searchholder;
  ASSERT_TRUE(searchholder.open(ports.search, error));
  TFoundGames found;
  EXPECT_FALSE(search(found, 100));
  // The failed search leaves a mark for the whole program, which is why the fixture clears it
  // before and after each test.
  EXPECT_TRUE(udpFailed());
  EXPECT_FALSE(searchRunning());
}

TEST_F(Discovery, NoSearchWhileANetworkGameRuns) {
  TFoundGames found;
  // An entry put in beforehand shows that the refusal comes before the list is touched: a search
  // that had started would not have left it there.
  found.games = {"kept"};
  EXPECT_FALSE(searchLanGames(gtRomme, found, 100, "127.0.0.1", true, ports));
  EXPECT_EQ(found.games.size(), 1u);
}

// The ports cross over: 1234 for one role's listening is 1235 for its sending, and the other role
// has them the other way round, so what one side sends arrives where the other listens.
TEST(DiscoveryPorts, RolesListenAndSend) {
  EXPECT_EQ(udpPort(true, false), 1234);
  EXPECT_EQ(udpPort(true, true), 1235);
  EXPECT_EQ(udpPort(false, false), 1235);
  EXPECT_EQ(udpPort(false, true), 1234);
}

// ---- Across network namespaces ----

namespace {

constexpr const char* ROLEVAR = "DEZOD_DISCOVERY_ROLE";
// Handed to the child processes as their test filter, so it must match the suite and name of the
// test below exactly. Otherwise the child runs no test and the searcher's log stays without a
// result.
constexpr const char* ROLETEST = "LanNamespaces.RoleOfOneMachine";

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellquote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A file that cannot be opened gives an empty text, so a role that never started shows up as an
// empty log in the failure message.
std::string readtext(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Two machines joined by a veth pair, each in a network namespace of its own inside one user
// namespace: the host at 10.213.7.1, the searcher at 10.213.7.2, broadcast 10.213.7.255.
std::string labscript(const std::string& exe, const std::string& dir) {
  const std::string role = "env " + std::string(ROLEVAR) + "=";
  const std::string run = " " + shellquote(exe) + " --gtest_filter=" + ROLETEST;
  const std::string d = shellquote(dir);
  // The files in dir keep the two sides in step. The searcher's shell writes pid2 first, because
  // the veth peer is moved into its namespace by process id. The host writes ready once it
  // listens, go then lets the searcher set up its address and search, and done ends the host's
  // loop. The "|| true" keeps set -e from stopping the script at a failed role before done is
  // written.
  return "set -e\n"
         "ip link set lo up\n"
         "unshare -n sh -c 'echo $$ > " + dir + "/pid2; while [ ! -e " + dir + "/go ]; do sleep 0.05; done; "
         "ip link set lo up; ip addr add 10.213.7.2/24 brd + dev dzs; ip link set dzs up; "
         "exec " + role + "search" + run + " > " + dir + "/search.log 2>&1' &\n"
         "searcher=$!\n"
         "while [ ! -s " + d + "/pid2 ]; do sleep 0.05; done\n"
         "ip link add name dzh type veth peer name dzs netns $(cat " + d + "/pid2)\n"
         "ip addr add 10.213.7.1/24 brd + dev dzh\n"
         "ip link set dzh up\n"
         + role + "host" + run + " > " + d + "/host.log 2>&1 &\n"
         "host=$!\n"
         "while [ ! -e " + d + "/ready ]; do sleep 0.05; done\n"
         "touch " + d + "/go\n"
         "wait $searcher || true\n"
         "touch " + d + "/done\n"
         "wait $host || true\n";
}

// What one machine of the namespace test does.
int playrole(const std::string& role) {
  const std::string dir = std::getenv("DEZOD_DISCOVERY_DIR") ? std::getenv("DEZOD_DISCOVERY_DIR") : ".";
  games::registerallgames();
  const nettest::TProgramTexts texts;
  controller::host().gamecode = [](uint8_t) { return std::string("rummy"); };
  if (role == "host") {
    std::string error;
    if (!udpStartResponder(gtRomme, [] { return std::optional<std::string>(RULES); }, error)) {
      std::printf("HOST FAILED %s\n", error.c_str());
      // Written on failure too: the script waits for the file to exist without reading it, and
      // would otherwise hang until the outer timeout.
      std::ofstream(dir + "/ready") << "failed";
      return 1;
    }
    std::ofstream(dir + "/ready") << "ok";
    const uint32_t start = platform::gettickcount();
    // Ends by itself after 20 seconds if done never appears, well inside the 40 the whole lab is
    // given.
    while (!platform::fileexists(dir + "/done") && platform::gettickcount() - start < 20000) {
      udpPumpResponder();
      platform::sleep(10);
    }
    udpStopResponder();
    return 0;
  }
  // Sleeping is enough here, since the host pumps its responder in its own process.
  lanhost().pumpframes = [] { platform::sleep(10); };
  TFoundGames found;
  // Without a target address and without ports of the test's own, this is the search by broadcast
  // on the regular ports.
  if (!searchLanGames(gtRomme, found, LANSEARCHMS, "", false)) std::printf("SEARCH FAILED\n");
  for (size_t i = 0; i < found.games.size(); ++i)
    std::printf("FOUND %s AT %s\n", found.games[i].c_str(), found.addresses[i].c_str());
  return found.games.empty() ? 1 : 0;
}

} // namespace

// Started only by LanDiscovery.FindsAHostAcrossNetworkNamespaces, as one of its two machines.
TEST(LanNamespaces, RoleOfOneMachine) {
  const char* role = std::getenv(ROLEVAR);
  if (!role) GTEST_SKIP() << "one machine of the namespace test; runs only when that test starts it";
  EXPECT_EQ(playrole(role), 0);
}

TEST(LanDiscovery, FindsAHostAcrossNetworkNamespaces) {
  // A trial run: the pair is made in a namespace that disappears with the command. Missing tools
  // and missing rights both give a nonzero result and skip the test.
  if (std::system("unshare -rn ip link add name dzx type veth peer name dzy >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "user and network namespaces with a veth pair cannot be made here (unshare -rn, ip link)";
  char tmpl[] = "/tmp/dezod-lan-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  // Resolved here, because inside the lab's shell the same link would name the shell and not this
  // test program.
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the shell reads it.
  std::ofstream(dir + "/lab.sh") << labscript(exe, dir);
  const std::string cmd = "cd " + shellquote(dir) + " && DEZOD_DISCOVERY_DIR=" + shellquote(dir) +
                          " timeout 40 unshare -rn sh " + shellquote(dir + "/lab.sh") + " > " +
                          shellquote(dir + "/lab.log") + " 2>&1";
  // The script ends with 0 even when a role fails, so this result covers the setup and the
  // timeout; whether the host was found is read from the searcher's log.
  const int rc = std::system(cmd.c_str());
  const std::string searchlog = readtext(dir + "/search.log");
  const std::string hostlog = readtext(dir + "/host.log");
  EXPECT_EQ(rc, 0) << readtext(dir + "/lab.log");
  EXPECT_NE(searchlog.find("FOUND Abendrunde (3/4 Spieler, Kein Zeitlimit, 500 Punkte) AT 10.213.7.1"),
            std::string::npos)
      << "searcher:\n" << searchlog << "\nhost:\n" << hostlog << "\nlab:\n" << readtext(dir + "/lab.log");
  // Comes after the last look at the logs. The checks above it do not end the test when they fail,
  // so the directory goes in that case too.
  std::system(("rm -rf " + shellquote(dir)).c_str());
}
