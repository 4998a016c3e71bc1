// The LAN discovery's listener thread and the main thread around it, under ThreadSanitizer: the
// datagrams cross through the locked queue in order while the main thread sends on the same socket,
// and starts and stops in between leave nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/discoverylistener.h"

namespace {

std::vector<uint8_t> numbered(int i) { return {uint8_t(i), uint8_t(i >> 8), 'q'}; }

// Takes until n datagrams came or two seconds passed.
std::vector<net::TUdpListener::TTaken> gather(net::TUdpListener& l, size_t n) {
  std::vector<net::TUdpListener::TTaken> got;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (got.size() < n && std::chrono::steady_clock::now() < until) {
    for (auto& t : l.take()) got.push_back(std::move(t));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return got;
}

} // namespace

TEST(UdpListenerThreads, DatagramsCrossToTheMainThreadInOrder) {
  net::TUdpListener l;
  std::string error;
  ASSERT_TRUE(l.start(0, error)) << error;
  EXPECT_FALSE(l.start(0, error)) << "started once only";
  constexpr int COUNT = 200;
  for (int i = 0; i < COUNT; ++i) {
    ASSERT_TRUE(l.socket().sendto(platform::IPV4LOOPBACK, l.socket().port(), numbered(i), error)) << error;
    if (i % 20 == 0) l.take(); // taking while the listener pushes
  }
  l.stop();
  ASSERT_TRUE(l.start(0, error)) << error;
  for (int i = 0; i < COUNT; ++i) l.socket().sendto(platform::IPV4LOOPBACK, l.socket().port(), numbered(i), error);
  const auto got = gather(l, COUNT);
  ASSERT_EQ(got.size(), size_t(COUNT));
  for (int i = 0; i < COUNT; ++i) {
    EXPECT_EQ(got[size_t(i)].bytes, numbered(i));
    EXPECT_EQ(got[size_t(i)].from, platform::IPV4LOOPBACK);
    EXPECT_EQ(got[size_t(i)].error, "");
  }
}

TEST(UdpListenerThreads, StartsAndStopsWhileDatagramsArrive) {
  platform::TUdpSocket sender;
  std::string error;
  ASSERT_TRUE(sender.open(0, error)) << error;
  for (int round = 0; round < 20; ++round) {
    net::TUdpListener l;
    ASSERT_TRUE(l.start(0, error)) << error;
    for (int i = 0; i < 10; ++i) sender.sendto(platform::IPV4LOOPBACK, l.socket().port(), numbered(i), error);
    if (round % 2) gather(l, 10);
    l.stop();
    EXPECT_TRUE(l.take().empty()) << "a stopped listener keeps nothing";
  }
}
