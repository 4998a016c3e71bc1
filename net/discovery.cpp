/*
 * Runs both sides of the LAN game search over UDP. A TUdpDiscovery handles datagrams from its
 * listener only when pump is called: a query is answered with the host's text, an answer is added
 * to the found list. searchLanGames builds one locally and pumps it until time is up; the
 * responder is one shared object that its owner must keep pumping. A socket error sets a shared
 * flag that blocks further queries until it is cleared.
 */
#include "net/discovery.h"

#include <memory>

#include "net/discoverydata.h"
#include "net/netrules.h"
#include "platform/ticks.h"

namespace net {

namespace {

struct TLanState {
  bool udpfailed = false;
  bool searchrunning = false;
};
TLanState& state() {
  static TLanState s;
  return s;
}

// Null while no responder runs.
std::unique_ptr<TUdpDiscovery>& responder() {
  static std::unique_ptr<TUdpDiscovery> r;
  return r;
}

// While a search runs: clears the flag and closes the socket however the search ends.
struct TSearchGuard {
  TUdpDiscovery& d;
  explicit TSearchGuard(TUdpDiscovery& d) : d(d) { state().searchrunning = true; }
  // found points to the caller's list, so it is cleared before control returns to the caller.
  ~TSearchGuard() {
    state().searchrunning = false;
    d.found = nullptr;
    d.stop();
  }
};

} // namespace

TUdpPorts& udpports() {
  static TUdpPorts p;
  return p;
}

// A listening host and a sending searcher both use ports.host: in these two cases host and sending
// differ.
uint16_t udpPort(bool host, bool sending, const TUdpPorts& ports) {
  return host != sending ? ports.host : ports.search;
}

TLanHost& lanhost() {
  static TLanHost h;
  return h;
}

bool udpFailed() { return state().udpfailed; }
void setUdpFailed(bool failed) { state().udpfailed = failed; }
bool searchRunning() { return state().searchrunning; }
void setSearchRunning(bool running) { state().searchrunning = running; }
void cancelLanSearch() { state().searchrunning = false; }

TUdpDiscovery::TUdpDiscovery(cardtable::TGameType game, TUdpPorts ports)
    : game(game), gameid(gameId(game)), ports(ports) {}

TUdpDiscovery::~TUdpDiscovery() { stop(); }

bool TUdpDiscovery::start(bool ashost, std::string& error) {
  if (listener.started()) {
    error = "UDP discovery already started";
    return false;
  }
  // Set before listening, because query and take derive their target port from it.
  host = ashost;
  return listener.start(udpPort(host, false, ports), error);
}

void TUdpDiscovery::stop() { listener.stop(); }

bool TUdpDiscovery::query(const std::string& ip) {
  if (state().udpfailed || !listener.started()) return false;
  const std::vector<uint8_t> q = queryDatagram(gameid);
  const uint16_t to = udpPort(host, true, ports);
  std::string error;
  bool sent = false;
  if (ip.empty()) {
    sent = listener.socket().broadcast(to, q, error);
  } else if (const auto address = platform::ipv4parse(ip)) {
    sent = listener.socket().sendto(*address, to, q, error);
  } else {
    error = "no IPv4 address: " + ip;
  }
  if (!sent) lanhost().log("udpQuery: " + error);
  return sent;
}

void TUdpDiscovery::pump() {
  for (const TUdpListener::TTaken& t : listener.take()) take(t);
}

void TUdpDiscovery::take(const TUdpListener::TTaken& t) {
  if (!t.error.empty()) {
    state().udpfailed = true; // udpOnException
    lanhost().log("UDP: " + t.error);
    return;
  }
  const TDatagram d = readDatagram(t.bytes, gameid);
  const std::string peer = platform::ipv4text(t.from);
  if (d.kind == dgQuery) {
    // Without a text the query gets no reply. The reply goes to the fixed search port, not to the
    // port the query came from.
    const std::optional<std::string> rules = answer ? answer() : std::nullopt;
    std::string error;
    if (rules && !listener.socket().sendto(t.from, udpPort(host, true, ports), answerDatagram(*rules), error))
      lanhost().log("UDP answer to " + peer + ": " + error);
    return;
  }
  if (d.kind != dgAnswer || !found || found->games.size() >= FOUNDMAX) return;
  const std::optional<std::string> description = gameDescription(game, d.text);
  if (!description) {
    lanhost().log("UDP: a damaged answer from " + peer);
    return;
  }
  // Compares with the latest entry only, so A, A is listed once but A, B, A gives three entries.
  if (!found->games.empty() && found->addresses.back() == peer && found->games.back() == *description) return;
  found->games.push_back(*description);
  found->addresses.push_back(peer);
}

bool searchLanGames(cardtable::TGameType game, TFoundGames& out, uint32_t ms, const std::string& ip,
                    bool netgamerunning, TUdpPorts ports) {
  if (netgamerunning) return false;
  TUdpDiscovery d(game, ports);
  std::string error;
  if (!d.start(false, error)) {
    lanhost().log("searchLanGames: " + error);
    state().udpfailed = true;
    return false;
  }
  // Cleared only once the socket is open, so a failed start leaves the caller's list as it was.
  out = {};
  d.found = &out;
  // Declared after d, so it is destroyed first and still finds d alive.
  const TSearchGuard guard(d);
  const uint32_t start = platform::gettickcount();
  d.query(ip);
  for (;;) {
    lanhost().pumpframes();
    d.pump();
    // Unsigned subtraction stays right when the tick counter wraps.
    const uint32_t passed = platform::gettickcount() - start;
    if (passed > ms || out.games.size() >= FOUNDMAX) break;
    // With ms at 3000, a search that found something ends after 1500 and an empty one after 3000;
    // 64 games end it at once.
    if (passed > ms / 2 && !out.games.empty()) break;
  }
  return true;
}

bool udpStartResponder(cardtable::TGameType game, std::function<std::optional<std::string>()> answer,
                       std::string& error, TUdpPorts ports) {
  if (responder()) {
    error = "UDP discovery already started";
    return false;
  }
  auto r = std::make_unique<TUdpDiscovery>(game, ports);
  r->answer = std::move(answer);
  // Only a started responder is stored, so another start is possible after a failure.
  if (!r->start(true, error)) return false;
  responder() = std::move(r);
  return true;
}

// Destroying the object stops its listener.
void udpStopResponder() { responder().reset(); }

void udpPumpResponder() {
  if (responder()) responder()->pump();
}

bool udpResponderRunning() { return responder() != nullptr; }

} // namespace net
