/*
 * Converts the lobby's text forms to structures and back, without keeping any state. A reply is an
 * id, a bar and records: lobbyReplyBody checks and strips the id, then parseLobbyList splits the
 * rest at '#' and each record at '|'. In the other direction lobbyQuery writes a request as a URL,
 * which lobbyRequestFrame can turn into a TNetMsg for the socket transport. Texts that are too
 * long are mostly cut to their limit, while a bad number or too many records refuse the whole
 * input.
 */
#include "net/lobbyproto.h"
#include <algorithm>
#include <cctype>
#include <charconv>

namespace net {

namespace {

struct TActionName { std::string_view name; int8_t code; };
constexpr std::array<TActionName, 11> ACTIONS{{
  {"GET_SERVERLIST", 1}, {"GET_ROOMLIST", 2}, {"GET_GAMELIST", 3}, {"GET_IP", 4}, {"GET_STATE", 5},
  {"CREATE", 6}, {"CLOSE", 7}, {"IPREFRESH", 8}, {"REBOOT", 9}, {"ADDSERVER", 11}, {"GET_STATE2", 12}
}};

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool startswith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// An empty field reads 0; anything but an optional sign and up to 9 digits is a fault.
bool readnumber(std::string_view f, int32_t& out) {
  if (f.empty()) { out = 0; return true; }
  if (f.size() > 10) return false;
  int32_t v = 0;
  // from_chars takes a minus but no plus, so "-12" is read and "+12" is refused. The end pointer
  // must reach the field's end, which refuses "12a".
  auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
  if (ec != std::errc() || p != f.data() + f.size() || v > LOBBYNUMBERMAX || v < -LOBBYNUMBERMAX)
    return false;
  out = v;
  return true;
}

std::string cut(std::string_view f, size_t n) { return std::string(f.substr(0, n)); }

// One record's fields in order name, int 1, int 2, int 3, text, extra; further fields are skipped.
bool readrecord(std::string_view rec, TLobbyEntry& e) {
  size_t field = 0, start = 0;
  // The <= lets an empty field after a last bar count: "a|" has the name "a" and an empty int 1,
  // read as 0. Fields that are absent keep the entry's defaults.
  while (start <= rec.size()) {
    size_t bar = rec.find('|', start);
    std::string_view f = rec.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    switch (field) {
    case 0: e.name = cut(f, LOBBYNAMELEN); break;
    case 1: if (!readnumber(f, e.int1)) return false; break;
    case 2: if (!readnumber(f, e.int2)) return false; break;
    // The copy keeps the record's own number when lobbySplitServer later puts a port into int3.
    case 3: if (!readnumber(f, e.int3)) return false; e.int3copy = e.int3; break;
    case 4: e.text = cut(f, LOBBYTEXTLEN); break;
    case 5: e.extra = cut(f, LOBBYEXTRALEN); break;
    default: break;
    }
    ++field;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return true;
}

struct TPair { std::string key, value; };

// The pairs of a query; false for a seventh pair.
bool querypairs(std::string_view q, std::vector<TPair>& out) {
  while (!q.empty()) {
    if (out.size() == LOBBYQUERYPAIRS) return false;
    size_t eq = q.find('=');
    std::string_view key = q.substr(0, eq);
    // Without a further '=' the whole rest becomes one key with an empty value, and the loop ends.
    // Keys are compared in upper case, values keep their case.
    std::string_view rest = eq == std::string_view::npos ? std::string_view{} : q.substr(eq + 1);
    size_t amp = rest.find('&');
    out.push_back({upper(key), std::string(rest.substr(0, amp))});
    q = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
  }
  return true;
}

} // namespace

int8_t lobbyActionCode(std::string_view action) {
  std::string u = upper(action);
  for (const auto& a : ACTIONS)
    if (a.name == u) return a.code;
  // No action in the table has the code 0, so it can stand for an unknown one.
  return 0;
}

std::string_view lobbyActionName(int8_t code) {
  for (const auto& a : ACTIONS)
    if (a.code == code) return a.name;
  return {};
}

int32_t lobbyReplyId(std::string_view reply) {
  size_t bar = reply.find('|');
  // At most nine digits fit before the bar, which keeps the id within 32 bits. As negative ids are
  // refused too, -1 is free to mean that no id was found.
  if (bar == std::string_view::npos || bar == 0 || bar > 9) return -1;
  int32_t id = 0;
  auto [p, ec] = std::from_chars(reply.data(), reply.data() + bar, id);
  if (ec != std::errc() || p != reply.data() + bar || id < 0) return -1;
  return id;
}

std::string lobbyPlainList(std::string_view reply) {
  // The length test comes first because it makes back() and reply[1] valid. A reply that already
  // looks framed passes unchanged; otherwise lines become records: "host.a|0|60\nhost.b|0|60"
  // turns into "1|host.a|0|60#host.b|0|60#".
  if (reply.size() <= 20 || reply.back() == '#' || reply[1] == '|') return std::string(reply);
  std::string s = "1|";
  s += reply;
  s += '#';
  std::replace(s.begin(), s.end(), '\n', '#');
  return s;
}

TLobbyParse parseLobbyList(std::string_view body, TLobbyList& out) {
  out.entries.clear();
  out.valid = false;
  if (body.size() > LOBBYREPLYMAX) return {"reply too long"};
  // Records are collected aside and moved over only when all were read, so an error leaves the
  // caller's list empty and invalid. An empty body gives a valid list without entries.
  std::vector<TLobbyEntry> entries;
  size_t start = 0;
  // Unlike the fields of a record, a last '#' opens no further record: "a#" is one record, while
  // "a##b" is three with an empty one between.
  while (start < body.size()) {
    size_t hash = body.find('#', start);
    std::string_view rec = body.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
    if (entries.size() == LOBBYLISTMAX) return {"more than 201 records"};
    TLobbyEntry e;
    if (!readrecord(rec, e)) return {"record " + std::to_string(entries.size() + 1) + ": bad number"};
    entries.push_back(std::move(e));
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  out.entries = std::move(entries);
  out.valid = true;
  return {};
}

TLobbyParse lobbyReplyBody(std::string_view reply, int32_t wanted, std::string& body) {
  body.clear();
  if (reply.size() > LOBBYREPLYMAX) return {"reply too long"};
  int32_t id = lobbyReplyId(reply);
  if (id < 0) return {"reply without an id"};
  if (id != wanted)
    return {"wanted=" + std::to_string(wanted) + ", received=" + std::to_string(id)};
  // Only the first bar belongs to the id; later ones separate the fields of the records.
  body = std::string(reply.substr(reply.find('|') + 1));
  return {};
}

std::string lobbyCheckIp(std::string_view r) {
  if (r.size() < 4 || r.size() > 32) return {};
  int dots = 0, digits = 0;
  for (unsigned char c : r) {
    if (std::isalpha(c) || c == 154 || c == 156 || c == 158 || (c >= 224 && c <= 254)) return {};
    dots += c == '.';
    digits += c >= '0' && c <= '9';
  }
  if (dots < 3 || dots > 16 || digits < 3 || digits > 20) return {};
  return std::string(r);
}

void lobbySplitServer(TLobbyEntry& e) {
  // The first colon of a web address belongs to its scheme and must not be taken for a port.
  if (startswith(e.name, "http")) return;
  size_t colon = e.name.find(':');
  if (colon == std::string::npos) return;
  int32_t port = 0;
  std::string_view p = std::string_view(e.name).substr(colon + 1);
  if (readnumber(p, port) && port > 0 && port < 65535) e.int3 = port;
  // The name is cut last because p still looks into it. A port that was not accepted is cut off
  // too, and int3 then keeps the record's value.
  e.name.resize(colon);
}

std::string lobbyLocalParams(const TLobbyLocal& l) {
  return "&LOCAL=" + std::to_string(l.language) + "&IDF=" + l.gameid;
}

std::string lobbyPrivateParam(std::string_view key) {
  std::string k(key);
  // Short keys are filled with spaces to ten characters; longer ones stay whole.
  if (k.size() < 10) k.resize(10, ' ');
  return "!" + k;
}

std::string lobbyQuery(std::string_view server, std::string_view action, std::string_view param1,
                       std::string_view local) {
  // Server "host", action "CREATE" and parameter "7" give "host?ACTION=CREATE&PARAM1=7". Nothing
  // is escaped, and local must bring its own leading '&'.
  std::string q(server);
  q += "?ACTION=";
  q += action;
  if (!param1.empty()) { q += "&PARAM1="; q += param1; }
  q += local;
  return q;
}

TLobbyTarget lobbyTargetFromArg(std::string_view arg, std::string_view defaultlist) {
  TLobbyTarget t;
  t.serverlist = defaultlist;
  if (size_t p = arg.find("serverlist:"); p != std::string_view::npos) {
    t.serverlist = arg.substr(p + 11);
  } else if (size_t q = arg.find("server:"); q != std::string_view::npos) {
    std::string a(arg.substr(q + 7));
    t.direct = true;
    // Written as a server list would send it, so connect parses it by the same path:
    // "server:host:9000" gives "host:9000|3|9|60|host:9000|#", from which lobbySplitServer takes
    // the port.
    t.directrecord = a + "|3|9|60|" + a + "|#";
  }
  return t;
}

std::string lobbyServerListAddress(std::string_view setting) {
  if (!setting.empty()) return std::string(setting);
  return "http://127.0.0.1:" + std::to_string(LOBBYDEFAULTPORT) + "/serverlist/dezod/server.php";
}

bool parseLobbyQuery(std::string_view url, bool hostonly, TNetMsg& out) {
  out = initNetMsg();
  size_t qm = url.find('?');
  std::string_view host = url.substr(0, qm);
  std::string_view query = qm == std::string_view::npos ? std::string_view{} : url.substr(qm + 1);
  // In this mode only s is filled, with the part before the '?'; the query is not examined and the
  // magic values stay as initNetMsg left them.
  if (hostonly) { out.s = cut(host, SLEN); return true; }
  std::vector<TPair> pairs;
  if (!querypairs(query, pairs)) return false;
  for (const auto& p : pairs) {
    if (p.key == "ACTION") out.sub = lobbyActionCode(p.value);
    else if (p.key == "PARAM1") out.s = cut(p.value, SLEN);
    else if (p.key == "LOCAL")
      out.z[3] = p.value.size() == 1 && std::isdigit(static_cast<unsigned char>(p.value[0]))
                   ? static_cast<int8_t>(p.value[0] - '0') : 0;
  }
  out.magic = MAGIC;
  out.magic2 = MAGIC2;
  return true;
}

bool lobbyRequestFrame(std::string_view url, std::string_view sender, std::string_view prefix,
                       TNetMsg& out, std::string& host) {
  TNetMsg h;
  // Two passes are needed because host and PARAM1 both arrive in the field s.
  if (!parseLobbyQuery(url, true, h) || !parseLobbyQuery(url, false, out)) return false;
  host = h.s;
  // The prefix stands first, so it is the end of the parameter that is lost when both exceed SLEN.
  out.s = cut(std::string(prefix) + out.s, SLEN);
  out.kind = SERVERREQ;
  out.sht = cut(sender, SHTLEN);
  return true;
}

std::string lobbyReplyText(int32_t code, const std::vector<TNetMsg>& records) {
  std::string t = std::to_string(code) + "|";
  for (size_t i = 0; i < records.size(); ++i) {
    // The '#' stands only between records; an empty list gives just the code and a bar.
    if (i) t += '#';
    t += records[i].s;
    // i1 holds the item's full length, and above LOBBYITEMSPLIT the text goes on in sht.
    if (records[i].i1 > LOBBYITEMSPLIT) t += records[i].sht;
  }
  return t;
}

std::vector<TNetMsg> lobbyReplyFrames(int8_t code, const std::vector<std::string>& items) {
  std::vector<TNetMsg> frames;
  for (const auto& item : items) {
    TNetMsg m = initNetMsg();
    m.kind = SERVERREQ;
    std::string it = cut(item, SLEN + SHTLEN);
    m.i1 = static_cast<int32_t>(it.size());
    m.s = cut(it, SLEN);
    // The size test guards substr, which throws when its start lies beyond the end.
    if (m.i1 > LOBBYITEMSPLIT) m.sht = it.size() > SLEN ? it.substr(SLEN) : std::string();
    frames.push_back(std::move(m));
  }
  // The closing frame carries the action code and is sent even without items. lobbyReplyText does
  // not treat it specially and would append "END" as a record.
  TNetMsg end = initNetMsg();
  end.kind = SERVERREQ;
  end.s = "END";
  end.sub = code;
  frames.push_back(std::move(end));
  return frames;
}

} // namespace net
