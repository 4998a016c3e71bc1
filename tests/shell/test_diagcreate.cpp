// Every dialog the shell builds at start-up: their numbers, names, presets and element counts as one
// table, the parts of selectors and lists, the edition rule, and the state files across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/tessera.h"
#include "platform/files.h"
#include "shell/diagcreate.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/globals.h"
#include "shell/menus.h"
#include "shell/savedialogs.h"
#include "tests/shell/shellform.h"

using namespace framework;
using namespace shell;

namespace {

// Starts the shell through the fixture and checks the dialogs it leaves in form->diags against a
// table of expected numbers, names and sizes. The tests find a dialog through the di_ variables
// that the build fills in, and an element through its fixed position, so inserting an element into
// a dialog shifts the numbers used here. Later tests restart the shell to compare two builds, to
// switch the edition, or to load state files which stop() wrote. Files that must be read at
// start-up are therefore written before start() is called, and state files are altered only after
// stop().
constexpr int FIRSTGAMEDIALOG = 8, LASTGAMEDIALOG = 67;
// The 22 table rows with elements of -1: dialogs 16 to 20, 33 to 38, 53 to 62 and 67. Adding or
// removing an option dialog means changing this sum together with the table.
constexpr int OPTIONDIALOGS = 5 + 6 + 10 + 1; // steps 9, 12, 14 and 16

// Selects which look the table test checks: type3 for base width, border and modality, type1 for
// the text scale of the first element. A panel row gets neither check.
enum TPreset { panel = 0, type1 = 1, type3 = 3 };

// One expected dialog. The name is a literal, a fragment key starting with "f_", or nullptr for a
// game's display name, in which case game is the index into gamenames; otherwise game is unused.
struct TRow {
  int number;
  const char* name;   // nullptr: the display name of game `game`
  int game;
  TPreset preset;
  int32_t* variable;  // nullptr where no variable of the shell holds it
  int elements;       // -1: an option dialog, counted by its own tests
};

// The contract of the dialog numbers: the state files are named by them.
const TRow table[] = {
    {8, "Optionen", 0, type3, &di_optionen0, 1},
    {9, "#fpspanel", 0, panel, &di_fpspanel, 1},
    {10, "#ipanel", 0, panel, &di_ipanel, 116},
    {11, "#helppanel", 0, panel, &di_helppanel, 2},
    {12, "Game Menü", 0, type3, &di_gamemenue, 8},
    {13, "Highscore", 0, type1, &di_highscore, 11},
    {14, "Hilfe", 0, type1, &di_hilfe, 27},
    {15, "#farbsortiermenü_skat", 0, panel, &di_farbsortiermenue, 6},
    {16, "Kontra", 0, type1, nullptr, -1},
    {17, "Bock und Ramsch", 0, type1, nullptr, -1},
    {18, "Um Geld spielen", 0, type1, nullptr, -1},
    {19, nullptr, 1, type1, nullptr, -1},
    {20, nullptr, 0, type1, nullptr, -1},
    {21, "Anzeige", 0, type1, &di_anzeige, 72},
    {22, "Optionen", 0, type3, &di_optionen, 5},
    {23, "Spielmenü", 0, type3, &di_spielmenue, 9},
    {24, "Dezod", 0, type3, &di_mainmenu, 6},
    {25, "#farbpanel", 0, panel, &di_farbpanel, 4},
    {26, "#ingamedialog", 0, panel, &di_ingamedialog, 34},
    {27, "#textpanel", 0, panel, &di_textpanel, 1},
    {28, "#buttonpanel", 0, panel, &di_buttonpanel, 1},
    {29, "#infopanel", 0, panel, &di_infopanel, 20},
    {30, "Speichern", 0, type3, &di_speichern, 10},
    {31, "Spiel laden", 0, type3, &di_spielladen, 8},
    {32, "Spielliste", 0, type1, &di_spielliste, 12},
    {33, nullptr, 2, type1, nullptr, -1},
    {34, nullptr, 3, type1, nullptr, -1},
    {35, nullptr, 4, type1, nullptr, -1},
    {36, nullptr, 5, type1, nullptr, -1},
    {37, nullptr, 6, type1, nullptr, -1},
    {38, nullptr, 8, type1, nullptr, -1},
    {39, "Neues Spiel", 0, type3, &di_neuesspiel, 6},
    {40, "Netzwerkspiel", 0, type1, &di_netzwerkspiel, 127},
    {41, "Netzwerkspiel", 0, type3, &di_netzmenue, 4},
    {42, "Netzwerkspiel teilnehmen", 0, type1, &di_netzteilnehmen, 6},
    {43, "#chatpanel", 0, panel, &di_chatpanel, 4},
    {44, " ", 0, panel, &di_meldung, 3},
    {45, "Spiele im Netzwerk", 0, type1, &di_netzspiele, 8},
    {46, "\x19" "0Internetspiel", 0, panel, &di_internetinfo, 2},
    {47, "Internetspiel", 0, type1, &di_internetspiel, 10},
    {48, "Netzwerkspiel einleiten", 0, type1, &di_netzeinleiten, 12},
    {49, " ", 0, type1, &di_credits, 6},
    {50, "#pokerpanel", 0, panel, &di_pokerpanel, 2},
    {51, "#sortiermenü_romme", 0, panel, &di_sortiermenue, 2},
    {52, "#clusterpanel", 0, panel, &di_clusterpanel, 9},
    {53, nullptr, 7, type1, nullptr, -1},
    {54, nullptr, 9, type1, nullptr, -1},
    {55, nullptr, 11, type1, nullptr, -1},
    {56, nullptr, 10, type1, nullptr, -1},
    {57, nullptr, 12, type1, nullptr, -1},
    {58, nullptr, 13, type1, nullptr, -1},
    {59, nullptr, 16, type1, nullptr, -1},
    {60, nullptr, 17, type1, nullptr, -1},
    {61, nullptr, 15, type1, nullptr, -1},
    {62, nullptr, 14, type1, nullptr, -1},
    {63, "Extras", 0, type3, &di_extras, 6},
    {64, "#TutorialPanel", 0, panel, &di_tutorialpanel, 3},
    {65, "f_tutorialtitel", 0, type3, &di_tutorial, 7},
    {66, "Letzter Stich", 0, panel, &di_letzterstich, 2},
    {67, "Doppelkopf", 0, type1, nullptr, -1},
};
// 67 - 8 + 1 = 60 rows, one for each number. This catches a forgotten or doubled row at compile
// time, but not two rows in the wrong order.
static_assert(sizeof(table) / sizeof(table[0]) == LASTGAMEDIALOG - FIRSTGAMEDIALOG + 1);

class DiagCreate : public testsupport::ShellFormTest {
protected:
  // The option builders are another part of the program: while they build nothing, the dialogs
  // after them take the next free numbers and their rows are left out.
  // The exit dialog follows every dialog diagcreate makes.
  bool optionsbuilt() const { return form->diags.count == form->appopt.di_tsrgrafik + 60 + 1; }
  // Resolves the three forms of name. A display name and a fragment both come from what the
  // running shell has loaded, so this is called only after start().
  std::string expectedname(const TRow& r) const {
    if (!r.name) return gamenames[static_cast<size_t>(r.game)];
    return std::string(r.name).rfind("f_", 0) == 0 ? form->getfragment(r.name) : r.name;
  }
  // What a run built, element by element, to compare two runs.
  std::string fingerprint() const {
    // Dialogs and elements both count from 1. Kind, position, parent and caption go in; sizes,
    // visibility and selected entries do not, so a difference in those goes unnoticed.
    std::ostringstream s;
    for (int32_t d = 1; d <= form->diags.count; ++d) {
      const TTSRDialog& dl = form->dialog(d);
      s << d << ':' << dl.name << ':' << dl.count << ';';
      for (int32_t e = 1; e <= dl.count; ++e) {
        const TTSRElement& el = dl.el(e);
        s << int(el.kind) << ',' << el.x << ',' << el.y << ',' << el.parent << ',' << el.caption << ' ';
      }
    }
    return s.str();
  }
};

TEST_F(DiagCreate, DialogNumbersNamesPresetsAndCounts) {
  start();
  ASSERT_EQ(form->appopt.di_tsrgrafik, 7) << "the framework's own dialogs come first";
  const bool full = optionsbuilt();
  if (!full) {
    // 67 - 22 + 1 = 46: the 7 framework dialogs, the 38 rows that are not option dialogs, and the
    // exit dialog. Any other count means a partial set of option dialogs, for which the numbering
    // below would not hold.
    ASSERT_EQ(form->diags.count, LASTGAMEDIALOG - OPTIONDIALOGS + 1) << "option builders built only some dialogs";
  }
  // The running number for a build without option dialogs. It stands still on skipped rows: row 21
  // follows five of them and is expected as dialog 16. In a full build the row's own number is
  // used instead.
  int32_t d = FIRSTGAMEDIALOG;
  for (const TRow& r : table) {
    if (r.elements < 0 && !full) continue;
    const int32_t expected = full ? r.number : d;
    SCOPED_TRACE("dialog " + std::to_string(r.number) + " " + expectedname(r));
    // Stops the test before a number past the last dialog is looked up.
    ASSERT_LE(expected, form->diags.count);
    const TTSRDialog& dl = form->dialog(expected);
    EXPECT_EQ(dl.name, expectedname(r));
    // The variable must follow the actual number, also when the dialogs have moved up, because the
    // shell reaches its dialogs through it.
    if (r.variable) {
      EXPECT_EQ(*r.variable, expected);
    }
    if (r.elements >= 0) {
      EXPECT_EQ(dl.count, r.elements);
    }
    if (r.preset == type3) {
      EXPECT_EQ(dl.basewidth, 300);
      EXPECT_EQ(dl.border, 10);
      EXPECT_EQ(dl.modal, 1);
    }
    if (r.preset == type1) {
      EXPECT_EQ(dl.el(1).textscale, 1.8f) << "the look of the option dialogs";
    }
    ++d;
  }
  // The exit dialog has no table row, so its place is checked here against the total count.
  EXPECT_EQ(form->exitdialog, form->diags.count) << "the exit dialog comes last";
  EXPECT_EQ(di_toolbar, form->appopt.di_firstpanel);
  EXPECT_EQ(form->dialog(di_toolbar).count, 5);
  EXPECT_TRUE(form->dialog(di_toolbar).visible) << "of the panels only the toolbar is shown";
  for (int32_t p : {di_ipanel, di_ingamedialog, di_farbsortiermenue, di_sortiermenue, di_chatpanel})
    EXPECT_FALSE(form->dialog(p).visible) << form->dialog(p).name;
}

// Checks the layout rule for composite elements in every dialog from 8 on, the exit dialog
// included: the parts come directly after their owner, and the links agree in both directions.
TEST_F(DiagCreate, SelectorsAndListsAreFollowedByTheirParts) {
  start();
  for (int32_t d = FIRSTGAMEDIALOG; d <= form->diags.count; ++d) {
    const TTSRDialog& dl = form->dialog(d);
    for (int32_t e = 1; e <= dl.count; ++e) {
      const TTSRElement& el = dl.el(e);
      if (el.kind != ekSelector && el.kind != ekList && el.kind != ekLongList) continue;
      // A drawn selector shows its entry as caption; the kind of parts was fixed when it was made.
      const int parts = el.childcount;
      // Keeps the part lookups below within the dialog.
      ASSERT_LE(e + parts, dl.count) << dl.name << " element " << e;
      for (int k = 1; k <= parts; ++k) {
        // Child slots are counted from 1, so slot k holds the element k places after the owner.
        EXPECT_EQ(el.children[static_cast<size_t>(k)], e + k) << dl.name << " element " << e;
        EXPECT_EQ(dl.el(e + k).parent, e) << dl.name << " element " << e + k;
      }
      // Jumps over the parts, which were just checked. A selector at 5 with 3 parts owns 6, 7 and
      // 8, and the loop goes on at 9.
      e += parts;
    }
  }
  // Known composites with their expected number of parts. The loop above accepts whatever
  // childcount says, so a wrong count could pass there when the links match it; these cases pin it
  // down.
  struct TCase {
    int32_t* dialog;
    int32_t element;
    int parts;
  };
  // Selectors of "HorList2" take 3 numbers, of "HorList3" 1, lists 3.
  for (const TCase c : {TCase{&di_anzeige, 5, 3}, {&di_anzeige, 16, 3}, {&di_anzeige, 69, 3}, {&di_speichern, 3, 3},
                        {&di_spielliste, 3, 3}, {&di_spielliste, 7, 3}, {&di_hilfe, 14, 3}, {&di_netzeinleiten, 7, 1},
                        {&di_netzwerkspiel, 120, 1}, {&di_netzwerkspiel, 112, 3}, {&di_internetspiel, 4, 3}})
    EXPECT_EQ(form->element(*c.dialog, c.element).childcount, c.parts) << form->dialog(*c.dialog).name << " " << c.element;
  // List entries are counted from 1, like elements.
  EXPECT_EQ(form->getstring(di_anzeige, 16, 1), "Französisch");
  EXPECT_EQ(form->getstring(di_anzeige, 16, 2), "Englisch");
  EXPECT_EQ(form->element(di_anzeige, 16).stringcount, 2);
  // Only the second tab container of "Hilfe" has children: the search page and the results.
  EXPECT_EQ(form->element(di_hilfe, 18).childcount, 0);
  EXPECT_EQ(form->element(di_hilfe, 19).childcount, 6);
  EXPECT_TRUE(form->element(di_hilfe, 9).visible) << "the search entry page is shown first";
  EXPECT_FALSE(form->element(di_hilfe, 14).visible);
}

TEST_F(DiagCreate, MenusPanelsAndListsHoldWhatTheGamesRead) {
  start();
  EXPECT_EQ(form->gettext(di_gamemenue, 2), form->getfragment("f_menu_quitgame"));
  EXPECT_EQ(form->gettext(di_spielmenue, 6), "Hilfe");
  // Element numbers follow the order of creation and not the order on screen: element 6 stands
  // lower than element 7.
  EXPECT_GT(form->element(di_spielmenue, 6).y, form->element(di_spielmenue, 7).y) << "\"Hilfe\" sits below the list";
  EXPECT_FALSE(form->element(di_neuesspiel, 4).visible) << "\"Turnier\" is hidden";
  // The next button has the same y as the hidden one, so the menu shows no gap. Showing both would
  // put them on one row.
  EXPECT_EQ(form->element(di_neuesspiel, 5).y, form->element(di_neuesspiel, 4).y);
  // Menu buttons are passed at x 70, 196 wide and shown as text buttons at x 30, 236 x 40.
  const TTSRElement& back = form->element(di_extras, 2);
  // The right edge stays where it was: 70 + 196 and 30 + 236 both give 266.
  EXPECT_EQ(back.kind, ekButton);
  EXPECT_EQ(back.basex, 30);
  EXPECT_EQ(back.basewidth, 236);
  // Elements count from 1, which leaves 0 free to mean that a game has no button in the main menu.
  for (int t = 0; t < GAMETYPES; ++t)
    EXPECT_EQ(mainmenubuttons[static_cast<size_t>(t)] != 0, t == 3 || t == 14) << "game " << t;
  EXPECT_EQ(form->gettext(di_mainmenu, mainmenubuttons[3]), gamenames[3]);
  EXPECT_EQ(form->gettext(di_mainmenu, mainmenubuttons[14]), gamenames[14]);
  // "#ipanel": the hidden text groups and row markers, the hand-slot markers.
  for (int32_t e = 19; e <= 51; ++e) EXPECT_FALSE(form->element(di_ipanel, e).visible) << e;
  for (int32_t e = 108; e <= 113; ++e) EXPECT_FALSE(form->element(di_ipanel, e).visible) << e;
  // The ends of a run of 55 markers: slot 0 is element 52 and slot 54 is element 52 + 54 = 106.
  EXPECT_EQ(handslotelems[0], 52);
  EXPECT_EQ(handslotelems[54], 106);
  // The table is not one straight run. Index 4 gives element 15 and index 9 gives element 16, so
  // an element number cannot be had by adding 11 to the index.
  EXPECT_EQ(ipanelcontracts[0], 11);
  EXPECT_EQ(ipanelcontracts[4], 15);
  EXPECT_EQ(ipanelcontracts[9], 16);
  EXPECT_EQ(ipanelcontracts[11], 18);
  EXPECT_FLOAT_EQ(form->element(di_ipanel, 2).effect, 0.8f) << "a seat mark's level";
  EXPECT_GT(tex_dran, 0);
  EXPECT_EQ(form->element(di_ipanel, 16).image, tex_f1[10]);
  // "Spielliste" shows its numbered placeholder rows before any game.
  ASSERT_EQ(form->element(di_spielliste, 3).stringcount, SPIELLISTEPLACEHOLDERS);
  EXPECT_EQ(form->getstring(di_spielliste, 3, 1), "Nr. 1");
  EXPECT_EQ(form->getstring(di_spielliste, 3, 80), "Nr. 80");
  // The eighth removal button exists, the lobby's second button lies outside its dialog.
  EXPECT_EQ(form->element(di_netzwerkspiel, 111).kind, ekImage);
  EXPECT_EQ(form->gettext2(di_netzwerkspiel, 111), form->getfragment("f_removeplayer"));
  // A y at or beyond the dialog's height places the button below its lower edge; it is hidden as
  // well.
  EXPECT_GE(form->element(di_internetspiel, 9).y, form->dialog(di_internetspiel).height);
  EXPECT_FALSE(form->element(di_internetspiel, 9).visible);
}

TEST_F(DiagCreate, SelectorsStartOnTheirFirstEntryWithoutStateFiles) {
  start();
  // These are the selector elements themselves; the numbers between them belong to their parts and
  // to other elements of the rows.
  for (int32_t e : {5, 11, 16, 21, 26, 31, 37, 42, 48, 53, 59, 64, 69}) {
    EXPECT_EQ(form->element(di_anzeige, e).kind, ekSelector) << e;
    EXPECT_EQ(form->element(di_anzeige, e).TopIndex, 1) << e;
  }
  EXPECT_EQ(form->element(di_netzwerkspiel, i_netstrength[1]).TopIndex, 1);
  EXPECT_EQ(form->element(di_netzwerkspiel, i_netgender).TopIndex, 1);
}

TEST_F(DiagCreate, MainMenuOpensAtStartAndItsEndButtonEndsTheProgram) {
  start();
  EXPECT_EQ(form->curdialog, di_mainmenu);
  // The toolbar lies over everything: a panel of its own would veil the table.
  EXPECT_EQ(form->dialog(di_toolbar).width, 0);
  EXPECT_FLOAT_EQ(form->element(di_netzmenue, 1).textscale, 1.7f) << "the start fits the dialog titles";
  // Checked before the end button is raised, since the quitting state would otherwise say nothing
  // about the game button.
  form->raiseevent(di_mainmenu, mainmenubuttons[3]); // selects the game, the program runs on
  EXPECT_FALSE(form->isquitting());
  form->raiseevent(di_mainmenu, 5);
  EXPECT_TRUE(form->isquitting());
}

TEST_F(DiagCreate, SaveNameRefusesFileNameCharactersAndStopsAt24) {
  start();
  const int32_t d = di_speichern, e = 8;
  // Emptied first, so that text already in the field does not count towards the result.
  form->settext(d, e, 0, "");
  // Typed one character at a time, as a player would: the colon, the backslash and the asterisk
  // are dropped, and the letters around them stay, which leaves "Abcd".
  for (char c : std::string("Ab:c\\d*"))
    form->textinput(d, e, 0, static_cast<uint8_t>(c), true);
  EXPECT_EQ(form->gettext(d, e), "Abcd");
  // Four characters are already there, so 30 more would make 34. Only the limit can hold the size
  // at SAVENAMELEN.
  for (int i = 0; i < 30; ++i) form->textinput(d, e, 0, 'x', true);
  EXPECT_EQ(form->gettext(d, e).size(), static_cast<size_t>(SAVENAMELEN));
}

// Needs no running shell. "gin" and "/ginrummy" choose 14, but "gin-romme" and the upper-case
// "GIN" do not; everything else, the empty argument included, falls back to 3.
TEST(Edition, FirstArgumentChoosesTheGame) {
  struct TCase {
    const char* argument;
    uint8_t edition;
  };
  for (const TCase c : {TCase{"", 3}, {"gin", 14}, {"/ginrummy", 14}, {"romme", 3}, {"gin-romme", 3}, {"GIN", 3},
                        {"/2", 3}})
    EXPECT_EQ(editionof(c.argument), c.edition) << c.argument;
  EXPECT_EQ(mainmenucell(3).row, 4);
  EXPECT_EQ(mainmenucell(14).row, 5);
  // A column of -1 marks a game that has no cell in the main menu.
  EXPECT_EQ(mainmenucell(0).column, -1);
}

TEST_F(DiagCreate, GinEditionNamesTheWindowAndLeavesOutDezodRules) {
  start();
  EXPECT_EQ(platform::Application.Title, gamenames[3] + PRODUCTSUFFIX);
  EXPECT_EQ(form->dialog(di_netzwerkspiel).count, 127);
  start("/gin");
  EXPECT_EQ(edition, 14);
  EXPECT_EQ(platform::Application.Title, gamenames[14] + PRODUCTSUFFIX);
  // Three elements fewer than the 127 of the other edition, so a fixed element number in this
  // dialog need not fit both. Code should go through the i_net variables, such as the chat list's
  // below.
  EXPECT_EQ(form->dialog(di_netzwerkspiel).count, 124);
  EXPECT_EQ(form->dialog(di_mainmenu).count, 6) << "both editions offer both games";
  EXPECT_EQ(i_netchatlist, 109);
}

TEST_F(DiagCreate, LongDisplayNameIsCutTo50) {
  // The user copy of the fragments is read first: give it a display name of 60 characters.
  const std::string longname(60, 'D');
  // The empty name gives the user directory itself, which has to exist before a file can be
  // written into it.
  ASSERT_TRUE(platform::forcedirectories(userfile("")));
  const auto shipped = platform::readfile(std::string(DEZOD_DATA_DIR) + "/local/fragments.txt");
  ASSERT_TRUE(shipped);
  // The long name goes in front of the shipped text, which is kept whole so that the shell still
  // finds its other fragments. This must happen before start(), which reads them.
  ASSERT_TRUE(platform::writefileatomic(userfile("fragments.txt"), "f_romme_name##" + longname + "#" + longname + "\r\n" + *shipped));
  start();
  EXPECT_EQ(gamenames[3], longname.substr(0, 50));
  EXPECT_EQ(form->gettext(di_mainmenu, mainmenubuttons[3]), longname.substr(0, 50));
  // The limit has to hold on this path too, not only when the names are first loaded.
  resetvariantnames(*form);
  EXPECT_EQ(gamenames[3].size(), 50u);
}

TEST_F(DiagCreate, TwoRunsBuildTheSameDialogs) {
  start();
  // Taken as a string before the second start, because the dialogs it describes are then built
  // anew. Numbers or elements left over from the first run would show up as a difference.
  const std::string first = fingerprint();
  start();
  EXPECT_EQ(fingerprint(), first);
}

TEST_F(DiagCreate, StateFilesOfOneRunLoadInTheNext) {
  start();
  // A fresh build starts this selector on entry 1, so finding 5 after the restart can only come
  // from the state file.
  form->settopindex(di_anzeige, 37, 5);     // speed "Sehr schnell"
  form->setchecked(di_anzeige, 68, 1);      // automatic hints
  form->settext(di_speichern, 8, 0, "Abendrunde");
  form->settopindex(di_netzeinleiten, 7, 2);
  stop(); // saves every dialog
  for (int32_t d : {di_anzeige, di_speichern, di_netzeinleiten})
    EXPECT_TRUE(platform::fileexists(userfile("di_" + std::to_string(d) + ".dco"))) << d;
  start();
  EXPECT_EQ(form->element(di_anzeige, 37).TopIndex, 5);
  EXPECT_EQ(form->element(di_anzeige, 68).checked, 1);
  EXPECT_EQ(form->gettext(di_speichern, 8), "Abendrunde");
  EXPECT_EQ(form->element(di_netzeinleiten, 7).TopIndex, 2);
}

TEST_F(DiagCreate, DamagedStateFilesKeepTheBuiltDialogs) {
  start();
  // The numbers are copied while the shell runs, as the file names and the cases below are made
  // from them.
  const int32_t menu = di_gamemenue, list = di_spielladen;
  stop();
  // The intact files written by stop() serve twice: as the source of the truncated cases and to
  // put things right after each case.
  const auto good = platform::readfile(userfile("di_" + std::to_string(list) + ".dco"));
  ASSERT_TRUE(good);
  struct TCase {
    int32_t dialog;
    std::string text;
    const char* what;
  };
  const std::string menufile = *platform::readfile(userfile("di_" + std::to_string(menu) + ".dco"));
  const TCase cases[] = {
      {menu, menufile.substr(0, menufile.size() / 2), "truncated menu"},
      {menu, std::string(300, '\x9c') + "|>|garbage", "garbage menu"},
      {list, good->substr(0, good->size() - 7), "truncated list"},
      {list, "*|x|>|1|zz|no|", "garbage list"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = userfile("di_" + std::to_string(c.dialog) + ".dco");
    // The shell must be down before the file is damaged, since stop() saves every dialog and would
    // write over the damage.
    stop();
    ASSERT_TRUE(platform::writefileatomic(path, c.text));
    // On the first case there may be no error file yet; that counts as empty, so any report makes
    // it grow.
    const auto before = platform::readfile(userfile("errors.txt")).value_or("");
    start();
    // Both the menu and the list dialog are built with 8 elements, so one number serves all four
    // cases.
    EXPECT_EQ(form->dialog(c.dialog).count, 8);
    // Both dialogs are looked at in each case, so a damaged file of one must not disturb the other
    // either.
    EXPECT_EQ(form->gettext(di_gamemenue, 3), "Neues Spiel");
    EXPECT_EQ(form->element(di_spielladen, 3).kind, ekList);
    EXPECT_TRUE(form->element(c.dialog, 2).visible);
    const auto after = platform::readfile(userfile("errors.txt")).value_or("");
    EXPECT_GT(after.size(), before.size()) << "the damaged file is reported";
    EXPECT_NE(after.find("di_" + std::to_string(c.dialog) + ".dco"), std::string::npos);
    for (int i = 0; i < 3; ++i) form->doframe(0); // and the program runs on
    stop();
    // Written after stop(), which has saved the dialogs again. The next case then starts with this
    // file intact and only its own damage to report.
    ASSERT_TRUE(platform::writefileatomic(path, c.dialog == list ? *good : menufile));
  }
}

} // namespace
