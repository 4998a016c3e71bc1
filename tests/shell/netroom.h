// The program's own network session in a shell form test: closed after each test, and pumped
// together with the sessions of a rig on the loopback address.
#pragma once
#include <string>

#include "net/discovery.h"
#include "net/netsession.h"
#include "tests/net/session/sessionrig.h"
#include "tests/shell/shellform.h"

namespace testsupport {

class NetRoomTest : public ShellFormTest {
protected:
  void TearDown() override {
    net::TNetz& s = net::netz();
    s.closing = true;
    if (s.host) s.h_close();
    if (s.client) s.c_close();
    s.closing = false;
    s.phase = net::spNone;
    net::udpports() = {};
    ShellFormTest::TearDown();
  }
  // The rig's sessions and the program's, until done holds.
  template <typename F> bool pumpwith(nettest::TRig& rig, F done) {
    return rig.pump([&] {
      net::netz().poll(rig.frame);
      return done();
    });
  }
  // A second session joins the program's table as player 2 and says it is ready; null when not.
  nettest::TPeer* joinready(nettest::TRig& rig, const std::string& name) {
    net::TNetz& s = net::netz();
    nettest::TPeer& p = rig.add(name, s.gameid);
    p->open_seats();
    if (!p->c_create(rig.port, "127.0.0.1", false) ||
        !pumpwith(rig, [&] { return p->own == 2 && s.slots[2].status == net::ssClient; }))
      return nullptr;
    p->ownready = p->slots[2].ready = true;
    p->send_playerinfo(false, 0);
    return pumpwith(rig, [&] { return s.slots[2].ready; }) ? &p : nullptr;
  }
};

} // namespace testsupport
