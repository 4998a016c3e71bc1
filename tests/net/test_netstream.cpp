#include <gtest/gtest.h>

#include <random>

#include "net/netstream.h"

using namespace net;

namespace {

// Frames told apart by every byte.
std::vector<TNetBytes> numberedframes(int count) {
  std::vector<TNetBytes> frames(count);
  for (int f = 0; f < count; ++f)
    for (int i = 0; i < NETMSGSIZE; ++i) frames[f][i] = uint8_t(f * 31 + i * 7);
  return frames;
}

std::vector<uint8_t> joined(const std::vector<TNetBytes>& frames) {
  std::vector<uint8_t> all;
  for (const TNetBytes& f : frames) all.insert(all.end(), f.begin(), f.end());
  return all;
}

} // namespace

// 300 bytes at once: one frame, 56 held; 188 more complete the second.
TEST(NetReassembler, OneFrameAtATimeTheRestHeld) {
  const auto frames = numberedframes(2);
  const auto bytes = joined(frames);
  TNetReassembler r;
  const std::span<const uint8_t> first(bytes.data(), 300);
  EXPECT_EQ(r.feed(first), 244u);
  EXPECT_EQ(r.frame(), frames[0]);
  EXPECT_FALSE(r.frame());
  EXPECT_EQ(r.feed(first.subspan(244)), 56u);
  EXPECT_EQ(r.held(), 56);
  EXPECT_FALSE(r.frame());
  EXPECT_EQ(r.feed(std::span(bytes).subspan(300)), 188u);
  EXPECT_EQ(r.frame(), frames[1]);
  EXPECT_EQ(r.held(), 0);
}

// However the stream is cut, the frames come out whole and in order.
TEST(NetReassembler, RandomCutsKeepFramesAndOrder) {
  const auto frames = numberedframes(60);
  auto bytes = joined(frames);
  bytes.insert(bytes.end(), 100, uint8_t(0xAA)); // the start of a frame still on its way
  std::mt19937 rnd(4711);
  for (int round = 0; round < 50; ++round) {
    TNetReassembler r;
    std::vector<TNetBytes> got;
    for (size_t at = 0; at < bytes.size();) {
      const size_t n = std::min(bytes.size() - at, size_t(std::uniform_int_distribution<int>(0, 600)(rnd)));
      for (const TNetBytes& f : r.feedall(std::span(bytes).subspan(at, n))) got.push_back(f);
      at += n;
    }
    ASSERT_EQ(got, frames) << "round " << round;
    EXPECT_EQ(r.held(), 100);
  }
}

// A send that takes part of the bytes leaves the rest in place: the peer gets the same stream.
TEST(NetOutbox, PartialSendsKeepTheStream) {
  const auto frames = numberedframes(9);
  std::mt19937 rnd(99);
  TNetOutbox out;
  std::vector<uint8_t> wire;
  uint32_t now = 1000;
  size_t queued = 0;
  while (wire.size() < frames.size() * NETMSGSIZE) {
    if (queued < frames.size() && rnd() % 3 == 0) out.queue(frames[queued++], now);
    const auto pending = out.pending();
    const size_t n = std::min(pending.size(), size_t(rnd() % 300));
    wire.insert(wire.end(), pending.begin(), pending.begin() + std::ptrdiff_t(n));
    out.sent(n, now += 10);
  }
  EXPECT_EQ(wire, joined(frames));
  EXPECT_EQ(out.waiting(), 0u);
}

// Bytes that have not moved for 5000 ms give the connection up; any progress restarts the wait.
TEST(NetOutbox, StallsAfterFiveSecondsWithoutProgress) {
  TNetOutbox out;
  EXPECT_FALSE(out.stalled(100000));
  out.queue(numberedframes(1)[0], 1000);
  EXPECT_FALSE(out.stalled(5999));
  EXPECT_TRUE(out.stalled(6000));
  out.sent(1, 5000);
  EXPECT_FALSE(out.stalled(9999));
  EXPECT_TRUE(out.stalled(10000));
  out.sent(0, 9000); // nothing taken: no progress
  EXPECT_TRUE(out.stalled(10000));
  out.sent(NETMSGSIZE, 10000);
  EXPECT_FALSE(out.stalled(50000));
  EXPECT_EQ(out.waiting(), 0u);
}
