/*
 * Checks the rules of Dezod and Gin Rummy as plain functions, without a running table: hands are
 * written as text, turned into cards by the support helpers, and passed on together with a set of
 * options. The tests climb from melds and their values to hand order, deadwood, lay-off and knock,
 * and then to the scoring of deals and matches. Most are tables of cases whose results can be
 * worked out by hand. The deadwood search is also compared with an exhaustive one on shuffled
 * hands. Cards in a hand count from 1, which is why loops and sorts start at k[1].
 */
#include <algorithm>
#include <map>
#include <random>

#include "cardtable/skat_1.h"
#include "support/rummycards.h"

using namespace cardtable;
using namespace games;
using namespace rummytest;

namespace {

// Corner and dups are the Dezod rules with a single option switched on, so a case that differs
// between sets points at that option.
enum TOptionSet { dezod, corner, dups, gin };

// Both options are overwritten whatever the defaults say; in the dezod and gin sets they are off.
TRommeOptions options(TOptionSet set) {
  TRommeOptions o = set == gin ? rommeGinOptions() : rommeDezodOptions();
  o.aroundcorner = set == corner;
  o.dupsuits = set == dups;
  return o;
}

struct MeldCase {
  const char* cards;
  TOptionSet opts;
  bool valid;
};

// The order of the cards matters, since a Joker stands for the card its place calls for: 2h 3h X
// is a run with the 4, but X 2h 3h is refused because nothing lies below the 2 there.
TEST(RommeMelds, ValidityOfRunsAndGroups) {
  // Equal suits are an option for groups only: 5h 6h 6h 7h stays invalid even with dups. 8c 9c X
  // counts as a run of clubs, not as a broken group.
  const MeldCase cases[] = {
      // The Ace above the King and below the 2; through the corner only with the option.
      {"Qh Kh Ah", dezod, true}, {"Qh Kh Ah", gin, false},
      {"Ah 2h 3h", dezod, true}, {"Ah 2h 3h", gin, true},
      {"Kh Ah 2h", dezod, false}, {"Kh Ah 2h", corner, true}, {"Kh Ah 2h", gin, false},
      {"Qh Kh Ah 2h 3h", corner, true}, {"Qh Kh Ah 2h 3h", dezod, false},
      {"5h 6h 7h 8h", dezod, true}, {"5h 6s 7h", dezod, false}, {"5h 7h 8h", dezod, false},
      {"5h 6h", dezod, false}, {"5h 6h 6h 7h", dups, false},
      // Jokers: one at most, standing for exactly one card.
      {"5h X 7h", dezod, true}, {"5h X 6h", dezod, false}, {"5h X 8h", dezod, false},
      {"4h 5h X", dezod, true}, {"X 4h 5h", dezod, true}, {"5h X X2", dezod, false},
      {"X 2h 3h", dezod, false}, {"2h 3h X", dezod, true}, {"Ah X 3h", dezod, true},
      {"Qh Kh Ah X", dezod, false}, {"Qh Kh Ah X", corner, true},
      {"Kh X 2h", dezod, false}, {"Kh X 2h", corner, true}, {"X Ah 2h", dezod, false},
      // Groups: different suits and four cards at most, unless equal suits are allowed.
      {"8c 8s 8h", dezod, true}, {"8c 8s 8h 8d", dezod, true}, {"8c 8s 8h 8d 8c", dezod, false},
      {"8c 8s 8h 8d 8c", dups, true}, {"8c 8c 8h", dezod, false}, {"8c 8c 8h", dups, true},
      {"8c X 8h", dezod, true}, {"8c 8s 8h 8d X", dezod, false}, {"8c 9c X", dezod, true},
      {"8c 8s", dezod, false}, {"8c 8s 9s", dezod, false},
  };
  // The hand is passed as written, without sorting it first.
  for (const MeldCase& c : cases)
    EXPECT_EQ(rommeIsValidMeld(hand(c.cards), options(c.opts)), c.valid) << c.cards << " options " << c.opts;
}

TEST(RommeMelds, FirstMeldMustReachTheMinimumByItself) {
  TRommeOptions o = rommeDezodOptions();
  o.firstmeldmin = 30;
  // The two melds lie on either side of the minimum: 2 + 3 + 4 = 9 and 10 + 10 + 11 = 31.
  const THand small = hand("2h 3h 4h"), big = hand("Qh Kh Ah");
  // Having laid before, or skipping the minimum, lets the 9 points through. The demand to have
  // laid already is separate: without it even 31 points are refused.
  struct Case {
    const THand& meld;
    bool haslaid, musthavelaid, skipminimum, valid;
  } cases[] = {
      {small, false, false, false, false}, {big, false, false, false, true},
      {small, true, false, false, true},   {small, false, false, true, true},
      {big, false, true, false, false},    {big, true, true, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rommeIsValidMeldFor(c.meld, o, c.haslaid, c.musthavelaid, c.skipminimum), c.valid)
        << show(c.meld) << " laid " << c.haslaid << " must " << c.musthavelaid;
  // Gin Rummy knows no minimum and lets a player lay off before laying out.
  TRommeOptions g = rommeGinOptions();
  // The minimum is set here on purpose, to show that it has no effect in Gin Rummy: 9 points pass
  // although the seat has laid nothing.
  g.firstmeldmin = 30;
  EXPECT_TRUE(rommeIsValidMeldFor(small, g, false, true, false));
}

struct ValueCase {
  const char* cards;
  TOptionSet opts;
  int32_t value;
};

// A Joker is worth the card it replaces, not its own 20 points, so the options matter only where
// they change which card that can be.
TEST(RommeMelds, ValueWithJokersAtTheirRankAndTheBetterEnd) {
  // For a Joker at an end both ends are weighed. Qh Kh X gives 10 + 10 + 11 = 31 with the Ace
  // rather than 30 with the Jack, and X 5h 6h gives 18 with the 7 rather than 15 with the 4.
  const ValueCase cases[] = {
      // A Joker between two cards is the rank between them, whatever the corner option says.
      {"5h X 7h", dezod, 18}, {"5h X 7h", corner, 18},
      {"8c 8s X", dezod, 24}, {"8c X 8s", dezod, 24}, {"8c X 8s", corner, 24},
      // A Joker at an end counts at the better end.
      {"5h 6h X", dezod, 18}, {"X 5h 6h", dezod, 18}, {"Qh Kh X", dezod, 31}, {"X Qh Kh", dezod, 31},
      {"2h 3h X", dezod, 9},
      // An Ace opening A-2 counts 1; above the King it counts 11.
      {"Ah 2h 3h", dezod, 6}, {"Ah X 3h", dezod, 6}, {"Qh Kh Ah", dezod, 31}, {"Ah 2h 3h", gin, 6},
      {"Ac As Ad", dezod, 33}, {"7c 8c 9c Tc Jc", dezod, 44},
  };
  for (const ValueCase& c : cases)
    EXPECT_EQ(rommeMeldValue(hand(c.cards), false, false, options(c.opts)), c.value) << c.cards;
  const TRommeOptions o = rommeDezodOptions();
  // With the Joker held in front it can only be the 4: 4 + 5 + 6 = 15, against 18 in the table
  // above.
  EXPECT_EQ(rommeMeldValue(hand("X 5h 6h"), false, true, o), 15) << "one end: the Joker stays in front";
  // Raw counting doesn't look for a meld at all, which makes it usable for cards left in a hand:
  // 20 + 11.
  EXPECT_EQ(rommeMeldValue(hand("X Ah"), true, false, o), o.jokervalue + 11) << "raw: plain points";
  EXPECT_EQ(show(rommeResolveJokers(hand("8c 8s X"), o)), "8c 8s 8d") << "the highest missing suit";
}

// Ranks form a ring for the neighbour functions, while distance depends on whether the corner is
// open.
TEST(RommeMelds, CardPointsAndRankCycle) {
  const TRommeOptions o = rommeDezodOptions();
  const std::pair<const char*, int32_t> points[] = {{"2h", 2}, {"6h", 6}, {"7h", 7}, {"9h", 9}, {"Th", 10},
                                                    {"Jh", 10}, {"Kh", 10}, {"Ah", 11}, {"X", 20}};
  for (const auto& [c, p] : points) EXPECT_EQ(rommeCardPoints(card(c).t, o), p) << c;
  // The ring closes between Ace and 2 without any option; the Joker stands outside it and has no
  // neighbour, hence 0.
  EXPECT_EQ(rommeRankAbove(rkAce), rkTwo);
  EXPECT_EQ(rommeRankBelow(rkTwo), rkAce);
  EXPECT_EQ(rommeRankAbove(rkNine), rkTen);
  EXPECT_EQ(rommeRankBelow(rkJack), rkTen);
  EXPECT_EQ(rommeRankAbove(rkJoker), 0);
  EXPECT_TRUE(rommeFollows(rkKing, rkAce));
  // A Joker may precede any rank, so two cards that follow each other need not have neighbouring
  // ranks.
  EXPECT_TRUE(rommeFollows(rkJoker, rkFive));
  EXPECT_FALSE(rommeFollows(rkFive, rkSeven));
  // Round the corner the 2 is one step above the Ace. Otherwise the Ace is the thirteenth place
  // and the 2 the first, so the distance is 1 - 13 = -12.
  EXPECT_EQ(getdif(card("Ah"), card("2h"), true, o), 1);
  EXPECT_EQ(getdif(card("Ah"), card("2h"), false, o), -12);
  EXPECT_EQ(getdif(card("5h"), card("8h"), false, o), 3);
  EXPECT_EQ(getdif(TCard{}, card("8h"), false, o), 0) << "an empty card has no distance";
}

// Sorting goes by rank and turns the run only with the corner option. Without it the Ace stays at
// the high end, even where it would open A-2-3; putting it in front is the work of
// rommeArrangeSelection, tested further down.
TEST(RommeMelds, SortTurnsARunRoundTheCorner) {
  THand m = hand("3h Ah Kh 2h Qh");
  rommeSortMeld(m, options(corner));
  EXPECT_EQ(show(m), "Qh Kh Ah 2h 3h");
  m = hand("3h Ah 2h");
  rommeSortMeld(m, options(dezod));
  EXPECT_EQ(show(m), "2h 3h Ah");
}

// --- hand order ---

std::string sorted(const char* cards, bool ginrummy, bool byrank) {
  // Higher keys go to the left. The sort is stable, so cards with equal keys keep the order they
  // were given in.
  THand h = hand(cards);
  std::stable_sort(&h.k[1], &h.k[1] + h.anz, [&](const TCard& a, const TCard& b) {
    return rommeHandKey(a, ginrummy, byrank) > rommeHandKey(b, ginrummy, byrank);
  });
  return show(h);
}

// The fixed hands show the order itself; the loops at the end prove that no two cards share a key,
// without which the order of a hand would depend on how it was dealt.
TEST(RommeHandOrder, SortKeysOrderEveryCardOnce) {
  const char* mixed = "2d Ah 2h Kd X Ad 5c Kh Ac 2c";
  // By suit the order is clubs, hearts, diamonds for the cards given here, each from the Ace down,
  // with the Joker before them all.
  EXPECT_EQ(sorted(mixed, false, false), "X Ac 5c 2c Ah Kh 2h Ad Kd 2d");
  EXPECT_EQ(sorted(mixed, false, true), "X Ac Ah Ad Kh Kd 5c 2c 2h 2d");
  // Gin Rummy: the Ace below its suit's 2, and below every 2 by rank; never beside another King.
  EXPECT_EQ(sorted("2d Ah 2h Kd Ad 5c Kh Ac 2c", true, false), "5c 2c Ac Kh 2h Ah Kd 2d Ad");
  EXPECT_EQ(sorted("2d Ah 2h Kd Ad 5c Kh Ac 2c", true, true), "Kh Kd 5c 2c 2h 2d Ac Ah Ad");
  for (const bool ginrummy : {false, true})
    for (const bool byrank : {false, true}) {
      // Equal keys would fall together in the map and leave fewer than 4 * 13 = 52 entries. The
      // inner loop ends at rkSix because rank codes don't follow the playing order: Six is the
      // last of the 13.
      std::map<int32_t, int32_t> keys;
      for (int32_t f = 1; f <= 4; ++f)
        for (int32_t t = 1; t <= rkSix; ++t) ++keys[rommeHandKey(makecard(t, f), ginrummy, byrank)];
      EXPECT_EQ(keys.size(), 52u) << "a key per card, gin " << ginrummy << " by rank " << byrank;
      // The map is ordered, so its last key is the highest of the 52; the Joker has to lie above
      // it.
      EXPECT_GT(rommeHandKey(makecard(rkJoker, 1), ginrummy, byrank), keys.rbegin()->first);
    }
}

// The place is the one the new card will take, counted from 1; a place one past the hand's count
// means behind its last card.
struct InsertCase {
  const char* hand;
  const char* card;
  int32_t entry;
  bool ginrummy;
  int32_t place;
};

// A drawn card goes where it has the best neighbours under the chosen entry, and entries 4 and 5
// ignore the neighbours altogether.
TEST(RommeHandOrder, PlaceOfADrawnCard) {
  // The 7h joins 9h 8h 5h 4h at place 3, right behind the 8. Beside 7s in Kc 7s 3d both places 2
  // and 3 would do, and the lower one is taken.
  const InsertCase cases[] = {
      {"Kc 9s 4d", "7h", 1, false, 1},    // nothing related: in front
      {"Kc 9s 4d", "7h", 5, false, 4},    // "Nach rechts"
      {"Kc 9s 4d", "7h", 4, false, 1},    // "Nach links"
      {"9h 8h 5h 4h", "7h", 1, false, 3}, // into its run
      {"9h 8h 5h 4h", "6h", 2, false, 3},
      {"Kc 7s 3d", "7h", 3, false, 2},    // beside its rank, the first of two equal places
      {"Kh Qh 3h 2h", "Ah", 1, false, 1}, // above the King in Dezod
      {"Kh Qh 3h 2h", "Ah", 2, true, 5},  // below the 2 in Gin Rummy
  };
  for (const InsertCase& c : cases)
    EXPECT_EQ(rommeInsertPos(hand(c.hand), card(c.card), c.entry, c.ginrummy), c.place)
        << c.card << " into " << c.hand << " entry " << c.entry;
  // The Gin Rummy page names only "Kartenfarbe" and "Kartenwert".
  EXPECT_EQ(rommeSortEntry(true, 1), 2);
  // Gin Rummy's shorter list is shifted by one, so both games share the same entry numbers
  // afterwards; Dezod's entries pass unchanged.
  EXPECT_EQ(rommeSortEntry(true, 2), 3);
  EXPECT_EQ(rommeSortEntry(false, 4), 4);
}

TEST(RommeHandOrder, RunScoreCountsRelatedPairsLeftOfAPlace) {
  // Each related pair is worth 2 and the count runs leftwards from the place. At place 3 the pairs
  // 8-7 and 9-8 give 4; at place 4 the pair 7h 5c is unrelated and ends the count at once, so the
  // pairs before it add nothing.
  const THand h = hand("9h 8h 7h 5c");
  EXPECT_EQ(rommeRunScore(relDown, h, 3, false), 4);
  EXPECT_EQ(rommeRunScore(relDown, h, 4, false), 0);
  EXPECT_EQ(rommeRunScore(relSameSuit, h, 2, false), 2);
  EXPECT_EQ(rommeRunScore(relUp, hand("7h 8h"), 2, false), 2);
  // A Joker is followed by every card.
  EXPECT_TRUE(rommeNeighbourRel(relDown, card("5h"), card("X3"), false));
  // A Joker carries a suit as well: X3 goes with the 9h but not with the 9s.
  EXPECT_TRUE(rommeNeighbourRel(relUp, card("X3"), card("9h"), false));
  EXPECT_FALSE(rommeNeighbourRel(relUp, card("X3"), card("9s"), false));
}

// --- deadwood ---

struct DeadwoodCase {
  const char* cards;
  TOptionSet opts;
  int32_t points;
};

// Taking the most valuable meld first can strand other cards, so these hands have overlapping
// melds where the choice decides the result.
TEST(RommeDeadwood, LeastDeadwoodWhereTheGreedyChoiceIsWrong) {
  // In the second hand the run 5 to 8 leaves two Sevens, 14 points, while the Sevens as a group
  // would leave 5 + 6 + 8 = 19. In the third the Joker with the Nines leaves 11; used in the run
  // it would leave 18.
  const DeadwoodCase cases[] = {
      {"7h 8h 9h 9s 9c 9d", gin, 0},        // the four Nines would strand 7h 8h
      {"5h 6h 7h 7s 7c 8h", gin, 14},       // the long run beats the group
      {"5h 6h X 9s 9c", dezod, 11},         // the Joker does more in the group
      {"5h 5h 6h 7h", dups, 5},             // one Five of two packs stays
      {"Ah 2h 3h Kd Qd", gin, 20},          // Ace low in Gin Rummy
      {"Qh Kh Ah 2c", gin, 33},             // ... and never above the King
      {"Qh Kh Ah 2c", dezod, 2},
      {"", gin, 0},
      {"Kc Kd Ks 2s 3s 4s 5s 7h 8h 9h", gin, 0},
      {"4s 5s 6s 6c 6d 7s 8s", gin, 12},    // the long run, not the Sixes
  };
  for (const DeadwoodCase& c : cases) {
    const THand h = hand(c.cards);
    const TRommeOptions o = options(c.opts);
    const TMeldSplit split = rommeLeastDeadwood(h, o);
    EXPECT_EQ(split.points, c.points) << c.cards;
    // Rest and melds are put back together to show that the split neither loses a card nor uses
    // one twice. The count alone would not notice a card replaced by another, hence the lookups by
    // position.
    THand all = split.rest;
    for (const THand& m : split.melds) {
      EXPECT_TRUE(rommeIsValidMeld(m, o)) << show(m) << " from " << c.cards;
      handaddh(all, m);
    }
    EXPECT_EQ(all.anz, h.anz) << "every card once: " << c.cards;
    for (int32_t i = 1; i <= h.anz; ++i) EXPECT_TRUE(handhaskpos(all, h.k[i])) << show(h) << " card " << i;
  }
}

// Brute force over every subset of a Gin hand: the least deadwood by definition.
int32_t bruteforce(const THand& h, uint32_t mask, const TRommeOptions& o, std::map<uint32_t, int32_t>& memo) {
  // Bit i of the mask stands for card k[i + 1]. The result is the least deadwood of just the cards
  // in the mask, so it can be reused whichever melds were taken before.
  if (mask == 0) return 0;
  if (auto it = memo.find(mask); it != memo.end()) return it->second;
  // The lowest card left is either deadwood or part of one meld. Deciding about it first means the
  // same set of melds is not tried again in another order.
  const int32_t first = __builtin_ctz(mask);
  int32_t best = rommeCardPoints(h.k[first + 1].t, o) + bruteforce(h, mask & ~(1u << first), o, memo);
  // Steps through the nonempty subsets of the mask in falling order: for 1011 these are 1011,
  // 1010, 1001, 1000, 0011, 0010, 0001. The step after the last gives 0 and ends the loop.
  for (uint32_t sub = mask; sub; sub = (sub - 1) & mask) {
    // Subsets without the lowest card are left to the deeper calls, and fewer than three cards are
    // no meld.
    if (!(sub & (1u << first)) || __builtin_popcount(sub) < 3) continue;
    THand m;
    for (int32_t i = 0; i < h.anz; ++i)
      if (sub & (1u << i)) handaddk(m, h.k[i + 1]);
    // Needed before the check, because validity depends on the order and the subset comes in hand
    // order.
    rommeSortMeld(m, o);
    if (rommeIsValidMeld(m, o)) best = std::min(best, bruteforce(h, mask & ~sub, o, memo));
  }
  return memo[mask] = best;
}

// The hand tables cover only cases somebody thought of; here two independent methods have to agree
// on 150 shuffled hands.
TEST(RommeDeadwood, SearchAgreesWithBruteForceOnRandomGinHands) {
  const TRommeOptions o = rommeGinOptions();
  // The fixed seed deals the same hands on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int deal = 0; deal < 150; ++deal) {
    THand deck;
    for (int32_t f = 1; f <= 4; ++f)
      for (int32_t t = 1; t <= rkSix; ++t) handaddk(deck, makecard(t, f));
    std::shuffle(&deck.k[1], &deck.k[1] + deck.anz, rng);
    // Few suits and a narrow band of ranks make many overlapping melds.
    THand h;
    // Keeps two suits whole and only the low places of the others. Those two suits alone hold 26
    // cards, so the hand reaches its ten before the deck runs out.
    for (int32_t i = 1; i <= deck.anz && h.anz < 10; ++i)
      if (deck.k[i].f <= 2 || rommeNaturalPlace(deck.k[i].t) <= 5) handaddk(h, deck.k[i]);
    std::map<uint32_t, int32_t> memo;
    EXPECT_EQ(rommeLeastDeadwood(h, o).points, bruteforce(h, (1u << h.anz) - 1, o, memo)) << show(h);
  }
}

TEST(RommeDeadwood, DeadwoodAndTheClosingDiscard) {
  const TRommeOptions o = rommeGinOptions();
  // 11 + 10 + 5 = 26, and without the Ace 15. The highest card is left out because the seat still
  // has to discard one.
  EXPECT_EQ(rommeDeadwood(hand("Ah Kh 5c"), false, false, o), 15) << "less the highest card";
  EXPECT_EQ(rommeDeadwood(hand("Ah Kh 5c"), true, false, o), 26);
  EXPECT_EQ(rommeDeadwood(hand("Ah Kh 5c"), false, true, o), 26) << "after the closing discard";
  EXPECT_EQ(rommeDeadwood(hand(""), false, false, o), 0);
  // Eleven cards after the draw: the best discard breaks no meld although the King is the highest.
  int32_t place = 0;
  // Three melds are complete and Kd and 5s remain. Discarding the King at place 10 leaves 5
  // points, discarding the 5 at place 11 leaves 10.
  const THand h = hand("7h 8h 9h 9s 9c 9d 2c 3c 4c Kd 5s");
  EXPECT_EQ(ginBestDiscardDeadwood(h, o, &place), 5);
  EXPECT_EQ(place, 10);
  EXPECT_EQ(ginDeadwoodAfterDiscard(h, 11, o), 10);
  // All eleven cards melded: a card off the end of the long run still leaves gin.
  EXPECT_EQ(ginBestDiscardDeadwood(hand("2c 3c 4c 5c 6c Kh Kd Ks 7s 8s 9s"), o, &place), 0);
  // Throwing the 2c or the 6c leaves a run of four, so either end is a right answer and the test
  // must not insist on one.
  EXPECT_TRUE(place == 1 || place == 5) << place;
}

// --- lay-off and knock ---

TEST(RommeLayOff, PermissionOnOtherPlayersMelds) {
  // In Dezod the layoffothers option alone decides here; both calls pass the same two flags.
  TRommeOptions d = rommeDezodOptions();
  EXPECT_FALSE(rommeMayLayOffOthers(d, false, false));
  d.layoffothers = true;
  EXPECT_TRUE(rommeMayLayOffOthers(d, false, false));
  // During the stage the fourth flag selects the option that counts: layoffknock when it is false,
  // layoffgin when it is true. The last row is outside the stage and is allowed although layoffgin
  // is off.
  struct Case {
    bool layoffknock, layoffgin, stage, knockerempty, may;
  } cases[] = {
      {true, false, true, false, true},  {false, true, true, false, false}, {true, false, true, true, false},
      {false, true, true, true, true},   {true, false, false, true, true},
  };
  for (const Case& c : cases) {
    TRommeOptions g = rommeGinOptions();
    g.layoffknock = c.layoffknock;
    g.layoffgin = c.layoffgin;
    EXPECT_EQ(rommeMayLayOffOthers(g, c.stage, c.knockerempty), c.may)
        << c.layoffknock << c.layoffgin << c.stage << c.knockerempty;
  }
}

// Oklahoma takes the limit from the upcard's points, so an Ace gives 11 and not 1, and a Queen 10.
// Without it the same 2c leaves the limit at 10.
TEST(RommeLayOff, KnockLimitWithOklahoma) {
  TRommeOptions g = rommeGinOptions();
  EXPECT_EQ(ginKnockLimit(g, card("2c")), 10);
  g.oklahoma = true;
  const std::pair<const char*, int32_t> upcards[] = {{"Ac", 11}, {"Tc", 10}, {"Qd", 10}, {"2c", 2}, {"7s", 7}};
  for (const auto& [c, limit] : upcards) EXPECT_EQ(ginKnockLimit(g, card(c)), limit) << c;
  // The limit itself is still allowed: 10 of 10 may knock, 11 may not.
  EXPECT_TRUE(ginMayKnock(10, 10));
  EXPECT_FALSE(ginMayKnock(11, 10));
}

// --- scoring ---

TSeatPoints seats(std::initializer_list<int32_t> v) {
  // Seats not listed stay 0, so comparing whole arrays also catches points given to a seat that
  // should have none. Index 0 is not a seat.
  TSeatPoints p{};
  int32_t i = 1;
  for (int32_t x : v) p[size_t(i++)] = x;
  return p;
}

// The input means different things by scoring: the value laid on the table when positive, the
// value left in the hand when negative. A wentout of 0 means nobody went out.
TEST(RommeScoring, DezodPositiveAndNegative) {
  // Doubling comes before the winner is chosen: 40 becomes 80 and beats 50, but 20 becomes only 40
  // and seat 2 still wins. Under negative scoring the losers' points are doubled instead, 31 to
  // -62.
  struct Case {
    const char* name;
    bool positive;
    TSeatPoints in;
    int32_t wentout;
    bool handdeal;
    int32_t winner;
    TRommeOutcome outcome;
    TSeatPoints points;
  } cases[] = {
      {"the highest laid value wins", true, seats({40, 50, 10}), 1, false, 2, roWin, seats({40, 50, 10})},
      {"a tie goes to the first seat", true, seats({50, 50, 10}), 3, false, 1, roWin, seats({50, 50, 10})},
      {"a hand deal doubles the going-out melds", true, seats({40, 50, 10}), 1, true, 1, roHandWin,
       seats({80, 50, 10})},
      {"a hand deal won by another", true, seats({20, 50, 10}), 1, true, 2, roHandOther, seats({40, 50, 10})},
      {"negative: the hands left count", false, seats({31, 0, 12}), 2, false, 2, roWin, seats({-31, 0, -12})},
      {"negative hand deal doubles", false, seats({31, 0, 12}), 2, true, 2, roHandWin, seats({-62, 0, -24})},
      {"nobody out, positive: as laid", true, seats({40, 50, 10}), 0, false, 2, roNoMoreLays, seats({40, 50, 10})},
      {"nobody out, negative: every hand pays, the least loss wins", false, seats({31, 5, 12}), 0, false, 2,
       roNoMoreLays, seats({-31, -5, -12})},
      {"nobody out, negative: the first of equal losses wins", false, seats({5, 5, 12}), 0, false, 1, roNoMoreLays,
       seats({-5, -5, -12})},
  };
  for (const Case& c : cases) {
    const TRommeDealScore r = c.positive ? rommeScorePositive(3, c.in, c.wentout, c.handdeal)
                                         : rommeScoreNegative(3, c.in, c.wentout, c.handdeal);
    EXPECT_EQ(r.winner, c.winner) << c.name;
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.points, c.points) << c.name;
    // Holds because no row of the table combines a hand deal with nobody going out; that pair is
    // checked separately below.
    EXPECT_EQ(r.doubled, c.handdeal) << c.name;
  }
  EXPECT_FALSE(rommeScorePositive(3, seats({40, 50, 10}), 0, true).doubled) << "nobody laid his whole hand";
  EXPECT_FALSE(rommeScoreNegative(3, seats({31, 5, 12}), 0, true).doubled);
  // A Joker and an Ace left in the hand.
  const TRommeOptions o = rommeDezodOptions();
  EXPECT_EQ(rommeMeldValue(hand("X Ah"), true, false, o), 31);
  // Thirteen cards laid is the boundary; twelve are not enough.
  EXPECT_TRUE(rommeIsHandDeal(13));
  EXPECT_FALSE(rommeIsHandDeal(12));
}

// A deal nobody can go out of: every hand of one or two cards, and no card off the table fits a meld.
TEST(RommeScoring, NoMoreLaysWhenNoCardFitsAndEveryHandIsSmall) {
  const TRommeOptions o = rommeDezodOptions();
  // The deal counts as stuck only if nothing can be laid by anyone. The rows change one thing at a
  // time from the first, stuck position: a fitting card on the pile or in a hand, a Joker that can
  // be replaced, or a hand of three.
  struct Case {
    const char* what;
    std::vector<const char*> hands;
    const char* loose;
    const char* melds;
    bool stuck;
  } cases[] = {
      {"nothing fits", {"2c", "3d 9s"}, "Qc Jd", "Ks Kh Kc Kd | 5h 6h 7h", true},
      {"a loose card fits a run's end", {"2c", "3d 9s"}, "Qc 8h", "Ks Kh Kc Kd | 5h 6h 7h", false},
      {"a hand card fits in front", {"2c", "4h"}, "Qc", "Ks Kh Kc Kd | 5h 6h 7h", false},
      {"a card takes a Joker's place", {"2c", "9s"}, "Qc 6h", "Ks Kh Kc Kd | 5h X 7h 8h", false},
      {"a Joker never takes a Joker's place", {"2c", "9s"}, "Qc X", "Ks Kh Kc Kd | 5h X 7h", true},
      {"a hand of three may still meld", {"2c 3c 4c", "9s"}, "Qc Jd", "Ks Kh Kc Kd | 5h 6h 7h", false},
      {"a seat went out", {"", "9s"}, "Qc Jd", "Ks Kh Kc Kd | 5h 6h 7h", false},
  };
  for (const Case& c : cases) {
    std::vector<THand> hands, melds;
    for (const char* h : c.hands) hands.push_back(hand(h));
    const std::string m = c.melds;
    // Splits the text at the bars, one meld per part. After the last part find returns npos, which
    // takes the rest of the string and then ends the loop.
    for (size_t at = 0; at != std::string::npos;) {
      const size_t bar = m.find('|', at);
      melds.push_back(hand(m.substr(at, bar == std::string::npos ? bar : bar - at)));
      at = bar == std::string::npos ? bar : bar + 1;
    }
    EXPECT_EQ(rommeNoMoreLays(hands, hand(c.loose), melds, o), c.stuck) << c.what;
  }
}

// A knock earns the difference in deadwood, an undercut the difference plus 25 for the other seat,
// and gin the opponent's deadwood plus 25.
TEST(RommeScoring, GinKnockUndercutAndGin) {
  // Knocking with 9 against 4 gives the opponent 5 + 25 = 30. Equal deadwood goes against the
  // knocker, 0 + 25, but a gin player keeps the win even against 0.
  struct Case {
    const char* name;
    TSeatPoints deadwood;
    int32_t knocker;
    bool gin;
    int32_t winner;
    TRommeOutcome outcome;
    TSeatPoints points;
  } cases[] = {
      {"knock", seats({3, 10}), 1, false, 1, roGinKnock, seats({7, 0})},
      {"a tie is an undercut", seats({7, 7}), 1, false, 2, roGinUndercut, seats({0, 25})},
      {"undercut", seats({4, 9}), 2, false, 1, roGinUndercut, seats({30, 0})},
      {"gin", seats({0, 12}), 1, true, 1, roGin, seats({37, 0})},
      {"gin is never undercut", seats({0, 0}), 2, true, 2, roGin, seats({0, 25})},
  };
  for (const Case& c : cases) {
    const TRommeDealScore r = ginScoreKnock(c.deadwood, c.knocker, c.gin);
    EXPECT_EQ(r.winner, c.winner) << c.name;
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.points, c.points) << c.name;
    EXPECT_FALSE(r.doubled) << c.name;
  }
  // A void deal still names seat 1 as winner, so callers have to go by the outcome or the points
  // to see that nobody scored.
  const TRommeDealScore v = ginScoreVoid();
  EXPECT_EQ(v.winner, 1);
  EXPECT_EQ(v.outcome, roGinVoid);
  EXPECT_EQ(v.points, TSeatPoints{});
  // Deadwood counts an unmatched Ace 11 and a face card 10.
  EXPECT_EQ(rommeDeadwood(hand("Ac Qd"), true, false, rommeGinOptions()), 21);
}

// The second argument of ginBonusPoints selects the kind of figure: 0 the total, 1 the box, 2 the
// game and 3 the shutout bonus.
TEST(RommeScoring, MatchEndAndGinBonuses) {
  // A match ends on reaching its limit, not only on passing it. With negated set, -100 counts as
  // 100 against the limit. A points limit of 0 or NOROUNDSLIMIT never ends a match, not even at
  // 200000.
  struct Case {
    int32_t played, roundslimit, pointslimit;
    TSeatPoints totals;
    bool negated, over;
  } cases[] = {
      {3, 3, 0, seats({0, 0}), false, true},          {2, 3, 0, seats({900, 0}), false, false},
      {5000, NOROUNDSLIMIT, 0, seats({9000, 0}), false, false},
      {1, NOROUNDSLIMIT, 100, seats({100, 0}), false, true},
      {1, NOROUNDSLIMIT, 100, seats({-100, 0}), true, true},
      {1, NOROUNDSLIMIT, 100, seats({-100, 0}), false, false},
      {1, NOROUNDSLIMIT, NOROUNDSLIMIT, seats({200000, 0}), false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rommeMatchOver(c.played, c.roundslimit, c.pointslimit, c.totals, 2, c.negated), c.over)
        << c.played << "/" << c.roundslimit << " " << c.totals[1] << "/" << c.pointslimit;

  // Seat 1 scored in two deals, 12 + 40 = 52, and seat 2 in one, so their boxes are worth 50 and
  // 25.
  const std::vector<TSeatPoints> rows = {seats({12, 0}), seats({0, 30}), seats({40, 0})};
  const TSeatPoints totals = seats({52, 30});
  EXPECT_EQ(ginBonusPoints(1, 0, totals, rows, 100), 52);
  EXPECT_EQ(ginBonusPoints(1, 1, totals, rows, 100), 50);
  EXPECT_EQ(ginBonusPoints(2, 1, totals, rows, 100), 25);
  // The limit is lowered to 50 so that 52 reaches it and 30 does not.
  EXPECT_EQ(ginBonusPoints(1, 2, totals, rows, 50), 100);
  EXPECT_EQ(ginBonusPoints(2, 2, totals, rows, 50), 0);
  EXPECT_EQ(ginBonusPoints(1, 2, totals, rows, 0), 100) << "no limit: the higher total";
  // The shutout goes by the totals alone: the rows still hold seat 2's 30 points, yet its total of
  // 0 brings seat 1 the bonus.
  EXPECT_EQ(ginBonusPoints(1, 3, seats({52, 0}), rows, 100), 100);
  EXPECT_EQ(ginBonusPoints(1, 3, totals, rows, 100), 0);
  EXPECT_EQ(ginBonusPoints(2, 3, seats({0, 0}), rows, 100), 0) << "no shutout for a seat without points";
}

} // namespace

namespace {

TEST(RommeSelection, TheHumansCardsArrangedAsAMeld) {
  // Arranging does not judge: 5h with two Jokers is put in order although it is no meld. Where a
  // Joker fits no gap its place is chosen too, behind the 6 in 5h 6h X but before the King in X Kh
  // Ah, as nothing lies above the Ace.
  const std::tuple<const char*, TOptionSet, const char*> cases[] = {
      {"3h Ah 2h", dezod, "Ah 2h 3h"},       {"3h Ah 2h", gin, "Ah 2h 3h"},
      {"Ah Kh 2h", corner, "Kh Ah 2h"},      {"Kh X Ah", dezod, "X Kh Ah"},
      {"7h X 5h", dezod, "5h X 7h"},         {"X 6h 5h", dezod, "5h 6h X"},
      {"Kh Ah X 2h", corner, "X Kh Ah 2h"},  {"8c X 8s", dezod, "8s 8c X"},
      {"X 5h X2", dezod, "5h X X"},          {"Qh Ah Kh", dezod, "Qh Kh Ah"},
  };
  for (const auto& [cards, opts, meld] : cases) {
    const THand arranged = rommeArrangeSelection(hand(cards), options(opts));
    EXPECT_EQ(show(arranged), meld) << cards;
    THand back = arranged;
    // The cards may only change their order. Their positions have to go on naming the places in
    // the hand they were picked from.
    for (int32_t i = 1; i <= back.anz; ++i) EXPECT_TRUE(handhaskpos(hand(cards), back.k[i])) << "positions stay: " << cards;
  }
}

TEST(RommeSelection, ShiftAndUnseenShare) {
  // Only the positions matter for shifting, so the cards are all the same Five.
  const auto at = [](std::initializer_list<int16_t> places) {
    THand h;
    for (int16_t p : places) handaddk(h, TCard{rkFive, 3, p});
    return h;
  };
  // In a hand of six the selection has to be one unbroken block with a free place on the side it
  // moves to: 1 and 2 cannot go left, 5 and 6 cannot go right, and 2 and 4 have a gap and cannot
  // move at all.
  struct Case {
    THand sel;
    bool left, right;
  } cases[] = {{at({3, 4}), true, true}, {at({1, 2}), false, true}, {at({5, 6}), true, false},
               {at({2, 4}), false, false}, {THand{}, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(rommeCanShift(c.sel, 6, false), c.left) << show(c.sel);
    EXPECT_EQ(rommeCanShift(c.sel, 6, true), c.right) << show(c.sel);
  }
  // Four cards make each one worth a quarter, so 0.5 means two of them match and 0.25 means one.
  const THand pool = hand("5h 5s X 9c");
  EXPECT_DOUBLE_EQ(rommeUnseenShare(pool, 3, rkFive, 0, 0, false), 0.5);
  EXPECT_DOUBLE_EQ(rommeUnseenShare(pool, 3, rkFive, 0, 0, true), 0.25);
  EXPECT_DOUBLE_EQ(rommeUnseenShare(pool, 0, rkFive, 3, 0, true), 0.25);
  // An empty pool has to give 0 rather than a division by its count.
  EXPECT_DOUBLE_EQ(rommeUnseenShare(THand{}, 0, rkFive, 0, 0, false), 0);
}

} // namespace
