// War's rules: the card order, the battle winner, ties and wars with and without Jokers, the cards
// of a war and the wars a battle counts.
#include <gtest/gtest.h>

#include <vector>

#include "games/casino/warflow.h"

using namespace games;
using cardtable::TCard;

namespace {

TCard card(uint8_t t, uint8_t f = 1) { return TCard{t, f, 0}; }

// The last card of the table is the top one, the card that decides; draw is how many cards the
// seat has left to play.
TWarSeat seat(std::vector<TCard> table, int32_t draw, int32_t won = 0) {
  TWarSeat s;
  s.table = std::move(table);
  s.drawcards = draw, s.woncards = won;
  return s;
}

constexpr uint8_t ACE = 8, KING = 6, TWO = 9, SEVEN = 1, TEN = 7, JOKER = WARJOKER;

} // namespace

TEST(WarRules, TheCardOrderIgnoresSuits) {
  // Rank codes do not rise with the cards: 9 to 13 are Two to Six, and the Ten's 7 sits between 3
  // and 4. Fourteen strictly rising ranks from 9 to 22 leave no gap, so the checks on both ends
  // fix every rank between.
  const uint8_t order[] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8, JOKER}; // Two .. Ace, Joker
  for (size_t i = 0; i + 1 < sizeof order; ++i)
    EXPECT_LT(warCardRank(card(order[i])), warCardRank(card(order[i + 1]))) << int(order[i]);
  EXPECT_EQ(warCardRank(card(TWO)), 9);
  EXPECT_EQ(warCardRank(card(ACE)), 21);
  EXPECT_EQ(warCardRank(card(JOKER)), 22);
  EXPECT_EQ(warCardRank(card(KING, 1)), warCardRank(card(KING, 4)));
}

TEST(WarRules, BattlesAndWars) {
  struct TCase {
    const char* what;
    std::vector<TWarSeat> seats;
    bool jokers;
    int32_t winner;
    bool war;
  } cases[] = {
      {"the higher card wins", {seat({card(ACE)}, 10), seat({card(KING)}, 10)}, false, 1, false},
      {"seat 2 wins with the higher card", {seat({card(SEVEN)}, 10), seat({card(TEN)}, 10)}, false, 2, false},
      {"equal ranks are a war", {seat({card(KING, 1)}, 10), seat({card(KING, 3)}, 12)}, false, 2, true},
      {"a Joker with the option is a war", {seat({card(JOKER)}, 10), seat({card(TWO)}, 10)}, true, 1, true},
      {"a Joker without the option just wins", {seat({card(JOKER)}, 10), seat({card(TWO)}, 10)}, false, 1, false},
      {"a tie with a seat out of cards is no war", {seat({card(KING)}, 0), seat({card(KING)}, 5)}, false, 2, false},
      {"on a tie the seat with more cards left takes it", {seat({card(KING)}, 3), seat({card(KING)}, 0)}, false, 1, false},
      {"after a war the top cards decide", {seat({card(KING), card(TWO), card(TWO), card(TWO), card(ACE)}, 5),
                                            seat({card(KING), card(ACE), card(ACE), card(ACE), card(TEN)}, 5)},
       false, 1, false},
  };
  for (const TCase& c : cases) {
    // A winner is named even when the battle is a war, as for the two Kings with 10 and 12 cards
    // left, where seat 2 is returned. The war test takes that winner as input, so it has to be
    // worked out first.
    const int32_t w = warBattleWinner(c.seats);
    EXPECT_EQ(w, c.winner) << c.what;
    EXPECT_EQ(warIsWar(c.seats, w, c.jokers), c.war) << c.what;
  }
  EXPECT_FALSE(warIsWar({seat({}, 5), seat({card(KING)}, 5)}, 2, true)) << "nothing on seat 1's stack yet";
  EXPECT_TRUE(warTie(seat({card(JOKER)}, 1), seat({card(JOKER, 2)}, 1), true));
  EXPECT_FALSE(warTie(seat({card(ACE)}, 1), seat({card(KING)}, 1), true));
}

TEST(WarRules, WarCardsAndTheWarsABattleCounts) {
  // Up to three face-down cards, one kept to turn.
  const int32_t laid[] = {0, 0, 1, 2, 3, 3, 3};
  // The count is one less than the cards left, held between 0 and 3: 3 cards lay 2, and 6 lay only
  // 3.
  for (int32_t d = 0; d <= 6; ++d) EXPECT_EQ(warWarCards(d), laid[d]) << d;
  EXPECT_EQ(warWarsFor(2, 2), 0) << "a plain battle";
  // Each war adds four cards a seat to the first one, so 10 cards from 2 seats are 5 each, one
  // war. Two each would round down to none and are raised to 1.
  EXPECT_EQ(warWarsFor(10, 2), 1) << "a war: five cards each";
  EXPECT_EQ(warWarsFor(18, 2), 2) << "a double war: nine cards each";
  EXPECT_EQ(warWarsFor(4, 2), 1) << "a short war counts at least one";
}
