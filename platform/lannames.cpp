/*
 * Turns host names into IPv4 addresses and back, lists neighbours from the kernel's ARP table and
 * sends a single ICMP echo. Name lookups go through one resolver helper that yields addresses in
 * host byte order, converted to network order only when a socket address is filled in. The lookups
 * block the calling thread; only the wait for an echo reply is cut into slices between which the
 * caller's pump can run.
 */
#include "platform/lannames.h"

#include <arpa/inet.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/lanudp.h"
#include "platform/ticks.h"

namespace platform {

namespace {

constexpr uint32_t LOOPBACKNET = 0x7f000000, LOOPBACKMASK = 0xff000000;
constexpr int ECHOSLICEMS = 20;
constexpr uint16_t ECHOID = 0x4c44, ECHOSEQ = 1;

bool isloopback(uint32_t a) { return (a & LOOPBACKMASK) == LOOPBACKNET; }

// Keeps the resolver's order, on which callers rely when they take the first or the last entry; an
// empty result stands for an empty name and for a failed lookup alike.
std::vector<uint32_t> resolve(const std::string& name) {
  std::vector<uint32_t> out;
  if (name.empty()) return out;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps the resolver from listing the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0) return out;
  for (const addrinfo* i = list; i; i = i->ai_next)
    out.push_back(ntohl(reinterpret_cast<const sockaddr_in*>(i->ai_addr)->sin_addr.s_addr));
  ::freeaddrinfo(list);
  return out;
}

std::optional<uint32_t> firstinterfaceaddress() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return std::nullopt;
  std::optional<uint32_t> found;
  for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // An interface without an address has a null ifa_addr, so that test must come first.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
    const uint32_t a = ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
    if (!isloopback(a)) found = a;
  }
  ::freeifaddrs(list);
  return found;
}

// The Internet checksum: big-endian 16-bit words are summed, carries are folded back in and the
// result is inverted. For the echo packet below, 0x0800 + 0x0000 + 0x4c44 + 0x0001 = 0x5445, which
// gives 0xabba. An odd last byte counts as the high half of a word.
uint16_t checksum(const uint8_t* p, size_t n) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < n; i += 2) sum += uint32_t(p[i] << 8 | p[i + 1]);
  if (n & 1) sum += uint32_t(p[n - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return uint16_t(~sum);
}

// An echo socket: the unprivileged kind where the system allows it, else a raw one.
int echosocket(bool& raw) {
  raw = false;
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
  if (fd >= 0) return fd;
  raw = true;
  return ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
}

// An echo reply in what was read: behind the IP header on a raw socket.
bool isreply(const uint8_t* p, ssize_t n, bool raw) {
  if (raw) {
    if (n < 1) return false;
    // The low four bits count 32-bit words: a first byte of 0x45 means 5 * 4 = 20 bytes of header.
    const size_t header = size_t(p[0] & 0x0f) * 4;
    if (size_t(n) < header) return false;
    p += header;
    n -= ssize_t(header);
  }
  if (n < 8 || p[0] != ICMP_ECHOREPLY) return false;
  // A raw socket sees other programs' echo replies too, so the id must match. On the datagram kind
  // the kernel puts in its own id and hands over only matching replies, so comparing with ECHOID
  // would fail there.
  return raw ? (p[4] << 8 | p[5]) == ECHOID : true;
}

} // namespace

std::string getLocalIP() {
  // The extra zero byte keeps the name terminated even if gethostname cuts it.
  char name[HOSTNAMEMAX + 1] = {};
  if (::gethostname(name, HOSTNAMEMAX) == 0) {
    const std::vector<uint32_t> all = resolve(name);
    if (!all.empty() && !isloopback(all.back())) return ipv4text(all.back());
  }
  const std::optional<uint32_t> a = firstinterfaceaddress();
  return a ? ipv4text(*a) : std::string();
}

std::string hostToIPText(const std::string& name) {
  const std::vector<uint32_t> all = resolve(name);
  return all.empty() ? std::string() : ipv4text(all.back());
}

std::string ipToHostName(const std::string& ip) {
  const std::optional<uint32_t> a = ipv4parse(ip);
  if (!a) return {};
  sockaddr_in s{};
  s.sin_family = AF_INET;
  s.sin_addr.s_addr = htonl(*a);
  char host[NI_MAXHOST] = {};
  // NI_NAMEREQD makes an address without a name fail instead of coming back as its own digits.
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&s), sizeof s, host, sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
    return {};
  return host;
}

std::optional<uint32_t> hostToIP(const std::string& name) {
  // Dotted text never reaches the resolver. For a name with several addresses this picks the
  // first, while hostToIPText picks the last.
  if (const auto a = ipv4parse(name)) return a;
  const std::vector<uint32_t> all = resolve(name);
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::optional<std::vector<std::string>> neighbourAddresses() {
  std::vector<std::string> out;
  std::ifstream arp("/proc/net/arp");
  if (!arp) return std::nullopt;
  std::string line;
  std::getline(arp, line); // the heading
  while (std::getline(arp, line)) {
    std::istringstream f(line);
    std::string ip, type, flags;
    f >> ip >> type >> flags;
    // 0x0: an entry that never completed
    if (ipv4parse(ip) && flags != "0x0") out.push_back(ip);
  }
  return out;
}

TEcho pingHost(const std::string& name, uint32_t ms, const std::function<void()>& pump) {
  bool raw = false;
  const int fd = echosocket(raw);
  if (fd < 0) return TEcho::unavailable;
  // An unknown name sends nothing and ends as noreply; unavailable is kept for a socket that
  // cannot be made.
  const std::optional<uint32_t> address = hostToIP(name);
  TEcho result = TEcho::noreply;
  uint8_t packet[8] = {ICMP_ECHO, 0, 0, 0, ECHOID >> 8, ECHOID & 0xff, 0, ECHOSEQ};
  // The sum is taken while its own two bytes are still zero, then stored high byte first.
  const uint16_t sum = checksum(packet, sizeof packet);
  packet[2] = uint8_t(sum >> 8), packet[3] = uint8_t(sum);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(address.value_or(0));
  if (address && ::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
                     ssize_t(sizeof packet)) {
    const uint32_t start = gettickcount();
    while (result == TEcho::noreply && gettickcount() - start < ms) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, ECHOSLICEMS) > 0) {
        uint8_t reply[128];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(fd, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &len);
        // A failed read gives n = -1, which isreply turns down; a packet from another host leaves
        // the loop waiting for the rest of the time.
        if (from.sin_addr.s_addr == to.sin_addr.s_addr && isreply(reply, n, raw)) result = TEcho::reply;
      } else if (pump) {
        pump();
      }
    }
  }
  ::close(fd);
  return result;
}

} // namespace platform
