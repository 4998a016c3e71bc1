// The menus' events: from the main menu to a game's option dialog, the options menus, credits, the
// game list's button, every branch safe to press, and the close query with its exit dialog.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "framework/dialogs.h"
#include "platform/keys.h"
#include "platform/sysutils.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "shell/menucommands.h"
#include "shell/tablepanels.h"
#include "tests/shell/shellform.h"

using namespace framework;
using namespace shell;

namespace {

class MenuCommands : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    start();
  }
  void event(int32_t code, int32_t arg) {
    form->raiseevent(code, arg); // as the framework raises it
  }
  bool visible(int32_t d) const { return d > 0 && form->dialog(d).visible; }
  // The program's own close query in place of the fixture's quiet one.
  void realclosequery() {
    form->closequery = [f = form.get()] { return f->ccapp(); };
  }
};

TEST_F(MenuCommands, FromTheMainMenuToTheOptionDialogOfDezod) {
  ASSERT_TRUE(visible(di_mainmenu));
  event(di_mainmenu, mainmenubuttons[controller::gtRomme]);
  EXPECT_TRUE(visible(di_gamemenue));
  EXPECT_EQ(gametypecopy, controller::gtRomme);
  event(di_gamemenue, 3);
  EXPECT_TRUE(visible(di_neuesspiel));
  event(di_neuesspiel, 3);
  const int32_t dezod = di_gamesettings[controller::gtRomme];
  EXPECT_TRUE(visible(dezod));
  EXPECT_EQ(form->element(dezod, i_reiter[controller::gtRomme]).page, 1) << "it opens on its first page";
  event(dezod, i_zurueck[controller::gtRomme]);
  EXPECT_FALSE(visible(dezod));
  event(di_neuesspiel, 2);
  EXPECT_FALSE(visible(di_neuesspiel));
}

TEST_F(MenuCommands, OptionsExtrasAndCredits) {
  event(di_gamemenue, 5);
  EXPECT_TRUE(visible(di_optionen));
  event(di_optionen, 5);
  EXPECT_TRUE(visible(di_anzeige));
  event(di_anzeige, 2);
  EXPECT_FALSE(visible(di_anzeige));
  event(di_optionen, 2);
  EXPECT_FALSE(visible(di_optionen));

  form->setenabled(di_extras, 3, 0);
  event(di_gamemenue, 6);
  EXPECT_TRUE(visible(di_extras));
  EXPECT_TRUE(form->getenabled(di_extras, 3)) << "the tutorial button";
  event(di_extras, 5);
  EXPECT_TRUE(visible(di_highscore));
  event(di_highscore, 2);
  form->element(di_credits, 3).scroll = 250;
  event(di_extras, 6);
  EXPECT_TRUE(visible(di_credits));
  EXPECT_EQ(form->element(di_credits, 3).scroll, CREDITSSTART) << "the credits scroll in from below";
  event(di_credits, 2);
  EXPECT_FALSE(visible(di_credits));
}

// A branch whose target is not there yet shows nothing and does nothing, never an error.
TEST_F(MenuCommands, EveryElementOfEveryMenuIsSafeToPress) {
  form->answerhook = [](const std::string&, const std::string&, int32_t) { return 7; }; // "Nein" to every question
  for (int32_t d : {di_neuesspiel, di_spielmenue, di_optionen, di_extras, di_tutorial, di_hilfe, di_speichern,
                    di_spielladen, di_spielliste, di_credits}) {
    for (int32_t e = 1; e <= form->dialog(d).count; ++e) {
      if (d == di_credits && e >= 4 && e <= 5) continue; // the links start the browser
      EXPECT_NO_THROW(event(d, e)) << form->dialog(d).name << " element " << e;
    }
  }
  EXPECT_FALSE(form->isquitting());
}

TEST_F(MenuCommands, TheGameListsButton) {
  form->answerhook = [](const std::string&, const std::string&, int32_t) { return 1; }; // the games' results
  const int32_t list = di_spielliste;
  cg->gametype = controller::gtRomme;
  form->opendialog(list);
  form->settext(list, 2, 0, form->getfragment("*Zurück"));
  gamemode = 1;
  event(list, 2);
  EXPECT_FALSE(visible(list)) << "opened from the game menu it only closes";
  EXPECT_EQ(gamemode, 1);

  cg->startgame(controller::gtRomme, false);
  cg->listbutton = controller::TListButton::nextgame;
  cg->gs.sheet.sheetrows = 1;
  form->showdialog(list);
  form->settext(list, 2, 0, form->getfragment("f_dialog_weiter"));
  gamemode = 2;
  event(list, 2);
  EXPECT_FALSE(visible(list));
  EXPECT_EQ(gamemode, 1) << "the next game of the match";
  EXPECT_EQ(cg->gs.sheet.sheetrows, 1) << "the match goes on";

  cg->listbutton = controller::TListButton::matchover;
  form->showdialog(list);
  form->settext(list, 2, 0, "Ende");
  gamemode = 2;
  event(list, 2);
  EXPECT_EQ(gamemode, 0) << "the match is over";
  EXPECT_TRUE(visible(di_gamemenue)) << "back to the edition's game menu";
}

TEST_F(MenuCommands, SavingFromTheGameMenuAndLoadingFromTheGamesMenuOpenTheirLists) {
  event(di_mainmenu, mainmenubuttons[controller::gtRomme]);
  event(di_gamemenue, 4); // "Spiel laden"
  EXPECT_TRUE(visible(di_spielladen));
  event(di_spielladen, 2);
  cg->setgamemode(1);
  form->opendialog(di_spielmenue);
  event(di_spielmenue, 4); // "Speichern"
  EXPECT_TRUE(visible(di_speichern));
}

TEST_F(MenuCommands, LeavingAGameReturnsToTheMenus) {
  cg->setgamemode(1);
  for (int32_t d : {di_mainmenu, di_gamemenue}) form->hidedialog(d); // as a start leaves them
  form->setvisible(di_toolbar, TB_HELP, 1); // a prompt's hint on offer
  form->opendialog(di_spielmenue);
  event(di_spielmenue, 3);
  EXPECT_EQ(gamemode, 0);
  EXPECT_FALSE(visible(di_spielmenue));
  EXPECT_FALSE(form->element(di_toolbar, TB_HELP).visible) << "the help button goes with the game";
  EXPECT_TRUE(visible(di_mainmenu));
  EXPECT_TRUE(visible(di_gamemenue));
}

TEST_F(MenuCommands, TheExitDialogAsksFirstNeinKeepsRunningJaQuits) {
  realclosequery();
  ASSERT_GT(form->exitdialog, 0);
  form->closeapp();
  EXPECT_FALSE(form->isquitting());
  EXPECT_TRUE(visible(form->exitdialog));
  EXPECT_FALSE(visible(di_mainmenu)) << "the menus step aside";
  event(form->exitdialog, 2); // "Nein"
  EXPECT_FALSE(visible(form->exitdialog));
  EXPECT_TRUE(visible(di_mainmenu)) << "and come back";
  EXPECT_EQ(form->quitconfirmed, 0);
  EXPECT_FALSE(form->isquitting());

  event(EV_KEYDOWN, platform::VK_ESCAPE); // Escape in the main menu asks too
  EXPECT_TRUE(visible(form->exitdialog));
  event(EV_KEYDOWN, platform::VK_ESCAPE); // and Escape answers "Nein"
  EXPECT_FALSE(visible(form->exitdialog));
  EXPECT_FALSE(form->isquitting());

  event(di_mainmenu, 5); // "Ende"
  ASSERT_TRUE(visible(form->exitdialog));
  event(form->exitdialog, 3); // "Ja"
  EXPECT_TRUE(form->isquitting());
}

// "Beenden" in a game's menu asks as well; "Nein" brings back the menu it was asked from, so the
// player is not left without one.
TEST_F(MenuCommands, NeinToTheGameMenusBeendenBringsTheGameMenuBack) {
  realclosequery();
  event(di_mainmenu, mainmenubuttons[controller::gtRomme]);
  form->opendialog(di_spielmenue); // a game left through its own menu's "Spiel beenden"
  event(di_spielmenue, 3);
  ASSERT_TRUE(visible(di_gamemenue));
  form->updatefades(); // the frames between the clicks
  event(di_gamemenue, 2); // "Beenden"
  ASSERT_TRUE(visible(form->exitdialog));
  form->updatefades();
  event(form->exitdialog, 2); // "Nein"
  form->updatefades();
  EXPECT_FALSE(visible(form->exitdialog));
  EXPECT_TRUE(visible(di_gamemenue));
  EXPECT_EQ(form->curdialog, di_gamemenue) << "the menus are modal: only the current one draws";
  EXPECT_FALSE(form->isquitting());
}

TEST_F(MenuCommands, ASecondCloseRequestWhileTheExitDialogShowsQuits) {
  realclosequery();
  form->closeapp();
  EXPECT_FALSE(form->isquitting());
  form->closeapp();
  EXPECT_TRUE(form->isquitting());
}

TEST(WebPages, OnlyPlainWebAddressesReachTheOpener) {
  for (const char* ok : {PUBLISHERPAGE, DEVELOPERPAGE, "http://example.org/a?b=c"})
    EXPECT_TRUE(platform::iswebaddress(ok)) << ok;
  for (const char* bad : {"", "file:///etc/passwd", "https://a b", "https://a\nb", "-https://x", "javascript:x",
                          "https://x;rm -rf ~", "\xE4https://x"})
    EXPECT_FALSE(platform::iswebaddress(bad)) << bad;
  EXPECT_FALSE(platform::openwebpage("--help")) << "nothing that could pass as an option is started";
}

} // namespace
