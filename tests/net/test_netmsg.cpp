/*
 * Checks the fixed-size frame that a TNetMsg becomes on the wire. Messages are built by the
 * payload functions, encoded by encodeNetMsg and read back by receiveNetMsg, which hands out a
 * message only if its check passes. Several tests overwrite bytes between the two steps to show
 * which ones matter and which verdict a damaged one gets. A verdict holds the fault, the field's
 * name and the offending value, and the tests compare all three.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "net/netpayload.h"
#include "netframes.h"

using namespace net;

namespace {

TNetBytes bytesof(const TNetMsg& m) {
  TNetBytes b;
  EXPECT_TRUE(encodeNetMsg(m, b).ok());
  return b;
}

// The lower bytes are promoted to int, where their shifts fit; the top byte is cast first, because
// 0xFF << 24 would not fit a signed int. Example: 39 30 00 00 gives 0x3039 = 12345.
uint32_t le32at(const TNetBytes& b, int at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

} // namespace

// The wire image is written field by field at the fixed offsets, little-endian, strings with their length byte.
TEST(NetFrame, FieldsLieAtTheirOffsets) {
  TNetMsg m = initNetMsg();
  m.kind = INFOPUSH;
  m.origin = orHost;
  m.route = rtAllBut;
  // A small value is one signed byte on the wire, so -1 is expected as 0xFF at offset 7.
  m.sub = -1;
  // z starts at offset 8, so its last element z[8] lies at 16 and zf[0] follows directly at 17.
  m.z[8] = 20;
  m.zf[0] = 0xFF;
  m.i1 = -2;
  // Four different bytes, so a wrong byte order would show: 04 comes first at offset 32 and 01
  // last at 35.
  m.i2 = 0x01020304;
  m.s = "\xE4\xF6";
  const TNetBytes b = bytesof(m);
  EXPECT_EQ(le32at(b, 0), 12345u);
  EXPECT_EQ(b[0], 0x39);
  EXPECT_EQ(le32at(b, 240), 54321u);
  EXPECT_EQ(b[4], INFOPUSH);
  EXPECT_EQ(b[5], orHost);
  EXPECT_EQ(b[6], rtAllBut);
  EXPECT_EQ(b[7], 0xFF);
  EXPECT_EQ(b[16], 20);
  EXPECT_EQ(b[17], 0xFF);
  EXPECT_EQ(le32at(b, 28), 0xFFFFFFFEu);
  EXPECT_EQ(b[32], 0x04);
  EXPECT_EQ(b[35], 0x01);
  EXPECT_EQ(b[36], 2);
  EXPECT_EQ(b[37], 0xE4);
  EXPECT_EQ(b[38], 0xF6);
  // sht was not set, so it still holds the initial "<empty>": length 7 at offset 221, text from
  // 222.
  EXPECT_EQ(b[221], 7);
  EXPECT_EQ(std::string(b.begin() + 222, b.begin() + 229), "<empty>");
}

TEST(NetFrame, SessionHeaderNamesTheOwnPlayer) {
  // Only a seat from 1 to 8 puts the name into the header; 0 and 9 leave "<empty>".
  EXPECT_EQ(netHeader(2, "Gast").sht, "<Gast>");
  EXPECT_EQ(netHeader(0, "Gast").sht, "<empty>");
  EXPECT_EQ(netHeader(9, "Gast").sht, "<empty>");
  EXPECT_EQ(netHeader(1, "Siebzehn Zeichen!").sht, "<Siebzehn Zeichen!"); // the closing ">" is cut
  const TNetMsg h = netHeader(1, "Anna");
  EXPECT_EQ(h.kind, EMPTY);
  EXPECT_EQ(h.route, rtFresh);
  EXPECT_EQ(h.origin, orSender);
}

TEST(NetFrame, EveryMessageComesBackAsSent) {
  auto frames = nettest::everymessage();
  TNetMsg ignoredsync = netHeader(1, "Anna");
  ignoredsync.kind = SYNCHRONIZE;
  frames.push_back({"ignored synchronisation", ignoredsync});
  for (const auto& [name, sent] : frames) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(checkNetMsg(sent).ok()) << verdictText(checkNetMsg(sent));
    TNetMsg got;
    const TNetVerdict v = receiveNetMsg(bytesof(sent), 7, got);
    ASSERT_TRUE(v.ok()) << verdictText(v);
    EXPECT_EQ(got.connection, 7u);
    // The connection number is set by the receiver and is not part of the frame, so it is cleared
    // before the messages are compared whole.
    got.connection = 0;
    EXPECT_EQ(got, sent);
  }
}

TEST(NetFrame, PayloadsCarryTheirFields) {
  const TNetMsg head = netHeader(2, "Gast");
  // Seat 3 sends state 2, so only z[3] and zf[3] are filled and another seat such as z[1] stays
  // SYNCUNUSED. A sender that is not the host gets the route rtRelay.
  const TNetMsg st = syncState(head, false, 3, 2, true, "cs", 0);
  EXPECT_EQ(st.z[3], 2);
  EXPECT_EQ(st.zf[3], 1);
  EXPECT_EQ(st.z[1], SYNCUNUSED);
  EXPECT_EQ(st.route, rtRelay);
  // Move type 1 becomes sub 2 and -1 becomes 0. Type 7 would come out as 8, which the check
  // refuses as a move's sub, so it becomes 0 as well.
  EXPECT_EQ(cgInputSub(7), 0);
  EXPECT_EQ(cgInputSub(-1), 0);
  EXPECT_EQ(cgInputSub(1), 2);
  EXPECT_EQ(cgInput(head, true, 2, 1, 1, "pile").s, ""); // only move type 1 carries a pile
  // Outside PHASEPLAYING a chat line carries no seat: the 4 passed here is replaced by 0, since
  // the check refuses a seat number in the setup.
  EXPECT_EQ(chatMsg(head, false, PHASEGATHER, 4, "x", "Gast").z[0], 0);
  EXPECT_EQ(refreshMsg(head).s, "REFRESHMSG");
  EXPECT_EQ(refreshMsg(head).origin, orKeepAlive);
  // A refused join carries no seat, even though 3 was passed.
  EXPECT_EQ(joinResp(head, jrNoSeat, 3, "t", "id").z[0], 0);
}

// Texts longer than their field are cut to it on the wire; the rest of the field is zero.
TEST(NetFrame, TextsAreCutToTheirFields) {
  TNetMsg m = chatMsg(netHeader(1, "Anna"), true, PHASESETUP, 0, std::string(300, 'a'), std::string(30, 'b'));
  const TNetBytes b = bytesof(m);
  EXPECT_EQ(b[OFSS], SLEN);
  EXPECT_EQ(b[OFSSHT], SHTLEN);
  TNetMsg got;
  ASSERT_TRUE(receiveNetMsg(b, 1, got).ok());
  EXPECT_EQ(got.s, std::string(SLEN, 'a'));
  EXPECT_EQ(got.sht, std::string(SHTLEN, 'b'));
  m.s = "ab";
  const TNetBytes shorter = bytesof(m);
  // The + 3 skips the length byte and the two letters; from there up to sht's length byte the
  // field must be zero.
  EXPECT_TRUE(std::all_of(shorter.begin() + OFSS + 3, shorter.begin() + OFSSHT, [](uint8_t c) { return c == 0; }));
}

// The unused bytes and whatever lies past a string's length carry no meaning and are not read.
TEST(NetFrame, BytesWithoutMeaningAreIgnored) {
  const TNetMsg sent = playerInfo(netHeader(1, "Anna"), rtAll, 3, 1, true, "Bert", "10.0.0.3");
  TNetBytes b = bytesof(sent);
  // Offsets 26 and 27 lie between the end of zf and i1 at 28.
  b[26] = 0xFF;
  b[27] = 0x80;
  std::fill(b.begin() + OFSS + 1 + 4, b.begin() + OFSSHT, uint8_t(0xEE));
  std::fill(b.begin() + OFSSHT + 1 + 8, b.begin() + OFSMAGIC2, uint8_t(0x01));
  TNetMsg got;
  ASSERT_TRUE(receiveNetMsg(b, 0, got).ok());
  EXPECT_EQ(got, sent);
}

// Small values run from -1 to 20, and the limits themselves are accepted. The encoder tests this
// range itself, so such a message does not even become a frame.
TEST(NetFrame, SendIsAbandonedForBytesOutsideTheirRange) {
  TNetMsg m = initNetMsg();
  TNetBytes b;
  m.sub = 21;
  EXPECT_EQ(encodeNetMsg(m, b), (TNetVerdict{nfSmallValue, "sub", 21}));
  m.sub = -1;
  m.z[4] = -2;
  EXPECT_EQ(encodeNetMsg(m, b), (TNetVerdict{nfSmallValue, "z[4]", -2}));
  m.z[4] = 20;
  EXPECT_TRUE(encodeNetMsg(m, b).ok());
}

// Each damage is refused with its reason; the reason reads as a log line.
TEST(NetFrame, DamagedFramesAreRefusedWithTheirReason) {
  const TNetMsg head = netHeader(2, "Gast");
  // base is a sound message; value replaces the one byte at offset in its encoded form.
  struct Case {
    const char* what;
    TNetMsg base;
    int offset;
    uint8_t value;
    TNetVerdict want;
  };
  // The wanted values follow from that single byte. Clearing the low byte of 0x3039 leaves 0x3000.
  // Seat 1 with its second byte set to 1 reads 1 + 256 = 257, and with 0xFF as its top byte
  // 0xFF000001 = -16777215. In z the byte 0xFE is signed and reads -2, while a text length of 0xFF
  // reads 255.
  const Case cases[] = {
      {"magic", head, 0, 0x00, {nfMagic, "magic", 0x3000}},
      {"magic2", head, 243, 1, {nfMagic2, "magic2", 54321 + (1 << 24)}},
      {"kind", head, OFSKIND, 12, {nfKind, "kind", 12}},
      {"reserved kind", head, OFSKIND, STATUSREQ, {nfReservedKind, "kind", STATUSREQ}},
      {"origin", head, OFSORIGIN, 3, {nfOrigin, "origin", 3}},
      {"route", head, OFSROUTE, 6, {nfRoute, "route", 6}},
      {"sub too big", head, OFSSUB, 21, {nfSmallValue, "sub", 21}},
      {"z byte negative", head, OFSZ + 5, 0xFE, {nfSmallValue, "z[5]", -2}},
      {"text length", head, OFSS, SLEN + 1, {nfTextLength, "s", SLEN + 1}},
      {"short text length", head, OFSSHT, 0xFF, {nfTextLength, "sht", 255}},
      {"chat player", chatMsg(head, true, PHASEPLAYING, 2, "x", "G"), OFSZ, 9, {nfPlayer, "z[0]", 9}},
      {"chat phase", chatMsg(head, true, PHASEPLAYING, 2, "x", "G"), OFSSUB, 3, {nfSubkind, "sub", 3}},
      {"chat player in the setup", chatMsg(head, true, PHASESETUP, 0, "x", "G"), OFSZ, 1, {nfPlayer, "z[0]", 1}},
      {"wished seat", joinReq(head, 0, 0, false, "G", "ID"), OFSZ, 9, {nfPlayer, "z[0]", 9}},
      {"language", joinReq(head, 0, 0, false, "G", "ID"), OFSZ + 3, 0xFF, {nfValue, "z[3]", -1}},
      {"rejoin flag", joinReq(head, 0, 0, false, "G", "ID"), OFSZF, 2, {nfFlag, "zf[0]", 2}},
      {"join result", joinResp(head, jrLost, 0, "", ""), OFSSUB, 5, {nfSubkind, "sub", 5}},
      {"granted seat", joinResp(head, jrAccepted, 1, "", ""), OFSZ, 0, {nfPlayer, "z[0]", 0}},
      {"move sub", cgInput(head, true, 0, 0, 0, ""), OFSSUB, 8, {nfSubkind, "sub", 8}},
      {"countdown", gameStart(head, 0), OFSI1 + 3, 0x80, {nfValue, "i1", INT32_MIN}},
      {"status sub", gameStart(head, 0), OFSSUB, 3, {nfSubkind, "sub", 3}},
      {"player left", disconnectMsg(head, 8), OFSI1, 9, {nfPlayer, "i1", 9}},
      {"rules sender", spielInfo(head, 1, "", ""), OFSZ + 1, 0, {nfPlayer, "z[1]", 0}},
      {"described player", playerInfo(head, rtAll, 1, 0, false, "", ""), OFSZ, 0xFF, {nfPlayer, "z[0]", -1}},
      {"voice", playerInfo(head, rtAll, 1, 0, false, "", ""), OFSZ + 1, 0xFF, {nfValue, "z[1]", -1}},
      {"ready flag", playerInfo(head, rtAll, 1, 0, false, "", ""), OFSZF, 7, {nfFlag, "zf[0]", 7}},
      {"stack zero", stapelMsg(head, 1, ""), OFSI1, 0, {nfValue, "i1", 0}},
      {"stack too high", stapelMsg(head, 1, ""), OFSI1, 21, {nfValue, "i1", 21}},
      {"time limit seat", timeLimitMsg(head, true, 1, 0), OFSZ, 9, {nfPlayer, "z[0]", 9}},
      {"kicked player", kickMsg(head, 1), OFSI1 + 1, 1, {nfPlayer, "i1", 257}},
      {"open seats", uniInfo(head, 0, 0, "", ""), OFSI1, 9, {nfValue, "i1", 9}},
      {"host's phase", uniInfo(head, 0, 0, "", ""), OFSZ, 3, {nfValue, "z[0]", 3}},
      {"checksum seat", checksumMsg(head, 1, ""), OFSZ, 20, {nfPlayer, "z[0]", 20}},
      {"info sub", blockMsg(head, true), OFSSUB, 4, {nfSubkind, "sub", 4}},
      {"state sender", syncState(head, true, 1, 0, false, "", 0), OFSI1, 9, {nfPlayer, "i1", 9}},
      {"state sender negative", syncState(head, true, 1, 0, false, "", 0), OFSI1 + 3, 0xFF, {nfPlayer, "i1", -16777215}},
      {"all-synchronised flag", syncState(head, true, 1, 0, false, "", 0), OFSZF + 1, 2, {nfFlag, "zf[i1]", 2}},
      {"sync sub", syncState(head, true, 1, 0, false, "", 0), OFSSUB, 2, {nfSubkind, "sub", 2}},
      {"keep-alive sub", refreshMsg(head), OFSSUB, 0, {nfSubkind, "sub", 0}},
      {"lobby action 10", serverReq(initNetMsg(), 1, 0, "", ""), OFSSUB, 10, {nfSubkind, "sub", 10}},
      {"lobby local digit", serverReq(initNetMsg(), 1, 0, "", ""), OFSZ + 3, 10, {nfValue, "z[3]", 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TNetBytes b = bytesof(c.base);
    TNetMsg intact;
    // The undamaged frame has to pass first, so that the refusal below can only come from the
    // changed byte.
    ASSERT_TRUE(receiveNetMsg(b, 1, intact).ok());
    b[c.offset] = c.value;
    TNetMsg got = head;
    const TNetVerdict v = receiveNetMsg(b, 1, got);
    EXPECT_EQ(v, c.want) << verdictText(v);
    EXPECT_EQ(got, head); // a refused frame leaves the out frame alone
    EXPECT_NE(verdictText(v).find(c.want.field), std::string::npos);
  }
}

// A seat number outside 1..8 is refused whatever its value, before anything is indexed with it.
TEST(NetFrame, StateSenderIsTakenOnlyForSeatsOneToEight) {
  TNetMsg m = syncState(netHeader(1, "Anna"), true, 1, 0, false, "", 0);
  // The numbers are long long because 2147483648, before its minus sign applies, does not fit a
  // 32-bit int. Each one fits int32_t, so the cast below keeps its value.
  for (int64_t n : {-2147483648ll, -1000000ll, -1ll, 0ll, 1ll, 5ll, 8ll, 9ll, 255ll, 2147483647ll}) {
    m.i1 = int32_t(n);
    EXPECT_EQ(checkNetMsg(m).ok(), n >= 1 && n <= 8) << n;
  }
}

// Notices from a peer or a game server are frames too and pass the same check; any other magic does not.
TEST(NetFrame, NoticeFramesAreTakenAndMarked) {
  TNetMsg m = initNetMsg();
  m.s = "Text";
  m.sht = "Titel";
  for (uint32_t magic : {MAGICNOTICEBOX, MAGICNOTICEJOINED, MAGICNOTICELOG}) {
    m.magic = magic;
    TNetMsg got;
    ASSERT_TRUE(receiveNetMsg(bytesof(m), 1, got).ok());
    EXPECT_TRUE(isNotice(got));
  }
  // bytesof expects the encoder to write this magic without complaint; the refusal comes only on
  // receiving.
  m.magic = 12341;
  TNetMsg got;
  EXPECT_EQ(receiveNetMsg(bytesof(m), 1, got).fault, nfMagic);
  EXPECT_FALSE(isNotice(initNetMsg()));
}
