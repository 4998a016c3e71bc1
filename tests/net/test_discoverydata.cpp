// The discovery's datagrams: what a machine takes as a query, as an answer, and what it ignores.
#include <gtest/gtest.h>

#include <random>

#include "net/discoverydata.h"

using namespace net;

namespace {

// A view made from a literal ends at its first zero byte, so data that contains one has to come in
// as a std::string.
std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

} // namespace

TEST(DiscoveryData, BuiltDatagrams) {
  EXPECT_EQ(queryDatagram("rummy"), bytes("\x05rummy"));
  // A query carries at most five letters of the game's code, so the length byte is 5 here as well.
  EXPECT_EQ(queryDatagram("ginrummy"), bytes("\x05ginru"));
  // The length has to fit one byte: of 300 characters 255 are kept, which makes 256 bytes with the
  // length in front.
  const std::string rules(300, '7');
  const std::vector<uint8_t> a = answerDatagram(rules);
  ASSERT_EQ(a.size(), 256u);
  EXPECT_EQ(a[0], 255);
  EXPECT_EQ(answerDatagram(""), bytes(std::string(1, '\0')));
}

TEST(DiscoveryData, WhatADatagramIs) {
  const std::string answer = std::string("\x21") + std::string(33, '4');
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    TDatagramKind kind;
  };
  // The length byte decides first: 5 can be a query, 21 and more an answer, and 4, 6 and 20 are
  // neither. Then the bytes it promises must be there, while surplus ones are left out of the
  // text.
  const Case cases[] = {
      {"the own game's query", bytes("\x05rummy"), dgQuery},
      {"another game's query", bytes("\x05skata"), dgIgnored},
      {"an answer", bytes(answer), dgAnswer},
      {"an answer of 21 characters", bytes(std::string("\x15") + std::string(21, 'a')), dgAnswer},
      {"a length of 20", bytes(std::string("\x14") + std::string(20, 'a')), dgIgnored},
      {"a length of 6", bytes("\x06rummyx"), dgIgnored},
      {"a length of 4", bytes("\x04rumm"), dgIgnored},
      {"a length beyond the bytes", bytes(std::string("\x21") + std::string(32, '4')), dgIgnored},
      {"a query cut short", bytes("\x05rumm"), dgIgnored},
      {"nothing", {}, dgIgnored},
      {"a length byte alone", {0}, dgIgnored},
      {"bytes after the text", bytes("\x05rummy!!"), dgQuery},
  };
  for (const Case& c : cases) {
    const TDatagram d = readDatagram(c.data, "rummy");
    EXPECT_EQ(d.kind, c.kind) << c.what;
    if (d.kind != dgIgnored) {
      EXPECT_EQ(d.text.size(), size_t(c.data[0])) << c.what;
    }
  }
}

TEST(DiscoveryData, RandomDatagramsStayInTheirBytes) {
  std::mt19937 rnd(11);
  for (int i = 0; i < 20000; ++i) {
    std::vector<uint8_t> d(rnd() % 300);
    for (uint8_t& b : d) b = uint8_t(rnd());
    // Makes every third length fit its data closely: 100 bytes get 99, 98 or 97. Purely random
    // lengths would often claim more than is there.
    if (!d.empty() && i % 3 == 0) d[0] = uint8_t(d.size() - 1 - rnd() % 3);
    const TDatagram r = readDatagram(d, "rummy");
    if (r.kind != dgIgnored) {
      // Has to stop the test on failure, because the range built next would run past the end of
      // the data.
      ASSERT_LE(r.text.size() + 1, d.size());
      EXPECT_EQ(r.text, std::string(d.begin() + 1, d.begin() + 1 + d[0]));
    }
  }
}
