// A game saved through the game menu and loaded from the menus after a new start shows the table as it
// was saved: the in-game dialog with its buttons and info line, and the cards the player raised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cardtable/animation.h"
#include "cardtable/moves.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/k12.h"
#include "controller/prompts.h"
#include "framework/events.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/environment.h"
#include "shell/gameoptions.h"
#include "shell/testhooks.h"
#include "tests/shell/shellform.h"

using namespace shell;

namespace {

constexpr int32_t FRAMEMS = 20;
constexpr int32_t PLAYFRAMES = 3000; // far more than the computer's turns and a deal take
constexpr int32_t SETTLEFRAMES = 25;  // a lift or a slide ends well within this half second
constexpr int WINDOWW = 640, WINDOWH = 480;
constexpr int32_t ESCAPE = 27;
constexpr int32_t SM_SPEICHERN = 4, SAVE_NAME = 8, SAVE_OK = 9, BACK = 2, GM_LADEN = 4, LIST = 3, LOAD_OK = 7;
constexpr int32_t DRAWPROMPT = 78, MELDPROMPT = 79, DISCARDPROMPT = 80, UPCARDPROMPT = 'M', GINTURNPROMPT = 71;
constexpr int32_t DONE = 0, PASS = 43, STOCK = 11;

// What the player sees of a prompt: every shown element of the in-game dialog with its caption and
// whether it is lit, where the dialog stands, and the hand cards that stand raised.
struct TSight {
  std::vector<std::string> dialog;
  std::vector<int32_t> raised;
};

bool raised(const cardtable::TFlight& f) { return f.moving && f.mode == cardtable::fmLift && f.liftstate != 1; }

class LoadedGame : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    ::setenv("USERPROFILE", profile.path().c_str(), 1);
    ::setenv("DEZOD_TESTSEED", "3", 1);
    readtestswitches(); // as the program reads them at its start
  }
  void TearDown() override {
    ::unsetenv("DEZOD_TESTSEED");
    readtestswitches();
    ::unsetenv("USERPROFILE");
    ShellFormTest::TearDown();
  }
  // A small window: the frames are drawn faster, and the save and the load see the same one.
  void startwithanswers() {
    start();
    form->setsize(WINDOWW, WINDOWH);
    form->setprojection(WINDOWW, WINDOWH);
    form->answerhook = [](const std::string&, const std::string&, int32_t) { return 6; };
  }
  void press(int32_t dialog, int32_t element) { ASSERT_TRUE(routedialogevent(*form, dialog, element)); }
  void frame() {
    form->doframe(0);
    platform::advanceclock(FRAMEMS);
  }
  void settle() {
    for (int32_t i = 0; i < SETTLEFRAMES; ++i) frame();
  }
  // A match of two seats from the main menu through "Neues Spiel" and "Einzelspiel".
  void startmatch(uint8_t game) {
    startwithanswers();
    if (i_spielerzahl[game] > 0) form->settopindex(di_gamesettings[game], i_spielerzahl[game], 1); // "2 Spieler"
    for (const auto& [d, e] : {std::pair{di_mainmenu, mainmenubuttons[game]}, {di_gamemenue, 3}, {di_neuesspiel, 3},
                               {di_gamesettings[game], 2}})
      form->raiseevent(d, e);
  }
  // Frames until the player is asked prompt code at rest.
  void playto(int32_t code) {
    const auto asked = [&] {
      return cg->gs.akspieler == 1 && cg->gs.inputstate == controller::isAwaiting && cg->gs.bl.promptcode == code &&
             cardtable::movecount == 0 && cardtable::aStatus == 1;
    };
    for (int32_t i = 0; i < PLAYFRAMES && !asked(); ++i) frame();
    const controller::TGs& gs = cg->gs;
    ASSERT_TRUE(asked()) << "the player was never asked " << code << ": seat " << gs.akspieler << " asked "
                         << gs.bl.promptcode << " in sub-state " << gs.phasestate << ", input " << int(gs.inputstate)
                         << ", pending " << int(gs.pendingmove) << ", bubble " << int(gs.bubbleshown) << ", voice "
                         << int(gs.voiceplaying) << ", flights " << cardtable::movecount << ", animation "
                         << cardtable::aStatus;
    settle();
  }
  TSight sight() {
    TSight s;
    const framework::TTSRDialog& d = form->dialog(di_ingamedialog);
    s.dialog.push_back("shown " + std::to_string(d.visible) + " at " + std::to_string(d.x) + "," + std::to_string(d.y) + " width " + std::to_string(d.width));
    for (int32_t e = 1; e <= d.count; ++e) {
      const framework::TTSRElement& el = d.el(e);
      if (!el.visible) continue;
      s.dialog.push_back(std::to_string(e) + " '" + form->gettext(di_ingamedialog, e) + "' lit " +
                         std::to_string(el.enabled) + " at " + std::to_string(el.x) + "," + std::to_string(el.y));
    }
    const cardtable::TSpieler& hand = cardtable::spieler[1];
    for (int32_t i = 1; i <= hand.anz; ++i)
      if (raised(hand.k[i].flight)) s.raised.push_back(i);
    return s;
  }
  // Saved through the game menu and back to the table, with no frame between.
  void save() {
    form->keyhandled = 0;
    form->raiseevent(framework::EV_KEYDOWN, ESCAPE);
    ASSERT_TRUE(form->dialog(di_spielmenue).visible) << "Escape opens the game menu";
    press(di_spielmenue, SM_SPEICHERN);
    form->settext(di_speichern, SAVE_NAME, 0, "Stand");
    press(di_speichern, SAVE_OK);
    press(di_speichern, BACK);
    press(di_spielmenue, BACK);
  }
  // The program ended and started anew, and the save loaded through the games menu.
  void load(uint8_t game) {
    stop();
    startwithanswers();
    press(di_mainmenu, mainmenubuttons[game]);
    press(di_gamemenue, GM_LADEN);
    form->element(di_spielladen, LIST).caption = "Stand";
    press(di_spielladen, LOAD_OK);
    ASSERT_FALSE(form->dialog(di_spielladen).visible) << "the save loads";
  }
  // Whether each of the next frames showed the loading picture.
  std::vector<bool> loadingframes(int count) {
    std::vector<bool> shown;
    for (int i = 0; i < count; ++i) {
      const uint32_t pictures = form->loadingpictures;
      frame();
      shown.push_back(form->loadingpictures != pictures);
    }
    return shown;
  }
  void saveandload(uint8_t game) {
    ASSERT_NO_FATAL_FAILURE(save());
    settle();
    saved = sight();
    ASSERT_NO_FATAL_FAILURE(load(game));
    settle();
  }
  // A hand card clicked at a selecting prompt: up when it was down, else down.
  void toggle(int32_t slot) {
    cardtable::TFlight& f = cardtable::spieler[1].k[slot].flight;
    cardtable::liftcard(f, raised(f) ? 1 : 0, 1, slot);
    controller::gameunit(controller::TGameType(cg->gametype)).selectionclick(false, false);
  }
  // The first hand card that may be discarded now.
  int32_t discardable() {
    const cardtable::TSpieler& hand = cardtable::spieler[1];
    for (int32_t i = 1; i <= hand.anz; ++i)
      if (cardtable::tablerules().canplaycard(hand.k[i])) return i;
    return 0;
  }
  // Saved and loaded again, the table shows what it showed before.
  void expectreloaded(uint8_t game, const std::string& moment) {
    SCOPED_TRACE(moment);
    ASSERT_NO_FATAL_FAILURE(saveandload(game));
    const TSight loaded = sight();
    EXPECT_EQ(loaded.dialog, saved.dialog) << "the in-game dialog";
    EXPECT_EQ(loaded.raised, saved.raised) << "the raised cards";
  }

  // Every stack's cards, the meld table, the seat to act, its prompt and the step it stands in.
  static std::vector<std::string> table() {
    const controller::TGs& gs = cg->gs;
    std::vector<std::string> t{"seat " + std::to_string(gs.akspieler) + " asked " + std::to_string(gs.bl.promptcode) +
                               " in phase " + std::to_string(gs.phase) + "." + std::to_string(gs.phasestate)};
    for (int32_t n = 1; n <= cardtable::STACKCOUNT; ++n) {
      const cardtable::TSpieler& s = cardtable::spieler[n];
      std::string cards = "stack " + std::to_string(n) + ":";
      for (int32_t i = 1; i <= s.anz; ++i) cards += " " + std::to_string(s.k[i].code.t) + "/" + std::to_string(s.k[i].code.f);
      t.push_back(cards);
    }
    const std::vector<uint8_t> melds = k12->image();
    t.push_back("meld table " + std::to_string(std::hash<std::string>{}(std::string(melds.begin(), melds.end()))));
    return t;
  }
  // Frames until the computer's seat 2 is asked, and the cards have come to rest.
  void playtocomputerprompt() {
    const auto asked = [] {
      return cg->gs.akspieler == 2 && cg->gs.inputstate == controller::isAwaiting && cardtable::movecount == 0;
    };
    for (int32_t i = 0; i < PLAYFRAMES && !asked(); ++i) frame();
    ASSERT_TRUE(asked()) << "the computer was never asked: seat " << cg->gs.akspieler << " in sub-state "
                         << cg->gs.phasestate;
  }
  // Frames until the deal is booked on the score sheet or the player is asked at rest.
  void playtoplayerorend() {
    const auto stop = [] {
      const controller::TGs& gs = cg->gs;
      return gs.sheet.sheetrows > 0 || (gs.akspieler == 1 && gs.inputstate == controller::isAwaiting &&
                                        cardtable::movecount == 0 && cardtable::aStatus == 1);
    };
    for (int32_t i = 0; i < PLAYFRAMES && !stop(); ++i) frame();
    ASSERT_TRUE(stop()) << "the computer's turn never ended";
  }

  testsupport::TempDir profile;
  TSight saved;
};

// The draw, a selection at the meld prompt, the discard prompt with the line the meld prompt left,
// and the next turn's draw in the loaded game.
TEST_F(LoadedGame, ADezodTurnLoadsAsItWasSavedAtEachOfItsPrompts) {
  const uint8_t dezod = controller::gtRomme;
  startmatch(dezod);
  ASSERT_NO_FATAL_FAILURE(playto(DRAWPROMPT));
  ASSERT_NO_FATAL_FAILURE(expectreloaded(dezod, "the draw prompt"));
  cg->input(controller::akTableCard, STOCK, cardtable::spieler[STOCK].anz);
  ASSERT_NO_FATAL_FAILURE(playto(MELDPROMPT));
  toggle(2);
  toggle(5);
  settle();
  ASSERT_NO_FATAL_FAILURE(expectreloaded(dezod, "two cards selected at the meld prompt"));
  EXPECT_EQ(saved.raised, (std::vector<int32_t>{2, 5}));
  toggle(2);
  toggle(5);
  cg->input(controller::akChoice, 0, DONE);
  ASSERT_NO_FATAL_FAILURE(playto(DISCARDPROMPT));
  ASSERT_NO_FATAL_FAILURE(expectreloaded(dezod, "the discard prompt"));
  cg->input(controller::akHandCard, 0, discardable());
  ASSERT_NO_FATAL_FAILURE(playto(DRAWPROMPT));
  ASSERT_NO_FATAL_FAILURE(expectreloaded(dezod, "the next turn's draw prompt"));
}

// Saved while the computer's seat is asked, the deal loads with the same cards and the same seat
// asked, and the computer plays the same turn as in the program that was never ended.
TEST_F(LoadedGame, ADezodDealSavedWhileTheComputerIsAskedGoesOnAsTheUnsavedOne) {
  const uint8_t dezod = controller::gtRomme;
  startmatch(dezod);
  ASSERT_NO_FATAL_FAILURE(playto(DRAWPROMPT));
  cg->input(controller::akTableCard, STOCK, cardtable::spieler[STOCK].anz);
  ASSERT_NO_FATAL_FAILURE(playto(MELDPROMPT));
  cg->input(controller::akChoice, 0, DONE);
  ASSERT_NO_FATAL_FAILURE(playto(DISCARDPROMPT));
  cg->input(controller::akHandCard, 0, discardable());
  ASSERT_NO_FATAL_FAILURE(playtocomputerprompt());
  const std::vector<std::string> asked = table();
  ASSERT_NO_FATAL_FAILURE(save());
  ASSERT_EQ(table(), asked) << "saving leaves the game as it stood";
  ASSERT_NO_FATAL_FAILURE(playtoplayerorend());
  const std::vector<std::string> unsaved = table();
  ASSERT_NE(unsaved, asked) << "the computer played its turn";

  ASSERT_NO_FATAL_FAILURE(load(dezod));
  EXPECT_EQ(table(), asked) << "the loaded deal";
  ASSERT_NO_FATAL_FAILURE(playtoplayerorend());
  EXPECT_EQ(table(), unsaved) << "the turn played after the load";
}

// A loaded Dezod game shows the info panel with its status pictures, and the hand controls at
// its head hidden and enabled, as each step of the game leaves them.
TEST_F(LoadedGame, ALoadedDezodGameShowsTheStatusElementsOfTheInfoPanel) {
  const uint8_t dezod = controller::gtRomme;
  startmatch(dezod);
  ASSERT_NO_FATAL_FAILURE(playto(DRAWPROMPT));
  ASSERT_NO_FATAL_FAILURE(save());
  ASSERT_NO_FATAL_FAILURE(load(dezod));
  EXPECT_TRUE(form->dialog(di_ipanel).visible);
  for (int32_t e = 1; e <= 8; ++e) {
    EXPECT_FALSE(form->element(di_ipanel, e).visible) << "hand control " << e;
    EXPECT_TRUE(form->element(di_ipanel, e).enabled) << "hand control " << e;
  }
  for (int32_t e = 9; e <= 18; ++e) EXPECT_TRUE(form->element(di_ipanel, e).visible) << "status element " << e;
}

// A game's table is made ready (its cloth baked, the driver's first programs built) behind the
// loading picture in its first frame, a new game's and a loaded one's in a new start alike; the
// frames after it show the table, however long the player stays.
TEST_F(LoadedGame, TheFirstTableFrameOfANewAndOfALoadedGameShowsTheLoadingPictureOnly) {
  const uint8_t dezod = controller::gtRomme;
  const std::vector<bool> firstonly{true, false, false, false, false};
  startmatch(dezod);
  EXPECT_EQ(loadingframes(5), firstonly) << "a new game";
  ASSERT_NO_FATAL_FAILURE(playto(DRAWPROMPT));
  ASSERT_NO_FATAL_FAILURE(save());
  EXPECT_EQ(loadingframes(5), std::vector<bool>(5, false)) << "the game menu and the saving";
  ASSERT_NO_FATAL_FAILURE(load(dezod));
  EXPECT_EQ(loadingframes(5), firstonly) << "the loaded game";
  shell::envparam.table = shell::envparam.table == 1 ? 2 : 1;
  shell::loadtableenv(*form, false);
  EXPECT_EQ(loadingframes(5), firstonly) << "another table's cloth";
}

// The first upcard offered, the draw once both passed, and the turn prompt with the knock, whose
// info line stands below its button.
TEST_F(LoadedGame, AGinRummyTurnLoadsAsItWasSavedAtEachOfItsPrompts) {
  const uint8_t gin = controller::gtGinRummy;
  startmatch(gin);
  ASSERT_NO_FATAL_FAILURE(playto(UPCARDPROMPT));
  ASSERT_NO_FATAL_FAILURE(expectreloaded(gin, "the upcard offer"));
  cg->input(controller::akChoice, 0, PASS);
  ASSERT_NO_FATAL_FAILURE(playto(DRAWPROMPT));
  ASSERT_NO_FATAL_FAILURE(expectreloaded(gin, "the draw after two passes"));
  cg->input(controller::akTableCard, STOCK, cardtable::spieler[STOCK].anz);
  ASSERT_NO_FATAL_FAILURE(playto(GINTURNPROMPT));
  ASSERT_NO_FATAL_FAILURE(expectreloaded(gin, "the turn prompt with the knock"));
  EXPECT_EQ(saved.dialog.size(), 3u) << "the knock button and the info line";
}

} // namespace
