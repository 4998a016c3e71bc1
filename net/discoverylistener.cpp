/*
 * Receives on a thread of its own and passes the results on through the locked queue. The socket
 * is opened before the thread starts and closed only after it was joined, so no receive runs on a
 * closed socket. After a socket error running stays true until stop is called.
 */
#include "net/discoverylistener.h"

#include <system_error>

namespace net {

namespace {
constexpr int RECEIVEMS = 1000;
constexpr size_t BUFFERBYTES = 256;
} // namespace

TUdpListener::~TUdpListener() { stop(); }

bool TUdpListener::start(uint16_t port, std::string& error) {
  if (running) {
    error = "UDP discovery already started";
    return false;
  }
  if (!udp.open(port, error)) return false;
  try {
    listener = std::thread([this] { listen(); });
  } catch (const std::system_error& e) {
    error = e.what();
    udp.close();
    return false;
  }
  running = true;
  return true;
}

void TUdpListener::stop() {
  if (!running) return;
  // Without the wake the join would not return on a quiet network, since a time-out only starts
  // the next receive.
  udp.wake();
  listener.join();
  udp.close();
  running = false;
  const std::lock_guard<std::mutex> g(lock);
  inbox.clear();
}

std::deque<TUdpListener::TTaken> TUdpListener::take() {
  std::deque<TTaken> taken;
  const std::lock_guard<std::mutex> g(lock);
  taken.swap(inbox);
  return taken;
}

void TUdpListener::listen() {
  for (;;) {
    TTaken t;
    const auto r = udp.receive(RECEIVEMS, BUFFERBYTES, t.bytes, t.from, t.error);
    if (r == platform::TUdpSocket::wWoken) return;
    if (r == platform::TUdpSocket::wTimeout) continue;
    const bool failed = r == platform::TUdpSocket::wError;
    {
      const std::lock_guard<std::mutex> g(lock);
      inbox.push_back(std::move(t));
    }
    if (failed) return; // the socket is no use any more; the main thread learns it from the queue
  }
}

} // namespace net
