#include <gtest/gtest.h>

#include "cardtable/skat_1.h"
#include "games/rummy/rommesearch.h"
#include "support/rummycards.h"

using namespace cardtable;
using namespace games;
using namespace rummytest;

namespace {

TSearchContext dezod(int32_t seat = 2) {
  TSearchContext c;
  c.opts = rommeDezodOptions();
  c.seat = seat;
  c.kigefahr = 30;
  return c;
}

// Melds on the table: "owner: cards | owner: cards"; table indexes count up from 1.
TMeldView table(const std::string& text) {
  TMeldView v;
  int16_t index = 0;
  size_t at = 0;
  while (at < text.size()) {
    const size_t bar = std::min(text.find('|', at), text.size());
    const std::string part = text.substr(at, bar - at);
    const size_t colon = part.find(':');
    const int32_t owner = std::stoi(part.substr(0, colon));
    THand m = hand(part.substr(colon + 1));
    for (int32_t i = 1; i <= m.anz; ++i) m.k[i].pos = ++index;
    m.owner = uint8_t(owner);
    const size_t slot = owner == 1 ? size_t(++v.a1) : size_t(20 + ++v.a2);
    v.slot[slot] = m;
    at = bar + 1;
  }
  return v;
}

std::string first(const TZugNode& n) { return show(n.next[0].karten); }

// Every new meld of every node passes the meld test.
void expectvalidmoves(const TRommeSearch& s, const TSearchContext& ctx) {
  for (const TZugNode& node : s.nodes())
    for (int32_t m = 0; m <= node.n; ++m) {
      const TZug& z = node.next[size_t(m)];
      if (z.anlegen == 0) {
        EXPECT_TRUE(rommeIsValidMeld(z.karten, ctx.opts)) << show(z.karten);
      }
      EXPECT_GE(z.karten.anz, 1);
    }
}

TEST(RommeSearch, PlayabilityLeavesALegalDiscard) {
  TSearchContext ctx = dezod();
  const THand h = hand("5h 6h 7h Qs");
  struct Case {
    const char* cards;
    bool gin, allowempty;
    TCard taken;
    bool may;
  } cases[] = {
      {"5h 6h 7h", false, false, {}, true},
      {"5h 6h 7h Qs", false, false, {}, false},    // nothing left to discard
      {"5h 6h 7h Qs", true, false, {}, true},      // Gin Rummy may go gin
      {"5h 6h 7h Qs", false, true, {}, true},
      {"5h 6h 7h", false, false, TCard{rkQueen, 2, 4}, false}, // only the card just taken is left
      {"5h 6h 7h", false, false, TCard{rkQueen, 2, 9}, true},  // the same card of another pack
  };
  for (const Case& c : cases) {
    ctx.opts.ginrummy = c.gin;
    ctx.allowempty = c.allowempty;
    ctx.cfdiscardx = c.taken;
    EXPECT_EQ(rommeCheckForbidden(h, hand(c.cards), ctx), c.may) << c.cards << " gin " << c.gin;
  }
}

TEST(RommeSearch, CandidatesOpenedByOneCard) {
  struct Case {
    const char* hand;
    int32_t place;
    bool corner, dups, gin;
    const char *group, *up, *down;
  } cases[] = {
      {"Qh Kh Ah 2h 3h", 1, false, false, false, "Qh", "Qh Kh Ah", "Qh"},
      {"Qh Kh Ah 2h 3h", 1, true, false, false, "Qh", "Qh Kh Ah 2h 3h", "Qh"},
      {"Qh Kh Ah 2h 3h", 3, false, false, false, "Ah", "Ah 2h 3h", "Qh Kh Ah"},
      {"8c 8s 8h 8s", 1, false, false, false, "8c 8s 8h", "8c", "8c"},
      {"8c 8s 8h 8s", 1, false, true, false, "8c 8s 8s 8h", "8c", "8c"},
      {"5h 7h X", 1, false, false, false, "5h X", "5h X 7h", "X 5h"},
      {"X 5h 6h", 1, false, false, false, "", "", ""},           // a joker opens nothing
      {"Jh Qh Kh Ah", 1, false, false, true, "Jh", "Jh Qh Kh", "Jh"}, // Gin: no Ace above the King
      {"Ah 2h 3h", 1, false, false, true, "Ah", "Ah 2h 3h", "Ah"},
  };
  for (const Case& c : cases) {
    TSearchContext ctx = dezod();
    ctx.opts.aroundcorner = c.corner;
    ctx.opts.dupsuits = c.dups;
    ctx.opts.ginrummy = c.gin;
    const TRommeSearch s(ctx);
    const auto cands = s.candidates(hand(c.hand), c.place, nullptr);
    EXPECT_EQ(show(cands[0]), c.group) << c.hand << " card " << c.place;
    EXPECT_EQ(show(cands[1]), c.up) << c.hand << " card " << c.place;
    EXPECT_EQ(show(cands[2]), c.down) << c.hand << " card " << c.place;
  }
}

TEST(RommeSearch, WaysToLayOneCardOn) {
  TSearchContext ctx = dezod();
  const TRommeSearch s(ctx);
  struct Case {
    const char *meld, *card;
    int32_t way;
    const char* after;
  } cases[] = {
      {"5h 6h 7h", "4h", 1, "4h 5h 6h 7h"},
      {"5h 6h 7h", "8h", 2, "5h 6h 7h 8h"},
      {"5h X 7h", "6h", 3, "5h 6h 7h"},
      {"5h 6h X", "7h", 3, "5h 6h 7h"},
      {"5h 6h 7h", "9h", 0, ""},
      {"8c 8s 8h", "8d", 1, "8d 8c 8s 8h"}, // in front; the end only when worth more
  };
  const THand five = hand("2c 3c 4c 5c X");
  for (const Case& c : cases) {
    EXPECT_EQ(s.layoffway(hand(c.meld), card(c.card), true, five), c.way) << c.card << " on " << c.meld;
    EXPECT_EQ(show(s.layoffmeld(hand(c.meld), card(c.card), true)), c.after) << c.card << " on " << c.meld;
  }
  EXPECT_EQ(s.layoffgain(hand("5h 6h 7h"), card("8h"), true), 8);
  EXPECT_EQ(s.layoffway(hand("5h 6h 7h"), card("8h"), false, five), 0) << "nobody lays off before laying out";
  // A joker stays in the hand while the danger is low and others' melds are open, unless the hand
  // holds two cards or more jokers than it could meld (each with two cards of its own).
  TSearchContext low = ctx;
  low.kigefahr = 10;
  low.maylayoffothers = true;
  low.opts.posscore = false;
  const struct {
    const char* hand;
    int32_t way;
    bool onothers;
  } jokercases[] = {{"2c 3c 4c 5c X", 0, false}, {"9d X", 1, true}, {"X X X", 1, true}, {"X X 9d", 1, true}, {"X 9d Kc", 0, false}};
  for (const auto& j : jokercases) {
    EXPECT_EQ(TRommeSearch(low).layoffway(hand("5h 6h 7h"), card("X"), true, hand(j.hand)), j.way) << j.hand;
    EXPECT_EQ(TRommeSearch(low).maylayoffon(card("X"), hand(j.hand)), j.onothers) << j.hand;
  }
  low.opts.posscore = true;
  low.kigefahr = 30;
  EXPECT_FALSE(TRommeSearch(low).maylayoffon(card("X"), five)) << "positive scoring keeps jokers off others' melds";
  EXPECT_FALSE(TRommeSearch(low).maylayoffon(card("X"), hand("X X X")));
  EXPECT_TRUE(TRommeSearch(low).maylayoffon(card("5h"), five));
}

TEST(RommeSearch, NothingToPlay) {
  for (const bool gin : {false, true}) {
    TSearchContext ctx = dezod();
    ctx.opts.ginrummy = gin;
    TRommeSearch s(ctx);
    s.search(hand("2c 5d 9s Kh"), table("3: 7c 8c 9c"), 8);
    EXPECT_EQ(s.zuganz(), 0);
    EXPECT_EQ(s.choosechain(30, 4).wertsumme, NOCHAIN);
  }
}

TEST(RommeSearch, SequencesAndTheirChoice) {
  TSearchContext ctx = dezod();
  TRommeSearch s(ctx);
  const TMeldView melds = table("2: 2c 3c 4c | 3: 9d Td Jd");
  const THand h = hand("5c 6c 5h 6h 7h Qd Ks");
  s.search(h, melds, 8);
  expectvalidmoves(s, ctx);
  ASSERT_GT(s.zuganz(), 0);
  // Depth first: every node follows its parent, and a sequence never plays a card twice.
  for (const TZugNode& node : s.nodes()) {
    THand used;
    for (int32_t m = 0; m <= node.n; ++m) handaddh(used, node.next[size_t(m)].karten);
    EXPECT_EQ(used.anz, node.kartensumme);
    for (int32_t i = 1; i <= used.anz; ++i) EXPECT_LE(handcountk(used, used.k[i]), handcountk(h, used.k[i]));
  }
  // The longest chain keeps a discard: 5c 6c on the Clubs, the Hearts run; the Queen of Diamonds
  // only onto the others' meld, which is closed.
  const TZugNode best = s.choosechain(30, h.anz);
  EXPECT_EQ(best.kartensumme, 5);
  ctx.maylayoffothers = true;
  TRommeSearch open(ctx);
  open.search(h, melds, 8);
  EXPECT_EQ(open.choosechain(30, h.anz).kartensumme, 6) << "the Queen goes onto the Diamonds";
  // The one-level search builds no sequences.
  TRommeSearch one(ctx);
  one.searchonelevel(h, melds);
  ASSERT_GT(one.zuganz(), 0);
  for (const TZugNode& node : one.nodes()) EXPECT_EQ(node.n, 0);
}

TEST(RommeSearch, FirstMeldMinimumAtDepthZeroOnly) {
  TSearchContext ctx = dezod();
  ctx.opts.firstmeldmin = 30;
  TRommeSearch s(ctx);
  s.search(hand("2h 3h 4h Qs Ks As 9c"), table("3: 7c 8c 9d"), 8);
  expectvalidmoves(s, ctx);
  for (const TZugNode& node : s.nodes())
    EXPECT_GE(rommeMeldValue(node.next[0].karten, false, false, ctx.opts), 30) << first(node);
  bool smallafter = false;
  for (const TZugNode& node : s.nodes())
    smallafter = smallafter || (node.n >= 1 && show(node.next[1].karten) == "2h 3h 4h");
  EXPECT_TRUE(smallafter) << "once laid out, the small run may follow";
}

// Laying off asks the table whether the seat has laid: a seat with nothing on it plans no lay-off,
// not even on a meld it opens earlier in the same sequence.
TEST(RommeSearch, NoLayOffBeforeTheSeatHasLaidOnTheTable) {
  TSearchContext ctx = dezod();
  for (const bool laid : {false, true}) {
    TRommeSearch s(ctx);
    s.search(hand("5h 6h 7h 8h 9h Kc"), table(laid ? "2: Jd Qd Kd | 3: 2s 3s 4s" : "3: 2s 3s 4s"), 8);
    expectvalidmoves(s, ctx);
    bool layoff = false;
    for (const TZugNode& node : s.nodes())
      for (int32_t m = 0; m <= node.n; ++m) layoff = layoff || node.next[size_t(m)].anlegen == 1;
    EXPECT_EQ(layoff, laid) << (laid ? "laid: 8h 9h go onto its own run" : "not laid yet");
  }
}

TEST(RommeSearch, ALayOffThatFreesAJokerGoesOnWithIt) {
  TSearchContext ctx = dezod();
  TRommeSearch s(ctx);
  s.search(hand("6h 9c Tc Qd"), table("2: 5h X 7h | 2: Jc Qc Kc"), 8);
  expectvalidmoves(s, ctx);
  bool chained = false;
  for (const TZugNode& node : s.nodes())
    if (node.n >= 1 && first(node) == "6h" && node.next[1].anlegen == 0) {
      chained = chained || handhast(node.next[1].karten, rkJoker);
      EXPECT_TRUE(rommeIsValidMeld(node.next[1].karten, ctx.opts)) << show(node.next[1].karten);
    }
  EXPECT_TRUE(chained) << "the freed joker joins 9c Tc";
}

TEST(RommeSearch, BufferLimitsAndSlotsBeyondFifty) {
  TSearchContext ctx = dezod();
  ctx.maylayoffothers = true;
  TRommeSearch s(ctx);
  // Many melds on the table: every card of the hand fits many of them.
  std::string text = "2: 2c 3c 4c";
  for (int32_t i = 0; i < 39; ++i) text += i % 2 ? " | 4: 8s 8h 8d" : " | 5: 5h 6h 7h";
  const TMeldView melds = table(text);
  EXPECT_EQ(melds.a2, 40);
  s.search(hand("8c 4h 8h 4h 8d 9h 8s Th"), melds, 8);
  EXPECT_EQ(s.zuganz(), ZUGBUFFERSIZE);
  for (const TZugNode& node : s.nodes()) EXPECT_LE(node.n, ZUGCHAINMAX - 1);
  // A lone card that fits only the last meld, in slot 60.
  TMeldView few = table("2: 2c 3c 4c");
  few.a2 = 40;
  few.slot[60] = hand("Jd Qd Kd");
  few.slot[60].owner = 6;
  for (int32_t i = 1; i <= 3; ++i) few.slot[60].k[i].pos = int16_t(150 + i);
  s.search(hand("Ad 5s"), few, 8);
  ASSERT_EQ(s.zuganz(), 1);
  EXPECT_EQ(s.nodes()[0].next[0].ziel, 153);
}

TEST(RommeSearch, ChainChoiceSparesTheJoker) {
  TSearchContext ctx = dezod();
  ctx.maylayoffothers = true;
  TRommeSearch s(ctx);
  s.search(hand("5h 6h 7h X 2c 9s"), table("3: Jd Qd Kd"), 0);
  const TZugNode best = s.choosechain(10, 6);
  EXPECT_EQ(first(best), "5h 6h 7h") << "the run is laid without its joker";
  EXPECT_EQ(best.kartensumme, 3);
}

TEST(RommeSearch, GinLeastDeadwoodWithoutACard) {
  const TRommeOptions o = rommeGinOptions();
  EXPECT_EQ(show(ginLeastDeadwood(hand("7h 8h 9h 9s 9c 9d Kc"), 0, o)), "Kc");
  EXPECT_EQ(show(ginLeastDeadwood(hand("7h 8h 9h 9s 9c 9d Kc"), 7, o)), "");
}

} // namespace
