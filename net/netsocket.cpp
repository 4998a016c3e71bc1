/*
 * Runs an IPv4 listener and a table of numbered connections on non-blocking sockets. poll drives
 * accepting, connecting and reading; send also writes straight after queueing. Received bytes pass
 * through the connection's reassembler and reach the handlers as whole frames, while outgoing
 * frames sit in its outbox until writeall gets them into the socket. Handlers run inside these
 * calls and may close connections, so the connection number is checked again after they run.
 */
#include "net/netsocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "net/netclock.h"

namespace net {

namespace {

constexpr size_t READCHUNK = 4096;
constexpr int BACKLOG = 8;

uint32_t now() { return nettick(); }

bool nonblocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// inet_pton takes only dotted numeric IPv4 and looks up no names, so this does not wait on a name
// server. A host name such as "myhost" answers false.
bool toaddress(const std::string& text, uint16_t port, sockaddr_in& a) {
  std::memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  const std::string host = text.empty() || text == "localhost" ? "127.0.0.1" : text;
  return ::inet_pton(AF_INET, host.c_str(), &a.sin_addr) == 1;
}

std::string addresstext(const sockaddr_in& a) {
  char buf[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &a.sin_addr, buf, sizeof buf);
  return buf;
}

std::string errortext(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool wouldblock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

} // namespace

TNetSockets::TNetSockets() = default;

TNetSockets::~TNetSockets() {
  closeall();
  stoplistening();
}

bool TNetSockets::listen(const std::string& address, uint16_t port) {
  stoplistening();
  sockaddr_in a;
  if (!toaddress(address, port, a)) {
    lasterror = "no address: " + address;
    return false;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    lasterror = errortext("socket");
    return false;
  }
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (!nonblocking(fd) || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, BACKLOG) != 0) {
    // The text is built before close, which may overwrite errno.
    lasterror = errortext("listen");
    ::close(fd);
    return false;
  }
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  // With port 0 the system chooses, so the real port is read back from the socket.
  boundport = ntohs(a.sin_port);
  listener = fd;
  return true;
}

void TNetSockets::stoplistening() {
  if (listener >= 0) ::close(listener);
  listener = -1;
  boundport = 0;
}

uint32_t TNetSockets::adopt(int fd, bool connecting, const std::string& peer) {
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  auto c = std::make_unique<TConn>();
  c->fd = fd;
  c->connecting = connecting;
  c->peer = peer;
  const uint32_t id = nextid++;
  // Numbers skip 0 when the counter wraps, because connect answers 0 for failure and poll marks
  // the listener with 0.
  if (nextid == 0) nextid = 1;
  conns[id] = std::move(c);
  return id;
}

uint32_t TNetSockets::connect(const std::string& address, uint16_t port) {
  sockaddr_in a;
  if (!toaddress(address, port, a)) {
    lasterror = "no address: " + address;
    return 0;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || !nonblocking(fd)) {
    lasterror = errortext("socket");
    if (fd >= 0) ::close(fd);
    return 0;
  }
  const int r = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // EINPROGRESS is the normal answer of a non-blocking connect; finishconnect learns the outcome
  // later.
  if (r != 0 && errno != EINPROGRESS) {
    lasterror = errortext("connect");
    ::close(fd);
    return 0;
  }
  // Marked as connecting even if connect succeeded at once, so connected is reported from poll,
  // after the caller has the number.
  return adopt(fd, true, addresstext(a));
}

bool TNetSockets::send(uint32_t conn, const TNetBytes& frame) {
  auto it = conns.find(conn);
  if (it == conns.end()) return false;
  TConn& c = *it->second;
  // Queueing first keeps the frame behind older unsent bytes. While the connect is pending it just
  // waits for poll. A failed write drops the connection, so the error and disconnected handlers
  // can run before send returns.
  c.out.queue(frame, now());
  if (!c.connecting && !writeall(c)) {
    drop(conn, ERRCONNABORTED, errortext("send"));
    return false;
  }
  return true;
}

void TNetSockets::close(uint32_t conn) {
  auto it = conns.find(conn);
  if (it == conns.end()) return;
  ::close(it->second->fd);
  conns.erase(it);
}

void TNetSockets::closeall() {
  for (auto& [id, c] : conns) ::close(c->fd);
  conns.clear();
}

size_t TNetSockets::waiting(uint32_t conn) const {
  auto it = conns.find(conn);
  return it == conns.end() ? 0 : it->second->out.waiting();
}

std::string TNetSockets::peeraddress(uint32_t conn) const {
  auto it = conns.find(conn);
  return it == conns.end() ? std::string() : it->second->peer;
}

// The connection is gone: closed, then reported.
void TNetSockets::drop(uint32_t id, int code, const std::string& text) {
  // A handler that already closed the connection gets no second report. Closing before the
  // handlers run means they see isopen false.
  if (!isopen(id)) return;
  close(id);
  if (code != 0 && events.error) events.error(id, code, text);
  if (events.disconnected) events.disconnected(id);
}

void TNetSockets::acceptall() {
  // The listener is tested each round because an accepted handler may call stoplistening.
  while (listener >= 0) {
    sockaddr_in a;
    socklen_t len = sizeof a;
    const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&a), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    const uint32_t id = adopt(fd, false, addresstext(a));
    if (events.accepted) events.accepted(id);
  }
}

void TNetSockets::finishconnect(uint32_t id, TConn& c) {
  int err = 0;
  socklen_t len = sizeof err;
  ::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &err, &len);
  if (err != 0) {
    // errortext reads errno, so the socket's pending error is put there first.
    errno = err;
    drop(id, err == ECONNREFUSED ? ERRCONNREFUSED : ERRSOCKET, errortext("connect"));
    return;
  }
  c.connecting = false;
  if (events.connected) events.connected(id);
}

// Everything the socket holds now, cut into frames; the frames go out in arrival order, as long as
// the handlers leave the connection open.
bool TNetSockets::readall(uint32_t id, TConn& c) {
  std::vector<TNetBytes> frames;
  bool closed = false;
  uint8_t buf[READCHUNK];
  for (;;) {
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
      for (const TNetBytes& f : c.in.feedall(std::span<const uint8_t>(buf, size_t(n)))) frames.push_back(f);
      continue;
    }
    if (n < 0 && wouldblock()) break;
    closed = true;
    break;
  }
  // Handlers run only after reading is finished, since one may close the connection and destroy c,
  // which is not touched from here on. Frames that came before the peer closed are still
  // delivered.
  for (const TNetBytes& f : frames) {
    if (!isopen(id)) return false;
    if (events.frame) events.frame(id, f);
  }
  return !closed;
}

bool TNetSockets::writeall(TConn& c) {
  while (c.out.waiting() > 0) {
    const auto rest = c.out.pending();
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which by
    // default ends the process.
    const ssize_t n = ::send(c.fd, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (n > 0) {
      c.out.sent(size_t(n), now());
      continue;
    }
    return n < 0 && wouldblock();
  }
  return true;
}

void TNetSockets::poll() {
  std::vector<pollfd> fds;
  std::vector<uint32_t> ids;
  if (listener >= 0) {
    fds.push_back({listener, POLLIN, 0});
    ids.push_back(0);
  }
  for (auto& [id, c] : conns) {
    short want = POLLIN;
    if (c->connecting || c->out.waiting() > 0) want |= POLLOUT;
    fds.push_back({c->fd, want, 0});
    ids.push_back(id);
  }
  if (fds.empty()) return;
  ::poll(fds.data(), fds.size(), 0); // zero wait: a frame never waits for the network
  for (size_t i = 0; i < fds.size(); ++i) {
    const short got = fds[i].revents;
    if (ids[i] == 0) {
      if (got & POLLIN) acceptall();
      continue;
    }
    const uint32_t id = ids[i];
    auto it = conns.find(id);
    // Handlers run earlier in this loop may have closed this connection, so the entry counts only
    // if the number still exists with the same descriptor.
    if (it == conns.end() || it->second->fd != fds[i].fd || got == 0) continue;
    TConn* c = it->second.get();
    if (c->connecting) {
      if (got & (POLLOUT | POLLERR | POLLHUP)) finishconnect(id, *c);
      if (!isopen(id) || c->connecting) continue;
    }
    if ((got & POLLOUT) && !writeall(*c)) {
      drop(id, ERRCONNABORTED, errortext("send"));
      continue;
    }
    // Hang-ups and errors go through readall as well, so bytes still in the socket are delivered
    // before the drop.
    if ((got & (POLLIN | POLLHUP | POLLERR)) && !readall(id, *c)) drop(id, 0, "");
  }
  // A queue the peer has not taken from for too long: the frames are lost with the connection.
  std::vector<uint32_t> stalled;
  // Collected first, because drop erases from conns and would break this loop.
  for (auto& [id, c] : conns)
    if (c->out.stalled(now())) stalled.push_back(id);
  for (uint32_t id : stalled) drop(id, ERRSENDSTALL, SENDBUFFULL);
}

} // namespace net
