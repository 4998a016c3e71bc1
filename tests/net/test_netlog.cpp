/*
 * Checks the single log line that netMsgText makes of a message. The messages come from the
 * payload builders, or from a header or built message with a field changed by hand. Each expected
 * text is compared whole, so spaces and brackets count too.
 */
#include <gtest/gtest.h>

#include "net/netlog.h"
#include "net/netpayload.h"

using namespace net;

TEST(NetLog, LinesOfTheKindsAndSubkinds) {
  const TNetMsg head = netHeader(2, "Gast");
  // SERVERREQ and the unknown kind 200 have no line of their own here and both fall back to the
  // TRANSFERERROR text.
  TNetMsg transfer = head;
  transfer.kind = SERVERREQ;
  TNetMsg unknown = head;
  unknown.kind = 200;
  // Sixteen characters, of which the log keeps the first twelve: "abcdefghijkl..".
  const std::string longtext = "abcdefghijklmnop";
  struct Case {
    TNetMsg m;
    std::string want;
  };
  const Case cases[] = {
      {cgInput(head, true, 0, 5, -1, ""), "CGINPUT[],  z°:0,  i°:5,  i^:-1,  sht:<Gast>"},
      {chatMsg(head, true, PHASEPLAYING, 2, "Hallo", "Gast"), "CHATMSG,  z°:2,  i°:0,  i^:0,  s:Hallo,  sht:Gast"},
      {transfer, "TRANSFERERROR,  z°:0,  i°:0,  i^:0,  sht:<Gast>"},
      {unknown, "TRANSFERERROR,  z°:0,  i°:0,  i^:0,  sht:<Gast>"},
      {syncState(head, true, 3, 2, true, "cs9", 0), "_STATE(3): 2 alls:TRUE cs:cs9"},
      {syncState(head, true, 1, 0, false, "", 0), "_STATE(1): 0 alls:FALSE cs:"},
      {checksumMsg(head, 4, "x1"), "_CHECKSUM: x1 (<Gast>, 4)"},
      {blockMsg(head, true), "_BLOCKMSG"},
      {playerInfo(head, rtAll, 1, 0, true, "Anna", "10.0.0.1"), "_PLAYERINFO: Anna 10.0.0.1"},
      {spielInfo(head, 1, longtext, ""), "_SPIELINFO: abcdefghijkl.."},
      {gameStart(head, 0), "_GAMESTART: .."},
      {stapelMsg(head, 11, longtext), "_STAPEL(11): abcdefghijkl.."},
      {timeLimitMsg(head, true, 5, 10), "_TL:5"},
      {kickMsg(head, 3), "_KICK:0"},
      {uniInfo(head, 0, 2, longtext, "H"), "_UNIINFO:abcdefghijkl.."},
      {disconnectMsg(head, 6), "_DISCONECT(6)"},
  };
  for (const Case& c : cases) EXPECT_EQ(netMsgText(c.m), c.want);
}

// A peer's text keeps the log to one line, and a bad seat number in a _STATE frame indexes nothing.
TEST(NetLog, PeerTextAndBadSeatsAreSafe) {
  const TNetMsg head = netHeader(0, "");
  EXPECT_EQ(netMsgText(chatMsg(head, true, PHASESETUP, 0, "a\nb\x01", "")),
            "CHATMSG,  z°:0,  i°:0,  i^:0,  s:a?b?");
  TNetMsg state = syncState(head, true, 1, 0, true, "", 0);
  // i1 is the seat whose state and flag are looked up. It is changed after building, so the flag
  // stored for seat 1 is TRUE, yet the line must show "?" and FALSE.
  state.i1 = 100000;
  EXPECT_EQ(netMsgText(state), "_STATE(100000): ? alls:FALSE cs:");
  state.i1 = -1;
  EXPECT_EQ(netMsgText(state), "_STATE(-1): ? alls:FALSE cs:");
}
