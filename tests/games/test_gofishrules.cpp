// Go Fish's rules as plain functions, the settings page, and the computer player's memory: what it
// learns from the table, whom it asks, and its side file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cardtable/tablestate.h"
#include "controller/savegame.h"
#include "games/casino/gofishflow.h"
#include "games/casino/gofishki.h"
#include "games/casino/gofishrules.h"
#include "games/casino/gofishstate.h"
#include "platform/files.h"
#include "support/testsupport.h"
#include "games/fishcards.h"

using namespace cardtable;
using namespace games;

using namespace fishcards;


// Books of four or of two: the first card in hand order whose rank is complete names the book.
TEST(GoFishRules, BooksAreFoundInHandOrder) {
  struct Case {
    const char* hand;
    int32_t size, rank;
    const char* book;
  } cases[] = {
      {"7c 7s 7h", GFBOOK, 0, ""},
      {"7c 8s 7s 7h 7d", GFBOOK, 1, "7c@1 7s@3 7h@4 7d@5"},
      {"Kc 2s 2c 2h Ks Kh 2d Kd", GFBOOK, 6, "Kc@1 Ks@5 Kh@6 Kd@8"},
      {"Qc 2s 2c Qh", GFPAIR, 5, "Qc@1 Qh@4"},
      {"3c 3s 3h", GFPAIR, 10, "3c@1 3s@2"},
      {"", GFPAIR, 0, ""},
  };
  for (const Case& c : cases) {
    THand book;
    EXPECT_EQ(gofishFindBook(hand(c.hand), c.size, book), c.rank) << c.hand;
    EXPECT_EQ(text(book), c.book) << c.hand;
  }
  EXPECT_EQ(gofishBooks(13, false), 3);
  EXPECT_EQ(gofishBooks(13, true), 6);
}

// An asked seat hands over every card of the rank: a computer's hand puts them last first.
TEST(GoFishRules, TheAskedSeatHandsOverEveryCardOfTheRank) {
  const THand h = hand("Ac 9h As 2d Ah");
  EXPECT_EQ(text(gofishRankCards(h, card("Ac").t)), "Ac@1 As@3 Ah@5");
  EXPECT_EQ(text(gofishRankCards(h, card("Kc").t)), "");
  EXPECT_EQ(text(gofishRankLast(h, card("Ac").t)), "9h 2d Ac As Ah");
  const TRankCounts n = gofishRankCounts(h);
  EXPECT_EQ(n[size_t(card("Ac").t)], 3);
  EXPECT_EQ(n[size_t(card("2c").t)], 1);
}

TEST(GoFishRules, SortKeysAndSeatOrder) {
  // Aces first, Twos last; within a rank Clubs, Diamonds, Hearts, Spades from the top key down.
  EXPECT_EQ(gofishSortKey(1, card("Ac").t), (30 - 21) * 4 + 4);
  EXPECT_EQ(gofishSortKey(2, card("2s").t), (30 - 9) * 4 + 1);
  EXPECT_EQ(gofishSortKey(3, 14), (30 - 22) * 4 + 2) << "the Joker";
  EXPECT_GT(gofishSortKey(1, card("2c").t), gofishSortKey(1, card("Ac").t));
  struct Case {
    int32_t seat, a;
    bool forward;
    int32_t order, players, want;
  } cases[] = {{1, 1, true, 1, 4, 2}, {4, 1, true, 1, 4, 1}, {1, 1, false, 1, 4, 4}, {1, 1, true, 2, 4, 4},
               {3, 5, true, 1, 4, 4}, {2, 2, false, 2, 3, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(gofishSeatFrom(c.seat, c.a, c.forward, c.order, c.players), c.want) << c.seat << " " << c.a;
}

// The page's rows as the rules read them.
TEST(GoFishRules, TheSettingsPageGivesTheRules) {
  struct Case {
    int32_t emptyentry, players;
    const char* dealt;
    int32_t wantdealt, wantdraw;
    bool wantends;
  } cases[] = {
      {geNoDraw, 4, "5 Karten", 5, 0, false},      {geDrawOne, 4, "7 Karten", 7, 1, false},
      {geDrawHand, 3, "9 Karten", 9, 9, false},    {geGameOver, 2, "6 Karten", 6, 0, true},
      {geDrawHand, 6, "9 Karten", 8, 8, false},
  };
  for (const Case& c : cases) {
    TGoFishPage page;
    page.playersentry = c.players - 1;
    page.emptyentry = c.emptyentry;
    page.dealtcaption = c.dealt;
    TGoFishState s;
    int32_t players = 0;
    gofishReadPage(page, s, players);
    EXPECT_EQ(players, c.players);
    EXPECT_EQ(s.dealt, c.wantdealt) << c.dealt;
    EXPECT_EQ(s.emptydraw, c.wantdraw) << c.emptyentry;
    EXPECT_EQ(s.endsempty != 0, c.wantends) << c.emptyentry;
  }
  TGoFishPage page;
  page.pairs = true;
  page.roundschosen = false;
  page.pointscaption = "20 Punkte";
  TGoFishState s;
  int32_t players = 0;
  gofishReadPage(page, s, players);
  EXPECT_EQ(s.booksize, GFPAIR);
  EXPECT_EQ(s.roundslimit, GFNOLIMIT);
  EXPECT_EQ(s.pointslimit, 20);
  EXPECT_EQ(gofishOptionNumber("Keine Grenze"), GFNOLIMIT);
  // With six players the fifth cards-per-seat entry is not offered.
  page.playersentry = 5;
  page.dealtentry = 5;
  EXPECT_EQ(gofishRefreshPage(page).dealtentry, 4);
  page.playersentry = 4;
  EXPECT_EQ(gofishRefreshPage(page).dealtentry, 5);
}

TEST(GoFishRules, TheRegionKeepsEveryFieldAtItsPlace) {
  TGoFishState s;
  s.dealt = 7, s.pairs = 1, s.booksize = GFPAIR, s.emptydraw = 7, s.askedseat = 3, s.askedrank = 8, s.asker = 2;
  s.bookrank = 8;
  s.book = hand("Ac As");
  s.book.k[1].pos = 4, s.book.k[2].pos = 6;
  TRegion<GOFISHREGIONBYTES> region;
  gofishStoreState(region, s);
  EXPECT_EQ(region.get<int32_t>(16), 7);
  EXPECT_EQ(region.get<int32_t>(73864 - 73032), 3) << "the asked seat";
  EXPECT_EQ(region.get<int16_t>(73880 - 73032 + 664), 2) << "the book's count";
  const TGoFishState back = gofishLoadState(region);
  EXPECT_EQ(text(back.book), "Ac@4 As@6");
  EXPECT_EQ(back.askedrank, 8);
  EXPECT_EQ(gofishStateFault(back, 4), "");
  EXPECT_NE(gofishStateFault(back, 2), "") << "seat 3 asked at a table of two";
  TGoFishState bad = back;
  bad.book.anz = 9;
  EXPECT_NE(gofishStateFault(bad, 4), "");
}

// ---- The computer player ----

namespace {

TFishView view(int32_t seat, const std::string& cards, std::array<int32_t, 7> counts, bool choosingseat = false) {
  TFishView v;
  v.seat = seat;
  v.players = 4;
  v.hand = hand(cards);
  v.handcounts = counts;
  v.handcounts[size_t(seat)] = v.hand.anz;
  v.choosingseat = choosingseat;
  return v;
}

} // namespace

// What the table shows goes into the memory: cards handed over count for the taker and against the
// giver, "go fish" clears the rank, and with the stock empty the seat is never asked for it again.
TEST(GoFishAI, TheMemoryFollowsWhatTheTableShows) {
  anzspieler = 4;
  spieler[GFSTOCK].anz = 5;
  TGoFishAI ai;
  const TCard ace = card("Ac");
  const int32_t r = ace.t;
  ai.karte_bewegt(3, GFMIDDLE, ace);
  ai.karte_bewegt(GFMIDDLE, 2, ace);
  ai.karte_bewegt(GFMIDDLE, 2, ace);
  EXPECT_EQ(ai.memory()[3][size_t(r)], -1);
  EXPECT_EQ(ai.memory()[2][size_t(r)], 2);
  ai.karte_bewegt(2, gofishPile(2), ace);
  EXPECT_EQ(ai.memory()[2][size_t(r)], 2) << "a laid book stays credited";
  ai.karte_bewegt(GFSTOCK, 4, ace);
  ai.karte_bewegt(104, 1, ace);
  EXPECT_EQ(ai.memory()[4][size_t(r)], 0) << "neither a draw nor a question shows a card";
  ai.karte_bewegt(2, 2, TCard{uint8_t(r), GFNOCARD, 0});
  EXPECT_EQ(ai.memory()[2][size_t(r)], 0);
  spieler[GFSTOCK].anz = 0;
  ai.karte_bewegt(3, 3, TCard{uint8_t(r), GFNOCARD, 0});
  EXPECT_EQ(ai.memory()[3][size_t(r)], GFNEVERASK);
  ai.karte_bewegt(-1, -1, TCard{});
  EXPECT_EQ(ai.memory(), TFishMemory{}) << "a new game forgets";
}

// The normal player asks the seat the memory credits with most cards of a rank it holds most of.
TEST(GoFishAI, TheNormalPlayerAsksWhereTheMemorySeesTheCards) {
  rndseed(3);
  TFishMemory m{};
  const int32_t king = card("Kc").t, two = card("2c").t;
  m[3][size_t(king)] = 2;
  TFishPlayer normal(1, true);
  for (int32_t round = 0; round < 20; ++round) {
    const TFishAsk a = normal.choose(m, view(1, "Kc Ks 2h", {0, 0, 5, 5, 5}));
    EXPECT_EQ(a.seat, 3);
    EXPECT_EQ(a.rank, king);
  }
  // A seat that said it holds none of the rank and the stock is empty is never asked for it.
  m = TFishMemory{};
  for (int32_t s = 2; s <= 4; ++s) m[size_t(s)][size_t(two)] = GFNEVERASK;
  m[4][size_t(two)] = 0;
  for (int32_t round = 0; round < 20; ++round) {
    const TFishAsk a = normal.choose(m, view(1, "2c", {0, 0, 5, 5, 5}));
    EXPECT_EQ(a.seat, 4);
    EXPECT_EQ(a.rank, two);
  }
  // Seats without cards are never asked.
  for (int32_t round = 0; round < 20; ++round) EXPECT_EQ(normal.choose(m, view(2, "2c 9h", {0, 4, 0, 0, 0})).seat, 1);
}

// The Profi looks at the real hands on every tenth decision.
TEST(GoFishAI, TheProfiPeeksEveryTenthDecision) {
  anzspieler = 4;
  for (int32_t s = 1; s <= 4; ++s) spieler[s].anz = 0;
  spieler[2].anz = 2, spieler[2].k[1].code = card("7c"), spieler[2].k[2].code = card("7s");
  spieler[3].anz = 1, spieler[3].k[1].code = card("9h");
  spieler[4].anz = 1, spieler[4].k[1].code = card("9d");
  rndseed(5);
  TFishProPlayer pro(1);
  const TFishMemory empty{};
  int32_t atseat2 = 0;
  for (int32_t d = 1; d <= 30; ++d) {
    const TFishAsk a = pro.choose(empty, view(1, "7h", {0, 0, 2, 1, 1}));
    if (d % 10 == 0) {
      EXPECT_EQ(a.seat, 2) << "decision " << d << " sees the Sevens";
    }
    atseat2 += a.seat == 2;
  }
  EXPECT_EQ(pro.calls(), 30);
  EXPECT_LT(atseat2, 30) << "the other decisions go by the memory alone";
}

// The side file: 364 bytes, seat-major, little-endian; anything else is refused, and a refused file
// leaves an empty memory and lets the game load.
TEST(GoFishAI, TheSideFileRoundTripsAndADamagedOneIsRefused) {
  TFishMemory m{};
  m[1][1] = 3, m[2][13] = -2, m[7][7] = GFNEVERASK;
  const std::string bytes = gofishMemoryBytes(m);
  ASSERT_EQ(bytes.size(), 364u);
  EXPECT_EQ(uint8_t(bytes[0]), 3);
  EXPECT_EQ(uint8_t(bytes[(13 + 12) * 4]), uint8_t(-2 & 0xff)) << "seat 2, rank 13";
  TFishMemory back{};
  EXPECT_TRUE(gofishMemoryFromBytes(bytes, back));
  EXPECT_EQ(back, m);
  std::string outofrange = bytes;
  outofrange[4 * 5 + 3] = char(0x7f); // seat 1, rank 6: a huge count
  for (const std::string& damaged : {bytes.substr(0, 363), bytes + "x", outofrange, std::string()}) {
    EXPECT_FALSE(gofishMemoryFromBytes(damaged, back)) << damaged.size();
    EXPECT_EQ(back, TFishMemory{});
  }

  testsupport::TempDir dir;
  controller::savehost() = controller::TSaveHost{};
  std::vector<int32_t> shown;
  controller::savehost().message = [&](int32_t id, const std::string&) {
    shown.push_back(id);
    return 1;
  };
  TGoFishAI ai;
  ai.setmemory(m);
  const std::string path = dir.path() + "/memory.xgof";
  ASSERT_TRUE(ai.savetofile(path));
  EXPECT_EQ(platform::readfile(path), bytes);
  TGoFishAI loaded;
  EXPECT_TRUE(loaded.loadfromfile(path));
  EXPECT_EQ(loaded.memory(), m);
  EXPECT_TRUE(shown.empty());
  ASSERT_TRUE(platform::writefileatomic(path, outofrange));
  EXPECT_TRUE(loaded.loadfromfile(path)) << "the game loads";
  EXPECT_EQ(loaded.memory(), TFishMemory{});
  EXPECT_EQ(shown, std::vector<int32_t>{MSGFISHMEMORY});
  controller::savehost() = controller::TSaveHost{};
}
