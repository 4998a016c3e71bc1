/*
 * Answers the clicks in the network dialogs, from the menu over hosting or joining to the game
 * room. registernetcommands ties a handler to each dialog, and the handlers mostly tell elements
 * apart by number. Hosting runs from einleitenclick into startNetSession; joining runs from
 * teilnehmenclick into joinbyaddress, or with no host typed through a search whose result
 * spieleclick hands back to the join dialog. Both starts set the own name, game and seats in the
 * shared session before they create it.
 */
#include "shell/netcommands.h"

#include "net/netglue.h"
#include "net/netrules.h"
#include "net/netsession.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/internetplay.h"
#include "shell/lansearch.h"
#include "shell/netevents.h"
#include "shell/netsetup.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;

namespace {

constexpr int32_t BACK = 2;
constexpr int32_t NM_EINLEITEN = 3, NM_TEILNEHMEN = 4;
constexpr int32_t EI_NAME = 4, EI_BACK = 5, EI_OK = 6;
constexpr int32_t TN_HOST = 4, TN_CONNECT = 5;
constexpr int32_t NW_ABBRUCH = 2, NW_START = 3;
constexpr uint32_t STARTCOUNTDOWNMS = 3000;
constexpr size_t GAMENAMECHARS = 32, PLAYERNAMECHARS = 32;
constexpr int32_t MSG_NOTOPENED = 38;

bool shown(Tglapp& form, int32_t d) { return d > 0 && form.dialog(d).visible; }

void setstatus(Tglapp& form, const std::string& text) {
  if (const int32_t e = statuselement(form)) form.settext(di_netzteilnehmen, e, 0, text);
}

// What every machine of a session tells the others about itself.
void takeownsettings(Tglapp& form) {
  net::TNetz& s = net::netz();
  s.ownname = form.gettext(di_netzwerkspiel, i_netname).substr(0, PLAYERNAMECHARS);
  s.gameid = net::gameId(cardtable::TGameType(edition));
}

void netmenuclick(Tglapp& form, int32_t e) {
  if (e == BACK) form.closedialog(di_netzmenue);
  else if (e == NM_TEILNEHMEN) {
    setstatus(form, "");
    form.opendialog(di_netzteilnehmen);
  } else if (e == NM_EINLEITEN) {
    form.settext(di_netzeinleiten, EI_NAME, 0, form.gettext(di_netzwerkspiel, i_netname).substr(0, 21));
    form.opendialog(di_netzeinleiten);
  }
}

void einleitenclick(Tglapp& form, int32_t e) {
  if (lobbyeinleitenclick(form, e)) return; // the lobby's welcome, or leaving the own lobby game
  if (e == EI_BACK) form.closedialog(di_netzeinleiten);
  else if (e == EI_OK) {
    form.closedialog(di_netzeinleiten);
    // The dialog is closed already, but startNetSession still reads the game's name from its edit
    // field.
    if (!startNetSession(form)) {
      form.msgboxid(MSG_NOTOPENED);
      lobbyhostfailed(form);
    }
  }
}

// The games the last search of the local network found, with their hosts.
net::TFoundGames& foundgames() {
  static net::TFoundGames found;
  return found;
}

// No host typed: the games of the local network, to choose from in "Spiele im Netzwerk".
void searchgames(Tglapp& form) {
  setstatus(form, form.getfragment("f_netzscan"));
  // Kept beyond this call, because spieleclick later turns the chosen row into a host with the
  // same list.
  foundgames() = searchlan(setupgame(), net::isnetgame());
  if (!showfoundgames(form, foundgames())) return setstatus(form, form.getfragment("f_keinnetzspiel"));
  setstatus(form, "");
  form.opendialog(di_netzspiele);
}

void teilnehmenclick(Tglapp& form, int32_t e) {
  if (e == BACK) form.closedialog(di_netzteilnehmen);
  else if (e == TN_CONNECT) {
    form.setchecked(di_netzwerkspiel, i_netready, 0);
    std::string host = form.gettext(di_netzteilnehmen, TN_HOST);
    // A leading space marks a host that spieleclick filled in. The field is emptied so that the
    // next click searches anew, while the copy goes on without its spaces; spaces alone lead to
    // the search too.
    if (!host.empty() && host.front() == ' ') form.settext(di_netzteilnehmen, TN_HOST, 0, ""); // a found game's host
    while (!host.empty() && host.front() == ' ') host.erase(0, 1);
    if (host.empty()) searchgames(form);
    else joinbyaddress(form, host);
  }
}

void spieleclick(Tglapp& form, int32_t e) {
  if (e == elementcaptioned(form, di_netzspiele, "!Abbruch")) {
    form.closedialog(di_netzspiele);
    setstatus(form, "");
  } else if (e == elementcaptioned(form, di_netzspiele, "!Teilnehmen")) {
    const std::string host = chosenhost(form, foundgames());
    form.closedialog(di_netzspiele);
    if (host.empty()) return;
    form.settext(di_netzteilnehmen, TN_HOST, 0, " " + host);
    form.elementclick(di_netzteilnehmen, TN_CONNECT);
  }
}

void leavetable(Tglapp& form) {
  net::TNetz& s = net::netz();
  // While the countdown runs, the first click stops it and keeps the room; the next one leaves.
  // netEvent reads a countdown of 1 as stop and a greater value as a length in milliseconds.
  if (s.countdown) {
    s.countdown = false;
    s.send_gamestart(1);
    return;
  }
  s.closing = true;
  if (s.host) s.h_close();
  else if (s.client) s.c_close();
  s.closing = false;
  s.phase = net::spNone;
  setstatus(form, "");
  // The close may have raised evClosed, whose handler can close the room itself, so the room is
  // tested first.
  if (shown(form, di_netzwerkspiel)) form.closedialog(di_netzwerkspiel);
}

void sendchatedit(Tglapp& form) {
  const std::string text = form.gettext(di_netzwerkspiel, i_netchatedit);
  form.settext(di_netzwerkspiel, i_netchatedit, 0, "");
  if (!text.empty()) net::netz().send_chat(text);
}

void roomclick(Tglapp& form, int32_t e) {
  net::TNetz& s = net::netz();
  if (e == NW_ABBRUCH) return leavetable(form);
  if (e == NW_START) {
    if (s.is_chef() && !s.countdown && s.start_countdown(1, STARTCOUNTDOWNMS)) s.send_gamestart(int32_t(STARTCOUNTDOWNMS));
    return;
  }
  if (e == i_netsend) return sendchatedit(form);
  // The remove buttons have consecutive numbers, so i_netremove1 + 2 removes seat 3. A click that
  // fails the tests for chef and own seat falls through to the refresh below.
  for (int32_t k = 1; k <= NETSEATS; ++k)
    if (i_netremove1 > 0 && e == i_netremove1 + k - 1 && s.is_chef() && k != s.own) {
      s.kick(k);
      form.setvisible(di_netzwerkspiel, e, 0);
      return;
    }
  // The ready box, the seat and rule selectors, every other element: the room anew, then the own
  // state (and the chef's rules) to the others.
  refreshSetupDialog(form, false, false);
  if (!s.insession()) return; // the refresh left the room
  if (s.is_chef()) s.send_spielinfo();
  s.send_playerinfo(false, 0);
}

} // namespace

void opennetmenu(Tglapp& form) {
  if (di_netzmenue > 0) form.opendialog(di_netzmenue);
}

bool startNetSession(Tglapp& form) {
  net::TNetz& s = net::netz();
  takeownsettings(form);
  form.setchecked(di_netzwerkspiel, i_netready, 0);
  setsetupname(form, form.gettext(di_netzeinleiten, EI_NAME).substr(0, GAMENAMECHARS));
  s.open_seats();
  if (!s.h_create(1, false)) return false;
  s.stop_timelimit();
  s.countdown = false;
  // The event opens the room and must come first, because refreshSetupDialog does nothing while
  // the room is hidden. The refresh after it passes ashost, which sets the seat selectors to free
  // and the levels to normal.
  netEvent(form, net::evJoined, "");
  refreshSetupDialog(form, true, true);
  s.send_playerinfo(false, 0);
  // opensetup has put the general network title here; the game's own name replaces it.
  if (di_netzwerkspiel > 0) form.dialog(di_netzwerkspiel).name = setupname();
  return true;
}

bool joinbyaddress(Tglapp& form, const std::string& host) {
  net::TNetz& s = net::netz();
  takeownsettings(form);
  form.setchecked(di_netzwerkspiel, i_netready, 0);
  setstatus(form, form.getfragment("f_verbindunghs") + host + "..");
  setsetupname(form, ""); // the host's game name comes with its rules
  // No seat is held yet; with 0 the refresh writes no own entry into the slots.
  s.own = 0;
  s.open_seats();
  if (s.c_create(0, host, false)) return true; // the session keeps the game port
  s.show_error(net::neUnreachable);
  return false;
}

void registernetcommands(Tglapp&) {
  const auto on = [](int32_t d, void (*h)(Tglapp&, int32_t)) {
    // The dialog number is copied at this call, so the dialogs must be made before; one without a
    // positive number gets no handler.
    if (d > 0) registerdialoghandler(d, [h](Tglapp& f, int32_t e) { h(f, e); });
  };
  on(di_netzmenue, netmenuclick);
  on(di_netzeinleiten, einleitenclick);
  on(di_netzteilnehmen, teilnehmenclick);
  on(di_netzspiele, spieleclick);
  on(di_netzwerkspiel, roomclick);
  registerlobbycommands();
}

} // namespace shell
