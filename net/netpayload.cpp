/*
 * Builds the frame for each message and checks that a frame's payload makes sense for its kind.
 * The builders copy a prepared head, set kind, subkind and route, and then fill the fields the
 * message uses; they do not check their arguments. checkNetMsg is the counterpart: layout first,
 * then the sender's role, then the rules of the one kind, with a TRangeCheck carrying the verdict
 * from test to test. A field given a new meaning in a builder needs the matching change in the
 * check, or receivers will refuse the frame.
 */
#include "net/netpayload.h"

namespace net {

namespace {

// All other fields come from head, so a builder that sets no origin or short text passes on those
// of head.
TNetMsg from(const TNetMsg& head, TNetKind kind, int8_t sub, uint8_t route) {
  TNetMsg m = head;
  m.kind = kind;
  m.sub = sub;
  m.route = route;
  return m;
}

uint8_t hostroute(bool host, TNetRoute hostsends) { return host ? hostsends : rtRelay; }

// The first field out of its range decides the verdict; later checks leave it alone.
class TRangeCheck {
public:
  // Both bounds are themselves allowed values. The 64-bit parameters take any integer field of the
  // frame without narrowing.
  void range(TNetFault f, const char* field, int64_t v, int64_t lo, int64_t hi) {
    if (verdict.ok() && (v < lo || v > hi)) verdict = {f, field, v};
  }
  void player(const char* field, int64_t v) { range(nfPlayer, field, v, 1, PLAYERS); }
  void flag(const char* field, int64_t v) { range(nfFlag, field, v, 0, 1); }
  void subkind(int8_t sub) {
    if (verdict.ok()) verdict = {nfSubkind, "sub", sub};
  }
  TNetVerdict verdict;
};

void checkchat(const TNetMsg& m, TRangeCheck& c) {
  c.range(nfSubkind, "sub", m.sub, PHASESETUP, PHASEPLAYING);
  // Before play z[0] must be exactly 0, which is what chatMsg writes then. If sub has already
  // failed, neither branch changes the verdict.
  if (m.sub == PHASEPLAYING) c.player("z[0]", m.z[0]);
  else c.range(nfPlayer, "z[0]", m.z[0], 0, 0);
}

void checkjoin(const TNetMsg& m, TRangeCheck& c) {
  c.range(nfPlayer, "z[0]", m.z[0], 0, PLAYERS);
  // The layout check still lets -1 through; here it is refused.
  c.range(nfValue, "z[3]", m.z[3], 0, SMALLMAX);
  c.flag("zf[0]", m.zf[0]);
}

void checkjoinresp(const TNetMsg& m, TRangeCheck& c) {
  c.range(nfSubkind, "sub", m.sub, jrAccepted, jrLost);
  // A refusal grants no number, so z[0] is not looked at.
  if (m.sub == jrAccepted) c.player("z[0]", m.z[0]);
}

void checkstatus(const TNetMsg& m, TRangeCheck& c) {
  if (m.sub == _GAMESTART) c.range(nfValue, "i1", m.i1, 0, INT32_MAX);
  else if (m.sub == _DISCONECT) c.player("i1", m.i1);
  else c.subkind(m.sub);
}

void checkinfo(const TNetMsg& m, TRangeCheck& c) {
  switch (m.sub) {
  case _SPIELINFO:
    // Only a request to send the infos again may carry 0 in z[1]; otherwise it must be a real
    // player number.
    if (m.z[0] == ASKINFOAGAIN) c.range(nfPlayer, "z[1]", m.z[1], 0, PLAYERS);
    else c.player("z[1]", m.z[1]);
    break;
  case _PLAYERINFO:
    c.player("z[0]", m.z[0]);
    c.range(nfValue, "z[1]", m.z[1], 0, SMALLMAX);
    c.flag("zf[0]", m.zf[0]);
    break;
  case _STAPEL:
    c.range(nfValue, "i1", m.i1, -STACKMAX, STACKMAX);
    // 0 lies inside the range above but is no stack number, so it is tested against 1..20, which
    // it cannot meet, to record the fault.
    if (m.i1 == 0) c.range(nfValue, "i1", m.i1, 1, STACKMAX);
    break;
  case _TL:
    c.player("z[0]", m.z[0]);
    c.range(nfValue, "i1", m.i1, 0, INT32_MAX);
    break;
  case _KICK: c.player("i1", m.i1); break;
  case _UNIINFO:
    c.range(nfValue, "z[0]", m.z[0], PHASESETUP, PHASEPLAYING);
    c.range(nfValue, "i1", m.i1, 0, PLAYERS);
    break;
  case _CHECKSUM: c.player("z[0]", m.z[0]); break;
  case _BLOCKMSG: break;
  default: c.subkind(m.sub);
  }
}

void checksync(const TNetMsg& m, TRangeCheck& c) {
  if (m.sub == _SYNCIGNORED) return;
  if (m.sub != _STATE) return c.subkind(m.sub);
  c.player("i1", m.i1);
  // i1 serves as an index here, so it must first be known to be 1..8; a peer's i1 of 1000 would
  // otherwise read far outside the nine flags.
  if (c.verdict.ok()) c.flag("zf[i1]", m.zf[m.i1]);
}

void checkserverreq(const TNetMsg& m, TRangeCheck& c) {
  c.range(nfSubkind, "sub", m.sub, 0, LOBBYACTIONMAX);
  // 10 lies inside 0..12 but stands for no action, so it is taken out separately.
  if (m.sub == LOBBYNOACTION) c.subkind(m.sub);
  c.range(nfValue, "z[3]", m.z[3], 0, LOBBYLOCALMAX);
}

void checkpayload(const TNetMsg& m, TRangeCheck& c) {
  switch (m.kind) {
  case CHATMSG: return checkchat(m, c);
  case JOINREQ: return checkjoin(m, c);
  case JOINRESP: return checkjoinresp(m, c);
  case CGINPUT: return c.range(nfSubkind, "sub", m.sub, 0, MOVETYPES - 1);
  case STATUSPUSH: return checkstatus(m, c);
  case INFOPUSH: return checkinfo(m, c);
  case SYNCHRONIZE: return checksync(m, c);
  case REFRESH: return c.range(nfSubkind, "sub", m.sub, REFRESHSUB, REFRESHSUB);
  case SERVERREQ: return checkserverreq(m, c);
  case STATUSREQ:
  case STATUSRESP: c.verdict = {nfReservedKind, "kind", m.kind}; return;
  default: return; // EMPTY: nothing to read
  }
}

} // namespace

TNetVerdict checkNetMsg(const TNetMsg& m) {
  // Has to come first: checkpayload accepts any kind it does not list, and it is the layout check
  // that refuses kinds from 12 up.
  if (TNetVerdict v = checkNetLayout(m); !v.ok()) return v;
  if (m.origin != orKeepAlive && m.origin != orHost && m.origin != orSender) return {nfOrigin, "origin", m.origin};
  TRangeCheck c;
  checkpayload(m, c);
  return c.verdict;
}

TNetMsg chatMsg(const TNetMsg& head, bool host, int8_t phase, int8_t player, std::string_view line,
                std::string_view ownname) {
  TNetMsg m = from(head, CHATMSG, phase, hostroute(host, rtAll));
  m.z[0] = phase == PHASEPLAYING ? player : 0;
  m.s = line;
  // Replaces the bracketed name netHeader put there by the plain one. encodeNetMsg cuts it to 18
  // characters.
  m.sht = ownname;
  return m;
}

TNetMsg joinReq(const TNetMsg& head, int8_t wished, int8_t language, bool rejoin, std::string_view name,
                std::string_view gameid, int32_t gamenumber, int32_t room) {
  TNetMsg m = from(head, JOINREQ, 0, rtRelay);
  m.origin = orSender;
  m.z[0] = wished;
  m.z[3] = language;
  m.zf[0] = rejoin;
  m.s = name;
  m.sht = gameid;
  m.i1 = gamenumber;
  m.i2 = room;
  return m;
}

TNetMsg joinResp(const TNetMsg& head, TJoinResult result, int8_t player, std::string_view text,
                 std::string_view gameid) {
  TNetMsg m = from(head, JOINRESP, result, rtOnly);
  m.origin = orHost;
  m.s = text;
  // For any other result z[0] and the short text stay as head has them.
  if (result == jrAccepted) {
    m.z[0] = player;
    m.sht = gameid;
  }
  return m;
}

// The second remainder is needed because % keeps the sign in C++: type -3 gives -2, then 6. The
// result is always 0..7, the range checkpayload demands; types 8 apart share a sub, so -1 and 7
// both give 0.
int8_t cgInputSub(int movetype) { return int8_t(((movetype + 1) % MOVETYPES + MOVETYPES) % MOVETYPES); }

TNetMsg cgInput(const TNetMsg& head, bool host, int movetype, int32_t first, int32_t second,
                std::string_view pile) {
  TNetMsg m = from(head, CGINPUT, cgInputSub(movetype), hostroute(host, rtAllBut));
  m.i1 = first;
  m.i2 = second;
  // Any other move type clears the text instead of passing on what head held.
  m.s = movetype == 1 ? pile : "";
  return m;
}

TNetMsg gameStart(const TNetMsg& head, int32_t countdownms) {
  TNetMsg m = from(head, STATUSPUSH, _GAMESTART, rtAll);
  m.i1 = countdownms;
  return m;
}

TNetMsg disconnectMsg(const TNetMsg& head, int8_t player) {
  TNetMsg m = from(head, STATUSPUSH, _DISCONECT, rtAll);
  // The player number travels in i1, where checkstatus looks for it, not in z[0].
  m.i1 = player;
  return m;
}

TNetMsg spielInfo(const TNetMsg& head, int8_t sender, std::string_view rules, std::string_view extrarules) {
  TNetMsg m = from(head, INFOPUSH, _SPIELINFO, rtAll);
  m.origin = orHost;
  // z[0] stays as in head, 0 in a fresh frame, so checkinfo does not take it for ASKINFOAGAIN and
  // wants a sender of 1..8.
  m.z[1] = sender;
  m.s = rules;
  m.sht = extrarules;
  return m;
}

TNetMsg playerInfo(const TNetMsg& head, TNetRoute route, int8_t player, int8_t voice, bool ready,
                   std::string_view name, std::string_view address) {
  TNetMsg m = from(head, INFOPUSH, _PLAYERINFO, route);
  // The route tells who is sending: rtRelay means a client speaking for itself, any other route
  // the host.
  m.origin = route == rtRelay ? orSender : orHost;
  m.z[0] = player;
  m.z[1] = voice;
  m.zf[0] = ready;
  m.s = name;
  m.sht = address;
  return m;
}

TNetMsg stapelMsg(const TNetMsg& head, int32_t stack, std::string_view encoded) {
  TNetMsg m = from(head, INFOPUSH, _STAPEL, rtAllBut);
  // Must be 1..20 or -20..-1; the receiver's checkinfo refuses 0.
  m.i1 = stack;
  m.s = encoded;
  return m;
}

TNetMsg timeLimitMsg(const TNetMsg& head, bool host, int8_t player, int32_t tenths) {
  TNetMsg m = from(head, INFOPUSH, _TL, hostroute(host, rtAll));
  m.z[0] = player;
  m.i1 = tenths;
  return m;
}

TNetMsg kickMsg(const TNetMsg& head, int32_t player) {
  TNetMsg m = from(head, INFOPUSH, _KICK, rtOnly);
  m.origin = orHost;
  m.i1 = player;
  return m;
}

TNetMsg uniInfo(const TNetMsg& head, int8_t phase, int32_t openseats, std::string_view rules,
                std::string_view hostname) {
  TNetMsg m = from(head, INFOPUSH, _UNIINFO, rtOnlyNow);
  m.origin = orHost;
  m.z[0] = phase;
  m.i1 = openseats;
  m.s = rules;
  m.sht = hostname;
  return m;
}

TNetMsg checksumMsg(const TNetMsg& head, int8_t player, std::string_view checksum) {
  TNetMsg m = from(head, INFOPUSH, _CHECKSUM, rtAll);
  m.z[0] = player;
  m.s = checksum;
  return m;
}

TNetMsg blockMsg(const TNetMsg& head, bool host) {
  TNetMsg m = from(head, INFOPUSH, _BLOCKMSG, hostroute(host, rtAll));
  m.s = "BLOCKMSG";
  return m;
}

TNetMsg syncState(const TNetMsg& head, bool host, int8_t player, int8_t state, bool allsynced,
                  std::string_view checksum, int32_t overrun) {
  TNetMsg m = from(head, SYNCHRONIZE, _STATE, hostroute(host, rtAll));
  m.i1 = player;
  // The filler goes in first so that the sender's own state can overwrite it. Player 3 with state
  // 1 gives 9, 9, 1, 9, 9, 9, 9, 9 for seats 1 to 8.
  for (int seat = 1; seat <= PLAYERS; ++seat) m.z[seat] = SYNCUNUSED;
  // Keeps the index within the seats. With any other number no seat gets a state, and checksync
  // refuses the frame for its i1.
  if (player >= 1 && player <= PLAYERS) {
    m.z[player] = state;
    m.zf[player] = allsynced;
  }
  m.s = checksum;
  m.i2 = overrun;
  return m;
}

TNetMsg refreshMsg(const TNetMsg& head) {
  TNetMsg m = from(head, REFRESH, REFRESHSUB, rtRelay);
  m.origin = orKeepAlive;
  m.s = "REFRESHMSG";
  return m;
}

TNetMsg serverReq(const TNetMsg& head, int8_t action, int8_t local, std::string_view param,
                  std::string_view name) {
  // Keeps the route of head, rtFresh when head comes from initNetMsg, as the only builder here to
  // do so.
  TNetMsg m = from(head, SERVERREQ, action, head.route);
  m.z[3] = local;
  // Cut here already, so that the frame also passes checkNetLayout, which refuses longer texts.
  m.s = param.substr(0, SLEN);
  m.sht = name.substr(0, SHTLEN);
  return m;
}

} // namespace net
