// A UDP datagram socket for finding games on the local network: bound to one port on every
// address, broadcasts allowed. Receiving waits in the caller's thread and can be woken from another;
// sending runs on the caller's thread. IPv4 addresses are held in host byte order.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string ipv4text(uint32_t address);
// A dotted IPv4 address; nothing for any other text.
std::optional<uint32_t> ipv4parse(std::string_view text);
constexpr uint32_t IPV4LOOPBACK = 0x7f000001;

class TUdpSocket {
public:
  TUdpSocket() = default;
  TUdpSocket(const TUdpSocket&) = delete;
  TUdpSocket& operator=(const TUdpSocket&) = delete;
  ~TUdpSocket();

  // Binds the port (0: any free one) on every address, or on the one given; false with the
  // error's text.
  bool open(uint16_t port, std::string& error, uint32_t address = 0);
  void close();
  bool isopen() const { return fd >= 0; }
  uint16_t port() const { return boundport; }

  bool sendto(uint32_t address, uint16_t port, std::span<const uint8_t> data, std::string& error);
  // To every broadcast address of the machine's interfaces and to the limited broadcast; true when
  // the datagram left by at least one of them.
  bool broadcast(uint16_t port, std::span<const uint8_t> data, std::string& error);

  enum TWait { wData, wTimeout, wWoken, wError };
  // Waits up to ms for a datagram of at most capacity bytes (a longer one is cut).
  TWait receive(int ms, size_t capacity, std::vector<uint8_t>& data, uint32_t& from, std::string& error);
  // Ends a receive waiting in another thread, and every later one, until the socket is opened again.
  void wake();

private:
  int fd = -1;
  int wakefd = -1;
  uint16_t boundport = 0;
};

} // namespace platform
