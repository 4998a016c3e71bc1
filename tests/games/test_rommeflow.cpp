#include <gtest/gtest.h>

#include <map>

#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/k12.h"
#include "games/rummy/canasta.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeflow.h"
#include "support/matchdriver.h"
#include "support/rummycards.h"

using namespace games;

namespace {

TRommePage testpage;
TRommePage pagefor(bool) { return testpage; }

using TCardCount = std::map<std::pair<int, int>, int>;

TCardCount count(const std::vector<cardtable::TCard>& cards) {
  TCardCount n;
  for (const cardtable::TCard& c : cards) ++n[{c.t, c.f}];
  return n;
}

// The cards on the table: the hands, the talon, the discard pile and the melds.
std::vector<cardtable::TCard> tablecards(int32_t seats) {
  std::vector<cardtable::TCard> out;
  for (int32_t stack : {11, 12, 13})
    for (int32_t i = 1; i <= cardtable::spieler[stack].anz; ++i) out.push_back(cardtable::spieler[stack].k[i].code);
  for (int32_t p = 1; p <= seats; ++p)
    for (int32_t i = 1; i <= cardtable::spieler[p].anz; ++i) out.push_back(cardtable::spieler[p].k[i].code);
  return out;
}

struct TRegisteredRomme {
  TRegisteredRomme() {
    controller::registergameunit(controller::gtRomme, rommeunit());
    rommepage = pagefor;
  }
  ~TRegisteredRomme() {
    rommepage = nullptr;
    controller::registergameunit(controller::gtRomme, {});
  }
};

} // namespace

// Every seat gets its packet, one card turns up, the rest stays in the talon, and no card is lost
// or doubled on the way; the human never deals first by chance.
TEST(RommeFlow, DealLeavesTheWholeDeckOnTheTable) {
  TRegisteredRomme unit;
  struct Case {
    bool gin;
    int32_t seats, packs;
  };
  for (const Case c : {Case{false, 2, 1}, Case{false, 4, 2}, Case{false, 6, 3}, Case{true, 2, 1}}) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      testpage = TRommePage{};
      testpage.playersentry = c.seats - 1;
      testpage.packsentry = c.packs;
      testsupport::TMatchSetup setup;
      setup.game = c.gin ? controller::gtGinRummy : controller::gtRomme;
      setup.seed = seed;
      testsupport::TMatchDriver driver(setup);
      controller::TCG& g = driver.state();
      g.startgame(setup.game, false);
      for (int32_t t = 0; t < 2000 && !(g.gs.phase == 4 && cardtable::movecount == 0 && cardtable::arrivedmoves.anz == 0); ++t) driver.tick();
      ASSERT_EQ(g.gs.phase, 4) << c.seats << " seats, seed " << seed;
      const int32_t handsize = c.gin ? 10 : 13;
      for (int32_t p = 1; p <= c.seats; ++p) EXPECT_EQ(cardtable::spieler[p].anz, handsize) << "seat " << p;
      EXPECT_EQ(cardtable::spieler[13].anz, 1);
      const std::vector<cardtable::TCard> deck = rommeDeckCards(c.packs, c.gin);
      EXPECT_EQ(cardtable::spieler[11].anz, int32_t(deck.size()) - c.seats * handsize - 1);
      EXPECT_EQ(count(tablecards(c.seats)), count(deck));
      EXPECT_EQ(g.gs.akspieler, rommeNextSeat(g.gs.startspieler, c.seats));
      if (!c.gin) {
        EXPECT_NE(g.gs.startspieler, 1);
      }
    }
  }
}

// Shifting the selection keeps the in-game dialog open, the meld prompts keep the move timer
// running, and before the knock Gin Rummy's info line stands below the buttons.
TEST(RommeFlow, TheMeldPromptsKeepTheDialogTheTimerAndTheInfoLine) {
  const controller::TGameUnit u = rommeunit();
  for (int32_t answer : {CHLEFT, CHRIGHT}) EXPECT_TRUE(u.dialog.keepsopen(answer)) << answer;
  for (int32_t answer : {CHDONE, CHPASS, 79}) EXPECT_FALSE(u.dialog.keepsopen(answer)) << answer;
  for (int32_t code : {'O', '}'}) EXPECT_TRUE(u.dialog.keepstimer(code)) << char(code);
  EXPECT_FALSE(u.dialog.keepstimer('P'));
  EXPECT_TRUE(canastaunit().dialog.keepstimer('R'));
  EXPECT_FALSE(canastaunit().dialog.keepstimer('Q'));

  controller::TCG g;
  cg = &g;
  cardtable::TPrompt bl;
  bl.optiontexts[0] = std::string("!Lege ab");
  const auto below = [&](bool gin, bool knocked) {
    TRommeState s = rommeLoadState(g.gs.romme);
    s.ginrummy = gin, s.knocked = knocked;
    rommeStoreState(g.gs.romme, s);
    return u.dialog.infobelow(bl);
  };
  EXPECT_TRUE(below(true, false));
  EXPECT_FALSE(below(true, true));
  EXPECT_FALSE(below(false, false));
  bl.optiontexts[0] = std::string();
  EXPECT_FALSE(below(true, false)); // no info line to move
  cg = nullptr;
}

// The meld table asks the running deal's options: the first meld must reach its minimum unless the
// table says to skip it, and nothing may be laid that leaves no card to discard.
TEST(RommeFlow, MeldTableAsksTheDealsOptions) {
  TRegisteredRomme unit;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtRomme;
  testsupport::TMatchDriver driver(setup);
  TRommeState s;
  s.firstmeldmin = 30;
  rommeStoreState(driver.state().gs.romme, s);
  const controller::TMeldRules& r = controller::meldrules;
  ASSERT_TRUE(r.isvalidmeld && r.meldvalue && r.checkforbidden && r.ginrummy);
  const cardtable::THand low = rummytest::hand("5h 6h 7h"), high = rummytest::hand("Qh Kh Ah");
  EXPECT_FALSE(r.isvalidmeld(low, 2, false, false));
  EXPECT_TRUE(r.isvalidmeld(low, 2, false, true));
  EXPECT_TRUE(r.isvalidmeld(high, 2, false, false));
  EXPECT_EQ(r.meldvalue(low), 18);
  EXPECT_FALSE(r.checkforbidden(low, low));
  EXPECT_TRUE(r.checkforbidden(rummytest::hand("5h 6h 7h 9c"), low));
  EXPECT_FALSE(r.ginrummy());
  driver.state().gs.romme.setisgin(1);
  EXPECT_TRUE(r.ginrummy());
}
