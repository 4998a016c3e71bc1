// Single turns of Dezod and Gin Rummy on cards laid out by hand: the edge cases of the turn flow,
// played through the controller's input as a player would.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/moves.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommeflow.h"
#include "support/matchdriver.h"
#include "support/rummycards.h"

using namespace games;
using rummytest::card;
using rummytest::hand;
using rummytest::show;

namespace {

constexpr int32_t ENTRYLEFT = 4; // "Nach links": a drawn card goes to the first place of every hand

TRommePage turnpage;
TRommePage turnpagefor(bool) { return turnpage; }

class RommeTurn : public ::testing::Test {
protected:
  testsupport::TProgram program; // started before the test puts in its own hand-slot hook
  controller::Tk12Container melds;
  std::unique_ptr<testsupport::TMatchDriver> driver;

  void SetUp() override {
    k12 = &melds;
    controller::TGameUnit u = rommeunit();
    u.aistep = [] {}; // only the test answers
    controller::registergameunit(controller::gtRomme, u);
    rommepage = turnpagefor;
    turnpage = TRommePage{};
    turnpage.playersentry = 1;
    turnpage.sortentry = ENTRYLEFT;
  }
  void TearDown() override {
    driver.reset();
    rommepage = nullptr;
    controller::registergameunit(controller::gtRomme, {});
    k12 = nullptr;
  }
  controller::TCG& g() { return driver->state(); }
  TRommeState state() { return rommeLoadState(g().gs.romme); }
  int32_t mover() { return g().gs.akspieler; }

  // A deal started and run to its first draw prompt.
  void deal(bool gin) {
    testsupport::TMatchSetup setup;
    setup.game = gin ? controller::gtGinRummy : controller::gtRomme;
    setup.players = 2;
    setup.fps = 10;
    driver.reset(); // the driver puts the game state it found back
    driver = std::make_unique<testsupport::TMatchDriver>(setup);
    framework::gamemode = 1;
    g().startgame(setup.game, false);
    settle();
    ASSERT_EQ(g().gs.phase, RPHPLAY);
  }
  // A Gin deal whose two seats passed on the upcard: the first seat draws.
  void ginafteroffer() {
    deal(true);
    choose(CHPASS);
    choose(CHPASS);
  }
  // Ticks until a prompt waits (and the table rests) or the deal is over.
  void settle() {
    for (int32_t t = 0; t < 5000; ++t) {
      if (g().gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0) return;
      if (g().gs.phase == 5) return;
      driver->tick();
    }
    FAIL() << "no prompt";
  }
  // The stack holds these cards (a pile's top card last).
  void lay(int32_t stack, const std::string& cards) {
    const cardtable::THand h = hand(cards);
    cardtable::TSpieler& s = cardtable::spieler[stack];
    for (int32_t i = 1; i <= h.anz; ++i) {
      s.k[i].code = h.k[i];
      s.k[i].code.pos = int16_t(i);
    }
    s.anz = h.anz;
    cardtable::hand_fromdisplay(s);
  }
  std::string cards(int32_t stack) {
    cardtable::hand_fromdisplay(cardtable::spieler[stack]);
    return show(cardtable::spieler[stack].hand);
  }
  void choose(int32_t code) {
    g().input(controller::akChoice, 0, code);
    settle();
  }
  void take(int32_t stack) {
    g().input(controller::akTableCard, stack, cardtable::spieler[stack].anz);
    settle();
  }
  void discard(int32_t place) {
    g().input(controller::akHandCard, mover(), place);
    settle();
  }
  // Lays the cards at these places of the mover's hand out as a meld.
  void layout(std::initializer_list<int32_t> places) {
    cardtable::THand sel;
    const cardtable::TSpieler& h = cardtable::spieler[mover()];
    for (int32_t p : places) {
      cardtable::TCard c = h.k[p].code;
      c.pos = int16_t(p);
      sel.k[++sel.anz] = c;
    }
    g().input(controller::akSelection, 0, 0, &sel);
    choose(CHLAYOUT);
  }
  // Lays the card at this place of the mover's hand off onto the meld ending at the melds' last card.
  void layoff(int32_t place) {
    cardtable::THand sel;
    cardtable::TCard c = cardtable::spieler[mover()].k[place].code;
    c.pos = int16_t(place);
    sel.k[++sel.anz] = c;
    g().input(controller::akSelection, 0, 0, &sel);
    g().input(controller::akTableCard, RMELDS, cardtable::spieler[RMELDS].anz);
    settle();
  }
  // The place of a card in the mover's hand.
  int32_t place(const char* c) {
    cardtable::hand_fromdisplay(cardtable::spieler[mover()]);
    return cardtable::handlastk(cardtable::spieler[mover()].hand, card(c));
  }
  bool maydiscard(int32_t place) { return cardtable::tablerules().canplaycard(cardtable::spieler[mover()].k[place]); }
  char prompt() { return char(g().gs.bl.promptcode); }
};

} // namespace

// The card taken from the pile may not go back in the same turn; a second copy of it may.
TEST_F(RommeTurn, TheCardTakenFromThePileStaysUnlessASecondCopyIsHeld) {
  struct Case {
    const char* held;
    const char* upcard;
    std::vector<bool> discardable; // by place after the draw (the taken card first)
  };
  const Case cases[] = {
      {"5c 9d Kh", "Qh", {false, true, true, true}},
      {"Qh 9d Kh", "Qh", {false, true, true, true}},
  };
  // The human's hand-slot buttons as the rules leave them.
  static std::map<int32_t, bool> buttons;
  cardtable::tablehost.showhandslot = [](int32_t slot, bool shown) { buttons[slot] = shown; };
  for (const Case& c : cases) {
    deal(false);
    ASSERT_EQ(mover(), 1);
    lay(mover(), c.held);
    lay(RPILE, c.upcard);
    take(RPILE);
    ASSERT_EQ(cards(mover()), std::string(c.upcard) + " " + c.held);
    EXPECT_EQ(state().cfdiscardx.pos, 1);
    EXPECT_TRUE(buttons[1]) << "every slot has its button while cards may be selected";
    choose(CHDONE); // nothing selected: the discard prompt
    ASSERT_EQ(prompt(), 'P');
    for (int32_t p = 1; p <= 4; ++p) {
      EXPECT_EQ(maydiscard(p), c.discardable[size_t(p - 1)]) << c.held << " place " << p;
      EXPECT_EQ(buttons[p], c.discardable[size_t(p - 1)]) << "a card that may not go has no button, place " << p;
    }
    for (int32_t p = 5; p <= 49; ++p) EXPECT_TRUE(buttons[p]) << "slot " << p;
    discard(1);
    EXPECT_EQ(prompt(), 'P') << "the taken card is refused and the prompt asked again";
    EXPECT_EQ(cards(mover()), std::string(c.upcard) + " " + c.held);
  }
  cardtable::tablehost.showhandslot = [](int32_t, bool) {};
}

// Melding the dealt copy would leave only the taken one, which could never be discarded: that meld
// is refused. Melding the taken copy leaves the dealt one free to go.
TEST_F(RommeTurn, AMeldNeverLeavesOnlyTheTakenCard) {
  deal(false);
  lay(mover(), "Qh Kh Ah");
  lay(RPILE, "Qh");
  take(RPILE);
  ASSERT_EQ(cards(mover()), "Qh Qh Kh Ah");
  layout({2, 3, 4});
  EXPECT_EQ(cards(mover()), "Qh Qh Kh Ah") << "the dealt Queen stays in the hand";
  EXPECT_EQ(cardtable::spieler[RMELDS].anz, 0);
  layout({1, 3, 4});
  EXPECT_EQ(cards(mover()), "Qh");
  EXPECT_EQ(state().cfdiscardx.t, 0) << "the taken card was laid";
  choose(CHDONE);
  ASSERT_EQ(prompt(), 'P');
  EXPECT_TRUE(maydiscard(1));
}

// The taken card is followed through the meld that closes the hand up in front of it.
TEST_F(RommeTurn, TheTakenCardIsFollowedWhenTheHandClosesUp) {
  deal(false);
  lay(mover(), "5c 6c 7c 9d");
  lay(RPILE, "9d");
  turnpage.sortentry = 5; // "Nach rechts": the taken card goes last
  take(RPILE);
  ASSERT_EQ(cards(mover()), "5c 6c 7c 9d 9d");
  EXPECT_EQ(state().cfdiscardx.pos, mover() == 1 ? 5 : 1);
  if (mover() != 1) return; // the others always take the card in front
  layout({1, 2, 3});
  ASSERT_EQ(cards(mover()), "9d 9d");
  EXPECT_EQ(state().cfdiscardx.pos, 2);
  choose(CHDONE);
  EXPECT_TRUE(maydiscard(1));
  EXPECT_FALSE(maydiscard(2));
}

// Gin Rummy: each seat may pass on the first upcard; after two passes the first seat draws freely.
// A lay-off that takes a Joker back moves the taken card up a place; its landing on the melds keeps
// the memory, so the taken card still may not go.
TEST_F(RommeTurn, TheTakenCardStaysAfterALayOffTakesAJokerBack) {
  deal(false);
  ASSERT_EQ(mover(), 1);
  lay(mover(), "5h X 7h 6h 2c 9s");
  lay(RPILE, "Kd");
  take(RPILE);
  ASSERT_EQ(cards(mover()), "Kd 5h X 7h 6h 2c 9s");
  layout({2, 3, 4});
  ASSERT_EQ(cards(mover()), "Kd 6h 2c 9s");
  layoff(place("6h"));
  ASSERT_EQ(cards(RMELDS), "5h 6h 7h") << "the Six took the Joker's place";
  ASSERT_EQ(cardtable::handcountk(cardtable::spieler[mover()].hand, card("X")), 1) << "the Joker is back in the hand";
  EXPECT_EQ(state().cfdiscardx.t, card("Kd").t);
  EXPECT_EQ(state().cfdiscardx.pos, place("Kd"));
  choose(CHDONE);
  ASSERT_EQ(prompt(), 'P');
  EXPECT_FALSE(maydiscard(place("Kd"))) << "the taken card may not go back this turn";
  EXPECT_TRUE(maydiscard(place("9s")));
}

// A hand-edited state file: five seats with one pack, the sixth seat named as the first dealer. The
// game starts as the page would have left it, with two packs and a seated dealer.
TEST_F(RommeTurn, ADamagedPageStartsASoundDeal) {
  turnpage.playersentry = 4;
  turnpage.packsentry = 1;
  turnpage.firstdealerentry = 7;
  deal(false);
  EXPECT_EQ(cardtable::anzspieler, 5);
  EXPECT_EQ(state().packs, 2);
  for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(cardtable::spieler[p].anz, 13) << "seat " << p;
  EXPECT_GE(g().gs.startspieler, 2);
  EXPECT_LE(g().gs.startspieler, 5);
}

TEST_F(RommeTurn, TwoGinPassesEndTheUpcardOffer) {
  deal(true);
  const int32_t first = mover();
  ASSERT_EQ(prompt(), 'M');
  const int32_t upcards = cardtable::spieler[RPILE].anz;
  choose(CHPASS);
  EXPECT_NE(mover(), first);
  EXPECT_EQ(prompt(), 'M');
  choose(CHPASS);
  EXPECT_EQ(mover(), first);
  EXPECT_EQ(prompt(), 'N') << "the talon and the pile";
  EXPECT_EQ(state().passcount, 2);
  EXPECT_EQ(cardtable::spieler[RPILE].anz, upcards);
}

// The knock needs a closing discard that keeps the limit, and only such a discard is taken.
TEST_F(RommeTurn, TheKnockersClosingDiscardKeepsTheLimit) {
  ginafteroffer();
  lay(mover(), "Ac 2c 3c 4h 5h 6h 7s 8s 9s Kd");
  lay(RTALON, "Qc 2d");
  take(RTALON);
  ASSERT_EQ(cardtable::spieler[mover()].anz, 11);
  ASSERT_EQ(prompt(), 'G');
  choose(CHKNOCK);
  ASSERT_EQ(state().knocked, 1);
  ASSERT_EQ(prompt(), 'P');
  discard(place("9s")); // the Nine of Spades breaks a run: 2 + 7 + 8 + 10 points left
  EXPECT_EQ(prompt(), 'P');
  EXPECT_EQ(state().knockdiscarded, 0);
  discard(place("Kd")); // the King leaves 2
  EXPECT_EQ(state().knockdiscarded, 1);
  EXPECT_EQ(prompt(), '}');
}

TEST_F(RommeTurn, NoKnockWithoutALegalClosingDiscard) {
  ginafteroffer();
  lay(mover(), "Kc Kd Qh Qs Jc 9d 7h 5s 3c 2h");
  lay(RTALON, "Qc 8d");
  take(RTALON);
  choose(CHKNOCK);
  EXPECT_EQ(state().knocked, 0);
  EXPECT_EQ(prompt(), 'G');
}

// A discard that leaves two cards or fewer in the talon ends a Gin deal without a game.
TEST_F(RommeTurn, StockOutEndsAGinDealVoid) {
  ginafteroffer();
  lay(RTALON, "2c 3c 4c");
  take(RTALON);
  discard(1);
  const cardtable::TScoreSheet& sheet = g().gs.sheet;
  ASSERT_EQ(sheet.sheetrows, 1);
  const std::string nogame = controller::host().fragment("f_ginrummy_nogame");
  EXPECT_NE(nogame, "f_ginrummy_nogame") << "the program's own text";
  EXPECT_EQ(sheet.sheettexts[1].str(), nogame + ".");
  EXPECT_EQ(sheet.sheetpoints[1][1], 0);
  EXPECT_EQ(sheet.sheetpoints[2][1], 0);
}

// Laying out the whole hand in one turn is a "Hand": the laid points count twice.
TEST_F(RommeTurn, ADezodHandGoingOutAtOnceCountsDouble) {
  deal(false);
  const int32_t seat = mover();
  lay(seat, "2c 3c 4c 5h 6h 7h 8s 9s Ts Jd Qd Kd Ad");
  lay(RTALON, "5c 9c");
  take(RTALON);
  ASSERT_EQ(cards(seat), "9c 2c 3c 4c 5h 6h 7h 8s 9s Ts Jd Qd Kd Ad");
  layout({2, 3, 4});
  layout({2, 3, 4});
  layout({2, 3, 4});
  layout({2, 3, 4, 5});
  ASSERT_EQ(cards(seat), "9c");
  choose(CHDONE);
  discard(1);
  const controller::TGameResult& r = g().lastresult;
  EXPECT_EQ(r.winner, seat);
  EXPECT_EQ(r.spare, 1) << "a doubled deal";
  EXPECT_EQ(r.points[size_t(seat)], 2 * (9 + 18 + 27 + 41));
  EXPECT_EQ(r.rowtext, controller::host().playername(seat) + controller::host().fragment("f_romme_gewinnthand"));
}

// The human's lifted cards decide which options of the meld prompt are open.
TEST_F(RommeTurn, TheHumansSelectionOpensItsOptions) {
  deal(false);
  ASSERT_EQ(mover(), 1);
  lay(1, "5c 6c 7c 9d Kh");
  take(RTALON);
  ASSERT_EQ(prompt(), 'O');
  std::map<int32_t, bool> enabled;
  controller::host().enablepromptoption = [&enabled](int32_t code, bool on) { enabled[code] = on; };
  struct Case {
    std::vector<int32_t> lifted;
    bool layout, left, right;
  };
  const Case cases[] = {
      {{2, 3, 4}, true, true, true},    // 5c 6c 7c
      {{1, 2}, false, false, true},     // two cards, at the left end
      {{2, 4}, false, false, false},    // not one block
  };
  for (const Case& c : cases) {
    cardtable::TSpieler& own = cardtable::spieler[1];
    for (int32_t i = 1; i <= own.anz; ++i) own.k[i].flight = {};
    for (int32_t i : c.lifted) cardtable::liftcard(own.k[i].flight, 0, 1, i);
    rommeUpdateSelection();
    EXPECT_EQ(enabled[CHLAYOUT], c.layout) << c.lifted.size();
    EXPECT_EQ(enabled[CHLEFT], c.left) << c.lifted.size();
    EXPECT_EQ(enabled[CHRIGHT], c.right) << c.lifted.size();
    EXPECT_TRUE(enabled[CHDONE]);
    EXPECT_EQ(g().gs.bl.selhand.anz, int32_t(c.lifted.size())) << "the selection is sent on";
  }
  controller::host().enablepromptoption = [](int32_t, bool) {};
}

// The sort buttons re-sort the human's hand; the taken card's mark goes with the card.
TEST_F(RommeTurn, TheSortModeSortsTheHandAndKeepsTheTakenCard) {
  deal(false);
  ASSERT_EQ(mover(), 1);
  lay(1, "5h Kc 5c");
  lay(RPILE, "Kh");
  take(RPILE);
  ASSERT_EQ(cards(1), "Kh 5h Kc 5c");
  controller::gameunit(controller::gtRomme).sortmode(1); // by rank
  EXPECT_EQ(cards(1), "Kc Kh 5c 5h");
  EXPECT_EQ(state().cfdiscardx.pos, 2);
  EXPECT_EQ(state().sortbyrank, 1);
  controller::gameunit(controller::gtRomme).sortmode(0);
  EXPECT_EQ(cards(1), "Kc 5c Kh 5h");
  EXPECT_EQ(state().cfdiscardx.pos, 3);
}

// A change on a settings page in the middle of a deal sorts the hand of its own variant only; the
// Gin sort panel writes its choice back to the Gin page.
TEST_F(RommeTurn, EachPageSortsTheHandOfItsOwnVariant) {
  deal(true);
  lay(1, "5h Kc 5c Kh");
  turnpage.sortentry = 3; // Dezod's "Nach Kartenwert"
  rommeOptionsRefresh(0, 0);
  EXPECT_EQ(state().sortbyrank, 0) << "the Dezod page leaves a Gin deal alone";
  turnpage.sortentry = 2; // Gin Rummy's "Kartenwert"
  rommeGinOptionsRefresh(0, 0);
  EXPECT_EQ(state().sortbyrank, 1);
  EXPECT_EQ(cards(1), "Kc Kh 5c 5h");
  static int32_t written = 0;
  rommeginsortwrite = [](int32_t entry) { written = entry; };
  controller::gameunit(controller::gtRomme).sortmode(0);
  EXPECT_EQ(cards(1), "Kc 5c Kh 5h");
  EXPECT_EQ(written, 1) << "\"Kartenfarbe\" on the Gin page";
  rommeginsortwrite = nullptr;

  deal(false);
  lay(1, "5h Kc 5c Kh");
  turnpage.sortentry = 2; // Gin's "Kartenwert", Dezod's "Nach Kartenfarbe"
  rommeGinOptionsRefresh(0, 0);
  EXPECT_EQ(state().sortbyrank, 0) << "the Gin page leaves a Dezod deal alone";
  turnpage.sortentry = 3;
  rommeOptionsRefresh(0, 0);
  EXPECT_EQ(state().sortbyrank, 1);
  EXPECT_EQ(cards(1), "Kc Kh 5c 5h");
}
