/*
 * Turns clicks in the menus into actions: a handler gets the number of the clicked element and
 * opens or closes a dialog, or passes control to another module. registermenucommands ties the
 * handlers to the dialog numbers, so the dialogs must have their numbers before it runs. The
 * global gamemode decides whether some clicks count, and leavetomenus is the common way out of a
 * game. The exit dialog stands apart: showexitdialog hides the visible dialogs and remembers them
 * in steppedaside, and its No button or Escape brings them back.
 */
#include "shell/menucommands.h"
#include "shell/internetplay.h"
#include "shell/netcommands.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/ICardAI.h"
#include "platform/sysutils.h"
#include "shell/dialogbuild.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/environment.h"
#include "shell/gamenames.h"
#include "shell/gameoptions.h"
#include "shell/helpviews.h"
#include "shell/highscoreview.h"
#include "shell/innerhelp.h"
#include "shell/optioncommands.h"
#include "shell/optiondialogs.h"
#include "shell/savecommands.h"
#include "shell/tutorialmenu.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;

const char* const PUBLISHERPAGE = "https://www.dezod.example.org/";
const char* const DEVELOPERPAGE = "https://www.dezod.example.org/about/";

namespace {

constexpr int32_t BACK = 2; // "Zurück" of every menu and dialog
constexpr uint8_t ALLGAMES = controller::gtNone;
constexpr uint8_t GAMEOVERPHASE = 5;
constexpr int32_t FIRSTSHELLDIALOG = 8; // the framework's own dialogs come first

// Element numbers by caption, as the menus are built (element 1 is the title).
enum : int32_t { GM_NEUESSPIEL = 3, GM_LADEN = 4, GM_OPTIONEN = 5, GM_EXTRAS = 6 };
enum : int32_t { NS_EINZELSPIEL = 3, NS_NETZWERKSPIEL = 5, NS_INTERNETSPIEL = 6 };
enum : int32_t { SM_BEENDEN = 3, SM_SPEICHERN = 4, SM_EINSTELLUNGEN = 5, SM_HILFE = 6, SM_SPIELLISTE = 7 };
enum : int32_t { OP_GRAFIK = 3, OP_SOUND = 4, OP_ANZEIGE = 5 };
enum : int32_t { EX_TUTORIAL = 3, EX_HILFE = 4, EX_BESTENLISTE = 5, EX_MITWIRKENDE = 6 };
enum : int32_t { CR_TEXT = 3, CR_PUBLISHER = 4, CR_DEVELOPER = 5 };
constexpr int32_t BASEDIALOG = 1, BASEWINDOWBUTTON = 2;

// All three stay 0 until makeexitdialog fills them; exitdialogescape relies on that to tell that
// there is no dialog yet.
int32_t exitdialog = 0, exityes = 0, exitno = 0;
std::vector<int32_t> steppedaside; // the dialogs the exit dialog hid

// "Hilfe" with the rules of the game that runs or is chosen.
void openrules(Tglapp& form) {
  buildhelp(form, "");
  form.opendialog(di_hilfe);
}

void gamemenuclick(Tglapp& form, int32_t e) {
  // Clicks count only outside a game, so nothing here can start or load a second game over a
  // running one.
  if (gamemode != 0) return;
  switch (e) {
  case BACK:
    // An edition bound to one game treats this as its top menu, so going back ends the program.
    if (edition != ALLGAMES) form.closeapp();
    else form.closedialog(di_gamemenue);
    break;
  case GM_NEUESSPIEL: form.opendialog(di_neuesspiel); break;
  case GM_LADEN: showladen(form, false); break;
  case GM_OPTIONEN: form.opendialog(di_optionen); break;
  case GM_EXTRAS:
    // Asked at each opening instead of once, so the button follows the current answer of
    // hastutorial.
    form.setenabled(di_extras, EX_TUTORIAL, hastutorial() ? 1 : 0);
    form.opendialog(di_extras);
    break;
  default: break;
  }
}

void neuesspielclick(Tglapp& form, int32_t e) {
  if (e == BACK) form.closedialog(di_neuesspiel);
  else if (e == NS_EINZELSPIEL) CallEinzelspielDialog(form);
  else if (e == NS_NETZWERKSPIEL || e == NS_INTERNETSPIEL) {
    // Written for both ways of playing and before either opens, so a 1 left from an earlier
    // Internet attempt does not carry over into a LAN game.
    if (cg) cg->modebytes[2] = e == NS_INTERNETSPIEL ? 1 : 0; // internetplay
    if (e == NS_NETZWERKSPIEL) opennetmenu(form);
    else openinternetplay(form);
  }
}

void spielmenuclick(Tglapp& form, int32_t e) {
  switch (e) {
  case BACK:
    // Only mode 2 goes back to 1; any other mode is left as it is when the menu closes.
    if (gamemode == 2 && cg) cg->setgamemode(1);
    form.closedialog(di_spielmenue);
    // The tutorial's panel returns together with the game, but not while a message is still on the
    // screen.
    if (controller::tutorialrunning() && di_tutorialpanel > 0 &&
        !(form.messagedialog > 0 && form.dialog(form.messagedialog).visible))
      form.showdialog(di_tutorialpanel);
    break;
  case SM_BEENDEN: leavetomenus(form, true); break;
  case SM_SPEICHERN: showspeichern(form, false); break;
  case SM_EINSTELLUNGEN: form.opendialog(di_optionen); break;
  case SM_SPIELLISTE:
    // In any phase but 5 this button leaves the menu open.
    if (cg && cg->gs.phase == GAMEOVERPHASE) form.closedialog(di_spielmenue);
    break;
  case SM_HILFE: openrules(form); break;
  default: break;
  }
}

void optionenclick(Tglapp& form, int32_t e) {
  switch (e) {
  case BACK: form.closedialog(di_optionen); break;
  case OP_GRAFIK: form.showgrafikpage(); break;
  case OP_SOUND: form.showsoundpage(); break;
  case OP_ANZEIGE: form.opendialog(di_anzeige); break;
  default: break;
  }
}

void anzeigeclick(Tglapp& form, int32_t e) {
  if (e != BACK) return;
  // Only leaving the page loads the environment again; clicks on its other elements return above.
  loadenv(form, false, false);
  form.closedialog(di_anzeige);
}

void extrasclick(Tglapp& form, int32_t e) {
  if (e == BACK) form.closedialog(di_extras);
  else if (e == EX_TUTORIAL) opentutorialmenu(form);
  else if (e == EX_HILFE) openrules(form);
  else if (e == EX_BESTENLISTE) openhighscores(form);
  else if (e == EX_MITWIRKENDE) opencredits(form);
}

void creditsclick(Tglapp& form, int32_t e) {
  if (e == BACK) {
    if (soundcontainer) soundcontainer->applymusic(false);
    form.closedialog(di_credits);
    return;
  }
  if (e != CR_PUBLISHER && e != CR_DEVELOPER) return;
  // The browser opens beside the program: full screen steps back to the window first.
  if (form.isfullscreen && form.diags.count >= BASEDIALOG) form.elementclick(BASEDIALOG, BASEWINDOWBUTTON);
  platform::openwebpage(e == CR_PUBLISHER ? PUBLISHERPAGE : DEVELOPERPAGE);
}

// The game list's one button: back to the game, the next game of the match, or the end of the match.
void spiellisteclick(Tglapp& form, int32_t e) {
  // Outside mode 2 a click counts only when the list is both the current dialog and visible.
  const bool current = form.curdialog == di_spielliste && form.dialog(di_spielliste).visible;
  if (e != BACK || !(gamemode == 2 || current) || !cg) return;
  const std::string caption = form.gettext(di_spielliste, BACK);
  // The caption itself tells which of the button's meanings applies, so it has to come from this
  // same fragment; a differently worded one would fall through to the next game or the end of the
  // match.
  if (caption == form.getfragment("*Zurück")) {
    form.closedialog(di_spielliste);
    return;
  }
  form.hidedialog(di_spielliste);
  if (cg->listbutton == controller::TListButton::nextgame) {
    cg->continuematch();
    return;
  }
  // The match ends before the next screen is chosen: a one-game edition selects its game again,
  // the edition with all games returns to the main menu.
  cg->setgamemode(0);
  endtutorial(form);
  if (edition != ALLGAMES) selectgame(edition, 0);
  else form.showdialog(di_mainmenu);
  resetvariantnames(form);
}

void closeonly(Tglapp& form, int32_t d, int32_t e) {
  if (e == BACK) form.closedialog(d);
}

void exitclick(Tglapp& form, int32_t e) {
  if (e == exityes) {
    form.closeapp();
  } else if (e == exitno) {
    // Read before the dialog closes, while its link to the dialog it was asked from is sure to be
    // intact.
    const int32_t askedfrom = form.dialog(exitdialog).previous;
    form.closedialog(exitdialog);
    // No withdraws the confirmation, so it cannot stand for a later attempt to quit.
    form.quitconfirmed = 0;
    // With 9, 12 and 15 hidden and the question asked from 12, the order shown is 9, 12, 15 and
    // then 12 once more.
    for (int32_t d : steppedaside) form.showdialog(d);
    // Of the menus that come back only the current one draws: the one asked from, not the last shown.
    if (std::find(steppedaside.begin(), steppedaside.end(), askedfrom) != steppedaside.end()) form.showdialog(askedfrom);
    steppedaside.clear();
  }
}

} // namespace

void opencredits(TTSRApplication& form) {
  if (di_credits <= 0) return;
  // The text keeps its scroll position in the element, so each opening has to set it back to the
  // start.
  form.element(di_credits, CR_TEXT).scroll = CREDITSSTART;
  form.opendialog(di_credits);
}

// Takes down a running game and rebuilds the menus from the bottom up: main menu, then the game
// menu if wanted. The developers' restart passes false, since it hides the menus again at once.
void leavetomenus(Tglapp& form, bool opengamemenu) {
  controller::clearCardAIs();
  if (cg) cg->setgamemode(0);
  // Ending the tutorial also reports whether one was running; the answer is kept because the way
  // back to the lessons is decided only after the menus are up.
  const bool tutorial = endtutorial(form);
  hideinnerhelp(form);
  if (di_tutorialpanel > 0) form.hidedialog(di_tutorialpanel);
  form.closedialog(di_spielmenue);
  form.showdialog(di_mainmenu);
  if (opengamemenu) form.opendialog(di_gamemenue);
  // Out of a lesson the player comes back to the lessons.
  if (opengamemenu && tutorial) {
    // The lessons are reached through the extras here too, so both dialogs are opened in the order
    // a player would open them.
    form.opendialog(di_extras);
    opentutorialmenu(form);
  }
  resetvariantnames(form);
}

// Has to run before showexitdialog can open anything. The numbers the buttons get are stored,
// since exitclick compares against them instead of fixed element numbers.
void makeexitdialog(Tglapp& form) {
  const int32_t d = exitdialog = form.exitdialog = form.createdialog(3, form.getfragment("f_exit_titel"));
  exitno = menubutton(form, MENUBACKY, form.getfragment("f_dialog_nein"));
  exityes = menubutton(form, MENUY + MENUSTEP, form.getfragment("f_dialog_ja"));
  // The title stands as the menus' titles do, clear of the frame's top; the question centred
  // between it and the buttons.
  constexpr int16_t TITLEY = 17;
  constexpr int32_t QUESTIONY = MENUY;
  form.element(d, 1).y = TITLEY;
  addlabel(form, form.dialog(d).width / 2 - 2, QUESTIONY, "!" + form.getfragment("f_exit_frage"), 200, 32, 1.1f);
  registerdialoghandler(d, [](Tglapp& f, int32_t e) { exitclick(f, e); });
}

void showexitdialog(Tglapp& form) {
  // The list may still hold dialogs from an earlier showing, as only No empties it; those must not
  // reappear.
  steppedaside.clear();
  // Starts at 8 to spare the framework's own dialogs. The toolbar also stays, and only visible
  // dialogs are noted, so No does not open one that was hidden before.
  for (int32_t d = FIRSTSHELLDIALOG; d <= form.diags.count; ++d)
    if (d != exitdialog && d != di_toolbar && form.dialog(d).visible) {
      steppedaside.push_back(d);
      form.hidedialog(d);
    }
  form.opendialog(exitdialog);
}

bool wirklichbeenden(Tglapp& form) {
  static bool asking = false;
  // asking guards against a second question: a close request that arrives while the box is open is
  // answered with true. A fatal error also skips the question.
  if (form.fatalerrorbyte || asking) return true;
  asking = true;
  // noquitconfirm is tested first, so the box does not appear when it holds; otherwise only the
  // answer 6 counts as yes.
  const bool yes = form.noquitconfirm() || form.msgboxid(35) == 6;
  asking = false;
  return yes;
}

// Escape takes the same path as the No button. True tells the key handling that the key is used
// up; otherwise it would go on to the game menu or the closing of the program.
bool exitdialogescape(Tglapp& form) {
  if (exitdialog <= 0 || form.curdialog != exitdialog || !form.dialog(exitdialog).visible) return false;
  exitclick(form, exitno);
  return true;
}

void registermenucommands(Tglapp&) {
  const auto on = [](int32_t d, void (*h)(Tglapp&, int32_t)) {
    // A dialog without a number gets no handler, so a missing one does no harm here.
    if (d > 0) registerdialoghandler(d, [h](Tglapp& f, int32_t e) { h(f, e); });
  };
  on(di_gamemenue, gamemenuclick);
  on(di_neuesspiel, neuesspielclick);
  on(di_spielmenue, spielmenuclick);
  on(di_optionen, optionenclick);
  on(di_anzeige, anzeigeclick);
  on(di_extras, extrasclick);
  on(di_credits, creditsclick);
  on(di_spielliste, spiellisteclick);
  on(di_hilfe, hilfeclick);
  // closeonly needs to know its dialog, so each handler keeps its own copy of d; a reference would
  // dangle once the loop has ended.
  for (int32_t d : {di_speichern, di_spielladen})
    if (d > 0) registerdialoghandler(d, [d](Tglapp& f, int32_t e) { closeonly(f, d, e); });
}

} // namespace shell
