// Canasta's move search and the computer player's discard values on the worked cases.
#include <gtest/gtest.h>

#include <string>

#include "games/rummy/canastaki.h"
#include "games/rummy/canastasearch.h"
#include "tests/games/canastacards.h"

using namespace cardtable;
using namespace games;
using canastatest::card;
using canastatest::hand;
using canastatest::text;

namespace {

std::string melds(const TCaMove& m) {
  std::string s;
  for (int32_t i = 1; i <= m.count; ++i) s += (s.empty() ? "" : " | ") + text(caEntryCards(m, i));
  return s;
}

} // namespace

TEST(CanastaSearch, MostPointsOnTheWorkedHands) {
  TCaSearch ctx;
  // The top card has no pair: nothing can take the pile.
  EXPECT_EQ(maxpunktezug(ctx, hand("Qc Qd Qs 7c 7d 2c Xc Kc"), card("5h"), true).count, 0);
  // Without a top card the Queens and the Sevens with the Joker go down; the Two that went onto the
  // Queens comes back, so two cards stay in the hand.
  EXPECT_EQ(melds(maxpunktezug(ctx, hand("Qc Qd Qs 7c 7d 2c Xc Kc"), TCard{}, false)), "Qc Qd Qs | 7c 7d Xc");
  // Aces are paired first; the Kings stay in the hand.
  EXPECT_EQ(melds(maxpunktezug(ctx, hand("Ac Ad Kc Kd 2s"), TCard{}, false)), "Ac Ad 2s");
  // A hand that would go down whole without a canasta keeps two cards.
  const TCaMove whole = maxpunktezug(ctx, hand("Kc Kd Ks Kh Qc Qd Qs Qh"), TCard{}, false);
  EXPECT_EQ(8 - caMoveCards(whole), 2);
}

TEST(CanastaSearch, MeldBuildersAndTheFirstMeld) {
  EXPECT_EQ(text(caBuildMeld3(hand("2c Kd 2s Xc"), caKing, -1)), "Kd Xc 2c");
  EXPECT_EQ(text(caBuildMeld3(hand("Kc Ks Kd Kh"), caKing, 4)), "Kd Kc Ks");
  TCaSearch ctx;
  ctx.minmeld = 50;
  ctx.drewtalon = false;
  const THand h = hand("Tc Td Ts Ac Ad As 4c 5d");
  EXPECT_EQ(melds(Minzug2(ctx, h, TCard{}, TCaMove{})), "Ac Ad As");
  // Going out: six Nines and a wild card become the canasta the side still lacks.
  TCaSearch out;
  out.strength = 3;
  const TCaMove f = Fertigzug(out, hand("9c 9d 9s 9h 9c 9d Xc 5c"), TCard{}, false);
  ASSERT_GE(f.count, 1);
  EXPECT_TRUE(caIsCanasta(caEntryCards(f, 1), out.o));
  EXPECT_EQ(caMoveCards(f), 7);
}

TEST(CanastaSearch, DiscardValuesKeepPairsAndWildCards) {
  double (*half)() = [] { return 0.5; };
  TCaDiscardView v;
  v.hand = hand("8c 8d 5s");
  v.strength = 2;
  const std::vector<int32_t> keep = caKeepValues(v, TCaOptions{}, half);
  EXPECT_LT(keep[3], keep[1]);
  EXPECT_EQ(keep[1], 410);
  // A "Profi" keeps a King the next side collects on an unfrozen pile that holds three more (a pile
  // without a wild card: one with a Two would be frozen).
  TCaDiscardView p;
  p.hand = hand("Kc 5s");
  p.strength = 3;
  p.nextmelds = {hand("Kd Ks Kh Kc")};
  p.pile = hand("Kd Ks Kh");
  p.ownhand = p.otherhand = 8;
  const std::vector<int32_t> pro = caKeepValues(p, TCaOptions{}, half);
  EXPECT_EQ(pro[1], 200 + 200 + 800 + 1000 + 400 + 600 + 10);
  p.frozen = true;
  EXPECT_EQ(caKeepValues(p, TCaOptions{}, half)[1], -200 + 10);
}
