// The fallback search's host list and the name services under it, on names and addresses this
// machine knows without asking the network.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/discoveryhosts.h"
#include "platform/lannames.h"

using namespace net;

// The search goes outwards from the own address in 32 steps, the lower neighbour before the higher
// one. With one entry in front, step k lands at places 2k-1 and 2k.
TEST(DiscoveryHosts, NearbyAddressesNearestFirst) {
  THostList list = {"10.1.1.1"};
  // The counter runs on through the whole program, so the test compares it with its value before
  // the call.
  const uint32_t scans = scanCount();
  addNearbyIPs(list, "192.168.1.10");
  EXPECT_EQ(scanCount(), scans + 1);
  ASSERT_EQ(list.size(), 65u);
  EXPECT_EQ(list[0], "10.1.1.1") << "what was listed stays in front";
  const std::vector<std::string> first = {"192.168.1.9", "192.168.1.11", "192.168.1.8", "192.168.1.12"};
  EXPECT_EQ(std::vector<std::string>(list.begin() + 1, list.begin() + 5), first);
  // 10 - 9 = 1, then 10 - 10 wraps to 255.
  EXPECT_EQ(list[17], "192.168.1.1");
  EXPECT_EQ(list[18], "192.168.1.19");
  EXPECT_EQ(list[19], "192.168.1.255");
  EXPECT_EQ(list[20], "192.168.1.20");
  // Step 32, the last: 10 - 32 = -22, and 255 added gives 233.
  EXPECT_EQ(list[63], "192.168.1.233");
  EXPECT_EQ(list[64], "192.168.1.42");
  EXPECT_FALSE(listHas(list, "192.168.1.10")) << "never the own address";

  // Listed ones are not added again; high addresses wrap past 255.
  THostList high = {"192.168.1.251"};
  addNearbyIPs(high, "192.168.1.250");
  // One listed address plus 64 neighbours, less the .251 that was there already.
  EXPECT_EQ(high.size(), 64u);
  EXPECT_TRUE(listHas(high, "192.168.1.1")); // 250 + 6 - 255
  EXPECT_FALSE(listHas(high, "192.168.1.0"));
  EXPECT_FALSE(listHas(high, "192.168.1.256"));

  // An own address that is empty or has no dots gives nothing to count from, and the list stays as
  // it was.
  THostList none;
  addNearbyIPs(none, "");
  addNearbyIPs(none, "nodots");
  EXPECT_TRUE(none.empty());
}

// A bare system without /etc/hosts knows no name "localhost": the name checks need one.
static bool localhostknown() { return platform::hostToIP("localhost").has_value(); }

TEST(DiscoveryHosts, CleanedListHoldsAddresses) {
  // The leading backslashes are stripped before the name is looked up. The empty entry and the own
  // address go, and a name that does not resolve stays as text. Duplicates are kept, so localhost
  // appears twice in the result.
  THostList list = {"\\\\localhost", "", "10.0.0.5", "192.168.1.7", "localhost"};
  cleanHostList(list, "10.0.0.5");
  const std::string local = localhostknown() ? "127.0.0.1" : "localhost";
  const THostList want = {local, "192.168.1.7", local};
  EXPECT_EQ(list, want);
  EXPECT_TRUE(listHas(list, "192.168.1.7"));
  // An entry has to match as a whole; the beginning of a listed address does not count.
  EXPECT_FALSE(listHas(list, "192.168.1"));
}

TEST(DiscoveryHosts, NeighboursAreAddedOnce) {
  THostList list;
  if (!netNeighbours(list)) GTEST_SKIP() << "no neighbour table on this machine";
  EXPECT_TRUE(netNeighbours(list));
  THostList sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a second walk adds nothing listed";
  for (const std::string& ip : list) EXPECT_TRUE(platform::hostToIP(ip)) << ip;
}

TEST(DiscoveryHosts, NameServices) {
  if (localhostknown()) {
    EXPECT_EQ(platform::hostToIPText("localhost"), "127.0.0.1");
  }
  EXPECT_EQ(platform::hostToIPText(""), "");
  // The number has the first part of the address in its highest byte.
  EXPECT_EQ(platform::hostToIP("127.0.0.1"), std::optional<uint32_t>(0x7f000001));
  EXPECT_EQ(platform::hostToIP(""), std::nullopt);
  EXPECT_EQ(platform::ipToHostName("not an address"), "");
  if (localhostknown()) {
    EXPECT_NE(platform::ipToHostName("127.0.0.1"), "");
  }
  const std::string own = platform::getLocalIP();
  // A machine without a network may have no address to give, but the loopback is never passed off
  // as one.
  if (!own.empty()) {
    EXPECT_NE(own.substr(0, 4), "127.") << own;
  }
}

TEST(DiscoveryHosts, EchoOfTheLoopback) {
  int pumped = 0;
  const auto pump = [&] { ++pumped; };
  const platform::TEcho e = platform::pingHost("127.0.0.1", 1000, pump);
  // A missing right to send echoes is told apart from silence, so such a machine skips the test
  // instead of failing it.
  if (e == platform::TEcho::unavailable) GTEST_SKIP() << "this machine lets the program send no ICMP echo";
  EXPECT_EQ(e, platform::TEcho::reply);
  EXPECT_EQ(platform::pingHost("", 100, pump), platform::TEcho::noreply) << "a name that does not resolve";
}
