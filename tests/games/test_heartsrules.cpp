// Hearts' rules on card lists: the hand order, legal leads and follows with the first trick's
// rules, the trick winner, the penalties with Durchmarsch and "Sonne", the pass cycle, and the
// computer players' decisions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "games/tricks/heartski.h"
#include "games/tricks/heartsrules.h"
#include "games/tricks/heartsstate.h"

using namespace games;
using cardtable::TCard;
using cardtable::THand;

namespace {

// Cards as "2c", "Tc" (ten), "Qs", "Ah"; suits c s h d.
const std::string RANKS = "23456789TJQKA", SUITS = "cshd";
// Runs parallel to RANKS: the place of a letter there is the place of its rank code here. Codes do
// not rise with card strength, so tests must not compare them as strengths.
constexpr uint8_t RANKCODE[] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};

// "Qs" finds Q at place 10, giving code 5, and s at place 1, giving suit 2. Both letters must
// occur in the lists, since the search result is used unchecked.
TCard card(const std::string& s) {
  return {RANKCODE[RANKS.find(s[0])], uint8_t(SUITS.find(s[1]) + 1), 0};
}

// Cards are stored from place 1 on, with anz as the last used place; an empty string gives an
// empty hand. The place field pos stays 0 until the rules set it.
THand hand(const std::string& cards) {
  THand h;
  std::istringstream in(cards);
  std::string c;
  while (in >> c) h.k[++h.anz] = card(c);
  return h;
}

// The way back from card(), by searching the code table. A blank card has no rank in it and reads
// "?", which shows up plainly in a failed comparison.
std::string name(const TCard& c) {
  for (size_t r = 0; r < RANKS.size(); ++r)
    if (RANKCODE[r] == c.t) return std::string(1, RANKS[r]) + SUITS[size_t(c.f - 1)];
  return "?";
}

// Writes the cards in list order, so comparing texts also checks the order. It leaves out pos,
// which tests check separately.
std::string text(const THand& h) {
  std::string s;
  for (int32_t i = 1; i <= h.anz; ++i) s += (s.empty() ? "" : " ") + name(h.k[i]);
  return s;
}

THtCards cards(const std::string& s) {
  const THand h = hand(s);
  return THtCards(h.k.begin(), h.k.begin() + h.anz);
}

// A full first-trick hand of 13 without clubs.
const char* NOCLUBS13 = "2d 3d 4d 5d 6d 7d 8d 2s 3s Qs 2h 3h 4h";

} // namespace

// The order of suits differs from their codes: diamonds have the highest code but sort second.
// After sorting, pos must be numbered afresh from 1.
TEST(HeartsRules, TheHandOrderRunsClubsDiamondsSpadesHeartsFromTheTwoUp) {
  THand h = hand("Ah Qs 2c Kd 2h Tc 3s 9d");
  heartsHandOrder(h);
  EXPECT_EQ(text(h), "2c Tc 9d Kd 3s Qs 2h Ah");
  for (int32_t i = 1; i <= h.anz; ++i) EXPECT_EQ(h.k[i].pos, i);
  // The trick value: within a suit the 2 lowest, the Ace highest; the table's value tables agree.
  cardtable::TPrlTab prl, prl0;
  // The first table ranks cards for taking a trick, the second for their order in the hand. Both
  // are indexed by suit, then rank.
  heartsFillSortKeys(prl, prl0);
  EXPECT_LT(prl[HTCLUBS][HTTWO], prl[HTCLUBS][HTTEN]);
  EXPECT_LT(prl[HTCLUBS][HTKING], prl[HTCLUBS][HTACE]);
  EXPECT_EQ(prl[HTHEARTS][HTACE], heartsTrickValue(card("Ah")));
  EXPECT_EQ(prl0[HTSPADES][HTQUEEN], heartsOrderValue(card("Qs")));
}

// No argument tells the rules that it is the first trick; they must see it from the hand and the
// lead. A void hand of three after the King of Clubs may play the Queen of Spades, while a void
// hand of 13 after the 2 of Clubs may not.
TEST(HeartsRules, LegalLeadsFollowsAndTheFirstTrick) {
  struct TCase {
    const char* what;
    const char* hand;
    const char* lead; // "" for a lead
    bool passing, broken;
    const char* legal;
  } cases[] = {
      {"passing takes any card", "2c Ah Qs", "", true, false, "2c Ah Qs"},
      {"the 2 of Clubs leads the deal", "2c 5c Ad 3h", "", false, false, "2c"},
      {"no heart led before hearts are broken", "5c Ad Qs 3h Ah", "", false, false, "5c Ad Qs"},
      {"a hand of hearts only may lead one", "3h 9h Ah", "", false, false, "3h 9h Ah"},
      {"broken hearts lead freely", "5c 3h", "", false, true, "5c 3h"},
      {"the led suit is followed", "5c 9c Ad 3h", "Kc", false, false, "5c 9c"},
      {"void: any card later on", "Ad Qs 3h", "Kc", false, false, "Ad Qs 3h"},
      {"first trick, void: no penalty card", NOCLUBS13, "2c", false, false, "2d 3d 4d 5d 6d 7d 8d 2s 3s"},
      {"first trick, nothing else: the penalty cards stay legal",
       "Qs 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh", "2c", false, false, "Qs 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh"},
      {"first trick with clubs: clubs", "3c 4c 2d 3d 4d 5d 6d 7d 8d 2s 3s Qs 2h", "2c", false, false, "3c 4c"},
  };
  for (const TCase& c : cases) {
    // A blank card stands for an empty trick, so the player is leading.
    const TCard lead = *c.lead ? card(c.lead) : TCard{};
    EXPECT_EQ(text(heartsLegal(hand(c.hand), lead, c.passing, c.broken)), c.legal) << c.what;
  }
  EXPECT_TRUE(heartsMayFollowIn(card("Ad"), card("Kc"), hand("Ad Qs"))) << "void in the led suit";
  // The same card on the same lead is refused here because the hand still holds a club.
  EXPECT_FALSE(heartsMayFollowIn(card("Ad"), card("Kc"), hand("Ad 2c")));
  EXPECT_TRUE(heartsMayFollowIn(card("Ad"), TCard{}, hand("Ad 2c"))) << "an empty trick takes any card";
}

// The result is the place in the trick counted from 1, not a seat, and 0 for an empty trick. In
// "2c Ah As Ad" the three Aces lose to the 2, as none is of the led suit.
TEST(HeartsRules, TheHighestCardOfTheLedSuitTakesTheTrick) {
  struct TCase {
    const char* trick;
    int32_t winner;
  } cases[] = {
      {"5c Tc 3c 9c", 2}, {"2c Ah As Ad", 1}, {"Kh Ah 2h Qh", 2}, {"Ts Js Qs 2s", 3}, {"9d 8d Td Ad", 4}, {"", 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(heartsTrickWinnerPlace(hand(c.trick)), c.winner) << c.trick;
}

TEST(HeartsRules, PenaltiesDurchmarschAndSonne) {
  // The Queen of Spades counts 13 and each of the two hearts 1, making 15; the King of Spades and
  // the club count nothing.
  EXPECT_EQ(heartsPoints(hand("Qs 2h Ah Ks 2c")), 15);
  THand deck;
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t : RANKCODE) deck.k[++deck.anz] = TCard{t, f, 0};
  EXPECT_EQ(heartsPoints(deck), HTDECKPOINTS);

  // Both lists are indexed by seat, with slot 0 unused: cards won, adding up to 52, and penalty
  // points, adding up to 26.
  const auto deal = [](std::array<int32_t, 5> cards, std::array<int32_t, 5> points) {
    THtDealCards d;
    d.cards = cards, d.points = points;
    return d;
  };
  // Seat 0 means nobody, and at most one of the two feats is reported. A seat with all 26 points
  // but only 20 cards is a shooter and the others book 26 each. With all 52 cards they book 52
  // each if the option is on; without it the deal falls back to 26 each.
  struct TCase {
    const char* what;
    THtDealCards deal;
    bool sonne;
    int32_t sonneseat, shooter;
    std::array<int32_t, 5> points;
  } cases[] = {
      {"a common deal", deal({0, 16, 12, 8, 16}, {0, 13, 5, 0, 8}), true, 0, 0, {0, 13, 5, 0, 8}},
      {"seat 3 takes every penalty card", deal({0, 12, 8, 20, 12}, {0, 0, 0, 26, 0}), true, 0, 3, {0, 26, 26, 0, 26}},
      {"seat 2 takes every trick", deal({0, 0, 52, 0, 0}, {0, 0, 26, 0, 0}), true, 2, 0, {0, 52, 0, 52, 52}},
      {"every trick without the option", deal({0, 0, 52, 0, 0}, {0, 0, 26, 0, 0}), false, 0, 2, {0, 26, 0, 26, 26}},
  };
  // Returns the key itself in brackets, so the test sees which text was picked without needing any
  // language file.
  const auto words = [](const std::string& key) { return "<" + key + ">"; };
  for (const TCase& c : cases) {
    const THtScore s = heartsScore(c.deal, c.sonne);
    EXPECT_EQ(s.sonne, c.sonneseat) << c.what;
    EXPECT_EQ(s.shooter, c.shooter) << c.what;
    EXPECT_EQ(s.points, c.points) << c.what;
    for (int32_t p = 1; p <= HTSEATS; ++p) {
      const std::string w = heartsResultWords(s, p, words);
      // The seat with the feat gets its name instead of a number. Everyone else gets the points
      // after scoring, so 26 or 52 rather than what they took.
      if (p == s.sonne) EXPECT_EQ(w, "<f_hearts_sonne>");
      else if (p == s.shooter) EXPECT_EQ(w, "<f_hearts_durchmarsch>");
      else EXPECT_EQ(w, std::to_string(c.points[size_t(p)]) + "<f_dialog_punkte>");
    }
  }
  // Fewest points win. Slot 0 holds the lowest value in these lists, yet it must never be taken
  // for a seat.
  EXPECT_EQ(heartsDealWinner({0, 13, 5, 5, 3}), 4);
  EXPECT_EQ(heartsDealWinner({0, 8, 5, 5, 8}), 2) << "the first in seat order on a tie";
  EXPECT_EQ(heartsDealWinner({0, 0, 26, 26, 26}), 1);
}

// The argument is the number of deals already booked, so 0 is the first deal. A card goes to the
// seat minus the offset, wrapped into 1 to 4: with -1 seat 4 passes to seat 1, with 1 seat 1
// passes to seat 4. After four deals the cycle begins again.
TEST(HeartsRules, ThePassGoesLeftRightAcrossAndNotAtAll) {
  struct TCase {
    int32_t deals, offset;
    std::array<int32_t, 5> targets; // of seats 1..4
  } cases[] = {
      {0, -1, {0, 2, 3, 4, 1}}, {1, 1, {0, 4, 1, 2, 3}}, {2, 2, {0, 3, 4, 1, 2}}, {4, -1, {0, 2, 3, 4, 1}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(heartsPassOffset(c.deals), c.offset) << "deal " << c.deals;
    for (int32_t p = 1; p <= HTSEATS; ++p) EXPECT_EQ(heartsPassTarget(p, c.offset), c.targets[size_t(p)]);
  }
  EXPECT_EQ(heartsPassOffset(3), 0) << "the fourth deal keeps its cards";
  EXPECT_EQ(heartsPassOffset(7), 0);
}

// Only one limit is in force at a time. The second case chooses rounds, so its 100 points are read
// as 0, no limit; the third does not, so its "10 Runden" is ignored and neither limit holds.
TEST(HeartsRules, TheSettingsPageGivesTheLimits) {
  struct TCase {
    THeartsPage page;
    int32_t rounds, points;
  } cases[] = {
      {{"Keine Grenze", "100 Punkte", false, true}, HTNOROUNDS, 100},
      {{"10 Runden", "100 Punkte", true, true}, 10, 0},
      {{"10 Runden", "Keine Grenze", false, false}, HTNOROUNDS, 0},
  };
  for (const TCase& c : cases) {
    THeartsState s;
    heartsReadPage(c.page, s);
    EXPECT_EQ(s.roundslimit, c.rounds) << c.page.roundscaption;
    EXPECT_EQ(s.pointslimit, c.points) << c.page.pointscaption;
    EXPECT_EQ(s.sonne, c.page.sonne ? 1 : 0);
  }
}

// Spades from the Queen up go first, then a suit held as a single card, then the highest sort
// value. In the second case the King of Spades goes, then the lone club, and the third place falls
// to the 2 of Spades.
TEST(HeartsKI, ThePassSheddsHighSpadesThenALoneSuit) {
  struct TCase {
    const char* what;
    const char* hand;
    const char* pass;
  } cases[] = {
      {"the Queen, King and Ace of Spades", "2c 3c 4d 5d Qs Ks As 2h 3h", "Qs Ks As"},
      {"a lone club after the high spade", "2c 4d 5d 6d 2s Ks 2h 3h 4h", "Ks 2c 2s"},
      {"no lone suit: the highest sort value, a low spade before the Ace of Diamonds", "2c 3c 2d Ad 2s Js 2h 3h",
       "Js 2s Ad"},
  };
  for (const TCase& c : cases) {
    const THand pass = heartsChoosePass(hand(c.hand));
    EXPECT_EQ(text(pass), c.pass) << c.what;
    const THand h = hand(c.hand);
    // pos refers to the hand as it was given in, not to the list of passed cards. For "Ks 2c 2s"
    // the places are 6, 1 and 5, so a caller can find the cards in its own hand.
    for (int32_t i = 1; i <= pass.anz; ++i) EXPECT_EQ(name(h.k[pass.k[i].pos]), name(pass.k[i])) << "pos is the place";
  }
}

// The length of the trick tells how many are still to play: three cards down means this seat is
// last. With the Ten of Diamonds and a heart down, the 9 is the highest card that stays below; as
// last player with only King and Ace, the trick cannot be avoided, so the Ace goes.
TEST(HeartsKI, TheNormalPlayersCard) {
  struct TCase {
    const char* what;
    const char* legal;
    const char* trick;
    const char* card;
  } cases[] = {
      {"leads its lowest card", "5c 9d Ah", "", "5c"},
      {"leads past the Queen of Spades", "Qs Ks", "", "Ks"},
      {"drops the Queen under the King", "2s Qs As", "Ks", "Qs"},
      {"follows low in spades while others are to play", "2s 9s Qs As", "Ts", "9s"},
      {"last to play, spares the Queen", "Qs 2s", "Ts 9s 3s", "2s"},
      {"a clean trick of another suit: its highest card", "3d 9d Kd", "5d", "Kd"},
      {"void: the Queen of Spades goes first", "Ah Qs 9c", "5d", "Qs"},
      {"points in the trick: a card below the highest", "3d 9d Kd", "Td 5h", "9d"},
      {"points in the trick, last to play: takes it high", "Kd Ad", "Td 5h 3d", "Ad"},
      {"void with points in the trick: a penalty card", "Ah 9c", "5d 3h", "Ah"},
  };
  for (const TCase& c : cases) EXPECT_EQ(name(heartsChooseNormal(cards(c.legal), cards(c.trick)).card), c.card) << c.what;
}

TEST(HeartsKI, TheProLeadLooksThroughEveryHand) {
  // Seat 1 leads with two cards: after the 2 of Diamonds seat 4 would lead a heart that its Ace
  // takes with the Queen of Spades; the Ace first takes three hearts and gives the Queen away.
  const std::array<THtCards, HTSEATS> hands = {cards("2d Ah"), cards("3d Qs"), cards("4d 2h"), cards("5d 3h")};
  // Hands and the leading seat count from 0 here, and the result is a place in the list of legal
  // leads, so 1 means the Ace. Leading the 2 would cost seat 1 16 points: three hearts and the
  // Queen.
  EXPECT_EQ(heartsBestLead(hands, 0, cards("2d Ah")), 1);
  // Only legal leads count: before hearts are broken the Ace stays in hand.
  EXPECT_EQ(heartsBestLead(hands, 0, cards("2d")), 0);
  // Equal totals: the earlier place.
  const std::array<THtCards, HTSEATS> even = {cards("2c 3c"), cards("Ac Kc"), cards("Ad Kd"), cards("As Ks")};
  // No heart and no Queen of Spades is in these hands, so both leads total 0 and the tie rule
  // alone decides.
  EXPECT_EQ(heartsBestLead(even, 0, cards("2c 3c")), 0);
}
