/*
 * Checks the byte layout of a saved Romme state and its reader's refusal of bad blocks. One sample
 * state with telling values is written out, probed at fixed offsets, then read back and written
 * again. The second test damages copies of that same block and expects the target state to stay
 * untouched.
 */
#include <gtest/gtest.h>

#include "games/rummy/rommestate.h"
#include "support/rummycards.h"

using namespace games;
using namespace rummytest;

namespace {

// Each byte is widened to unsigned before shifting, so a set top bit cannot overflow a signed int;
// at + 3 must lie inside the vector.
int32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

TRommeState sample() {
  TRommeState s;
  s.firstdealer = 3;
  s.posscore = 0;
  s.roundslimit = 12;
  s.pointslimit = -7;
  s.layoffgin = 1;
  s.selmeld = hand("5h X 7h");
  s.selmeld.k[1].pos = 253;
  s.selmeld.owner = 4;
  s.selmeld.seatgroups[17] = 9;
  s.kiplanned[6][166] = 1;
  s.kiplanned[2][1] = 1;
  s.deadwoodhand = hand("Kd 2c");
  s.discardcache[1] = -1;
  s.discardcache[166] = 31;
  s.cachecount = 11;
  s.knocklimit = 2;
  s.layoffcards = hand("9s");
  s.cfdiscardx = card("Qs");
  s.cfdiscardx.pos = 14;
  s.wentout = 5;
  s.turnstart = 14;
  return s;
}

TEST(RommeState, BytesInStoredOrderAndBack) {
  const TRommeState s = sample();
  const std::vector<uint8_t> b = rommestatewrite(s);
  // Stops the test here on a wrong size, since the indexing below is unchecked.
  ASSERT_EQ(b.size(), size_t(ROMMESTATEBYTES));
  // Fixed places that saved games rely on.
  EXPECT_EQ(le32(b, 0), 3);
  EXPECT_EQ(b[8], 0) << "posscore";
  EXPECT_EQ(le32(b, 9), 12) << "roundslimit";
  EXPECT_EQ(le32(b, 13), -7) << "pointslimit";
  EXPECT_EQ(b[39], 1) << "layoffgin";
  EXPECT_EQ(b[40], rkFive) << "selmeld's first card";
  EXPECT_EQ(b[42] | b[43] << 8, 253) << "its pos";
  EXPECT_EQ(b[40 + 664], 3) << "selmeld's count";
  EXPECT_EQ(b[40 + 754], 4) << "selmeld's owner";
  EXPECT_EQ(b[40 + 793], 9) << "selmeld's last seat byte";
  // Entries take two bytes and rows start at seat 1, place 1: seat 2 begins 332 bytes in, and seat
  // 6, place 166 sits at 5 * 332 + 165 * 2 = 1990.
  EXPECT_EQ(b[834 + 2 * 166], 1) << "kiplanned of seat 2, place 1";
  EXPECT_EQ(b[834 + 1990], 1) << "kiplanned of seat 6, place 166";
  EXPECT_EQ(le32(b, 4292 - 4), 31) << "discardcache 166";
  EXPECT_EQ(le32(b, 4295), 2) << "knocklimit";
  EXPECT_EQ(b[5101], rkQueen) << "cfdiscardx";
  EXPECT_EQ(le32(b, 5105), 5) << "wentout";
  EXPECT_EQ(le32(b, 5121), 14) << "turnstart";

  TRommeState r;
  ASSERT_TRUE(rommestateread(b.data(), b.size(), r));
  // Comparing the rewritten bytes covers every stored field without comparing members one by one.
  EXPECT_EQ(rommestatewrite(r), b);
  EXPECT_EQ(show(r.selmeld), "5h X 7h");
  EXPECT_EQ(r.cfdiscardx.pos, 14);
  EXPECT_EQ(r.discardcache[1], -1);
}

TEST(RommeState, ShortOrDamagedBlocksAreRefused) {
  std::vector<uint8_t> b = rommestatewrite(sample());
  TRommeState r;
  // A marker unlike the sample's 5, so a partly applied read would show.
  r.wentout = 77;
  EXPECT_FALSE(rommestateread(b.data(), b.size() - 1, r));
  EXPECT_FALSE(rommestateread(nullptr, 0, r));
  std::vector<uint8_t> bad = b;
  bad[40 + 664] = 0xff; // selmeld count -1
  bad[40 + 665] = 0xff;
  EXPECT_FALSE(rommestateread(bad.data(), bad.size(), r));
  // Starts from the intact block again, so the cache count is the only damage.
  bad = b;
  bad[4292] = 200; // cachecount
  EXPECT_FALSE(rommestateread(bad.data(), bad.size(), r));
  EXPECT_EQ(r.wentout, 77) << "a refused block changes nothing";
}

} // namespace
