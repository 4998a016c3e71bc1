// Internet play in the program's dialogs against the program's own lobby service on the loopback
// address: the welcome, the rooms and games in "Internetspiel", the private key, the own game
// announced and taken back, and a lobby that fails with its message and the menus again.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "net/lobbyclient.h"
#include "net/lobbyservice.h"
#include "net/netrules.h"
#include "net/netsession.h"
#include "shell/dialogids.h"
#include "shell/internetplay.h"
#include "shell/unit1.h"
#include "tests/net/lobbyfakes.h"
#include "tests/net/session/sessionrig.h"
#include "tests/shell/shellform.h"

namespace {

using shell::di_internetspiel;
using shell::di_netzeinleiten;

constexpr int32_t LIST = 4, BUTTON1 = 8, BUTTON2 = 9, BUTTON3 = 10, BACK = 2;
constexpr int32_t EI_NAME = 4, EI_OK = 6, EI_PRIVATE = 9, EI_KEY = 11;

// The service on its own thread.
class TRunningLobby {
public:
  explicit TRunningLobby(const std::string& flags = "") : service(config(flags)) {
    EXPECT_TRUE(service.start()) << service.lasterror;
    runner = std::thread([this] { while (!stop) service.step(5); });
  }
  ~TRunningLobby() { stop = true; runner.join(); }
  std::string listurl() const {
    return "http://127.0.0.1:" + std::to_string(service.port()) + "/serverlist/dezod/server.php";
  }
private:
  static net::TLobbyServiceConfig config(const std::string& flags) {
    net::TLobbyServiceConfig c;
    c.welcome = "Viel Spass";
    c.flags = flags;
    return c;
  }
  net::TLobbyService service;
  std::atomic<bool> stop{false};
  std::thread runner;
};

// Another player of the lobby, in this process.
net::TLobbyConfig player(const std::string& list, const std::string& name, const std::string& key) {
  net::TLobbyConfig c;
  c.serverlist = list;
  c.name = name;
  c.privatekey = key;
  c.local = {0, "romme"};
  return c;
}

void intoroom(net::TLobbyClient& c) {
  ASSERT_TRUE(c.connect()) << c.failuretext();
  c.confirmname();
  ASSERT_TRUE(c.getroomlist(false));
  ASSERT_TRUE(c.enterroom(0));
}

// Text from a lobby server reaches a box or a row as plain text: no markup bytes, no line breaks of
// its own, cut to its room.
TEST(LobbyText, RemoteTextIsPlainAndCut) {
  struct TCase {
    std::string in;
    size_t max;
    std::string out;
  };
  const TCase cases[] = {
      {"Willkommen!", 40, "Willkommen!"},
      {std::string("Rot\x19" "1Schrift\x18"), 40, "Rot1Schrift"},
      {"zwei\r\nZeilen", 40, "zwei  Zeilen"},
      {std::string(500, 'x'), 80, std::string(80, 'x')},
  };
  for (const TCase& c : cases) EXPECT_EQ(shell::lobbyplaintext(c.in, c.max), c.out) << c.in.substr(0, 20);
  EXPECT_EQ(shell::lobbyroomrow("Dezod", "3", ""), "Dezod (3)");
  EXPECT_EQ(shell::lobbyroomrow("Skat", "2", "Anfänger"), "Skat (Anfänger, 2)");
  EXPECT_EQ(shell::lobbyroomrow("Poker", "", ""), "Poker");
}

class InternetPlay : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    net::TNetz& s = net::netz();
    s.bindaddress = "127.0.0.1";
    s.port = nettest::freeport(); // nobody listens there: the probe finds no game
  }
  void TearDown() override {
    net::TNetz& s = net::netz();
    s.closing = true;
    if (s.host) s.h_close();
    if (s.client) s.c_close();
    s.closing = false;
    s.phase = net::spNone;
    s.port = net::GAMEPORT;
    ShellFormTest::TearDown();
  }
  void startwith(const std::string& list) {
    start("serverlist:" + list);
    form->answerhook = [this](const std::string& text, const std::string&, int32_t) {
      boxes.push_back(text);
      return 1;
    };
  }
  // "Neues Spiel", "Internetspiel", the welcome answered with the name (and a key).
  void login(const std::string& name, const std::string& key = "") {
    form->elementclick(shell::di_neuesspiel, 6);
    ASSERT_TRUE(form->dialog(di_netzeinleiten).visible) << "the welcome; boxes: " << boxes.size();
    form->settext(di_netzeinleiten, EI_NAME, 0, name);
    form->setchecked(di_netzeinleiten, EI_PRIVATE, key.empty() ? 0 : 1);
    form->settext(di_netzeinleiten, EI_KEY, 0, key);
    form->elementclick(di_netzeinleiten, EI_OK);
    ASSERT_TRUE(form->dialog(di_internetspiel).visible);
  }
  std::vector<std::string> rows() {
    std::vector<std::string> r;
    const framework::TTSRElement& el = form->element(di_internetspiel, LIST);
    for (int32_t i = 1; i <= el.stringcount; ++i) r.push_back(form->getstring(di_internetspiel, LIST, i));
    return r;
  }
  std::string caption(int32_t e) { return form->gettext(di_internetspiel, e); }
  bool visible(int32_t e) { return form->element(di_internetspiel, e).visible != 0; }
  std::vector<std::string> boxes;
};

TEST_F(InternetPlay, TheWelcomeTheRoomsAndTheGamesOfARoom) {
  TRunningLobby lobby;
  net::TLobbyClient nora(player(lobby.listurl(), "Nora", ""));
  intoroom(nora);
  ASSERT_TRUE(nora.creategame());
  startwith(lobby.listurl());

  form->elementclick(shell::di_neuesspiel, 6);
  ASSERT_TRUE(form->dialog(di_netzeinleiten).visible);
  EXPECT_EQ(form->gettext(di_netzeinleiten, 1), form->getfragment("f_internetspiel"));
  const std::string welcome = form->gettext(di_netzeinleiten, 3);
  EXPECT_NE(welcome.find("Dezod-Lobby"), std::string::npos) << welcome;
  EXPECT_NE(welcome.find("Viel Spass"), std::string::npos) << welcome;
  EXPECT_TRUE(form->element(di_netzeinleiten, EI_PRIVATE).visible);
  form->settext(di_netzeinleiten, EI_NAME, 0, "Hanna");
  form->elementclick(di_netzeinleiten, EI_OK);
  EXPECT_FALSE(form->element(di_netzeinleiten, EI_PRIVATE).visible) << "the LAN's dialog looks as built again";

  ASSERT_TRUE(form->dialog(di_internetspiel).visible);
  EXPECT_EQ(caption(1), form->getfragment("f_raeume") + "Dezod-Lobby:");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Dezod (1)", "Gin Rummy (0)"}));
  EXPECT_EQ(caption(BUTTON1), form->getfragment("f_raumbetreten"));
  EXPECT_FALSE(visible(BUTTON2));
  EXPECT_EQ(caption(BUTTON3), form->getfragment("f_aktualisieren"));

  form->elementclick(di_internetspiel, BUTTON1); // the first room, chosen
  EXPECT_EQ(caption(1), form->getfragment("f_spielevon") + "Dezod:");
  EXPECT_EQ(rows(), std::vector<std::string>{"127.0.0.1" + form->getfragment("f_schlechteverbindung")});
  EXPECT_EQ(caption(BUTTON1), form->getfragment("f_teilnehmen"));
  EXPECT_TRUE(form->element(di_internetspiel, BUTTON1).enabled);
  EXPECT_TRUE(visible(BUTTON2));
  EXPECT_EQ(form->element(di_internetspiel, BUTTON2).y, form->element(di_internetspiel, BUTTON1).y);

  ASSERT_TRUE(nora.leavegame());
  form->elementclick(di_internetspiel, BUTTON3);
  EXPECT_TRUE(rows().empty());
  EXPECT_FALSE(form->element(di_internetspiel, BUTTON1).enabled) << "nothing to join";
  form->elementclick(di_internetspiel, BACK);
  EXPECT_EQ(rows().size(), 2u) << "back to the rooms";
  form->elementclick(di_internetspiel, BACK);
  EXPECT_FALSE(form->dialog(di_internetspiel).visible);
  EXPECT_FALSE(shell::lobbyactive());
  EXPECT_TRUE(boxes.empty());
}

// Private play: the key leads straight into the first room and shows only the games made with it.
TEST_F(InternetPlay, APrivateKeyShowsOnlyTheGamesMadeWithIt) {
  TRunningLobby lobby;
  net::TLobbyClient nora(player(lobby.listurl(), "Nora", "geheim"));
  intoroom(nora);
  ASSERT_TRUE(nora.creategame());
  struct TCase {
    const char* key;
    size_t games;
  };
  for (const TCase& c : {TCase{"geheim", 1}, TCase{"falsch", 0}}) {
    startwith(lobby.listurl());
    login("Hanna", c.key);
    EXPECT_EQ(caption(1), form->getfragment("f_spieleprivat") + c.key + ":");
    EXPECT_EQ(rows().size(), c.games) << c.key;
    form->elementclick(di_internetspiel, BACK); // private play leaves the lobby
    EXPECT_FALSE(shell::lobbyactive());
  }
}

// A server that requires a rule's value lets only a game that shows it be joined: here the game's host
// does not answer, so its row shows no rules and the join is refused with a box naming the rule.
TEST_F(InternetPlay, AServerRequiringARuleRefusesAGameWithoutIt) {
  TRunningLobby lobby("Zx11");
  net::TLobbyClient nora(player(lobby.listurl(), "Nora", ""));
  intoroom(nora);
  ASSERT_TRUE(nora.creategame());
  startwith(lobby.listurl());
  login("Hanna");
  form->elementclick(di_internetspiel, BUTTON1); // into the first room
  ASSERT_EQ(rows().size(), 1u);
  form->element(di_internetspiel, LIST).SelIndex = 1;
  form->elementclick(di_internetspiel, BUTTON1); // "Teilnehmen"
  ASSERT_EQ(boxes.size(), 1u);
  const std::string rule = net::netOptionText(cardtable::gtRomme, 1, 1);
  EXPECT_NE(boxes[0].find(net::netOptionText(cardtable::gtRomme, 1, 0) + ": " + rule), std::string::npos) << boxes[0];
  EXPECT_FALSE(net::netz().client) << "no join was tried";
}

// "Eröffnen": the game is announced, its name asked, and the game room opens with this program as the
// host; leaving the room takes the game off the lobby's list and shows the room's games again.
TEST_F(InternetPlay, TheOwnGameIsAnnouncedHostedAndTakenBack) {
  TRunningLobby lobby;
  startwith(lobby.listurl());
  login("Hanna");
  form->elementclick(di_internetspiel, BUTTON1);
  form->elementclick(di_internetspiel, BUTTON2);
  ASSERT_TRUE(form->dialog(di_netzeinleiten).visible) << "the game's name";
  form->elementclick(di_netzeinleiten, EI_OK);
  ASSERT_TRUE(net::netz().host);
  ASSERT_TRUE(form->dialog(shell::di_netzwerkspiel).visible);
  net::TLobbyClient nora(player(lobby.listurl(), "Nora", ""));
  intoroom(nora);
  EXPECT_EQ(nora.games().entries.size(), 1u);

  form->elementclick(shell::di_netzwerkspiel, 2); // "Abbruch"
  EXPECT_FALSE(net::netz().host);
  form->doframe(0);
  ASSERT_TRUE(form->dialog(di_internetspiel).visible);
  EXPECT_EQ(caption(1), form->getfragment("f_spielevon") + "Dezod:");
  ASSERT_TRUE(nora.getgamelist(false));
  EXPECT_TRUE(nora.games().entries.empty());
  EXPECT_TRUE(boxes.empty());
}

// The counting page is asked before the server list only when the settings name a counting host.
TEST_F(InternetPlay, TheCountingPageIsAskedOnlyWhenACountingHostIsSet) {
  std::vector<std::string> asked;
  std::mutex lock;
  lobbytest::TFakeServer counter([&](int, const std::string& request) {
    std::lock_guard<std::mutex> g(lock);
    asked.push_back(request.substr(0, request.find(' ', 4)));
    return lobbytest::TFakeAnswer{0, lobbytest::TFakeServer::http("gezaehlt"), false};
  });
  TRunningLobby lobby;
  const std::string ini = std::string(std::getenv("XDG_CONFIG_HOME")) + "/vezozez/kartenspiele272.ini";
  std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
  for (const bool set : {false, true}) {
    std::ofstream(ini) << (set ? "Counthost=127.0.0.1:" + std::to_string(counter.port) + "\n" : "");
    startwith(lobby.listurl());
    login("Hanna");
    std::lock_guard<std::mutex> g(lock);
    if (!set) EXPECT_TRUE(asked.empty());
    else EXPECT_EQ(asked, std::vector<std::string>{"GET /partner/index.php?ACTION=count&id=50272&noipcheck=1&caller=Partner"});
  }
  std::filesystem::remove(ini);
}

// A lobby that answers garbage, or stops answering after the welcome: the player reads why, the
// lobby's dialogs close and the menus are there again.
TEST_F(InternetPlay, AFailingLobbyShowsItsMessageAndTheMenusAgain) {
  lobbytest::TFakeServer garbage([](int, const std::string&) {
    return lobbytest::TFakeAnswer{0, lobbytest::TFakeServer::http("xyz"), false};
  });
  startwith("http://127.0.0.1:" + std::to_string(garbage.port) + "/list");
  form->opendialog(shell::di_neuesspiel);
  form->elementclick(shell::di_neuesspiel, 6);
  EXPECT_EQ(boxes, std::vector<std::string>{form->getmessage(28).text});
  EXPECT_FALSE(form->dialog(di_netzeinleiten).visible);
  EXPECT_FALSE(form->dialog(di_internetspiel).visible);
  EXPECT_TRUE(form->dialog(shell::di_neuesspiel).visible);

  boxes.clear();
  auto lobby = std::make_unique<TRunningLobby>();
  startwith(lobby->listurl());
  login("Hanna");
  lobby.reset(); // the service ends
  form->elementclick(di_internetspiel, BUTTON3);
  EXPECT_EQ(boxes, std::vector<std::string>{form->getfragment("f_lobbyfehler")});
  EXPECT_FALSE(form->dialog(di_internetspiel).visible);
  EXPECT_FALSE(shell::lobbyactive());
}

} // namespace
