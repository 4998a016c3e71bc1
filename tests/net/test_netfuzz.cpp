#include <gtest/gtest.h>

#include <random>

#include "net/netfuzz.h"
#include "netframes.h"

using namespace net;

// Random bytes and damaged frames from a seeded generator: nothing crashes, nothing unchecked is taken.
TEST(NetFuzz, RandomAndMutatedFramesAreSurvived) {
  std::mt19937 rnd(20261227);
  std::vector<TNetBytes> valid;
  for (const auto& f : nettest::everymessage()) {
    TNetBytes b;
    ASSERT_TRUE(encodeNetMsg(f.msg, b).ok());
    valid.push_back(b);
  }
  int taken = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes;
    if (round % 3 == 0) {
      bytes.resize(rnd() % (3 * NETMSGSIZE));
      for (uint8_t& c : bytes) c = uint8_t(rnd());
    } else {
      const TNetBytes& base = valid[rnd() % valid.size()];
      bytes.assign(base.begin(), base.end());
      for (int flips = 1 + int(rnd() % 4); flips > 0; --flips) bytes[rnd() % NETMSGSIZE] = uint8_t(rnd());
    }
    const int got = fuzzNetBytes(bytes.data(), bytes.size());
    taken += got;
    refused += int(bytes.size() / NETMSGSIZE) - got;
  }
  // Both ways were walked: mutations that keep a frame sound and ones that break it.
  EXPECT_GT(taken, 100);
  EXPECT_GT(refused, 100);
  for (const TNetBytes& b : valid) EXPECT_EQ(fuzzNetBytes(b.data(), b.size()), 1);
}
