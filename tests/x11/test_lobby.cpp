// "Internetspiel" in the real program on X against the lobby service on the loopback address: the
// welcome, the rooms and a room's games as the player sees them, clicked through with the mouse.
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "net/lobbyclient.h"
#include "tests/x11/desktop.h"

using namespace xdesktop;

namespace {

// The lobby service on a port of the system's choice, started before the program so that the
// program's settings file can name it.
struct TLobbyService {
  pid_t pid = -1;
  uint16_t port = 0;
  TLobbyService() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::execl(DEZOD_LOBBYD_EXE, DEZOD_LOBBYD_EXE, "--port", "0", "--title", "Stammtisch", "--welcome",
              "Heute wird Dezod gespielt.", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    FILE* f = ::fdopen(fds[0], "r");
    char line[256] = {};
    unsigned p = 0; // "dezod-lobbyd: ADDRESS:PORT (HTTP), ..."
    if (f && std::fgets(line, sizeof line, f) && std::sscanf(line, "dezod-lobbyd: %*[^:]:%u", &p) == 1) port = uint16_t(p);
    if (f) std::fclose(f);
  }
  ~TLobbyService() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  std::string listurl() const { return "http://127.0.0.1:" + std::to_string(port) + "/serverlist/romme/server.php"; }
};

class Lobby : public MenuToGame {
protected:
  void SetUp() override {
    ASSERT_GT(service.port, 0);
    std::filesystem::create_directories(config.path() + "/vezozez");
    std::ofstream(config.path() + "/vezozez/kartenspiele272.ini") << "Serverlist=" << service.listurl() << "\n";
    environment.push_back({"XDG_CONFIG_HOME", config.path()});
    MenuToGame::SetUp();
  }
  TLobbyService service;
  testsupport::TempDir config;
};

TEST_F(Lobby, TheWelcomeTheRoomsAndTheGamesOfARoom) {
  using namespace shell;
  // Another player has opened a game in the first room.
  net::TLobbyConfig other;
  other.serverlist = service.listurl();
  other.name = "Nora";
  other.local = {0, "romme"};
  net::TLobbyClient nora(other);
  ASSERT_TRUE(nora.connect()) << nora.failuretext();
  nora.confirmname();
  ASSERT_TRUE(nora.getroomlist(false));
  ASSERT_TRUE(nora.enterroom(0));
  ASSERT_TRUE(nora.creategame());

  click(di_mainmenu, mainmenubuttons[controller::gtRomme]);
  click(di_gamemenue, 3); // "Neues Spiel"
  click(di_neuesspiel, 6, 2500); // "Internetspiel": the server list and the server's state
  snapshot("lobby-01-welcome");
  click(di_netzeinleiten, 6, 2000); // "OK"
  snapshot("lobby-02-rooms");
  clickfirstrow(di_internetspiel, 4);
  click(di_internetspiel, 8, 4000); // "Raum betreten": the game list, its host probed
  snapshot("lobby-03-games");
  std::string why;
  ASSERT_TRUE(running(why)) << why;
  click(di_internetspiel, 2); // back to the rooms
  click(di_internetspiel, 2); // and out of the lobby
  snapshot("lobby-04-menu");
  ASSERT_TRUE(running(why)) << why;
  ASSERT_TRUE(closewindow());
  EXPECT_EQ(errors(), "");
}

} // namespace
