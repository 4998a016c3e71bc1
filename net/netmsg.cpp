/*
 * Turns a frame into its fixed run of bytes and back, and tells in one line why a frame was
 * refused. A received array goes through decodeNetMsg, then checkNetMsg, and only then gets its
 * connection number; a frame to be sent passes the small-value test before a byte is written. Each
 * step hands back a verdict naming the first fault, and the caller's output is replaced only once
 * nothing more can fail.
 */
#include "net/netmsg.h"

#include <algorithm>

namespace net {

namespace {

// Shifting puts the low byte first whatever the byte order of the machine: 12345 is 0x3039 and is
// stored as 39 30 00 00.
void put32(TNetBytes& b, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

uint32_t get32(const TNetBytes& b, int at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(b[at + i]) << (8 * i);
  return v;
}

// A length byte and the characters, cut to the field; the rest of the field is zero.
void putstring(TNetBytes& b, int at, int width, const std::string& s) {
  // A text of 200 characters for s goes out as length 184 and its first 184 characters. The width
  // has to stay below 256 to fit the length byte.
  const size_t n = std::min(s.size(), size_t(width));
  b[at] = uint8_t(n);
  std::copy_n(s.begin(), n, b.begin() + at + 1);
  std::fill(b.begin() + at + 1 + n, b.begin() + at + 1 + width, uint8_t(0));
}

bool getstring(const TNetBytes& b, int at, int width, std::string& s) {
  const int n = b[at];
  // The length byte can claim up to 255. Without this test the copy would leave the field and, for
  // s, the frame itself: 37 + 255 is 292.
  if (n > width) return false;
  s.assign(reinterpret_cast<const char*>(b.data()) + at + 1, n);
  return true;
}

bool small(int v) { return v >= SMALLMIN && v <= SMALLMAX; }

// A verdict keeps only a pointer to the field's name, so the names have to be literals that live
// as long as the program.
constexpr const char* ZNAMES[SEATBYTES] = {"z[0]", "z[1]", "z[2]", "z[3]", "z[4]",
                                           "z[5]", "z[6]", "z[7]", "z[8]"};

TNetVerdict checksmall(const TNetMsg& m) {
  if (!small(m.sub)) return {nfSmallValue, "sub", m.sub};
  for (int i = 0; i < SEATBYTES; ++i)
    if (!small(m.z[i])) return {nfSmallValue, ZNAMES[i], m.z[i]};
  return {};
}

const char* faultText(TNetFault f) {
  switch (f) {
  case nfNone: return "frame taken";
  case nfMagic: return "wrong magic number at the start";
  case nfMagic2: return "wrong magic number at the end";
  case nfKind: return "unknown message kind";
  case nfReservedKind: return "message kind nobody sends";
  case nfOrigin: return "unknown sender role";
  case nfRoute: return "unknown delivery code";
  case nfSmallValue: return "byte outside -1..20";
  case nfTextLength: return "text longer than its field";
  case nfSubkind: return "unknown subkind";
  case nfPlayer: return "player number out of range";
  case nfValue: return "value out of range";
  case nfFlag: return "flag neither 0 nor 1";
  }
  return "unknown fault";
}

} // namespace

TNetMsg initNetMsg() { return TNetMsg{}; }

TNetMsg netHeader(int ownplayer, std::string_view ownname) {
  TNetMsg m = initNetMsg();
  // A name of 17 or more characters loses its closing bracket to the cut. For a number outside
  // 1..8 the short text stays "<empty>".
  if (ownplayer >= 1 && ownplayer <= PLAYERS)
    m.sht = ("<" + std::string(ownname) + ">").substr(0, SHTLEN);
  return m;
}

std::string verdictText(const TNetVerdict& v) {
  std::string t = faultText(v.fault);
  if (!v.ok() && *v.field) t += std::string(": ") + v.field + " = " + std::to_string(v.value);
  return t;
}

bool isNotice(const TNetMsg& m) { return m.magic >= MAGICNOTICEBOX && m.magic <= MAGICNOTICELOG; }

TNetVerdict encodeNetMsg(const TNetMsg& m, TNetBytes& out) {
  if (TNetVerdict v = checksmall(m); !v.ok()) return v;
  // Clears the two unused bytes too, which no line below writes.
  out.fill(0);
  put32(out, OFSMAGIC, m.magic);
  out[OFSKIND] = m.kind;
  out[OFSORIGIN] = m.origin;
  out[OFSROUTE] = m.route;
  out[OFSSUB] = uint8_t(m.sub);
  for (int i = 0; i < SEATBYTES; ++i) {
    out[OFSZ + i] = uint8_t(m.z[i]);
    out[OFSZF + i] = m.zf[i];
  }
  put32(out, OFSI1, uint32_t(m.i1));
  put32(out, OFSI2, uint32_t(m.i2));
  putstring(out, OFSS, SLEN, m.s);
  putstring(out, OFSSHT, SHTLEN, m.sht);
  put32(out, OFSMAGIC2, m.magic2);
  return {};
}

TNetVerdict decodeNetMsg(const TNetBytes& in, TNetMsg& out) {
  TNetMsg m;
  m.magic = get32(in, OFSMAGIC);
  m.magic2 = get32(in, OFSMAGIC2);
  if (m.magic != MAGIC && !isNotice(m)) return {nfMagic, "magic", m.magic};
  // A notice has its own first number but needs the same closing one as any other frame.
  if (m.magic2 != MAGIC2) return {nfMagic2, "magic2", m.magic2};
  m.kind = in[OFSKIND];
  m.origin = in[OFSORIGIN];
  m.route = in[OFSROUTE];
  // Read back as signed, so 0xFF becomes -1. The range -1..20 is not tested here but in
  // checkNetLayout.
  m.sub = int8_t(in[OFSSUB]);
  for (int i = 0; i < SEATBYTES; ++i) {
    m.z[i] = int8_t(in[OFSZ + i]);
    m.zf[i] = in[OFSZF + i];
  }
  m.i1 = int32_t(get32(in, OFSI1));
  m.i2 = int32_t(get32(in, OFSI2));
  if (!getstring(in, OFSS, SLEN, m.s)) return {nfTextLength, "s", in[OFSS]};
  if (!getstring(in, OFSSHT, SHTLEN, m.sht)) return {nfTextLength, "sht", in[OFSSHT]};
  out = std::move(m);
  return {};
}

TNetVerdict receiveNetMsg(const TNetBytes& in, uint32_t connection, TNetMsg& out) {
  TNetMsg m;
  if (TNetVerdict v = decodeNetMsg(in, m); !v.ok()) return v;
  if (TNetVerdict v = checkNetMsg(m); !v.ok()) return v;
  // Set after decoding, because decodeNetMsg replaces the whole of m and would put the connection
  // back to 0.
  m.connection = connection;
  out = std::move(m);
  return {};
}

TNetVerdict checkNetLayout(const TNetMsg& m) {
  if (m.magic != MAGIC && !isNotice(m)) return {nfMagic, "magic", m.magic};
  if (m.magic2 != MAGIC2) return {nfMagic2, "magic2", m.magic2};
  if (m.kind >= KINDCOUNT) return {nfKind, "kind", m.kind};
  if (m.route >= ROUTECOUNT) return {nfRoute, "route", m.route};
  // Matters for a frame built in memory: decoded texts already fit, and encodeNetMsg would cut a
  // longer one without a word.
  if (m.s.size() > size_t(SLEN)) return {nfTextLength, "s", int64_t(m.s.size())};
  if (m.sht.size() > size_t(SHTLEN)) return {nfTextLength, "sht", int64_t(m.sht.size())};
  return checksmall(m);
}

} // namespace net
