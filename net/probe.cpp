#include "net/probe.h"

#include "net/discoveryhosts.h"
#include "net/netmsg.h"
#include "net/netrules.h"
#include "net/netsocket.h"
#include "platform/lannames.h"
#include "platform/lanudp.h"
#include "platform/ticks.h"

namespace net {

namespace {

constexpr int PROBEPOLLMS = 10;
constexpr uint32_t ADDRESSPROBEEVEN = 3000, ADDRESSPROBEODD = 1000;
constexpr uint32_t ECHOEVENMS = 100, ECHOODDMS = 50;
constexpr uint32_t WHOLEPROBES = 3;

bool isname(const std::string& host) { return !host.empty() && !(host[0] >= '0' && host[0] <= '9'); }

struct TRunning {
  TRunning() { setSearchRunning(true); }
  ~TRunning() { setSearchRunning(false); }
};

} // namespace

std::string TSimpleConnector::probe(const std::string& host, uint16_t port, uint32_t ms) {
  const std::optional<uint32_t> address = platform::hostToIP(host);
  if (!address) return {};
  TNetSockets socket;
  std::optional<TNetBytes> first; // the first frame decides; what follows it is not read
  bool failed = false;
  socket.events.frame = [&](uint32_t, const TNetBytes& f) {
    if (!first) first = f;
  };
  socket.events.disconnected = [&](uint32_t) { failed = true; };
  socket.events.error = [&](uint32_t, int, const std::string&) { failed = true; };
  if (socket.connect(platform::ipv4text(*address), port) == 0) return {};
  const uint32_t start = platform::gettickcount();
  while (platform::gettickcount() - start < ms) {
    socket.poll();
    if (first) break;
    if (failed) return {};
    lanhost().pumpframes();
    platform::sleep(PROBEPOLLMS);
  }
  if (!first) return {};
  TNetMsg m;
  if (!receiveNetMsg(*first, 0, m).ok() || m.kind != INFOPUSH || m.sub != _UNIINFO || m.z[0] != PHASEGATHER) return {};
  const std::optional<std::string> d = gameDescription(game, m.s);
  if (!d) return {};
  lastsender = m.sht;
  return *d;
}

bool probeHosts(cardtable::TGameType game, TFoundGames& out, const std::vector<std::string>& hosts, uint32_t ms,
                uint16_t port) {
  TSimpleConnector connector(game);
  out = {};
  const uint32_t start = platform::gettickcount();
  lanhost().pumpframes();
  const std::string ownname = platform::ipToHostName(platform::getLocalIP());
  const TRunning running;
  int tried = 0;
  for (const std::string& host : hosts) {
    const uint32_t passed = platform::gettickcount() - start;
    if (!searchRunning() || passed > WHOLEPROBES * ms) break;
    if (!out.games.empty() && (tried >= PROBEHOSTSAFTERFIND || passed > ms)) break;
    ++tried;
    lanhost().pumpframes();
    if (host.empty() || host == ownname) continue;
    const uint32_t echo = scanCount() % 2 ? ECHOODDMS : ECHOEVENMS;
    if (platform::pingHost(host, echo, lanhost().pumpframes) == platform::TEcho::noreply) continue;
    lanhost().pumpframes();
    const uint32_t wait = isname(host) ? ms : scanCount() % 2 ? ADDRESSPROBEODD : ADDRESSPROBEEVEN;
    const std::string found = connector.probe(host, port, wait);
    if (found.empty()) continue;
    out.games.push_back(found);
    out.addresses.push_back(host);
  }
  return true;
}

} // namespace net
