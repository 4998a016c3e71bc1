/*
 * Checks the poker hand evaluator and what builds on it: comparison, hand names and the table of
 * preflop chances. Card text becomes a THand64 through cards(), pkEvalHand turns that into a
 * class, keys and kickers, and the tests check these or pass the result on to pkCompareHands or
 * pkHandName. Names need their word tables filled first, which a fixture does before each test.
 * The preflop tests load a table file from a temporary directory or the installed one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "games/casino/pokereval.h"

using namespace cardtable;
using namespace games;

namespace {

// "As Kh 2c Td": rank 2..9, T, J, Q, K, A and suit c, s, h, d.
THand64 cards(const std::string& text) {
  // Rank codes are not in order of strength: Seven is 1, Ten comes after King as 7, Ace is 8 and
  // Two is 9. The keys expected from the evaluator use another scale, from Two = 9 up to Ace = 21,
  // so a King is code 6 here but key 20.
  static const std::map<char, int> RANK = {{'7', 1}, {'8', 2}, {'9', 3}, {'J', 4}, {'Q', 5}, {'K', 6}, {'T', 7},
                                           {'A', 8}, {'2', 9}, {'3', 10}, {'4', 11}, {'5', 12}, {'6', 13}};
  static const std::map<char, int> SUIT = {{'c', 1}, {'s', 2}, {'h', 3}, {'d', 4}};
  // A letter outside the two maps makes at() throw, so a mistyped case fails its test and does not
  // pass as some other card.
  THand64 h;
  std::istringstream in(text);
  std::string c;
  while (in >> c) hand64addk(h, makecard(RANK.at(c[0]), SUIT.at(c[1])));
  return h;
}

std::string cardtext(const THand64& h) {
  static const char RANKS[] = "?789JQKTA23456";
  static const char SUITS[] = "?cshd";
  std::string s;
  for (int32_t i = 1; i <= h.anz; ++i) s += std::string(s.empty() ? "" : " ") + RANKS[h.k[i].t] + SUITS[h.k[i].f];
  return s;
}

struct EvalCase {
  const char* cards;
  uint8_t handclass;
  int32_t key1, key2;
  // Slots without a kicker must be 0, as the whole array is compared.
  std::array<int32_t, 5> kickers;
};

TEST(PokerEval, ClassesKeysAndKickers) {
  // An Ace-low straight has the Ace in key1 and the Five in key2 (21, 12), which tells it from an
  // Ace-high one with 21, 20. With two triples the lower one serves as the pair: Kings and Twos
  // give 20 and 9. A third pair is just a kicker, so Aces, Kings and Queens give 21, 20 and kicker
  // 19.
  const EvalCase cases[] = {
      {"Ah Kh Qh Jh Th", pkRoyalFlush, 21, 20, {19, 18, 17, 0, 0}},
      {"Kh Qh Jh Th 9h", pkStraightFlush, 20, 19, {18, 17, 16, 0, 0}},
      {"5c 4d 3h 2s Ac", pkStraight, 21, 12, {10, 9, 21, 0, 0}},
      {"6c 5d 4h 3s 2c Ad", pkStraight, 13, 12, {11, 10, 9, 0, 0}},
      {"Ac Ah 5h 4h 3h 2h Kd", pkStraightFlush, 21, 12, {10, 9, 21, 0, 0}},
      {"8c 7d 6h 5s 4c 4d 4h", pkStraight, 15, 14, {13, 12, 11, 0, 0}},
      // The suit's partner of the first card is the list's last card: still a Flush.
      {"As Kh Qh Jh 9h 4h 2s", pkFlush, 20, 19, {18, 16, 11, 0, 0}},
      {"Ah 2h 3h 4h 9h Kh 7h", pkFlush, 21, 20, {16, 14, 11, 0, 0}},
      {"9c 9d 9h 9s Ac Kd Kh", pkFourOfAKind, 16, 0, {21, 0, 0, 0, 0}},
      {"Kc Kd Kh 2c 2d 2h As", pkFullHouse, 20, 9, {0, 0, 0, 0, 0}},
      {"5c 5d 5h 9c 9d 9h 2s", pkFullHouse, 16, 12, {0, 0, 0, 0, 0}},
      {"Qc Qd Qh 8s 5c 3d 2h", pkThreeOfAKind, 19, 0, {15, 12, 0, 0, 0}},
      {"Ah Ad Kc Kd Qs Qh 2c", pkTwoPairs, 21, 20, {19, 0, 0, 0, 0}},
      {"Jc Jd 9h 7s 5c 3d 2h", pkPair, 18, 0, {16, 14, 12, 0, 0}},
      {"7c 2d", pkHighCard, 14, 0, {9, 0, 0, 0, 0}},
      {"Ac Jd 9h 7s 5c 3d 2h", pkHighCard, 21, 0, {18, 16, 14, 12, 0}},
  };
  for (const auto& c : cases) {
    const TPokerHand h = pkEvalHand(cards(c.cards), false);
    EXPECT_EQ(h.handclass, c.handclass) << c.cards;
    EXPECT_EQ(h.value, c.handclass) << c.cards;
    EXPECT_EQ(h.key1, c.key1) << c.cards;
    EXPECT_EQ(h.key2, c.key2) << c.cards;
    EXPECT_EQ(h.kickers, c.kickers) << c.cards;
  }
}

// The order of the chosen cards is checked too, since they are compared as text: grouped ranks
// first, then the rest downwards, with the Ace of a low straight last. Where both Ac and Ah are
// dealt, the Ah must be picked or the straight flush would be broken.
TEST(PokerEval, UsedCardsAreTheBestFive) {
  const std::pair<const char*, const char*> cases[] = {
      {"As Kh Qh Jh 9h 4h 2s", "Kh Qh Jh 9h 4h"},
      {"Kc Kd Kh 2c 2d 2h As", "Kc Kd Kh 2c 2d"},
      {"Jc 3d 9h Jd 5c 7s 2h", "Jc Jd 9h 7s 5c"},
      {"2s Ac 4d 3h 5c 9h Kd", "5c 4d 3h 2s Ac"},
      {"Ac Ah 5h 4h 3h 2h Kd", "5h 4h 3h 2h Ah"},
      {"4c 4d Kh 4h 4s 2c Ad", "4c 4d 4h 4s Ad"},
  };
  for (const auto& [in, used] : cases) EXPECT_EQ(cardtext(pkEvalHand(cards(in), true).cards), used) << in;
}

// The result is 1 if the first hand wins, 2 if the second does and 0 for a tie. Within a class the
// keys decide, then the kickers: Ace high with 20, 16, 14, 12 beats 20, 16, 14, 11 at the last
// one.
TEST(PokerEval, ComparisonDecidesByKickersAndLowStraight) {
  struct Case {
    const char *a, *b;
    int32_t result;
  };
  const Case cases[] = {
      {"5c 4d 3h 2s Ac", "6c 5d 4h 3s 2c", 2},            // the Ace-low straight is the lowest
      {"Ah Ad Kc 7s 5d", "Ac As Qc Js 9d", 1},            // same pair, first kicker
      {"Ah Ad Kc Kd 9s", "As Ac Ks Kh 8d", 1},            // same two pairs, kicker
      {"Ah Kd 9c 7s 5c", "Ah Kd 9c 7s 4c", 1},            // the fifth card of a high card
      {"Ah Jh 9h 6h 3h", "Ad Jd 9d 6d 2d", 1},            // the fifth card of a flush
      {"Ah Kd Qc Js Tc 2h 3d", "Ah Kd Qc Js Tc 4h 5d", 0}, // the board plays
      {"Qc Qd Qh 2s 2c", "Jc Jd Jh As Ac", 1},            // full houses by their triple
      {"2c 3d 4h 5s 7c", "As Kc Qd Jh 9s", 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pkCompareHands(pkEvalHand(cards(c.a), false), pkEvalHand(cards(c.b), false)), c.result)
        << c.a << " / " << c.b;
}

class PokerNames : public ::testing::Test {
protected:
  void SetUp() override {
    // A key without an entry comes back unchanged, so a missing word would show up in the name as
    // its key. English words such as Kings are not in this map, so they do not come from this
    // lookup.
    fillnametables([](const std::string& key) {
      static const std::map<std::string, std::string> words = {
          {"f_plural_könig", "Könige"}, {"f_plural_6", "Sechsen"}, {"f_plural_10", "Zehnen"},
          {"f_franz_as", "Ass"}};
      const auto w = words.find(key);
      return w == words.end() ? key : w->second;
    });
  }
  static std::string text(const std::string& key) {
    static const std::map<std::string, std::string> names = {
        {"f_poker_en_fullhouse", "Full House"}, {"f_poker_de_straight", "Straße"},
        {"f_poker_en_straight", "Straight"},    {"f_poker_en_pair", "Pair"},
        {"f_poker_de_fullhouse", "Full House"}, {"f_poker_en_highcard", "High Card"},
        {"f_poker_de_pair", "Paar"},            {"f_poker_de_straightflush", "Straight Flush"}};
    return names.at(key);
  }
};

// The short form abbreviates ranks, with Ten as T in English and 10 in German; the full form
// spells them out, plural for grouped cards and singular for a high card. The Ace-low straight is
// shown as 5 in both forms, although its key1 is the Ace.
TEST_F(PokerNames, FormatsAndRankWords) {
  struct Case {
    const char* cards;
    bool german;
    int32_t format;
    const char* name;
  };
  const Case cases[] = {
      {"Kc Kd Kh 6c 6d", false, pkNameShort, "Full House (K,S)"},
      {"Kc Kd Kh 6c 6d", false, pkNameFull, "?Full House (Kings,Sixes)"},
      {"Kc Kd Kh 6c 6d", true, pkNameFull, "?Full House (Könige,Sechsen)"},
      {"Kc Kd Kh 6c 6d", false, pkNameOnly, "Full House"},
      {"5c 4d 3h 2s Ac", true, pkNameFull, "?Straße (5)"},
      {"5c 4d 3h 2s Ac", false, pkNameShort, "Straight (5)"},
      {"Tc Td 3h 2s Ac", false, pkNameShort, "Pair (T)"},
      {"Tc Td 3h 2s Ac", true, pkNameFull, "?Paar (Zehnen)"},
      {"Th 9h 8h 7h 6h", true, pkNameShort, "Straight Flush (10)"},
      {"Ac Td 3h 2s 5c", false, pkNameFull, "?High Card (Ace)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pkHandName(pkEvalHand(cards(c.cards), false), c.german, c.format, text), c.name) << c.cards;
}

TEST(PokerNamesTable, EveryClassHasBothTermsInTheTextTable) {
  std::ifstream f(std::string(DEZOD_DATA_DIR) + "/local/fragments.txt", std::ios::binary);
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration. If the file cannot be opened, the string is empty and every search below fails.
  const std::string table((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The hash sign ends the key, so f_poker_en_straight is not found inside
  // f_poker_en_straightflush.
  for (uint8_t c = pkHighCard; c <= pkRoyalFlush; ++c)
    for (bool german : {false, true}) EXPECT_NE(table.find(pkClassKey(c, german) + "#"), std::string::npos) << int(c);
}

class PokerPfp : public ::testing::Test {
protected:
  // The process id keeps test processes running at the same time out of each other's directory.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pokerpfp_" + std::to_string(getpid()));
  std::vector<std::string> reports;
  std::function<void(const std::string&)> report = [this](const std::string& m) { reports.push_back(m); };
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(size_t size, uint8_t fill) {
    std::ofstream(dir / "pfp.txt", std::ios::binary) << std::string(size, char(fill));
  }
};

TEST_F(PokerPfp, MissingOrWronglySizedFileIsReportedAndAbsent) {
  EXPECT_FALSE(pkLoadPfp(dir.string(), report));
  for (size_t size : {size_t(0), PFPSIZE - 1, PFPSIZE + 1}) {
    write(size, 7);
    EXPECT_FALSE(pkLoadPfp(dir.string(), report)) << size;
  }
  EXPECT_EQ(reports.size(), 4u);
  EXPECT_FALSE(pkPreflopChance(std::nullopt, makecard(8, 1), makecard(8, 2), 2));
}

TEST_F(PokerPfp, LookupReadsTheByteOfRanksSuitAndOpponents) {
  write(PFPSIZE, 0);
  auto table = pkLoadPfp(dir.string(), report);
  ASSERT_TRUE(table);
  EXPECT_TRUE(reports.empty());
  // Ace (row 13) and Two (row 1), suited, three opponents.
  (*table)[((13 - 1) * 13 + (1 - 1)) * 12 + 6 + 2] = 255;
  // The byte set above lies at (12 * 13 + 0) * 12 + 6 + 2 = 1880. Four players mean three
  // opponents, hence the last term 2, and 255 reads as exactly 1. The same ranks in two suits use
  // a different byte, which is still 0.
  EXPECT_EQ(pkPreflopChance(table, makecard(8, 3), makecard(9, 3), 4), 1.0f);
  EXPECT_EQ(pkPreflopChance(table, makecard(8, 3), makecard(9, 2), 4), 0.0f);
  // Eight players would be seven opponents, one more than the six bytes kept for each suit case,
  // and rank 14 is outside the table. Both give no value.
  EXPECT_FALSE(pkPreflopChance(table, makecard(8, 3), makecard(9, 3), 8));
  EXPECT_FALSE(pkPreflopChance(table, makecard(14, 3), makecard(9, 3), 3));
}

TEST(PokerPfpData, InstalledTableRanksHoleCardsSensibly) {
  std::vector<std::string> reports;
  const auto table = pkLoadPfp(DEZOD_DATA_DIR, [&](const std::string& m) { reports.push_back(m); });
  ASSERT_TRUE(table);
  const TCard aa[] = {makecard(8, 1), makecard(8, 2)}, seventwo[] = {makecard(1, 1), makecard(9, 2)};
  const TCard aks[] = {makecard(8, 1), makecard(6, 1)}, ako[] = {makecard(8, 1), makecard(6, 2)};
  float suited = 0, offsuit = 0;
  for (int players = 2; players <= 7; ++players) {
    const float pair = *pkPreflopChance(table, aa[0], aa[1], players);
    EXPECT_GT(pair, *pkPreflopChance(table, seventwo[0], seventwo[1], players)) << players;
    if (players > 2) {
      EXPECT_LT(pair, *pkPreflopChance(table, aa[0], aa[1], players - 1));
    }
    // Suited and unsuited Ace-King are summed over all table sizes, so the check holds for the
    // whole and not for each size.
    suited += *pkPreflopChance(table, aks[0], aks[1], players);
    offsuit += *pkPreflopChance(table, ako[0], ako[1], players);
  }
  EXPECT_GT(suited, offsuit);
  // Two Aces win about 85 % against one hand.
  EXPECT_NEAR(*pkPreflopChance(table, aa[0], aa[1], 2), 0.85f, 0.02f);
  EXPECT_EQ(pkPreflopChance(table, aa[0], aa[1], 3), pkPreflopChance(table, aa[1], aa[0], 3));
}

} // namespace
