// Lobby servers that misbehave, on the loopback address: each answers its connections in turn on a
// thread of its own, by a rule the test gives (slow, silent, closing early, garbage).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/net/loopback.h"

namespace lobbytest {

// What to do with connection number n (from 0): the bytes to send after waiting delayms; close
// without a word when silent is false and the text is empty; stay silent until the server stops.
struct TFakeAnswer { int delayms = 0; std::string bytes; bool silent = false; };

class TFakeServer {
public:
  explicit TFakeServer(std::function<TFakeAnswer(int n, const std::string& request)> rule) : rule(std::move(rule)) {
    fd = nettest::loopbacklistener(0, port);
    worker = std::thread([this] { run(); });
  }
  ~TFakeServer() {
    stop = true;
    worker.join();
    ::close(fd);
  }
  uint16_t port = 0;
  std::atomic<int> served{0};
  // An HTTP answer with the body.
  static std::string http(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
private:
  std::function<TFakeAnswer(int, const std::string&)> rule;
  int fd = -1;
  std::atomic<bool> stop{false};
  std::thread worker;
  bool waitfor(int sock, int ms) {
    pollfd p{sock, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }
  void run() {
    for (int n = 0; !stop; ) {
      if (!waitfor(fd, 20)) continue;
      const int c = ::accept(fd, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buf[2048];
      if (waitfor(c, 1000)) {
        const ssize_t got = ::recv(c, buf, sizeof buf, 0);
        if (got > 0) request.assign(buf, static_cast<size_t>(got));
      }
      const TFakeAnswer a = rule(n++, request);
      for (int waited = 0; (a.silent || waited < a.delayms) && !stop; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!a.bytes.empty()) (void)!::send(c, a.bytes.data(), a.bytes.size(), MSG_NOSIGNAL);
      ::close(c);
      ++served;
    }
  }
};

} // namespace lobbytest
