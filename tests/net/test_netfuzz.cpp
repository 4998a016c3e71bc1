#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "net/netfuzz.h"
#include "netframes.h"

using namespace net;

namespace {

// One sound frame of every message kind.
std::vector<TNetBytes> validframes() {
  std::vector<TNetBytes> valid;
  for (const auto& f : nettest::everymessage()) {
    TNetBytes b;
    EXPECT_TRUE(encodeNetMsg(f.msg, b).ok());
    valid.push_back(b);
  }
  return valid;
}

} // namespace

// Random bytes and damaged frames from a seeded generator: nothing crashes, nothing unchecked is taken.
TEST(NetFuzz, RandomAndMutatedFramesAreSurvived) {
  std::mt19937 rnd(20261227);
  const std::vector<TNetBytes> valid = validframes();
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

namespace {

// A selector byte and a frame: a sound frame of every kind, or one with a few bytes changed.
std::vector<uint8_t> sessioninput(std::mt19937& rnd, const std::vector<TNetBytes>& valid, int frames) {
  std::vector<uint8_t> in;
  for (int i = 0; i < frames; ++i) {
    in.push_back(uint8_t(rnd()));
    TNetBytes b = valid[rnd() % valid.size()];
    if (rnd() % 4 != 0)
      for (int flips = 1 + int(rnd() % 6); flips > 0; --flips) b[rnd() % NETMSGSIZE] = uint8_t(rnd());
    in.insert(in.end(), b.begin(), b.end());
  }
  return in;
}

} // namespace

// Frames from a seated client, from a connection without a seat and from the host: the sessions
// stay whole, take what is sound and still answer afterwards. DEZOD_NETFUZZ_ROUNDS runs longer.
TEST(NetFuzz, SessionsSurviveRandomAndMutatedFrames) {
  std::mt19937 rnd(4242);
  const std::vector<TNetBytes> valid = validframes();
  const char* rounds = std::getenv("DEZOD_NETFUZZ_ROUNDS");
  const int n = rounds ? std::atoi(rounds) : 300;
  int taken = 0;
  for (int round = 0; round < n; ++round) {
    const std::vector<uint8_t> in = sessioninput(rnd, valid, 1 + int(rnd() % 40));
    taken += fuzzNetSession(in.data(), in.size());
    std::vector<uint8_t> noise(rnd() % 2000);
    for (uint8_t& c : noise) c = uint8_t(rnd());
    taken += fuzzNetSession(noise.data(), noise.size());
  }
  EXPECT_GT(taken, n);
}
