/*
 * Drives amove, which turns one request into card flights, and compares the table before and after
 * they land. A test lays cards as value.suit texts, calls amove and can read the last move
 * announced in cg->gs at once, while the cards are still under way. The codes of a stack are read
 * after settle has let the flights finish. Melding and laying off take their cards from the
 * selection, so it has to be set before the call. Comparing the multiset of cards on the table
 * shows a lost or doubled card whichever stack it belongs to.
 */
#include "cardtable/amove.h"
#include "cardtable/skat_1.h"
#include "movefixture.h"

using namespace cardtable;
using namespace cardtest;
using namespace controller;

namespace {

class Amove : public MoveTest {
protected:
  void SetUp() override {
    MoveTest::SetUp();
    k12 = &melds;
  }
  // A meld of the given cards in stack 12 for seat 2.
  int32_t laymeld(const std::string& text) {
    const THand h = cards(text);
    // The meld table gets only the seat and the card count here. The cards go behind whatever
    // stack 12 already holds, each carrying the slot and its place from 1 up as the link back to
    // its meld.
    const int32_t slot = melds.newmeld(2, h.anz);
    TSpieler& s12 = shell::spieler[12];
    for (int i = 1; i <= h.anz; ++i) {
      ++s12.anz;
      s12.k[s12.anz].code = h.k[i];
      s12.k[s12.anz].meldslot = slot;
      s12.k[s12.anz].meldindex = i;
    }
    return slot;
  }
  Tk12Container melds;
};

TEST_F(Amove, OneCardFromAPileIntoAHandClosesThePile) {
  game(gtMaumau);
  lay(15, "1.1 2.2 3.3 4.4");
  lay(1, "5.1 6.1");
  lay(11, "7.1 7.2");
  const Multiset before = cardsontable();
  amove(15, 2, 1, 0, 1, amtTransfer);
  EXPECT_EQ(cg->gs.lastmovestack, 15);
  EXPECT_EQ(cg->gs.lastmoveindex, 2);
  settle();
  EXPECT_EQ(codes(15), "1.1 3.3 4.4");
  EXPECT_EQ(shell::spieler[1].anz, 3);
  EXPECT_EQ(codes(11), "7.1 7.2") << "the stock is not touched";
  EXPECT_EQ(cardsontable(), before);
  EXPECT_EQ(cg->gs.pendingmove, 0);
}

TEST_F(Amove, TransfersBetweenStockAndPileAnnounceTheLowestSourceCard) {
  for (const auto& [a, c] : {std::pair{11, 15}, std::pair{15, 11}}) {
    shell::movecount = 0;
    fill(a, 6);
    // The source index falls 5, 4, 3 while the target falls 3, 2, 1, so the cards keep their
    // order. The announced index is the last one to leave, 5 - 3 + 1 = 3.
    amove(a, 5, c, 3, 3, amtTransfer);
    ASSERT_EQ(shell::movecount, 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(shell::movelist[k + 1].fromstack, a);
      EXPECT_EQ(shell::movelist[k + 1].fromindex, 5 - k);
      EXPECT_EQ(shell::movelist[k + 1].tostack, c);
      EXPECT_EQ(shell::movelist[k + 1].toindex, 3 - k);
    }
    EXPECT_EQ(cg->gs.lastmovestack, a);
    EXPECT_EQ(cg->gs.lastmoveindex, 3);
    EXPECT_EQ(cg->gs.pendingmove, 3);
  }
}

TEST_F(Amove, DealingFromTheStockOntoTheMiddle) {
  game(gtMaumau);
  lay(11, "1.1 2.2 3.3 4.4");
  // Onto the middle the target index rises while the source falls: 4.4 goes to slot 1 and 3.3 to
  // slot 2, which reverses the order they had in the stock.
  amove(11, 4, 12, 1, 2, amtTransfer);
  EXPECT_EQ(cg->gs.lastmoveindex, 3);
  settle();
  EXPECT_EQ(codes(12), "4.4 3.3");
  EXPECT_EQ(codes(11), "1.1 2.2");
}

TEST_F(Amove, KindsThatMustNotMove) {
  fill(13, 3);
  fill(12, 3);
  amove(12, 3, 1, 0, 1, amtFromDiscard); // only from stack 13
  amove(13, 3, 10, 0, 1, amtFromDiscard); // only into hands 1..9
  amove(13, 3, 1, 0, 1, 8);
  amove(13, 3, 1, 0, 1, 200);
  EXPECT_EQ(shell::movecount, 0);
  EXPECT_EQ(cg->gs.pendingmove, 0);
  // Stack 13 is unchanged and now gives up cards, so kind, source or target held the earlier
  // requests back. Two cards from index 3 end at 3 - 2 + 1 = 2.
  amove(13, 3, 1, 0, 2, amtFromDiscard);
  EXPECT_EQ(shell::movecount, 2);
  EXPECT_EQ(cg->gs.lastmovestack, 13);
  EXPECT_EQ(cg->gs.lastmoveindex, 2);
}

TEST_F(Amove, TakingThePileEmptiesIt) {
  game(gtCanasta);
  lay(13, "1.1 2.2 3.3");
  fill(2, 2);
  const Multiset before = cardsontable();
  amove(13, 3, 2, 0, 3, amtTakePile);
  EXPECT_EQ(cg->gs.lastmoveindex, 1);
  settle();
  EXPECT_EQ(shell::spieler[13].anz, 0);
  EXPECT_EQ(shell::spieler[2].anz, 5);
  EXPECT_EQ(cardsontable(), before);
  EXPECT_EQ(shadowdiffers(), "");
}

TEST_F(Amove, OutsideTheMeldGamesKindThreeOnlyReLaysTheHand) {
  game(gtMaumau);
  fill(1, 4);
  select(1, {2});
  // The selected card 2 gets no special treatment in this game: the four cards fly as re-sorts
  // within the hand, and the announced index is the hand size, 4.
  amove(1, 0, 12, 0, 0, amtMeld);
  EXPECT_EQ(shell::movecount, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(shell::movelist[i].kind, mkResort);
  EXPECT_EQ(cg->gs.lastmoveindex, 4);
  settle();
  EXPECT_EQ(codes(1), "1.1 1.2 1.3 1.4");
  EXPECT_EQ(codes(12), "");
}

TEST_F(Amove, ANewMeldLeavesTheHandClosedUp) {
  game(gtRomme);
  cg->gs.meldsactive = 1;
  lay(1, "1.1 2.2 3.3 4.4 5.1 6.1");
  const Multiset before = cardsontable();
  select(1, {2, 4, 5});
  amove(1, 0, 12, 0, 0, amtMeld);
  EXPECT_EQ(cg->gs.lastmovestack, 1);
  // A meld announces the size the hand had before it, 6, and not the highest selected slot, 5.
  EXPECT_EQ(cg->gs.lastmoveindex, 6);
  settle();
  EXPECT_EQ(codes(1), "1.1 3.3 6.1");
  EXPECT_EQ(codes(12), "2.2 4.4 5.1");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(shell::spieler[12].k[i].meldslot, 1);
    EXPECT_EQ(shell::spieler[12].k[i].meldindex, i);
  }
  EXPECT_EQ(show(melds.getmeld(1)), "2.2 4.4 5.1");
  EXPECT_EQ(cardsontable(), before);
  EXPECT_EQ(shadowdiffers(), "");
}

TEST_F(Amove, CanastaLaysTheWildCardsFirst) {
  game(gtCanasta);
  cg->gs.meldsactive = 1;
  lay(1, "5.1 9.2 14.1 5.3");
  select(1, {1, 2, 3});
  amove(1, 0, 12, 0, 0, amtMeld);
  settle();
  EXPECT_EQ(codes(12), "9.2 14.1 5.1");
  EXPECT_EQ(codes(1), "5.3");
}

TEST_F(Amove, LayingOffAddsTheCardToTheMeld) {
  game(gtRomme);
  cg->gs.meldsactive = 1;
  const int32_t slot = laymeld("3.1 3.2 3.3");
  lay(1, "1.1 3.4 6.1 7.2");
  const Multiset before = cardsontable();
  select(1, {2});
  amove(1, 0, 12, 1, 0, amtAnlegen);
  // The card counts as pending from the call until it lands; the meld is read after settle, when
  // it holds the card.
  EXPECT_EQ(melds.pending, 1);
  EXPECT_EQ(cg->gs.lastmoveindex, 4);
  settle();
  EXPECT_EQ(melds.pending, 0);
  EXPECT_EQ(show(melds.getmeld(slot)), "3.1 3.2 3.3 3.4");
  EXPECT_EQ(codes(1), "1.1 6.1 7.2");
  EXPECT_EQ(cardsontable(), before);
  EXPECT_EQ(shadowdiffers(), "");
}

TEST_F(Amove, AnInvalidLayOffIsReportedAndNothingMoves) {
  game(gtRomme);
  cg->gs.meldsactive = 1;
  laymeld("3.1 3.2 3.3");
  lay(1, "14.1 14.2 6.1");
  select(1, {1, 2}); // two jokers: the meld table has no meld for them
  const auto shown = expectmessages([] { amove(1, 0, 12, 1, 0, amtAnlegen); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "ERROR at amtAnlegen(1->12.1): isset(newh)=false");
  EXPECT_EQ(shell::movecount, 0);
  EXPECT_EQ(cg->gs.pendingmove, 0);
  EXPECT_EQ(melds.pending, 0);
  settle();
  EXPECT_EQ(codes(1), "14.1 14.2 6.1");
  EXPECT_EQ(codes(12), "3.1 3.2 3.3");

  // The hand, the meld and the selection are used again as they stand. An emptied selection would
  // show up here as the selhand.anz=0 message instead of the refusal by the meld rule.
  game(gtCanasta);
  // The Canasta rules refuse the two jokers.
  meldrules.caisvalidmeld = [](const THand& m) { return handcountt(m, 14) < 2; };
  const auto canasta = expectmessages([] { amove(1, 0, 12, 1, 0, amtAnlegen); });
  // The rules are global, so the refusing lambda is taken out as soon as its call is done.
  meldrules = TMeldRules{};
  ASSERT_EQ(canasta.size(), 1u);
  EXPECT_EQ(canasta[0], "ERROR at amtAnlegen(1->12.1): ismeldung(newh)=false");
  EXPECT_EQ(shell::movecount, 0);
}

TEST_F(Amove, AnEmptyLayOffIsReportedAndNothingIsPending) {
  game(gtRomme);
  cg->gs.meldsactive = 1;
  laymeld("3.1 3.2 3.3");
  lay(1, "1.1 6.1");
  cg->gs.bl.selhand.anz = 0;
  const auto shown = expectmessages([] { amove(1, 0, 12, 1, 0, amtAnlegen); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "ERROR at amtAnlegen(1->12.1): cg.gs.bl.selhand.anz=0");
  EXPECT_EQ(shell::movecount, 0);
  EXPECT_EQ(cg->gs.pendingmove, 0);
  EXPECT_EQ(melds.pending, 0) << "a later meld would wait for a card that never comes";
  settle();
  EXPECT_EQ(codes(1), "1.1 6.1");
  EXPECT_EQ(codes(12), "3.1 3.2 3.3");
}

TEST_F(Amove, LayingOffTheLastCardEmptiesTheHand) {
  game(gtRomme);
  cg->gs.meldsactive = 1;
  const int32_t slot = laymeld("3.1 3.2 3.3");
  lay(1, "3.4");
  const Multiset before = cardsontable();
  select(1, {1});
  amove(1, 0, 12, 1, 0, amtAnlegen);
  EXPECT_EQ(cg->gs.lastmovestack, 1);
  EXPECT_EQ(cg->gs.lastmoveindex, 1);
  settle();
  EXPECT_EQ(cg->gs.pendingmove, 0) << "the announced last move arrives";
  EXPECT_EQ(shell::spieler[1].anz, 0);
  EXPECT_EQ(show(melds.getmeld(slot)), "3.1 3.2 3.3 3.4");
  EXPECT_EQ(cardsontable(), before);
}

TEST_F(Amove, MeldingTheWholeHandAfterADiscardBringsNoCardBack) {
  game(gtRomme);
  cg->gs.meldsactive = 1;
  lay(1, "9.1 5.1 5.2 5.3");
  const Multiset before = cardsontable();
  // The discard shortens the hand from four cards to three before the meld takes the rest. Neither
  // 9.1 nor a melded card may turn up in the emptied hand afterwards.
  amove(1, 1, 13, 0, 1, amtTransfer);
  settle();
  ASSERT_EQ(codes(1), "5.1 5.2 5.3");
  select(1, {1, 2, 3});
  cg->gs.akspieler = 1;
  amove(1, 0, 12, 0, 0, amtMeld);
  settle();
  EXPECT_EQ(codes(1), "");
  EXPECT_EQ(codes(12), "5.1 5.2 5.3");
  EXPECT_EQ(cardsontable(), before);
}

TEST_F(Amove, PileCardsBelowTheTopGoBackToTheStockAndTheTopStays) {
  game(gtMaumau);
  lay(13, "1.1 2.2 3.3 4.4 5.1");
  lay(11, "7.1");
  const Multiset before = cardsontable();
  amove(13, 4, 11, 5, 4, amtTransfer);
  // The multiset is compared in every frame because a card missing only in mid-flight would go
  // unnoticed at the end. The limit of 3000 keeps a flight that does not land from hanging the
  // test.
  for (int i = 0; i < 3000 && shell::movecount > 0; ++i) {
    frame();
    ASSERT_EQ(cardsontable(), before) << "frame " << i;
  }
  settle();
  EXPECT_EQ(codes(13), "5.1");
  EXPECT_EQ(shell::spieler[11].anz, 5);
  EXPECT_EQ(cardsontable(), before);
}

TEST_F(Amove, SeveralHandCardsOntoTheMiddleCloseTheHandUp) {
  game(gtMaumau);
  lay(2, "1.1 2.2 3.3 4.4 5.1");
  const Multiset before = cardsontable();
  // From a hand the count runs upwards from the given index: 2 with a count of 2 takes slots 2 and
  // 3, whereas stock and pile count downwards.
  amove(2, 2, 12, 0, 2, amtTransfer);
  settle();
  EXPECT_EQ(codes(2), "1.1 4.4 5.1");
  EXPECT_EQ(codes(12), "2.2 3.3");
  EXPECT_EQ(cardsontable(), before);
  EXPECT_EQ(shadowdiffers(), "");
}

TEST_F(Amove, SchwimmenTakesACardIntoTheMiddleAtItsPlace) {
  game(gtSchwimmen);
  lay(12, "4.4 2.3 1.1");
  lay(1, "5.1 3.2 6.1");
  const Multiset before = cardsontable();
  amove(1, 2, 12, 0, 1, amtMiddle);
  // The middle lies with suits falling, 4, 3, 1, so the card of suit 2 belongs in slot 3 and 1.1
  // moves on to slot 4. The request itself names only target index 0.
  EXPECT_EQ(cg->gs.schwimmen.insertpos(), 3);
  settle();
  EXPECT_EQ(codes(12), "4.4 2.3 3.2 1.1");
  EXPECT_EQ(codes(1), "5.1 6.1");
  EXPECT_EQ(cardsontable(), before);
}

TEST_F(Amove, PlayingPutsTheCardOnTheTrick) {
  game(gtMaumau);
  lay(3, "1.1 2.2 3.3");
  amove(3, 3, 12, 0, 1, amtPlay);
  EXPECT_EQ(cg->gs.lastmovestack, 3);
  EXPECT_EQ(cg->gs.lastmoveindex, 3);
  settle();
  EXPECT_EQ(codes(12), "3.3");
  EXPECT_EQ(codes(3), "1.1 2.2");
}

TEST_F(Amove, TurningThePileOverStartsEveryCardOneTenthApart) {
  fill(13, 3);
  amove(13, 3, 11, 1, 3, amtTurnOver);
  ASSERT_EQ(shell::movecount, 3);
  EXPECT_EQ(cg->gs.lastmoveindex, 1);
  // The top card leaves first and becomes the lowest of the stock: 3 goes to 1 with no delay, 2 to
  // 2 after 0.1, 1 to 3 after 0.2. The flight data is read from the source card, where it stays
  // while the card is under way.
  for (int k = 0; k < 3; ++k) {
    const TFlight& f = shell::spieler[13].k[3 - k].flight;
    EXPECT_EQ(f.toindex, 1 + k);
    EXPECT_FLOAT_EQ(f.startdelay, 0.1f * float(k));
    EXPECT_EQ(f.flightcode, 0x12241);
  }
}

} // namespace
