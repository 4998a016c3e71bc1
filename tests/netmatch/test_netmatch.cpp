// Whole network matches: one process per human seat, each the program as the match driver starts
// it, talking on the loopback address. Every machine must see the same decks, hands, checksums and
// scores after every deal, and the same result. The seats are forked from this test program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "framework/achtung.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommedeal.h"
#include "net/netclock.h"
#include "net/netglue.h"
#include "net/netrules.h"
#include "net/netsession.h"
#include "net/session/sessionrig.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

namespace {

using namespace net;

struct TSeatPlan {
  controller::TGameType game = controller::gtRomme;
  int32_t players = 3, humans = 2; // net players 1..humans are machines, the rest computer seats
  uint32_t seed = 1;
  uint16_t port = 0;
  int32_t own = 1;
  int32_t killat = 0; // the machine of player dies leaves in this deal (0: never)
  int32_t dies = 0;
  std::string out;
};

uint32_t realms() {
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The rules every machine plays by: the option page's first-start values; Skat's and Doppelkopf's
// as the players agreed them: three games, Skat with Kontra and Re.
void samerules(controller::TGameType game) {
  if (game == controller::gtSkat || game == controller::gtDoppelkopf) {
    controller::TNetAgreed agreed;
    agreed.option.fill(1);
    if (game == controller::gtSkat) agreed.option[3] = 2, agreed.option[4] = 3;
    agreed.optionnumber3 = 3;
    controller::gameunit(game).net.apply(agreed);
    return;
  }
  const bool gin = game == controller::gtGinRummy;
  games::TRommeState s = games::rommeLoadState(cg->gs.romme);
  int32_t players = 0;
  games::rommeReadPage(games::rommepage ? games::rommepage(gin) : games::rommeDefaultPage(), gin, 0, s, players);
  games::rommeStoreState(cg->gs.romme, s);
}

std::string handtext(int32_t seat) {
  cardtable::TSpieler& st = cardtable::spieler[seat];
  std::vector<int> codes;
  for (int32_t i = 1; i <= st.anz; ++i) codes.push_back(st.k[i].code.f * 15 + st.k[i].code.t);
  std::sort(codes.begin(), codes.end());
  std::string t;
  for (int c : codes) t += std::to_string(c) + ",";
  return t;
}

// What this machine saw at a deal's end, in player numbers: each player's hand and the checksum.
std::string dealrecord() {
  std::string t = "deal over " + std::to_string(cg->gs.sheet.sheetrows);
  for (int32_t n = 1; n <= cardtable::anzspieler; ++n) t += " | " + handtext(netToSeat(n));
  return t;
}

// How long a machine waits for the others in the setup: long enough for a loaded machine to start
// every program.
constexpr int SETUPFRAMES = 90000;

void pump(uint32_t& frame, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    netframe(++frame);
    ::usleep(1000);
  }
}

// One machine: its session set up as the setup dialog leaves it, then the match to its end.
int playseat(const TSeatPlan& p) {
  bool killme = false;
  int32_t turns = 0, mover = 0;
  constexpr int32_t killturns = 7; // turns into the deal when the machine dies
  testsupport::TMatchSetup setup;
  setup.game = p.game;
  setup.players = p.players;
  setup.seed = p.seed * 31 + uint32_t(p.own);
  setup.tickbudget = 0;
  testsupport::TMatchDriver driver(setup);
  setnetclock(realms);
  TNetz& s = netz();
  std::ofstream out(p.out), netlog(p.out + ".net");
  s.side.log = [&](const std::string& l) {
    // The checksums from the first finished deal on (before it, the seat to act is not yet agreed).
    if (l.find(". CHECKSUM:") != std::string::npos && l.rfind("0.", 0) != 0) out << "log " << l << "\n";
    if (l.find("CHECKSUM") == std::string::npos) netlog << realms() << " " << l << "\n" << std::flush;
  };
  s.ownname = "Spieler" + std::to_string(p.own);
  s.gameid = gameId(p.game);
  s.bindaddress = "127.0.0.1";
  s.port = p.port;
  s.ownvoice = int8_t(p.own);
  s.open_seats();
  s.slotsinuse = p.players;
  for (int32_t i = p.humans + 1; i <= PLAYERS; ++i) s.slots[size_t(i)].status = i <= p.players ? ssComputer : ssUnused;
  netui().applyrules = [&p] { samerules(p.game); };
  uint32_t frame = 0;
  if (p.own == 1) {
    if (!s.h_create(1, false)) return 2;
    // The port the system gave goes to the test, which starts the clients with it.
    std::ofstream(p.out + ".porttmp") << s.sockets.listenport() << "\n";
    std::filesystem::rename(p.out + ".porttmp", p.out + ".port"); // whole when the test reads it
    for (int i = 0; i < SETUPFRAMES && s.clientcount < p.humans - 1; ++i) pump(frame, 1);
    if (s.clientcount < p.humans - 1) return 3;
    pump(frame, 50);
    s.send_gamestart(0);
  } else {
    s.own = p.own;
    bool joined = false;
    s.side.event = [&](int32_t e, const std::string&) { joined |= e == evJoined; };
    for (int tries = 0; tries < SETUPFRAMES / 100 && !joined; ++tries) {
      if (!s.client) s.c_create(p.port, "127.0.0.1", false);
      for (int i = 0; i < 100 && s.client && !joined; ++i) pump(frame, 1);
    }
    if (!joined) return 5;
    s.send_playerinfo(false, 0);
    for (int i = 0; i < SETUPFRAMES && s.phase != spRunning; ++i) pump(frame, 1);
    if (s.phase != spRunning) return 4;
  }
  startNetGame(p.game);
  int32_t phase = -1, rows = 0;
  for (int64_t t = 0; t < 3000000; ++t) {
    if (cg->gs.sheet.sheetrows != rows) { // the scores of a booked deal, in player numbers
      rows = cg->gs.sheet.sheetrows;
      out << "booked " << rows;
      for (int32_t n = 1; n <= cardtable::anzspieler; ++n) out << " " << cg->gs.sheet.totals[netToSeat(n)];
      out << "\n";
    }
    if (cg->gs.phase != phase) {
      phase = cg->gs.phase;
      if (phase == 1) out << "deal by " << seatToNet(cg->gs.startspieler) << " " << encodeStack(11) << "\n";
      if (phase == 5) out << dealrecord() << "\n" << std::flush;
      if (phase == 1 && p.killat > 0 && p.own == p.dies && cg->gs.sheet.sheetrows + 1 == p.killat) killme = true;
    }
    if (killme && cg->gs.phase == 4 && cg->gs.akspieler != mover && ++turns >= killturns) { // mid-deal
      driver.running().removeuserdir();
      testsupport::leaveprocess(0);
    }
    mover = cg->gs.akspieler;
    if (!netended().empty() || cg->gs.matchover || !framework::achtungmessages().empty()) break;
    netframe(++frame);
    driver.tick();
    if (t % 20 == 0) ::usleep(200);
  }
  netframe(++frame); // the frame that notes the match's end
  out << "gameover " << s.gameover << "\n";
  out << "end " << (cg->gs.matchover ? "over" : "open") << " ended:" << netended() << "\n";
  for (const std::string& m : framework::achtungmessages()) out << "achtung " << m << "\n";
  std::string totals;
  for (int32_t n = 1; n <= cardtable::anzspieler; ++n) totals += std::to_string(cg->gs.sheet.totals[netToSeat(n)]) + " ";
  out << "totals " << totals << "\n";
  return 0;
}

TSeatPlan planfromenv() {
  TSeatPlan p;
  std::istringstream in(std::getenv("DEZOD_NETSEAT"));
  int game;
  in >> game >> p.players >> p.humans >> p.seed >> p.port >> p.own >> p.killat >> p.dies >> p.out;
  p.game = controller::TGameType(game);
  return p;
}

// The program of one seat, started by the tests below with its plan in DEZOD_NETSEAT.
TEST(NetMatchSeat, Play) {
  if (!std::getenv("DEZOD_NETSEAT")) GTEST_SKIP() << "one seat of a network match, started by NetMatch";
  testsupport::leaveprocess(playseat(planfromenv()));
}

std::vector<std::string> lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

struct TMatchOutcome {
  std::vector<std::vector<std::string>> records; // per machine
  std::vector<std::vector<std::string>> netlogs;  // per machine: the session's log, shown when they differ
  std::vector<int> codes;
};

// The port the host's machine listens on, once it says so; 0 when it ended before.
uint16_t hostport(const std::string& file, pid_t host) {
  for (int i = 0; i < 1200; ++i) {
    int port = 0;
    if (std::ifstream(file) >> port && port > 0) return uint16_t(port);
    if (::waitpid(host, nullptr, WNOHANG) == host) return 0;
    ::usleep(100000);
  }
  return 0;
}

// Starts one process per human seat and waits for all of them.
TMatchOutcome playnetmatch(TSeatPlan plan) {
  const std::string dir = std::filesystem::temp_directory_path() / ("dezodnet-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  plan.port = 0; // the host listens on a port of the system's choice
  std::vector<pid_t> kids;
  for (int32_t own = 1; own <= plan.humans; ++own) {
    TSeatPlan p = plan;
    p.own = own;
    p.out = dir + "/seat" + std::to_string(own) + ".txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::ostringstream env;
      env << int(p.game) << " " << p.players << " " << p.humans << " " << p.seed << " " << p.port << " " << p.own << " "
          << p.killat << " " << p.dies << " " << p.out;
      ::setenv("DEZOD_NETSEAT", env.str().c_str(), 1);
      ::execl("/proc/self/exe", "test_netmatch", "--gtest_filter=NetMatchSeat.Play", static_cast<char*>(nullptr));
      ::_exit(99);
    }
    kids.push_back(pid);
    if (own == 1) plan.port = hostport(p.out + ".port", pid);
    if (plan.port == 0) {
      ADD_FAILURE() << "the host's machine did not listen";
      break;
    }
  }
  TMatchOutcome o;
  for (pid_t k : kids) {
    int status = 0;
    ::waitpid(k, &status, 0);
    o.codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  for (int32_t own = 1; own <= plan.humans; ++own) {
    const std::string out = dir + "/seat" + std::to_string(own) + ".txt";
    o.records.push_back(lines(out));
    o.netlogs.push_back(lines(out + ".net"));
  }
  std::filesystem::remove_all(dir);
  return o;
}

// The machines that played to the end saw the same; one that died saw the same up to its end.
void expectsame(const TMatchOutcome& o, int32_t died = 0) {
  ASSERT_FALSE(o.records.empty());
  const size_t from = died == 1 ? 1 : 0;
  const auto& first = o.records[from];
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[first.size() - 2].rfind("end over ended:", 0), 0u) << first[first.size() - 2];
  EXPECT_EQ(first[first.size() - 3], "gameover 1") << "the match's end rests the move time limit";
  for (size_t m = from + 1; m < o.records.size(); ++m) {
    if (int32_t(m) + 1 == died) continue;
    EXPECT_EQ(o.records[m], first) << "machine " << m + 1;
  }
  if (died > 0) {
    const auto& dead = o.records[size_t(died - 1)];
    ASSERT_LT(dead.size(), first.size());
    for (size_t i = 0; i < dead.size(); ++i) EXPECT_EQ(dead[i], first[i]) << "machine " << died << " line " << i;
  }
  int deals = 0, checksums = 0, ends = 0;
  for (const std::string& l : first) {
    deals += l.rfind("deal by ", 0) == 0;
    checksums += l.rfind("log ", 0) == 0;
    ends += l.rfind("booked ", 0) == 0;
  }
  EXPECT_GE(deals, 2);
  EXPECT_EQ(ends, deals);
  EXPECT_EQ(checksums, deals - 1); // one after every deal but the last
  if (std::getenv("DEZOD_NETMATCH_SHOW"))
    for (const std::string& l : first) std::cerr << l.substr(0, 160) << "\n";
}

// Plays the match of the plan on its machines: every one that plays to the end says so, and all saw the same.
void playandcompare(controller::TGameType game, int32_t players, int32_t humans, uint32_t seed, int32_t killat = 0,
                    int32_t dies = 0) {
  TSeatPlan plan;
  plan.game = game;
  plan.players = players;
  plan.humans = humans;
  plan.seed = seed;
  plan.killat = killat;
  plan.dies = dies;
  const TMatchOutcome o = playnetmatch(plan);
  for (int c : o.codes) EXPECT_EQ(c, 0);
  expectsame(o, dies);
  if (!::testing::Test::HasFailure()) return;
  constexpr size_t SHOWN = 40;
  for (size_t m = 0; m < o.netlogs.size(); ++m) {
    const auto& log = o.netlogs[m];
    std::cerr << "machine " << m + 1 << ", the end of its session log:\n";
    for (size_t i = log.size() > SHOWN ? log.size() - SHOWN : 0; i < log.size(); ++i) std::cerr << "  " << log[i] << "\n";
  }
}

TEST(NetMatch, ADezodMatchOnThreeMachinesAndAComputerSeat) { playandcompare(controller::gtRomme, 4, 3, 7); }

TEST(NetMatch, AGinRummyMatchOnTwoMachines) { playandcompare(controller::gtGinRummy, 2, 2, 3); }

// Skat on two machines and a computer seat: the chef's deck and dealer, the bidding, the skat,
// Kontra and the play travel, and every machine books the same games.
TEST(NetMatch, ASkatMatchOnTwoMachinesAndAComputerSeat) { playandcompare(controller::gtSkat, 3, 2, 4); }

// Doppelkopf on two machines and two computer seats: the chef's deck and opener, the reservations,
// the announcements and the play travel, and every machine books the same three games.
TEST(NetMatch, ADoppelkopfMatchOnTwoMachinesAndTwoComputerSeats) { playandcompare(controller::gtDoppelkopf, 4, 2, 6); }

// A client's machine dies in the third deal: the computer takes its seat and the match goes on.
TEST(NetMatch, AKilledClientsSeatGoesToTheComputer) { playandcompare(controller::gtRomme, 3, 3, 5, 3, 3); }

// The host's machine dies in the middle of the second deal: the first client becomes the host, the
// other rejoins it, and the deal and the match go on to their end.
TEST(NetMatch, ASubstituteHostTakesOverWhenTheHostDies) { playandcompare(controller::gtRomme, 4, 3, 11, 2, 1); }

} // namespace
