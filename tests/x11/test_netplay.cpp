// Two programs on one machine play a network game of Dezod through their dialogs: one hosts the
// table, the other joins it by the loopback address, both get ready, the host starts, and the
// deal is played to its end at the fastest pace (the local seats play by themselves after the
// developers' typed code), both showing the same scores. Pictures of the game room, the table and
// the game list on both go to the build's x11shots folder.
// Skipped without DISPLAY.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "tests/x11/desktop.h"

using namespace xdesktop;

namespace {

constexpr size_t TURNS = 3;

size_t count(const std::string& file, const std::string& text) {
  const std::string all = platform::readfile(file).value_or("");
  size_t n = 0;
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
  return n;
}

// Waits up to seconds until the file holds text at least n times.
bool waitfor(const std::string& file, const std::string& text, int seconds, size_t n = 1) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (count(file, text) >= n) return true;
    pause(100);
  }
  return false;
}

// The seats' totals of the first game list in the log, smallest first (each machine numbers the
// seats from its own).
std::vector<int> listtotals(const std::string& file) {
  std::istringstream all(platform::readfile(file).value_or(""));
  std::vector<int> totals;
  for (std::string line; std::getline(all, line);) {
    if (line.rfind("gamelist ", 0) != 0) continue;
    std::istringstream words(line.substr(line.find(' ', 9) + 1));
    for (std::string w; words >> w && w != "name";) totals.push_back(std::atoi(w.c_str()));
    break;
  }
  std::sort(totals.begin(), totals.end());
  return totals;
}

class NetPlay : public MenuToGame {
protected:
  void SetUp() override {
    environment = {{"DEZOD_TESTLOG", dir.path() + "/host.log"}};
    MenuToGame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    host = window;
    joinerpid = startprogram(joinerdir.path(), {{"DEZOD_TESTLOG", joinerdir.path() + "/joiner.log"}});
    ASSERT_GT(joinerpid, 0);
    const std::string search = "xdotool search --onlyvisible --pid " + std::to_string(joinerpid) +
                               " --name '^Dezod$' 2>/dev/null | tail -n 1";
    for (int i = 0; i < 80 && joiner.empty(); ++i, pause(250)) joiner = run(search);
    ASSERT_FALSE(joiner.empty()) << "the second program shows no window";
    pause(1500); // its start-up settles
    joiner = run(search);
    run("xdotool windowmove " + host + " 0 0");
    run("xdotool windowmove " + joiner + " 960 0");
    pause(500);
  }
  void TearDown() override {
    if (joinerpid > 0) {
      ::kill(joinerpid, SIGKILL);
      ::waitpid(joinerpid, nullptr, 0);
    }
    MenuToGame::TearDown();
  }
  // The window the next clicks and keys go to, raised above the other.
  void on(const std::string& w) {
    window = w;
    run("xdotool windowraise " + w);
    pause(300);
  }
  void tonetworkmenu() {
    using namespace shell;
    click(di_mainmenu, mainmenubuttons[controller::gtRomme]);
    fastplay();
    click(di_gamemenue, 3);  // "Neues Spiel"
    click(di_neuesspiel, 5); // "Netzwerkspiel"
  }
  void shoot(const std::string& w, const std::string& name) {
    on(w);
    snapshot(name);
  }
  testsupport::TempDir joinerdir;
  pid_t joinerpid = -1;
  std::string host, joiner;
};

TEST_F(NetPlay, HostJoinByAddressGetReadyStartAndPlayTurns) {
  using namespace shell;
  // The developers' typed code at the main menu: the local seats will play by themselves.
  for (const std::string& w : {host, joiner}) {
    on(w);
    run("xdotool key --window " + w + " --delay 150 h w e q z");
    pause(500);
  }
  on(host);
  tonetworkmenu();
  click(di_netzmenue, 3);    // "Einleiten"
  click(di_netzeinleiten, 6); // "OK": the game room
  // Two players: option 1 two steps down.
  const int32_t down = layout->element(di_netzwerkspiel, i_netrule[1]).children[1];
  click(di_netzwerkspiel, down, 500);
  click(di_netzwerkspiel, down, 500);

  on(joiner);
  tonetworkmenu();
  click(di_netzmenue, 4); // "Teilnehmen"
  typeinto(di_netzteilnehmen, 4, "127.0.0.1");
  click(di_netzteilnehmen, 5, 2500); // "Verbinden": the host's game room
  click(di_netzwerkspiel, i_netready);
  on(host);
  click(di_netzwerkspiel, i_netready);
  shoot(host, "netplay-room-host");
  shoot(joiner, "netplay-room-joiner");
  on(host);
  click(di_netzwerkspiel, 3, 200); // "Start": the countdown
  // The first prompt of the deal shows on one of the two machines.
  ASSERT_TRUE(waitfor(dir.path() + "/host.log", "prompt ", 40) || waitfor(joinerdir.path() + "/joiner.log", "prompt ", 5));
  pause(1500);
  shoot(host, "netplay-table-host");
  shoot(joiner, "netplay-table-joiner");
  // Turns go back and forth: each machine's player draws more than once.
  const std::string hostlog = dir.path() + "/host.log", joinerlog = joinerdir.path() + "/joiner.log";
  EXPECT_TRUE(waitfor(hostlog, "prompt 78 ", 240, TURNS)) << platform::readfile(hostlog).value_or("");
  // The joiner moves second: by the host's third draw it has drawn twice.
  EXPECT_TRUE(waitfor(joinerlog, "prompt 78 ", 60, TURNS - 1)) << platform::readfile(joinerlog).value_or("");
  shoot(host, "netplay-turns-host");
  shoot(joiner, "netplay-turns-joiner");
  // The deal played to its end: both machines show the game list with the same scores.
  ASSERT_TRUE(waitfor(hostlog, "gamelist ", 300)) << platform::readfile(hostlog).value_or("");
  ASSERT_TRUE(waitfor(joinerlog, "gamelist ", 30)) << platform::readfile(joinerlog).value_or("");
  EXPECT_EQ(listtotals(hostlog), listtotals(joinerlog));
  EXPECT_EQ(listtotals(hostlog).size(), 2u);
  shoot(host, "netplay-list-host");
  shoot(joiner, "netplay-list-joiner");
  std::string why;
  EXPECT_TRUE(running(why)) << why;
}

} // namespace
