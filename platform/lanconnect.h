// A non-blocking TCP connection to a game host, for asking what it offers: opened, polled from the
// frame loop, closed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class TTcpProbe {
public:
  TTcpProbe() = default;
  TTcpProbe(const TTcpProbe&) = delete;
  TTcpProbe& operator=(const TTcpProbe&) = delete;
  ~TTcpProbe();

  // Starts connecting; false with the error's text when not even that works.
  bool open(uint32_t address, uint16_t port, std::string& error);
  void close();

  enum TEvent { evNone, evData, evClosed, evError };
  // Waits up to ms; evData appends the bytes that arrived to data.
  TEvent poll(int ms, std::vector<uint8_t>& data);

private:
  int fd = -1;
};

} // namespace platform
