/*
 * Connects the tutorial controller to the form: it fills the controller's host with callbacks,
 * builds the chapter menu from the loaded script and starts or ends a chapter. connecttutorial
 * comes first, because it sets the callbacks and the click handlers. opentutorialmenu then loads
 * the script and stores the chapter count, which starttutorialchapter checks before it starts the
 * controller and sets the section to begin from. The controller's tutorial record is the state
 * they share.
 */
#include "shell/tutorialmenu.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/host.h"
#include "controller/tutorial.h"
#include "platform/files.h"
#include "shell/cardtextures.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/environment.h"
#include "shell/gamenames.h"
#include "shell/menucommands.h"
#include "shell/optioncommands.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;

namespace {

constexpr int32_t BACK = 2;
constexpr int32_t SM_BACK = 2, SM_BEENDEN = 3, SM_SPEICHERN = 4, SM_EINSTELLUNGEN = 5, SM_HILFE = 6, SM_SPIELLISTE = 7;
constexpr int32_t FITMODE = 1;
constexpr float FITSTART = 1.3f, FITMIN = 0.6f;
// These are both the keys searched for in the script and the source of the chapter buttons' texts.
const char* const PREFIXES[controller::TUTMAXCHAPTERS] = {"I.", "II.", "III.", "IV.", "V."};
constexpr int32_t FIRSTBACKCHAPTER = 3; // from chapter III on a chapter starts by going back
constexpr int32_t BACKSTART = 2;        // ... from two sections past its title

// "Spielmenü"'s rows as built, which the tutorial moves up over its hidden "Speichern".
int16_t rowy[SM_SPIELLISTE + 1] = {};

// A game type past the table's end is held at its last entry, so the lookup stays inside the
// array.
std::string codename() { return gamecodes[size_t(std::min<int32_t>(controller::currentgame(), GAMETYPES - 1))]; }

void fitted(Tglapp& form, int32_t d, int32_t e, const std::string& key) {
  form.settext(d, e, 0, form.getfragment(key));
  form.fittext(d, e, FITMODE, FITSTART, FITMIN);
}

void gamemenu(Tglapp& form, bool tutorial) {
  const int32_t d = di_spielmenue;
  if (d <= 0) return;
  // The rows are read once, before the first move; read later, they would give places already
  // shifted. A zero in the help row means they were not taken yet.
  if (rowy[SM_HILFE] == 0)
    for (int32_t e = SM_BEENDEN; e <= SM_SPIELLISTE; ++e) rowy[e] = form.element(d, e).y;
  form.setvisible(d, SM_SPEICHERN, tutorial ? 0 : 1);
  form.setvisible(d, SM_SPIELLISTE, tutorial ? 0 : 1);
  // In the tutorial each of these two rows moves up one place: settings into the hidden save row,
  // help into the settings row. Otherwise both return to their stored places.
  form.element(d, SM_EINSTELLUNGEN).y = tutorial ? rowy[SM_SPEICHERN] : rowy[SM_EINSTELLUNGEN];
  form.element(d, SM_HILFE).y = tutorial ? rowy[SM_EINSTELLUNGEN] : rowy[SM_HILFE];
  form.element(d, SM_SPIELLISTE).y = rowy[SM_SPIELLISTE];
  fitted(form, d, SM_BEENDEN, tutorial ? "f_tutbeenden" : "f_spielbeenden");
  fitted(form, d, SM_BACK, tutorial ? "f_Zurücktut" : "f_Zurück2");
}

void panelbuttons(Tglapp& form, bool shown, bool back, int32_t weiterx) {
  const int32_t d = di_tutorialpanel;
  if (d <= 0) return;
  form.setvisible(d, controller::TUTPANELWEITER, shown ? 1 : 0);
  form.setvisible(d, controller::TUTPANELZURUECK, shown && back ? 1 : 0);
  if (!shown) return;
  TTSRElement& weiter = form.element(d, controller::TUTPANELWEITER);
  // The dialog is laid out again only when the button's place really changes; basex and x are set
  // together so that both hold the new place.
  if (weiter.basex != weiterx) {
    weiter.basex = weiter.x = int16_t(weiterx);
    form.relayout(0, d, 0);
  }
}

void message(Tglapp& form, const std::string& text) {
  form.msgbox(text, form.getfragment("f_tutorialtitel"), 0, "", 0, 0);
}

void fault(Tglapp& form, const std::string& text) {
  controller::host().logmessage(text);
  message(form, text);
}

// The callbacks keep a reference to the form, so it must outlive their use. Those for the panel
// test its dialog number at each call and do nothing without a panel.
void fillhost(Tglapp& form) {
  controller::TTutorialHost& h = controller::tutorialhost();
  h.userfolder = [] { return appdatadir(); };
  h.helpfolder = [] { return installdir() + "/data/help"; };
  h.paneltext = [&form](const std::string& text) {
    if (di_tutorialpanel > 0) form.settext(di_tutorialpanel, controller::TUTPANELTEXT, 0, text);
  };
  h.showpanel = [&form](bool shown) {
    if (di_tutorialpanel <= 0) return;
    if (shown) form.showdialog(di_tutorialpanel);
    else form.hidedialog(di_tutorialpanel);
  };
  h.panelbuttons = [&form](bool shown, bool back, int32_t x) { panelbuttons(form, shown, back, x); };
  h.paneltexty = [&form](int32_t y) {
    if (di_tutorialpanel <= 0) return;
    TTSRElement& text = form.element(di_tutorialpanel, controller::TUTPANELTEXT);
    text.y = int16_t(y);
    text.textscale = 1;
  };
  h.message = [&form](const std::string& text) { message(form, text); };
  h.fault = [&form](const std::string& text) { fault(form, text); };
  h.newgame = [&form] { start_neuesspiel(form, 3, true); };
  h.gamemenu = [&form](bool tutorial) { gamemenu(form, tutorial); };
  h.endgame = [&form] { leavetomenus(form, true); };
  h.filtertext = [](const std::string& text) { return filtertext(text); };
  h.fixoptions = [&form] { applytimings(form); };
}

void tutorialmenuclick(Tglapp& form, int32_t e) {
  // Elements from TUT_CHAPTER1 on map to chapters from 1: element 5 starts chapter 5 - 3 + 1 = 3.
  if (e == BACK) form.closedialog(di_tutorial);
  else if (e >= TUT_CHAPTER1 && e < TUT_CHAPTER1 + controller::TUTMAXCHAPTERS) starttutorialchapter(form, e - TUT_CHAPTER1 + 1);
}

} // namespace

bool hastutorial() {
  // The script is named after the game's code with "t.txt" added, as in "schwimment.txt"; a copy
  // in either the help folder or the user's folder is enough.
  const std::string name = codename() + "t.txt";
  return platform::fileexists(installdir() + "/data/help/" + name) || platform::fileexists(appdatadir() + "/" + name);
}

void opentutorialmenu(Tglapp& form) {
  if (di_tutorial <= 0 || !controller::tutload(codename())) return;
  const int32_t d = di_tutorial;
  std::string texts[controller::TUTMAXCHAPTERS];
  for (int32_t i = 0; i < controller::TUTMAXCHAPTERS; ++i) texts[i] = controller::tutgettext(PREFIXES[i]);
  // A script without a "I." text takes its first button's caption from "Start".
  if (texts[0].empty()) texts[0] = controller::tutgettext("Start");
  int32_t count = controller::TUTMAXCHAPTERS;
  for (int32_t i = controller::TUTMAXCHAPTERS - 1; i >= 1; --i) {
    const bool has = !texts[i].empty();
    form.setvisible(d, TUT_CHAPTER1 + i, has ? 1 : 0);
    if (!has) count = i;
  }
  controller::tutorial.chaptercount = count;
  for (int32_t i = 0; i < controller::TUTMAXCHAPTERS; ++i) {
    form.settext(d, TUT_CHAPTER1 + i, 0, texts[i]);
    form.fittext(d, TUT_CHAPTER1 + i, FITMODE, FITSTART, FITMIN);
  }
  form.opendialog(d);
  form.keyboardmode = 0;
}

void starttutorialchapter(Tglapp& form, int32_t chapter) {
  if (!cg || chapter < 1 || chapter > controller::tutorial.chaptercount) return;
  controller::tutorial.stepcounter = 0;
  form.hidedialog(di_tutorial);
  // The running state and the section count are tested only after this call, which may leave no
  // tutorial running; then no section is set.
  controller::tutstart();
  if (!controller::tutorialrunning() || controller::tutorial.script.count == 0) return;
  const std::string prefix = PREFIXES[chapter - 1];
  int32_t& current = controller::tutorial.current;
  if (chapter < FIRSTBACKCHAPTER) {
    current = controller::tutfind(prefix) - 1;
    if (chapter == 1 && current <= 0) current = std::max(0, controller::tutfind("Start") - 1);
    return;
  }
  // A title at 20 sets 22, and tutback then goes back from there, so the position must be set
  // before the call.
  current = controller::tutfind(prefix) + BACKSTART;
  controller::tutback();
}

// Returns false and touches nothing when no tutorial runs, so it can be called whenever a game is
// left.
bool endtutorial(Tglapp& form) {
  if (!controller::tutorialrunning()) return false;
  controller::tutstop();
  if (di_tutorialpanel > 0) form.hidedialog(di_tutorialpanel);
  return true;
}

// The dialog numbers are tested here once, so the dialogs must exist before this call; a missing
// one simply gets no handler.
void connecttutorial(Tglapp& form) {
  fillhost(form);
  if (di_tutorial > 0) registerdialoghandler(di_tutorial, [](Tglapp& f, int32_t e) { tutorialmenuclick(f, e); });
  if (di_tutorialpanel > 0)
    registerdialoghandler(di_tutorialpanel, [](Tglapp&, int32_t e) { controller::tutmenuclick(e); });
}

} // namespace shell
