// The buttons over the table during a game: the toolbar, the sort and debug panels, the in-game
// hint with F1, and the chat keys.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cardtable/plates.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/helpcontainer.h"
#include "controller/host.h"
#include "framework/events.h"
#include "platform/files.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/globals.h"
#include "shell/innerhelp.h"
#include "shell/tablepanels.h"
#include "shellform.h"

using namespace controller;
using namespace shell;

namespace {

// Recorders for the fixture's fake hooks. They stand at namespace scope because the hook lambdas
// capture nothing, and SetUp empties them, so a test compares exactly the calls it caused itself,
// in their order.
std::vector<int32_t> sorted, colorsorted;
std::vector<TDebugCommand> commands;
std::vector<std::string> sent;

// Starts the program's form and puts it into a running three-seat Romme game whose sorting, debug
// and chat hooks only record. Tests press buttons through click or keys through type, then compare
// the recorders, the dialogs and the table's globals. TearDown undoes the replaced hooks, as they
// are kept outside the form.
class TablePanels : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    start();
    sorted.clear(), colorsorted.clear(), commands.clear(), sent.clear();
    chathost.send = [](const std::string& t) { sent.push_back(t); };
    // Works on a copy of the registered unit, so every hook not replaced here keeps its behaviour;
    // the copy takes effect only with registergameunit.
    TGameUnit unit = gameunit(gtRomme);
    unit.sortmode = [](int32_t mode) { sorted.push_back(mode); };
    unit.colorsort = [](int32_t contract) { colorsorted.push_back(contract); };
    unit.debugcommand = [](TDebugCommand c) { commands.push_back(c); };
    registergameunit(gtRomme, unit);
    cg->gametype = gtRomme;
    cg->playercount = anzspieler = 3;
    // Every seat up to MAXSEATS gets a kind, not just the three in play. Seat 1 is the only local
    // one, which makes this a game on one machine.
    for (int32_t seat = 1; seat <= MAXSEATS; ++seat) cg->seats[seat].seatkind = seat == 1 ? skLocal : skComputer;
    cg->setgamemode(1);
  }
  void TearDown() override {
    TGameUnit unit = gameunit(gtRomme);
    unit.sortmode = nullptr, unit.colorsort = nullptr, unit.debugcommand = nullptr;
    registergameunit(gtRomme, unit);
    // Fresh host objects drop the lambdas a test installed, so that the next test does not call
    // them.
    chathost = TChatHost{};
    hinthost = THintHost{};
    host().isnetgame = [] { return false; };
    cardtable::namemode = 0;
    framework::gamemode = 0;
    ShellFormTest::TearDown();
  }
  // Goes straight to the dialog router and demands that it took the event. The ASSERT leaves only
  // this helper: the calling test runs on after a failure.
  void click(int32_t dialog, int32_t element) { ASSERT_TRUE(routedialogevent(*form, dialog, element)); }
  // As the framework raises a key it did not take.
  void type(int32_t key) {
    // Cleared before each key, so that a later check for 1 proves that this key was taken and not
    // an earlier one.
    form->keyhandled = 0;
    form->raiseevent(framework::EV_KEYDOWN, key);
  }
  bool shown(int32_t d) const { return form->dialog(d).visible != 0; }
};

TEST_F(TablePanels, TheMenuButtonOpensTheGameMenuForTheRunningGame) {
  click(di_toolbar, TB_MENU);
  EXPECT_TRUE(shown(di_spielmenue));
  EXPECT_EQ(framework::gamemode, 2);
  EXPECT_EQ(form->gettext(di_spielmenue, 1), gamenames[gtRomme]);
  EXPECT_EQ(form->getenabled(di_spielmenue, 4), 1); // "Speichern": a game on this machine alone is saved
  EXPECT_EQ(form->getenabled(di_spielmenue, 7), 0); // "Spielliste": no game booked yet
  form->closedialog(di_spielmenue);
  // One row on the score sheet stands for a booked game, which enables element 7. The menu had
  // moved the mode to 2, so the game is set running again before the button is pressed once more.
  cg->gs.sheet.sheetrows = 1;
  cg->setgamemode(1);
  click(di_toolbar, TB_MENU);
  EXPECT_EQ(form->getenabled(di_spielmenue, 7), 1);
  // Outside a game the same button ends the program through the close query.
  framework::gamemode = 0;
  click(di_toolbar, TB_MENU);
  EXPECT_EQ(form->appstate, framework::asQuit);
}

TEST_F(TablePanels, NamesLastTrickAndChatButtonsToggle) {
  // The button steps through three modes, 0 to 1 to 2 and back to 0, so three clicks make the full
  // circle.
  for (int32_t expected : {1, 2, 0}) {
    click(di_toolbar, TB_NAMES);
    EXPECT_EQ(cardtable::namemode, expected);
  }
  click(di_toolbar, TB_LASTTRICK);
  EXPECT_TRUE(shown(form->di_letzterstich));
  click(form->di_letzterstich, 2);
  EXPECT_FALSE(shown(form->di_letzterstich));
  click(di_toolbar, TB_CHAT);
  ASSERT_TRUE(shown(di_chatpanel));
  form->settext(di_chatpanel, 2, 0, "Servus");
  click(di_chatpanel, 3);
  EXPECT_EQ(sent, std::vector<std::string>{"Servus"});
  // Sending empties the line, which is why the second click below finds nothing to send.
  EXPECT_EQ(form->gettext(di_chatpanel, 2), "");
  click(di_chatpanel, 3); // an empty line is not sent
  EXPECT_EQ(sent.size(), 1u);
  click(di_toolbar, TB_CHAT);
  EXPECT_FALSE(shown(di_chatpanel));
}

TEST_F(TablePanels, EachFrameShowsTheButtonsAndPanelsTheGameWants) {
  form->fullscr.switched = 0; // in a window: the window's buttons stand above the toolbar
  refreshtablepanels(*form);
  EXPECT_TRUE(shown(di_sortiermenue));
  EXPECT_FALSE(shown(di_farbsortiermenue));
  EXPECT_TRUE(form->element(di_toolbar, TB_MENU).visible);
  EXPECT_TRUE(form->element(di_toolbar, TB_NAMES).visible);
  EXPECT_FALSE(form->element(di_toolbar, TB_CHAT).visible); // no chat in a local game
  EXPECT_EQ(form->element(di_toolbar, TB_HELP).y, 120);
  // The chat button keeps its place in the column even while hidden: the buttons stand 39 apart at
  // 120, 159 and 198, and the names button does not move up into the gap.
  EXPECT_EQ(form->element(di_toolbar, TB_CHAT).y, 159);
  EXPECT_EQ(form->element(di_toolbar, TB_NAMES).y, 198);
  form->fullscr.switched = 1;
  host().isnetgame = [] { return true; };
  refreshtablepanels(*form);
  EXPECT_TRUE(form->element(di_toolbar, TB_CHAT).visible);
  // Without the window's buttons the column moves up by two steps of 39: help from 120 to 42,
  // names from 198 to 120.
  EXPECT_EQ(form->element(di_toolbar, TB_HELP).y, 42);
  EXPECT_EQ(form->element(di_toolbar, TB_NAMES).y, 120);
  EXPECT_FALSE(form->enterhandler);
  // The Enter handler follows the current dialog and is decided anew at each refresh, so it must
  // appear here and be gone again in the main menu.
  form->curdialog = di_netzspiele;
  refreshtablepanels(*form);
  EXPECT_TRUE(form->enterhandler); // Enter joins from the list of network games
  // Back in the menus the game's buttons and panels go.
  form->curdialog = di_mainmenu;
  cg->setgamemode(0);
  refreshtablepanels(*form);
  EXPECT_FALSE(shown(di_sortiermenue));
  EXPECT_FALSE(form->element(di_toolbar, TB_NAMES).visible);
  EXPECT_FALSE(form->enterhandler);
}

TEST_F(TablePanels, SortButtonsKeepToTheWindowsRightEdge) {
  for (const auto& [w, h] : {std::pair{1024, 576}, std::pair{1024, 768}, std::pair{1024, 640}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    form->setsize(w, h);
    form->setprojection(w, h);
    // Read anew for each window size, since the visible span changes with the projection set just
    // above.
    const float right = form->overlayspan().right;
    for (int32_t d : {di_sortiermenue, di_farbsortiermenue}) {
      const framework::TTSRDialog& dl = form->dialog(d);
      for (int32_t e = 1; e <= dl.count; ++e) {
        const framework::TTSRElement& el = dl.el(e);
        // Only the images are measured. An element's x counts from its dialog, so its right edge
        // is the sum of the dialog's x, its own x and its width; it must lie within the last 12
        // units before the span's end.
        if (el.kind != framework::ekImage) continue;
        EXPECT_LE(dl.x + el.x + el.width, right) << "cut by the window's edge";
        EXPECT_GE(dl.x + el.x + el.width, right - 12) << "away from the window's edge";
      }
    }
  }
}

TEST_F(TablePanels, SortAndDebugPanelsReachTheGamesUnit) {
  click(di_sortiermenue, 1);
  click(di_sortiermenue, 2);
  // The sort buttons count from 1 but the modes from 0.
  EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1}));
  for (int32_t e = 1; e <= 6; ++e) click(di_farbsortiermenue, e);
  // Elements 1 to 4 pass their own number on; 5 and 6 stand for the contracts 11 and 10, in that
  // order.
  EXPECT_EQ(colorsorted, (std::vector<int32_t>{1, 2, 3, 4, 11, 10}));
  for (int32_t e : {4, 5, 6, 7, 8, 9}) click(di_clusterpanel, e);
  for (int32_t e : {9, 10, 16, 18, 19}) click(di_infopanel, e);
  // The order matters: the first six commands come from the cluster panel's elements 4 to 9, the
  // last five from the info panel.
  EXPECT_EQ(commands, (std::vector<TDebugCommand>{
                          TDebugCommand::learnon, TDebugCommand::learnoff, TDebugCommand::learnreset,
                          TDebugCommand::learnsecondon, TDebugCommand::learnsecondoff, TDebugCommand::learnsave,
                          TDebugCommand::cheat, TDebugCommand::testsituation, TDebugCommand::chiptimer,
                          TDebugCommand::probabilitytest, TDebugCommand::timingtest}));
  // The tuning buttons move two table values in their steps.
  const int32_t refweg = envparam.ref_weg, gray = envparam.gray;
  click(di_infopanel, 12);
  click(di_infopanel, 15);
  EXPECT_EQ(envparam.ref_weg, refweg + 5);
  EXPECT_EQ(envparam.gray, gray - 1);
}

// The sum rates each of the 52 codes by how often it is found: twice gives 100, once gives 1, not
// at all 0. The target is therefore 52 * 100 = 5200, and the empty table gives 0.
TEST_F(TablePanels, TheDeckCheckComparesWhatShouldBeWithWhatIs) {
  for (auto& s : spieler) s.anz = 0;
  EXPECT_EQ(deckchecktext(3), "Summe soll:5200, Summe ist: 0");
  // Two packs: every code twice, split between the stock and the hands.
  int32_t n = 0;
  for (uint8_t t = 1; t <= 13; ++t)
    for (uint8_t f = 1; f <= 4; ++f)
      for (int copy = 0; copy < 2; ++copy) {
        // The first copy of a code has an even n and goes to a hand, the second an odd n and goes
        // to stack 11. For n = 0, 2, 4 the hands are seats 1, 3, 2.
        cardtable::TSpieler& s = spieler[n % 2 ? 11 : 1 + n % 3];
        // Cards are stored from index 1, so the count is raised before it is used as the index.
        s.k[++s.anz].code = cardtable::TCard{t, f, 0};
        ++n;
      }
  EXPECT_EQ(deckchecktext(3), "Summe soll:5200, Summe ist: 5200");
  // Lowering the count is enough, as cards beyond it are not looked at. The lost card's twin is
  // still in a hand, so the sum is 51 * 100 + 1 = 5101.
  spieler[11].anz -= 1; // one card lost: its code counts 1 instead of 100
  EXPECT_EQ(deckchecktext(3), "Summe soll:5200, Summe ist: 5101");
}

// Pins the steps of the line count and the panel's height. Unbroken text gains a line at 62
// characters, not at 61, and a carriage return moves the step to between 68 and 69 characters
// before it. From one line on the height is 70 + 30 per line, so four lines give 190; 32 lines
// would give 1030 but stop at 410. No lines still give 77.
TEST(InnerHelp, LineCountAndPanelHeight) {
  struct {
    std::string text;
    int32_t lines, height;
  } const cases[] = {
      {"", 0, 77},
      {std::string(61, 'a'), 0, 77},
      {std::string(62, 'a'), 1, 100},
      {std::string(68, 'a') + "\r", 1, 100},
      {std::string(69, 'a') + "\r", 2, 130},
      {std::string(69, 'a') + "\r" + std::string(124, 'b'), 4, 190},
      {std::string(2000, 'a'), 32, 410},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helplinecount(c.text, 65), c.lines) << c.text.size();
    EXPECT_EQ(helppanelheight(helplinecount(c.text, 65)), c.height) << c.text.size();
  }
}

TEST(InnerHelp, BlackjackBreaksLongHintsAndMauMauAddsItsLastCardNote) {
  // Static, so that the lambda can read it without a capture; each new value is what the next
  // hinttext call gets as its chapter.
  static std::string hint;
  hinthost.chapter = [](int32_t chapter) { return chapter == 100 ? std::string("#Mau sagen!") : hint; };
  cardtable::TPrompt bl;
  hint = std::string(80, 'x');
  // 80 characters are the longest hint left as it is; at 81 a carriage return is put in front.
  EXPECT_EQ(hinttext(cardtable::gtBlackjack, bl), hint);
  hint = std::string(81, 'x');
  EXPECT_EQ(hinttext(cardtable::gtBlackjack, bl), "\r" + hint);
  hint = "Spiel eine Karte.\r\n";
  bl.optionsshown = 1, bl.optioncount = 2, bl.optioncodes[2] = 56;
  // The note goes in before the closing line break, after a space, and loses the "#" its chapter
  // starts with.
  EXPECT_EQ(hinttext(cardtable::gtMaumau, bl), "Spiel eine Karte. Mau sagen!\r\n");
  hint = "";
  EXPECT_EQ(hinttext(cardtable::gtMaumau, bl), ""); // no hint, no note
  // This test has no fixture to reset the host, so it does so itself.
  hinthost = THintHost{};
}

TEST_F(TablePanels, APromptsHintIsShownOrOfferedAndF1ShowsIt) {
  hinthost.chapter = [](int32_t code) { return code == 78 ? std::string("Ziehe eine Karte.") : std::string(); };
  cg->gs.akspieler = 1;
  // With helphints at 0 a hint is only offered through the toolbar's button, with 1 the panel
  // opens at once. While a hint exists, panel and button take turns.
  envparam.helphints = 0;
  cg->ask(78);
  EXPECT_FALSE(shown(di_helppanel));
  EXPECT_TRUE(form->element(di_toolbar, TB_HELP).visible);
  type(112); // F1
  EXPECT_TRUE(shown(di_helppanel));
  EXPECT_EQ(form->gettext(di_helppanel, 1), "Ziehe eine Karte.");
  EXPECT_FALSE(form->element(di_toolbar, TB_HELP).visible);
  click(di_helppanel, 2); // its close button offers it again
  EXPECT_FALSE(shown(di_helppanel));
  EXPECT_TRUE(form->element(di_toolbar, TB_HELP).visible);

  envparam.helphints = 1;
  cg->ask(78);
  EXPECT_TRUE(shown(di_helppanel));
  // A prompt without a hint, or one asked of another seat, takes both away.
  for (int32_t seat : {1, 2}) {
    // Opened by hand, so that there is a panel to take away. Seat 1 is asked with 79, which has no
    // hint here; seat 2 with 78, which has one but is not the human's.
    form->opendialog(di_helppanel);
    cg->gs.akspieler = seat;
    cg->ask(seat == 1 ? 79 : 78);
    EXPECT_FALSE(shown(di_helppanel)) << seat;
    EXPECT_FALSE(form->element(di_toolbar, TB_HELP).visible) << seat;
  }
  envparam.helphints = 0;
}

TEST_F(TablePanels, EachGameLoadsItsOwnHintsAtSetUpAndEveryHintFitsThePanel) {
  struct {
    bool gin;
    const char* topic;
    std::vector<int32_t> codes;
    // Rows that name no game are Romme; the gin flag alone then decides which of the two topics is
    // loaded.
    TGameType game = gtRomme;
  } const games[] = {{false, "rummyi", {78, 79, 80}},
                     {true, "ginrummyi", {77, 78, 70, 71, 80, 125}},
                     {false, "crazyeightsi", {31, 32, 33, 37, 43}, gtMaumau},
                     {false, "schwimmeni", {69, 70, 75}, gtSchwimmen}};
  cg->gs.akspieler = 1;
  for (const auto& g : games) {
    cg->gametype = g.game;
    cg->gs.romme.setisgin(g.gin);
    cg->setupgame(true);
    ASSERT_TRUE(ihc);
    EXPECT_EQ(ihc->topic, g.topic);
    for (int32_t code : g.codes) {
      // Sets the code without asking a prompt, so each hint can be shown without playing up to it.
      cg->gs.bl.promptcode = code;
      showinnerhelp(*form);
      EXPECT_TRUE(shown(di_helppanel)) << g.topic << " " << code;
      std::string hint = ihc->getchapter(code).text;
      // The chapter's text ends in a two-character line break, and the space goes in before it.
      // Games with a hint note get this space even when no note follows.
      if (gameunit(g.game).views.texts.hintnote) hint.insert(hint.size() - 2, " "); // where a note would go
      EXPECT_EQ(form->gettext(di_helppanel, 1), hint);
      // Six lines make 70 + 6 * 30 = 250.
      EXPECT_LE(form->dialog(di_helppanel).height, 250) << "more than six lines: " << g.topic << " " << code;
      // Closed again, so that the next code has to open the panel by itself.
      form->hidedialog(di_helppanel);
    }
    cg->gs.bl.promptcode = 81; // no such prompt in these games
    showinnerhelp(*form);
    EXPECT_FALSE(shown(di_helppanel)) << g.topic;
  }
  // A topic that cannot be read takes the last game's hints away and is logged and told once,
  // naming its file, however often a deal loads it; the game goes on.
  std::vector<std::string> told;
  form->answerhook = [&told](const std::string& text, const std::string&, int32_t) {
    told.push_back(text);
    return 1;
  };
  cg->gametype = gtRomme;
  cg->gs.bl.promptcode = 78;
  // Three loads stand for three deals: each one fails, but only the first may report it.
  for (int32_t deal = 0; deal < 3; ++deal) EXPECT_FALSE(ihc->load("rummyx"));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("rummyx.txt"), std::string::npos) << told[0];
  showinnerhelp(*form);
  EXPECT_FALSE(shown(di_helppanel));
  const std::optional<std::string> log = platform::readfile(userfile("errors.txt"));
  ASSERT_TRUE(log);
  size_t lines = 0;
  // Counts how often the name occurs, going on one character behind each find; a second report
  // would add another.
  for (size_t p = log->find("rummyx.txt"); p != std::string::npos; p = log->find("rummyx.txt", p + 1)) ++lines;
  EXPECT_EQ(lines, 1u);
}

TEST_F(TablePanels, TheDebugKeyNineShowsTheDebugPanelWithTheTablesState) {
  refreshtablepanels(*form);
  EXPECT_FALSE(shown(di_infopanel));
  form->appopt.debug9 = 1;
  cardtable::aStatus = 2;
  refreshtablepanels(*form);
  EXPECT_TRUE(shown(di_infopanel));
  EXPECT_EQ(form->gettext(di_infopanel, 4), "aStatus: asAnimation");
  // Searching backwards from position 0 can only match at the start, so this checks the prefix and
  // leaves the changing rest open.
  EXPECT_EQ(form->gettext(di_infopanel, 2).rfind("Selcard:", 0), 0u);
  form->appopt.debug9 = 0;
  cardtable::aStatus = 0;
  refreshtablepanels(*form);
  EXPECT_FALSE(shown(di_infopanel));
}

// Two conditions must hold before a key opens the line: the host reports a network game and the
// chat's phase is 2. They are switched on one after the other, with the same key tried at each
// stage.
TEST_F(TablePanels, ChatKeysOpenTheChatLineOnlyInAPlayedNetworkGame) {
  type('A');
  EXPECT_FALSE(shown(di_chatpanel)); // a local game has no chat
  host().isnetgame = [] { return true; };
  chathost.phase = [] { return 1; };
  type('A');
  EXPECT_FALSE(shown(di_chatpanel)); // the network game has not begun
  chathost.phase = [] { return 2; };
  type('A');
  EXPECT_TRUE(shown(di_chatpanel));
  EXPECT_EQ(form->keyhandled, 1);
  // Escape with the chat line open closes only the chat line.
  type(27);
  EXPECT_FALSE(shown(di_chatpanel));
  EXPECT_FALSE(shown(di_spielmenue));
  type(27);
  EXPECT_TRUE(shown(di_spielmenue));
  // Enter with the chat line open sends it.
  form->closedialog(di_spielmenue);
  // Escape had opened the game menu, so the game is set running again before the next key.
  cg->setgamemode(1);
  // The space key opens the line as a letter does. Neither key reaches the chat as text: the
  // recorder holds only the typed message at the end.
  type(' ');
  ASSERT_TRUE(shown(di_chatpanel));
  form->settext(di_chatpanel, 2, 0, "Gut gespielt");
  type(13);
  EXPECT_EQ(sent, std::vector<std::string>{"Gut gespielt"});
}

TEST_F(TablePanels, EnterInTheNetworkRoomSendsItsMessageLine) {
  ASSERT_GT(di_netzwerkspiel, 0);
  form->opendialog(di_netzwerkspiel);
  // Makes the message line the room's input element before Enter is typed.
  form->dialog(di_netzwerkspiel).inputelement = static_cast<int16_t>(i_netchatedit);
  form->settext(di_netzwerkspiel, i_netchatedit, 0, "");
  type(13);
  EXPECT_TRUE(sent.empty()); // an empty message is not sent
  form->settext(di_netzwerkspiel, i_netchatedit, 0, "Hallo");
  type(13);
  EXPECT_EQ(sent, std::vector<std::string>{"Hallo"});
  EXPECT_EQ(form->gettext(di_netzwerkspiel, i_netchatedit), "");
  EXPECT_EQ(form->keyhandled, 1);
}

} // namespace
