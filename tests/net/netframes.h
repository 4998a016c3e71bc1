// One frame of every message kind and subkind, as the session's senders build them.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "net/netpayload.h"

namespace nettest {

struct TNamedFrame {
  std::string name;
  net::TNetMsg msg;
};

// Builds the whole list anew on every call, so a caller may change its frames freely. Several
// entries share one kind and differ in subkind or values; name tells them apart.
inline std::vector<TNamedFrame> everymessage() {
  using namespace net;
  // One header for all the frames but the last two, which start from initNetMsg() instead.
  const TNetMsg head = netHeader(2, "Gast");
  // Built from a list of characters because a string made from a plain literal would end at the
  // zero; this one keeps its size of 4.
  const std::string pile = {char(17), char(33), char(0), char(59)}; // card characters, a zero among them
  // Some values sit at the ends of their fields: the largest and smallest 32-bit numbers, texts of
  // SLEN and SHTLEN characters, and a checksum of 40 where a slot keeps 32. The smallest is
  // written as a difference because 2147483648 does not fit an int.
  return {
      {"chat in the setup", chatMsg(head, true, PHASESETUP, 3, "Hallo", "Gast")},
      {"chat in the game", chatMsg(head, false, PHASEPLAYING, 2, "Gut gespielt", "Gast")},
      {"join", joinReq(head, 0, 1, false, "Gast", "AB12C")},
      {"rejoin through a game server", joinReq(head, 4, 0, true, "Gast", "AB12C", 77, -3)},
      {"join accepted", joinResp(head, jrAccepted, 3, "seat 3", "AB12C")},
      {"join refused", joinResp(head, jrNoSeat, 0, "no seat", "")},
      {"join while running", joinResp(head, jrRunning, 0, "running", "")},
      {"join lost", joinResp(head, jrLost, 0, "lost", "")},
      {"move with a pile", cgInput(head, false, 1, 12, -1, pile)},
      {"move by the host", cgInput(head, true, 6, 2147483647, -2147483647 - 1, "")},
      {"move type -1", cgInput(head, true, -1, 0, 0, "")},
      {"game start", gameStart(head, 3000)},
      {"player left", disconnectMsg(head, 8)},
      {"rules", spielInfo(head, 1, std::string(SLEN, 'r'), std::string(SHTLEN, 'x'))},
      {"host's player info", playerInfo(head, rtAll, 4, 5, true, "Anna", "192.168.1.20")},
      {"own player info", playerInfo(head, rtRelay, 2, 0, false, "Gast", "")},
      {"stack", stapelMsg(head, 11, pile)},
      {"shadow stack", stapelMsg(head, -20, pile)},
      {"time limit", timeLimitMsg(head, true, 5, 300)},
      {"kick", kickMsg(head, 6)},
      {"host's info", uniInfo(head, PHASEGATHER, 3, "rules", "Host")},
      {"checksum", checksumMsg(head, 1, std::string(40, 'c'))},
      {"block", blockMsg(head, false)},
      {"state", syncState(head, false, 3, 2, true, "cs-3", -4)},
      {"state of seat 8", syncState(head, true, 8, -1, false, "", 0)},
      {"keep-alive", refreshMsg(head)},
      {"lobby action", serverReq(initNetMsg(), 12, 9, "AB12Cparam", "Gast")},
      {"fresh frame", initNetMsg()},
  };
}

} // namespace nettest
