// The session of a network game: one host that listens and keeps the slot table, and clients with
// one connection to it. Every frame a client sends goes to the host, which checks that it concerns
// the sender's own seat, relays it and acts on it. Everything runs on the main thread from poll().
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "net/netmsg.h"
#include "net/netsocket.h"

namespace net {

enum TSlotStatus : uint8_t {
  ssComputer = 0, ssClient = 1, ssHost = 2, ssOpen = 3, ssDisconnect = 4, ssUnused = 5
};
constexpr int BUBBLELINES = 6, BUBBLESHOWN = 5, BUBBLECHARS = 64, BUBBLELIFE = 100;
constexpr int SLOTNAMECHARS = 20;
constexpr size_t QUEUEMAX = 40;
constexpr int NOVOICE = 0;

struct TBubbleLine {
  std::string text;
  int32_t life = 0;
};

struct TNetSlot {
  uint8_t status = ssUnused;
  std::string name, address; // the address is the one the host's socket saw
  std::array<TBubbleLine, BUBBLELINES> bubble{};
  int32_t bubblelines = 0;
  bool ready = false, ersatz = false;
  int32_t syncstate = -1;
  bool allsynced = false;
  std::string checksum; // at most CHECKSUMKEPT characters
  int8_t voice = NOVOICE;
  int8_t strength = 2; // a computer seat's level 1..3, taken from the setup at the start
  uint32_t conn = 0;
  uint32_t lasttick = 0; // host: the slot's last read; client, own slot: its last send
};

// Frames with the connection each came from or goes to; at most QUEUEMAX.
class TNetQueue {
public:
  bool push(const TNetMsg& m) {
    if (frames.size() >= QUEUEMAX) return false;
    frames.push_back(m);
    return true;
  }
  // The oldest frame, or a fresh EMPTY frame when none is left.
  TNetMsg pop() {
    if (frames.empty()) return initNetMsg();
    TNetMsg m = frames.front();
    frames.pop_front();
    return m;
  }
  void clear() { frames.clear(); }
  bool notempty() const { return !frames.empty(); }
  size_t size() const { return frames.size(); }

private:
  std::deque<TNetMsg> frames;
};

enum TSessionPhase : int32_t { spNone = 0, spSetup = 1, spRunning = 2 };

// Error codes shown by show_error.
enum TNetError : int32_t {
  neHostLost = 1, neNoSeat = 2, neRefused = 3, neRunning = 4, neLost = 5, neErsatzUnreachable = 6,
  neKicked = 7, neQueueFull = 10, neUnreachable = 101, neNeverJoined = 102, neErsatzListen = 103
};

// Events for the user interface (the numbers of the setup dialog's handler).
enum TNetEvent : int32_t {
  evJoined = 1, evRefresh = 2, evClosed = 3, evGameStart = 4, evCountdown = 5, evGameLost = 7,
  evStapel = 11, evConnectionProblem = 14, evClients = 25, evTimeWarning = 26
};

// What the session asks of the game side and the user interface; the glue fills it.
struct TNetGameSide {
  std::function<void(int32_t event, const std::string& text)> event;
  std::function<void(int32_t code)> error;
  std::function<void(const TNetMsg& m)> onstate;        // a player's _STATE report
  std::function<void(const TNetMsg& m)> stapel;         // the chef's deck
  std::function<void(int32_t slot)> disconnected;       // a player left a running game
  std::function<void()> dropall;                        // the host is gone for good
  std::function<void(const std::string& rules, int32_t sender, const std::string& extra)> readrules;
  std::function<std::string()> rulestext;
  std::function<std::string()> extrarules;
  std::function<void(const std::string& line)> chatline; // the setup dialog's chat list
  std::function<void(int32_t seat, int8_t voice)> setvoice; // seat: the player number
  std::function<int32_t(int32_t netplayer)> nettoseat;
  std::function<void(const std::string& text, const std::string& title)> notice; // a plain box
  std::function<void(const std::string& text)> endgame; // the network game ends with this message
  std::function<void(const std::string& line)> log;
  // The LAN discovery responder beside the listening host; false when it could not start.
  std::function<bool()> udpstart;
  std::function<void()> udpstop;
};

class TNetz {
public:
  TNetz();
  TNetGameSide side;
  TNetSockets sockets;

  // Settings of the machine.
  std::string ownname, gameid, bindaddress = "0.0.0.0";
  uint16_t port = GAMEPORT;
  int8_t ownvoice = NOVOICE, language = 0;

  // State.
  int32_t phase = spNone;
  int32_t connected = 0;
  bool closing = false, connectionlost = false, transferrunning = false, gameover = false;
  bool host = false, client = false, ownready = false;
  int32_t synced = 0, ownsync = 0;
  std::string ownchecksum;
  int32_t slotsinuse = 0, clientcount = 0, own = 0;
  std::array<TNetSlot, PLAYERS + 1> slots{}; // 1..8
  TNetQueue input, sendcache;
  uint32_t hostconn = 0; // a client's connection to its host
  bool noticeopen = false;

  // Lifecycle.
  void reset();
  void open_seats();
  bool h_create(int32_t seat, bool keepcache);
  bool c_create(uint16_t port, const std::string& hostaddress, bool keepcache);
  void h_close();
  void c_close();
  // One frame of the main loop: the sockets' events, then the supervision's tick.
  void poll(uint32_t framenumber);

  // Sending.
  TNetMsg header() const;
  bool send_msg(TNetMsg m, uint32_t conn);
  void flush(TNetQueue& q);
  bool send_chat(const std::string& text);
  bool send_joinreq(int32_t seat, bool rejoin);
  bool send_cginput(int32_t type, int32_t a, int32_t b, const std::string& pile);
  bool send_spielinfo();
  bool send_playerinfo(bool tonew, int32_t slot);
  bool send_uniinfo(uint32_t conn);
  bool send_stapel(int32_t stack, const std::string& text, int32_t dealer = 0);
  bool kick(int32_t slot);
  bool send_blockmsg();
  bool send_gamestart(int32_t ms);
  bool send_disconect(int32_t slot);
  bool send_tl(int32_t player, int32_t tenths);
  bool send_state(bool alls);
  bool send_refresh();

  // Receiving.
  void receive(uint32_t conn, const TNetBytes& bytes);
  void dispatch(TNetMsg m, uint32_t conn);
  int32_t take_seat(int32_t wish, bool rejoin);
  bool input_pending() const { return input.notempty(); }
  TNetMsg pop_input() { return input.pop(); }
  void clear_input() { input.clear(); }
  bool queue_push(TNetQueue& q, const TNetMsg& m);

  // Queries.
  bool is_human(int32_t netplayer) const;
  bool is_disconnected_net(int32_t netplayer, bool silent) const;
  int32_t chef_slot() const;
  bool is_chef() const { return host; }
  bool all_ready() const;
  bool insession() const { return host || client || connectionlost; }
  int32_t slotofconn(uint32_t conn) const; // the client slot of a host's connection, 0 when none
  static std::string clean_name(const std::string& name);

  // Supervision.
  bool waiting = false;
  int32_t waitmode = 0;
  uint32_t waitstart = 0, waitlength = 0;
  bool countdown = false;
  int32_t countdownkind = 0;
  uint32_t countdownstart = 0, countdownlength = 0;
  bool is_waiting() const { return waiting; }
  bool start_wait(int32_t mode, uint32_t ms);
  bool wait_done(int32_t mode);
  bool all_present() const;
  bool pick_ersatz();
  int32_t ersatz_slot() const;
  void mark_clients_lost();
  void c_disconnect();
  // A client's reconnect to the substitute host: the seat it connects to (its host once the
  // connection stands) and the tries so far; a refused try is repeated while the substitute waits.
  int32_t ersatztarget = 0, ersatztries = 0;
  void reconnect_ersatz();
  void ersatz_refused();
  void tick(uint32_t framenumber);
  bool start_countdown(int32_t kind, uint32_t ms);
  void add_chat(const std::string& text, int32_t slot);
  void age_chat(int32_t n);
  uint32_t chatmark = 0;
  bool longbubbles = true; // Dezod and Gin Rummy keep their bubbles longer
  std::string chat_text(int32_t slot) const;
  void show_error(int32_t code);
  // The status of the session for the information line, and the line of the waits.
  std::string status_dump() const;
  std::string statusline = "x";
  void log(const std::string& text) const;
  std::function<void()> startgame; // the deciding machine's start when a countdown ends

  // The move time limit of the local player.
  bool tlrunning = false, tlbyoption = false;
  int32_t tlstage = 0;
  uint32_t tlstart = 0, tllength = 0;
  std::function<int32_t()> tloption;     // the option 0..7 (0, 1: no limit)
  std::function<bool()> tllocalturn;     // the local player is to move
  std::function<bool()> tlslowgame;      // the game gives half as much time again
  std::function<int32_t()> tlactiveplayer; // the player number of the seat to act
  bool testswitch = false;
  int32_t timewarning = -1; // the last warning the tick announced (time_warning)
  void start_timelimit(int32_t ms);
  void stop_timelimit() { tlrunning = false; }
  double time_left() const;
  int32_t time_warning(bool announce);
  std::array<std::pair<int32_t, int32_t>, 10> timenotes{};
  int32_t timenotecount = 0;
  void add_timenote(int32_t seat, int32_t value);
  bool has_timenote() const { return timenotecount > 0; }
  bool pop_timenote(int32_t& seat, int32_t& value);

private:
  int32_t lastconnectedcount = 0;
  bool fromclientok(TNetMsg& m, int32_t sender);
  void relay(TNetMsg& m, uint32_t conn);
  void handle(const TNetMsg& m, uint32_t conn);
  void handlejoin(const TNetMsg& m, uint32_t conn);
  void handleclient(const TNetMsg& m);
  void handlejoinresp(const TNetMsg& m);
  void handleplayerinfo(const TNetMsg& m);
  void shownotice(const TNetMsg& m);
  bool transmit(const TNetMsg& m, uint32_t conn);
  void h_accept(uint32_t conn);
  void h_disconnect(uint32_t conn);
  void h_error(uint32_t conn, int32_t code);
  void c_connect();
  void c_error(int32_t code);
  void event(int32_t e, const std::string& text = "") const;
  void wiresockets();
};

// The one session of the program.
TNetz& netz();

} // namespace net
