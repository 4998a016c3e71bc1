// The lobby client: fetches the server list, picks the first usable server, reads its rooms and a
// room's games, creates, announces and leaves the own game, and hands the address of a chosen game
// to the session. Every request runs on a worker thread of its slot while the caller's pump keeps
// the frames going; everything else here runs on the main thread.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include "net/lobbyproto.h"
#include "net/lobbyrequest.h"

namespace net {

enum TLobbyState : uint8_t {
  isNotConnected = 0, isClosing = 1, isConnecting = 2, isWelcome = 3, isConnected = 4, isInRoom = 5,
  isInGame = 6, isDirectConnecting = 7, isListing = 8, isError = 9
};
const char* lobbyStateName(TLobbyState s);

// Why an action failed; the caller shows the matching message.
enum TLobbyFailure : uint8_t {
  lfNone, lfNoServer,      // no usable server (message 28)
  lfBanned,                // the server answered BANNED (message 39)
  lfServerNotice,          // a state2 text starting with "!" (shown as it is)
  lfNotice,                // a type-10 or type-20 record (the server title is shown)
  lfRequest,               // a request failed or timed out
  lfReply,                 // a reply that could not be read
  lfWrongId,               // a reply to another request
  lfNoEntry                // no such room or game
};

struct TLobbyConfig {
  std::string serverlist;          // the server-list address
  std::string commandline;         // the first command-line argument ("serverlist:" or "server:")
  std::string counturl;            // the counting page's whole address; empty: no counting request
  TLobbyLocal local;
  std::string name;                // the own player name
  std::string privatekey;          // private play when not empty
  std::function<void()> pump;      // runs one frame while a request waits
};

class TLobbyClient {
public:
  explicit TLobbyClient(TLobbyConfig cfg);
  ~TLobbyClient();
  TLobbyClient(const TLobbyClient&) = delete;
  TLobbyClient& operator=(const TLobbyClient&) = delete;

  bool connect();                  // server list, then the first usable server: state isWelcome
  void confirmname();              // the player confirmed the name: isConnected
  // The name and private key the player gave at the welcome; an empty key: public play.
  void setplayer(const std::string& name, const std::string& key);
  bool getroomlist(bool refresh);
  bool enterroom(size_t index);    // room id and title, then the game list: isInRoom
  bool getgamelist(bool refresh);
  bool creategame();               // CREATE: isInGame with an own game
  bool keepalive(bool quiet);      // the own game announced again, else IPREFRESH
  bool joingame(size_t index, std::string& address); // the chosen game's host: isDirectConnecting
  bool leavegame();                // CLOSE&PARAM1=1 for the own game: back in the room
  void disconnect();               // CLOSE: isNotConnected
  // CLOSE sent without waiting for its answer (from inside the session's handlers): isNotConnected.
  void leavequietly();
  std::string getip();
  // Per frame when no request runs: after the refresh interval the room list is read again, or the
  // own game announced, or the lobby told the player is still there. True when a request ran.
  bool tick();
  // A type-20 record's web address, when it is an http or https address; opened after the player's yes.
  const std::string& webaddress() const { return web; }
  bool openwebaddress() const;

  TLobbyState state() const { return st; }
  TLobbyFailure failure() const { return fail; }
  const std::string& failuretext() const { return detail; } // never holds the private key
  const TLobbyList& servers() const { return serverlistbook; }
  const TLobbyList& rooms() const { return roomlistbook; }
  const TLobbyList& games() const { return gamelistbook; }
  const std::string& servertitle() const { return title; }
  const std::string& serveraddress() const { return server; }
  int servertype() const { return type; }
  int32_t refreshinterval() const { return refresh; }
  const std::string& state2() const { return state2text; }
  bool owngame() const { return own; }
  const std::string& roomname() const { return roomtitle; }
  const std::string& flagstext() const { return flags; }
  bool privateplay() const { return !cfg.privatekey.empty(); }
  const std::string& privatekey() const { return cfg.privatekey; }
  // The state before the last join (a failed join goes back to it).
  void backfromjoin() { if (st == isDirectConnecting) st = previous; }
  // From a room's games back to the rooms.
  void backtorooms() { if (st == isInRoom) st = isConnected; }
  // Any request of this client waits or runs.
  bool busy() const { return running > 0 || waiting > 0; }
  std::string gamelisturl() const;
  int requestsrunning() const { return running; }

private:
  TLobbyConfig cfg;
  TLobbySlot slots[3];
  TLobbyState st = isNotConnected, previous = isNotConnected;
  TLobbyFailure fail = lfNone;
  std::string detail;
  std::string listaddress, server, title, flags, state2text, roomtitle;
  bool direct = false, own = false, banned = false;
  int type = 0, port = 0, modedigit = 0, roomid = 0;
  int32_t refresh = 0;
  int running = 0, waiting = 0, total = 0;
  TLobbyList serverlistbook, roomlistbook, gamelistbook;
  std::string directrecord, web;
  std::chrono::steady_clock::time_point lastrefresh{};

  bool httpget(const std::string& url, int32_t id, int slot, std::string& out);
  bool failwith(TLobbyFailure f, std::string text);
  TLobbyTransport transport() const;
  bool checkserver(const TLobbyEntry& e);
  bool readlist(const std::string& url, int32_t id, int slot, TLobbyList& list);
  void pumpframe();
};

} // namespace net
