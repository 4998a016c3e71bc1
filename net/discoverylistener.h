// The UDP socket of the LAN discovery with its listener thread: the thread only receives and hands
// each datagram (or the error that ended it) over through a locked queue; the main thread takes
// them and sends on the same socket.
#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/lanudp.h"

namespace net {

class TUdpListener {
public:
  TUdpListener() = default;
  ~TUdpListener();
  TUdpListener(const TUdpListener&) = delete;
  TUdpListener& operator=(const TUdpListener&) = delete;

  bool start(uint16_t port, std::string& error);
  void stop();
  bool started() const { return running; }

  struct TTaken {
    std::vector<uint8_t> bytes;
    uint32_t from = 0;
    std::string error; // set: the socket failed and the listener ended
  };
  // What arrived since the last call, oldest first.
  std::deque<TTaken> take();
  // For sending; the listener only receives on it.
  platform::TUdpSocket& socket() { return udp; }

private:
  void listen();

  bool running = false;
  platform::TUdpSocket udp;
  std::thread listener;
  std::mutex lock; // guards inbox, and only inbox
  std::deque<TTaken> inbox;
};

} // namespace net
