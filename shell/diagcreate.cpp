#include "shell/diagcreate.h"

#include "controller/central.h"
#include "framework/tessera.h"
#include "shell/credits.h"
#include "shell/dialogbuild.h"
#include "shell/dialogids.h"
#include "shell/ingamedialog.h"
#include "shell/platefill.h"
#include "shell/gameoptions.h"
#include "shell/gamenames.h"
#include "shell/infodialogs.h"
#include "shell/menus.h"
#include "shell/netdialogs.h"
#include "shell/optiondialogs.h"
#include "shell/panels.h"
#include "shell/savedialogs.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;

const char* const PRODUCTSUFFIX = " - Kartenspiel";

namespace {

void setgametype(uint8_t t) {
  if (cg) cg->gametype = static_cast<controller::TGameType>(t);
}

// Steps 1 to 4: the edition, the name tables and the main-menu mode.
void prepare(TTSRApplication& form, const std::string& firstargument) {
  setgametype(controller::gtRomme);
  edition = editionof(firstargument);
  fillgamenames(form);
  bindoptionform(form, edition);
  gamemode = 0;
  if (cg) cg->gs.tutorialmode = 0;
}

// The edition's game becomes the current one and names the window.
void selectedition(TTSRApplication& form) {
  setgametype(edition);
  selectgame(edition);
  form.settext(di_gamemenue, 2, 0, form.getfragment("f_menu_quitgame"));
  const std::string title = gamenames[edition] + PRODUCTSUFFIX;
  platform::Application.Title = title;
  form.setcaption(title);
}

} // namespace

void diagcreate(TTSRApplication& form, const std::string& firstargument) {
  prepare(form, firstargument);
  makeoptionen0(form);
  menu2style(form, form.appopt.di_tsrgrafik);
  maketoolbar(form);
  // Panels of the table, the menu outside a game, highscores and help.
  makefpspanel(form);
  makeipanel(form);
  makehelppanel(form);
  makegamemenu(form);
  buildpanels(form, "highscore");
  makehilfe(form);
  makefarbsortiermenue(form);
  makeskatmaumaudialogs();
  // The display options, the menus and the edition's game.
  makeanzeige(form);
  makeoptionen(form);
  makespielmenu(form);
  makemainmenu(form);
  selectedition(form);
  // The game's panels, saved games and the game list.
  makefarbpanel(form);
  makeingamedialog(form);
  connectingamedialog(form);
  connectplates(form);
  maketextpanel(form);
  makebuttonpanel(form);
  makeinfopanel(form);
  makespeichern(form);
  makespielladen(form);
  makespielliste(form);
  makeoptiondialogs1();
  // New games and network play.
  makeneuesspiel(form);
  makenetzwerkspiel(form);
  makenetzmenue(form);
  makenetzteilnehmen(form);
  makechatpanel(form);
  makemeldung(form);
  makenetzspiele(form);
  makeinternetinfo(form);
  makeinternetspiel(form);
  makenetzeinleiten(form);
  makecredits(form);
  makepokerpanel(form);
  makesortiermenue(form);
  makeclusterpanel(form);
  makeoptiondialogs2();
  // Extras, the tutorial and the last trick; then every titled dialog moves below its title band.
  makeextras(form);
  buildpanels(form, "tutorial");
  maketutorialmenu(form);
  makeletzterstich(form);
  ziehrunter();
  makedokoregeln();
  enlargedialogs(form, spiellistetargets(form, di_spielliste), edition);
}

} // namespace shell
