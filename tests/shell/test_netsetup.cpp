// The game room of a network game as the program fills it: the host's seats and rule options and
// the player count "Start" waits for, the rules a client takes from its host, the LAN search that
// finds a hosted game, and the room's name field.
#include <gtest/gtest.h>

#include <string>

#include "controller/central.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommedeal.h"
#include "net/discovery.h"
#include "net/netglue.h"
#include "net/netrules.h"
#include "net/netsession.h"
#include "platform/ticks.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/netsetup.h"
#include "shell/unit1.h"
#include "tests/net/session/sessionrig.h"
#include "tests/shell/netroom.h"

namespace {

using shell::di_netzwerkspiel;
constexpr int32_t START = 3, ABBRUCH = 2;

class NetSetup : public testsupport::NetRoomTest {
protected:
  // "Netzwerkspiel", "Einleiten", "OK": the program hosts a table named name.
  void hostthroughdialogs(nettest::TRig& rig, const std::string& name) {
    net::TNetz& s = net::netz();
    s.bindaddress = "127.0.0.1";
    s.port = rig.port;
    form->elementclick(shell::di_netzmenue, 3);
    form->settext(shell::di_netzeinleiten, 4, 0, name);
    form->elementclick(shell::di_netzeinleiten, 6);
    ASSERT_TRUE(s.host);
    ASSERT_TRUE(form->dialog(di_netzwerkspiel).visible);
  }
  int32_t top(int32_t e) { return form->element(di_netzwerkspiel, e).TopIndex; }
  bool visible(int32_t e) { return form->element(di_netzwerkspiel, e).visible != 0; }
  bool enabled(int32_t e) { return form->element(di_netzwerkspiel, e).enabled != 0; }
  // A selector of the room set to v, as a click on it leaves it.
  void choose(int32_t e, int32_t v) {
    form->settopindex(di_netzwerkspiel, e, int16_t(v));
    form->elementclick(di_netzwerkspiel, e);
  }
};

// The host's room: Dezod's options at their first values, the seats that option 1 asks for, and
// "Start" only once every seat is taken and every human ready.
TEST_F(NetSetup, TheHostsSeatsFollowThePlayerCountAndStartWaitsForThem) {
  start();
  nettest::TRig rig;
  hostthroughdialogs(rig, "Abendrunde");
  net::TNetz& s = net::netz();
  ASSERT_EQ(shell::setupgame(), cardtable::gtRomme);
  EXPECT_EQ(top(shell::i_netrule[1]), 3) << "four players";
  EXPECT_EQ(top(shell::i_netrule[3]), 3) << "to 500 points";
  EXPECT_EQ(form->gettext(di_netzwerkspiel, shell::i_netrulelabel[3]), net::netOptionText(cardtable::gtRomme, 3, 0));
  EXPECT_FALSE(visible(shell::i_netrule[6])) << "option 6 is the three boxes";
  EXPECT_TRUE(visible(shell::i_netrulebox[0]));
  EXPECT_EQ(form->dialog(di_netzwerkspiel).name, "Abendrunde");
  EXPECT_EQ(s.slots[1].status, net::ssHost);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(s.slots[size_t(i)].status, net::ssOpen) << i;
  for (int i = 5; i <= 8; ++i) EXPECT_EQ(s.slots[size_t(i)].status, net::ssUnused) << i;
  EXPECT_FALSE(visible(shell::i_netseatkind[5])) << "an unused seat shows no selector";

  nettest::TPeer* joined = joinready(rig, "Nora");
  ASSERT_NE(joined, nullptr);
  nettest::TPeer& nora = *joined;
  form->elementclick(di_netzwerkspiel, shell::i_netready);
  EXPECT_FALSE(enabled(START)) << "seats 3 and 4 are open";
  choose(shell::i_netseatkind[3], 2);
  choose(shell::i_netseatkind[4], 2);
  EXPECT_EQ(s.slots[3].status, net::ssComputer);
  EXPECT_TRUE(visible(shell::i_netstrength[3]));
  EXPECT_TRUE(enabled(START));
  EXPECT_EQ(top(shell::i_netrule[5]), 2) << "four players never play one pack";
  choose(shell::i_netrule[5], 1);
  EXPECT_EQ(top(shell::i_netrule[5]), 2);

  // Three players: seat 4 goes unused; two players: Nora's seat stays, and she keeps it.
  choose(shell::i_netrule[1], 2);
  EXPECT_EQ(s.slots[4].status, net::ssUnused);
  EXPECT_TRUE(enabled(START));
  choose(shell::i_netrule[1], 1);
  EXPECT_EQ(s.slots[3].status, net::ssUnused);
  EXPECT_EQ(s.slots[2].status, net::ssClient);
  // Nora's room shows what the host chose.
  ASSERT_TRUE(pumpwith(rig, [&] { return !nora.seen.rules.empty() && nora.seen.rules.back()[0] == '1'; }));
  const auto r = net::parseRules(cardtable::gtRomme, nora.seen.rules.back());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->maxplayers, 2);
  EXPECT_EQ(r->humanseats, 2);
  EXPECT_EQ(r->gamename, "Abendrunde");
}

// The program joins a host on the loopback address and takes the host's options, seats, computer
// levels and game name; at the start the agreed options become the game's.
TEST_F(NetSetup, AClientTakesTheHostsRules) {
  start();
  nettest::TRig rig;
  nettest::TPeer& hanna = rig.openhost("Hanna");
  hanna->gameid = net::gameId(shell::setupgame());
  net::TRulesChoice c;
  c.option = {0, 2, 1, 5, 2, 3, 6, 0, 2, 0}; // three players, to 1000 points, negative, three packs
  c.seat[1] = {net::scHost, 2, false};
  c.seat[2] = {net::scOpen, 2, false};
  c.seat[3] = {net::scComputer, 3, false};
  for (int i = 4; i <= 8; ++i) c.seat[size_t(i)] = {net::scUnused, 2, false};
  c.name = "Skatfreunde";
  hanna->side.rulestext = [c] { return net::rulesText(c); };
  net::TNetz& s = net::netz();
  s.port = rig.port;
  form->elementclick(shell::di_netzmenue, 4);
  form->settext(shell::di_netzteilnehmen, 4, 0, "127.0.0.1");
  form->elementclick(shell::di_netzteilnehmen, 5);
  ASSERT_TRUE(pumpwith(rig, [&] { return form->dialog(di_netzwerkspiel).visible && s.slots[3].status == net::ssComputer; }));
  EXPECT_EQ(s.own, 2);
  EXPECT_EQ(top(shell::i_netrule[3]), 5);
  EXPECT_EQ(top(shell::i_netrule[5]), 3);
  EXPECT_FALSE(enabled(shell::i_netrule[3])) << "only the host chooses";
  EXPECT_EQ(top(shell::i_netstrength[3]), 3);
  EXPECT_TRUE(visible(shell::i_netstrength[3]));
  EXPECT_EQ(top(shell::i_netseatkind[3]), 2);
  EXPECT_FALSE(enabled(shell::i_netseatkind[3]));
  EXPECT_EQ(form->getchecked(di_netzwerkspiel, shell::i_netrulebox[0]), 0);
  EXPECT_EQ(form->getchecked(di_netzwerkspiel, shell::i_netrulebox[1]), 1) << "option 6 = 2 + 4";
  EXPECT_EQ(form->getchecked(di_netzwerkspiel, shell::i_netrulebox[2]), 1);
  EXPECT_EQ(s.slots[1].status, net::ssHost);
  EXPECT_EQ(s.slots[4].status, net::ssUnused);
  EXPECT_EQ(form->dialog(di_netzwerkspiel).name, "Skatfreunde");
  EXPECT_FALSE(visible(START)) << "a client starts nothing";

  shell::applyNetRules(*form);
  const games::TRommeState g = games::rommeLoadState(cg->gs.romme);
  EXPECT_EQ(g.pointslimit, 1000);
  EXPECT_EQ(g.posscore, 0);
  EXPECT_EQ(g.packs, 3);
  EXPECT_EQ(g.aroundcorner, 0);
  EXPECT_EQ(g.dupsuits, 1);
  EXPECT_EQ(g.layoffothers, 1);
  EXPECT_EQ(cg->timelimitoption, 1);
  EXPECT_EQ(s.slots[3].name, "Computer 1");
  EXPECT_EQ(s.slots[3].strength, 3);
}

// A hosted table answers the LAN search while its room is open, and no longer once it is closed.
TEST_F(NetSetup, AHostedGameIsFoundByTheLanSearchUntilItEnds) {
  start();
  nettest::TRig rig;
  // UDP ports of the test's own: the search asks the loopback address directly (no broadcast).
  for (net::TUdpPorts& p = net::udpports(); p.host == net::UDPHOSTPORT;) {
    p.host = nettest::freeport();
    p.search = nettest::freeport();
  }
  const net::TUdpPorts ports = net::udpports();
  // The search's time passes on the test's clock, a little with every round of frames.
  const auto pumpframes = net::lanhost().pumpframes;
  net::lanhost().pumpframes = [pumpframes] {
    pumpframes();
    platform::advanceclock(20);
    ::usleep(1000);
  };
  hostthroughdialogs(rig, "Abendrunde");
  ASSERT_TRUE(net::udpResponderRunning());
  net::TFoundGames found;
  ASSERT_TRUE(net::searchLanGames(shell::setupgame(), found, 1500, "127.0.0.1", false, ports));
  ASSERT_EQ(found.games.size(), 1u);
  EXPECT_EQ(found.addresses[0], "127.0.0.1");
  EXPECT_EQ(found.games[0].rfind("Abendrunde (1/4", 0), 0u) << found.games[0];

  form->elementclick(di_netzwerkspiel, ABBRUCH);
  EXPECT_FALSE(net::netz().host);
  EXPECT_FALSE(net::udpResponderRunning());
  found = {};
  ASSERT_TRUE(net::searchLanGames(shell::setupgame(), found, 600, "127.0.0.1", false, ports));
  EXPECT_TRUE(found.games.empty());
  net::lanhost().pumpframes = pumpframes;
}

// A name typed in the room's name field becomes the player's name at the others' tables.
TEST_F(NetSetup, ANameTypedInTheRoomReachesTheOthers) {
  start();
  nettest::TRig rig;
  hostthroughdialogs(rig, "Abendrunde");
  net::TNetz& s = net::netz();
  nettest::TPeer& nora = rig.add("Nora", s.gameid);
  nora->open_seats();
  ASSERT_TRUE(nora->c_create(rig.port, "127.0.0.1", false));
  ASSERT_TRUE(pumpwith(rig, [&] { return nora->own == 2; }));
  form->focusdialog = di_netzwerkspiel;
  form->focuselement = shell::i_netname;
  form->settext(di_netzwerkspiel, shell::i_netname, 0, "Hanna");
  ASSERT_TRUE(pumpwith(rig, [&] { return nora->slots[1].name == "Hanna"; }));
  EXPECT_EQ(s.ownname, "Hanna");
  EXPECT_EQ(form->gettext(di_netzwerkspiel, shell::i_netseatname[1]), "Host: Hanna \x12");
}

} // namespace
