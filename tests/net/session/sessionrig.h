// Sessions side by side in one test program on the loopback address: one host and its clients,
// each with what the game side saw of it.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "net/netsession.h"

namespace nettest {

// A port nobody listens on now, from the system.
inline uint16_t freeport() {
  // Port 0 lets the system choose. The number is read before the probe goes out of scope, and
  // nothing reserves it afterwards, so another process could take it before the host listens.
  net::TNetSockets probe;
  probe.listen("127.0.0.1", 0);
  return probe.listenport();
}

// The lists only grow, in order of arrival. A test that cares about a later stretch notes the size
// first and looks from there.
struct TSeen {
  std::vector<int32_t> events, errors;
  std::vector<std::string> chat, logs, ended, notices;
  std::vector<int32_t> dropped;
  std::vector<std::pair<int32_t, int8_t>> voices;
  std::vector<std::string> rules;
  bool logged(const std::string& part) const {
    for (const std::string& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// The handlers set by watch() hold this object's address, so a peer must stay where it was built;
// TRig therefore keeps each one behind its own pointer.
struct TPeer {
  std::unique_ptr<net::TNetz> session = std::make_unique<net::TNetz>();
  TSeen seen;
  net::TNetz& operator*() { return *session; }
  net::TNetz* operator->() { return session.get(); }
  void watch() {
    net::TNetGameSide& g = session->side;
    g.event = [this](int32_t e, const std::string&) { seen.events.push_back(e); };
    g.error = [this](int32_t c) { seen.errors.push_back(c); };
    g.chatline = [this](const std::string& l) { seen.chat.push_back(l); };
    g.log = [this](const std::string& l) { seen.logs.push_back(l); };
    g.endgame = [this](const std::string& t) { seen.ended.push_back(t); };
    g.notice = [this](const std::string& t, const std::string&) { seen.notices.push_back(t); };
    g.disconnected = [this](int32_t s) { seen.dropped.push_back(s); };
    g.setvoice = [this](int32_t s, int8_t v) { seen.voices.push_back({s, v}); };
    g.readrules = [this](const std::string& r, int32_t, const std::string&) { seen.rules.push_back(r); };
    g.rulestext = [] { return std::string("rules"); };
  }
};

struct TRig {
  uint16_t port = freeport();
  std::vector<std::unique_ptr<TPeer>> peers; // peers[0] is the host
  uint32_t frame = 0;

  TPeer& peer(size_t i) { return *peers.at(i); }
  // Only prepares the session and opens no connection, so a test can set own or phase before
  // connecting itself. The returned reference stays valid when later peers are added.
  TPeer& add(const std::string& name, const std::string& gameid = "rummy", int8_t voice = 1) {
    peers.push_back(std::make_unique<TPeer>());
    TPeer& p = *peers.back();
    p.watch();
    p->ownname = name;
    p->gameid = gameid;
    p->ownvoice = voice;
    p->bindaddress = "127.0.0.1";
    p->port = port;
    return p;
  }
  // Call this before any join, so that the host becomes peers[0] and the port has a listener.
  TPeer& openhost(const std::string& name = "Hanna", int8_t voice = 1) {
    TPeer& h = add(name, "rummy", voice);
    h->open_seats();
    EXPECT_TRUE(h->h_create(1, false));
    return h;
  }
  // A client that asks for a seat and waits for the answer.
  TPeer& join(const std::string& name, int8_t voice = 2, const std::string& gameid = "rummy", int32_t wish = 0) {
    TPeer& c = add(name, gameid, voice);
    c->own = wish;
    c->open_seats();
    EXPECT_TRUE(c->c_create(port, "127.0.0.1", false));
    // A refusal also ends the wait, through an error or the lost client flag, so it does not run
    // through all the rounds.
    pump([&] {
      const auto& e = c.seen.events;
      return std::find(e.begin(), e.end(), net::evJoined) != e.end() || !c->client || !c.seen.errors.empty();
    });
    // Only a seated client sends its record; the settling lets the host relay it before the test
    // looks at the others.
    if (c->client && c->own > 0) {
      c->send_playerinfo(false, 0);
      settle();
    }
    return c;
  }
  // One thread drives all the sessions, and within a round each gets the same frame number,
  // starting at 1.
  void pollall() {
    ++frame;
    for (auto& p : peers) (*p)->poll(frame);
  }
  // The condition is tested before each round and once more after the last, so a result of the
  // final poll still counts. 4000 rounds sleep at least 0.8 seconds.
  template <typename F> bool pump(F done, int rounds = 4000) {
    for (int i = 0; i < rounds; ++i) {
      if (done()) return true;
      pollall();
      ::usleep(200);
    }
    return done();
  }
  // A few rounds so that every frame in flight arrives.
  void settle(int rounds = 60) {
    for (int i = 0; i < rounds; ++i) {
      pollall();
      ::usleep(200);
    }
  }
};

} // namespace nettest
