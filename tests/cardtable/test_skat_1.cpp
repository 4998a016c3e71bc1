/*
 * Checks the card-list operations by writing lists as text: cards() builds a hand from entries
 * such as "2.3@1", rank 2, suit 3, position 1, and show() turns the result back into such text for
 * comparison. Lists count from 1, so an index of 0 means nothing was found. Which suit a card
 * belongs to depends on the game chosen with game() and on skatgame.contract, both shared state,
 * so the suit test sets them before the calls and puts the contract back to 0.
 */
#include <functional>

#include "cardfixture.h"
#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "games/tricks/skat.h"

using namespace cardtable;
using namespace cardtest;
using controller::TGameType;

namespace {

class ListOps : public CardTest {};

struct ListCase {
  const char* name;
  const char* before;
  std::function<void(THand&)> op;
  const char* after; // with positions when it holds an '@'
};

TEST_F(ListOps, OperationsOnCardLists) {
  const TCard h8 = makecard(2, 3), sk = makecard(6, 2), cj = makecard(4, 1);
  const ListCase cases[] = {
      {"handaddk appends", "1.1", [&](THand& h) { handaddk(h, h8); }, "1.1 2.3"},
      {"handsetk keeps one card", "1.1 2.2", [&](THand& h) { handsetk(sk, h); }, "6.2"},
      {"handsetpos numbers", "1.1@9 2.2@9", [](THand& h) { handsetpos(h); }, "1.1@1 2.2@2"},
      {"handaddh appends in order", "1.1", [](THand& h) { handaddh(h, cards("2.2 3.3")); }, "1.1 2.2 3.3"},
      {"handaddh of itself doubles", "1.1 2.2", [](THand& h) { handaddh(h, h); }, "1.1 2.2 1.1 2.2"},
      {"handinsertk at front", "1.1 2.2", [&](THand& h) { handinsertk(h, sk, 1); }, "6.2 1.1 2.2"},
      {"handinsertk in the middle", "1.1 2.2", [&](THand& h) { handinsertk(h, sk, 2); }, "1.1 6.2 2.2"},
      {"handinsertk behind the last", "1.1 2.2", [&](THand& h) { handinsertk(h, sk, 3); }, "1.1 2.2 6.2"},
      {"handdeli closes the gap", "1.1 2.2 3.3", [](THand& h) { EXPECT_EQ(handdeli(h, 2).t, 2); }, "1.1 3.3"},
      {"handdelk removes the first only", "2.3@1 1.1 2.3@3", [&](THand& h) { handdelk(h, h8); }, "1.1@0 2.3@3"},
      {"handdelk of an absent card", "1.1", [&](THand& h) { handdelk(h, h8); }, "1.1"},
      {"handdelallk removes a run of three", "2.3 2.3 2.3 1.1", [&](THand& h) { handdelallk(h, h8); }, "1.1"},
      {"handdelh one card per card", "2.3 2.3 6.2", [](THand& h) { handdelh(h, cards("2.3 6.2")); }, "2.3"},
      {"handdelallh every copy", "2.3 2.3 6.2 1.1", [](THand& h) { handdelallh(h, cards("2.3 6.2")); }, "1.1"},
      {"handdelt a rank", "4.1 4.2 1.1 4.3", [](THand& h) { handdelt(h, 4); }, "1.1"},
      {"handdelt on an empty list", "", [](THand& h) { handdelt(h, 4); }, ""},
      {"handkeepf plain suit", "1.1 4.1 2.2 3.1", [](THand& h) { handkeepf(h, 1); }, "1.1 4.1 3.1"},
      {"handdelf plain suit", "1.1 4.1 2.2 3.1", [](THand& h) { handdelf(h, 1); }, "2.2"},
      {"handgett extracts a rank", "4.1 1.1 4.3",
       [](THand& h) {
         // The target starts with a card in it, and the expected 4.1 4.3 has no 8.8: handgett
         // replaces what the target held rather than adding to it.
         THand out = cards("8.8");
         handgett(h, 4, out);
         h = out;
       },
       "4.1 4.3"},
      {"handmovet moves a rank", "4.1 1.1 4.3",
       [](THand& h) {
         THand out;
         handmovet(h, 4, out);
         EXPECT_EQ(show(out), "4.1 4.3");
       },
       "1.1"},
      {"handshuffle of nothing", "", [](THand& h) { handshuffle(h); }, ""},
      {"handrandomk of nothing", "",
       [](THand& h) {
         const TCard c = handrandomk(h);
         EXPECT_EQ(c.t + c.f, 0);
       },
       ""},
  };
  (void)cj;
  for (const auto& c : cases) {
    THand h = cards(c.before);
    c.op(h);
    // Positions are printed only when after names them, so the other cases do not pin what an
    // operation does to positions.
    const bool withpos = std::string(c.after).find('@') != std::string::npos;
    EXPECT_EQ(show(h, withpos), c.after) << c.name;
  }
}

TEST_F(ListOps, SearchesAndCounts) {
  const THand h = cards("2.3@1 5.1@2 2.3@3 4.4@4");
  const TCard h8at1 = [] { TCard c = makecard(2, 3); c.pos = 1; return c; }();
  const TCard h8at7 = [] { TCard c = makecard(2, 3); c.pos = 7; return c; }();
  EXPECT_EQ(handposk(h, h8at1), 1);  // the one with the same position
  EXPECT_EQ(handposk(h, h8at7), 3);  // else the later one
  // One card of the two matching with its position is enough: no 2.3 lies at position 7, but one
  // lies at position 1. With 7 given twice the search falls back to the later 2.3, at index 3.
  EXPECT_EQ(handposk2(h, h8at7, h8at1), 1);
  EXPECT_EQ(handposk2(h, h8at1, h8at7), 1);
  EXPECT_EQ(handposk2(h, h8at7, h8at7), 3);
  EXPECT_EQ(handlastk(h, h8at1), 3);
  EXPECT_EQ(handlastt(h, 5), 2);
  EXPECT_TRUE(handhaskpos(h, h8at1));
  EXPECT_FALSE(handhaskpos(h, h8at7));
  EXPECT_EQ(handcountk(h, h8at7), 2);
  EXPECT_EQ(handcountt(h, 4), 1);
  EXPECT_FALSE(handhast(h, 8));

  const THand empty;
  EXPECT_EQ(handposk(empty, h8at1), 0);
  EXPECT_EQ(handcountf(empty, 6), 0);
  EXPECT_FALSE(handhask(empty, h8at1));
}

TEST_F(ListOps, FullListsReportAndStayFull) {
  THand h;
  THand64 h64;
  THand25 h25;
  for (int i = 0; i < HANDMAX; ++i) handaddk(h, makecard(1, 1));
  for (int i = 0; i < HAND64MAX; ++i) hand64addk(h64, makecard(1, 1));
  for (int i = 0; i < HAND25MAX; ++i) hand25addk(h25, makecard(1, 1));
  const auto texts = expectmessages([&] {
    // Each list is full, so the three adds report, with the same text for all three types; the
    // counts and the card in slot 166 stay as they were.
    handaddk(h, makecard(2, 2));
    hand64addk(h64, makecard(2, 2));
    hand25addk(h25, makecard(2, 2));
  });
  ASSERT_EQ(texts.size(), 3u);
  for (const auto& t : texts) EXPECT_EQ(t, "ACHTUNG! handaddk: Fehler bei Bereichsüberprüfung");
  EXPECT_EQ(h.anz, 166);
  EXPECT_EQ(h64.anz, 64);
  EXPECT_EQ(h25.anz, 25);
  EXPECT_EQ(h.k[166].t, 1);
  THand64 more = h64;
  // Appending a whole list that does not fit throws instead of reporting, and so does deleting at
  // an index one above the count.
  EXPECT_THROW(hand64appendh(h64, more), platform::ERangeError);
  EXPECT_THROW(handdeli(h, 167), platform::ERangeError);
}

TEST_F(ListOps, AssignsEachSourceIndexOnce) {
  const THand src = cards("5.1 2.3 1.1 2.3");
  THand dst = cards("2.3 2.3 5.1");
  xassignfromto(src, dst);
  // Equal cards take source indices from the back: the first 2.3 gets 4, the second gets 2 because
  // 4 is used, and 5.1 gets 1.
  EXPECT_EQ(show(dst, true), "2.3@4 2.3@2 5.1@1");

  THand missing = cards("8.4");
  const auto texts = expectmessages([&] { xassignfromto(src, missing); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "ACHTUNG! xassignfromto: hdst.k nicht in hsrc.k enthalten");
}

TEST_F(ListOps, SuitOperationsFollowTheGamesTrumps) {
  game(controller::gtSkat);
  games::skatgame.contract = 3; // Hearts
  const THand h = cards("4.1 4.2 3.3 1.3 6.1 7.4");
  EXPECT_EQ(handcountf(h, 6), 4);   // both Jacks and the two Hearts
  EXPECT_EQ(handcountf(h, 3), 2);   // the printed suit counts in Skat
  EXPECT_EQ(handcountf(h, 1), 2);   // the Jack of Clubs in its suit too
  THand64 h64;
  handtohand64(h, h64);
  EXPECT_EQ(hand64countf(h64, 3), 0); // trumps are no Hearts here
  // handcountf counts the Jack of Clubs twice, under 1 and under 6; hand64countf puts it under 6
  // alone, so suit 1 has just 6.1.
  EXPECT_EQ(hand64countf(h64, 1), 1);
  EXPECT_EQ(hand64countf(h64, 6), 4);

  THand k = h;
  handkeepf(k, 6);
  EXPECT_EQ(show(k), "4.1 4.2 3.3 1.3");
  k = h;
  // Keeping suit 1 leaves out 4.1, which handcountf counted there: the Jack goes with the trumps.
  handkeepf(k, 1);
  EXPECT_EQ(show(k), "6.1");
  k = h;
  handdelf(k, 6);
  EXPECT_EQ(show(k), "6.1 7.4");
  THand got;
  handgetf(h, 4, got);
  EXPECT_EQ(show(got), "7.4");

  games::skatgame.contract = 11; // Grand: only the Jacks
  EXPECT_EQ(handcountf(h, 6), 2);
  games::skatgame.contract = 0;

  game(controller::gtSchnapsen);
  k = h;
  // In Schnapsen this call leaves the list whole, so the full hand is still there for the delete
  // that follows.
  handkeepf(k, 1);
  EXPECT_EQ(show(k), show(h));
  handdelf(k, 1); // no exception for deleting
  EXPECT_EQ(handcountf(k, 1), 0);

  game(controller::gtPoker);
  games::skatgame.contract = 3;
  // h64 was filled during Skat, but the suit is judged at the call, under the game set now: 3.3
  // and 1.3 count as printed although the contract is 3 again.
  EXPECT_EQ(hand64countf(h64, 3), 2); // no trumps in Poker
  games::skatgame.contract = 0;
}

TEST_F(ListOps, ConversionsKeepOwnerAndRenumber) {
  THand h = cards("1.1@9 8.4@9 14.2@9");
  h.owner = 3;
  THand25 h25;
  handtohand25(h, h25);
  THand back;
  hand25tohand(h25, back);
  // The way through THand25 numbers the cards anew from 1, while the way through THand64 below
  // keeps the 9s.
  EXPECT_EQ(show(back, true), "1.1@1 8.4@2 14.2@3");
  EXPECT_EQ(back.owner, 3);

  THand64 h64;
  handtohand64(h, h64);
  THand again;
  hand64tohand(h64, again);
  EXPECT_EQ(show(again, true), "1.1@9 8.4@9 14.2@9");
  EXPECT_EQ(again.owner, 3);

  THand big;
  for (int i = 0; i < 65; ++i) handaddk(big, makecard(1, 1));
  EXPECT_THROW(handtohand64(big, h64), platform::ERangeError);
}

TEST_F(ListOps, ClearKeepsCanastasSeatBytes) {
  THand h = cards("1.1");
  h.seatbytes[0] = 7;
  h.seatgroups[17] = 7;
  h.gamebytes[0] = 7;
  handclear(h);
  EXPECT_EQ(h.seatbytes[0] + h.seatgroups[17], 0);
  EXPECT_EQ(h.gamebytes[0], 7);
  game(controller::gtCanasta);
  h.seatbytes[0] = 7;
  handclear(h);
  EXPECT_EQ(h.seatbytes[0], 7);
}

TEST_F(ListOps, RandomIndexNeverLeavesTheList) {
  // A draw of 0 used to round 0.5 to index 0.
  EXPECT_EQ(randomindex(0.0, 5), 1);
  EXPECT_EQ(randomindex(0.0, 1), 1);
  EXPECT_EQ(randomindex(0.999999, 5), 5);
  EXPECT_EQ(randomindex(0.999999, 1), 1);
  // The last index has weight 0.9: r * 4.9 + 0.5 reaches 4.5 at r = 4/4.9.
  EXPECT_EQ(randomindex(4.0 / 4.9 - 1e-9, 5), 4);
  EXPECT_EQ(randomindex(4.0 / 4.9 + 1e-9, 5), 5);
}

TEST_F(ListOps, ShuffleIsAPermutationAndRepeatsForASeed) {
  THand h;
  for (int t = 1; t <= 13; ++t)
    for (int f = 1; f <= 4; ++f) handaddk(h, makecard(t, f));
  h.gamebytes[5] = 42;
  THand a = h, b = h;
  // The seed is set right before each shuffle, since a draw in between would shift the sequence
  // and a and b could differ.
  rndseed(99);
  handshuffle(a);
  rndseed(99);
  handshuffle(b);
  EXPECT_EQ(show(a), show(b));
  EXPECT_NE(show(a), show(h));
  EXPECT_EQ(a.gamebytes[5], 42);
  // The 52 cards are all different, so finding each exactly once shows that none was lost or
  // doubled.
  for (int i = 1; i <= h.anz; ++i) EXPECT_EQ(handcountk(a, h.k[i]), 1);
}

TEST(CardRecords, ByteLayoutIsStored) {
  TCard c = makecard(7, 3);
  c.pos = -2;
  // The position fills the upper 16 bits in two's complement, -2 as FFFE, then come suit 3 and
  // rank 7 in a byte each; reading back must restore the sign.
  EXPECT_EQ(c.asint(), 0xFFFE0307u);
  EXPECT_EQ(TCard::fromint(0xFFFE0307u).pos, -2);
}

} // namespace
