// Schnapsen's and Sechsundsechzig's rules on card lists: the playing rule, the trick, marriages,
// the game points of every way a game ends and the Bummerl countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/tricks/schnapsenki.h"
#include "games/tricks/schnapsenrules.h"
#include "games/tricks/schnapsenstate.h"

using namespace games;
using cardtable::TCard;
using cardtable::THand;

namespace {

constexpr uint8_t C = 1, S = 2, H = 3, D = 4; // suits

TCard card(uint8_t rank, uint8_t suit) { return TCard{rank, suit, 0}; }

// Fills from slot 1, as the hands are 1-based: anz is raised before it is used as the index. The
// size of k is not checked, so the list must fit.
THand hand(std::initializer_list<TCard> cards) {
  THand h;
  for (const TCard& c : cards) h.k[++h.anz] = c;
  return h;
}

} // namespace

TEST(SchnapsenRules, TheDecksHoldTheirCardsAndTheirAugen) {
  for (bool is66 : {false, true}) {
    const std::vector<TCard> deck = schnapsenDeck(is66);
    // The larger deck adds the four Nines, which are worth nothing, so the sum stays at 120.
    EXPECT_EQ(deck.size(), is66 ? 24u : 20u);
    int32_t sum = 0;
    for (const TCard& c : deck) sum += schnapsenCardPoints(c);
    EXPECT_EQ(sum, 120) << "both decks hold 120 Augen";
  }
  EXPECT_EQ(schnapsenSwapRank(false), snJack);
  EXPECT_EQ(schnapsenSwapRank(true), snNine);
}

// Under strict rules: follow and beat, else follow, else trump, else any card.
TEST(SchnapsenRules, TheStrictRulesFollowBeatAndTrump) {
  // Hearts are trump and the King of Clubs is led in every row; the hand, the card tried and
  // strictness vary. The Ace beats that King and the Queen does not, so the Queen of Clubs is
  // refused beside the Ace but allowed once the Ace is not in the hand.
  const int32_t trump = H;
  const TCard led = card(snKing, C);
  struct TCase {
    const char* what;
    THand h;
    TCard a;
    bool strict, allowed;
  } cases[] = {
      {"open talon: any card", hand({card(snAce, C), card(snJack, S)}), card(snJack, S), false, true},
      {"must beat when it can", hand({card(snAce, C), card(snQueen, C)}), card(snQueen, C), true, false},
      {"beats with the Ace", hand({card(snAce, C), card(snQueen, C)}), card(snAce, C), true, true},
      {"follows when it cannot beat", hand({card(snQueen, C), card(snJack, S)}), card(snJack, S), true, false},
      {"a lower card of the suit", hand({card(snQueen, C), card(snJack, S)}), card(snQueen, C), true, true},
      {"void: must trump", hand({card(snJack, H), card(snAce, S)}), card(snAce, S), true, false},
      {"void: the trump", hand({card(snJack, H), card(snAce, S)}), card(snJack, H), true, true},
      {"void and no trump: any card", hand({card(snAce, S), card(snTen, D)}), card(snTen, D), true, true},
  };
  for (const TCase& c : cases) EXPECT_EQ(schnapsenMayPlay(c.a, led, c.h, c.strict, trump), c.allowed) << c.what;
}

// The arguments are the led card, the second card and the trump suit. The Ten ranks above the
// King. A second card of a plain other suit loses whatever its rank, as the Ace of Spades does to
// the Jack of Clubs.
TEST(SchnapsenRules, TheSecondCardWinsByTheSuitOrByTrump) {
  EXPECT_TRUE(schnapsenSecondWins(card(snKing, C), card(snTen, C), H));
  EXPECT_FALSE(schnapsenSecondWins(card(snTen, C), card(snKing, C), H));
  EXPECT_FALSE(schnapsenSecondWins(card(snJack, C), card(snAce, S), H)) << "another suit loses";
  EXPECT_TRUE(schnapsenSecondWins(card(snAce, C), card(snJack, H), H)) << "the trump wins";
  EXPECT_FALSE(schnapsenSecondWins(card(snJack, H), card(snAce, C), H));
}

// Takes a position in the hand and returns the partner's position, or 0 for none. A suit of 0
// accepts any suit. Here the King of Spades at 1 and the Queen of Spades at 3 find each other,
// while the Ace at 2 can have no partner.
TEST(SchnapsenRules, AMarriageIsAKingAndQueenOfOneSuit) {
  const THand h = hand({card(snKing, S), card(snAce, C), card(snQueen, S), card(snQueen, D)});
  EXPECT_EQ(schnapsenMarriagePartnerOf(h, 1, 0), 3);
  EXPECT_EQ(schnapsenMarriagePartnerOf(h, 3, 0), 1);
  EXPECT_EQ(schnapsenMarriagePartnerOf(h, 3, S), 1);
  EXPECT_EQ(schnapsenMarriagePartnerOf(h, 3, H), 0) << "the filter names another suit";
  EXPECT_EQ(schnapsenMarriagePartnerOf(h, 4, 0), 0) << "the Queen of Diamonds has no King";
  EXPECT_EQ(schnapsenMarriagePartnerOf(h, 2, 0), 0);
  EXPECT_EQ(schnapsenMarriageValue(S, S), 40);
  EXPECT_EQ(schnapsenMarriageValue(S, H), 20);
  EXPECT_EQ(schnapsenAugen(0, 40), 0) << "announced points count once the pile holds Augen";
  EXPECT_EQ(schnapsenAugen(11, 40), 51);
}

// Every way a game ends, worked from the rules: who wins, how many points and the reason.
TEST(SchnapsenRules, TheGamePointsOfEveryEnding) {
  // Seats count from 1, so slot 0 of each Augen list is a filler. The first list holds the Augen
  // at the end, the second those at the moment of closing. reasonseat names the seat the reason
  // speaks of, which can be the winner, and is 0 where there is no reason.
  struct TCase {
    const char* what;
    TSnGameState g;
    int32_t winner, points;
    TSnDecision decision;
    TSnReason reason;
    int32_t reasonseat;
  } cases[] = {
      {"66 reached, loser at 40", {false, 1, {0, 66, 40}, 0, {}, 0}, 1, 1, TSnDecision::reached, TSnReason::none, 0},
      {"66 reached, loser at 20", {false, 1, {0, 70, 20}, 0, {}, 0}, 1, 2, TSnDecision::reached, TSnReason::under33, 2},
      {"66 reached, loser at 0", {false, 2, {0, 0, 66}, 0, {}, 0}, 2, 3, TSnDecision::reached, TSnReason::zero, 1},
      {"equal Augen count for seat 2", {false, 1, {0, 66, 66}, 0, {}, 0}, 2, 1, TSnDecision::reached, TSnReason::none, 0},
      {"closed and won, loser had 40", {false, 1, {0, 70, 45}, 1, {0, 30, 40}, 0}, 1, 1, TSnDecision::closerwon,
       TSnReason::none, 0},
      {"closed and won, loser had 10", {false, 1, {0, 70, 30}, 1, {0, 30, 10}, 0}, 1, 2, TSnDecision::closerwon,
       TSnReason::closedunder33, 2},
      {"closed and won, loser had 0", {false, 1, {0, 66, 20}, 1, {0, 30, 0}, 0}, 1, 3, TSnDecision::closerwon,
       TSnReason::closedzero, 2},
      {"closed and failed", {false, 2, {0, 60, 60}, 1, {0, 30, 12}, 2}, 2, 2, TSnDecision::closerlost,
       TSnReason::none, 0},
      {"closed and failed, the other had 0 then", {false, 2, {0, 50, 70}, 1, {0, 40, 0}, 2}, 2, 3,
       TSnDecision::closerlost, TSnReason::closedzero, 2},
      {"Schnapsen played out", {false, 2, {0, 64, 56}, 0, {}, 2}, 2, 1, TSnDecision::lasttrick, TSnReason::none, 0},
      {"66 played out: the last trick's 10", {true, 1, {0, 60, 60}, 0, {}, 1}, 1, 1, TSnDecision::lasttrick10,
       TSnReason::none, 0},
  };
  // After a closing, the other seat is judged by what it had at that moment. In the row with 66 to
  // 20 it had 0 when seat 1 closed, so the game brings 3 points, where 20 Augen without closing
  // would bring 2. Played out in Schnapsen, the last trick decides alone: seat 2 wins with 56
  // against 64.
  for (const TCase& c : cases) {
    const TSnOutcome o = schnapsenDecide(c.g);
    EXPECT_EQ(o.winner, c.winner) << c.what;
    EXPECT_EQ(o.points, c.points) << c.what;
    EXPECT_EQ(o.decision, c.decision) << c.what;
    EXPECT_EQ(o.reason, c.reason) << c.what;
    EXPECT_EQ(o.reasonseat, c.reasonseat) << c.what;
  }
  // In Sechsundsechzig the last trick's 10 are added to the Augen returned: 60 + 10 = 70.
  EXPECT_EQ(schnapsenDecide({true, 1, {0, 60, 60}, 0, {}, 1}).augen[1], 70);
}

// The winner's count falls by the points won and stops at 0. From 7, 3 points leave 4; from 2 they
// would give -1, which becomes 0 and a Bummerl. The other seat's count stays.
TEST(SchnapsenRules, TheCountdownEndsInABummerl) {
  const TSnCountdown a = schnapsenCountdown({0, 7, 7}, 1, 3);
  EXPECT_EQ(a.values[1], 4);
  EXPECT_EQ(a.values[2], 7);
  EXPECT_FALSE(a.bummerl);
  const TSnCountdown b = schnapsenCountdown({0, 2, 5}, 1, 3);
  EXPECT_EQ(b.values[1], 0);
  EXPECT_TRUE(b.bummerl);
}

// Stores a state, loads it back and compares. Two values are also read straight from the region,
// because a store and a load that shared one wrong place would still agree with each other.
TEST(SchnapsenState, TheRegionKeepsEveryFieldAndRefusesDamage) {
  TSchnapsenState s;
  s.matchlimit = 3, s.bummerlpoints = 11, s.mayclose = 0, s.is66 = 1, s.trump = 4, s.closer = 2;
  s.bummerl[2] = 2, s.announced[1] = 60, s.lasttrick = 1, s.shown[1] = 3, s.shown[2] = 5, s.precalcpos = 2;
  cardtable::TSchnapsenRegion region;
  schnapsenStoreState(region, s);
  EXPECT_EQ(region.is66(), 1) << "the variant flag keeps its place";
  EXPECT_EQ(region.bummerlstart(), 11);
  const TSchnapsenState back = schnapsenLoadState(region);
  EXPECT_EQ(back.matchlimit, 3);
  EXPECT_EQ(back.trump, 4);
  EXPECT_EQ(back.shown[2], 5);
  EXPECT_EQ(back.announced[1], 60);
  EXPECT_EQ(schnapsenStateFault(back), "");
  // The unary plus turns each lambda into a plain function pointer; without it they would be four
  // different types and the list could not be formed. Every round damages a fresh copy of a state
  // just found faultless, so the fault can come from that one change alone.
  for (auto damage : {+[](TSchnapsenState& d) { d.closer = 3; }, +[](TSchnapsenState& d) { d.trump = 9; },
                      +[](TSchnapsenState& d) { d.shown[1] = 5000; }, +[](TSchnapsenState& d) { d.bummerlpoints = 0; }}) {
    TSchnapsenState d = back;
    damage(d);
    EXPECT_NE(schnapsenStateFault(d), "");
  }
}

TEST(SchnapsenState, ThePageGivesTheLimitsAndTheRules) {
  TSchnapsenState s;
  schnapsenReadPage({"3 Bummerl", "11 Punkte", false, true}, s);
  EXPECT_EQ(s.matchlimit, 3);
  EXPECT_EQ(s.bummerlpoints, 11);
  EXPECT_EQ(s.mayclose, 0);
  // The same state is read into again, so the second page must overwrite the 3 and the 11 of the
  // first. A limit caption without a number gives SNNOLIMIT.
  schnapsenReadPage({"Keine Grenze", "7 Punkte", true, true}, s);
  EXPECT_EQ(s.matchlimit, SNNOLIMIT);
  EXPECT_EQ(s.bummerlpoints, 7);
}

// The budget falls as the rate rises: 1600 at 50, 525 at 200 and 400 at 300. Budget times rate
// still grows, from 80000 to 105000 and 120000. Multiplying before the integer division matters:
// at 300, dividing first would give 120 * 3 = 360.
TEST(SchnapsenSearch, TheNodeBudgetFollowsTheFrameRate) {
  EXPECT_EQ(schnapsenNodeBudget(50), 1600);
  EXPECT_EQ(schnapsenNodeBudget(0), schnapsenNodeBudget(SNNOMINALFPS)) << "an unmeasured rate";
  EXPECT_EQ(schnapsenNodeBudget(1), schnapsenNodeBudget(SNNOMINALFPS)) << "the rate shown before any sample";
  EXPECT_EQ(schnapsenNodeBudget(200), (25 + 80) * 1000 / 200);
  EXPECT_EQ(schnapsenNodeBudget(300), (20 + 100) * 1000 / 300);
}

namespace {

uint8_t ix(uint8_t rank, uint8_t suit) { return snIndex(card(rank, suit)); }

// Drives the shared search to its end in slices, at most 1000 of them, and returns its move. The
// clock stands still, so the machine's speed cannot alter the result. The static variable can be
// read without a capture, which lets the lambda become a function pointer. The best move is taken
// before reset() leaves the search free for the next test.
uint8_t searchfor(const TSnPosition& p, int32_t depth = 10) {
  TSnSearch& s = schnapsenSearch();
  s.start(p, depth, 200);
  static uint32_t now = 0;
  const auto clock = +[] { return now; };
  for (int32_t n = 0; n < 1000 && !s.slice(1600, clock); ++n) {}
  EXPECT_TRUE(s.done());
  const uint8_t best = s.bestmove();
  s.reset();
  return best;
}

} // namespace

// Under strict rules the search plays the endgame out: leading the Ace brings 21 Augen and the
// game, leading the trump Jack gives the opponent his 66.
TEST(SchnapsenSearch, FindsTheWinningLeadOfAStrictEndgame) {
  TSnPosition p;
  p.trump = H;
  // Seats are numbered 1 and 2, but hand and augen are indexed from 0, so seat 2 owns hand[1] and
  // augen[1]. The Ace forces out the Ten: 50 + 21 = 71. The trump Jack must be beaten by the King:
  // 60 + 6 = 66 for seat 1.
  p.tomove = p.searching = 2;
  p.strict = true;
  p.hand[1] = {ix(snAce, S), ix(snJack, H)};
  p.hand[0] = {ix(snTen, S), ix(snKing, H)};
  p.augen[0] = 60, p.augen[1] = 50;
  EXPECT_EQ(searchfor(p), ix(snAce, S));
  // searchfor() has already reset the search, so this also relies on reset() keeping the
  // statistics.
  const TSnSearchStats& st = schnapsenSearch().stats();
  EXPECT_GT(st.processed, 0);
}

// Following, the search takes a trick that reaches 66 rather than throwing a low card.
TEST(SchnapsenSearch, TakesTheTrickThatReaches66) {
  TSnPosition p;
  p.trump = C;
  p.tomove = p.searching = 1;
  p.hand[0] = {ix(snAce, D), ix(snJack, S), ix(snQueen, H)};
  p.hand[1] = {ix(snKing, S), ix(snJack, D)};
  // Seat 2 has led the Ten and so holds one card fewer. The Ace gives 45 + 11 + 10 = 66; either
  // other card leaves the trick to seat 2.
  p.trick = {ix(snTen, D)};
  p.talon = {ix(snAce, C), ix(snJack, C), ix(snQueen, C), ix(snKing, C)};
  p.augen[0] = 45, p.augen[1] = 30;
  EXPECT_EQ(searchfor(p), ix(snAce, D)) << "Ace on the Ten: 21 Augen and 66";
}

TEST(SchnapsenSearch, ClosesOnlyWhereTheRulesAllow) {
  TSnPosition p;
  p.trump = S;
  p.tomove = p.searching = 1;
  p.strict = true; // the talon is gone: nothing to close
  // With a single card in hand, that card is the one move left once closing is ruled out, so any
  // other answer would show a forbidden closing.
  p.hand[0] = {ix(snAce, S)};
  p.hand[1] = {ix(snJack, D)};
  p.augen[0] = p.augen[1] = 50;
  EXPECT_EQ(searchfor(p), ix(snAce, S));
}
