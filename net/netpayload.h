// The payload of each message kind: one builder per message, starting from the session's fresh
// frame (netHeader) and setting the fields the message gives meaning to. The route is the one its
// sender uses: a host sends to all, a client asks the host to relay.
#pragma once
#include <string_view>

#include "net/netmsg.h"

namespace net {

// A chat line; the player number is 0 before the game runs.
TNetMsg chatMsg(const TNetMsg& head, bool host, int8_t phase, int8_t player, std::string_view line,
                std::string_view ownname);
// A request for a seat (wished player 0: any); an internet game server also gets the game and room.
TNetMsg joinReq(const TNetMsg& head, int8_t wished, int8_t language, bool rejoin, std::string_view name,
                std::string_view gameid, int32_t gamenumber = 0, int32_t room = 0);
// The host's answer; the granted player number only with jrAccepted.
TNetMsg joinResp(const TNetMsg& head, TJoinResult result, int8_t player, std::string_view text,
                 std::string_view gameid);
// One move; the pile only for move type 1.
TNetMsg cgInput(const TNetMsg& head, bool host, int movetype, int32_t first, int32_t second,
                std::string_view pile);
int8_t cgInputSub(int movetype);
TNetMsg gameStart(const TNetMsg& head, int32_t countdownms);
TNetMsg disconnectMsg(const TNetMsg& head, int8_t player);
TNetMsg spielInfo(const TNetMsg& head, int8_t sender, std::string_view rules, std::string_view extrarules);
// What a player is; a client sends its own (route rtRelay), the host everybody's.
TNetMsg playerInfo(const TNetMsg& head, TNetRoute route, int8_t player, int8_t voice, bool ready,
                   std::string_view name, std::string_view address);
TNetMsg stapelMsg(const TNetMsg& head, int32_t stack, std::string_view encoded);
TNetMsg timeLimitMsg(const TNetMsg& head, bool host, int8_t player, int32_t tenths);
TNetMsg kickMsg(const TNetMsg& head, int32_t player);
TNetMsg uniInfo(const TNetMsg& head, int8_t phase, int32_t openseats, std::string_view rules,
                std::string_view hostname);
TNetMsg checksumMsg(const TNetMsg& head, int8_t player, std::string_view checksum);
TNetMsg blockMsg(const TNetMsg& head, bool host);
// The sender's synchronisation state; the other seats carry SYNCUNUSED.
TNetMsg syncState(const TNetMsg& head, bool host, int8_t player, int8_t state, bool allsynced,
                  std::string_view checksum, int32_t overrun);
TNetMsg refreshMsg(const TNetMsg& head);
// A lobby action for a server-list server (built from initNetMsg).
TNetMsg serverReq(const TNetMsg& head, int8_t action, int8_t local, std::string_view param,
                  std::string_view name);

} // namespace net
