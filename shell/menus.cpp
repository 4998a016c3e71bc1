/*
 * Builds the menu dialogs and the toolbar, and keeps each dialog's number in a di_ variable for
 * other code to use. The plain menus go through makemenu, which numbers their buttons by order of
 * creation. Clicks arrive as element numbers, so inserting or reordering an element changes what a
 * click means. The main menu is laid out by hand: while it is built it fills mainmenubuttons, and
 * mainmenuclick searches that table to turn an element back into a game.
 */
#include "shell/menus.h"

#include "controller/central.h"
#include "framework/atlascells.h"
#include "framework/tessera.h"
#include "shell/dialogbuild.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "shell/gamenames.h"
#include "shell/menucommands.h"
#include "shell/optiondialogs.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;

namespace {

// Rows count from 1: row 1 lies at MENUY, row 3 two MENUSTEPs further on.
int32_t row(int n) { return MENUY + (n - 1) * MENUSTEP; }

// A menu: its title, "Zurück" (always element 2, placed at the bottom) and its entries by row.
struct TMenuEntry {
  int row;
  const char* caption;
};

// Entries are numbered from 3 in list order, whatever row they stand in: in makeoptionen "Grafik"
// is 3, "Sound" 4 and "Anzeige" 5, although "Anzeige" has the top row. Appending an entry keeps
// the other buttons' numbers; inserting one shifts those after it.
int32_t makemenu(TTSRApplication& form, const std::string& title, const std::string& back,
                 std::initializer_list<TMenuEntry> entries) {
  const int32_t d = form.createdialog(3, title);
  menubutton(form, MENUBACKY, back);
  for (const TMenuEntry& m : entries) menubutton(form, row(m.row), m.caption);
  return d;
}

// The two empty labels above and below a menu's buttons, for the game's name and a status line.
void menuheadlines(TTSRApplication& form, float secondscale) {
  // Added after the buttons, so the labels take the numbers behind the last entry: 7 and 8 in the
  // game menu, 8 and 9 in the Spielmenü.
  addlabel(form, 0, -34, "", 200, 32, 1.9f);
  addlabel(form, 0, 41, "", 200, 32, secondscale);
}

} // namespace

void makeoptionen0(TTSRApplication& form) { di_optionen0 = form.createdialog(3, "Optionen"); }

void maketoolbar(TTSRApplication& form) {
  const int32_t d = di_toolbar = form.appopt.di_firstpanel;
  // The toolbar is drawn over everything: without a panel of its own (size 0), as the window
  // buttons are, its 800 x 600 panel would veil the table and every dialog.
  form.dialog(d).width = 0;
  form.dialog(d).height = 0;
  // The panel already exists and no createdialog runs here, so it has to be made the target before
  // the images are added.
  form.setcreatein(d);
  const int32_t exitbtn = form.addimage(IMAGEBUTTON, 768, 3, 39, 39, 0, "");
  form.setimage(d, exitbtn, elemcell::closebutton);
  form.settooltip(d, exitbtn, 4, form.getfragment("f_label_exitbtn"));
  form.setvisiblenow(d, exitbtn, 0);
  const int32_t help = form.addimage(IMAGEBUTTON, 768, 105, 39, 39, 12, "?");
  form.element(d, help).textscale = 1.5f;
  form.settooltip(d, help, 13, form.getfragment("f_label_helpbtn"));
  form.setvisible(d, help, 0);
  const int32_t trick = form.addimage(IMAGEBUTTON, 773, 139, 39, 39, 26, "");
  form.settooltip(d, trick, 24, "Letzten Stich zeigen");
  form.setvisiblenow(d, trick, 0);
  const int32_t chat = form.addimage(IMAGEBUTTON, 768, 120, 39, 39, 18, "");
  form.settooltip(d, chat, 21, form.getfragment("f_label_chatbtn"));
  form.setvisible(d, chat, 0);
  const int32_t names = form.addimage(IMAGEBUTTON, 768, 159, 39, 39, 19, "");
  form.settooltip(d, names, 22, form.getfragment("f_label_namebtn"));
  form.setvisible(d, names, 0);
  // This shows the panel alone: all five buttons were hidden above and appear once each is
  // switched on by itself.
  form.showdialog(d);
}

void makegamemenu(TTSRApplication& form) {
  di_gamemenue = makemenu(form, "Game Menü", "Zurück",
                          {{1, "Neues Spiel"}, {2, "Spiel laden"}, {3, "Optionen"}, {4, "Extras"}});
  menuheadlines(form, 1.14f);
}

void makeoptionen(TTSRApplication& form) {
  di_optionen = makemenu(form, "Optionen", "Zurück", {{2, "Grafik"}, {3, "Sound"}, {1, "Anzeige"}});
}

void makespielmenu(TTSRApplication& form) {
  di_spielmenue = makemenu(form, "Spielmenü", "f_Zurück2",
                           {{1, "f_spielbeenden"}, {2, "Speichern"}, {3, "Einstellungen"}, {5, "Hilfe"},
                            {4, "Spielliste"}});
  menuheadlines(form, 1.235f);
}

// A negative column, the default, means no button. Only the row enters the position: row 4 gives y
// = -25 + 50 * 4 = 175, row 5 gives 225.
TMenuCell mainmenucell(int gametype) {
  if (gametype == 3) return {1, 4};
  if (gametype == 14) return {1, 5};
  return {};
}

void makemainmenu(TTSRApplication& form) {
  const int32_t d = di_mainmenu = form.createdialog(3, platform::Application.Title);
  form.di_mainmenu = d;
  for (int t = 0; t < GAMETYPES; ++t) {
    const TMenuCell cell = mainmenucell(t);
    // 0 marks a game without a button; element numbers start at 1, so it cannot be mistaken for
    // one.
    mainmenubuttons[static_cast<size_t>(t)] =
        cell.column < 0 ? 0 : shellbutton(form, 68, -25 + 50 * cell.row, 204, 38, gamenames[static_cast<size_t>(t)]);
  }
  addlabel(form, 0, 0, "");
  shellbutton(form, 68, 360, 204, 38, "Ende");
  const int32_t picture = form.addimage(IMAGEBUTTON, -10, -123, 320, 300, LEVELSTYLE, " ");
  form.setimage(d, picture, static_cast<int16_t>(form.tex_titel));
  form.settext(d, 1, 0, "");
  form.element(d, 1).y = 50;
  TTSRElement& pic = form.element(d, picture);
  pic.x = -10;
  pic.y = -123;
  pic.width = 320;
  pic.height = 300;
  registerdialoghandler(d, [](Tglapp& f, int32_t element) { mainmenuclick(f, element); });
}

namespace {
// Holds while exactly two games get a button: the title is 1, the games 2 and 3, the empty label 4
// and "Ende" 5. Another cell in mainmenucell would move "Ende" to 6.
constexpr int32_t MAINMENUENDE = 5;
} // namespace

// The game buttons are tested first, so the credits test further down sees only elements that
// belong to no game.
void mainmenuclick(TTSRApplication& form, int32_t element) {
  for (size_t t = 0; t < mainmenubuttons.size(); ++t)
    if (mainmenubuttons[t] != 0 && mainmenubuttons[t] == element) {
      selectgame(static_cast<uint8_t>(t), element);
      return;
    }
  // The credits sit one below the Schafkopf button (on the title where there is none).
  const int32_t schafkopf = mainmenubuttons[controller::gtSchafkopf];
  if (element == (schafkopf > 0 ? schafkopf + 1 : 1)) opencredits(form);
  else if (element == MAINMENUENDE) form.closeapp();
}

void makeneuesspiel(TTSRApplication& form) {
  const int32_t d = di_neuesspiel = makemenu(
      form, "Neues Spiel", "Zurück", {{1, "Einzelspiel"}, {2, "Turnier"}, {2, "Netzwerkspiel"}, {3, "Internetspiel"}});
  // Element 4 is "Turnier". It shares row 2 with "Netzwerkspiel", which is element 5, so only one
  // of the two may be visible.
  form.setvisiblenow(d, 4, 0);
}

void makeextras(TTSRApplication& form) {
  di_extras = makemenu(form, "Extras", "Zurück",
                       {{1, "f_tutorialtitel"}, {2, "Hilfe"}, {3, "Bestenliste"}, {4, "Mitwirkende"}});
}

void maketutorialmenu(TTSRApplication& form) {
  di_tutorial = makemenu(form, form.getfragment("f_tutorialtitel"), "Zurück",
                         {{1, "I."}, {2, "II."}, {3, "III."}, {4, "IV."}, {5, "V."}});
}

} // namespace shell
