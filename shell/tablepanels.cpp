#include "shell/tablepanels.h"

#include <algorithm>

#include "cardtable/picking.h"
#include "cardtable/plates.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "framework/achtung.h"
#include "framework/tessera.h"
#include "games/casino/pokerflow.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/highscoreview.h"
#include "shell/innerhelp.h"
#include "shell/keybuffer.h"
#include "shell/savecommands.h"
#include "shell/unit1.h"

namespace shell {

using controller::TDebugCommand;

uint8_t canastaaskopen = 0;
TChatHost chathost;

namespace {

constexpr int32_t NAMEMODES = 3, MENUTOOLTIPSLOT = 4;
// The 4:3 layout scales the toolbar's units by 0.92, its x by 1.05 more; 809 is the 4:3 right edge.
constexpr double TOOLBARSCALE = 0.92, TOOLBARXSCALE = 0.92 * 1.05;
constexpr int32_t OVERLAYRIGHT = 809;
// "#chatpanel": the message edit.
constexpr int32_t CHATEDIT = 2, CHATSEND = 3, CHATCLOSE = 4;
// "Spielmenü": the title, "Speichern", "Spielliste" and the two head lines.
constexpr int32_t SM_TITLE = 1, SM_SAVE = 4, SM_LIST = 7, SM_HEAD = 8, SM_SUBHEAD = 9;
constexpr const char* POKERNAME = "Texas Hold`em Poker";
// "#helppanel": its close button.
constexpr int32_t HELPCLOSE = 2;
// "#infopanel" and "#clusterpanel" by element.
enum : int32_t { IP_RESETHS = 7, IP_DECKCHECK, IP_CHEAT, IP_TESTX, IP_SAVE, IP_TUNE1UP, IP_TUNE1DOWN, IP_TUNE2UP,
                 IP_TUNE2DOWN, IP_TIMERSTART, IP_TIMERSTOP, IP_TEST1, IP_TEST2 };
constexpr int32_t TUNE1STEP = 5, TUNE2STEP = 1;
constexpr int32_t CLUSTERFIRST = 4;
constexpr TDebugCommand clustercommands[] = {TDebugCommand::learnon,       TDebugCommand::learnoff,
                                             TDebugCommand::learnreset,    TDebugCommand::learnsecondon,
                                             TDebugCommand::learnsecondoff, TDebugCommand::learnsave};
// "#farbsortiermenü_skat": the four suits, Grand and Null.
constexpr int32_t colorcontracts[] = {1, 2, 3, 4, 11, 10};
constexpr int32_t DECKRANKS = 13, DECKSUITS = 4, STOCK = 11, TWICE = 2, FOUNDPAIR = 100;

controller::TGameType runninggame() { return controller::currentgame(); }
const controller::TGameUnit& runningunit() { return controller::gameunit(runninggame()); }
const controller::TTableViewRules& tableviews() { return runningunit().views.table; }

void gamecommand(TDebugCommand command) {
  if (auto f = runningunit().debugcommand) f(command);
}

// The Canasta rules wait in their message box for the partner's answer: the menu answers it first.
// The rules count the notice as shown themselves.
void answercanastaquestion(Tglapp& form) {
  if (!canastaaskopen || form.messagedialog <= 0 || !form.dialog(form.messagedialog).visible) return;
  form.elementclick(form.messagedialog, form.msgcenter);
}

void captiongamemenu(Tglapp& form) {
  const int32_t d = di_spielmenue;
  const std::string name = gamenames[static_cast<size_t>(std::min<int32_t>(runninggame(), GAMETYPES - 1))];
  const bool poker = name == POKERNAME;
  form.settext(d, SM_HEAD, 0, poker ? "Texas Hold`em" : "");
  form.settext(d, SM_TITLE, 0, poker ? "Poker" : name);
  form.settext(d, SM_SUBHEAD, 0, "");
  const bool tutorial = controller::tutorialrunning();
  const bool rows = cg && (cg->gs.sheet.sheetrows >= 1 || tableviews().listbeforefirstgame);
  form.setenabled(d, SM_LIST, rows ? 1 : 0);
  form.setvisible(d, SM_LIST, tutorial ? 0 : 1);
  // A game on this machine alone can be saved; a network game belongs to all its seats.
  form.setenabled(d, SM_SAVE, controller::host().isnetgame() || tutorial ? 0 : 1);
  form.setvisible(d, SM_SAVE, tutorial ? 0 : 1);
  form.setvisible(d, form.dialog(d).count, tutorial ? 0 : 1);
}

void toolbarclick(Tglapp& form, int32_t e) {
  switch (e) {
  case TB_MENU:
    if (gamemode == 0) form.closeapp();
    else opengamemenu(form);
    break;
  case TB_HELP: showinnerhelp(form); break;
  case TB_LASTTRICK:
    showletztenstich(!(form.di_letzterstich > 0 && form.dialog(form.di_letzterstich).visible));
    break;
  case TB_CHAT:
    if (di_chatpanel > 0 && form.dialog(di_chatpanel).visible) closechatinput(form);
    else openchatinput(form);
    break;
  case TB_NAMES: cardtable::namemode = (cardtable::namemode + 1) % NAMEMODES; break;
  default: break;
  }
}

void helppanelclick(Tglapp& form, int32_t e) {
  if (e != HELPCLOSE) return;
  form.hidedialog(di_helppanel);
  if (di_tutorialpanel > 0) form.hidedialog(di_tutorialpanel);
  form.setvisible(di_toolbar, TB_HELP, 1);
}

void sortclick(int32_t e) {
  if (e < 1 || e > 2) return;
  if (auto f = runningunit().sortmode) f(e - 1);
}

void colorsortclick(int32_t e) {
  if (e < 1 || e > int32_t(std::size(colorcontracts))) return;
  if (auto f = runningunit().colorsort) f(colorcontracts[e - 1]);
}

void resethighscoretable(Tglapp& form) {
  controller::resethighscores(controller::highscores, form.getfragment("f_highscore_leer"));
  savehighscorefile();
}

void infopanelclick(Tglapp& form, int32_t e) {
  switch (e) {
  case IP_RESETHS: resethighscoretable(form); break;
  case IP_DECKCHECK: framework::achtung(deckchecktext(cardtable::anzspieler)); break;
  case IP_CHEAT: gamecommand(TDebugCommand::cheat); break;
  case IP_TESTX: gamecommand(TDebugCommand::testsituation); break;
  case IP_SAVE: dotestsave(form, true); break;
  case IP_TUNE1UP: cardtable::envparam.ref_weg += TUNE1STEP; break;
  case IP_TUNE1DOWN: cardtable::envparam.ref_weg -= TUNE1STEP; break;
  case IP_TUNE2UP: cardtable::envparam.gray += TUNE2STEP; break;
  case IP_TUNE2DOWN: cardtable::envparam.gray -= TUNE2STEP; break;
  case IP_TIMERSTART: gamecommand(TDebugCommand::chiptimer); break;
  case IP_TIMERSTOP: form.showtimer(); break;
  case IP_TEST1: gamecommand(TDebugCommand::probabilitytest); break;
  case IP_TEST2: gamecommand(TDebugCommand::timingtest); break;
  default: break;
  }
}

void clusterpanelclick(int32_t e) {
  const int32_t i = e - CLUSTERFIRST;
  if (i >= 0 && i < int32_t(std::size(clustercommands))) gamecommand(clustercommands[i]);
}

void fillclusterpanel(Tglapp& form) {
  const std::array<std::string, 3> lines = games::pokerBrainPanel();
  for (int32_t e = 1; e <= 3; ++e) form.settext(di_clusterpanel, e, 0, lines[size_t(e - 1)]);
}

void chatpanelclick(Tglapp& form, int32_t e) {
  if (e == CHATSEND) sendchatinput(form);
  if (e == CHATCLOSE) closechatinput(form);
}

} // namespace

// Laid out for 4:3 the column would stay where a 4:3 window ends, past the edge of a wider one: it
// keeps the distance from the window's edge it has at 4:3, and its buttons stay round on screen.
void keeptoolbaratedge(framework::TTSRApplication& form) {
  if (di_toolbar < 1 || di_toolbar > form.diags.count) return;
  const float stretch = form.overlayspan().stretch;
  framework::TTSRDialog& dl = form.dialog(di_toolbar);
  for (int32_t e = 1; e <= dl.count; ++e) {
    framework::TTSRElement& el = dl.el(e);
    if (el.kind != framework::ekImage || el.basewidth <= 0) continue;
    const int32_t squarewidth = platform::pround(el.basewidth * TOOLBARSCALE);
    const int32_t gap = OVERLAYRIGHT - platform::pround(el.basex * TOOLBARXSCALE) - squarewidth;
    el.width = platform::pround(squarewidth / stretch);
    el.x = static_cast<int16_t>(form.rightedgex(gap, el.width) - dl.x);
  }
}

namespace {

// The toolbar is a column at the window's right edge, one button every 39 units; in a window the
// window's own buttons take two slots at its top.
constexpr int32_t SLOTSTEP = 39, SLOTTOP = 3, CHATSLOT = 2, WINDOWSLOTS = 2;

// Across, the column keeps to the window's edge from every relayout (keeptoolbaratedge); down, the
// game's buttons take their slots here, every frame.
void placetoolbar(Tglapp& form) {
  const bool windowed = !form.fullscr.switched;
  const int32_t lower = (windowed ? WINDOWSLOTS : 0) + (tableviews().lasttrickbutton ? 1 : 0);
  // The last trick's button takes the chat button's slot, which moves one further down.
  form.element(di_toolbar, TB_LASTTRICK).y = static_cast<int16_t>(SLOTSTEP * (CHATSLOT + (windowed ? WINDOWSLOTS : 0)) + SLOTTOP);
  form.element(di_toolbar, TB_CHAT).y = static_cast<int16_t>(SLOTSTEP * (CHATSLOT + lower) + SLOTTOP);
  form.element(di_toolbar, TB_NAMES).y = static_cast<int16_t>(SLOTSTEP * (CHATSLOT + 1 + lower) + SLOTTOP);
  form.element(di_toolbar, TB_HELP).y = static_cast<int16_t>(SLOTSTEP * (1 + (windowed ? WINDOWSLOTS : 0)) + SLOTTOP);
}

void showpanel(Tglapp& form, int32_t d, bool show) {
  if (d > 0 && (form.dialog(d).visible != 0) != show) form.setdialogvisible(d, show ? 1 : 0);
}

// "#infopanel": the frame rate, the card under the pointer, the table's state and the moves under
// way, for the developer who switched it on.
enum : int32_t { IP_RATE = 1, IP_SELCARD, IP_ZIEHCARD, IP_STATUS, IP_INFO };
constexpr uint8_t ASANIMATION = 2;

void filldebugpanel(Tglapp& form) {
  const auto put = [&form](int32_t e, const std::string& text) { form.settext(di_infopanel, e, 0, text); };
  put(IP_RATE, "WIN1: " + std::to_string(int32_t(form.info.fps)));
  put(IP_SELCARD, "Selcard:  " + std::to_string(cardtable::selcard));
  put(IP_ZIEHCARD, "Ziehcard: " + std::to_string(cardtable::seltablestack) + "." + std::to_string(cardtable::seltableindex));
  put(IP_STATUS, cardtable::aStatus == ASANIMATION ? "aStatus: asAnimation" : "aStatus: asNone");
  put(IP_INFO, "Info: " + std::to_string(cardtable::movecount));
}

float panelfade(Tglapp& form, int32_t d) {
  if (d <= 0) return 0;
  // The panel stands in full while it is open; closing, it fades out with its dialog.
  const framework::TTSRDialog& dl = form.dialog(d);
  if (dl.visible) return 1.0f;
  return dl.fade.phase == 2 ? std::clamp(dl.fade.alpha, 0.0f, 1.0f) : 0.0f;
}

bool lasttrickshown(Tglapp& form) { return form.di_letzterstich > 0 && form.dialog(form.di_letzterstich).visible; }

// The last trick's button stands while a game of the partners' table runs and no prompt's dialog
// is open; otherwise the panel closes. Clicks meant for the prompt's dialog go to the fading panel.
void refreshlasttrick(Tglapp& form, bool lasttrickgame) {
  const int32_t ingamedialog = di_ingamedialog;
  const bool asking = ingamedialog > 0 && form.dialog(ingamedialog).visible;
  const bool button = lasttrickgame && gamemode == 1 && !asking;
  form.setvisible(di_toolbar, TB_LASTTRICK, button);
  if (!button && lasttrickshown(form)) showletztenstich(false);
  if (ingamedialog > 0 && form.curdialog == ingamedialog && panelfade(form, form.di_letzterstich) > 0)
    form.curdialog = form.di_letzterstich;
}

} // namespace

void refreshtablepanels(Tglapp& form) {
  if (di_toolbar <= 0) return;
  const bool ingame = gamemode == 1 || gamemode == 2;
  const bool tutorial = controller::tutorialrunning();
  const controller::TTableViewRules& views = tableviews();
  form.setvisible(di_toolbar, TB_MENU, 1);
  // The framework's debug key "9" switches the debug panel.
  showpanel(form, di_infopanel, form.appopt.debug9 != 0);
  if (di_infopanel > 0 && form.appopt.debug9) filldebugpanel(form);
  showpanel(form, di_clusterpanel, form.appopt.debug9 != 0);
  if (di_clusterpanel > 0 && form.appopt.debug9) fillclusterpanel(form);
  const bool colorsort = cg && views.colorsortpanel && views.colorsortpanel(cg->gs);
  showpanel(form, di_farbsortiermenue, ingame && colorsort && !tutorial);
  showpanel(form, di_sortiermenue, ingame && views.sortpanel && !tutorial);
  form.setvisible(di_toolbar, TB_CHAT, controller::host().isnetgame() && gamemode != 0);
  form.setvisible(di_toolbar, TB_NAMES, gamemode != 0);
  refreshlasttrick(form, ingame && views.lasttrickbutton);
  placetoolbar(form);
  // Enter joins from the two lists of network games; elsewhere it is the framework's own.
  if (form.curdialog > 0 && (form.curdialog == di_netzspiele || form.curdialog == di_internetspiel))
    form.setenterhandler([&form](int32_t d, int32_t e) { specialkey13(form, d, e); });
  else form.setenterhandler(nullptr);
}

void openchatinput(framework::TTSRApplication& form) {
  if (di_chatpanel <= 0) return;
  form.opendialog(di_chatpanel);
  form.setfocus(di_chatpanel, CHATEDIT);
}

void closechatinput(framework::TTSRApplication& form) {
  if (di_chatpanel > 0 && form.dialog(di_chatpanel).visible) form.hidedialog(di_chatpanel);
}

void sendchatinput(framework::TTSRApplication& form) {
  if (di_chatpanel <= 0) return;
  const std::string text = form.gettext(di_chatpanel, CHATEDIT);
  if (!text.empty()) chathost.send(text);
  form.settext(di_chatpanel, CHATEDIT, 0, "");
}

void opengamemenu(Tglapp& form) {
  answercanastaquestion(form);
  if (cg && !controller::host().isnetgame()) cg->setgamemode(2);
  closechatinput(form);
  if (controller::tutorialrunning() && di_tutorialpanel > 0) form.hidedialog(di_tutorialpanel);
  if (di_spielmenue <= 0) return;
  captiongamemenu(form);
  form.opendialog(di_spielmenue);
}

std::string deckchecktext(int32_t players) {
  int32_t tested = 0, found = 0;
  for (uint8_t t = 1; t <= DECKRANKS; ++t)
    for (uint8_t f = 1; f <= DECKSUITS; ++f) {
      int32_t count = 0;
      const auto countin = [&](int32_t stack) {
        const cardtable::TSpieler& sp = cardtable::stackof(stack);
        for (int32_t i = 1; i <= sp.anz; ++i) count += sp.k[i].code.t == t && sp.k[i].code.f == f;
      };
      countin(STOCK);
      for (int32_t p = 1; p <= players; ++p) countin(p);
      found += count == TWICE ? FOUNDPAIR : count;
      ++tested;
    }
  // What it should be: every code found twice.
  return "Summe soll:" + std::to_string(tested * FOUNDPAIR) + ", Summe ist: " + std::to_string(found);
}

void registertablepanels(Tglapp& app) {
  registerdialoghandler(di_toolbar, toolbarclick);
  registerdialoghandler(di_helppanel, helppanelclick);
  if (di_letzterstich > 0)
    registerdialoghandler(di_letzterstich, [](Tglapp& f, int32_t) {
      showletztenstich(!f.dialog(f.di_letzterstich).visible);
    });
  registerdialoghandler(di_sortiermenue, [](Tglapp&, int32_t e) { sortclick(e); });
  registerdialoghandler(di_farbsortiermenue, [](Tglapp&, int32_t e) { colorsortclick(e); });
  registerdialoghandler(di_infopanel, infopanelclick);
  registerdialoghandler(di_clusterpanel, [](Tglapp&, int32_t e) { clusterpanelclick(e); });
  registerdialoghandler(di_chatpanel, chatpanelclick);
  controller::host().lasttrickpanel = [form = &app] { return panelfade(*form, form->di_letzterstich); };
  controller::host().rulesmessage = [form = &app](int32_t id, const std::string& p1) {
    canastaaskopen = 1;
    const int32_t answer = form->msgboxid(id, p1);
    canastaaskopen = 0;
    return answer;
  };
  controller::host().menubutton = [form = &app](uint8_t mode) {
    if (di_toolbar <= 0) return;
    form->settooltip(di_toolbar, TB_MENU, MENUTOOLTIPSLOT, form->getfragment(mode == 0 ? "f_label_exitbtn" : "f_label_menubtn"));
  };
}

} // namespace shell
