#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "games/rummy/rommedeal.h"
#include "games/rummy/rommerules.h"

using namespace games;

TEST(RommeDeal, LeadingNumberOfCaptions) {
  const std::pair<const char*, int32_t> cases[] = {
      {"1 Runde", 1}, {"10 Runden", 10}, {"200 Runden", 200}, {"10000 Punkte", 10000},
      {"Keine Grenze", NOROUNDSLIMIT}, {"", NOROUNDSLIMIT}, {"99999999999 Runden", NOROUNDSLIMIT}};
  for (const auto& [caption, n] : cases) EXPECT_EQ(rommeLeadingNumber(caption), n) << caption;
}

// The rounds row's own check box decides which limit counts; the other is cleared.
TEST(RommeDeal, PageReadsTheLimitTheRoundsBoxChooses) {
  struct Case {
    bool gin, roundschosen;
    int32_t rounds, points;
  };
  for (const Case c : {Case{false, true, 12, 0}, Case{false, false, NOROUNDSLIMIT, 500}, Case{true, true, 12, 0},
                       Case{true, false, NOROUNDSLIMIT, 500}}) {
    TRommePage page;
    page.roundscaption = "12 Runden";
    page.pointscaption = "500 Punkte";
    page.roundschosen = c.roundschosen;
    TRommeState s;
    int32_t players = 0;
    rommeReadPage(page, c.gin, 0, s, players);
    EXPECT_EQ(s.roundslimit, c.rounds);
    EXPECT_EQ(s.pointslimit, c.points);
  }
}

TEST(RommeDeal, PageReadsEachVariantsOptions) {
  TRommePage page;
  page.playersentry = 4;
  page.packsentry = 3;
  page.scoringentry = 2;
  page.sortentry = 3;
  page.jokercaption = "40 Punkte";
  page.firstmeldcaption = "30 Punkte";
  page.aroundcorner = page.layoffothers = true;
  page.oklahoma = true;
  TRommeState s;
  int32_t players = 0;
  rommeReadPage(page, false, 0, s, players);
  EXPECT_EQ(players, 5);
  EXPECT_EQ(std::tie(s.packs, s.jokervalue, s.firstmeldmin, s.handsize), std::make_tuple(3, 40, 30, 13));
  EXPECT_EQ(std::tie(s.posscore, s.sortbyrank, s.aroundcorner, s.dupsuits, s.layoffothers, s.oklahoma),
            std::make_tuple(0, 1, 1, 0, 1, 0));

  page.sortentry = 2;
  rommeReadPage(page, true, 1, s, players);
  EXPECT_EQ(players, 2);
  EXPECT_EQ(std::tie(s.packs, s.jokervalue, s.firstmeldmin, s.handsize, s.firstdealer, s.nextdealer),
            std::make_tuple(1, 0, 0, 10, 2, 5));
  EXPECT_EQ(std::tie(s.posscore, s.sortbyrank, s.layoffothers, s.oklahoma, s.ginrummy),
            std::make_tuple(0, 1, 1, 1, 1));
}

// A state file may hold what the page never lets a player choose: the reader keeps the first dealer
// among the seated players and gives four or more players two packs, as the page would.
TEST(RommeDeal, PageReadKeepsThePagesOwnRules) {
  struct Case {
    int32_t playersentry, firstdealerentry, packsentry;
    int32_t players, firstdealer, packs;
  };
  const Case cases[] = {
      {1, 7, 1, 2, 1, 1}, // a first dealer beyond the two seats: "Zufall"
      {2, 4, 1, 3, 4, 1}, // seat 3 of three deals
      {2, 5, 1, 3, 1, 1},
      {3, 2, 1, 4, 2, 2}, // four players: two packs
      {4, 6, 1, 5, 6, 2},
      {5, 7, 3, 6, 7, 3},
      {5, 9, 2, 6, 1, 2},
  };
  for (const Case& c : cases) {
    TRommePage page;
    page.playersentry = c.playersentry, page.firstdealerentry = c.firstdealerentry, page.packsentry = c.packsentry;
    TRommeState s;
    int32_t players = 0;
    rommeReadPage(page, false, 0, s, players);
    EXPECT_EQ(std::tie(players, s.firstdealer, s.packs), std::tie(c.players, c.firstdealer, c.packs))
        << c.playersentry << " " << c.firstdealerentry << " " << c.packsentry;
  }
}

TEST(RommeDeal, DeckHoldsThePacksWithThreeJokersEach) {
  struct Case {
    int32_t packs;
    bool gin;
    size_t cards, jokers;
  };
  for (const Case c : {Case{1, false, 55, 3}, Case{3, false, 165, 9}, Case{1, true, 52, 0}}) {
    std::map<std::pair<int, int>, int> copies;
    size_t jokers = 0;
    for (const cardtable::TCard& k : rommeDeckCards(c.packs, c.gin)) {
      ++copies[{k.t, k.f}];
      if (k.t == rkJoker) {
        ++jokers;
        EXPECT_NE(k.f, 4);
      }
    }
    EXPECT_EQ(rommeDeckCards(c.packs, c.gin).size(), c.cards);
    EXPECT_EQ(jokers, c.jokers);
    for (const auto& [card, n] : copies) EXPECT_EQ(n, c.packs);
  }
}

namespace {
int32_t lowest(int32_t lo, int32_t) { return lo; }
int32_t highest(int32_t, int32_t hi) { return hi; }
} // namespace

TEST(RommeDeal, DealerOfEachRule) {
  struct Case {
    bool firstdeal;
    int32_t firstdealer, nextdealer, dealer, wentout;
    int32_t expected;
  };
  // Four seats; the last row's points per seat: seats 2 and 4 share the top, 1 and 3 the bottom.
  const Case cases[] = {
      {true, 1, 5, 0, 0, 4},  // random first dealer, never the human
      {true, 3, 5, 0, 0, 2},  // a fixed first dealer
      {false, 4, 7, 1, 0, 3}, // "wie 1. Geber" keeps the first dealer
      {false, 1, 2, 1, 3, 3}, // "Letzter Spieler": who went out
      {false, 1, 2, 4, 0, 1}, // ... nobody yet: round the table
      {false, 1, 3, 1, 0, 2}, // "Gewinner": the first of the highest
      {false, 1, 4, 1, 0, 1}, // "Verlierer": the first of the lowest
      {false, 1, 5, 4, 0, 1}, // clockwise wraps
      {false, 1, 6, 1, 0, 4}, // counter-clockwise wraps
  };
  for (const Case& c : cases) {
    TDealerCase d;
    d.firstdeal = c.firstdeal, d.seats = 4, d.firstdealer = c.firstdealer, d.nextdealer = c.nextdealer;
    d.dealer = c.dealer, d.wentout = c.wentout;
    d.lastrow = {0, 5, 30, 5, 30};
    EXPECT_EQ(rommeChooseDealer(d, highest), c.expected) << c.nextdealer;
  }
  TDealerCase d;
  d.seats = 6;
  EXPECT_EQ(rommeChooseDealer(d, lowest), 2);
}

// The region's own copies of cfdiscardx and the Gin Rummy flag agree with the record.
TEST(RommeDeal, StateRecordLivesInTheRegion) {
  cardtable::TRommeRegion region;
  TRommeState s;
  s.packs = 3;
  s.ginrummy = 1;
  s.cfdiscardx = {rkQueen, 2, 7};
  s.wentout = 4;
  s.layoffcards.anz = 1;
  s.layoffcards.k[1] = {rkAce, 3, 12};
  rommeStoreState(region, s);
  EXPECT_EQ(region.isgin(), 1);
  EXPECT_EQ(region.cfdiscardx().code.asint(), s.cfdiscardx.asint());
  EXPECT_EQ(region.cfdiscardx().index, 7);
  const TRommeState back = rommeLoadState(region);
  EXPECT_EQ(rommestatewrite(back), rommestatewrite(s));
}
