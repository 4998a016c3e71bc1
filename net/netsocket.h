// Non-blocking TCP for the session, run from the main thread's frame loop: one poll each frame
// with zero wait. Every connection gathers its own bytes into frames; frames to send wait whole in
// the connection's queue, and a send the socket takes only in part keeps the rest and the frame
// boundaries. Nothing here ever blocks a frame.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/netmsg.h"
#include "net/netstream.h"

namespace net {

constexpr uint16_t GAMEPORT = 1234;
constexpr const char* SENDBUFFULL = "socket sendbuf failed, socket buffer is full";
constexpr int ERRCONNREFUSED = 10061, ERRCONNABORTED = 10053, ERRSENDSTALL = 10055, ERRSOCKET = 10050;

// What a poll reports, each call on the main thread in the order the events happened.
struct TSocketEvents {
  std::function<void(uint32_t conn)> accepted;        // a peer connected to the listener
  std::function<void(uint32_t conn)> connected;       // an outgoing connection is up
  std::function<void(uint32_t conn, const TNetBytes& frame)> frame;
  std::function<void(uint32_t conn)> disconnected;    // closed by the peer or after an error
  std::function<void(uint32_t conn, int code, const std::string& text)> error;
};

class TNetSockets {
public:
  TNetSockets();
  ~TNetSockets();
  TNetSockets(const TNetSockets&) = delete;
  TNetSockets& operator=(const TNetSockets&) = delete;

  TSocketEvents events;

  // Listens on address:port (port 0: any free one, see listenport). False with the reason in lasterror.
  bool listen(const std::string& address, uint16_t port);
  uint16_t listenport() const { return boundport; }
  bool listening() const { return listener >= 0; }
  void stoplistening();
  // Starts connecting to a numeric IPv4 address or "localhost"; the connection number, 0 on failure.
  uint32_t connect(const std::string& address, uint16_t port);
  // Queues the frame and sends what the socket takes now. False when the connection is unknown.
  bool send(uint32_t conn, const TNetBytes& frame);
  // Closes at once; no event follows for it.
  void close(uint32_t conn);
  void closeall();
  // Accepts, connects, reads and writes what is ready, then reports stalled queues.
  void poll();

  bool isopen(uint32_t conn) const { return conns.count(conn) != 0; }
  size_t waiting(uint32_t conn) const; // bytes queued, not yet taken by the socket
  std::string peeraddress(uint32_t conn) const; // the address the socket itself saw
  std::string lasterror;
  size_t count() const { return conns.size(); }

private:
  struct TConn {
    int fd = -1;
    bool connecting = false;
    TNetReassembler in;
    TNetOutbox out;
    std::string peer;
  };
  int listener = -1;
  uint16_t boundport = 0;
  uint32_t nextid = 1;
  std::map<uint32_t, std::unique_ptr<TConn>> conns;

  uint32_t adopt(int fd, bool connecting, const std::string& peer);
  void acceptall();
  void finishconnect(uint32_t id, TConn& c);
  bool readall(uint32_t id, TConn& c);
  bool writeall(TConn& c);
  void drop(uint32_t id, int code, const std::string& text);
};

} // namespace net
