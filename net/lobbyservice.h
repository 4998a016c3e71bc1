// The lobby service: rooms and the games announced in them, in memory and bounded, answering the
// lobby client's requests in both forms: HTTP GET with a query on its port, and the frame form on
// port + 1. It runs on one thread of its own (the lobbyd program, or a test's thread); nothing in
// it is shared with another thread.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "net/netmsg.h"

namespace net {

struct TLobbyServiceConfig {
  std::string address = "127.0.0.1";   // the address the service listens on
  std::string publicname;              // the host the server list names; empty: the address
  uint16_t port = 0;                   // 0: any free pair of ports
  int type = 1;                        // the server type it announces: 1 HTTP, 3 the frame form
  std::string title = "Dezod-Lobby";
  std::string flags;                   // the server's flags after its title ("Z" with "x" n v: a required rule)
  std::string welcome;                 // the GET_STATE2 text
  std::vector<std::string> rooms{"Dezod", "Gin Rummy"};
  int32_t refreshsec = 20;             // how often clients refresh
  size_t maxgames = 200, maxclients = 256, maxconnections = 32;
  size_t maxrequest = 2048;            // bytes of an HTTP request head
  uint32_t gameexpiryms = 120000;      // a game not announced again for so long is dropped
  uint32_t connectionms = 5000;        // a connection that sends no whole request for so long is closed
};

// What the service knows of a request, whichever form it came in.
struct TLobbyAsk {
  int8_t action = 0;
  std::string param1;
  std::string peer;     // the address the connection came from
  std::string name;     // the sender's name (frame form only)
};

// The answers, without the sockets.
class TLobbyBook {
public:
  explicit TLobbyBook(const TLobbyServiceConfig& cfg) : cfg(cfg) {}
  // The reply text: the request id, "|", and the records.
  std::string answer(const TLobbyAsk& ask, uint32_t nowms, uint16_t port);
  size_t games() const { return gamelist.size(); }
private:
  struct TGame { int room = 0; std::string host, text, key, owner; uint32_t seen = 0; };
  struct TClient { std::string key; uint32_t seen = 0; };
  const TLobbyServiceConfig& cfg;
  std::vector<TGame> gamelist;
  std::map<std::string, TClient> clients;
  void expire(uint32_t nowms);
  TClient& client(const std::string& owner, uint32_t nowms);
  std::string serverlist(uint16_t port) const;
  std::string roomlist() const;
  std::string gamelistfor(int room, const std::string& key) const;
  std::string create(const TLobbyAsk& ask, const std::string& owner, uint32_t nowms);
  void close(const std::string& owner, bool forget);
};

// Reads "<room>" or "<room>!<key>"; false when the room is no number.
bool lobbySplitRoomParam(std::string_view param, int& room, std::string& key);
// Percent escapes of a query value undone ("%20" a blank, "+" kept).
std::string lobbyUnescape(std::string_view s);

class TLobbyService {
public:
  explicit TLobbyService(TLobbyServiceConfig cfg);
  ~TLobbyService();
  TLobbyService(const TLobbyService&) = delete;
  TLobbyService& operator=(const TLobbyService&) = delete;
  // Listens on the HTTP port and the frame port (port + 1). False with the reason in lasterror.
  bool start();
  uint16_t port() const { return httpport; }
  // One round: accepts, reads, answers; waits up to waitms for something to happen.
  void step(int waitms);
  std::string lasterror;
  const TLobbyBook& book() const { return answers; }
private:
  struct THttpConn { int fd = -1; std::string in, out; uint32_t opened = 0; bool answered = false; std::string peer; };
  struct TFrameConn { uint32_t opened = 0; bool answered = false; };
  TLobbyServiceConfig cfg;
  TLobbyBook answers;
  int httplistener = -1;
  uint16_t httpport = 0;
  std::vector<THttpConn> http;
  std::unique_ptr<class TNetSockets> frames;
  std::map<uint32_t, TFrameConn> frameconns;
  bool listenpair();
  void accepthttp(uint32_t now);
  void servehttp(THttpConn& c, short revents, uint32_t now);
  void answerhttp(THttpConn& c, uint32_t now);
  void onframe(uint32_t conn, const TNetBytes& bytes);
  void tidyframes(uint32_t now);
};

} // namespace net
