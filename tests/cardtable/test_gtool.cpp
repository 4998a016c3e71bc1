/*
 * Checks the card tool functions on small hand-made stacks and hands: building and shuffling a
 * deck, comparing values, sorting, inserting and finding cards, names and random numbers. The
 * functions read shared tables and globals, so each test sets the pack count, value tables, game
 * or deck picture before it calls them. Several checks pack two or three small numbers into one
 * decimal number, so that a single comparison covers a whole order. Faulty cards are tested
 * through the messages they raise, which expectmessages collects.
 */
#include "cardfixture.h"
#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"

using namespace cardtable;
using namespace cardtest;

namespace {

// The second table runs the other way: rank 2 is worth 2 in prltab but 18 in prltab0, rank 8 is
// worth 8 and 12. Sorts and comparisons on the two tables must therefore give opposite orders.
class Gtool : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    // A plain order: value rises with the rank code, the suit adds nothing.
    for (int f = 1; f <= 4; ++f)
      for (int t = 1; t <= 14; ++t) prltab[f][t] = t, prltab0[f][t] = 20 - t;
  }
  // The rank comes first and the suit second, as in makecard. The id tells equal cards apart after
  // a sort, and pos shows whether a slot's own number moved with the card.
  static TTableCard tcard(int t, int f, int id, int16_t pos = 0) {
    TTableCard c;
    c.code = makecard(t, f);
    c.code.pos = pos;
    c.id = id;
    return c;
  }
};

TEST_F(Gtool, DeckOrders) {
  TSpieler& stock = shell::spieler[11];
  stock.anz = 7;
  stock.k[5].id = 55;
  cg->packcount = 1;
  EXPECT_EQ(makedeck52(), 52);
  EXPECT_EQ(stock.anz, 7); // the caller sets the count
  // Rank times ten plus suit: 11 is rank 1 of suit 1. Slot 4 holds 14 and slot 5 holds 21, so the
  // suit runs fastest, and slot 52 holds 134, rank 13 of suit 4.
  EXPECT_EQ(stock.k[1].code.t * 10 + stock.k[1].code.f, 11);
  EXPECT_EQ(stock.k[4].code.t * 10 + stock.k[4].code.f, 14);
  EXPECT_EQ(stock.k[5].code.t * 10 + stock.k[5].code.f, 21); // Eight of Clubs
  EXPECT_EQ(stock.k[5].id, 55);                              // only rank and suit are written
  EXPECT_EQ(stock.k[52].code.t * 10 + stock.k[52].code.f, 134);

  cg->packcount = 2;
  EXPECT_EQ(makedeck32(), 64);
  // The second pack follows the first as a whole, so each card's twin lies exactly 32 slots
  // further on.
  for (int i = 1; i <= 32; ++i) EXPECT_TRUE(samecard(stock.k[i].code, stock.k[i + 32].code)) << i;
  EXPECT_EQ(stock.k[32].code.t, 8);
  cg->packcount = 0;
  EXPECT_EQ(makedeck52(), 0);
}

TEST_F(Gtool, SeededShuffleStartsWithFixedExchanges) {
  int a, b;
  seededpair(1, 0, 52, a, b);
  // 4130 stands for a = 41 and b = 30. The second number follows from 171005 % 52 + 1 = 30; in
  // round 3 below, 33 is added first and it becomes 11.
  EXPECT_EQ(a * 100 + b, 4130);
  seededpair(2, 0, 52, a, b);
  EXPECT_EQ(a * 100 + b, 4233);
  seededpair(1, 3, 52, a, b); // the rounds shift both
  EXPECT_EQ(a, (21 + 1028) % 52 + 1);
  EXPECT_EQ(b, (171005 + 33) % 52 + 1);
  seededpair(1, 0, 1, a, b); // a = b becomes 1 and n
  EXPECT_EQ(a * 100 + b, 101);

  EXPECT_EQ(shuffleseed(5, true, ""), 171926u);
  EXPECT_EQ(shuffleseed(5, false, ""), 0u); // the clock seeds
  // The name's characters and 55 are added to the fixed seed: 171926 + 55 + 120 + 121 = 172222. A
  // name that starts with another letter, as in the next check, leaves the seed to the clock.
  EXPECT_EQ(shuffleseed(5, false, "xy"), 171926u + 55 + 'x' + 'y');
  EXPECT_EQ(shuffleseed(5, false, "ay"), 0u);
}

TEST_F(Gtool, SeededShuffleGivesOneOrderEverywhere) {
  cg->packcount = 1;
  cg->gs.sheet.sheetrows = 2;
  // The deck is rebuilt before each shuffle. Without that the second deal would start from the
  // shuffled order and could not match the first.
  auto deal = [] {
    TSpieler& stock = shell::spieler[11];
    stock.anz = makedeck52();
    shuffleseeded(stock, true);
    return show(stock.hand);
  };
  const std::string first = deal();
  EXPECT_EQ(deal(), first);
  // Pinned: a change of the generator or the exchanges would split network deals.
  EXPECT_EQ(first.substr(0, 40), "9.1 13.3 6.4 5.1 1.1 5.2 6.2 7.4 9.4 5.4");
  // The stock still holds the last deal. One of each card proves that the exchanges neither lost
  // nor doubled any.
  THand h = shell::spieler[11].hand;
  for (int t = 1; t <= 13; ++t)
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(handcountk(h, makecard(t, f)), 1);
}

TEST_F(Gtool, ValuesAndTheirFaults) {
  const TCard low = makecard(2, 1), high = makecard(8, 3), same = makecard(2, 4);
  EXPECT_TRUE(mehrwertn(high, low));
  EXPECT_FALSE(mehrwertn(low, high));
  EXPECT_FALSE(mehrwertn(low, same));
  EXPECT_FALSE(mehrwertn(same, low));
  // The second table reverses the result: rank 2 counts 20 - 2 = 18 there, rank 8 only 12.
  EXPECT_TRUE(mehrwertn0(low, high));
  EXPECT_EQ(prlwert(high), 8);
  EXPECT_TRUE(isvalidcard(makecard(14, 4)));
  EXPECT_FALSE(isvalidcard(makecard(15, 1))); // no column for rank 15
  EXPECT_FALSE(isvalidcard(makecard(1, 5)));

  // Starts as true, so the false checked below must come from the call. The value 9 further down
  // serves the same end.
  bool r = true;
  auto texts = expectmessages([&] { r = mehrwertn(makecard(0, 1), high); });
  EXPECT_FALSE(r);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "ATTENTION! gtool.mehrwertn: range error while comparing card values");
  texts = expectmessages([&] { r = mehrwert(tcard(1, 0, 0), tcard(1, 1, 0)); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "ATTENTION! gtool.mehrwert: range error while comparing card values");
  int32_t v = 9;
  texts = expectmessages([&] { v = prlwert(makecard(15, 2)); });
  EXPECT_EQ(v, 0);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "ACHTUNG! gtool.prlwert: Bereichsfehler beim Lesen des Prioritätswerts von f,t: 2,15");
  // A rank beyond the table raises an exception here, while rank 0 above only gives a message and
  // false.
  EXPECT_THROW(mehrwertn(makecard(15, 1), low), platform::ERangeError);
}

TEST_F(Gtool, SortsKeepEqualCardsInOrder) {
  THand one = cards("3.1@1");
  handsort(one, 0, 0, false);
  EXPECT_EQ(show(one, true), "3.1@1");

  THand two = cards("3.1@1 3.2@2");
  handsort(two, 0, 0, false);
  EXPECT_EQ(show(two, true), "3.1@1 3.2@2");
  handsort(two, 0, 0, true); // exchanged at both passes
  EXPECT_EQ(show(two, true), "3.1@1 3.2@2");
  THand three = cards("3.1@1 3.2@2 3.3@3");
  handsort(three, 0, 0, true);
  EXPECT_EQ(show(three, true), "3.1@1 3.2@2 3.3@3");

  // With false as the last argument the highest value comes first, with true the lowest. The two
  // cards of rank 2 show by their ids whether equal cards changed places.
  THand mixed = cards("2.1@1 8.1@2 5.1@3 2.2@4");
  handsort(mixed, 0, 0, false);
  EXPECT_EQ(show(mixed, true), "8.1@2 5.1@3 2.1@1 2.2@4");
  handsort(mixed, 0, 0, true); // the equal pair is exchanged an even number of times
  EXPECT_EQ(show(mixed), "2.1 2.2 5.1 8.1");
  handsort(mixed, 0, 0, false);
  handsort0(mixed, 0, 0, false); // second table: low ranks worth more
  EXPECT_EQ(show(mixed), "2.1 2.2 5.1 8.1");
  THand part = cards("1.1 2.1 3.1 4.1");
  // Only places 2 and 3 are sorted. Over the whole hand 4.1 would have moved to the front.
  handsort(part, 2, 2, false);
  EXPECT_EQ(show(part), "1.1 3.1 2.1 4.1");

  TSpieler s;
  s.anz = 3;
  s.k[1] = tcard(3, 1, 101, 1);
  s.k[2] = tcard(3, 2, 102, 2);
  s.k[3] = tcard(3, 3, 103, 3);
  // Equal neighbours are exchanged here too, so each pass carries the first card to the end: 101
  // 102 103 becomes 102 103 101, then 103 101 102. Code that relies on the order of equal cards
  // must allow for this.
  stacksort(s, 0, 0, true); // two passes over three equal cards
  EXPECT_EQ(s.k[1].id * 10000 + s.k[2].id * 100 + s.k[3].id % 100, 1030000 + 10100 + 2);
  EXPECT_EQ(s.k[1].code.pos * 100 + s.k[2].code.pos * 10 + s.k[3].code.pos, 123); // pos stays with the slot
  EXPECT_EQ(s.k[1].code.f, 3);

  s.k[1] = tcard(2, 1, 1);
  s.k[2] = tcard(8, 1, 2);
  s.k[3] = tcard(5, 1, 3);
  stacksort(s, 0, 0, false);
  EXPECT_EQ(s.k[1].id * 100 + s.k[2].id * 10 + s.k[3].id, 231);
  stacksort0(s, 0, 0, false);
  EXPECT_EQ(s.k[1].id * 100 + s.k[2].id * 10 + s.k[3].id, 132);
}

TEST_F(Gtool, StackInsertAddAndFind) {
  TSpieler s;
  EXPECT_EQ(stackinsertpos(s, makecard(5, 1)), 1);
  stackaddcard(s, tcard(8, 1, 1), false);
  stackaddcard(s, tcard(2, 1, 2), false);
  // True puts the card in front whatever its value, so the stack now reads 6, 8, 2 and is no
  // longer sorted.
  stackaddcard(s, tcard(6, 1, 3), true);
  EXPECT_EQ(s.anz, 3);
  EXPECT_EQ(s.k[1].id * 100 + s.k[2].id * 10 + s.k[3].id, 312);
  // The place is that of the first card worth less than the new one: 7 beats the 6 in slot 1. Rank
  // 1 beats none and gets the slot after the last, 4.
  EXPECT_EQ(stackinsertpos(s, makecard(7, 1)), 1);
  EXPECT_EQ(stackinsertpos(s, makecard(1, 1)), 4);
  EXPECT_EQ(stackfindcard(tcard(2, 1, 2), s), 3);

  int32_t i = -1;
  const auto texts = expectmessages([&] { i = stackfindcard(tcard(2, 1, 9), s); }); // another pack's copy
  EXPECT_EQ(i, 0);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("ACHTUNG! gtool.stackfindcard", 0), 0u);
}

TEST_F(Gtool, AceLowStraight) {
  game(controller::gtPoker);
  struct Case {
    const char *before, *after;
  } cases[] = {
      {"8.1 12.2 11.3 10.4 9.1", "12.2 11.3 10.4 9.1 8.1"},
      {"8.1 8.2 12.2 11.3 10.4 9.1", "12.2 11.3 10.4 9.1 8.1 8.2"},
      {"8.1 6.1 5.1 4.1 7.1", "8.1 6.1 5.1 4.1 7.1"},
      {"", ""},
  };
  // Rank 8 is the Ace and ranks 9 to 12 are the Two to the Five. Aces move to the end only when
  // all four of these are present; the Ace above King, Queen, Jack and Ten stays in front.
  for (const auto& c : cases) {
    THand64 h = cards<THand64>(c.before);
    acelowstraight(h);
    EXPECT_EQ(show(h), c.after) << c.before;
  }
  game(controller::gtSkat);
  THand64 h = cards<THand64>(cases[0].before);
  acelowstraight(h);
  EXPECT_EQ(show(h), cases[0].before);
}

TEST_F(Gtool, Names) {
  // The brackets mark each text that went through the lookup. Names without them, such as 10, Ace
  // and Grand, are fixed in the tables.
  fillnametables([](const std::string& key) { return "<" + key + ">"; });
  EXPECT_EQ(ranknames[1][7], "10");
  EXPECT_EQ(ranknames[2][4], "<f_de_bube>");
  EXPECT_EQ(ranknames[4][9], "<f_plural_2>");
  EXPECT_EQ(ranknames[4][14], "<f_plural_joker>");
  EXPECT_EQ(ranknames[5][8], "Ace");
  EXPECT_EQ(suitnames[3][4], "<f_en_farbname_karo>");
  EXPECT_EQ(suitnames[2][11], "Grand");
  EXPECT_EQ(suitnames[1][0], "Überreizt");
  EXPECT_EQ(suitnames[1][13], "");

  fillnametables([](const std::string& key) {
    if (key == "f_de_farbname_herz") return std::string("Herz");
    if (key == "f_de_dame") return std::string("Ober");
    if (key == "f_franz_bube") return std::string("Bube");
    return key;
  });
  shell::envparam.deckpicture = 2;
  EXPECT_EQ(cardname(makecard(5, 3)), "Herz Ober");
  EXPECT_EQ(rankname(makecard(5, 3)), "Ober");
  // The symbol is the first one of the deck plus suit - 1: 156 + 2 = 0x9E for German cards, 152 +
  // 2 = 0x9A for French ones.
  EXPECT_EQ(shortcardname(makecard(5, 3)), "\x9E O"); // German symbols start at 156
  shell::envparam.deckpicture = 1;
  EXPECT_EQ(shortcardname(makecard(7, 3)), "\x9A 10");
  EXPECT_EQ(shortcardname2(makecard(4, 1)), "B\x98");
  EXPECT_EQ(shortcardname2(TCard2{9, 2}), "2\x99");
}

TEST_F(Gtool, RandomGeneratorRepeatsForASeed) {
  rndseed(1234);
  double first[5];
  for (double& v : first) v = rnd();
  rndseed(1234);
  for (double v : first) EXPECT_EQ(rnd(), v);
  for (int i = 0; i < 1000; ++i) {
    const double v = rnd();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    const int32_t k = rndint(6);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 6);
  }
  // An empty range gives 0 and does not fail.
  EXPECT_EQ(rndint(0), 0);
}

TEST_F(Gtool, TopCardIsTheDisplayedOne) {
  shell::spieler[14].k[1] = tcard(6, 4, 7);
  EXPECT_EQ(gettopcard().code.f, 4);
  EXPECT_EQ(gettopcard().id, 7);
}

} // namespace
