#include "shell/diagcreate.h"

#include "controller/central.h"
#include "framework/tessera.h"
#include "shell/dialogbuild.h"
#include "shell/dialogids.h"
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
  gamemode = 0;
  if (cg) cg->tutorialrunning = 0;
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
  makeoptionen0(form);                                                  // 5
  menu2style(form, form.appopt.di_tsrgrafik);
  maketoolbar(form);                                                    // 6
  makefpspanel(form);                                                   // 7
  makeipanel(form);
  makehelppanel(form);
  makegamemenu(form);                                                   // 8
  buildpanels(form, "highscore");
  makehilfe(form);
  makefarbsortiermenue(form);
  makeskatmaumaudialogs();                                              // 9
  makeanzeige(form);                                                    // 10
  makeoptionen(form);
  makespielmenu(form);
  makemainmenu(form);
  selectedition(form);
  makefarbpanel(form);                                                  // 11
  makeingamedialog(form);
  maketextpanel(form);
  makebuttonpanel(form);
  makeinfopanel(form);
  makespeichern(form);
  makespielladen(form);
  makespielliste(form);
  makeoptiondialogs1();                                                 // 12
  makeneuesspiel(form);                                                 // 13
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
  makeoptiondialogs2();                                                 // 14
  makeextras(form);                                                     // 15
  buildpanels(form, "tutorial");
  maketutorialmenu(form);
  makeletzterstich(form);
  ziehrunter();
  makedokoregeln();                                                     // 16
}

} // namespace shell
