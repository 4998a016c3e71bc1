// The network frame: 244 bytes on the wire, little-endian, written and read field by field. A
// connection carries a plain sequence of frames; every frame read from a peer is checked whole
// before any of its fields is used.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace net {

constexpr int NETMSGSIZE = 244;
using TNetBytes = std::array<uint8_t, NETMSGSIZE>;

// Byte offsets of the fields.
constexpr int OFSMAGIC = 0, OFSKIND = 4, OFSORIGIN = 5, OFSROUTE = 6, OFSSUB = 7, OFSZ = 8, OFSZF = 17;
constexpr int OFSI1 = 28, OFSI2 = 32, OFSS = 36, OFSSHT = 221, OFSMAGIC2 = 240;
constexpr int SEATBYTES = 9;             // index 0 or a player number 1..8
constexpr int SLEN = 184, SHTLEN = 18;   // characters after each string's length byte
static_assert(OFSZF + SEATBYTES + 2 == OFSI1 && OFSS + 1 + SLEN == OFSSHT);
static_assert(OFSSHT + 1 + SHTLEN == OFSMAGIC2 && OFSMAGIC2 + 4 == NETMSGSIZE);
// magic, kind, origin, route, sub, z, zf, two unused, i1, i2, s, sht, magic2
static_assert(4 + 1 + 1 + 1 + 1 + SEATBYTES + SEATBYTES + 2 + 4 + 4 + (1 + SLEN) + (1 + SHTLEN) + 4 == 244);

constexpr uint32_t MAGIC = 12345, MAGIC2 = 54321;
// Frames a peer or a game server sends to show a text on the receiving machine.
constexpr uint32_t MAGICNOTICEBOX = 12342, MAGICNOTICEJOINED = 12343, MAGICNOTICELOG = 12344;

constexpr int PLAYERS = 8;               // player numbers 1..8
constexpr int8_t SMALLMIN = -1, SMALLMAX = 20; // what sub and every z byte may hold

enum TNetKind : uint8_t {
  CHATMSG = 0, JOINREQ = 1, JOINRESP = 2, CGINPUT = 3, STATUSREQ = 4, STATUSRESP = 5, STATUSPUSH = 6,
  INFOPUSH = 7, SYNCHRONIZE = 8, REFRESH = 9, SERVERREQ = 10, EMPTY = 11
};
constexpr uint8_t KINDCOUNT = EMPTY + 1;

// The sender's role; no receiver acts on it.
enum TNetOrigin : uint8_t { orKeepAlive = 2, orHost = 4, orSender = 5 };

// Delivery codes as the sending host reads them; a client always sends to its host.
enum TNetRoute : uint8_t {
  rtAll = 0,      // every connected client
  rtAllBut = 1,   // every client except the given connection
  rtOnly = 2,     // only the given connection
  rtOnlyNow = 3,  // only the given connection, even while a recovery wait holds frames back
  rtRelay = 4,    // a client's frame for the host to relay
  rtFresh = 5     // a fresh frame: the host sends it only to the given connection
};
constexpr uint8_t ROUTECOUNT = rtFresh + 1;

// Subkinds.
enum TJoinResult : int8_t { jrAccepted = 1, jrNoSeat = 2, jrRunning = 3, jrLost = 4 };
enum TStatusSub : int8_t { _GAMESTART = 2, _DISCONECT = 5 };
enum TInfoSub : int8_t {
  _SPIELINFO = 1, _PLAYERINFO = 2, _STAPEL = 3, _TL = 5, _KICK = 6, _UNIINFO = 7, _CHECKSUM = 8, _BLOCKMSG = 9
};
enum TSyncSub : int8_t { _SYNCIGNORED = 0, _STATE = 1 };
constexpr int8_t REFRESHSUB = 1;
constexpr int8_t MOVETYPES = 8;          // a move's sub is (move type + 1) mod 8

// Session phases carried in chat and the host's info.
constexpr int8_t PHASESETUP = 0, PHASEGATHER = 1, PHASEPLAYING = 2;
constexpr int8_t ASKINFOAGAIN = 7;       // _SPIELINFO z[0] from a game server: send the infos again
constexpr int8_t SYNCUNUSED = 9;         // _STATE z[] of the seats other than the sender's
constexpr int CHECKSUMKEPT = 32;         // characters of a _CHECKSUM text a receiver keeps
constexpr int STACKMAX = 20;             // stack numbers 1..20, negative for the shadow stack
constexpr int8_t LOBBYACTIONMAX = 12, LOBBYNOACTION = 10, LOBBYLOCALMAX = 9;

struct TNetMsg {
  uint32_t magic = MAGIC;
  uint8_t kind = EMPTY;
  uint8_t origin = orSender;
  uint8_t route = rtFresh;
  int8_t sub = 0;
  std::array<int8_t, SEATBYTES> z{};
  std::array<uint8_t, SEATBYTES> zf{};
  int32_t i1 = 0, i2 = 0;
  std::string s;
  std::string sht = "<empty>";
  uint32_t magic2 = MAGIC2;
  // Kept in memory beside the frame, never sent: the connection a received frame came from.
  uint32_t connection = 0, spare = 0;
  bool operator==(const TNetMsg&) const = default;
};

// A fresh frame: kind EMPTY, route and origin 5, no text, "<empty>" as the short text.
TNetMsg initNetMsg();
// The session's fresh frame: the short text names the own player, "<" + name + ">" cut to 18
// characters, when the own number is 1..8.
TNetMsg netHeader(int ownplayer, std::string_view ownname);

// Why a frame is not sent or not taken. The field names the byte that failed.
enum TNetFault : uint8_t {
  nfNone, nfMagic, nfMagic2, nfKind, nfReservedKind, nfOrigin, nfRoute, nfSmallValue, nfTextLength,
  nfSubkind, nfPlayer, nfValue, nfFlag
};
struct TNetVerdict {
  TNetFault fault = nfNone;
  const char* field = "";
  int64_t value = 0;
  bool ok() const { return fault == nfNone; }
  bool operator==(const TNetVerdict& o) const {
    return fault == o.fault && value == o.value && std::string_view(field) == o.field;
  }
};
// One line for the log, such as "player number out of range: z[0] = 9".
std::string verdictText(const TNetVerdict& v);

// The 244 bytes of a frame. Texts longer than their field are cut to it; a sub or z byte outside
// -1..20 abandons the send (the verdict says which).
TNetVerdict encodeNetMsg(const TNetMsg& m, TNetBytes& out);
// Reads the layout: both magic numbers, the string lengths; the strings are read only up to their
// length byte. The payload is not looked at (see checkNetMsg).
TNetVerdict decodeNetMsg(const TNetBytes& in, TNetMsg& out);
// What every frame must keep, whatever its kind: magic numbers, a known kind and delivery code,
// texts within their fields, sub and z within -1..20. Enough for a server-list server's replies.
TNetVerdict checkNetLayout(const TNetMsg& m);
// The frame as the session may take it: layout, kind, route, origin and every field the kind's
// payload gives meaning to, in its range.
TNetVerdict checkNetMsg(const TNetMsg& m);
// decodeNetMsg and checkNetMsg together: what a receiver calls on each frame of a peer.
TNetVerdict receiveNetMsg(const TNetBytes& in, uint32_t connection, TNetMsg& out);

bool isNotice(const TNetMsg& m); // a frame sent to show a text (magic 12342..12344)

} // namespace net
