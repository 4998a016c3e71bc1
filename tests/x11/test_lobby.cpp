// "Internetspiel" in the real program on X against the lobby service on the loopback address: the
// welcome, the rooms and a room's games as the player sees them, clicked through with the mouse.
#include <filesystem>
#include <fstream>
#include <tuple>

#include "net/lobbyclient.h"
#include "support/lobbydprocess.h"
#include "tests/x11/desktop.h"

using namespace xdesktop;

namespace {

class Lobby : public MenuToGame {
protected:
  void SetUp() override {
    ASSERT_GT(service.port, 0);
    std::filesystem::create_directories(config.path() + "/vezozez");
    std::ofstream(config.path() + "/vezozez/kartenspiele272.ini") << "Serverlist=" << service.listurl() << "\n";
    environment.push_back({"XDG_CONFIG_HOME", config.path()});
    MenuToGame::SetUp();
  }
  // Started before the program, so that the program's settings file can name it.
  testsupport::TLobbydProcess service{{"--title", "Stammtisch", "--welcome", "Heute wird Dezod gespielt."}};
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
  // The same list in a wide and in a squarer window; then back to the size the clicks are made for.
  const TGeometry before = geometry(window);
  for (const auto& [w, h, name] : {std::tuple{1280, 720, "lobby-03-games-16x9"}, std::tuple{1280, 1024, "lobby-03-games-5x4"}}) {
    run("xdotool windowsize " + window + " " + std::to_string(w) + " " + std::to_string(h));
    pause(1500);
    snapshot(name);
  }
  run("xdotool windowsize " + window + " " + std::to_string(before.w) + " " + std::to_string(before.h));
  pause(1500);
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
