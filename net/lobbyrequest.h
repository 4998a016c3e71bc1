// One lobby request on a worker thread of its own (TGetThread): an HTTP GET through libcurl, or for
// a type-3 server the socket form (TSimpleCS). The request's result belongs to the request: the
// thread and the caller share it, and the last of the two frees it, so a caller that gave up on a
// late answer never sees it, and the thread never writes into freed memory.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include "net/netmsg.h"

namespace net {

constexpr uint32_t LOBBYHTTPTIMEOUTMS = 10050;   // the HTTP client's connect and read time-outs
constexpr uint32_t LOBBYHTTPWAITMS = 60000;      // how long the caller polls an HTTP request
constexpr uint32_t LOBBYSOCKETWAITMS = 10050;    // how long the caller polls a socket request
constexpr uint32_t LOBBYSOCKETREQUESTMS = 7050;  // the socket form's own limit
constexpr uint32_t LOBBYSLOTWAITMS = 30000;      // a busy slot holds the next request at most so long
constexpr uint32_t LOBBYPOLLMINMS = 50;

// How a request travels: HTTP, or the socket form to port + 1 with the sender's name and game id.
struct TLobbyTransport {
  bool socket = false;
  uint16_t port = 0;       // the server's port; the socket form connects to port + 1
  std::string sender;      // the own player name
  std::string prefix;      // the game id put in front of PARAM1
};

enum TLobbyPoll : uint8_t { lpWaiting, lpDone, lpFailed };

struct TLobbyResult {
  std::mutex lock;
  std::string reply;
  std::string error;       // why it failed, for the message the player sees
  bool done = false, failed = false;
};

// The socket form of one request, run on the calling thread: connect, send the frame, gather the
// reply frames up to "END". The reply text as the HTTP form delivers it.
struct TSimpleCS {
  std::string replytext;
  int32_t replycode = 0;
  std::string error;
  std::vector<TNetMsg> records;
  bool request(const TNetMsg& frame, const std::string& host, uint16_t port, uint32_t ms);
};
// TPseudoNMHttp.get: the URL into the request frame, the request to port (the server's + 1).
bool pseudoHttpGet(std::string_view url, std::string_view sender, std::string_view prefix,
                   uint16_t port, std::string& reply, std::string& error);
// One HTTP GET with the lobby's time-outs and a bounded reply.
bool lobbyHttpGet(const std::string& url, std::string& reply, std::string& error);

// A URL fit for a log line or a message: a private key after "!" is masked.
std::string lobbyRedactedUrl(std::string_view url);

// One request slot of the lobby client.
class TLobbySlot {
public:
  TLobbySlot();
  // Starts the request on a new thread; the slot's earlier result, if any, is dropped.
  void start(const std::string& url, const TLobbyTransport& how);
  // Called by the main thread each frame.
  TLobbyPoll poll();
  // The caller gives up (time-out, closing): a late answer goes nowhere.
  void abandon();
  std::string reply() const;
  std::string error() const;
  // A thread of this slot still runs (a late one included).
  bool busy() const { return running->load() > 0; }
private:
  std::shared_ptr<TLobbyResult> current;
  std::shared_ptr<std::atomic<int>> running;
};

} // namespace net

namespace net {
// Lobby worker threads alive in the whole program (a test waits for late ones to end).
int lobbyThreadsAlive();
} // namespace net
