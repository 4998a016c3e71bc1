/*
 * Drives the lobby dialogue as a state machine whose requests block the caller while the pump
 * keeps the frames running. connect chooses a server and sets the address, type, port and refresh
 * interval that the room and game requests rest on. A room list must be read before enterroom, and
 * a game list before joingame. Requests that wait for an answer go through httpget, whose counters
 * let tick and the refreshing calls stand back when the pump reaches them in the middle of another
 * request.
 */
#include "net/lobbyclient.h"
#include <chrono>
#include <thread>
#include "platform/sysutils.h"

namespace net {

namespace {

constexpr int SLOTSERVER = 1, SLOTREFRESH = 2, SLOTCLOSE = 3;
constexpr int TYPELOBBYMAX = 3, TYPESOCKET = 3, TYPENOTICE = 10, TYPEWEB = 20;
constexpr int32_t NOTICEREFRESHMIN = 10;
constexpr uint32_t PUMPMS = 5;

using steady = std::chrono::steady_clock;
// The millisecond count is 32 bits wide and wraps after about 49 days.
uint32_t since(steady::time_point t) {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - t).count());
}

} // namespace

const char* lobbyStateName(TLobbyState s) {
  // Indexed by the state's value, so the order must follow TLobbyState.
  static const char* const names[] = {"isNotConnected", "", "isConnecting", "isWelcome", "isConnected",
                                      "isInRoom", "isInGame", "isDirectConnecting", "isListing", "isError"};
  return s <= isError ? names[s] : "";
}

TLobbyClient::TLobbyClient(TLobbyConfig c) : cfg(std::move(c)) {
  TLobbyTarget t = lobbyTargetFromArg(cfg.commandline, cfg.serverlist);
  listaddress = t.serverlist;
  direct = t.direct;
  // A direct server skips the list request in connect, and the counting request is dropped with
  // it.
  if (direct) cfg.counturl.clear();
  directrecord = t.directrecord;
}

TLobbyClient::~TLobbyClient() = default;

void TLobbyClient::pumpframe() {
  if (cfg.pump) cfg.pump();
  else std::this_thread::sleep_for(std::chrono::milliseconds(PUMPMS));
}

// Returns false in every case so that callers can end with it. The text is redacted here because a
// game-list URL can carry the private key.
bool TLobbyClient::failwith(TLobbyFailure f, std::string text) {
  fail = f;
  detail = lobbyRedactedUrl(text);
  return false;
}

TLobbyTransport TLobbyClient::transport() const {
  TLobbyTransport t;
  t.socket = type == TYPESOCKET;
  t.port = static_cast<uint16_t>(port);
  t.sender = cfg.name;
  t.prefix = cfg.local.gameid;
  return t;
}

// One request on its slot: waits for the slot's earlier thread (at most 30 s), then polls the
// answer until the time-out of the server's type; a request given up leaves its late answer to
// its own thread.
bool TLobbyClient::httpget(const std::string& url, int32_t id, int slot, std::string& out) {
  out.clear();
  // Slots count from 1; a smaller number uses the first.
  TLobbySlot& s = slots[(slot < 1 ? 1 : slot) - 1];
  ++total;
  const auto queued = steady::now();
  // Waiting and running are counted apart: either one holds back tick, but only running holds back
  // a refreshing list call. A close request does not wait for its slot.
  ++waiting;
  while (slot != SLOTCLOSE && s.busy() && since(queued) < LOBBYSLOTWAITMS) pumpframe();
  --waiting;
  ++running;
  // A URL (the server-list address) cannot travel as a frame: it goes by HTTP whatever the type.
  const bool socket = type == TYPESOCKET && url.compare(0, 4, "http") != 0;
  TLobbyTransport how = transport();
  how.socket = socket;
  s.start(url, how);
  const uint32_t limit = socket ? LOBBYSOCKETWAITMS : LOBBYHTTPWAITMS;
  const auto begun = steady::now();
  TLobbyPoll p = lpWaiting;
  while (true) {
    pumpframe();
    p = s.poll();
    const uint32_t t = since(begun);
    // Even an answer that is already there is taken only after LOBBYPOLLMINMS, so each request
    // pumps at least one frame. Leaving with lpWaiting therefore means the time-out has passed.
    if (t >= LOBBYPOLLMINMS && (p != lpWaiting || t > limit)) break;
  }
  --running;
  --total;
  if (p != lpDone) {
    std::string why = p == lpWaiting ? "no answer in time" : s.error();
    s.abandon();
    return failwith(lfRequest, lobbyRedactedUrl(url) + ": " + why);
  }
  std::string reply = s.reply();
  s.abandon();
  // Requests with liNone accept whatever text comes back, without looking for an id.
  if (id == liNone) { out = reply; return true; }
  if (type == 0) reply = lobbyPlainList(reply);
  TLobbyParse r = lobbyReplyBody(reply, id, out);
  if (!r.ok()) {
    out.clear();
    return failwith(lobbyReplyId(reply) < 0 ? lfReply : lfWrongId, r.error);
  }
  return true;
}

bool TLobbyClient::readlist(const std::string& url, int32_t id, int slot, TLobbyList& list) {
  std::string body;
  // The old entries go when the request fails, so that no room or game can be chosen from a stale
  // list. After a parse error parseLobbyList has already emptied it.
  if (!httpget(url, id, slot, body)) { list.entries.clear(); list.valid = false; return false; }
  TLobbyParse r = parseLobbyList(body, list);
  if (!r.ok()) return failwith(lfReply, r.error);
  return true;
}

bool TLobbyClient::checkserver(const TLobbyEntry& e) {
  std::string reply;
  if (!httpget(lobbyQuery(server, "GET_STATE"), liState, SLOTSERVER, reply)) return false;
  // Remembered beyond this server, because connect goes on to the next record and reports the ban
  // only when none is usable.
  if (reply == "BANNED") banned = true;
  if (reply != "OK") return failwith(lfNoServer, "server state " + reply.substr(0, LOBBYNAMELEN));
  if (!httpget(lobbyQuery(server, "GET_STATE2", {}, lobbyLocalParams(cfg.local)), liState2, SLOTSERVER, reply))
    return false;
  state2text = reply.substr(0, LOBBYTEXTLEN);
  // A leading '*' rules the server out and is removed, which can uncover a '!': "*!Closed" becomes
  // "!Closed", and connect then reports "Closed" as the server's notice if no other server is
  // found.
  if (!state2text.empty() && state2text[0] == '*') {
    state2text.erase(0, 1);
    return failwith(lfNoServer, "server not usable");
  }
  (void)e;
  return true;
}

bool TLobbyClient::connect() {
  fail = lfNone;
  detail.clear();
  web.clear();
  banned = false;
  own = false;
  st = isConnecting;
  // Type 0 until a record is tried: the list request then goes without the socket transport, and
  // httpget sends its reply through lobbyPlainList.
  type = 0;
  std::string body;
  if (direct) {
    body = directrecord;
  } else {
    std::string ignored;
    if (!cfg.counturl.empty()) httpget(cfg.counturl, liNone, SLOTSERVER, ignored); // its answer is not used
    if (!httpget(lobbyQuery(listaddress, "GET_SERVERLIST"), liServerList, SLOTSERVER, body)) {
      st = isNotConnected;
      return false;
    }
  }
  TLobbyParse r = parseLobbyList(body, serverlistbook);
  if (!r.ok()) { st = isNotConnected; return failwith(lfReply, r.error); }
  // A port in the address replaces int3 while int3copy keeps the record's number: "host:8080" with
  // 62 in that field gives port 8080 and, further down, modedigit 2.
  for (TLobbyEntry& e : serverlistbook.entries) lobbySplitServer(e);
  for (const TLobbyEntry& e : serverlistbook.entries) {
    // These members are set before checkserver because its requests read them; after a rejected
    // server they hold that server's values until the next record.
    type = e.int1;
    refresh = e.int2;
    port = e.int3;
    server = e.name;
    const std::string shown = e.text.substr(0, e.text.find('/'));
    // Such a record ends the search even if usable servers follow. With a refresh of 10 or less it
    // is no notice, and the range test below skips it.
    if ((type == TYPENOTICE || type == TYPEWEB) && refresh > NOTICEREFRESHMIN) {
      title = shown;
      web = type == TYPEWEB && platform::iswebaddress(e.name) ? e.name : std::string();
      st = isNotConnected;
      return failwith(lfNotice, title);
    }
    if (type < 0 || type > TYPELOBBYMAX || !checkserver(e)) continue;
    title = shown;
    // The text holds title and flags around the first slash: "Main/ab" gives the title "Main" and
    // the flags "ab".
    const size_t slash = e.text.find('/');
    flags = slash == std::string::npos ? std::string() : e.text.substr(slash + 1);
    modedigit = e.int3copy % 10;
    previous = isConnected;
    lastrefresh = steady::now();
    st = isWelcome;
    // A rejected server or the counting request may have left a failure behind.
    fail = lfNone;
    detail.clear();
    return true;
  }
  st = isNotConnected;
  if (banned) return failwith(lfBanned, "banned");
  if (!state2text.empty() && state2text[0] == '!') return failwith(lfServerNotice, state2text.substr(1));
  // lfNone is left when the list was empty or its records were skipped by type; a failed request
  // or a wrong id stays as the more exact reason.
  if (fail == lfNone || fail == lfReply) return failwith(lfNoServer, "no usable server");
  return false;
}

void TLobbyClient::confirmname() {
  if (st == isWelcome) st = isConnected;
}

void TLobbyClient::setplayer(const std::string& name, const std::string& key) {
  cfg.name = name;
  cfg.privatekey = key;
}

bool TLobbyClient::getroomlist(bool refreshing) {
  if (refreshing && requestsrunning()) return false;
  const TLobbyState before = st;
  // isListing keeps tick quiet while the pump runs; the earlier state returns whether or not the
  // list could be read.
  st = isListing;
  const bool ok = readlist(lobbyQuery(server, "GET_ROOMLIST", {}, lobbyLocalParams(cfg.local)), liRooms,
                           refreshing ? SLOTREFRESH : SLOTSERVER, roomlistbook);
  st = before;
  return ok;
}

bool TLobbyClient::enterroom(size_t index) {
  if (!roomlistbook.valid || index >= roomlistbook.entries.size()) return failwith(lfNoEntry, "no such room");
  // The room id must be set before getgamelist, which builds its URL from it. isInRoom must come
  // after it, since getgamelist puts the earlier state back. A failed game list still leaves the
  // player in the room.
  roomid = roomlistbook.entries[index].int1;
  roomtitle = roomlistbook.entries[index].name;
  const bool ok = getgamelist(false);
  st = isInRoom;
  return ok;
}

std::string TLobbyClient::gamelisturl() const {
  std::string p = std::to_string(roomid);
  // Room 7 with the key "abc" gives "7!abc" followed by seven spaces.
  if (!cfg.privatekey.empty()) p += lobbyPrivateParam(cfg.privatekey);
  return lobbyQuery(server, "GET_GAMELIST", p, lobbyLocalParams(cfg.local));
}

bool TLobbyClient::getgamelist(bool refreshing) {
  if (refreshing && requestsrunning()) return false;
  // Set before the request, so the interval counts from its start and not from its answer.
  lastrefresh = steady::now();
  const TLobbyState before = st;
  st = isListing;
  const bool ok = readlist(gamelisturl(), liGames, refreshing ? SLOTREFRESH : SLOTSERVER, gamelistbook);
  st = before;
  return ok;
}

bool TLobbyClient::creategame() {
  std::string reply;
  if (!httpget(lobbyQuery(server, "CREATE", std::to_string(roomid)), liCreate, SLOTSERVER, reply)) return false;
  if (reply != "OK") return failwith(lfReply, "game not created: " + reply.substr(0, LOBBYNAMELEN));
  st = isInGame;
  own = true;
  return true;
}

bool TLobbyClient::keepalive(bool quiet) {
  std::string reply;
  lastrefresh = steady::now();
  const int slot = quiet ? SLOTREFRESH : SLOTSERVER;
  // The own game is announced by repeating CREATE. Only the transfer and the reply's id decide the
  // result; the text of the answer is not looked at.
  if (own && st == isInGame)
    return httpget(lobbyQuery(server, "CREATE", std::to_string(roomid)), liCreate, slot, reply);
  return httpget(lobbyQuery(server, "IPREFRESH"), liNone, slot, reply);
}

bool TLobbyClient::joingame(size_t index, std::string& address) {
  address.clear();
  if (!gamelistbook.valid || index >= gamelistbook.entries.size()) return failwith(lfNoEntry, "no such game");
  address = gamelistbook.entries[index].name;
  // Kept for backfromjoin. No request is sent here: the address comes from the game list as last
  // read.
  previous = st;
  st = isDirectConnecting;
  return true;
}

bool TLobbyClient::leavegame() {
  std::string reply;
  bool ok = true;
  // Only an own game is announced as closed; the state returns to the room even when that request
  // fails.
  if (own) ok = httpget(lobbyQuery(server, "CLOSE", "1"), liClose, SLOTSERVER, reply);
  own = false;
  st = isInRoom;
  return ok;
}

void TLobbyClient::disconnect() {
  if (st == isNotConnected) return;
  previous = isClosing;
  // Set before the request so that tick starts nothing while the pump runs. The outcome of the
  // request is ignored, and the client counts as disconnected either way.
  st = isClosing;
  std::string reply;
  httpget(lobbyQuery(server, "CLOSE"), liClose, SLOTCLOSE, reply);
  own = false;
  st = isNotConnected;
}

void TLobbyClient::leavequietly() {
  if (st == isNotConnected) return;
  TLobbySlot& s = slots[SLOTCLOSE - 1];
  TLobbyTransport how = transport();
  s.start(lobbyQuery(server, "CLOSE"), how);
  s.abandon(); // its thread ends by itself; nobody reads the answer
  own = false;
  st = isNotConnected;
}

std::string TLobbyClient::getip() {
  std::string reply;
  // The server-list address is asked, not the chosen server, so this does not depend on connect.
  if (!httpget(lobbyQuery(listaddress, "GET_IP"), liIp, SLOTSERVER, reply)) return {};
  return lobbyCheckIp(reply);
}

} // namespace net

namespace net {

bool TLobbyClient::tick() {
  if (running || waiting) return false;
  if (st != isConnected && st != isInRoom && st != isInGame) return false;
  const uint32_t whole = since(lastrefresh) / 1000;
  // Whole seconds must exceed the interval: with 60 the next request starts once 61 seconds have
  // passed.
  if (refresh >= 0 && whole <= static_cast<uint32_t>(refresh)) return false;
  // getroomlist does not set this itself; without the line the rooms would be requested again in
  // each following frame.
  lastrefresh = steady::now();
  if (st == isConnected) getroomlist(true);
  else keepalive(true);
  return true;
}

bool TLobbyClient::openwebaddress() const { return !web.empty() && platform::openwebpage(web); }

} // namespace net
