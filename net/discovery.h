// Finding games on the local network over UDP. A host answers the queries for its own game with its
// rules text; a searcher broadcasts one query and lists the answers that come back. The socket is
// read on a listener thread of its own, which only hands the datagrams over: everything they cause
// runs on the main thread, in udpPump, under the frame loop.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cardtable/typen.h"
#include "net/discoverylistener.h"

namespace net {

constexpr uint16_t UDPHOSTPORT = 1234, UDPSEARCHPORT = 1235;
constexpr size_t FOUNDMAX = 64;          // games a search lists at most
constexpr uint32_t LANSEARCHMS = 3000;   // the main form's UDP search

struct TUdpPorts {
  uint16_t host = UDPHOSTPORT;    // the host listens here, the searcher sends here
  uint16_t search = UDPSEARCHPORT; // the searcher listens here, the host answers here
};
// The ports the program's search and its hosted game's responder use (a test takes free ones).
TUdpPorts& udpports();
// The port a role listens on (sending false) or sends to (sending true).
uint16_t udpPort(bool host, bool sending, const TUdpPorts& ports = {});

// What the LAN search and the probe ask of the program; the shell fills it at start-up.
struct TLanHost {
  // Five frames of the table and the window messages, so the table keeps drawing while waiting.
  std::function<void()> pumpframes = [] {};
  // A line for the network log.
  std::function<void(const std::string& line)> log = [](const std::string&) {};
};
TLanHost& lanhost();

// The program-wide state the search and the probe share.
bool udpFailed();             // the UDP layer failed once: the fallback search is used from then on
void setUdpFailed(bool failed); // for the start-up and the tests
bool searchRunning();         // a LAN search or probe is running
void setSearchRunning(bool running);
void cancelLanSearch();       // the user cancelled: a running probe stops at the next host

// The found games of a search: list texts and the answering addresses, at the same index.
struct TFoundGames {
  std::vector<std::string> games, addresses;
};

class TUdpDiscovery {
public:
  explicit TUdpDiscovery(cardtable::TGameType game, TUdpPorts ports = {});
  ~TUdpDiscovery();
  TUdpDiscovery(const TUdpDiscovery&) = delete;
  TUdpDiscovery& operator=(const TUdpDiscovery&) = delete;

  // udpStart: opens the socket on the role's port and starts the listener. False with the error's
  // text when it is started already or the port cannot be opened.
  bool start(bool host, std::string& error);
  // udpStop: ends the listener and closes the socket.
  void stop();
  bool started() const { return listener.started(); }
  // udpQuery: one query for the own game, to ip or, without one, broadcast.
  bool query(const std::string& ip = "");
  // udpPump: handles on the main thread what the listener took since the last call.
  void pump();

  // The host's answer: its rules text while a network game is set up here and this machine
  // decides for it; nothing otherwise (queries then go unanswered).
  std::function<std::optional<std::string>()> answer;
  // While set, answers are listed here (at most FOUNDMAX).
  TFoundGames* found = nullptr;

private:
  void take(const TUdpListener::TTaken& t);

  cardtable::TGameType game;
  std::string gameid;
  TUdpPorts ports;
  bool host = false;
  TUdpListener listener;
};

// searchLanGames: broadcasts a query (or sends it to ip) and lists the answers for up to ms
// milliseconds, stopping early once half the time passed and a game was found. Nothing happens
// while a network game runs (false); false too when the socket cannot be opened, which switches
// the program to the fallback search.
bool searchLanGames(cardtable::TGameType game, TFoundGames& out, uint32_t ms, const std::string& ip,
                    bool netgamerunning, TUdpPorts ports = {});

// The responder of a hosted network game (one per program): the session's host starts it when it
// opens and stops it when it closes or the game starts, and its frame tick pumps it. A failed start
// answers false with the error, which the host reports.
bool udpStartResponder(cardtable::TGameType game, std::function<std::optional<std::string>()> answer,
                       std::string& error, TUdpPorts ports = {});
void udpStopResponder();
void udpPumpResponder();
bool udpResponderRunning();

} // namespace net
