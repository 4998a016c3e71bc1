// The table a player sees when a Dezod deal starts from the menus with the display options as they come:
// the own hand whole and big enough to read, every opponent and the talon inside the window, at 4:3,
// 16:9 and 5:4 window sizes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/meldtable.h"
#include "cardtable/moves.h"
#include "cardtable/plates.h"
#include "cardtable/scene.h"
#include "cardtable/stillpicture.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "framework/ui.h"
#include "shell/dialogids.h"
#include "shell/displayhelpers.h"
#include "shell/gameoptions.h"
#include "shell/gamelistview.h"
#include "games/rummy/rommeflow.h"
#include "shell/globals.h"
#include "shell/ingamedialog.h"
#include "shell/tablepanels.h"
#include "support/goldenimage.h"
#include "support/rummycards.h"
#include "tests/shell/shellform.h"
#include "tests/shell/tableform.h"

using namespace shell;

namespace {

constexpr int32_t STOCK = 11, DISCARD = 13;
constexpr int32_t DEALFRAMES = 3000; // far more than a deal of six hands takes
constexpr uint32_t TABLESEED = 20261227;

using testsupport::TBox;

// The tables that open in the top view: Dezod of two to six seats, and Gin Rummy.
struct TTable {
  uint8_t game;
  int32_t seats;
};
constexpr TTable TOPTABLES[] = {{controller::gtRomme, 2}, {controller::gtRomme, 3}, {controller::gtRomme, 4},
                                {controller::gtRomme, 5}, {controller::gtRomme, 6}, {controller::gtGinRummy, 2}};
// A window shape, drawn at a size of its class that fits the offscreen display.
struct TWindow {
  const char* name;
  int w, h;
};

constexpr TWindow LABELWINDOWS[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"16:10", 1024, 640}, {"5:4", 960, 768}};
constexpr int LABELGAP = 1; // pixels of the half-size picture between a label and anything else

class TableView : public testsupport::ShellFormTest {
protected:
  void TearDown() override {
    controller::stepsettings().fastplay = false;
    cardtable::rndseededrun(false);
    cardtable::namemode = 0;
    ShellFormTest::TearDown();
  }
  void resize(int w, int h) {
    form->setsize(w, h);
    form->setprojection(w, h);
  }
  // From the main menu through "Neues Spiel" and "Einzelspiel" to a started deal of seats hands
  // (Gin Rummy is played by two).
  void startdezod(int32_t seats, uint8_t g = controller::gtRomme, uint32_t seed = TABLESEED) {
    // The same deal and the same tilts of the piles' cards in every run.
    cardtable::rndseed(seed);
    cardtable::rndseededrun(true);
    if (g == controller::gtRomme)
      form->settopindex(di_gamesettings[g], i_spielerzahl[g], seats - 1); // "2 Spieler" is the first entry
    for (const auto& [d, e] : {std::pair{di_mainmenu, mainmenubuttons[g]}, {di_gamemenue, 3}, {di_neuesspiel, 3},
                               {di_gamesettings[g], 2}})
      form->raiseevent(d, e);
    controller::stepsettings().fastplay = true; // a hundred steps a frame: the deal is over soon
    for (int i = 0; i < DEALFRAMES && !(spieler[DISCARD].anz == 1 && cardtable::movecount == 0); ++i) {
      form->doframe(0);
      platform::advanceclock(20);
    }
    ASSERT_EQ(spieler[DISCARD].anz, 1) << "the upcard was turned";
    ASSERT_EQ(cardtable::movecount, 0);
    ASSERT_EQ(anzspieler, seats);
  }
  TBox box(int32_t s) { return testsupport::stackbox(form->width(), form->height(), s); }
  // The cards of the card-size option size, as the display options set them.
  void cardsize(int32_t size) {
    TCardSizeInput option;
    option.size = size;
    option.game = cardtable::TGameType(controller::currentgame());
    option.gin = cg->isgin();
    option.topview = cardtable::isvonoben();
    option.sideview = cardtable::isseitlich();
    envparam.cardsize = size;
    cg->gs.cardscale = cardsizefor(option).cardscale;
  }
  TBox promptrowbox() { return testsupport::promptrowbox(*form); }
  // A meld of seat's laid on the table.
  void laymeld(int32_t seat, const char* cards) {
    cardtable::TSpieler& s12 = spieler[12];
    cg->gs.akspieler = seat;
    const cardtable::THand h = rummytest::hand(cards);
    const int32_t slot = k12->newmeld(seat, h.anz);
    for (int32_t i = 1; i <= h.anz; ++i) {
      auto& c = s12.k[++s12.anz];
      c.code = h.k[i], c.code.pos = int16_t(s12.anz), c.meldslot = slot, c.meldindex = i;
    }
    k12->rebuild();
  }
  // The play phase's step laying off (or the deal over) on the window, drawn once; DEZOD_SHOTS keeps it.
  void showdealstep(bool over, const TWindow& win, const std::string& shot) {
    cg->gs.akspieler = 1;
    cg->gs.phase = 4;
    cg->gs.phasestate = over ? games::rsDealOver : 0;
    resize(win.w, win.h);
    cardtable::tablelayout(false);
    drawtable();
    if (const char* dump = std::getenv("DEZOD_SHOTS"))
      testsupport::writepng(std::string(dump) + "/" + shot + ".png", testsupport::readback(win.w, win.h), win.w, win.h);
  }
  // One frame of the table alone, without a game step.
  void drawtable() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    cardtable::renderframe(5, false);
    glFinish();
  }
};

TEST_F(TableView, TheDezodTableShowsEveryHandAndTheTalonAtEveryWindowShape) {
  const TWindow windows[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"5:4", 960, 768}};
  for (const int32_t seats : {2, 6}) {
    start();
    resize(1024, 768);
    startdezod(seats);
    if (HasFatalFailure()) return;
    // The cards are as big as the card-size option says, not the plain scale of a new game.
    TCardSizeInput option;
    option.size = envparam.cardsize;
    option.game = controller::gtRomme;
    option.topview = cardtable::isvonoben();
    EXPECT_FLOAT_EQ(cg->gs.cardscale, cardsizefor(option).cardscale);
    for (const TWindow& win : windows) {
      SCOPED_TRACE(std::string(win.name) + ", " + std::to_string(seats) + " seats");
      resize(win.w, win.h);
      cardtable::tablelayout(false);
      const int w = form->width(), h = form->height();
      const auto inside = [&](const TBox& b) { return b.inside(w, h); };
      const auto text = [](const TBox& b) { return b.text(); };
      const TBox hand = box(1);
      EXPECT_TRUE(inside(hand)) << "own hand " << text(hand) << " in " << w << "x" << h;
      EXPECT_GE(hand.y1 - hand.y0, h / 5) << "the own cards are big enough to read";
      for (int32_t s = 2; s <= seats; ++s) EXPECT_TRUE(inside(box(s))) << "seat " << s << " " << text(box(s));
      const TBox stock = box(STOCK), discard = box(DISCARD);
      EXPECT_TRUE(inside(stock)) << "stock " << text(stock);
      EXPECT_TRUE(inside(discard)) << "discard pile " << text(discard);
      EXPECT_LT(discard.y1, hand.y0) << "the hand leaves the discard pile's top card free";
    }
  }
}

// Nothing on the table moves while it waits for the player: the frames rest.
TEST_F(TableView, TheTableWaitingForThePlayersMoveRests) {
  start();
  resize(1024, 768);
  startdezod(2);
  if (HasFatalFailure()) return;
  bool rests = false;
  for (int i = 0; i < DEALFRAMES && !rests; ++i) {
    form->doframe(0);
    platform::advanceclock(20);
    rests = form->mayrest(platform::gettickcount());
  }
  EXPECT_TRUE(rests);
  EXPECT_EQ(cardtable::tablegs->akspieler, 1) << "the table rests while the player is to move";
}

// While neither the table nor a dialog changes, the frame is the kept one drawn back: it is the frame
// the table draws over its kept picture with the overlay on it, and within the pictures' tolerance the
// one drawn whole, with the dialogs the deal opens with and with the game list over them, at every
// window shape. A dialog that changes is drawn in the next frame.
TEST_F(TableView, AStillTableWithItsDialogsDrawnBackIsTheFrameDrawn) {
  const TWindow windows[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"5:4", 960, 768}};
  constexpr int KEEPFRAMES = 40; // the game list fades in, the picture stands, it is kept
  start();
  resize(1024, 768);
  startdezod(2);
  if (HasFatalFailure()) return;
  controller::stepsettings().fastplay = false;
  const auto drawnback = [&] {
    for (int i = 0; i < KEEPFRAMES && !form->framefromkept(); ++i) {
      form->doframe(0);
      platform::advanceclock(20);
    }
    return form->framefromkept();
  };
  const auto shot = [&] { return testsupport::readback(form->width(), form->height()); };
  // Over the table's kept picture, or with the table drawn whole.
  const auto drawn = [&](bool whole) {
    form->forgetkeptframe();
    if (whole) cardtable::forgetstillpicture();
    form->doframe(0);
    EXPECT_FALSE(form->framefromkept());
    EXPECT_EQ(cardtable::drawnoverkept(), !whole);
    return shot();
  };
  for (const bool gamelist : {false, true}) {
    if (gamelist) showgamelist(*form);
    for (const TWindow& win : windows) {
      SCOPED_TRACE(std::string(win.name) + (gamelist ? ", game list" : ", start-up dialogs"));
      resize(win.w, win.h);
      ASSERT_TRUE(drawnback());
      const auto kept = shot();
      EXPECT_TRUE(kept == drawn(false));
      EXPECT_EQ(testsupport::changedpixels(kept, drawn(true)), 0u);
    }
  }
  ASSERT_TRUE(drawnback());
  const auto before = shot();
  form->settext(di_spielliste, 1, 0, "Runde");
  form->doframe(0);
  EXPECT_FALSE(form->framefromkept());
  const auto changed = shot();
  EXPECT_GT(testsupport::changedpixels(before, changed), 0u) << "the changed title shows";
  EXPECT_TRUE(changed == drawn(false));
}

// Cards in flight under the dialogs, a deal's card to the opponent and a discard, are drawn over the
// table's kept picture with the overlay on them: each such frame is, within the pictures' tolerance,
// the one drawn whole, with the dialogs the deal opens with and with the game list over them, at
// every window shape.
TEST_F(TableView, CardsInFlightUnderTheDialogsOverTheKeptTableAreTheFrameDrawnWhole) {
  const TWindow windows[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"5:4", 960, 768}};
  constexpr int KEEPFRAMES = 40; // the game list fades in, the picture stands, it is kept
  start();
  resize(1024, 768);
  startdezod(2);
  if (HasFatalFailure()) return;
  controller::stepsettings().fastplay = false;
  // Held where the test puts them: a flight of speed 0 makes no step of its own.
  const auto fly = [](int32_t s, int32_t k, int32_t to, float progress) {
    cardtable::TFlight& f = spieler[s].k[k].flight;
    f = {};
    f.moving = 1, f.mode = cardtable::fmNormal, f.fromstack = s, f.tostack = to, f.progress = progress;
  };
  const auto frame = [&] {
    form->doframe(0);
    platform::advanceclock(20);
  };
  // The frames compared run at one time: the overlay's fades and texts stand still between them.
  const auto shot = [&] {
    form->doframe(0);
    return testsupport::readback(form->width(), form->height());
  };
  const int32_t stocktop = spieler[STOCK].anz, handcard = spieler[2].anz;
  for (const bool gamelist : {false, true}) {
    if (gamelist) showgamelist(*form);
    for (const TWindow& win : windows) {
      resize(win.w, win.h);
      for (const bool discard : {false, true}) {
        SCOPED_TRACE(std::string(win.name) + (gamelist ? ", game list" : ", start-up dialogs") +
                     (discard ? ", a discard" : ", a deal's card"));
        // The dialogs come to rest over the still table first.
        for (int i = 0; i < KEEPFRAMES && !form->framefromkept(); ++i) frame();
        ASSERT_TRUE(form->framefromkept());
        const int32_t from = discard ? 2 : STOCK, card = discard ? handcard : stocktop;
        fly(from, card, discard ? DISCARD : 2, 0.4f);
        // The first frame with the card in flight keeps the rest of the table anew.
        frame();
        for (int i = 0; i < KEEPFRAMES && !cardtable::drawnoverkept(); ++i) frame();
        ASSERT_TRUE(cardtable::drawnoverkept());
        spieler[from].k[card].flight.progress = 0.5f;
        const auto overkept = shot();
        EXPECT_TRUE(cardtable::drawnoverkept());
        EXPECT_FALSE(form->framefromkept());
        cardtable::forgetstillpicture();
        const auto whole = shot();
        EXPECT_FALSE(cardtable::drawnoverkept());
        EXPECT_EQ(testsupport::changedpixels(overkept, whole), 0u);
        spieler[from].k[card].flight = {};
      }
    }
  }
}

// A new deal is laid out at the cards' scale, not at the plain one the game starts from: laying the
// table out again, as a load or a new window does, moves no hand and no pile.
TEST_F(TableView, ANewDealStandsWhereALoadedOneWould) {
  for (const TTable& t : {TTable{controller::gtRomme, 4}, TTable{controller::gtGinRummy, 2}}) {
    SCOPED_TRACE(t.seats);
    start();
    resize(1024, 768);
    startdezod(t.seats, t.game);
    if (HasFatalFailure()) return;
    const auto places = [&] {
      std::vector<float> v;
      for (int32_t s : {1, 2, 3, 4, STOCK, DISCARD})
        for (float f : {spieler[s].base.x, spieler[s].base.z, spieler[s].base.b}) v.push_back(f);
      return v;
    };
    const std::vector<float> dealt = places();
    cardtable::tablelayout(false);
    EXPECT_EQ(places(), dealt);
  }
}

// In both views a player can choose the own hand, and the cards raised from it at the meld prompt, end
// above the prompt's buttons and its info line (from above the small cards' hand below the discard pile),
// at every seat count, for a full and a short hand, small and large cards and every window shape.
TEST_F(TableView, TheOwnHandEndsAboveThePromptsRowInBothViews) {
  const TWindow windows[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"5:4", 960, 768}};
  constexpr int32_t TOPVIEW = 1, SIDEVIEW = 2;
  constexpr float SELECTEDLIFT = 40; // the card under the pointer rises highest
  cardtable::TPrompt bl;
  bl.optionsshown = 1;
  bl.optioncount = 4;
  for (int32_t k = 1; k <= 4; ++k) bl.optiontexts[k] = std::string("!Auslegen");
  bl.optiontexts[0] = std::string("!40 Punkte zum ersten Auslegen");
  // Every card of the hand raised into a selection, or none.
  const auto raise = [](bool up) {
    for (int32_t i = 1; i <= spieler[1].anz; ++i) {
      cardtable::TFlight& f = spieler[1].k[i].flight;
      f = cardtable::TFlight{};
      if (up) f.moving = 1, f.mode = cardtable::fmLift, f.liftstate = 2, f.fy = -SELECTEDLIFT;
    }
  };
  for (const TTable& t : TOPTABLES) {
    start();
    resize(1024, 768);
    startdezod(t.seats, t.game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(cardtable::isvonoben()) << "the display options start in the top view";
    const int32_t full = spieler[1].anz;
    for (const int32_t view : {TOPVIEW, SIDEVIEW})
      for (const int32_t size : {1, 3})
        for (const int32_t cards : {full, 2})
          for (const bool raised : {false, true})
            for (const TWindow& win : windows) {
              SCOPED_TRACE(std::string(cg->isgin() ? "Gin Rummy" : "Dezod") + ", " + std::to_string(t.seats) +
                           " seats, " + (view == TOPVIEW ? "top" : "side") + " view, card size " +
                           std::to_string(size) + ", " + std::to_string(cards) + " cards" +
                           (raised ? " raised, " : ", ") + win.name);
              envparam.perspective = view; // as "Anzeige" sets it between the game's frames
              resize(win.w, win.h);
              cardsize(size);
              spieler[1].anz = cards;
              cardtable::tablelayout(false);
              raise(raised);
              showingamedialog(*form, bl, false, false);
              const TBox hand = box(1), row = promptrowbox(), discard = box(DISCARD);
              raise(false);
              spieler[1].anz = full;
              EXPECT_TRUE(hand.inside(win.w, win.h)) << "own hand " << hand.text();
              EXPECT_TRUE(row.inside(win.w, win.h)) << "row " << row.text();
              EXPECT_LT(hand.y1, row.y0) << "own hand " << hand.text() << ", row " << row.text();
              // Large cards' hand rises in its middle above the pile's lower edge beside it; the cards
              // themselves keep apart (FromAboveHandsPilesMeldRowsAndPlatesKeepApart).
              if (view == TOPVIEW && size == 1 && !raised) {
                EXPECT_LT(discard.y1, hand.y0) << "discard pile " << discard.text() << ", own hand " << hand.text();
              }
            }
  }
}

} // namespace

namespace {

// A rectangle on the window in pixels, top row 0.
struct TRect {
  double x0, y0, x1, y1;
  bool meets(const TRect& o, double gap) const {
    return x0 < o.x1 + gap && o.x0 < x1 + gap && y0 < o.y1 + gap && o.y0 < y1 + gap;
  }
};
std::ostream& operator<<(std::ostream& out, const TRect& r) {
  return out << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1;
}

// Where a plate or tag was drawn in the last frame.
TRect rectof(const cardtable::TPlateArea& a) { return {a.x0, a.y0, a.x1, a.y1}; }

} // namespace

// The toolbar's column and the window's buttons stand at the window's right edge over the table: no
// opponent's hand, plate or name tag lies under them, every hand keeps clear of the window's sides, and every
// plate and name tag ("Namen anzeigen") reads forwards inside the window, in both views a player
// can choose, with hands closed and laid open, for two to six seats, in a window and on the full
// screen.
TEST_F(TableView, TheOpponentsKeepClearOfTheToolbarAndTheWindowsEdges) {
  const TWindow windows[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"16:10", 1024, 640}, {"5:4", 960, 768}};
  constexpr double GAP = 6, EDGE = 8;
  constexpr int32_t TOPVIEW = 1, SIDEVIEW = 2;
  const int32_t toolbuttons[] = {TB_MENU, TB_HELP, TB_CHAT, TB_NAMES};
  for (const int32_t seats : {2, 3, 4, 5, 6}) {
    start();
    resize(1024, 768);
    startdezod(seats);
    if (HasFatalFailure()) return;
    const int32_t dealt = spieler[2].anz;
    for (const int32_t view : {TOPVIEW, SIDEVIEW})
      for (const auto& [open, cards] : {std::pair{false, dealt}, {true, dealt}, {true, 3}}) {
        envparam.perspective = view; // as "Anzeige" sets it between the game's frames
        cardtable::namemode = 1;      // "Namen anzeigen": every seat's tag with its number
        cg->gs.phasestate = open ? games::rsDealOver : 0;
        cg->gs.phase = 4; // a Dezod deal ends in its playing phase
        for (int32_t s = 2; s <= seats; ++s) spieler[s].anz = cards; // a deal ends with short hands
        for (const TWindow& win : windows) {
          SCOPED_TRACE(std::string(win.name) + ", " + std::to_string(seats) + " seats, view " +
                       std::to_string(view) + (open ? ", hands open" : "") + ", " + std::to_string(cards) + " cards");
          resize(win.w, win.h);
          cardtable::tablelayout(false);
          drawtable(); // the plates note where they were drawn
          const int w = form->width(), h = form->height();
          if (const char* dump = std::getenv("DEZOD_SHOTS"))
            testsupport::writepng(std::string(dump) + "/seats" + std::to_string(seats) + "-view" + std::to_string(view) +
                                      (open ? "-open-" : "-") + std::to_string(cards) + "cards-" + std::to_string(w) + "x" + std::to_string(h) + ".png",
                                  testsupport::readback(w, h), w, h);
          std::vector<TRect> buttons;
          const framework::TTSRApplication::TOverlayViewport v = form->overlayviewport();
          const auto onscreen = [&](int32_t d, int32_t e) {
            const framework::TTSRDialog& dl = form->dialog(d);
            const framework::TTSRElement& el = dl.el(e);
            const double x = v.x + (dl.x + el.x) * v.width / 809.0, y = (dl.y + el.y) * v.height / 607.0;
            buttons.push_back({x, y, x + el.width * v.width / 809.0, y + el.height * v.height / 607.0});
          };
          for (const uint8_t fullscreen : {0, 1}) {
            form->fullscr.switched = fullscreen;
            refreshtablepanels(*form);
            for (const int32_t e : toolbuttons) onscreen(di_toolbar, e);
          }
          const framework::TTSRDialog& chrome = form->dialog(form->appopt.di_tsrfps);
          for (int32_t e = 1; e <= chrome.count; ++e)
            if (chrome.el(e).style == framework::stMinimize || chrome.el(e).style == framework::stMoveHandle)
              onscreen(form->appopt.di_tsrfps, e);
          for (int32_t s = 2; s <= seats; ++s) {
            const TBox b = box(s);
            ASSERT_FALSE(b.empty()) << "seat " << s;
            const TRect hand{double(b.x0), double(b.y0), double(b.x1), double(b.y1)};
            EXPECT_TRUE(hand.x0 >= EDGE && hand.x1 <= w - EDGE && hand.y0 >= 0 && hand.y1 < h)
                << "seat " << s << "'s hand " << hand << " in " << w << "x" << h;
            for (const auto& [what, at] :
                 {std::pair{"plate", cardtable::platearea(s)}, {"name tag", cardtable::seattagarea(s)}}) {
              const TRect r = rectof(at);
              EXPECT_TRUE(at.drawn && !at.mirrored) << "seat " << s << "'s " << what << " reads forwards";
              EXPECT_TRUE(r.x0 >= 0 && r.x1 <= w && r.y0 >= 0 && r.y1 <= h)
                  << "seat " << s << "'s " << what << " " << r << " in " << w << "x" << h;
              for (const TRect& button : buttons)
                EXPECT_FALSE(r.meets(button, GAP)) << "seat " << s << "'s " << what << " " << r << " under " << button;
            }
            for (const TRect& button : buttons)
              EXPECT_FALSE(hand.meets(button, GAP)) << "seat " << s << "'s hand " << hand << " under " << button;
          }
        }
      }
  }
}

namespace {

// Melds as a Dezod table shows them late in a deal, laid in turn by every seat.
const char* const LATEMELDS[] = {"7h 8h 9h", "Qs Qh Qd", "2c 3c 4c 5c", "Ts Js Qs", "5d 5c 5s", "9c Tc Jc Qc Kc",
                                 "Ad 2d 3d", "Kh Ks Kc", "4h 5h 6h 7h", "8d 8s 8c", "3s 4s 5s 6s", "Jh Qh Kh Ah"};

// One thing on the table as it shows on the window, in the half-size picture of a stack cover.
struct TShown {
  enum TKind { hand, pile, row, plate };
  std::string name;
  testsupport::TCover cover;
  TKind kind;
  int32_t seat = 0; // whose hand, plate or meld row; 0 for the piles
  // Two things that must keep apart, at every card size: all but a seat's plate and its own hand
  // (the plate labels it).
  bool mustkeepapart(const TShown& o) const {
    const bool oneplate = (kind == plate) != (o.kind == plate);
    return !(oneplate && seat == o.seat && (kind == hand || o.kind == hand));
  }
};

// The cover grown by r pixels on every side.
testsupport::TCover grown(const testsupport::TCover& c, int r) {
  testsupport::TCover rows = c, out = c;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.on[size_t(y) * c.w + x])
        for (int d = std::max(0, x - r); d <= std::min(c.w - 1, x + r); ++d) rows.on[size_t(y) * c.w + d] = 1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (rows.on[size_t(y) * c.w + x])
        for (int d = std::max(0, y - r); d <= std::min(c.h - 1, y + r); ++d) out.on[size_t(d) * c.w + x] = 1;
  return out;
}

// The pixels both covers show.
int sharedpixels(const testsupport::TCover& a, const testsupport::TCover& b) {
  int n = 0;
  for (size_t i = 0; i < a.on.size() && i < b.on.size(); ++i) n += a.on[i] && b.on[i];
  return n;
}

// A rectangle of the window (a plate) as a cover of the half-size picture.
testsupport::TCover rectcover(int w, int h, const cardtable::TPlateArea& a) {
  testsupport::TCover c{w, h, std::vector<uint8_t>(size_t(w) * h)};
  const auto half = [](double v, int n) { return int((v - n / 2) / 2 + n / 2); };
  for (int y = std::max(0, half(a.y0, h)); y <= std::min(h - 1, half(a.y1, h)); ++y)
    for (int x = std::max(0, half(a.x0, w)); x <= std::min(w - 1, half(a.x1, w)); ++x) c.on[size_t(y) * w + x] = 1;
  return c;
}

} // namespace

// Seen from above nothing on the table lies over anything else: every hand, the stock, the
// discard pile, each row of melds and each plate keep a gap to one another, for two to six seats
// and Gin Rummy, small, middle and large cards, a full and a short own hand, at 4:3, 16:9, 16:10 and 5:4.
TEST_F(TableView, FromAboveHandsPilesMeldRowsAndPlatesKeepApart) {
  const TWindow windows[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"16:10", 1024, 640}, {"5:4", 960, 768}};
  constexpr int GAP = 3; // pixels of the half-size picture on either side: a gap of 6 on the window
  for (const TTable& t : TOPTABLES) {
    start();
    resize(1024, 768);
    startdezod(t.seats, t.game);
    if (HasFatalFailure()) return;
    // Two melds of every seat on the Dezod table; Gin Rummy lays its melds only at the deal's end.
    cardtable::TSpieler& s12 = spieler[12];
    size_t next = 0;
    for (int32_t round = 0; round < (cg->isgin() ? 0 : 2); ++round)
      for (int32_t seat = 1; seat <= t.seats; ++seat) laymeld(seat, LATEMELDS[next++ % std::size(LATEMELDS)]);
    cg->gs.akspieler = 1;
    cg->gs.meldsactive = 1;
    const int32_t full = spieler[1].anz;
    for (const int32_t size : {1, 2, 3})
      for (const int32_t cards : {full, 2})
        for (const TWindow& win : windows) {
          const std::string where = std::string(cg->isgin() ? "Gin Rummy" : "Dezod") + ", " +
                                    std::to_string(t.seats) + " seats, card size " + std::to_string(size) + ", " +
                                    std::to_string(cards) + " cards, " + win.name;
          SCOPED_TRACE(where);
          resize(win.w, win.h);
          cardsize(size);
          spieler[1].anz = cards;
          cardtable::tablelayout(false);
          drawtable(); // the melds take their places, the plates note where they were drawn
          // Only the others' melds of large cards may shrink, and never below the middle cards.
          constexpr int32_t LARGE = 3;
          constexpr float MIDDLEOFLARGE = 0.85f;
          EXPECT_EQ(k12->slotcardscale(1), 1.0f) << "the own melds keep their size";
          EXPECT_GE(k12->slotcardscale(cardtable::OTHERSFIRSTSLOT), size == LARGE ? MIDDLEOFLARGE : 1.0f);
          if (const char* dump = std::getenv("DEZOD_SHOTS"))
            testsupport::writepng(std::string(dump) + "/top-" + where + ".png", testsupport::readback(win.w, win.h),
                                  win.w, win.h);
          std::vector<TShown> shown;
          for (int32_t s = 1; s <= t.seats; ++s)
            shown.push_back({"hand " + std::to_string(s), testsupport::stackcover(win.w, win.h, s), TShown::hand, s});
          shown.push_back({"stock", testsupport::stackcover(win.w, win.h, STOCK), TShown::pile});
          shown.push_back({"discard pile", testsupport::stackcover(win.w, win.h, DISCARD), TShown::pile});
          for (int32_t s = 1; s <= t.seats; ++s)
            if (cardtable::platearea(s).drawn)
              shown.push_back(
                  {"plate " + std::to_string(s), rectcover(win.w, win.h, cardtable::platearea(s)), TShown::plate, s});
          // Each row of melds alone: the melds that start at one depth of the table.
          const cardtable::TSpieler kept = s12;
          std::vector<std::pair<float, std::vector<int32_t>>> rows;
          for (int32_t slot = 1; slot <= cardtable::MELDSLOTCOUNT; ++slot) {
            if (k12->getmeld(slot).anz == 0) continue;
            cardtable::TPlacement at;
            k12->meldplacement(slot, false, 2, at);
            auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == at.z; });
            if (row == rows.end()) row = rows.insert(rows.end(), {at.z, {}});
            row->second.push_back(slot);
          }
          for (const auto& [z, slots] : rows) {
            for (int32_t r = 1; r <= s12.anz; ++r)
              if (std::find(slots.begin(), slots.end(), kept.k[r].meldslot) == slots.end()) s12.k[r].code.t = 0;
            shown.push_back({"meld row from slot " + std::to_string(slots.front()),
                             testsupport::stackcover(win.w, win.h, 12), TShown::row,
                             slots.front() < cardtable::OTHERSFIRSTSLOT ? 1 : 0});
            s12 = kept;
          }
          spieler[1].anz = full;
          if (!cg->isgin()) {
            EXPECT_GE(rows.size(), 2u) << "the own melds and the others' lie in rows of their own";
          }
          for (size_t a = 0; a < shown.size(); ++a) {
            const testsupport::TCover wide = grown(shown[a].cover, GAP);
            for (size_t b = a + 1; b < shown.size(); ++b) {
              if (!shown[a].mustkeepapart(shown[b])) continue;
              EXPECT_EQ(sharedpixels(wide, shown[b].cover), 0)
                  << shown[a].name << " " << coverbox(shown[a].cover).text() << " meets " << shown[b].name << " "
                  << coverbox(shown[b].cover).text();
            }
          }
        }
  }
}

// The deal played to its end: the others' hands turn face up and slide to where a relayout lays
// them (where the test above keeps them clear of the toolbar and the window's edges).
TEST_F(TableView, APlayedDealsEndLaysTheOthersHandsOpenWhereARelayoutLaysThem) {
  start();
  resize(1024, 768);
  startdezod(4);
  if (HasFatalFailure()) return;
  controller::stepsettings().autoplay = true;
  for (int i = 0; i < DEALFRAMES && cg->gs.phasestate != games::rsDealOver; ++i) {
    form->doframe(0);
    platform::advanceclock(20);
  }
  ASSERT_EQ(cg->gs.phasestate, games::rsDealOver);
  // Nobody plays on: the deal's end stays on the table while the hands slide.
  controller::stepsettings().autoplay = false;
  for (int i = 0; i < DEALFRAMES && (cardtable::movecount > 0 || spieler[2].sliding || spieler[3].sliding); ++i) {
    form->doframe(0);
    platform::advanceclock(20);
  }
  drawtable();
  if (const char* dump = std::getenv("DEZOD_SHOTS"))
    testsupport::writepng(std::string(dump) + "/dealend.png", testsupport::readback(1024, 768), 1024, 768);
  std::vector<TBox> played;
  for (int32_t s = 2; s <= 4; ++s) played.push_back(box(s));
  cardtable::tablelayout(false);
  drawtable();
  for (int32_t s = 2; s <= 4; ++s) {
    const TBox relaid = box(s), was = played[size_t(s - 2)];
    EXPECT_TRUE(std::abs(was.x0 - relaid.x0) <= 2 && std::abs(was.x1 - relaid.x1) <= 2 &&
                std::abs(was.y0 - relaid.y0) <= 2 && std::abs(was.y1 - relaid.y1) <= 2)
        << "seat " << s << ": " << was.text() << " at the deal's end, " << relaid.text() << " laid out again";
  }
}

namespace {

using TNamedCovers = std::vector<std::pair<std::string, testsupport::TCover>>;

// Every seat shows a picture by its plate, as the seat to move shows the turn picture.
void showpictures(int32_t seats) {
  constexpr int32_t PICTURE = 1; // any texture: only where it lies counts
  for (int32_t s = 1; s <= seats; ++s) {
    cardtable::platecontent[s].picture = cardtable::plateturnpicture > 0 ? cardtable::plateturnpicture : PICTURE;
    cardtable::platecontent[s].picturealpha = 1;
  }
}

// No label meets a card, and labels of different owners keep a gap to each other (a seat's tag lies
// against its own plate: the tilted frames' boxes meet).
void expectlabelsclear(const TNamedCovers& cards, const TNamedCovers& labels, const std::vector<int32_t>& owners,
                       int gap) {
  for (size_t a = 0; a < labels.size(); ++a) {
    const testsupport::TCover wide = grown(labels[a].second, gap);
    for (const auto& [name, cover] : cards)
      EXPECT_EQ(sharedpixels(wide, cover), 0) << labels[a].first << " " << coverbox(labels[a].second).text()
                                              << " lies on " << name << " " << coverbox(cover).text();
    for (size_t b = a + 1; b < labels.size(); ++b)
      if (owners[a] != owners[b]) {
        EXPECT_EQ(sharedpixels(wide, labels[b].second), 0) << labels[a].first << " meets " << labels[b].first;
      }
  }
}

} // namespace

// Gin Rummy's labels keep clear of its cards at every window shape, with both seats' melds laid after
// the knock: while the own seat lays off, its plate (and the turn picture by it) lies between its
// melds and its hand and the other seat's plate and tag beside its closed hand; at the deal's end
// the other seat's plate and name tag lie below its open cards and above its melds, apart from each
// other.
TEST_F(TableView, GinPlatesAndTagsStayClearOfTheCards) {
  const char* const GINMELDS[] = {"7h 8h 9h", "Qc Qh Qd", "2c 3c 4c 5c", "Ts Js Qs"};
  start();
  resize(1024, 768);
  startdezod(2, controller::gtGinRummy);
  if (HasFatalFailure()) return;
  for (int32_t m = 0; m < 4; ++m) laymeld(1 + m / 2, GINMELDS[m]);
  cg->gs.meldsactive = 1;
  cardtable::namemode = 1; // "Namen anzeigen": the other seat's tag
  spieler[1].anz = 4, spieler[2].anz = 3; // the hands after the melds went out
  showpictures(2);
  for (const bool over : {false, true})
    for (const TWindow& win : LABELWINDOWS) {
      const std::string where = std::string(over ? "deal over, " : "laying off, ") + win.name;
      SCOPED_TRACE(where);
      showdealstep(over, win, "gin-labels-" + where);
      TNamedCovers cards, labels;
      for (const int32_t st : {1, 2, STOCK, 12, DISCARD})
        cards.push_back({"stack " + std::to_string(st), testsupport::stackcover(win.w, win.h, st)});
      ASSERT_TRUE(cardtable::platearea(1).drawn);
      ASSERT_TRUE(cardtable::platearea(2).drawn && cardtable::seattagarea(2).drawn);
      labels.push_back({"own plate", rectcover(win.w, win.h, cardtable::platearea(1))});
      labels.push_back({"plate 2", rectcover(win.w, win.h, cardtable::platearea(2))});
      labels.push_back({"tag 2", rectcover(win.w, win.h, cardtable::seattagarea(2))});
      for (const int32_t s : {1, 2}) {
        ASSERT_TRUE(cardtable::platepicturearea(s).drawn) << "seat " << s;
        labels.push_back({"picture " + std::to_string(s), rectcover(win.w, win.h, cardtable::platepicturearea(s))});
      }
      expectlabelsclear(cards, labels, {1, 2, 3, 1, 2}, LABELGAP); // the open hand's plate and tag apart too
    }
}

// Dezod's labels keep clear of its cards at every window shape: while the seats lay, every plate,
// picture by it and seat tag of two to six seats lies beside its hand, clear of every hand, pile and
// meld row and of the other seats' labels; so they do at the deal's end, with every seat's melds laid
// and the others' short hands open (five and six seats in one row along the far edge), and the open
// hands keep off the melds and each other.
TEST_F(TableView, DezodPlatesAndTagsStayClearOfTheCards) {
  constexpr int32_t SHORTHAND = 3; // the others' cards left at a deal's end
  for (const int32_t seats : {2, 3, 4, 5, 6}) {
    start();
    resize(1024, 768);
    startdezod(seats);
    if (HasFatalFailure()) return;
    for (int32_t seat = 1; seat <= seats; ++seat) laymeld(seat, LATEMELDS[size_t(seat - 1) % std::size(LATEMELDS)]);
    cg->gs.meldsactive = 1;
    cardtable::namemode = 1; // "Namen anzeigen": every seat's tag
    showpictures(seats);
    const int32_t dealt = spieler[2].anz;
    for (const bool over : {false, true}) {
      for (int32_t s = 2; s <= seats; ++s) spieler[s].anz = over ? SHORTHAND : dealt;
      for (const TWindow& win : LABELWINDOWS) {
        const std::string where = std::to_string(seats) + " seats, " + (over ? "deal over, " : "laying, ") + win.name;
        SCOPED_TRACE(where);
        showdealstep(over, win, "dezod-labels-" + where);
        TNamedCovers cards, labels;
        std::vector<int32_t> owners; // the seat of each label
        for (int32_t st = 1; st <= seats; ++st)
          cards.push_back({"hand " + std::to_string(st), testsupport::stackcover(win.w, win.h, st)});
        for (const int32_t st : {STOCK, 12, DISCARD})
          cards.push_back({"stack " + std::to_string(st), testsupport::stackcover(win.w, win.h, st)});
        for (int32_t s = 1; s <= seats; ++s) {
          ASSERT_TRUE(cardtable::platearea(s).drawn) << "seat " << s;
          labels.push_back({"plate " + std::to_string(s), rectcover(win.w, win.h, cardtable::platearea(s))});
          owners.push_back(s);
          ASSERT_TRUE(cardtable::platepicturearea(s).drawn) << "seat " << s;
          labels.push_back({"picture " + std::to_string(s), rectcover(win.w, win.h, cardtable::platepicturearea(s))});
          owners.push_back(s);
          if (s == 1) continue; // the own seat has no tag
          ASSERT_TRUE(cardtable::seattagarea(s).drawn) << "seat " << s;
          labels.push_back({"tag " + std::to_string(s), rectcover(win.w, win.h, cardtable::seattagarea(s))});
          owners.push_back(s);
        }
        expectlabelsclear(cards, labels, owners, LABELGAP);
        // The open hands lie clear of the melds and the piles too.
        for (size_t a = 0; over && a < cards.size(); ++a)
          for (size_t b = a + 1; b < cards.size(); ++b)
            EXPECT_EQ(sharedpixels(grown(cards[a].second, LABELGAP), cards[b].second), 0)
                << cards[a].first << " " << coverbox(cards[a].second).text() << " meets " << cards[b].first << " "
                << coverbox(cards[b].second).text();
      }
    }
  }
}
