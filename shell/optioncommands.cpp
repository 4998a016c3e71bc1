#include "shell/optioncommands.h"

#include "controller/central.h"
#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/environment.h"
#include "shell/gameoptions.h"
#include "shell/names.h"
#include "shell/testhooks.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;
using cardtable::TGameType;

namespace {

constexpr int32_t STARTBUTTON = 2, SUBDIALOGBACK = 2;
constexpr int32_t PRESETPAGE2 = 2, PRESETPAGE3 = 3;
constexpr int32_t OFFSETDOKORULES = 100;

TGameType current() { return cg ? cg->gametype : controller::gtRomme; }

void refresh(uint8_t game, int32_t element, bool direction) {
  controller::gameunit(static_cast<TGameType>(game)).optionsrefresh(element, direction ? 1 : 0);
}

// The element that reports a change: a part reports its holder (a selector's arrow the selector,
// with true for the arrow made first after it); one on a page reports itself unless holderalways.
void refreshfor(TTSRApplication& form, int32_t d, int32_t e, uint8_t handlergame, int32_t tabs, bool holderalways) {
  const int32_t p = form.element(d, e).parent;
  if (p <= 0 || (!holderalways && p == tabs)) refresh(handlergame, e, false);
  else refresh(handlergame, p, p == e - 1);
}

bool tabclick(TTSRApplication& form, int32_t d, uint8_t g, int32_t e) {
  int16_t page = 0;
  if (e == i_allgemein[g]) page = 1;
  else if (e == i_regeln[g]) page = 2;
  else if (i_seite3[g] > 0 && e == i_seite3[g]) page = 3;
  if (page == 0) return false;
  if (page > 1 && optionpage(g).refreshonrulespages) refresh(g, 0, false);
  form.setpage(d, i_reiter[g], page);
  return true;
}

// The table takes the window: the menus that led to the option dialog step away with it.
void hidemenus(TTSRApplication& form, int32_t optiondialog) {
  for (int32_t d : {optiondialog, di_neuesspiel, di_gamemenue, di_mainmenu})
    if (d > 0) form.hidedialog(d);
}

void startclick(TTSRApplication& form, int32_t d) {
  hidemenus(form, d);
  if (!cg) return;
  cg->setgamemode(1);
  cg->gs.blackjack.setis17und4(0);
  cg->gs.schnapsen.setis66(0);
  cg->gs.romme.setisgin(0);
  cg->gs.tutorialmode = 0;
  seedtestmatch();
  cg->startgame(cg->gametype, false);
}

// A presets button of the current game's dialog: the preset file of its page, then (page 2) the
// page's refresh as the game's own change would run it.
bool presetclick(TTSRApplication& form, int32_t d, uint8_t g, int32_t e) {
  if (d != di_gamesettings[current()]) return false;
  const TOptionHost& host = optionhost();
  if (i_standardregeln2[g] > 0 && e == i_standardregeln2[g]) {
    if (host.loadpreset) host.loadpreset(d, presetname(d, true), PRESETPAGE3);
    return true;
  }
  if (i_standardregeln[g] <= 0 || e != i_standardregeln[g]) return false;
  if (host.loadpreset) host.loadpreset(d, presetname(d, false), PRESETPAGE2);
  const controller::TOptionPage& page = optionpage(g);
  if (page.refreshafterpresets) refreshfor(form, d, e, g, i_reiter[g], page.refreshholderalways);
  return true;
}

// A button of the page that opens a dialog of its own, then the refresh of its own row.
void ownrowclick(TTSRApplication& form, uint8_t g, int32_t e) {
  for (const TSubDialogButton& b : subdialogbuttons[g])
    if (e == b.element) form.opendialog(b.dialog);
  refresh(g, e, false);
}

// The network rules dialog of the running game.
void rulesdialogclick(int32_t e) {
  if (!cg || !optionpage(cg->gametype).rulesdialog) return;
  const uint8_t g = cg->gametype;
  if (e == i_zurueck[g] || e == i_standardregeln[g] || e == i_standardregeln2[g]) {
    doko_neuRegelCheck(e + OFFSETDOKORULES);
    return;
  }
  refresh(g, 0, false);
}

} // namespace

void optiondialogclick(TTSRApplication& form, int32_t d, int32_t e) {
  if (!isinga(d, di_gamesettings)) return;
  const uint8_t g = getga(d, di_gamesettings);
  if (g >= controller::gtNone || e < 1 || e > form.dialog(d).count) return;
  if (tabclick(form, d, g, e)) return;
  if (e == i_zurueck[g]) {
    form.closedialog(d);
  } else if (e == STARTBUTTON) {
    startclick(form, d);
  } else if (!presetclick(form, d, g, e)) {
    // Gin Rummy's page reaches its own refresh, as Dezod's does: a change in the middle of a deal
    // sorts the hand anew.
    const controller::TOptionPage& page = optionpage(g);
    if (page.refreshitselfalways) ownrowclick(form, g, e);
    else refreshfor(form, d, e, g, i_reiter[current()], page.refreshholderalways);
  }
  const int32_t difficulty = i_schwierigkeit[g];
  if (difficulty > 0 && (e == difficulty || form.element(d, e).parent == difficulty)) difficultytorows(d, difficulty);
  opponentspagehook(d);
}

void CallEinzelspielDialog(TTSRApplication& form) {
  if (cg) cg->modebytes.fill(0);
  const uint8_t g = gametypecopy;
  if (g >= controller::gtNone || di_gamesettings[g] <= 0) return;
  if (optionpage(g).refreshonopen) refresh(g, 0, false);
  const int32_t d = di_gamesettings[g];
  if (i_reiter[g] > 0) form.setpage(d, i_reiter[g], 1);
  form.opendialog(d);
  opponentspagehook(d);
}

void start_neuesspiel(TTSRApplication& form, int32_t type, bool force) {
  if ((gamemode != 0 && !force) || (type != 1 && type != 3) || !cg) return;
  loadenv(form, false, true);
  hidemenus(form, gametypecopy < controller::gtNone ? di_gamesettings[gametypecopy] : 0);
  cg->setgamemode(1);
  seedtestmatch();
  cg->startgame(cg->gametype, false);
}

void registeroptioncommands(TTSRApplication&) {
  for (uint8_t g = 0; g < controller::gtNone; ++g)
    if (const int32_t d = di_gamesettings[g]; d > 0)
      registerdialoghandler(d, [d](Tglapp& f, int32_t e) { optiondialogclick(f, d, e); });
  for (int32_t d : {di_kontra, di_bockramsch, di_umgeld})
    if (d > 0)
      registerdialoghandler(d, [d](Tglapp& f, int32_t e) {
        if (e == SUBDIALOGBACK) f.closedialog(d);
      });
  if (di_dokoregeln > 0) registerdialoghandler(di_dokoregeln, [](Tglapp&, int32_t e) { rulesdialogclick(e); });
}

} // namespace shell
