/*
 * Answers lobby requests from a book of rooms, games and clients held in memory, and serves them
 * over two listeners. TLobbyService::step drives everything: it polls the HTTP sockets, serves and
 * accepts connections, then lets the frame sockets run their events. Both forms reduce a request
 * to a TLobbyAsk and pass it to TLobbyBook::answer, whose text goes out as an HTTP body or is cut
 * into reply frames. start() must have succeeded before step() is called, since it creates the
 * frame sockets that step() uses.
 */
#include "net/lobbyservice.h"
#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include "net/lobbyproto.h"
#include "net/netsocket.h"
#include "platform/ticks.h"

namespace net {

namespace {

constexpr size_t PREFIXLEN = 5;   // the game id the frame form puts in front of PARAM1
// With port 0 the system picks the HTTP port, but the port after it may be in use; this is how
// many picks are tried.
constexpr int PORTTRIES = 20;
constexpr size_t KEYMAX = 64;

// Puts the request id in front of the body: ok(7) gives "7|OK". onframe relies on this bar being
// there.
std::string ok(int code, std::string_view body = "OK") {
  return std::to_string(code) + "|" + std::string(body);
}

// Record fields hold no separators.
std::string field(std::string_view s) {
  std::string f(s);
  for (char& c : f)
    if (c == '|' || c == '#' || c == '\r' || c == '\n' || c == '~') c = ' ';
  return f;
}

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Adds the flag to those already set instead of replacing them.
bool nonblocking(int fd) { return ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0; }

} // namespace

// "3!ab   " gives room 3 and key "ab": blanks at the end go, so a padded key equals the same key
// unpadded, and a key of blanks only counts as none. The whole part before "!" must be a number,
// so "3x" fails. Range is not checked here; create does that for itself.
bool lobbySplitRoomParam(std::string_view param, int& room, std::string& key) {
  size_t bang = param.find('!');
  std::string_view num = param.substr(0, bang);
  key = bang == std::string_view::npos ? std::string() : std::string(param.substr(bang + 1, KEYMAX));
  while (!key.empty() && key.back() == ' ') key.pop_back();
  auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), room);
  return !num.empty() && ec == std::errc() && p == num.data() + num.size();
}

std::string lobbyUnescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // An escape needs two hex digits after the percent sign; anything else, such as "%2" at the
    // end, is copied as it stands. "%41" gives 4 * 16 + 1 = 65, the letter A. Decoded characters
    // are not looked at again, so "%2541" becomes "%41".
    if (s[i] == '%' && i + 2 < s.size() + 0 && hexdigit(s[i + 1]) >= 0 && hexdigit(s[i + 2]) >= 0) {
      out += static_cast<char>(hexdigit(s[i + 1]) * 16 + hexdigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// ---- the answers

void TLobbyBook::expire(uint32_t nowms) {
  // The unsigned difference stays right when the tick counter wraps past zero. An entry exactly
  // gameexpiryms old is still kept.
  std::erase_if(gamelist, [&](const TGame& g) { return nowms - g.seen > cfg.gameexpiryms; });
  for (auto it = clients.begin(); it != clients.end();)
    it = nowms - it->second.seen > cfg.gameexpiryms ? clients.erase(it) : std::next(it);
}

// Finds or creates the client's entry and marks it as just seen. When the table is full, a
// newcomer displaces the client not heard from for longest, which loses that client's remembered
// key but not its game.
TLobbyBook::TClient& TLobbyBook::client(const std::string& owner, uint32_t nowms) {
  if (!clients.count(owner) && clients.size() >= cfg.maxclients) {
    auto oldest = std::min_element(clients.begin(), clients.end(),
      [](const auto& a, const auto& b) { return a.second.seen < b.second.seen; });
    clients.erase(oldest);
  }
  TClient& c = clients[owner];
  c.seen = nowms;
  return c;
}

std::string TLobbyBook::serverlist(uint16_t port) const {
  const std::string host = cfg.publicname.empty() ? cfg.address : cfg.publicname;
  std::string name = cfg.type == 3 ? host + ":" + std::to_string(port)
                                   : "http://" + host + ":" + std::to_string(port) + "/lobby";
  return ok(liServerList, field(name) + "|" + std::to_string(cfg.type) + "|" + std::to_string(cfg.refreshsec) +
            "|" + std::to_string(port) + "|" + field(cfg.title) + "/" + field(cfg.flags) + "|#");
}

std::string TLobbyBook::roomlist() const {
  std::string r = std::to_string(liRooms) + "|";
  for (size_t i = 0; i < cfg.rooms.size(); ++i) {
    // A room's id is its place in the settings plus one, and create checks against the same
    // numbering, so reordering the rooms renumbers them for clients.
    const int id = static_cast<int>(i) + 1;
    // Only games without a key are counted, so the number does not reveal private ones.
    const auto open = std::count_if(gamelist.begin(), gamelist.end(),
                                    [&](const TGame& g) { return g.room == id && g.key.empty(); });
    r += field(cfg.rooms[i]) + "|" + std::to_string(id) + "|||" + std::to_string(open) + "||#";
  }
  return r;
}

// The key must match exactly: without a key only open games are listed, and with one only the
// games under that key.
std::string TLobbyBook::gamelistfor(int room, const std::string& key) const {
  std::string r = std::to_string(liGames) + "|";
  for (const TGame& g : gamelist)
    if (g.room == room && g.key == key) r += field(g.host) + "||||" + field(g.text) + "#";
  return r;
}

// Keeps at most one game per owner. Announcing again in the same room only renews the time;
// announcing in another room moves the game there.
std::string TLobbyBook::create(const TLobbyAsk& ask, const std::string& owner, uint32_t nowms) {
  int room = 0;
  std::string ignored;
  // The key in the parameter is read but not used; the one that counts was stored by the client's
  // last games request.
  if (!lobbySplitRoomParam(ask.param1, room, ignored) || room < 1 || room > static_cast<int>(cfg.rooms.size()))
    return ok(liCreate, "NOROOM");
  auto own = std::find_if(gamelist.begin(), gamelist.end(), [&](const TGame& g) { return g.owner == owner; });
  if (own != gamelist.end() && own->room == room) { own->seen = nowms; return ok(liCreate); }
  // The old game goes before the limit is tested, so a move still succeeds when the list was full.
  if (own != gamelist.end()) gamelist.erase(own);
  if (gamelist.size() >= cfg.maxgames) return ok(liCreate, "FULL");
  TGame g;
  g.room = room;
  g.host = ask.peer;
  g.text = ask.name.empty() ? ask.peer : ask.name;
  // A client not known yet is entered here with an empty key, which makes its game an open one.
  g.key = client(owner, nowms).key;
  g.owner = owner;
  g.seen = nowms;
  gamelist.push_back(std::move(g));
  return ok(liCreate);
}

// With forget the remembered key goes too, so the client's next game is open unless it asks for a
// game list with a key first.
void TLobbyBook::close(const std::string& owner, bool forget) {
  std::erase_if(gamelist, [&](const TGame& g) { return g.owner == owner; });
  if (forget) clients.erase(owner);
}

std::string TLobbyBook::answer(const TLobbyAsk& ask, uint32_t nowms, uint16_t port) {
  // Stale entries are removed only when a request comes in, and before it is answered, so no reply
  // lists an expired game.
  expire(nowms);
  // Identifies a client by address and name. The HTTP form supplies no name, so there the owner is
  // the address followed by "/".
  const std::string owner = ask.peer + "/" + ask.name;
  switch (ask.action) {
  case liServerList: return serverlist(port);
  case liState: return ok(liState);
  case liState2: return ok(liState2, field(cfg.welcome));
  case liIp: return ok(liIp, ask.peer);
  case liRooms: client(owner, nowms); return roomlist();
  case liGames: {
    int room = 0;
    std::string key;
    if (!lobbySplitRoomParam(ask.param1, room, key)) return ok(liGames, "");
    // Asking for the games of a room also sets the key that a later create takes over. A request
    // without a key therefore resets it to empty.
    client(owner, nowms).key = key;
    return gamelistfor(room, key);
  }
  case liCreate: return create(ask, owner, nowms);
  // A parameter of "1" removes the game but keeps the client and its key.
  case liClose: close(owner, ask.param1 != "1"); return ok(liClose);
  case 8: // IPREFRESH
    // Renews the owner's game and client entry, so neither expires while these requests keep
    // coming.
    for (TGame& g : gamelist)
      if (g.owner == owner) g.seen = nowms;
    client(owner, nowms);
    return ok(8);
  default: return ok(ask.action, "NO");
  }
}

// ---- the sockets

TLobbyService::TLobbyService(TLobbyServiceConfig c) : cfg(std::move(c)), answers(cfg) {}

TLobbyService::~TLobbyService() {
  for (auto& c : http) ::close(c.fd);
  if (httplistener >= 0) ::close(httplistener);
}

// Opens the HTTP port first, then the frame port directly after it, because clients derive the
// second from the first. If the second cannot be had, the first is given up as well.
bool TLobbyService::listenpair() {
  httplistener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (httplistener < 0) { lasterror = "no socket"; return false; }
  // Lets the service bind its port again soon after a restart, while old connections are still
  // winding down in the system.
  int one = 1;
  ::setsockopt(httplistener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(cfg.port);
  if (::inet_pton(AF_INET, cfg.address.c_str(), &a.sin_addr) != 1) { lasterror = "bad address " + cfg.address; return false; }
  if (::bind(httplistener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(httplistener, 16) != 0 ||
      !nonblocking(httplistener)) {
    lasterror = "port " + std::to_string(cfg.port) + " is taken";
    ::close(httplistener);
    httplistener = -1;
    return false;
  }
  // Reads back the port actually bound, which differs from the configured one when that is 0.
  socklen_t len = sizeof a;
  ::getsockname(httplistener, reinterpret_cast<sockaddr*>(&a), &len);
  httpport = ntohs(a.sin_port);
  frames = std::make_unique<TNetSockets>();
  // 65535 has no port after it, so it cannot serve as the first of the pair.
  if (httpport < 65535 && frames->listen(cfg.address, static_cast<uint16_t>(httpport + 1))) return true;
  lasterror = "port " + std::to_string(httpport + 1) + " is taken";
  ::close(httplistener);
  httplistener = -1;
  return false;
}

bool TLobbyService::start() {
  // A fixed port gets one attempt, as another would ask for the same pair.
  for (int i = 0; i < (cfg.port ? 1 : PORTTRIES); ++i)
    if (listenpair()) break;
  if (httplistener < 0) return false;
  frames->events.accepted = [this](uint32_t conn) {
    // A connection over the limit is closed without an entry in frameconns, and onframe ignores
    // connections that have none. The HTTP side counts its own connections against the same limit
    // separately.
    if (frameconns.size() >= cfg.maxconnections) { frames->close(conn); return; }
    frameconns[conn] = {platform::gettickcount(), false};
  };
  frames->events.frame = [this](uint32_t conn, const TNetBytes& b) { onframe(conn, b); };
  frames->events.disconnected = [this](uint32_t conn) { frameconns.erase(conn); };
  frames->events.error = [this](uint32_t conn, int, const std::string&) { frameconns.erase(conn); };
  return true;
}

// Takes one request per connection: later frames are ignored once answered is set. The replies are
// only handed to the socket layer here; tidyframes closes the connection after they have gone out.
void TLobbyService::onframe(uint32_t conn, const TNetBytes& bytes) {
  auto it = frameconns.find(conn);
  if (it == frameconns.end() || it->second.answered) return;
  it->second.answered = true;
  TNetMsg m;
  if (!receiveNetMsg(bytes, conn, m).ok() || m.kind != SERVERREQ) { frames->close(conn); frameconns.erase(it); return; }
  TLobbyAsk ask;
  ask.action = m.sub;
  // Drops the five characters of the game id: "ABCDE2" gives "2". A text of five characters or
  // fewer gives an empty parameter.
  ask.param1 = m.s.size() > PREFIXLEN ? m.s.substr(PREFIXLEN) : std::string();
  ask.peer = frames->peeraddress(conn);
  ask.name = m.sht;
  const std::string reply = answers.answer(ask, platform::gettickcount(), httpport);
  const size_t bar = reply.find('|');
  std::vector<std::string> items;
  std::string_view body = std::string_view(reply).substr(bar + 1);
  // Cuts the body at each "#", which is itself dropped: "a#b#" gives the items "a" and "b", with
  // no empty one at the end. An empty body gives no items.
  while (!body.empty()) {
    size_t hash = body.find('#');
    items.emplace_back(body.substr(0, hash));
    body = hash == std::string_view::npos ? std::string_view{} : body.substr(hash + 1);
  }
  // The receiving side fails the whole request on a 102nd record, so a longer list is cut short
  // instead.
  if (items.size() > LOBBYREPLYFRAMES) items.resize(LOBBYREPLYFRAMES);
  for (const TNetMsg& f : lobbyReplyFrames(static_cast<int8_t>(m.sub), items)) {
    TNetBytes out{};
    if (encodeNetMsg(f, out).ok()) frames->send(conn, out);
  }
}

// Closes a connection when its answer has left the send queue, or when it has been open longer
// than connectionms, answered or not.
void TLobbyService::tidyframes(uint32_t now) {
  for (auto it = frameconns.begin(); it != frameconns.end();) {
    const bool sent = it->second.answered && frames->waiting(it->first) == 0;
    if (sent || now - it->second.opened > cfg.connectionms) {
      frames->close(it->first);
      it = frameconns.erase(it);
    } else {
      ++it;
    }
  }
}

void TLobbyService::accepthttp(uint32_t now) {
  // Accepts until the non-blocking listener has nothing left. Connections over the limit are taken
  // and closed at once, so they do not linger in the queue.
  for (;;) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    const int fd = ::accept(httplistener, reinterpret_cast<sockaddr*>(&a), &len);
    if (fd < 0) return;
    if (http.size() >= cfg.maxconnections || !nonblocking(fd)) { ::close(fd); continue; }
    char buf[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a.sin_addr, buf, sizeof buf);
    http.push_back({fd, {}, {}, now, false, buf});
  }
}

void TLobbyService::answerhttp(THttpConn& c, uint32_t now) {
  c.answered = true;
  std::string status = "200 OK", body;
  // For "GET /a HTTP/1.0" the blanks are at 3 and 6, so the target is the 6 - 3 - 1 = 2 characters
  // from 4, "/a". Without any blank, sp1 + 1 wraps to 0 and sp2 is not found either, which ends in
  // the 400 answer.
  const size_t sp1 = c.in.find(' '), sp2 = c.in.find(' ', sp1 + 1);
  if (c.in.compare(0, 4, "GET ") != 0 || sp2 == std::string::npos) {
    status = "400 Bad Request";
  } else {
    const std::string target = c.in.substr(sp1 + 1, sp2 - sp1 - 1);
    TNetMsg m;
    if (!parseLobbyQuery(target, false, m)) {
      status = "400 Bad Request";
    } else {
      TLobbyAsk ask;
      ask.action = m.sub;
      // Undone only after the query has been taken apart, so an escaped separator inside the value
      // cannot split it. The padded private key arrives with its blanks as "%20".
      ask.param1 = lobbyUnescape(m.s);
      ask.peer = c.peer;
      body = answers.answer(ask, now, httpport);
    }
  }
  c.out = "HTTP/1.0 " + status + "\r\nContent-Type: text/plain; charset=windows-1252\r\nContent-Length: " +
          std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Moves one connection on by a single round: reads at most one block, answers once the head is
// complete, and sends what the socket takes. A closed connection gets fd -1 and stays in the list
// until step removes it.
void TLobbyService::servehttp(THttpConn& c, short revents, uint32_t now) {
  if (!c.answered && (revents & POLLIN)) {
    char buf[1024];
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n <= 0) { ::close(c.fd); c.fd = -1; return; }
    c.in.append(buf, static_cast<size_t>(n));
    // Checked after the append, so the buffer can exceed the limit by at most one block of 1024
    // bytes.
    if (c.in.size() > cfg.maxrequest) {
      c.answered = true;
      c.out = "HTTP/1.0 413 Request Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else if (c.in.find("\r\n\r\n") != std::string::npos || c.in.find("\n\n") != std::string::npos) {
      answerhttp(c, now);
    }
  }
  if (c.answered && !c.out.empty()) {
    // The socket may take only part of the answer; the rest stays in out for the next round.
    // MSG_NOSIGNAL keeps a peer that has gone away from ending the program with SIGPIPE.
    const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (n > 0) c.out.erase(0, static_cast<size_t>(n));
    else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) c.out.clear();
  }
  if ((c.answered && c.out.empty()) || now - c.opened > cfg.connectionms || (revents & (POLLERR | POLLHUP))) {
    ::close(c.fd);
    c.fd = -1;
  }
}

// The wait covers only the listener and the HTTP connections. Frame sockets are served once per
// round after it, so waitms also bounds how long they may have to wait.
void TLobbyService::step(int waitms) {
  std::vector<pollfd> fds{{httplistener, POLLIN, 0}};
  for (const auto& c : http) fds.push_back({c.fd, static_cast<short>(c.answered ? POLLOUT : POLLIN), 0});
  ::poll(fds.data(), fds.size(), waitms);
  const uint32_t now = platform::gettickcount();
  // Entry i + 1 belongs to http[i], since the listener comes first. Closed connections must
  // therefore be erased after this loop, and new ones, which have no entry yet, accepted after it.
  for (size_t i = 0; i < http.size(); ++i) servehttp(http[i], fds[i + 1].revents, now);
  std::erase_if(http, [](const THttpConn& c) { return c.fd < 0; });
  if (fds[0].revents & POLLIN) accepthttp(now);
  frames->poll();
  tidyframes(platform::gettickcount()); // after the poll: a connection accepted in it is not older than now
}

} // namespace net
