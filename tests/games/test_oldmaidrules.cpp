// Old Maid's rules as plain functions: the two decks, the deal's shares, pairs with and without the
// colour rule, the loser and the pair prompt's caption.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "controller/central.h"
#include "cardtable/skat_1.h"
#include "controller/promptcatalogue.h"
#include "games/casino/oldmaidrules.h"
#include "games/casino/oldmaidstate.h"
#include "games/fishcards.h"

using namespace cardtable;
using namespace games;

using namespace fishcards;

namespace {

// Slots count from 1: anz is raised before each write, so the cards fill k[1] to k[52], suit by
// suit, and k[0] stays unused.
THand deck52() {
  THand h;
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t = 1; t <= 13; ++t) h.k[++h.anz] = TCard{t, f, 0};
  return h;
}

} // namespace

// Exactly one card can never be paired: the Queen of Spades, or the Joker.
TEST(OldMaidRules, EachDeckLeavesOneCardWithoutPartner) {
  const THand queens = oldmaidDeck(deck52(), false), joker = oldmaidDeck(deck52(), true);
  EXPECT_EQ(queens.anz, OMQUEENDECK);
  EXPECT_EQ(joker.anz, OMJOKERDECK);
  for (const THand& d : {queens, joker}) {
    int32_t single = 0;
    // A rank with an odd count keeps one card once its pairs are gone: four Sevens add 0, a lone
    // Queen adds 1. The loop runs up to OMJOKERRANK so that the Joker is counted too.
    for (int32_t r = 1; r <= OMJOKERRANK; ++r) single += handcountt(d, r) % 2;
    EXPECT_EQ(single, 1);
  }
  EXPECT_EQ(handcountt(queens, OMQUEENRANK), 1);
  EXPECT_EQ(handcountt(joker, OMJOKERRANK), 1);
}

// The shares are listed from index 0 while seats count from 1. With 49 cards and 3 seats everyone
// gets 16 and the one card over goes to seat 1, hence 17, 16, 16.
TEST(OldMaidRules, TheFirstSeatsGetTheCardsLeftOver) {
  struct Case {
    int32_t size, seats;
    std::vector<int32_t> shares;
  } cases[] = {{49, 4, {13, 12, 12, 12}}, {53, 4, {14, 13, 13, 13}}, {49, 3, {17, 16, 16}}, {53, 2, {27, 26}},
               {49, 6, {9, 8, 8, 8, 8, 8}}};
  for (const Case& c : cases) {
    int32_t sum = 0;
    for (int32_t s = 1; s <= c.seats; ++s) {
      EXPECT_EQ(oldmaidShare(c.size, c.seats, s), c.shares[size_t(s - 1)]) << c.size << "/" << c.seats << " seat " << s;
      sum += oldmaidShare(c.size, c.seats, s);
    }
    // The shares must use up the deck exactly, or cards would be left undealt or be dealt that do
    // not exist.
    EXPECT_EQ(sum, c.size);
  }
}

// The first pair in hand order; with the colour rule two black or two red cards, the black first.
TEST(OldMaidRules, PairsAreFoundInHandOrderAndByColour) {
  // The expected pair is written as card@position in the hand, and empty text means no pair. By
  // colour, "9c 9h 9s 9d" passes over the red 9h at 2 and joins 9c with 9s at 3; without the rule
  // the first two of a rank are enough.
  struct Case {
    const char* hand;
    bool colours;
    const char* pair;
  } cases[] = {
      {"7c 8s 7h", false, "7c@1 7h@3"},
      {"7c 8s 7h", true, ""},
      {"9c 9h 9s 9d", true, "9c@1 9s@3"},
      {"9h 9c 9d", true, "9h@1 9d@3"},
      {"Ks Qs Kc Ah", false, "Ks@1 Kc@3"},
      {"Qs Xc 2d", false, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    THand pair;
    const int32_t r = oldmaidFindPair(hand(c.hand), c.colours, pair);
    EXPECT_EQ(text(pair), c.pair) << c.hand << (c.colours ? " by colour" : "");
    // The return value is nonzero exactly when two cards were put into pair, so the result alone
    // tells whether a pair was found.
    EXPECT_EQ(r != 0, pair.anz == 2) << c.hand;
  }
}

TEST(OldMaidRules, TheHolderOfTheLastCardLoses) {
  // The counts are indexed by seat and element 0 is unused, so the 1 at index 3 makes seat 3 the
  // loser. While two seats still hold cards, or when nobody does, the answer is 0.
  EXPECT_EQ(oldmaidLoserOf({0, 0, 0, 1, 0}, 4), 3);
  EXPECT_EQ(oldmaidLoserOf({0, 1, 1, 0, 0}, 4), 0);
  EXPECT_EQ(oldmaidLoserOf({0, 0, 0, 0, 0}, 4), 0);
  EXPECT_EQ(oldmaidLoserOf({0, 0, 0, 0, 0, 0, 1}, 6), 6);
}

TEST(OldMaidRules, ThePageGivesTheRules) {
  TOldMaidPage page;
  // Selector entries are converted rather than copied: entry 2 means 3 players, and draw entry 2
  // sets anyseat to 1. With rounds not chosen the rounds limit becomes OMNOLIMIT and the points
  // limit is read from the number in the caption.
  page.playersentry = 2;
  page.colours = true;
  page.cardentry = omJoker;
  page.drawentry = 2;
  page.roundschosen = false;
  page.pointscaption = "10 Punkte";
  TOldMaidState s;
  int32_t players = 0;
  oldmaidReadPage(page, s, players);
  EXPECT_EQ(players, 3);
  EXPECT_EQ(s.colours, 1);
  EXPECT_EQ(s.oldmaid, omJoker);
  EXPECT_EQ(s.anyseat, 1);
  EXPECT_EQ(s.roundslimit, OMNOLIMIT);
  EXPECT_EQ(s.pointslimit, 10);
  TOldMaidRegion region;
  s.anyseat = 1;
  oldmaidStoreState(region, s);
  EXPECT_EQ(region.freechoice(), 1) << "the table reads the draw rule where the game keeps it";
  // The state is read back from the region just written, so storing and loading must agree; empty
  // text means it is valid for 3 seats.
  EXPECT_EQ(oldmaidStateFault(oldmaidLoadState(region), 3), "");
}

// The pair prompt's button names the pair in the words of the text tables, placeholders filled.
TEST(OldMaidRules, ThePairPromptNamesThePair) {
  const std::map<std::string, std::string> texts = {{"f_gofish_paircomplete", "Paar %"}, {"f_oldmaid_ablegen", "% ablegen"}};
  controller::TPromptFacts facts;
  facts.text = [](controller::TPromptText, int32_t) { return std::string("Asse"); };
  TPrompt bl;
  // Only the first placeholder is replaced. The caption takes two fillings: "Paar %" with "Asse"
  // gives "Paar Asse", which then goes into "% ablegen". A key other than the two listed makes
  // at() throw and the test fail.
  const auto filled = [&](const std::string& key, const std::string& arg) {
    std::string t = texts.at(key);
    return t.replace(t.find('%'), 1, arg);
  };
  // The prompt code is the character '{', whose value 123 comes back as the option's code below.
  ASSERT_TRUE(controller::buildprompt(bl, controller::gtOldMaid, '{', facts,
                                      [](const std::string& key) { return key; }, filled));
  EXPECT_EQ(bl.optiontexts[1].str(), "!Paar Asse ablegen");
  EXPECT_EQ(bl.optioncodes[1], 123);
}
