// The Mau Mau and Schwimmen regions of the game state as saved games hold them: each field
// little-endian at its fixed place, and back.
#include <gtest/gtest.h>

#include "games/rummy/maumaustate.h"
#include "games/rummy/schwimmenstate.h"
#include "games/rummy/statebytes.h"
#include "platform/sysutils.h"

using namespace games;

namespace {

// Reads the bytes without the code under test, so a mistake shared by store and load still shows.
// Each byte is widened to unsigned before the shift, which keeps a high top byte from overflowing
// a signed int; FB FF FF FF comes back as -5.
template <size_t N>
int32_t le32(const std::array<uint8_t, N>& b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

} // namespace

TEST(StateBytes, MauMauFieldsLieAtTheirPlaces) {
  TMauMauState s;
  // 258 is 0x0102, so its two bytes differ and a swapped order would be noticed.
  s.effectcard = {4, 3, 258};
  s.wishsuit = 2;
  s.pending = -5;
  s.specialrank[msPlayAgain] = MAUMAUNORANK;
  s.pointslimit = 1500;
  s.saidmau[6] = 1;
  s.upcardasked = 1;
  cardtable::TMauMauRegion r;
  maumauStoreState(r, s);
  EXPECT_EQ(r.bytes[0], 4);
  EXPECT_EQ(r.bytes[1], 3);
  EXPECT_EQ(r.bytes[2] | r.bytes[3] << 8, 258) << "the card's place";
  EXPECT_EQ(r.wishedsuit(), 2) << "the table reads the wish here";
  EXPECT_EQ(le32(r.bytes, 12), -5) << "pending";
  EXPECT_EQ(le32(r.bytes, 40), -1) << "the play-again card's rank";
  // Offset 61 is not a multiple of four: the fields are packed without padding, so they have to be
  // read byte by byte and not through an int pointer.
  EXPECT_EQ(le32(r.bytes, 61), 1500) << "pointslimit";
  EXPECT_EQ(r.bytes[76], 1) << "seat 6 said Mau";
  EXPECT_EQ(r.bytes[79], 1) << "the last field";
  const TMauMauState back = maumauLoadState(r);
  EXPECT_EQ(back.effectcard.pos, 258);
  EXPECT_EQ(back.pending, -5);
  EXPECT_EQ(back.specialrank[msPlayAgain], MAUMAUNORANK);
  EXPECT_EQ(back.saidmau[6], 1);
}

TEST(StateBytes, SchwimmenFieldsLieAtTheirPlaces) {
  TSchwimmenState s;
  s.abgelegt = 3;
  s.firstdealer = 7;
  s.posscore = 0;
  s.roundslimit = 99999;
  s.geklopft = 1;
  s.stillrounds = -2;
  s.turns = 300;
  s.ki[0].give = -1;
  s.ki[6].hist3 = 123456;
  cardtable::TSchwimmenRegion r;
  schwimmenStoreState(r, s);
  EXPECT_EQ(r.insertpos(), 3) << "the table writes abgelegt here";
  EXPECT_EQ(le32(r.bytes, SWOPTIONS), 7);
  EXPECT_EQ(r.bytes[SWOPTIONS + 6], 0) << "posscore";
  EXPECT_EQ(le32(r.bytes, SWOPTIONS + 7), 99999);
  EXPECT_EQ(r.bytes[SWOPTIONS + 23], 1) << "geklopft";
  // The two bytes join to 65534, and only the cast to 16 bits turns that into -2.
  EXPECT_EQ(int16_t(r.bytes[SWOPTIONS + 24] | r.bytes[SWOPTIONS + 25] << 8), -2) << "stillrounds";
  EXPECT_EQ(r.bytes[SWOPTIONS + 26] | r.bytes[SWOPTIONS + 27] << 8, 300) << "turns";
  EXPECT_EQ(le32(r.bytes, SWKI), -1) << "seat 0's give";
  // The seats' records follow each other SWKIBYTES apart, so checking the first field of seat 0
  // and a late one of seat 6 pins both the start and the stride.
  EXPECT_EQ(le32(r.bytes, SWKI + 6 * SWKIBYTES + 36), 123456) << "seat 6's last history code";
  const TSchwimmenState back = schwimmenLoadState(r);
  EXPECT_EQ(back.abgelegt, 3);
  EXPECT_EQ(back.stillrounds, -2);
  EXPECT_EQ(back.turns, 300);
  EXPECT_EQ(back.ki[6].hist3, 123456);
}

TEST(StateBytes, AFieldPastTheBlockIsARangeError) {
  std::array<uint8_t, 5> block{};
  TStateWriter w(block.data(), block.size());
  w(int32_t(1));
  // Four of the five bytes are used, so a two-byte field no longer fits.
  EXPECT_THROW(w(int16_t(2)), platform::ERangeError);
  TStateReader r(block.data(), block.size());
  EXPECT_THROW(r.seek(6), platform::ERangeError);
  r.seek(4);
  uint8_t b = 0;
  // The last byte may still be read; the next read starts at the end and throws.
  r(b);
  int32_t v = 0;
  EXPECT_THROW(r(v), platform::ERangeError);
}

// A selector's caption counts by its leading digits; one without them, or an empty one, is the
// caller's "none", and a long run of digits stops after six.
TEST(StateBytes, ACaptionCountsByItsLeadingNumber) {
  constexpr int32_t NONE = 99999;
  const std::pair<const char*, int32_t> cases[] = {
      {"750 Punkte", 750}, {"1 Runde", 1}, {"12Punkte", 12}, {"Keine Grenze", NONE}, {"", NONE}, {" 5", NONE},
      {"12345678 Punkte", 123456}, {"0 Punkte", 0},
  };
  // Leading blanks are not skipped, so " 5" has no number, while "0 Punkte" is a real 0 and not
  // the fallback.
  for (const auto& [caption, n] : cases) EXPECT_EQ(captionnumber(caption, NONE), n) << caption;
  EXPECT_EQ(captionnumber("Keine Grenze", -1), -1);
}
