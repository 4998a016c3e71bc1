// Internet play from end to end: the lobby service (build/dezod-lobbyd) on the loopback address and
// three program instances, each a process of its own with its settings file naming the lobby. Two
// meet in a private room through "Internetspiel": one opens a game, the other joins it from the
// list, and a Dezod deal is played over the network session; the third, with another key, never
// sees the game.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "framework/achtung.h"
#include "games/rummy/romme.h"
#include "net/netclock.h"
#include "platform/ticks.h"
#include "net/netglue.h"
#include "net/netrulestext.h"
#include "net/netsession.h"
#include "net/session/sessionrig.h"
#include "shell/dialogids.h"
#include "shell/internetplay.h"
#include "shell/unit1.h"
#include "support/lobbydprocess.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

namespace {

constexpr int32_t LIST = 4, BUTTON1 = 8, BUTTON2 = 9, BUTTON3 = 10;
constexpr int32_t EI_NAME = 4, EI_OK = 6, EI_PRIVATE = 9, EI_KEY = 11;
constexpr int32_t ROOM_START = 3;
constexpr int WAITFRAMES = 60000; // a loaded machine starts three programs and a service

uint32_t realms() {
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct TSeat {
  std::string role, out, config; // role: host, guest or outsider; config: the settings' folder
  uint16_t gameport = 0;
};

class TSeatRun {
public:
  explicit TSeatRun(const TSeat& seat) : seat(seat), out(seat.out) {
    testsupport::TMatchSetup setup;
    setup.game = controller::gtRomme;
    setup.players = 2;
    setup.seed = seat.role == "host" ? 3 : 4;
    setup.tickbudget = 0;
    driver = std::make_unique<testsupport::TMatchDriver>(setup);
    net::setnetclock(realms);
    net::TNetz& s = net::netz();
    s.bindaddress = "127.0.0.1";
    s.port = seat.gameport;
    // The host's rules text answers the probe of the lobby's game list (first options, the seats).
    if (!s.side.rulestext) s.side.rulestext = [] {
      net::TRulesChoice c;
      c.option.fill(1);
      for (int32_t i = 1; i <= net::RULESSEATS; ++i) c.seat[size_t(i)].code = net::seatCodeOfStatus(net::netz().slots[size_t(i)].status);
      c.name = "Hannas Runde";
      return net::rulesText(c);
    };
    // The rules every machine plays by: the option page's first-start values.
    if (!net::netui().applyrules) net::netui().applyrules = [] {
      games::TRommeState st = games::rommeLoadState(cg->gs.romme);
      int32_t players = 0;
      games::rommeReadPage(games::rommepage ? games::rommepage(false) : games::rommeDefaultPage(), false, 0, st, players);
      games::rommeStoreState(cg->gs.romme, st);
    };
  }
  int run() {
    if (!login()) {
      out << "login failed: " << driver->running().boxtexts() << "\n";
      return 2;
    }
    if (seat.role == "outsider") {
      out << "games " << rows().size() << "\n";
      return 0;
    }
    if (!(seat.role == "host" ? host() : join())) return 3;
    form().elementclick(shell::di_netzwerkspiel, shell::i_netready); // ready to start
    if (seat.role == "host" && !startwhenready()) return 4;
    if (!waitfor([] { return net::isnetgame() && net::netz().phase == net::spRunning; })) return 5;
    out << "lobby " << (shell::lobbyactive() ? "open" : "closed") << "\n";
    return playdeal() ? 0 : 6;
  }

private:
  TSeat seat;
  std::ofstream out;
  std::unique_ptr<testsupport::TMatchDriver> driver;
  shell::Tglapp& form() { return driver->form(); }

  template <typename F> bool waitfor(F done) {
    for (int i = 0; i < WAITFRAMES; ++i) {
      if (done()) return true;
      form().doframe(0);
      platform::advanceclock(20);
      ::usleep(1000);
    }
    return done();
  }
  std::vector<std::string> rows() {
    std::vector<std::string> r;
    const framework::TTSRElement& el = form().element(shell::di_internetspiel, LIST);
    for (int32_t i = 1; i <= el.stringcount; ++i) r.push_back(form().getstring(shell::di_internetspiel, LIST, i));
    return r;
  }
  bool login() {
    form().elementclick(shell::di_neuesspiel, 6); // "Internetspiel"
    if (!form().dialog(shell::di_netzeinleiten).visible) return false;
    form().settext(shell::di_netzeinleiten, EI_NAME, 0, seat.role == "host" ? "Hanna" : seat.role == "guest" ? "Nora" : "Zaungast");
    form().setchecked(shell::di_netzeinleiten, EI_PRIVATE, 1);
    form().settext(shell::di_netzeinleiten, EI_KEY, 0, seat.role == "outsider" ? "anders" : "Runde7");
    form().elementclick(shell::di_netzeinleiten, EI_OK);
    return form().dialog(shell::di_internetspiel).visible;
  }
  bool host() {
    form().elementclick(shell::di_internetspiel, BUTTON2); // "Eröffnen"
    if (!form().dialog(shell::di_netzeinleiten).visible) return false;
    form().elementclick(shell::di_netzeinleiten, EI_OK);
    std::ofstream(seat.out + ".hosting") << "1\n";
    return net::netz().host && form().dialog(shell::di_netzwerkspiel).visible;
  }
  // The game shows in the list once its host answers the probe; "Teilnehmen" joins it.
  bool join() {
    const std::string bad = form().getfragment("f_schlechteverbindung");
    bool listed = false;
    for (int tries = 0; tries < 120 && !listed; ++tries) {
      form().elementclick(shell::di_internetspiel, BUTTON3); // "Aktualisieren"
      const auto r = rows();
      listed = r.size() == 1 && r[0].find(bad) == std::string::npos;
      if (!listed) ::usleep(250000);
    }
    if (!listed) return false;
    out << "listed " << rows()[0].substr(0, 9) << "\n";
    form().elementclick(shell::di_internetspiel, BUTTON1); // "Teilnehmen"
    return waitfor([this] { return net::netz().client && form().dialog(shell::di_netzwerkspiel).visible; });
  }
  bool startwhenready() {
    const net::TNetz& s = net::netz();
    if (!waitfor([&] { return s.slots[2].status == net::ssClient && s.slots[2].ready; })) return false;
    form().elementclick(shell::di_netzwerkspiel, ROOM_START);
    return s.countdown;
  }
  // One deal to its booking; what this machine saw, in player numbers.
  bool playdeal() {
    uint32_t frame = 0;
    for (int64_t t = 0; t < 3000000; ++t) {
      if (cg->gs.sheet.sheetrows >= 1) {
        out << "booked";
        for (int32_t n = 1; n <= cardtable::anzspieler; ++n) out << " " << cg->gs.sheet.totals[net::netToSeat(n)];
        out << "\n";
        return true;
      }
      if (!net::netended().empty() || !framework::achtungmessages().empty()) break;
      net::netframe(++frame);
      driver->tick();
      if (t % 20 == 0) ::usleep(200);
    }
    out << "stopped " << net::netended() << "\n";
    for (const std::string& m : framework::achtungmessages()) out << "achtung " << m << "\n";
    return false;
  }
};

TEST(LobbyMatchSeat, Play) {
  const char* plan = std::getenv("DEZOD_LOBBYSEAT");
  if (!plan) GTEST_SKIP() << "one program of the lobby match, started by LobbyMatch";
  TSeat seat;
  std::istringstream in(plan);
  in >> seat.role >> seat.gameport >> seat.out >> seat.config;
  ::setenv("XDG_CONFIG_HOME", seat.config.c_str(), 1); // the test program's start gave it its own
  const int code = TSeatRun(seat).run();
  testsupport::leaveprocess(code);
}

std::string slurp(const std::string& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

pid_t startseat(const std::string& role, uint16_t gameport, const std::string& out, const std::string& config) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("DEZOD_LOBBYSEAT", (role + " " + std::to_string(gameport) + " " + out + " " + config).c_str(), 1);
    ::execl("/proc/self/exe", "test_netmatch", "--gtest_filter=LobbyMatchSeat.Play", static_cast<char*>(nullptr));
    ::_exit(99);
  }
  return pid;
}

int waitcode(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LobbyMatch, TwoProgramsMeetInAPrivateRoomAndPlayADezodDeal) {
  testsupport::TLobbydProcess lobby({"--title", "Testrunde"});
  ASSERT_GT(lobby.port, 0) << "the lobby service did not start";
  const std::string dir = std::filesystem::temp_directory_path() / ("dezodlobby-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir + "/config/vezozez");
  std::ofstream(dir + "/config/vezozez/kartenspiele272.ini")
      << "Serverlist=" << lobby.listurl() << "\n";
  const uint16_t gameport = nettest::freeport();
  const pid_t host = startseat("host", gameport, dir + "/host.txt", dir + "/config");
  // The others log in once the host's game is announced and set up.
  for (int i = 0; i < 1200 && !std::filesystem::exists(dir + "/host.txt.hosting"); ++i) {
    if (::waitpid(host, nullptr, WNOHANG) == host) break;
    ::usleep(100000);
  }
  const pid_t guest = startseat("guest", gameport, dir + "/guest.txt", dir + "/config");
  const pid_t outsider = startseat("outsider", gameport, dir + "/outsider.txt", dir + "/config");
  EXPECT_EQ(waitcode(outsider), 0) << slurp(dir + "/outsider.txt");
  const int hostcode = waitcode(host), guestcode = waitcode(guest);
  const std::string h = slurp(dir + "/host.txt"), g = slurp(dir + "/guest.txt");
  EXPECT_EQ(hostcode, 0) << h;
  EXPECT_EQ(guestcode, 0) << g;
  EXPECT_EQ(slurp(dir + "/outsider.txt"), "games 0\n") << "the other key keeps the game out of sight";
  EXPECT_EQ(g.rfind("listed 127.0.0.1", 0), 0u) << g;
  EXPECT_NE(h.find("lobby closed\nbooked "), std::string::npos) << h;
  // Both machines booked the same deal (in player numbers: the host is player 1).
  const auto booked = [](const std::string& t) {
    const size_t at = t.find("booked ");
    std::istringstream in(at == std::string::npos ? "" : t.substr(at + 7));
    int a = -1, b = -1;
    in >> a >> b;
    return std::make_pair(a, b);
  };
  EXPECT_EQ(booked(h), booked(g));
  EXPECT_NE(booked(h), std::make_pair(-1, -1));
  std::filesystem::remove_all(dir);
}

} // namespace
