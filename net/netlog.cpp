/*
 * Turns a message into one line for the log. netMsgText asks for a line special to the subkind
 * first and falls back to a common line of kind, numbers and texts when that comes back empty.
 * Texts from the message pass through plain, so line breaks in them cannot split the entry.
 */
#include "net/netlog.h"

namespace net {

namespace {

// Indexed by the message's kind, so the order must follow the kinds' values.
constexpr const char* KINDNAMES[KINDCOUNT] = {"CHATMSG",    "JOINREQ",   "JOINRESP",   "CGINPUT[]",
                                              "STATUSREQ",  "STATUSRESP", "STATUSPUSH", "INFOPUSH",
                                              "SYNCHRONIZE", "REFRESH",   "TRANSFERERROR", "EMPTY"};
constexpr size_t HEADCHARS = 12; // of a long text, in the subkinds' lines

std::string plain(const std::string& s) {
  // Characters below 32 and 127 become question marks; bytes from 128 up stay as they are.
  std::string t = s;
  for (char& c : t)
    if (uint8_t(c) < 32 || uint8_t(c) == 127) c = '?';
  return t;
}

// The two dots are added even to a text that was not cut: ab gives ab..
std::string head(const std::string& s) { return plain(s.substr(0, HEADCHARS)) + ".."; }

std::string num(int64_t v) { return std::to_string(v); }

std::string statetext(const TNetMsg& m) {
  // i1 indexes z and zf below, so a number out of range prints a question mark instead.
  const bool seat = m.i1 >= 0 && m.i1 < SEATBYTES;
  const std::string state = seat ? num(m.z[m.i1]) : "?";
  const std::string alls = seat && m.zf[m.i1] ? "TRUE" : "FALSE";
  return "_STATE(" + num(m.i1) + "): " + state + " alls:" + alls + " cs:" + plain(m.s);
}

std::string infotext(const TNetMsg& m) {
  switch (m.sub) {
  case _CHECKSUM: return "_CHECKSUM: " + plain(m.s) + " (" + plain(m.sht) + ", " + num(m.z[0]) + ")";
  case _BLOCKMSG: return "_BLOCKMSG";
  case _PLAYERINFO: return "_PLAYERINFO: " + plain(m.s) + " " + plain(m.sht);
  case _SPIELINFO: return "_SPIELINFO: " + head(m.s);
  case _STAPEL: return "_STAPEL(" + num(m.i1) + "): " + head(m.s);
  case _TL: return "_TL:" + num(m.z[0]);
  case _KICK: return "_KICK:" + num(m.z[0]);
  case _UNIINFO: return "_UNIINFO:" + head(m.s);
  default: return "";
  }
}

// A subkind's own line, or empty for the common one.
std::string subkindtext(const TNetMsg& m) {
  if (m.kind == INFOPUSH) return infotext(m);
  if (m.kind == STATUSPUSH && m.sub == _GAMESTART) return "_GAMESTART: " + head(m.s);
  if (m.kind == STATUSPUSH && m.sub == _DISCONECT) return "_DISCONECT(" + num(m.i1) + ")";
  if (m.kind == SYNCHRONIZE && m.sub == _STATE) return statetext(m);
  return "";
}

} // namespace

std::string netMsgText(const TNetMsg& m) {
  if (std::string own = subkindtext(m); !own.empty()) return own;
  // A kind past the table takes the name TRANSFERERROR rather than index beyond it.
  std::string t = m.kind < KINDCOUNT ? KINDNAMES[m.kind] : "TRANSFERERROR";
  t += ",  z°:" + num(m.z[0]) + ",  i°:" + num(m.i1) + ",  i^:" + num(m.i2);
  if (!m.s.empty()) t += ",  s:" + plain(m.s);
  if (!m.sht.empty()) t += ",  sht:" + plain(m.sht);
  return t;
}

} // namespace net
