/*
 * Runs one side of a network game, either the host with its slot table or a client with its single
 * connection. Socket events enter through the callbacks of wiresockets; a frame passes receive and
 * dispatch, where a host checks it against the sender's slot, relays it if asked and then acts on
 * it. Outgoing frames pass send_msg, which picks the connections by route or, during a wait, parks
 * the frame in sendcache until flush. A client's join runs from c_create over c_connect and the
 * host's handlejoin to handlejoinresp, which fixes the own seat number. Moves are queued in input
 * for the game, and other effects reach it through the hooks in side.
 */
#include "net/netsession.h"

#include <algorithm>

#include "net/netlog.h"
#include "net/netpayload.h"
#include "net/netclock.h"

namespace net {

namespace {

uint32_t now() { return nettick(); }

// The escapes are single bytes for the umlauts; each ends where the next letter is no hex digit.
// handlejoin appends the seat to JOINOK, so seat 3 gives "Spielernr.:3".
constexpr const char* JOINOK = "Teilnahme erfolgreich, Spielernr.:";
constexpr const char* JOINNOSEAT = "Teilnahme nicht m\xF6glich. Kein Spielerplatz frei.";
constexpr const char* JOINRUNNING = "Teilnahme nicht m\xF6glich. Spiel l\xE4uft schon.";
constexpr const char* JOINLOST = "Verbindung verloren.";
constexpr int CHATNAMECHARS = 20, CHATLINECHARS = 204;

// Guards the index into slots. 0 stands for no seat and handlejoin also uses -1, so numbers from a
// frame are tested here before they select a slot.
bool player(int32_t n) { return n >= 1 && n <= PLAYERS; }

// A peer's text as it may be shown: one line of printable characters, cut to its field.
std::string plain(const std::string& t, size_t width) {
  std::string s = t.substr(0, width);
  // The cast matters where char is signed: the umlaut byte 0xF6 would be negative there, hence
  // below 32, and would turn into '?'.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32) c = '?';
  return s;
}

} // namespace

TNetz& netz() {
  static TNetz session;
  return session;
}

TNetz::TNetz() { wiresockets(); }

// The callbacks capture this, so they serve only the object that wired them.
void TNetz::wiresockets() {
  sockets.events.accepted = [this](uint32_t c) { h_accept(c); };
  sockets.events.connected = [this](uint32_t) { c_connect(); };
  sockets.events.frame = [this](uint32_t c, const TNetBytes& b) { receive(c, b); };
  sockets.events.disconnected = [this](uint32_t c) {
    if (host) h_disconnect(c);
    else if (client && c == hostconn) {
      // Cleared before c_disconnect, so the recovery starts without a host connection. An event
      // for a connection other than hostconn is ignored, which is why closers in this class zero
      // hostconn first.
      hostconn = 0;
      c_disconnect();
    }
  };
  sockets.events.error = [this](uint32_t c, int code, const std::string& text) {
    log("socket error " + std::to_string(code) + ": " + text);
    if (host) h_error(c, code);
    else if (client && c == hostconn) c_error(code);
  };
}

void TNetz::log(const std::string& text) const {
  // Hooks may be unset; calling an empty std::function throws, hence the test here and at the
  // other hooks.
  if (side.log) side.log(text);
}

void TNetz::event(int32_t e, const std::string& text) const {
  if (side.event) side.event(e, text);
}

void TNetz::reset() {
  // The silence of a slot is measured from lasttick, so a fresh session must not start with old
  // times.
  for (TNetSlot& s : slots) s.lasttick = now();
  connectionlost = transferrunning = ownready = false;
}

void TNetz::open_seats() {
  for (int32_t i = 1; i <= PLAYERS; ++i) {
    TNetSlot& s = slots[size_t(i)];
    s.status = ssOpen;
    s.bubblelines = 0;
  }
  slotsinuse = PLAYERS;
}

bool TNetz::h_create(int32_t seat, bool keepcache) {
  // A running host is not set up twice, and the seat must be 1..8 because it indexes slots below.
  if (!player(seat) || host) return false;
  reset();
  host = true;
  client = false;
  // A substitute host keeps the moves it received but has not played yet.
  if (!keepcache) {
    clear_input();
    sendcache.clear();
  }
  if (!sockets.listen(bindaddress, port)) {
    log("h_create: " + sockets.lasterror);
    return false;
  }
  log("h_create.");
  // Found by the LAN search from now on; a host without it is still reached by its address.
  if (side.udpstart && !side.udpstart()) log("h_create: the LAN search answers no one");
  // A substitute host keeps its phase: with spRunning still set, handlejoin and h_disconnect go on
  // treating the game as running.
  if (!keepcache) phase = spSetup;
  own = seat;
  TNetSlot& s = slots[size_t(seat)];
  s.name = clean_name(ownname).substr(0, SLOTNAMECHARS);
  s.status = ssHost;
  s.ersatz = false;
  s.voice = ownvoice;
  return true;
}

bool TNetz::c_create(uint16_t p, const std::string& hostaddress, bool keepcache) {
  // Set up once per client session; a later call while client is still set only opens a missing
  // connection. True means that a connection number exists, not that a seat was granted: the join
  // request follows in c_connect.
  if (!client) {
    reset();
    connected = 0;
    host = false;
    client = true;
    clear_input();
    if (!keepcache) sendcache.clear();
  }
  if (hostconn == 0) {
    hostconn = sockets.connect(hostaddress.empty() ? "localhost" : hostaddress, p == 0 ? port : p);
    if (hostconn == 0) {
      log("c_create: " + sockets.lasterror);
      client = false;
      return false;
    }
    log("c_create.");
  }
  // With keepcache the phase stays spRunning in a running game, and c_connect derives its rejoin
  // flag from that.
  if (!keepcache) phase = spSetup;
  return true;
}

void TNetz::h_close() {
  if (side.udpstop) side.udpstop();
  phase = spNone;
  sockets.closeall();
  sockets.stoplistening();
  host = false;
  event(evClosed);
}

void TNetz::c_close() {
  phase = spNone;
  countdown = false;
  // The number is saved and both hostconn and client are cleared before the close, so the socket's
  // own disconnect event matches nothing. c_disconnect then runs just once, from the last line.
  const uint32_t c = hostconn;
  hostconn = 0;
  client = false;
  if (c) sockets.close(c);
  event(evClosed);
  c_disconnect();
}

void TNetz::poll(uint32_t framenumber) {
  sockets.poll();
  tick(framenumber);
}

TNetMsg TNetz::header() const { return netHeader(own, ownname); }

bool TNetz::transmit(const TNetMsg& m, uint32_t conn) {
  TNetBytes b;
  // A frame that does not encode is logged and never reaches the socket.
  const TNetVerdict v = encodeNetMsg(m, b);
  if (!v.ok()) {
    log("send abandoned: " + verdictText(v));
    return false;
  }
  return sockets.send(conn, b);
}

// For a host the route selects the receivers and conn is the one addressed, or the one left out
// with rtAllBut. A client ignores conn and sends to hostconn. False means refused, not queued or
// failed for at least one receiver; a frame parked during a wait counts as true.
bool TNetz::send_msg(TNetMsg m, uint32_t conn) {
  if (!(host || client) || connectionlost) return false;
  // Goes round the cache below, so such a frame reaches its connection even during a wait.
  if (m.route == rtOnlyNow && conn != 0) return transmit(m, conn);
  // Join frames must pass during a wait, since a lost player could not come back if they were
  // parked too. The connection is stored with a parked frame because flush needs it later.
  if (waiting && (waitmode == 1 || waitmode == 2) && m.kind != JOINREQ && m.kind != JOINRESP) {
    m.connection = conn;
    log("cache_msg " + netMsgText(m));
    return queue_push(sendcache, m);
  }
  bool ok = true;
  if (host) {
    if (m.route == rtAll || m.route == rtAllBut) {
      for (int32_t i = 1; i <= PLAYERS; ++i) {
        const TNetSlot& s = slots[size_t(i)];
        if (s.status != ssClient || s.conn == 0 || (m.route == rtAllBut && s.conn == conn)) continue;
        log("send_msg " + netMsgText(m));
        // transmit stands left of && so that a failure at one client does not skip the sending to
        // the next ones.
        ok = transmit(m, s.conn) && ok;
      }
    } else if (conn != 0) {
      log("send_msg " + netMsgText(m));
      ok = transmit(m, conn);
    }
    return ok;
  }
  if (hostconn == 0) return false;
  log("send_msg " + netMsgText(m));
  ok = transmit(m, hostconn);
  // Only a client gets here; its own slot's lasttick records its last send.
  if (player(own)) slots[size_t(own)].lasttick = now();
  return ok;
}

void TNetz::flush(TNetQueue& q) {
  // Call this once the wait is over: in wait mode 1 or 2 send_msg would put popped frames back
  // into sendcache.
  while (q.notempty()) {
    const TNetMsg m = q.pop();
    // The host reuses the stored connection; a client passes 0, so the frame goes to the present
    // hostconn, which may differ from the one at the time of caching.
    send_msg(m, host ? m.connection : 0);
  }
}

bool TNetz::queue_push(TNetQueue& q, const TNetMsg& m) {
  // At QUEUEMAX frames the new one is dropped and the older ones stay; the user is told.
  if (q.push(m)) return true;
  show_error(neQueueFull);
  return false;
}

// ---- senders ----

bool TNetz::send_chat(const std::string& text) {
  if (!text.empty() && text[0] == '/') {
    // Test lines act on this machine only: "/1" closes the own socket to try the recovery.
    if (text == "/1") {
      if (host) {
        sockets.closeall();
        sockets.stoplistening();
      } else if (client && hostconn) {
        const uint32_t c = hostconn;
        // Zeroed before the close, as in c_close, so that c_disconnect runs from here and not a
        // second time from the event.
        hostconn = 0;
        sockets.close(c);
        c_disconnect();
      }
    }
    return false;
  }
  const int8_t ph = int8_t(std::clamp(phase, 0, 2));
  const bool ok = send_msg(chatMsg(header(), host, ph, int8_t(player(own) ? own : 0), text, ownname), 0);
  // The host's broadcast goes to clients only, so it shows its own line itself. A client sees its
  // line when the host relays it back.
  if (host) {
    if (phase == spRunning) add_chat(text, own);
    else if (side.chatline) side.chatline(plain(ownname, CHATNAMECHARS) + ": " + plain(text, CHATLINECHARS));
  }
  return ok;
}

bool TNetz::send_joinreq(int32_t seat, bool rejoin) {
  return send_msg(joinReq(header(), int8_t(std::clamp(seat, 0, PLAYERS)), language, rejoin, ownname, gameid), 0);
}

bool TNetz::send_cginput(int32_t type, int32_t a, int32_t b, const std::string& pile) {
  TNetMsg m = cgInput(header(), host, type, a, b, pile);
  // Receivers read the mover from z[0]; for a client's frame the host overwrites it with the
  // sender's slot.
  m.z[0] = int8_t(player(own) ? own : 0);
  return send_msg(m, 0);
}

bool TNetz::send_spielinfo() {
  const std::string rules = side.rulestext ? side.rulestext() : "";
  const std::string extra = side.extrarules ? side.extrarules() : "";
  return send_msg(spielInfo(header(), int8_t(player(own) ? own : 0), rules, extra), 0);
}

// Two uses: without tonew the own record goes to the others; with tonew the records of the other
// people at the table go to the player in slot, one frame for each.
bool TNetz::send_playerinfo(bool tonew, int32_t slot) {
  if (!player(own)) return false;
  TNetSlot& me = slots[size_t(own)];
  if (host) {
    me.status = ssHost;
    me.ersatz = false;
  } else {
    me.status = ssClient;
  }
  // The own slot is refreshed first, so the records sent below carry the current name, voice and
  // ready mark.
  me.name = clean_name(ownname).substr(0, SLOTNAMECHARS);
  me.voice = ownvoice;
  me.ready = ownready;
  if (!tonew) {
    TNetMsg m = playerInfo(header(), host ? rtAll : rtRelay, int8_t(own), ownvoice, ownready, me.name, me.address);
    m.zf[1] = host;
    return send_msg(m, 0);
  }
  if (!player(slot)) return false;
  bool ok = true;
  for (int32_t i = 1; i <= PLAYERS; ++i) {
    const TNetSlot& s = slots[size_t(i)];
    // The newcomer needs no record of itself, and only seats held by people have one.
    if (i == slot || (s.status != ssClient && s.status != ssHost)) continue;
    // Each player's own voice, not the sender's.
    TNetMsg m = playerInfo(header(), rtOnly, int8_t(i), s.voice, s.ready, s.name, s.address);
    m.zf[1] = s.status == ssHost;
    ok = send_msg(m, slots[size_t(slot)].conn) && ok;
  }
  return ok;
}

bool TNetz::send_uniinfo(uint32_t conn) {
  int32_t open = 0;
  // Adds true as 1, so open ends as the number of free seats.
  for (int32_t i = 1; i <= PLAYERS; ++i) open += slots[size_t(i)].status == ssOpen;
  const std::string rules = side.rulestext ? side.rulestext() : "";
  return send_msg(uniInfo(header(), int8_t(std::clamp(phase, 0, 2)), open, rules, ownname), conn);
}

bool TNetz::send_stapel(int32_t stack, const std::string& text, int32_t dealer) {
  TNetMsg m = stapelMsg(header(), stack, text);
  m.z[1] = int8_t(player(dealer) ? dealer : 0); // the dealer's player number, so that all deal alike
  return send_msg(m, 0);
}

bool TNetz::kick(int32_t slot) {
  if (!host || !player(slot)) return false;
  // Only asks the client to go. It closes its own side in handle, and the disconnect event then
  // frees the seat in h_disconnect.
  return send_msg(kickMsg(header(), slot), slots[size_t(slot)].conn);
}

bool TNetz::send_blockmsg() { return send_msg(blockMsg(header(), host), 0); }

bool TNetz::send_gamestart(int32_t ms) {
  // 0 means start now, any other value a countdown. The host sets its phase here because its own
  // broadcast does not come back to it.
  if (ms == 0) phase = spRunning;
  return send_msg(gameStart(header(), ms), 0);
}

bool TNetz::send_disconect(int32_t slot) {
  if (!player(slot)) return false;
  return send_msg(disconnectMsg(header(), int8_t(slot)), 0);
}

bool TNetz::send_tl(int32_t p, int32_t tenths) {
  if (!player(p)) return false;
  return send_msg(timeLimitMsg(header(), host, int8_t(p), std::max(0, tenths)), 0);
}

bool TNetz::send_state(bool alls) {
  // No report during a wait or without a seat, since the report names the own player number.
  if (waiting || !player(own)) return false;
  return send_msg(syncState(header(), host, int8_t(own), int8_t(std::clamp(ownsync, -1, 20)), alls,
                            ownchecksum.substr(0, SLEN), 0),
                  0);
}

bool TNetz::send_refresh() {
  const bool ok = send_msg(refreshMsg(header()), 0);
  // Stamped even when send_msg parked the frame or gave up before its own stamp.
  if (player(own)) slots[size_t(own)].lasttick = now();
  return ok;
}

// ---- receiving ----

int32_t TNetz::slotofconn(uint32_t conn) const {
  // A slot without a connection holds 0, so 0 must not be searched for.
  if (conn == 0) return 0;
  for (int32_t i = 1; i <= PLAYERS; ++i)
    if (slots[size_t(i)].status == ssClient && slots[size_t(i)].conn == conn) return i;
  return 0;
}

void TNetz::receive(uint32_t conn, const TNetBytes& bytes) {
  TNetMsg m;
  const TNetVerdict v = receiveNetMsg(bytes, conn, m);
  if (host) {
    // Stamped before the verdict is looked at: a damaged frame still shows that the peer is alive.
    if (const int32_t s = slotofconn(conn)) slots[size_t(s)].lasttick = now();
  }
  if (!v.ok()) {
    log((host ? "h_c_read" : "c_read") + std::string(": frame dropped, ") + verdictText(v));
    return;
  }
  log((host ? "h_c_read " : "c_read ") + netMsgText(m));
  // A notice ends here; it is neither relayed nor handled.
  if (isNotice(m)) return shownotice(m);
  dispatch(m, conn);
}

// A peer's text in a plain box, one box at a time; the rest goes to the log.
void TNetz::shownotice(const TNetMsg& m) {
  const std::string text = plain(m.s, SLEN), title = plain(m.sht, SHTLEN);
  if (m.magic == MAGICNOTICELOG || noticeopen || !side.notice) {
    log("notice: " + text);
    return;
  }
  noticeopen = true;
  side.notice(m.magic == MAGICNOTICEBOX ? text : netMsgText(m), title);
}

// What a seated client may send: only what concerns its own seat. The host fills in what it knows
// itself (the sender's number, name and the address its socket saw).
bool TNetz::fromclientok(TNetMsg& m, int32_t sender) {
  // A connection has no slot until its join is accepted, so only the join request and the sign of
  // life may come from it.
  if (sender == 0) return m.kind == JOINREQ || m.kind == REFRESH;
  TNetSlot& s = slots[size_t(sender)];
  // Corrections are written into m itself, and relay passes on that corrected frame. Some kinds
  // are overwritten with the sender's number, others are refused when they name a different one.
  switch (m.kind) {
  case CHATMSG:
    if (m.sub == PHASEPLAYING) m.z[0] = int8_t(sender);
    m.sht = s.name.substr(0, SHTLEN);
    return true;
  case CGINPUT: m.z[0] = int8_t(sender); return true;
  case SYNCHRONIZE: return m.sub != _STATE || m.i1 == sender;
  case REFRESH: return true;
  case JOINREQ: return true; // answered: a seated client gets no second seat
  case INFOPUSH:
    switch (m.sub) {
    case _PLAYERINFO:
      if (m.z[0] != sender) return false;
      m.sht = s.address.substr(0, SHTLEN);
      m.zf[1] = 0; // a client never hosts
      return true;
    case _TL:
    case _CHECKSUM: return m.z[0] == sender;
    default: return false; // rules, deck, kicks and blocks are the host's
    }
  default: return false;
  }
}

void TNetz::relay(TNetMsg& m, uint32_t conn) {
  // Moves, sync reports and time limits are not echoed to their sender; chat and player records
  // are. The new route stays in m, so dispatch tests it afterwards.
  if (m.kind == CGINPUT || m.kind == SYNCHRONIZE || (m.kind == INFOPUSH && m.sub == _TL)) m.route = rtAllBut;
  else if (m.kind == CHATMSG || m.kind == INFOPUSH) m.route = rtAll;
  else return;
  send_msg(m, conn);
}

void TNetz::dispatch(TNetMsg m, uint32_t conn) {
  if (host) {
    const int32_t sender = slotofconn(conn);
    // Must come before relay and handle, which rely on the seat number and name it has put right.
    if (!fromclientok(m, sender)) {
      log("frame dropped: " + netMsgText(m) + (sender ? " (not the sender's own)" : " (sender has no seat)"));
      return;
    }
    if (m.route == rtRelay) relay(m, conn);
  }
  if (m.route <= rtOnly || m.route == rtRelay) handle(m, conn);
  if (host && m.kind == JOINREQ) handlejoin(m, conn);
  // Second pass for what only a client acts on: start, disconnects, rules and the join answer.
  if (client) handleclient(m);
}

void TNetz::handleplayerinfo(const TNetMsg& m) {
  const int32_t p = m.z[0];
  if (!player(p) || p == own) return; // the own record is the machine's own
  TNetSlot& s = slots[size_t(p)];
  s.name = clean_name(m.s).substr(0, SLOTNAMECHARS);
  s.ready = m.zf[0] != 0;
  // The host skips this and keeps the address handlejoin took from the socket.
  if (client) s.address = m.sht.substr(0, SLOTNAMECHARS); // from the host, who saw it
  if (client) s.status = m.zf[1] ? ssHost : ssClient; // the host says which record is its own
  s.voice = m.z[1];
  if (side.setvoice && m.z[1] != NOVOICE) side.setvoice(p, m.z[1]);
  event(evRefresh);
}

void TNetz::handle(const TNetMsg& m, uint32_t conn) {
  (void)conn;
  switch (m.kind) {
  case INFOPUSH:
    switch (m.sub) {
    case _BLOCKMSG:
      if (side.endgame) side.endgame("checksum");
      return;
    case _CHECKSUM:
      if (player(m.z[0])) slots[size_t(m.z[0])].checksum = m.s.substr(0, CHECKSUMKEPT);
      return;
    case _KICK:
      // The number must be the own one; the error is shown before c_close tears the session down.
      if (m.i1 == own && client) {
        show_error(neKicked);
        closing = true;
        c_close();
      }
      return;
    case _TL:
      // The frame carries a player number, which nettoseat turns into a seat; without the hook it
      // is used as it is.
      add_timenote(side.nettoseat ? side.nettoseat(m.z[0]) : m.z[0], m.i1);
      return;
    case _PLAYERINFO: return handleplayerinfo(m);
    case _STAPEL:
      if (side.stapel) side.stapel(m);
      event(evStapel, m.s);
      return;
    default: return;
    }
  case SYNCHRONIZE:
    if (m.sub == _STATE && side.onstate) side.onstate(m);
    return;
  case CGINPUT: {
    age_chat(10); // the bubbles age with every move
    // Copied to store the connection; the move waits in input until pop_input fetches it.
    TNetMsg q = m;
    q.connection = conn;
    queue_push(input, q);
    return;
  }
  case CHATMSG:
    // Before the game, chat goes to the dialog's list with the sender's name; during it, to a
    // bubble at the player's seat.
    if (m.sub <= PHASEGATHER) {
      if (side.chatline) side.chatline(plain(m.sht, CHATNAMECHARS) + ": " + plain(m.s, CHATLINECHARS));
    } else if (player(m.z[0])) {
      add_chat(plain(m.s, BUBBLECHARS), m.z[0]);
    }
    return;
  default: return;
  }
}

// Returns the seat taken, or 0. The seat is marked ssClient at once, so the next request cannot
// get it too.
int32_t TNetz::take_seat(int32_t wish, bool rejoin) {
  if (player(wish)) {
    TNetSlot& s = slots[size_t(wish)];
    // A seat lost in a running game is held for a rejoin: a newcomer wishing for seat 3 in
    // ssDisconnect gets the first open seat instead, a returning player gets 3.
    if (s.status == ssOpen || (s.status == ssDisconnect && rejoin)) {
      s.status = ssClient;
      return wish;
    }
  }
  // A returning player gets its own seat or none; another seat would mix up the players.
  if (rejoin) return 0;
  for (int32_t i = 1; i <= std::min(slotsinuse, PLAYERS); ++i)
    if (slots[size_t(i)].status == ssOpen) {
      slots[size_t(i)].status = ssClient;
      return i;
    }
  return 0;
}

void TNetz::handlejoin(const TNetMsg& m, uint32_t conn) {
  const bool rejoin = m.zf[0] != 0;
  TNetMsg answer;
  int32_t seat = 0;
  if (m.sht != gameid) {
    // Another game's player: refused, and nothing of the table changes.
    answer = joinResp(header(), jrNoSeat, 0, JOINNOSEAT, gameid);
  } else if (slotofconn(conn) != 0) {
    answer = joinResp(header(), jrLost, 0, JOINLOST, gameid);
  } else {
    // -1 means the game runs and nobody is awaited, 0 that no seat was found. For a rejoin both
    // end as jrLost, because that test comes first below.
    seat = (phase == spRunning && !waiting) ? -1 : take_seat(m.z[0], rejoin);
    if (seat > 0) {
      answer = joinResp(header(), jrAccepted, int8_t(seat), JOINOK + std::to_string(seat), gameid);
      TNetSlot& s = slots[size_t(seat)];
      s.name = clean_name(m.s).substr(0, SLOTNAMECHARS);
      s.conn = conn;
      s.address = sockets.peeraddress(conn);
      s.lasttick = now();
      s.status = ssClient;
      bool marked = false;
      // Looks for another client already marked as substitute. If seat 2 joins first it gets the
      // mark; seat 3 then finds it and gets none.
      for (int32_t i = 1; i <= PLAYERS; ++i) marked |= i != seat && slots[size_t(i)].status == ssClient && slots[size_t(i)].ersatz;
      s.ersatz = !marked;
    } else if (rejoin) answer = joinResp(header(), jrLost, 0, JOINLOST, gameid);
    else if (seat == -1) answer = joinResp(header(), jrRunning, 0, JOINRUNNING, gameid);
    else answer = joinResp(header(), jrNoSeat, 0, JOINNOSEAT, gameid);
  }
  if (seat <= 0) answer.sht = gameid; // a refusal names the host's game: the peer sees a wrong one
  // The answer goes first: from it the client learns its own number, which handleplayerinfo
  // compares with. During a wait it also passes at once, while the rules and records are parked.
  send_msg(answer, conn);
  if (seat > 0) {
    send_spielinfo();
    send_playerinfo(true, seat);
    event(evRefresh);
  }
}

void TNetz::handlejoinresp(const TNetMsg& m) {
  // own is taken over only from an acceptance for the same game with a seat in 1..8; anything else
  // ends the session below.
  if (m.sub == jrAccepted && m.sht == gameid && player(m.z[0])) {
    own = m.z[0];
    TNetSlot& s = slots[size_t(own)];
    s.name = clean_name(ownname).substr(0, SLOTNAMECHARS);
    s.status = ssClient;
    s.voice = ownvoice;
    event(evJoined);
    // Comes after own is set, so frames parked during a reconnect follow the accepted join.
    flush(sendcache);
    return;
  }
  int32_t code = m.sub == jrNoSeat ? neNoSeat : m.sub == jrRunning ? neRunning : m.sub == jrLost ? neLost : neRefused;
  // A different id of equal length overrides the reason given; with another length the reason from
  // sub stands.
  if (m.sht.size() == gameid.size() && m.sht != gameid) code = neRefused; // the host plays another game
  show_error(code);
  closing = true;
  c_close();
}

void TNetz::handleclient(const TNetMsg& m) {
  switch (m.kind) {
  case STATUSPUSH:
    if (m.sub == _DISCONECT && player(m.i1)) {
      if (side.disconnected) side.disconnected(m.i1);
      // The player who left may have been the substitute, so the choice is made anew.
      pick_ersatz();
    } else if (m.sub == _GAMESTART) {
      // 0 starts the game; another value, such as 3000, is handed on as text for the countdown.
      if (m.i1 == 0) {
        phase = spRunning;
        event(evGameStart);
      } else {
        event(evCountdown, std::to_string(m.i1));
      }
    }
    return;
  case INFOPUSH:
    if (m.sub == _SPIELINFO && side.readrules) side.readrules(m.s, m.z[1], m.sht);
    return;
  case JOINRESP: return handlejoinresp(m);
  default: return;
  }
}

// ---- socket events ----

void TNetz::h_accept(uint32_t conn) {
  log("h_c_connect.");
  // The new peer has no slot yet, so the game's state goes straight to its connection.
  send_uniinfo(conn);
}

void TNetz::h_disconnect(uint32_t conn) {
  const int32_t i = slotofconn(conn);
  if (i != 0) {
    TNetSlot& s = slots[size_t(i)];
    // Cleared first, so the broadcasts below skip the lost connection although the status still
    // says ssClient.
    s.conn = 0;
    if (phase == spRunning) {
      send_disconect(i);
      if (side.disconnected) side.disconnected(i);
      // Kept for a rejoin, with the name, instead of being opened to newcomers.
      s.status = ssDisconnect;
      s.ersatz = false;
      pick_ersatz();
    } else {
      s.status = ssOpen;
      s.name.clear();
      s.ersatz = false;
      // The rules text carries the seats, so the freed one must be announced.
      send_spielinfo();
      pick_ersatz();
    }
  }
  log("h_c_disconnect.");
  event(evRefresh);
}

void TNetz::h_error(uint32_t conn, int32_t code) {
  if (code != ERRCONNABORTED) event(evConnectionProblem);
  if (code == ERRSENDSTALL) log(SENDBUFFULL);
  (void)conn; // the disconnect event that follows frees the slot
}

void TNetz::c_connect() {
  connected = 1;
  closing = false;
  log("c_connect.");
  if (player(ersatztarget)) { // the substitute host is reached: its slot is the host's now
    TNetSlot& s = slots[size_t(ersatztarget)];
    s.status = ssHost;
    s.ersatz = false;
    ersatztarget = 0;
    pick_ersatz();
  }
  // A client that had seat 3 in a running game asks for 3 again with the rejoin flag, which makes
  // take_seat accept a seat in ssDisconnect.
  if (!send_joinreq(own, phase == spRunning)) show_error(neUnreachable);
}

void TNetz::c_error(int32_t code) {
  if (code == ERRSENDSTALL) log(SENDBUFFULL);
  // Read before the hooks run, since they or c_close may change phase; client is tested again
  // below for the same reason.
  const bool running = phase == spRunning;
  if (!running) {
    event(evClosed);
    show_error(neUnreachable);
  }
  event(evConnectionProblem);
  // While a game runs the disconnect that follows tries the recovery; else the client gives up.
  if (!running && client) {
    closing = true;
    c_close();
  }
}

// ---- queries ----

bool TNetz::is_human(int32_t n) const {
  return player(n) && (slots[size_t(n)].status == ssClient || slots[size_t(n)].status == ssHost);
}

bool TNetz::is_disconnected_net(int32_t n, bool silent) const {
  if (!insession()) return false;
  if (n > PLAYERS) return true;
  if (!player(n) || slots[size_t(n)].status != ssDisconnect) return false;
  // The unsigned difference survives a wrap of the tick: from 4294967000 to 5000 it is 5296 ms,
  // which exceeds 5000.
  return !silent || now() - slots[size_t(n)].lasttick > 5000;
}

int32_t TNetz::chef_slot() const {
  for (int32_t i = 1; i <= PLAYERS; ++i)
    if (slots[size_t(i)].status == ssHost) return i;
  return 0;
}

bool TNetz::all_ready() const {
  // The own slot's ready mark is only updated by send_playerinfo, so ownready counts as well.
  // Computer and open seats do not hold up the start.
  for (int32_t i = 1; i <= PLAYERS; ++i)
    if ((slots[size_t(i)].status == ssClient || slots[size_t(i)].status == ssHost) && !slots[size_t(i)].ready &&
        !(i == own && ownready))
      return false;
  return true;
}

std::string TNetz::clean_name(const std::string& name) {
  const size_t lt = name.find('<'), colon = name.find(':');
  // Cuts from the first '<' up to the first ':' and keeps the colon: "ab<7>:c" gives "ab:c". This
  // result may exceed the slot's width, so callers cut it themselves.
  if (lt != std::string::npos && colon != std::string::npos && lt < colon) return name.substr(0, lt) + name.substr(colon);
  return plain(name, SLOTNAMECHARS);
}

} // namespace net
