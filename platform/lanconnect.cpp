/*
 * Starts a TCP connect without waiting for it, then reads whatever the host sends, one chunk per
 * poll. Since open returns before the handshake ends, a refused connection can show up only later,
 * as evError from poll.
 */
#include "platform/lanconnect.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr size_t READCHUNK = 1024;
}

TTcpProbe::~TTcpProbe() { close(); }

bool TTcpProbe::open(uint32_t address, uint16_t port, std::string& error) {
  close();
  fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(address);
  // EINPROGRESS is the usual answer of a non-blocking connect, not a failure.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
    error = std::string("connect: ") + std::strerror(errno);
    close();
    return false;
  }
  return true;
}

void TTcpProbe::close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

TTcpProbe::TEvent TTcpProbe::poll(int ms, std::vector<uint8_t>& data) {
  if (fd < 0) return evClosed;
  pollfd p{fd, POLLIN, 0};
  const int n = ::poll(&p, 1, ms);
  if (n < 0) return errno == EINTR ? evNone : evError;
  if (n == 0) return evNone;
  // One call takes 1024 bytes at most: 2500 waiting bytes need three calls, for 1024, 1024 and
  // 452.
  uint8_t chunk[READCHUNK];
  const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
  if (got > 0) {
    data.insert(data.end(), chunk, chunk + got);
    return evData;
  }
  // The descriptor stays held after this; close, open or the destructor lets it go.
  if (got == 0) return evClosed;
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? evNone : evError;
}

} // namespace platform
