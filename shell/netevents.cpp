#include "shell/netevents.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "cardtable/plates.h"
#include "controller/central.h"
#include "net/discovery.h"
#include "net/netclock.h"
#include "net/netglue.h"
#include "net/netsession.h"
#include "platform/forms.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/internetplay.h"
#include "shell/menucommands.h"
#include "shell/netsetup.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;

namespace {

constexpr float CHATBREAK = 26.84f, CHATWIDTH = 24.6928f;
constexpr int32_t MSG_CONNECTIONLOST = 32, MSG_CHECKSUM = 29;
constexpr uint8_t NOMODAL = 1;
constexpr int32_t CHATROWHEIGHT = 20;
constexpr int32_t STARTBUTTON = 3; // "Start" of the game room
constexpr int32_t TENTHMS = 100, TIMEUP = 100, DEALOVER = 5, LISTBUTTON = 2;
constexpr size_t OWNNAMECHARS = 32;

Tglapp* theform() { return dynamic_cast<Tglapp*>(platform::Application.mainform); }

struct TErrorText {
  int32_t code;
  const char* key;
  bool statusline; // shown in the join dialog's status line, not in a box
};
const TErrorText ERRORTEXTS[] = {
    {net::neHostLost, "f_1", false},          {net::neNoSeat, "f_2", true},
    {net::neRefused, "f_3", false},           {net::neRunning, "f_4", true},
    {net::neLost, "f_5", false},              {net::neErsatzUnreachable, "f_6", false},
    {net::neKicked, "f_7", false},            {net::neQueueFull, "f_8", false},
    {net::neUnreachable, "f_101", true},      {net::neNeverJoined, "f_102", true},
    {net::neErsatzListen, "f_103", true},
};

bool shown(Tglapp& form, int32_t d) { return d > 0 && form.dialog(d).visible; }

// The boxes wait for the frame: a box runs frames of its own, which must not happen inside the
// session's handlers. One box at a time; what comes while many wait goes to the log only.
struct TBox {
  std::string text, title;
};
std::deque<TBox> boxes;
bool boxshowing = false;
constexpr size_t BOXESWAITING = 4;

void queuebox(const std::string& text, const std::string& title) {
  if (boxes.size() >= BOXESWAITING) return net::netz().log("box left out: " + text);
  boxes.push_back({text, title});
}
void box(Tglapp& form, const std::string& text) { queuebox(text, netTitle(form)); }
void message(Tglapp& form, int32_t id) {
  const TTSRMessage m = form.getmessage(id);
  queuebox(m.text, m.title);
}

void nextbox(Tglapp& form) {
  if (boxshowing || boxes.empty()) return;
  const TBox b = boxes.front();
  boxes.pop_front();
  boxshowing = true;
  form.msgbox(b.text, b.title, 0, "", 0, NOMODAL);
  boxshowing = false;
  net::netz().noticeopen = false; // the next notice may show
}

// A voice of the own kind: 1..3 for the first gender entry, else 4..6.
void randomNetVoice(Tglapp& form) {
  int32_t g = 1;
  if (di_netzwerkspiel > 0 && i_netgender > 0) form.gettopindex(di_netzwerkspiel, i_netgender, g);
  net::netz().ownvoice = int8_t((g == 1 ? 1 : 4) + std::rand() % 3);
}

void opensetup(Tglapp& form) {
  if (di_netzwerkspiel <= 0) return;
  form.dialog(di_netzwerkspiel).name = netTitle(form).substr(0, 100);
  if (shown(form, di_netzteilnehmen)) form.closedialog(di_netzteilnehmen);
  if (!shown(form, di_netzwerkspiel)) form.opendialog(di_netzwerkspiel);
}

void closesetup(Tglapp& form) {
  if (shown(form, di_netzwerkspiel)) form.closedialog(di_netzwerkspiel);
}

// The network match begins on this machine: the chef tells the others first.
void startnetmatch(Tglapp& form) {
  net::TNetz& s = net::netz();
  s.countdown = false;
  closesetup(form);
  closeLobby(form, 3); // the lobby's list loses the game
  // The menus the way to the room went through give the table free.
  for (int32_t d : {di_netzspiele, di_netzteilnehmen, di_netzeinleiten, di_netzmenue})
    if (shown(form, d)) form.closedialog(d);
  if (s.side.udpstop) s.side.udpstop(); // the game is no longer open to the LAN search
  if (s.host) s.send_gamestart(0);
  gamemode = 1;
  net::startNetGame(edition);
}

// Each frame: the move time limit of a remote seat starts when its player's note is there, and a
// name typed in the game room goes to the others.
void everyframe(Tglapp& form) {
  net::TNetz& s = net::netz();
  int32_t seat = 0, tenths = 0;
  if (cg && s.has_timenote() && cg->gs.akspieler != 1 && cg->gs.inputstate == controller::isAwaiting &&
      s.pop_timenote(seat, tenths)) {
    if (seat == cg->gs.akspieler) s.start_timelimit(tenths * TENTHMS);
    else s.add_timenote(seat, tenths); // another seat's: its turn comes later
  }
  if (s.phase != net::spSetup || !shown(form, di_netzwerkspiel) || form.focusdialog != di_netzwerkspiel ||
      form.focuselement != i_netname || i_netname <= 0)
    return;
  const std::string name = form.gettext(di_netzwerkspiel, i_netname).substr(0, OWNNAMECHARS);
  if (name == s.ownname) return;
  s.ownname = name;
  if (s.own >= 1 && s.own <= net::PLAYERS) s.slots[size_t(s.own)].name = net::TNetz::clean_name(name).substr(0, net::SLOTNAMECHARS);
  refreshSetupDialog(form, false, false);
  s.send_playerinfo(false, 0);
}

// A move time-limit warning: while the deal's result is shown, the list's button shows the time
// left, and once it is up the list goes on by itself.
void timewarning(Tglapp& form, int32_t warning) {
  net::TNetz& s = net::netz();
  s.timewarning = warning;
  const bool dealover = gamemode != 1 || (cg && cg->gs.phase == DEALOVER);
  if (!dealover || !shown(form, di_spielliste)) return;
  if (form.gettext(di_spielliste, LISTBUTTON) == form.getfragment("f_dialog_ende")) return; // the match is over
  if (warning == TIMEUP) return form.elementclick(di_spielliste, LISTBUTTON);
  const int32_t left = std::clamp(int32_t(std::lround(s.time_left() * 100)), 0, 100);
  form.settext(di_spielliste, LISTBUTTON, 0, cardtable::timerpietext(left) + " " + form.getfragment("f_weiter3"));
}

void connectionlost(Tglapp& form) {
  if (gamemode == 0) return;
  net::TNetz& s = net::netz();
  s.connectionlost = true;
  net::netDropAll();
  if (net::isnetgame()) s.gameover = true;
  message(form, MSG_CONNECTIONLOST);
}

// The network game is over on this machine: back to the menus with the reason.
void endofnetgame(Tglapp& form, const std::string& why) {
  closesetup(form);
  leavetomenus(form, true);
  if (why == "checksum") message(form, MSG_CHECKSUM);
  else if (!why.empty()) box(form, why);
}

} // namespace

int32_t statuselement(Tglapp& form) {
  if (di_netzteilnehmen <= 0) return 0;
  for (int32_t e = form.dialog(di_netzteilnehmen).count; e >= 1; --e)
    if (form.element(di_netzteilnehmen, e).kind == ekLabel) return e;
  return 0;
}

std::string netTitle(Tglapp& form) {
  return form.getfragment(cg && cg->modebytes[2] ? "f_internetspiel" : "f_netzwerkspiel");
}

void shownetError(Tglapp& form, int32_t code) {
  const auto t = std::find_if(std::begin(ERRORTEXTS), std::end(ERRORTEXTS),
                              [code](const TErrorText& x) { return x.code == code; });
  if (t == std::end(ERRORTEXTS)) return;
  const std::string text = form.getfragment(t->key);
  if (!t->statusline) return box(form, text);
  if (lobbyjoinfailed()) return; // a join through the lobby says so in its own box
  const int32_t e = statuselement(form);
  if (e <= 0) return;
  // A join that never came through says so only when nothing else is shown yet.
  if (code == net::neNeverJoined && !form.gettext(di_netzteilnehmen, e).empty()) return;
  form.settext(di_netzteilnehmen, e, 0, text);
}

void netNotice(Tglapp& form, const std::string& text, const std::string& title) {
  queuebox(text, title.empty() ? netTitle(form) : title);
}

std::vector<std::string> chatrows(const std::string& text, const std::function<float(char)>& width) {
  float sum = 0;
  size_t brk = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    sum += width(text[i]);
    if (text[i] == ' ' || sum > CHATBREAK) brk = i;
    if (sum <= CHATWIDTH) continue;
    const size_t at = brk == std::string::npos ? i : brk;
    std::string second = text.substr(at + (text[at] == ' ' ? 1 : 0));
    auto wide = [&](const std::string& r) {
      float w = 0;
      for (char c : r) w += width(c);
      return w > CHATWIDTH;
    };
    while (second.size() > 3 && wide(second)) second = second.substr(0, second.size() - 3) + "..";
    return {text.substr(0, at), second};
  }
  return {text};
}

void showChatLine(Tglapp& form, const std::string& text) {
  if (di_netzwerkspiel <= 0 || i_netchatlist <= 0) return;
  const auto width = [&form](char c) { return form.textwidth(std::string(1, c), false); };
  const int32_t kept = form.createin;
  form.setcreatein(di_netzwerkspiel);
  for (const std::string& row : chatrows(text, width)) form.addstring(i_netchatlist, net::TNetz::clean_name(row), 0);
  form.createin = kept;
  TTSRElement& el = form.element(di_netzwerkspiel, i_netchatlist);
  const int32_t visible = std::max(1, el.height / CHATROWHEIGHT);
  el.TopIndex = int16_t(std::max(0, el.stringcount - visible));
}

void netEvent(Tglapp& form, int32_t kind, const std::string& text) {
  net::TNetz& s = net::netz();
  switch (kind) {
  case net::evJoined:
    if (s.phase >= net::spRunning) return;
    s.stop_timelimit();
    s.countdown = false;
    randomNetVoice(form);
    opensetup(form);
    refreshSetupDialog(form, true, false); // the host's rules follow
    s.send_playerinfo(false, 0);
    return;
  case net::evRefresh:
    if (s.phase == net::spSetup) refreshSetupDialog(form, false, false);
    return;
  case net::evClosed:
    // The session clears its own flags and phase: its close paths go on after this event.
    if (s.phase <= net::spSetup) closesetup(form);
    lobbysessionclosed();
    return;
  case net::evGameStart: return startnetmatch(form);
  case net::evCountdown: {
    const int32_t n = std::atoi(text.c_str());
    if (n == 1) s.countdown = false;
    else if (n > 1) s.start_countdown(1, uint32_t(n));
    return;
  }
  case net::evGameLost: return endofnetgame(form, "");
  case net::evConnectionProblem: return connectionlost(form);
  case net::evClients: return everyframe(form);
  case net::evTimeWarning: return timewarning(form, std::atoi(text.c_str()));
  default: return; // the deck (11) is taken by the game side itself
  }
}

void showStartCountdown(Tglapp& form, int32_t seconds) {
  if (di_netzwerkspiel <= 0 || i_netinfo <= 0) return;
  const bool counting = seconds >= 0;
  const std::string text =
      counting ? form.getfragment("f_gamestarts") + std::to_string(seconds) + form.getfragment("f_sek") : "";
  if (form.gettext(di_netzwerkspiel, i_netinfo) != text) form.settext(di_netzwerkspiel, i_netinfo, 0, text);
  form.setvisible(di_netzwerkspiel, i_netinfo, counting ? 1 : 0);
  form.setenabled(di_netzwerkspiel, i_netready, counting ? 0 : 1);
  form.setenabled(di_netzwerkspiel, i_netname, counting ? 0 : 1);
  const net::TNetz& s = net::netz();
  const int32_t start = STARTBUTTON;
  form.setvisible(di_netzwerkspiel, start, s.is_chef() && !counting ? 1 : 0);
  form.setenabled(di_netzwerkspiel, start, setupstartallowed(form) ? 1 : 0);
}

void netuiframe(Tglapp& form) {
  net::TNetz& s = net::netz();
  if (s.phase == net::spSetup && shown(form, di_netzwerkspiel)) {
    const int32_t left = int32_t(s.countdownlength) - int32_t(net::nettick() - s.countdownstart);
    showStartCountdown(form, s.countdown ? std::max(0, (left + 999) / 1000) : -1);
  }
  net::udpPumpResponder();
  nextbox(form);
}

void connectnetevents() {
  net::TNetGameSide& side = net::netz().side;
  side.event = [](int32_t kind, const std::string& text) {
    if (Tglapp* f = theform()) netEvent(*f, kind, text);
  };
  side.error = [](int32_t code) {
    if (Tglapp* f = theform()) shownetError(*f, code);
  };
  side.notice = [](const std::string& text, const std::string& title) {
    if (Tglapp* f = theform()) netNotice(*f, text, title);
  };
  side.chatline = [](const std::string& line) {
    if (Tglapp* f = theform()) showChatLine(*f, line);
  };
  side.log = [](const std::string& line) {
    if (Tglapp* f = theform()) f->logmessage("net: " + line);
  };
  net::netz().startgame = [] {
    if (Tglapp* f = theform()) startnetmatch(*f);
  };
  net::netui().endgame = [](const std::string& why) {
    if (Tglapp* f = theform()) endofnetgame(*f, why);
  };
}

} // namespace shell
