// The lobby's requests and replies as pure functions: the query of each action, the socket form's
// request frame, the joining of reply frames into the reply text, and the reading of the list
// replies. Every reply is text from outside: each field is cut to its place and each count checked.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "net/netmsg.h"

namespace net {

// Request ids, compared with the id in front of a reply.
enum TLobbyId : int32_t {
  liNone = 0, liServerList = 1, liRooms = 2, liGames = 3, liIp = 4, liState = 5, liCreate = 6,
  liClose = 7, liState2 = 12
};
// Action codes of the socket form (query key ACTION).
int8_t lobbyActionCode(std::string_view action);
std::string_view lobbyActionName(int8_t code); // "" for an unknown code

constexpr size_t LOBBYNAMELEN = 64, LOBBYTEXTLEN = 128, LOBBYEXTRALEN = 18;
constexpr int LOBBYLISTMAX = 201;
constexpr int LOBBYQUERYPAIRS = 6;
constexpr size_t LOBBYREPLYMAX = 256 * 1024; // a longer reply is not read at all
constexpr int32_t LOBBYNUMBERMAX = 999999999;

struct TLobbyEntry {
  int32_t int1 = 0, int2 = 0, int3 = 0, int3copy = 0;
  std::string name, text, extra;
  bool operator==(const TLobbyEntry&) const = default;
};
struct TLobbyList {
  std::vector<TLobbyEntry> entries;
  bool valid = false;
  uint32_t lastread = 0;
};

// Why a reply was not taken; "" when it was.
struct TLobbyParse {
  std::string error;
  bool ok() const { return error.empty(); }
};

// The id in front of the first "|" (at most 9 digits); -1 when there is none.
int32_t lobbyReplyId(std::string_view reply);
// A type-0 server's plain list (one record per line) in the reply form, as the rule says; any other
// reply unchanged.
std::string lobbyPlainList(std::string_view reply);
// The records after "<id>|" into the list: at most 201 records, fields cut to their lengths, numbers
// checked. A failure leaves the list empty and invalid and says why.
TLobbyParse parseLobbyList(std::string_view body, TLobbyList& out);
// The reply of a request with a wanted id: the body after "<id>|" when the id matches.
TLobbyParse lobbyReplyBody(std::string_view reply, int32_t wanted, std::string& body);
// GET_IP: kept when it looks like a dotted address, else "".
std::string lobbyCheckIp(std::string_view reply);
// A server-list record's name "host:port" split (names starting with "http" stay whole).
void lobbySplitServer(TLobbyEntry& e);

// The query of one request, appended to the server's address.
struct TLobbyLocal {
  int language = 0;      // index of the text tables
  std::string gameid;    // the 5-character game id
};
std::string lobbyLocalParams(const TLobbyLocal& l);
// The private key as it follows the room id: "!" and the key padded with blanks to 10 characters.
std::string lobbyPrivateParam(std::string_view key);
std::string lobbyQuery(std::string_view server, std::string_view action, std::string_view param1 = {},
                       std::string_view local = {});
// The command line's "serverlist:" and "server:": the server-list address or one direct server.
struct TLobbyTarget {
  std::string serverlist;
  bool direct = false;
  std::string directrecord; // the synthetic server list of a direct server
};
TLobbyTarget lobbyTargetFromArg(std::string_view arg, std::string_view defaultlist);
// The server-list address of the settings file, or without one the lobby service on this machine.
constexpr uint16_t LOBBYDEFAULTPORT = 8272;
std::string lobbyServerListAddress(std::string_view setting);

// The socket form: the request frame from a URL (false when it cannot be built, such as more than
// six query pairs), the host in front of "?", and the reply frames joined into the reply text.
bool parseLobbyQuery(std::string_view url, bool hostonly, TNetMsg& out);
bool lobbyRequestFrame(std::string_view url, std::string_view sender, std::string_view prefix,
                       TNetMsg& out, std::string& host);
constexpr int LOBBYREPLYFRAMES = 101;
constexpr int32_t LOBBYITEMSPLIT = 64; // an item longer than this goes on in the short text
std::string lobbyReplyText(int32_t code, const std::vector<TNetMsg>& records);
// The frames of a reply: one per item, then "END" with the code (as the service sends them).
std::vector<TNetMsg> lobbyReplyFrames(int8_t code, const std::vector<std::string>& items);

} // namespace net
