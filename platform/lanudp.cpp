/*
 * Sends and receives IPv4 datagrams for one bound port and converts addresses between dotted text
 * and host-order numbers. Each open socket is paired with an eventfd, and receive polls both, so
 * wake can end a wait from another thread. No lock guards the two descriptors, so open and close
 * must not overlap a receive or wake running elsewhere. Failures come back as a result value with
 * the system's text in error.
 */
#include "platform/lanudp.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

std::string errortext(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

sockaddr_in addressof(uint32_t address, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(address);
  return a;
}

// The broadcast addresses of the interfaces that are up, the limited broadcast last.
std::vector<uint32_t> broadcastaddresses() {
  std::vector<uint32_t> out;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) == 0) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
      const unsigned flags = i->ifa_flags;
      if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(flags & IFF_UP) || (flags & IFF_LOOPBACK) ||
          !(flags & IFF_BROADCAST) || !i->ifa_broadaddr)
        continue;
      const uint32_t b = ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr.s_addr);
      bool known = false;
      // Two interfaces on the same subnet share a broadcast address; listing it once avoids
      // sending the datagram twice.
      for (uint32_t have : out) known = known || have == b;
      if (!known) out.push_back(b);
    }
    ::freeifaddrs(list);
  }
  // Added even when no interface qualifies, so the list is never empty.
  out.push_back(INADDR_BROADCAST);
  return out;
}

} // namespace

std::string ipv4text(uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) + "." +
         std::to_string((address >> 8) & 255) + "." + std::to_string(address & 255);
}

std::optional<uint32_t> ipv4parse(std::string_view text) {
  uint32_t v = 0;
  int parts = 0;
  size_t i = 0;
  while (parts < 4) {
    uint32_t part = 0;
    size_t digits = 0;
    // Reading up to a fourth digit lets the check below reject "1234", while part stays at 9999 or
    // less and cannot overflow.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
      part = part * 10 + uint32_t(text[i++] - '0');
      ++digits;
    }
    if (digits == 0 || digits > 3 || part > 255) return std::nullopt;
    v = v << 8 | part;
    if (++parts < 4) {
      if (i >= text.size() || text[i] != '.') return std::nullopt;
      ++i;
    }
  }
  // Anything after the fourth part, even a space or a dot, makes the text invalid.
  if (i != text.size()) return std::nullopt;
  return v;
}

TUdpSocket::~TUdpSocket() { close(); }

bool TUdpSocket::open(uint16_t port, std::string& error, uint32_t address) {
  close();
  fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  wakefd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0 || wakefd < 0) {
    // The text is built before close, which may change errno.
    error = errortext("socket");
    close();
    return false;
  }
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  const sockaddr_in a = addressof(address, port);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
    error = errortext(("bind UDP port " + std::to_string(port)).c_str());
    close();
    return false;
  }
  sockaddr_in bound{};
  socklen_t len = sizeof bound;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
  // Asked back from the kernel because port 0 lets it choose the number.
  boundport = ntohs(bound.sin_port);
  return true;
}

void TUdpSocket::close() {
  // Each descriptor is tested on its own, since open may fail with just one of them made.
  if (fd >= 0) ::close(fd);
  if (wakefd >= 0) ::close(wakefd);
  fd = wakefd = -1;
  boundport = 0;
}

bool TUdpSocket::sendto(uint32_t address, uint16_t port, std::span<const uint8_t> data, std::string& error) {
  if (fd < 0) {
    error = "sendto: socket closed";
    return false;
  }
  const sockaddr_in a = addressof(address, port);
  if (::sendto(fd, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0) {
    error = errortext("sendto");
    return false;
  }
  return true;
}

bool TUdpSocket::broadcast(uint16_t port, std::span<const uint8_t> data, std::string& error) {
  bool sent = false;
  // sendto stands left of the || so that an earlier success does not skip the remaining addresses.
  // error may hold one address's failure even when the result is true.
  for (uint32_t b : broadcastaddresses()) sent = sendto(b, port, data, error) || sent;
  return sent;
}

TUdpSocket::TWait TUdpSocket::receive(int ms, size_t capacity, std::vector<uint8_t>& data, uint32_t& from,
                                      std::string& error) {
  // On a closed socket both descriptors are -1, which poll ignores: the call waits out ms and
  // answers wTimeout.
  pollfd p[2] = {{fd, POLLIN, 0}, {wakefd, POLLIN, 0}};
  const int n = ::poll(p, 2, ms);
  if (n < 0) {
    if (errno == EINTR) return wTimeout;
    error = errortext("poll");
    return wError;
  }
  // Checked before the data, so a wake wins over a waiting datagram. The eventfd is never read,
  // which keeps it readable and ends later calls too.
  if (p[1].revents) return wWoken;
  if (n == 0 || !(p[0].revents & POLLIN)) return wTimeout;
  data.assign(capacity, 0);
  sockaddr_in a{};
  socklen_t len = sizeof a;
  // MSG_TRUNC returns the datagram's full length even when it was cut: with a capacity of 512, a
  // 700-byte datagram gives 700, and the min below brings the size back to 512.
  const ssize_t got = ::recvfrom(fd, data.data(), data.size(), MSG_DONTWAIT | MSG_TRUNC,
                                 reinterpret_cast<sockaddr*>(&a), &len);
  if (got < 0) {
    // An earlier send's port-unreachable comes back as a refused read: nothing to take.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNREFUSED || errno == EINTR) return wTimeout;
    error = errortext("recvfrom");
    return wError;
  }
  data.resize(std::min(size_t(got), capacity));
  from = ntohl(a.sin_addr.s_addr);
  return wData;
}

void TUdpSocket::wake() {
  if (wakefd < 0) return;
  // An eventfd takes exactly an 8-byte number, which is added to its counter.
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t w = ::write(wakefd, &one, sizeof one);
}

} // namespace platform
