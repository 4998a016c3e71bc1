// The meld table on the card table: stack 12 drawn meld by meld at the meld layout's places, the
// meld cards a selection may be laid on, and golden pictures of Dezod tables of 2, 4 and 6 seats.
// DEZOD_WRITE_GOLDEN=1 writes the pictures anew.
#include <memory>
#include <string>
#include <vector>

#include "cardtable/moves.h"
#include "cardtable/picking.h"
#include "cardtable/plates.h"
#include "cardtable/stillpicture.h"
#include "controller/k12.h"
#include "scenefixture.h"
#include "support/goldenimage.h"
#include "support/rummycards.h"

namespace {

using cardtable::TSpieler;


// Melds as a Dezod table shows them late in a deal: runs and sets, some with a joker.
const char* const MELDS[] = {
    "7h 8h 9h",       "Qs Qh Qd",     "2c 3c 4c 5c",  "Ts Js Qs",    "5d 5c 5s",     "9c Tc Jc Qc Kc",
    "Ad 2d 3d",       "Kh Ks Kc",     "4h 5h X 7h",   "8d 8s 8c",    "3s 4s 5s 6s",  "Jh Qh Kh Ah",
    "6c 6d 6h 6s",    "Th Jh Qh",     "2s 3s 4s",     "7c 8c 9c Tc", "Ac Ad As",     "9d Td Jd Qd Kd",
};

class MeldView : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(scene.start());
    table = std::make_unique<controller::Tk12Container>();
    k12 = table.get();
  }
  void TearDown() override {
    k12 = nullptr;
    for (auto& p : cardtable::platecontent) p = cardtable::TPlateContent{};
    scene.stop();
  }

  // A Dezod table of n seats: hands of handsize, a stock, an upcard on the discard pile and
  // perseat melds laid by every seat in turn.
  void deal(int32_t n, int32_t handsize, int32_t perseat, int32_t view) {
    shell::envparam.perspective = view;
    scene.dealseats(controller::gtRomme, n, handsize, 30);
    cg->gs.meldsactive = 1;
    cg->gs.akspieler = 1;
    table->clear();
    TSpieler& pile = shell::spieler[13];
    pile.anz = 1;
    pile.k[1].code = scene.nextcode();
    size_t next = 0;
    for (int32_t round = 0; round < perseat; ++round)
      for (int32_t seat = 1; seat <= n; ++seat) lay(seat, MELDS[next++ % std::size(MELDS)]);
    cardtable::tablelayout(false);
  }

  // A meld of the seat's laid into stack 12 as the table's meld move leaves it.
  int32_t lay(int32_t seat, const std::string& cards) {
    cg->gs.akspieler = seat;
    const cardtable::THand h = rummytest::hand(cards);
    const int32_t slot = k12->newmeld(seat, h.anz);
    TSpieler& s12 = shell::spieler[12];
    for (int32_t i = 1; i <= h.anz; ++i) {
      auto& c = s12.k[++s12.anz];
      c.code = h.k[i];
      c.code.pos = int16_t(s12.anz);
      c.meldslot = slot;
      c.meldindex = i;
    }
    k12->rebuild();
    cg->gs.akspieler = 1;
    return slot;
  }

  void expectshot(const std::string& name) { scene.expectshot(name); }

  scenetest::TableScene scene;
  std::unique_ptr<controller::Tk12Container> table;
};

// A card laid off onto another seat's meld flies over the kept picture of the resting table; the
// frames equal those drawn whole, in every render kind and view.
TEST_F(MeldView, ALayOffInFlightOverTheKeptTableEqualsTheFrameDrawnWhole) {
  for (const int32_t view : {0, 2})
    for (const uint8_t kind : {uint8_t(5), uint8_t(2), uint8_t(0)}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", view " + std::to_string(view));
      deal(4, 7, 2, view);
      TSpieler& s12 = shell::spieler[12];
      cardtable::TFlight& f = s12.k[s12.anz].flight;
      f.moving = 1;
      f.mode = cardtable::fmNormal;
      f.fromstack = 3, f.tostack = 12;
      f.progress = 0.6f;
      // A picture is kept once the rest of the table held still for two frames.
      scene.frame(kind);
      scene.frame(kind);
      f.progress = 0.7f;
      scene.frame(kind);
      EXPECT_TRUE(cardtable::drawnoverkept());
      const auto overkept = scene.pixels();
      cardtable::forgetstillpicture();
      scene.frame(kind);
      EXPECT_TRUE(scene.pixels() == overkept);
    }
}

TEST_F(MeldView, MeldsOfTwoFourAndSixSeatsMatchTheGoldenPictures) {
  enum { STANDARD = 0, TOP = 1, SIDE = 2 };
  struct {
    int32_t seats, hand, perseat, view;
    const char* name;
  } const cases[] = {
      {2, 9, 3, STANDARD, "melds2"}, {4, 7, 3, STANDARD, "melds4"}, {6, 5, 3, STANDARD, "melds6"},
      {6, 5, 3, TOP, "melds6top"},   {4, 7, 3, SIDE, "melds4side"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deal(c.seats, c.hand, c.perseat, c.view);
    expectshot(c.name);
  }
}

// Seen from above, the own melds end above the own hand's upper edge, also when the others have
// laid many melds and when the own take two rows, at 4:3, 16:9 and 5:4.
TEST_F(MeldView, FromAboveTheOwnMeldsStayClearOfTheOwnHand) {
  struct {
    int32_t seats, hand, perseat;
  } const tables[] = {{2, 9, 3}, {2, 4, 8}, {6, 5, 3}, {6, 3, 4}};
  const struct {
    const char* name;
    int w, h;
  } windows[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"5:4", 960, 768}};
  for (const auto& t : tables)
    for (const auto& win : windows) {
      SCOPED_TRACE(std::to_string(t.seats) + " seats, " + std::to_string(t.perseat) + " melds each, " + win.name);
      scene.form->setsize(win.w, win.h);
      scene.form->setprojection(win.w, win.h);
      deal(t.seats, t.hand, t.perseat, 1);
      scene.frame(5); // the meld cards take their places
      const testsupport::TBox hand = testsupport::stackbox(win.w, win.h, 1);
      // The others' melds hidden: only the own show.
      TSpieler& s12 = shell::spieler[12];
      const TSpieler kept = s12;
      for (int32_t r = 1; r <= s12.anz; ++r)
        if (s12.k[r].meldslot > 20) s12.k[r].code.t = 0;
      const testsupport::TBox own = testsupport::stackbox(win.w, win.h, 12);
      s12 = kept;
      ASSERT_FALSE(own.empty());
      EXPECT_LT(own.y1, hand.y0) << "own melds " << own.text() << ", own hand " << hand.text();
      // Eight melds take two long rows, which may run on past the window's edge.
      if (t.perseat <= 4) {
        EXPECT_TRUE(own.inside(win.w, win.h)) << own.text();
      }
    }
  scene.form->setsize(scenetest::W, scenetest::H);
  scene.form->setprojection(scenetest::W, scenetest::H);
}

// A frame lays every meld card at its place in its meld, and draws a card that no meld lists yet
// (its lay-off not booked) all the same.
TEST_F(MeldView, EveryMeldCardIsDrawnAtItsPlaceInItsMeld) {
  deal(4, 7, 3, 0);
  TSpieler& s12 = shell::spieler[12];
  for (int32_t r = 1; r <= s12.anz; ++r) s12.k[r].place = cardtable::TCardPlace{};
  scene.frame(5);
  for (int32_t r = 1; r <= s12.anz; ++r) {
    const auto& c = s12.k[r];
    cardtable::TCardPlace want;
    k12->cardplacement(c.meldslot, c.meldindex, r, false, want);
    EXPECT_FLOAT_EQ(c.place.at.x, want.at.x) << r;
    EXPECT_FLOAT_EQ(c.place.at.y, want.at.y) << r;
    EXPECT_FLOAT_EQ(c.place.at.c, want.at.c) << r;
  }
  auto& stray = s12.k[s12.anz];
  stray.meldindex = 9;
  ASSERT_EQ(k12->getmeld(stray.meldslot).k[4].pos, 0) << "the meld no longer lists the card";
  for (int32_t r = 1; r < s12.anz; ++r) s12.k[r].code.t = 0;
  scene.frame(5);
  const auto withstray = scene.pixels();
  stray.code.t = 0;
  scene.frame(5);
  EXPECT_GT(testsupport::changedpixels(withstray, scene.pixels()), 1000u);
}

// The selection pass offers only the melds the human's selection may be laid on: his own run takes
// the Ten of Hearts, his set of Fives does not, and without a selection no meld is offered.
TEST_F(MeldView, PickingOffersOnlyTheMeldsTheSelectionFits) {
  deal(4, 7, 3, 1);
  static games::TRommeOptions rules;
  rules = games::rommeDezodOptions();
  controller::meldrules.isvalidmeld = [](const cardtable::THand& m, int32_t seat, bool musthavelaid, bool skipmin) {
    cardtable::THand mine;
    k12->meldsofplayer(seat, mine);
    return games::rommeIsValidMeldFor(m, rules, mine.anz > 0, musthavelaid, skipmin);
  };
  cg->seats[1].seatkind = 0;
  cg->gs.bl.handinput = 1;
  cg->gs.bl.tableinput = 1;
  cg->gs.bl.tablestack1 = 12;
  shell::aStatus = 1;
  auto& ten = shell::spieler[1].k[1];
  ten.code = rummytest::card("Th");
  struct Case {
    int x, y;
    bool lifted;
    int32_t stack;
    const char* what;
  } const cases[] = {
      {460, 360, true, 12, "the run 7-8-9 of Hearts takes the Ten"},
      {590, 360, true, 0, "the Fives do not"},
      {460, 360, false, 0, "nothing is selected"},
  };
  for (const Case& c : cases) {
    ten.flight = cardtable::TFlight{};
    if (c.lifted) ten.flight.moving = 1, ten.flight.mode = cardtable::fmLift, ten.flight.liftstate = 2;
    cardtable::seltablestack = 0;
    cardtable::picktest(c.x, c.y);
    EXPECT_EQ(cardtable::seltablestack, c.stack) << c.what << ": " << cardtable::pickdebugtext;
  }
  ten.flight = cardtable::TFlight{};
  shell::aStatus = 0;
  controller::meldrules = controller::TMeldRules{};
}

// The melds of the seat under the pointer rise while its marker fades in; the human's own never do.
TEST_F(MeldView, MeldsOfThePointedSeatRise) {
  deal(4, 7, 3, 0);
  scene.frame(5); // the opponents' hands settle in the first frame
  scene.frame(5);
  const auto resting = scene.pixels();
  for (const int32_t seat : {1, 3}) {
    SCOPED_TRACE(seat);
    cardtable::seattaghost.markerfade = [seat](int32_t s) { return s == seat ? 1.0f : 0.0f; };
    scene.frame(5);
    const size_t changed = testsupport::changedpixels(resting, scene.pixels());
    if (seat == 1) EXPECT_EQ(changed, 0u);
    else EXPECT_GT(changed, 500u);
  }
  cardtable::seattaghost = cardtable::TSeatTagHost{};
}

} // namespace
