/*
 * Runs play through the internet lobby: connecting, the welcome, the room list, a room's games,
 * and joining or creating one. The client's state decides what a click means, so buttons, "back"
 * and refresh each look at it first. Requests run frames while they wait, and acting keeps clicks
 * and lobbyframe from starting a second action meanwhile. Session events that arrive at an awkward
 * moment only set joinfailed or roomclosed, and lobbyframe acts on them once the client is idle. A
 * request that fails after the welcome usually ends in lobbylost, which closes the lobby and
 * leaves the menus.
 */
#include "shell/internetplay.h"

#include <algorithm>
#include <memory>

#include "controller/central.h"
#include "net/lobbyclient.h"
#include "net/netrules.h"
#include "net/netsession.h"
#include "net/probe.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/ticks.h"
#include "shell/credits.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/gamenames.h"
#include "shell/helpviews.h"
#include "shell/netcommands.h"
#include "shell/netevents.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;
using net::TLobbyClient;
using net::TLobbyState;

namespace {

// "Internetspiel"
constexpr int32_t LB_TITLE = 1, LB_BACK = 2, LB_TEXT = 3, LB_LIST = 4, LB_BUTTON1 = 8, LB_BUTTON2 = 9, LB_BUTTON3 = 10;
// "Netzwerkspiel einleiten" as the welcome
constexpr int32_t EI_TITLE = 1, EI_LABEL = 2, EI_HINT = 3, EI_NAME = 4, EI_BACK = 5, EI_OK = 6, EI_VOICE = 7,
                  EI_PRIVATE = 9, EI_KEYLABEL = 10, EI_KEY = 11, EI_INFO = 12;
constexpr int32_t NM_EINLEITEN = 3;
constexpr int32_t IN_TITLE = 1, IN_TEXT = 2; // the progress panel
constexpr int32_t MSG_JOINFAILED = 27, MSG_NOSERVER = 28, MSG_BANNED = 39, MSG_INFO = 33;
constexpr int32_t YESNO = 4, BOXYES = 6; // a box of "Ja" and "Nein", and what "Ja" answers
constexpr size_t PLAYERNAMECHARS = 20, SESSIONNAMECHARS = 32, GAMEIDCHARS = 5, TITLECHARS = 32;
constexpr size_t BOXTEXTCHARS = 300, WELCOMECHARS = 200, ROWCHARS = 80;
constexpr int32_t PUMPEDFRAMES = 1;
constexpr int FREEWAITMS = 1000, FREESTEPMS = 10;
// The literal is split because a hex escape takes every hex digit that follows: written in one
// piece, the "0" would become part of the escape.
const char* const COLOUR0 = "\x19" "0";

// Made at the first openinternetplay and kept through disconnects until freelobby, so each entry
// point has to allow for null.
std::unique_ptr<TLobbyClient> client;
bool acting = false;    // a lobby action runs; its requests run frames, in which clicks are not the lobby's
bool welcoming = false; // "Netzwerkspiel einleiten" shows the welcome
bool joining = false;   // a join through the lobby waits for the host
bool joinfailed = false; // the session said the join failed: message 27 at the next frame
bool roomclosed = false; // the game room closed: the lobby goes back a level at the next frame
std::string hintcaption, labelcaption, titlecaption; // "Netzwerkspiel einleiten" as built

// Holds acting for the length of a scope, early returns included. It does not nest: the end of an
// inner one would clear the flag for the outer one too, so entry points test acting before they
// make one.
struct TActing {
  TActing() { acting = true; }
  ~TActing() { acting = false; }
};

Tglapp* theform() { return dynamic_cast<Tglapp*>(platform::Application.mainform); }
bool shown(Tglapp& form, int32_t d) { return d > 0 && form.dialog(d).visible; }
std::string text(Tglapp& form, const char* key) { return form.getfragment(key); }

void progress(Tglapp& form, const std::string& what) {
  const int32_t d = di_internetinfo;
  if (d <= 0 || what.empty()) return;
  form.settext(d, IN_TITLE, 0, COLOUR0 + text(form, "f_internetspiel"));
  form.settext(d, IN_TEXT, 0, what);
  form.setdialogvisible(d, 1);
}
void progressclose(Tglapp& form) {
  if (di_internetinfo > 0) form.setdialogvisible(di_internetinfo, 0);
}

void closelobbydialog(Tglapp& form) {
  progressclose(form);
  if (shown(form, di_internetspiel)) form.closedialog(di_internetspiel);
}

std::unique_ptr<TLobbyClient> makeclient(Tglapp& form) {
  net::TLobbyConfig c;
  c.serverlist = net::lobbyServerListAddress(platform::regreadvalue("Serverlist"));
  c.commandline = form.firstarg();
  c.counturl = counturl(50000 + productnumber);
  c.local.language = form.texts.languageindex;
  c.local.gameid = gamecodes[edition].substr(0, GAMEIDCHARS);
  c.name = net::netz().ownname;
  // The form is looked up at each call instead of being captured, and no frame runs once it is
  // quitting.
  c.pump = [] {
    for (int i = 0; i < PUMPEDFRAMES; ++i)
      if (Tglapp* f = theform(); f && !f->isquitting()) f->doframe(1);
  };
  return std::make_unique<TLobbyClient>(std::move(c));
}

void logfailure(Tglapp& form) { form.logmessage("lobby: " + client->failuretext()); }

// A server's notice: plain text in a box of its own.
void noticebox(Tglapp& form, const std::string& what) {
  form.msgbox(lobbyplaintext(what, BOXTEXTCHARS), text(form, "f_internetspiel"), 0, "", 0, 0);
}

// Called while openinternetplay still holds acting, so lobby clicks are ignored as long as a box
// is open.
void connectfailed(Tglapp& form) {
  logfailure(form);
  switch (client->failure()) {
  case net::lfBanned:
    if (form.msgboxid(MSG_BANNED) == BOXYES && di_hilfe > 0) {
      buildhelp(form, "eula");
      form.opendialog(di_hilfe);
    }
    return;
  case net::lfServerNotice: return noticebox(form, client->failuretext());
  case net::lfNotice:
    // Only server type 20 with a web address leads to the question; any other notice just shows
    // the server's title.
    if (client->servertype() != 20 || client->webaddress().empty()) return noticebox(form, client->servertitle());
    // The program closes for the server's web page, once the player agrees.
    if (form.msgbox(lobbyplaintext(client->servertitle(), BOXTEXTCHARS), text(form, "f_internetspiel"), YESNO, "", 0, 0) ==
            BOXYES &&
        client->openwebaddress()) {
      form.quitconfirmed = 1;
      form.closeapp();
    }
    return;
  default: form.msgboxid(MSG_NOSERVER); return;
  }
}

// A lobby action failed after the welcome: the player is told, the lobby closes, the menus stay.
void lobbylost(Tglapp& form) {
  // The failure is logged before the disconnect, so the log does not depend on what disconnecting
  // leaves of it. The client object stays and serves the next openinternetplay.
  logfailure(form);
  welcoming = joining = false;
  client->disconnect();
  closelobbydialog(form);
  form.msgbox(text(form, "f_lobbyfehler"), text(form, "f_internetspiel"), 0, "", 0, 0);
}

// ---- the welcome in "Netzwerkspiel einleiten"

void loginelements(Tglapp& form, bool show) {
  for (int32_t e : {EI_VOICE, EI_VOICE + 1, EI_PRIVATE, EI_KEYLABEL, EI_KEY, EI_INFO}) form.setvisible(di_netzeinleiten, e, show);
}

// Hands "Netzwerkspiel einleiten" back to its ordinary use: the captions that openwelcome saved
// return and the lobby's own elements are hidden. It needs an earlier openwelcome, as the saved
// captions are empty until then.
void endwelcome(Tglapp& form) {
  welcoming = false;
  const int32_t d = di_netzeinleiten;
  if (shown(form, d)) form.closedialog(d);
  form.settext(d, EI_TITLE, 0, titlecaption);
  form.settext(d, EI_LABEL, 0, labelcaption);
  form.settext(d, EI_HINT, 0, hintcaption);
  loginelements(form, false);
}

std::string welcometext(Tglapp& form) {
  // The server's texts are filtered before they are joined, so their own line ends become spaces
  // and the returns added here are the ones that break the lines.
  std::string t = text(form, "f_willkommen") + lobbyplaintext(client->servertitle(), TITLECHARS) + "\".";
  const std::string more = lobbyplaintext(client->state2(), WELCOMECHARS);
  if (!more.empty()) t += " \r" + more;
  return t + "\r" + text(form, "f_spielernamen");
}

void openwelcome(Tglapp& form) {
  const int32_t d = di_netzeinleiten;
  if (d <= 0) return;
  if (!welcoming) {
    titlecaption = form.gettext(d, EI_TITLE);
    labelcaption = form.gettext(d, EI_LABEL);
    hintcaption = form.gettext(d, EI_HINT);
  }
  welcoming = true;
  form.settext(d, EI_TITLE, 0, text(form, "f_internetspiel"));
  form.settext(d, EI_HINT, 0, welcometext(form));
  form.settext(d, EI_LABEL, 0, "Name:");
  // The field starts with the name from the network play dialog; confirmwelcome writes the
  // player's choice back there.
  form.settext(d, EI_NAME, 0, form.gettext(di_netzwerkspiel, i_netname).substr(0, PLAYERNAMECHARS));
  loginelements(form, true);
  form.opendialog(d);
}

// ---- the rooms and games in "Internetspiel"

void button(Tglapp& form, int32_t e, const char* key, bool enabled = true) {
  const int32_t d = di_internetspiel;
  form.settext(d, e, 0, text(form, key));
  form.setvisible(d, e, 1);
  form.setenabled(d, e, enabled ? 1 : 0);
}

// The selection is kept by position, not by content: with row 5 chosen and 3 rows left, row 3 is
// chosen. Rows count from 1, and an empty list gets 0.
void fillrows(Tglapp& form, const std::vector<std::string>& rows, bool reset) {
  const int32_t d = di_internetspiel;
  int32_t sel = 1;
  form.getselindex(d, LB_LIST, sel);
  // addstring takes only an element, so the dialog it fills is set through createin. The former
  // target is put back for whoever was using it.
  const int32_t kept = form.createin;
  form.clearlist(d, LB_LIST, 1);
  form.setcreatein(d);
  for (const std::string& r : rows) form.addstring(LB_LIST, r, 0);
  form.createin = kept;
  TTSRElement& el = form.element(d, LB_LIST);
  el.SelIndex = int16_t(rows.empty() ? 0 : reset ? 1 : std::clamp<int32_t>(sel, 1, int32_t(rows.size())));
  if (reset) el.TopIndex = 0;
}

void opened(Tglapp& form, const std::string& title, const char* hint) {
  const int32_t d = di_internetspiel;
  form.settext(d, LB_TITLE, 0, title);
  form.settext(d, LB_TEXT, 0, text(form, hint));
  // An open dialog is only filled again, so a refresh does not open it a second time.
  if (!shown(form, d)) form.opendialog(d);
}

void showrooms(Tglapp& form, bool reset) {
  const int32_t d = di_internetspiel;
  if (d <= 0) return;
  std::vector<std::string> rows;
  for (const net::TLobbyEntry& r : client->rooms().entries) rows.push_back(lobbyroomrow(r.name, r.text, r.extra));
  fillrows(form, rows, reset);
  button(form, LB_BUTTON1, "f_raumbetreten", !rows.empty());
  // A game can be created only inside a room, so the second button stays hidden here; showgames
  // brings it back.
  form.setvisible(d, LB_BUTTON2, 0);
  button(form, LB_BUTTON3, "f_aktualisieren");
  opened(form, text(form, "f_raeume") + lobbyplaintext(client->servertitle(), TITLECHARS) + ":", "f_raumhinweis");
}

// How long the probe waits for each listed host: less the more there are.
uint32_t probems(size_t games) {
  // The steps by list length: 3 games give 1800, 4 give 1600, 8 give 1400, and 16 or more give
  // 1000.
  return games <= 3 ? 1800 : games <= 6 ? 1600 : games <= 10 ? 1400 : games <= 15 ? 1200 : 1000;
}

// Each listed game is a host's address: the probe asks each host what it sets up.
std::vector<std::string> gamerows(Tglapp& form) {
  // The rows follow the order of the client's entries, not that of the answers. joingame relies on
  // this when it turns row n into entry n - 1, so a silent host keeps its row and gets the text
  // for a bad connection.
  const auto& games = client->games().entries;
  std::vector<std::string> hosts, rows;
  for (const net::TLobbyEntry& g : games) hosts.push_back(g.name);
  net::TFoundGames found;
  if (!hosts.empty()) {
    progress(form, text(form, "f_spiellist"));
    net::probeHosts(cardtable::TGameType(edition), found, hosts, probems(hosts.size()), net::netz().port);
    progressclose(form);
  }
  for (const std::string& h : hosts) {
    const auto at = std::find(found.addresses.begin(), found.addresses.end(), h);
    // An answer is found by its address and read at the same position in games; the size test
    // covers a games list shorter than the addresses.
    const bool answered = at != found.addresses.end() && size_t(at - found.addresses.begin()) < found.games.size();
    const std::string line = answered ? " " + found.games[size_t(at - found.addresses.begin())]
                                      : text(form, "f_schlechteverbindung");
    rows.push_back(lobbyplaintext(h + line, ROWCHARS));
  }
  return rows;
}

void showgames(Tglapp& form, bool reset) {
  const int32_t d = di_internetspiel;
  if (d <= 0) return;
  const std::vector<std::string> rows = gamerows(form);
  fillrows(form, rows, reset);
  button(form, LB_BUTTON1, "f_teilnehmen", !rows.empty());
  button(form, LB_BUTTON2, "f_open", !client->owngame());
  form.element(d, LB_BUTTON2).y = form.element(d, LB_BUTTON1).y; // made below the dialog, in the row when offered
  button(form, LB_BUTTON3, "f_aktualisieren");
  // In private play the key stands in the title, otherwise the room's name. The colon is added
  // after the cut, so a long title does not lose it.
  const std::string title = client->privateplay() ? text(form, "f_spieleprivat") + client->privatekey()
                                                  : text(form, "f_spielevon") + client->roomname();
  opened(form, lobbyplaintext(title, TITLECHARS + 30) + ":", "f_spielhinweis");
}

int32_t chosenrow(Tglapp& form) {
  int32_t sel = 0;
  form.getselindex(di_internetspiel, LB_LIST, sel);
  return sel;
}

void enterroom(Tglapp& form, int32_t row) {
  if (row < 1) return;
  if (!client->enterroom(size_t(row - 1))) {
    // An entry that is not there leaves the list as it stands; any other failure ends the lobby.
    if (client->failure() != net::lfNoEntry) lobbylost(form);
    return;
  }
  showgames(form, true);
}

// A server whose flags hold "Z" lets a game be joined only with the value its first required
// option asks: the text of the box that refuses the join, empty when the game may be joined.
std::string requirementfault(Tglapp& form, const std::string& gametext) {
  const std::string& flags = client->flagstext();
  if (flags.find('Z') == std::string::npos) return "";
  const cardtable::TGameType game = cardtable::TGameType(edition);
  // The first option with a required value decides, and later ones are not looked at. If its label
  // occurs in the row's text the join may go on, otherwise the box names the option and the value
  // it asks for.
  for (int n = 1; n <= net::RULESOPTIONS; ++n) {
    const int32_t v = net::optionRequired(flags, n);
    if (v < 0) continue;
    const std::string label = net::netOptionText(game, n, v);
    // A required value without a label cannot be compared with the row, so the join is refused
    // with a text of its own.
    if (label.empty()) return form.getfragment("f_99");
    if (gametext.find(label) != std::string::npos) return "";
    return form.getfragment("f_9", "`" + net::netOptionText(game, n, 0) + ": " + label + "\u00b4");
  }
  return "";
}

void joingame(Tglapp& form, int32_t row) {
  std::string address;
  if (row < 1) return;
  // The row's text is read from the list itself, so the requirement is checked against what the
  // player sees.
  const std::string gametext = form.getstring(di_internetspiel, LB_LIST, row);
  if (const std::string fault = requirementfault(form, gametext); !fault.empty()) return noticebox(form, fault);
  if (!client->joingame(size_t(row - 1), address)) return;
  // Set before joinbyaddress because lobbyjoinfailed does nothing unless joining is true: a join
  // that fails at once would otherwise go unreported.
  joining = true;
  progress(form, text(form, "f_verbindenmit") + address + "..");
  if (!joinbyaddress(form, address)) lobbyjoinfailed(); // the message waits for the next frame
}

void creategame(Tglapp& form) {
  form.setvisible(di_internetspiel, LB_BUTTON2, 0);
  progress(form, text(form, "f_einl3"));
  const bool ok = client->creategame();
  progressclose(form);
  if (!ok) return lobbylost(form);
  // The network menu's own element is clicked by code, so setting up a lobby game goes through the
  // same dialog as one without the lobby. Should the player turn back there, lobbyeinleitenclick
  // takes the game off the list.
  form.elementclick(di_netzmenue, NM_EINLEITEN); // the game's name, then the game room
}

void refresh(Tglapp& form) {
  // lobbybutton calls this only when connected or in a room, so everything after this block deals
  // with a room's games. Both lists keep their selection.
  if (client->state() == net::isConnected) {
    if (!client->getroomlist(false)) return lobbylost(form);
    return showrooms(form, false);
  }
  if (!client->getgamelist(false)) return lobbylost(form);
  showgames(form, false);
}

// The welcome's "OK": the name and the private key taken, then the rooms, or in private play the
// games of the first room that the key shows.
void confirmwelcome(Tglapp& form) {
  const int32_t d = di_netzeinleiten;
  // All fields are read before endwelcome closes the dialog and hides its elements. An empty name
  // falls back to the one in the network play dialog, and an unticked private box gives an empty
  // key whatever its field holds.
  std::string name = form.gettext(d, EI_NAME).substr(0, PLAYERNAMECHARS);
  if (name.empty()) name = form.gettext(di_netzwerkspiel, i_netname);
  const std::string key = form.getchecked(d, EI_PRIVATE) ? form.gettext(d, EI_KEY) : std::string();
  form.settext(di_netzwerkspiel, i_netname, 0, name);
  // The choice of voice is carried over as the list's TopIndex, the same field in both dialogs.
  if (i_netgender > 0) form.element(di_netzwerkspiel, i_netgender).TopIndex = form.element(d, EI_VOICE).TopIndex;
  endwelcome(form);
  net::netz().ownname = name.substr(0, SESSIONNAMECHARS);
  client->setplayer(name, key);
  client->confirmname();
  // endwelcome and the name come first; from here on requests may run frames, so clicks are shut
  // out.
  TActing busy;
  progress(form, text(form, "f_raumlesen"));
  const bool ok = client->getroomlist(false);
  progressclose(form);
  if (!ok) return lobbylost(form);
  if (client->privateplay()) return enterroom(form, 1);
  showrooms(form, true);
}

// A join through the lobby did not come through: message 27 and the room's games again.
void joinagain(Tglapp& form) {
  // All three flags fall before the message opens, so a lobbyframe that runs while it is up does
  // not start this again or go back a level as well.
  joinfailed = joining = roomclosed = false;
  client->backfromjoin();
  progressclose(form);
  form.msgboxid(MSG_JOINFAILED);
  TActing busy;
  showgames(form, false);
}

void disconnect(Tglapp& form) {
  welcoming = joining = false;
  progress(form, text(form, "f_trennen"));
  client->disconnect();
  closelobbydialog(form);
}

} // namespace

// Comparing row with name tells whether a bracket is open. "A" with extra "3" and text "x" gives
// "A (3, x)", with only the text "A (x)", and with neither just "A". The cut to ROWCHARS comes
// last and can take the closing bracket of a long row.
std::string lobbyroomrow(const std::string& name, const std::string& text, const std::string& extra) {
  std::string row = name;
  for (const std::string* f : {&extra, &text})
    if (!f->empty()) row += (row == name ? " (" : ", ") + *f;
  if (row != name) row += ")";
  return lobbyplaintext(row, ROWCHARS);
}

// max counts the bytes put out, so dropped control bytes use up none of it. A return with a line
// feed becomes two spaces.
std::string lobbyplaintext(const std::string& text, size_t max) {
  std::string out;
  for (char c : text) {
    // Where char is signed, letters above 127 are negative; without the cast they would fall below
    // 32 and be dropped.
    const unsigned char u = static_cast<unsigned char>(c);
    if (out.size() >= max) break;
    if (u == '\r' || u == '\n') out += ' ';
    else if (u >= 32 && u != 127) out += c; // the markup bytes of the font lie below 32
  }
  return out;
}

TLobbyClient* lobbyclient() { return client.get(); }

void registerlobbycommands() {
  if (di_internetspiel <= 0) return;
  registerdialoghandler(di_internetspiel, [](Tglapp& f, int32_t e) {
    if (e == LB_BACK) lobbyback(f);
    else if (e >= LB_BUTTON1 && e <= LB_BUTTON3) lobbybutton(f, e - LB_BUTTON1 + 1);
  });
}

void lobbylistchosen(Tglapp& form) {
  const TTSRElement& el = form.element(di_internetspiel, LB_LIST);
  // Choosing a row does the same as the first button: it enters the room or joins the game,
  // depending on the client's state.
  if (cg && cg->modebytes[2] && el.stringcount >= 1 && el.SelIndex >= 1) lobbybutton(form, 1);
}

// An error counts as not active, so openinternetplay then connects without disconnecting first.
bool lobbyactive() {
  return client && client->state() != net::isNotConnected && client->state() != net::isError;
}

void openinternetplay(Tglapp& form) {
  if (acting) return;
  if (!client) client = makeclient(form);
  // Taken before the disconnect and the connect, since both may run frames in which a second click
  // could arrive.
  TActing busy;
  if (lobbyactive()) disconnect(form);
  net::netz().ownname = form.gettext(di_netzwerkspiel, i_netname).substr(0, SESSIONNAMECHARS);
  // The player goes in without a key before connecting; confirmwelcome sets name and key again
  // once the welcome is answered.
  client->setplayer(net::netz().ownname, "");
  progress(form, text(form, "f_verbindenhaupt"));
  const bool ok = client->connect();
  progressclose(form);
  if (!ok) return connectfailed(form);
  openwelcome(form);
}

void lobbybutton(Tglapp& form, int32_t b) {
  if (!client || acting) return;
  TActing busy;
  // The state is read once, before the action changes it. Button 2 does nothing among the rooms,
  // and in other states no button does.
  const TLobbyState st = client->state();
  if (st == net::isConnected) {
    if (b == 1) enterroom(form, chosenrow(form));
    else if (b == 3) refresh(form);
  } else if (st == net::isInRoom) {
    if (b == 1) joingame(form, chosenrow(form));
    else if (b == 2) creategame(form);
    else if (b == 3) refresh(form);
  }
}

// Goes up one level: from a game or a pending join to the room's games, from a room to the rooms,
// and from anywhere else out of the lobby.
void lobbyback(Tglapp& form) {
  if (!client || acting) return;
  TActing busy;
  switch (client->state()) {
  case net::isInGame:
  case net::isDirectConnecting:
    joining = false;
    if (!client->leavegame()) return lobbylost(form);
    return showgames(form, true);
  case net::isInRoom:
    // In private play the room was entered by confirmwelcome without the player seeing the rooms,
    // so going back leaves the lobby.
    if (client->privateplay()) return disconnect(form);
    client->backtorooms();
    return showrooms(form, true);
  default: return disconnect(form);
  }
}

// True means the lobby has dealt with the click; false leaves it to the dialog's ordinary
// handling.
bool lobbyeinleitenclick(Tglapp& form, int32_t e) {
  if (!client || acting) return false;
  if (welcoming && client->state() == net::isWelcome) {
    if (e == EI_OK) confirmwelcome(form);
    else if (e == EI_BACK) {
      endwelcome(form);
      TActing busy;
      disconnect(form);
    } else if (e == EI_INFO) {
      form.msgboxid(MSG_INFO);
    }
    // During the welcome every click ends here, also on elements without an action, because the
    // dialog's usual meaning does not apply.
    return true;
  }
  if (client->state() == net::isInGame && e == EI_BACK) {
    form.closedialog(di_netzeinleiten);
    lobbyback(form); // the own game leaves the list
    return true;
  }
  return false;
}

void lobbyhostfailed(Tglapp& form) {
  // The game is still on the lobby's list but the session is not hosting, so the entry is
  // withdrawn by going back a level.
  if (client && client->state() == net::isInGame && !net::netz().host) lobbyback(form);
}

// True tells the caller that the lobby will report the failure itself. The box and the return to
// the list wait for lobbyframe, as the session may call this in the middle of its own work.
bool lobbyjoinfailed() {
  if (!client || !joining || client->state() != net::isDirectConnecting) return false;
  joinfailed = true;
  return true;
}

// Only notes the event; outside the lobby the flag stays false, so a later visit does not start
// with an old one.
void lobbysessionclosed() { roomclosed = lobbyactive(); }

void closeLobby(Tglapp& form, int32_t mode) {
  if (!lobbyactive()) return;
  // Mode 2 goes back a level with a request to the server, while the other modes leave the lobby
  // for good.
  if (mode == 2) return lobbyback(form);
  welcoming = joining = roomclosed = joinfailed = false;
  client->leavequietly(); // no frames run here: the game starts from the session's handlers
  closelobbydialog(form);
}

void lobbyframe(Tglapp& form) {
  if (!client || acting) return;
  if (welcoming && shown(form, di_netzeinleiten)) {
    const uint8_t on = form.getchecked(di_netzeinleiten, EI_PRIVATE) ? 1 : 0;
    form.setenabled(di_netzeinleiten, EI_KEYLABEL, on);
    form.setenabled(di_netzeinleiten, EI_KEY, on);
  }
  const net::TNetz& s = net::netz();
  // A player number above 0 on the client's side ends the wait. This stands before the busy test,
  // so the progress panel closes even while a request still runs.
  if (joining && s.client && s.own > 0) { // the host took the player: the game room is open
    joining = false;
    progressclose(form);
  }
  // The flags below stay set while a request runs and are handled in a later frame.
  if (client->busy()) return;
  // A failed join goes before a closed room: joinagain clears both flags, so one event does not
  // lead back twice.
  if (joinfailed) return joinagain(form);
  const TLobbyState st = client->state();
  if (roomclosed) {
    // Cleared in every state; only a game or a pending join has a level to go back from.
    roomclosed = false;
    if (st == net::isInGame || st == net::isDirectConnecting) return lobbyback(form);
  }
  TActing busy;
  // tick stands first so that it runs in every idle frame, whatever the state. Its true result
  // redraws only the room list, keeping the player's selection.
  if (client->tick() && st == net::isConnected && shown(form, di_internetspiel)) showrooms(form, false);
}

void freelobby() {
  welcoming = joining = roomclosed = joinfailed = false;
  client.reset(); // a request still running keeps its own result and ends by its time-out
  // A last CLOSE may still be on its way: it gets a moment before the program ends.
  for (int waited = 0; waited < FREEWAITMS && net::lobbyThreadsAlive() > 0; waited += FREESTEPMS) platform::sleep(FREESTEPMS);
}

} // namespace shell
