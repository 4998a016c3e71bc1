#include "shell/keybuffer.h"

#include <algorithm>
#include <iterator>

#include "cardtable/flyingcards.h"
#include "controller/central.h"
#include "controller/host.h"
#include "platform/ticks.h"
#include "framework/tessera.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/environment.h"
#include "shell/menucommands.h"
#include "shell/innerhelp.h"
#include "shell/savecommands.h"
#include "shell/tablepanels.h"
#include "shell/unit1.h"

namespace shell {

namespace {

constexpr int32_t MAXSEAT = 6, MAXSUIT = 4;

bool endswith(const std::string& s, const std::string& tail, size_t skip = 0) {
  return s.size() >= tail.size() + skip && s.compare(s.size() - skip - tail.size(), tail.size(), tail) == 0;
}

// The digit as its value, or -1 for any other character.
int32_t digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

TTypedMatch readout(const std::string& buffer, const char* word, TTypedCode code) {
  if (!endswith(buffer, word, 2)) return {};
  const int32_t seat = digit(buffer[buffer.size() - 2]), suit = digit(buffer[buffer.size() - 1]);
  if (seat < 1 || seat > MAXSEAT || suit < 1 || suit > MAXSUIT) return {};
  return {code, seat, suit};
}

} // namespace

void TKeyBuffer::add(char c) {
  if (chars.size() >= CAPACITY) chars.erase(0, 1);
  chars += c;
}

TTypedMatch typedcode(const std::string& buffer, bool debugmode) {
  if (debugmode && endswith(buffer, "QOPW")) return {TTypedCode::debugdraw};
  if (TTypedMatch m = readout(buffer, "TROMV", TTypedCode::probvoid); m.code != TTypedCode::none) return m;
  if (TTypedMatch m = readout(buffer, "KILNU", TTypedCode::probholds); m.code != TTypedCode::none) return m;
  if (endswith(buffer, "GNOLP")) return {TTypedCode::debugmode};
  if (endswith(buffer, "HWEQZ")) return {TTypedCode::autoplay};
  return {};
}

bool ischatkey(int32_t key) {
  static const int32_t signs[] = {13, 32, 186, 187, 188, 189, 190, 192, 219, 220, 222, 226};
  return (key >= '0' && key <= 'z') || std::find(std::begin(signs), std::end(signs), key) != std::end(signs);
}

namespace {

constexpr int32_t KEYENTER = 13, KEYSPACE = 32, KEYESCAPE = 27, KEYF1 = 112, KEYPLUS = 187, KEYSLASH = 191;
// The network session's phase in which a game is played; before it no chat line opens.
constexpr int32_t NETPLAYING = 2, NETBEFOREGAME = 1;

bool chatshown(framework::TTSRApplication& form) { return di_chatpanel > 0 && form.dialog(di_chatpanel).visible; }

// Enter belongs to the element that has the keyboard focus, when there is one that can take it.
bool enterforfocus(framework::TTSRApplication& form) {
  const int32_t d = form.focusdialog, e = form.focuselement;
  if (!form.keyboardmode || d <= 0 || d == di_chatpanel || d > form.diags.count || e <= 0 || e > form.dialog(d).count)
    return false;
  return form.element(d, e).visible && form.element(d, e).enabled;
}

// Enter in the network room sends its message line.
bool roommessage(framework::TTSRApplication& form, int32_t key) {
  if (key != KEYENTER || di_netzwerkspiel <= 0 || !form.dialog(di_netzwerkspiel).visible) return false;
  if (form.dialog(di_netzwerkspiel).inputelement != i_netchatedit || i_netchatedit <= 0) return false;
  const std::string text = form.gettext(di_netzwerkspiel, i_netchatedit);
  if (!text.empty()) chathost.send(text);
  form.settext(di_netzwerkspiel, i_netchatedit, 0, "");
  form.element(di_netzwerkspiel, i_netchatedit).SelIndex = 0;
  form.keyhandled = 1;
  return true;
}

// A typed key in a network game opens the chat line (Enter also closes an open one).
void chatline(framework::TTSRApplication& form, int32_t key) {
  const bool net = controller::host().isnetgame();
  if (net && chathost.phase() <= NETBEFOREGAME) return;
  const bool shown = chatshown(form);
  bool open = !shown || (key == KEYSPACE && !shown);
  if (framework::gamemode != 1 && !shown) open = false;
  if (key == KEYENTER && !enterforfocus(form)) open = true;
  if (!net || chathost.phase() != NETPLAYING || !open) return;
  if (!shown) {
    openchatinput(form);
    form.keyhandled = 1;
  } else {
    closechatinput(form);
  }
}

// Escape closes the chat line, else opens the game menu through the toolbar's menu button during a
// game, and outside a game ends the program from the main menu (through the close query).
void escape(framework::TTSRApplication& form) {
  auto* app = dynamic_cast<Tglapp*>(&form);
  if (app && exitdialogescape(*app)) return;
  if (framework::gamemode == 1) {
    if (chatshown(form)) closechatinput(form);
    else if (app) routedialogevent(*app, di_toolbar, TB_MENU);
  } else if (form.curdialog == di_mainmenu && di_mainmenu != 0) {
    form.closeapp();
  }
}

void chatkeys(framework::TTSRApplication& form, int32_t key) {
  if (roommessage(form, key)) return;
  if (key == KEYENTER && chatshown(form)) sendchatinput(form);
  else if (ischatkey(key)) chatline(form, key);
  else if (key == KEYESCAPE) escape(form);
}

// The developers' "+": the running game starts again as a new match.
void restartgame(framework::TTSRApplication& form) {
  auto* app = dynamic_cast<Tglapp*>(&form);
  if (!app || !cg || framework::gamemode == 0) return;
  leavegame();
  leavetomenus(*app, false);
  cardtable::flyingcards();
  for (int32_t d : {di_gamemenue, di_mainmenu})
    if (d > 0) form.hidedialog(d);
  cg->setgamemode(1);
  cg->startgame(cg->gametype, false);
}

// The developers' switches: the table's debug view, debug mode, and the computer playing the local
// seat (which needs the debug mode while it plays). The last two take the environment's debug
// timings; each answers with a click.
void typedcodes(framework::TTSRApplication& form, const std::string& buffer) {
  constexpr int32_t SWITCHSOUND = 2;
  const TTypedCode code = typedcode(buffer, form.debugmode != 0).code;
  if (code == TTypedCode::debugdraw) {
    int32_t& view = form.appopt.debugview;
    view = view != 0 ? 0 : 1;
    if (soundcontainer) soundcontainer->effect(SWITCHSOUND, 0, 0);
    return;
  }
  if (code != TTypedCode::debugmode && code != TTypedCode::autoplay) return;
  if (code == TTypedCode::autoplay) controller::stepsettings().autoplay = !controller::stepsettings().autoplay;
  form.debugmode = form.debugmode ? 0 : 1;
  loadenv(form, false, false);
  if (soundcontainer) soundcontainer->effect(SWITCHSOUND, 0, 0);
}

} // namespace

void specialkey13(Tglapp& form, int32_t, int32_t) {
  const int32_t d = form.curdialog;
  if (d <= 0 || (d != di_internetspiel && d != di_netzspiele)) return;
  int32_t list = 0;
  for (int32_t e = 1; e <= form.dialog(d).count && list == 0; ++e)
    if (form.element(d, e).kind == framework::ekList) list = e;
  if (list == 0) return;
  // Enter stands for a double click on the list: the click before it was just now, on the same list.
  form.lastclick = {platform::gettickcount(), d, list};
  form.raiseevent(d, list);
}

void keydown(framework::TTSRApplication& form, int32_t key) {
  static TKeyBuffer buffer;
  if (cg) cg->lastpointerkey = 0;
  chatkeys(form, key);
  if (key <= 0 || key > 255) return;
  buffer.add(char(key));
  typedcodes(form, buffer.text());
  if (key == KEYF1 && di_toolbar > 0 && form.isvisible(di_toolbar, TB_HELP)) showinnerhelp(form);
  if (!form.debugmode) return;
  if (key == KEYPLUS) restartgame(form);
  if (key == KEYSLASH) dotestsave(form, true);
}

} // namespace shell
