/*
 * Keeps the game room and the session's seat slots in step and turns them into the rules text that
 * the machines exchange. On the chef's machine the selectors decide and chefslots writes the
 * slots; on the others readSetupRules takes the received text into slots and selectors.
 * refreshSetupDialog then lays the room out anew. setup() holds the game's name and the last
 * parsed rules, which applyNetRules carries into the running game. connectnetsetup fills the hooks
 * through which the session reaches all this.
 */
#include "shell/netsetup.h"

#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "net/discovery.h"
#include "net/netglue.h"
#include "net/netsession.h"
#include "platform/forms.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/gameoptions.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;

namespace {

constexpr int32_t SEATFREE = 1, SEATCOMPUTER = 2; // the seat selector's values
constexpr int32_t NORMALLEVEL = 2, LEVELS = 3;
constexpr int32_t ABBRUCH = 2, STARTBUTTON = 3;
constexpr char READYMARK = 17, NOTREADYMARK = 18;
constexpr float NAMEWIDTH = 170.0f, NAMESCALE = 11.5f;
constexpr int SHORTENINGS = 100;
constexpr float ROWSTEP = 33.0f, LABELTOP = 70.0f, SELECTORTOP = 74.0f, ROWSCALE = 0.92f;
constexpr const char* NOFLAGS = ""; // a game on the local network has no server flags
constexpr size_t BOXES = 3;

// The room's memory beside its elements. The options in rules count from 0 while the selectors
// count from 1, so option 3 lies in options[2].
struct TSetup {
  net::TUniRegelStruktur rules;
  std::string name;
};
TSetup& setup() {
  static TSetup s;
  return s;
}

// Null when there is no main form or it is of another class, so each hook tests the result.
Tglapp* theform() { return dynamic_cast<Tglapp*>(platform::Application.mainform); }

int32_t topof(Tglapp& f, int32_t e) { return e > 0 ? f.element(di_netzwerkspiel, e).TopIndex : 0; }
void settop(Tglapp& f, int32_t e, int32_t v) {
  if (e > 0) f.settopindex(di_netzwerkspiel, e, int16_t(v));
}
void show(Tglapp& f, int32_t e, bool on) {
  if (e <= 0) return;
  f.setvisible(di_netzwerkspiel, e, on ? 1 : 0);
  f.showchildren(di_netzwerkspiel, e, on ? 1 : 0);
}
void enable(Tglapp& f, int32_t e, bool on) {
  if (e <= 0) return;
  f.setenabled(di_netzwerkspiel, e, on ? 1 : 0);
  f.enablechildren(di_netzwerkspiel, e, on ? 1 : 0);
}
// An element and the parts made with it to the height y.
void placeat(Tglapp& f, int32_t e, int32_t y) {
  if (e <= 0) return;
  TTSRElement& el = f.element(di_netzwerkspiel, e);
  // The parts move by the same distance and keep their place relative to the element: from 165 to
  // 129 all of them move by -36.
  const int32_t dy = y - el.y;
  el.y = int16_t(y);
  for (int32_t i = 1; i <= el.childcount; ++i) {
    TTSRElement& c = f.element(di_netzwerkspiel, el.children[size_t(i)]);
    c.y = int16_t(c.y + dy);
  }
}

const controller::TNetRules& netrow() { return controller::gameunit(setupgame()).net; }

int32_t optionvalue(Tglapp& f, int n) { return n >= 1 && n <= NETRULES ? topof(f, i_netrule[size_t(n)]) : 0; }

// The value an option starts at, held to its values (0 for an option the game lacks).
int32_t initialvalue(int n) {
  const int32_t count = net::netOptionCount(setupgame(), n);
  const int32_t v = netrow().initial[size_t(n)];
  // With four values a start value of 0 becomes 1 and 9 becomes 4. count is tested first because
  // clamp needs a lower bound not above the upper one.
  return count < 1 ? 0 : std::clamp(v > 0 ? v : 1, 1, count);
}

// Option rows: their lists and titles, visible when there is a choice, moved up past hidden rows.
void fillrules(Tglapp& f, bool init, bool chef) {
  const cardtable::TGameType game = setupgame();
  const int32_t d = di_netzwerkspiel;
  for (int n = 1; n <= NETRULES; ++n) {
    const int32_t label = i_netrulelabel[size_t(n)], sel = i_netrule[size_t(n)];
    if (label <= 0 || sel <= 0) continue;
    const int32_t count = net::netOptionCount(game, n);
    const int32_t kept = topof(f, sel);
    f.clearlist(d, sel, 1);
    // addstring names no dialog, so createin is turned to the room for the filling and then put
    // back for whoever was making elements.
    const int32_t createin = f.createin;
    f.setcreatein(d);
    for (int v = 1; v <= count; ++v) f.addstring(sel, net::netOptionText(game, n, v), 0);
    f.createin = createin;
    f.settext(d, label, 0, net::netOptionText(game, n, 0));
    const bool shown = count >= 2 && !net::optionHidden(game, NOFLAGS, n);
    show(f, label, shown);
    show(f, sel, shown);
    enable(f, sel, chef && !net::optionFixed(NOFLAGS, n));
    // Rows close up over hidden options: option 4 with two hidden before it takes row 2, its label
    // at (33 * 2 + 70) * 0.92 = 125.12, so 125, and its selector at 128.8, so 129.
    const float k = float(n - net::hiddenBefore(game, NOFLAGS, n));
    f.element(d, label).y = int16_t(std::lround((ROWSTEP * k + LABELTOP) * ROWSCALE));
    placeat(f, sel, int32_t(std::lround((ROWSTEP * k + SELECTORTOP) * ROWSCALE)));
    // A kept choice beyond the new list is pulled back to its last value; 0, nothing chosen, may
    // stay.
    settop(f, sel, init ? initialvalue(n) : std::clamp(kept, 0, count));
  }
}

// The game's rule boxes stand for one option, their values 1, 2 and 4 summed: the chef writes the
// sum, the others show it.
void fillboxes(Tglapp& f, bool chef) {
  const int32_t option = netrow().boxesoption;
  const int32_t sel = option >= 1 && option <= NETRULES ? i_netrule[size_t(option)] : 0;
  int32_t sum = 0;
  for (size_t i = 0; i < BOXES; ++i) {
    const int32_t box = i_netrulebox[i];
    show(f, box, sel > 0);
    if (box <= 0 || sel <= 0) continue;
    enable(f, box, false); // the boxes' option is hidden, so nobody changes it here
    // Boxes 1 and 3 give 1 + 4 = 5; the other machines find bits 0 and 2 set in 5 and leave box 2
    // clear.
    if (chef) sum += f.getchecked(di_netzwerkspiel, box) ? 1 << i : 0;
    else f.setchecked(di_netzwerkspiel, box, (topof(f, sel) >> i) & 1 ? 1 : 0);
  }
  if (chef && sel > 0) settop(f, sel, sum);
}

// Options that do not fit the player count are set right on every machine.
void netRuleConstraints(Tglapp& f) {
  const auto constrain = netrow().constrain;
  if (!constrain) return;
  std::array<int32_t, controller::NETOPTIONS + 1> options{};
  for (int n = 1; n <= NETRULES; ++n) options[size_t(n)] = optionvalue(f, n);
  // The copy shows afterwards which options the game changed, so the other selectors are not
  // written again.
  const auto before = options;
  constrain(options, setupplayers(f));
  for (int n = 1; n <= NETRULES; ++n)
    if (options[size_t(n)] != before[size_t(n)]) {
      settop(f, i_netrule[size_t(n)], options[size_t(n)]);
      setup().rules.options[size_t(n - 1)] = options[size_t(n)];
    }
}

// The chef's slots follow the player count and the seat selectors; false when the chef's own
// seat lies beyond the player count (the chef then leaves the room).
bool seated(int32_t n) { return n >= 1 && n <= net::PLAYERS; }

bool chefslots(Tglapp& f, int32_t players) {
  net::TNetz& s = net::netz();
  for (int32_t i = 1; i <= net::PLAYERS; ++i) {
    net::TNetSlot& slot = s.slots[size_t(i)];
    if (i == s.own) {
      // The slots after this one stay as they are, because the caller answers false by clicking
      // Abbruch.
      if (i > players) return false;
      slot.status = s.host ? net::ssHost : net::ssClient;
      slot.ersatz = false;
      continue;
    }
    if (i > players) {
      // The kick comes before the slot is marked unused, while the slot still shows a client.
      if (slot.status == net::ssClient) s.kick(i);
      slot.status = net::ssUnused;
      slot.ersatz = false;
      continue;
    }
    if (slot.status == net::ssClient) continue;
    const int32_t kind = i <= NETSEATS ? topof(f, i_netseatkind[size_t(i)]) : SEATFREE;
    slot.status = kind == SEATCOMPUTER ? net::ssComputer : net::ssOpen;
    slot.ersatz = false;
  }
  return true;
}

// A name cut with ".." until the row holds it.
std::string shortname(Tglapp& f, std::string name) {
  // The first round cuts one character and adds the dots, later rounds cut three and put the dots
  // back, so each loses one letter: Spieler, Spiele.., Spiel... The loop ends when the name fits,
  // at two characters, or after SHORTENINGS rounds.
  for (int i = 0; i < SHORTENINGS && f.textwidth(name, false) * NAMESCALE > NAMEWIDTH && name.size() > 2; ++i) {
    const bool cut = name.size() >= 2 && name.compare(name.size() - 2, 2, "..") == 0;
    name.erase(name.size() - std::min<size_t>(name.size(), cut ? 3 : 1));
    name += "..";
  }
  return name;
}

void fillseatrows(Tglapp& f, bool chef) {
  const net::TNetz& s = net::netz();
  const int32_t d = di_netzwerkspiel;
  for (int32_t i = 1; i <= NETSEATS; ++i) {
    const net::TNetSlot& slot = s.slots[size_t(i)];
    const std::string mark(1, slot.ready ? READYMARK : NOTREADYMARK);
    // Stays empty unless a player holds the seat; the tests below use that to choose between
    // selector and remove button.
    std::string row;
    if (slot.status == net::ssHost) row = "Host: " + shortname(f, slot.name) + " " + mark;
    else if (slot.status == net::ssClient) row = "Client: " + shortname(f, slot.name) + " " + mark;
    if (const int32_t e = i_netseatname[size_t(i)]; e > 0) f.settext(d, e, 0, row);
    const int32_t kind = i_netseatkind[size_t(i)], level = i_netstrength[size_t(i)];
    // The chef's selectors are where the slots come from, so they are left alone; on other
    // machines they copy the slots.
    if (!chef && slot.status == net::ssComputer) settop(f, kind, SEATCOMPUTER);
    else if (!chef && slot.status == net::ssOpen) settop(f, kind, SEATFREE);
    show(f, kind, row.empty() && slot.status != net::ssUnused);
    enable(f, kind, chef);
    show(f, level, slot.status == net::ssComputer);
    enable(f, level, false);
    if (i_netremove1 > 0)
      f.setvisible(d, i_netremove1 + i - 1, !row.empty() && chef && i != s.own && !s.countdown ? 1 : 0);
  }
}

} // namespace

cardtable::TGameType setupgame() { return cardtable::TGameType(edition); }

int32_t setupplayers(Tglapp& f) {
  const int32_t v = optionvalue(f, 1);
  // Option 1 carries the player count. A selector with nothing chosen gives 0 and is read as the
  // first value.
  return net::netOptionNumber(setupgame(), 1, v == 0 ? 1 : v);
}

bool setupstartallowed(Tglapp& f) {
  const net::TNetz& s = net::netz();
  return s.all_ready() && net::playerCountReached(setupgame(), optionvalue(f, 1), net::takenSeats());
}

void refreshSetupDialog(Tglapp& f, bool init, bool ashost) {
  // Only the room on screen decides the seats (a session run without it keeps its own).
  if (di_netzwerkspiel <= 0 || !f.dialog(di_netzwerkspiel).visible) return;
  net::TNetz& s = net::netz();
  const int32_t d = di_netzwerkspiel;
  const bool chef = s.is_chef();
  if (init) {
    if (i_netinfo > 0) f.settext(d, i_netinfo, 0, "");
    if (ashost) {
      s.gameover = false;
      for (int32_t i = 1; i <= NETSEATS; ++i) {
        settop(f, i_netseatkind[size_t(i)], SEATFREE);
        settop(f, i_netstrength[size_t(i)], NORMALLEVEL);
      }
    }
    // The own status is carried across open_seats, which opens the seats anew; without a seat
    // there is nothing to put back.
    const uint8_t own = seated(s.own) ? s.slots[size_t(s.own)].status : uint8_t(net::ssOpen);
    s.open_seats();
    if (seated(s.own)) s.slots[size_t(s.own)].status = own;
    if (i_netchatlist > 0) f.clearlist(d, i_netchatlist, 1);
  }
  // The options come first, since chefslots reads the player count from option 1. The slots come
  // next, since the seat rows and the start button are drawn from them.
  fillrules(f, init, chef);
  if (s.phase <= net::spSetup) {
    s.ownready = i_netready > 0 && f.getchecked(d, i_netready) != 0;
    if (seated(s.own)) s.slots[size_t(s.own)].ready = s.ownready;
    if (chef && !chefslots(f, setupplayers(f))) {
      // The click runs the room's handler for Abbruch, which can end the session and close the
      // room, so nothing more is drawn.
      f.elementclick(d, ABBRUCH);
      return;
    }
  }
  fillseatrows(f, chef);
  // The eighth remove button has no row; the rules dialog buttons belong to a game with a rules
  // dialog of its own, which no network game has yet.
  if (i_netremove1 > 0) f.setvisible(d, i_netremove1 + net::PLAYERS - 1, 0);
  show(f, i_netrules, false);
  show(f, i_netextra, false);
  f.setvisible(d, STARTBUTTON, chef && !s.countdown ? 1 : 0);
  f.setenabled(d, STARTBUTTON, setupstartallowed(f) ? 1 : 0);
  fillboxes(f, chef);
  netRuleConstraints(f);
  // The constraints may have changed options after the rows were drawn, so a fresh room is laid
  // out once more. init is false in that call, which ends the recursion after one step.
  if (init) refreshSetupDialog(f, false, ashost);
}

std::string setupRulesText(Tglapp& f) {
  const net::TNetz& s = net::netz();
  net::TRulesChoice c;
  for (int n = 1; n <= NETRULES; ++n) c.option[size_t(n)] = uint8_t(std::clamp(optionvalue(f, n), 0, 9));
  for (int32_t i = 1; i <= net::RULESSEATS; ++i) {
    const net::TNetSlot& slot = s.slots[size_t(i)];
    c.seat[size_t(i)].code = net::seatCodeOfStatus(slot.status);
    const int32_t level = i <= NETSEATS ? topof(f, i_netstrength[size_t(i)]) : NORMALLEVEL;
    c.seat[size_t(i)].strength = uint8_t(std::clamp(level, 0, 9));
    c.seat[size_t(i)].substitute = slot.ersatz;
  }
  c.name = setup().name;
  const std::string text = net::rulesText(c);
  // The text is read back so that the stored rules match what parseRules makes of it. If parsing
  // fails, the former rules stay.
  if (const auto parsed = net::parseRules(setupgame(), text)) setup().rules = *parsed;
  return text;
}

void readSetupRules(Tglapp& f, const std::string& text, int32_t sender) {
  net::TNetz& s = net::netz();
  const std::optional<net::TUniRegelStruktur> parsed = net::parseRules(setupgame(), text);
  std::array<net::TRulesSlot, net::RULESSEATS + 1> slots{};
  // readRules gets this copy, so a text that is dropped leaves the session's own slots unchanged.
  for (int32_t i = 1; i <= net::RULESSEATS; ++i) slots[size_t(i)] = {s.slots[size_t(i)].status, 0, s.slots[size_t(i)].ersatz};
  const net::TRulesReader me{s.is_chef(), s.host, s.own, sender, setup().name.empty()};
  const std::optional<net::TRulesTaken> taken = parsed ? net::readRules(text, me, slots) : std::nullopt;
  if (!taken) {
    s.log("rules text dropped: " + text);
    return;
  }
  for (int32_t i = 1; i <= net::RULESSEATS; ++i) {
    s.slots[size_t(i)].status = slots[size_t(i)].status;
    s.slots[size_t(i)].ersatz = slots[size_t(i)].substitute;
  }
  // The selectors must be set before the refresh, which would otherwise keep the old choices and
  // draw them.
  if (di_netzwerkspiel > 0 && taken->options)
    for (int n = 1; n <= NETRULES; ++n) settop(f, i_netrule[size_t(n)], taken->choice.option[size_t(n)]);
  if (di_netzwerkspiel > 0 && taken->strengths)
    for (int32_t i = 1; i <= NETSEATS; ++i) settop(f, i_netstrength[size_t(i)], taken->choice.seat[size_t(i)].strength);
  s.slotsinuse = net::PLAYERS;
  refreshSetupDialog(f, false, false);
  if (taken->name) setsetupname(f, taken->choice.name);
  // Set after the refresh, whose constraints may write into the stored rules; what remains are the
  // rules as received.
  setup().rules = *parsed;
}

const net::TUniRegelStruktur& setuprules() { return setup().rules; }
const std::string& setupname() { return setup().name; }

void setsetupname(Tglapp& f, const std::string& name) {
  setup().name = name.substr(0, net::RULESNAMEMAX);
  if (di_netzwerkspiel > 0) f.dialog(di_netzwerkspiel).name = setup().name;
}

void applyNetRules(Tglapp& f) {
  controller::TCG* g = cg;
  if (!g) return;
  setupRulesText(f); // the parsed copy as the room stands
  g->timelimitoption = optionvalue(f, controller::NETTIMEOPTION);
  net::TNetz& s = net::netz();
  if (!net::applyGameRules(setupgame(), setup().rules)) s.log("the game plays by its settings page");
  int32_t computers = 0;
  for (int32_t i = 1; i <= net::PLAYERS; ++i) {
    net::TNetSlot& slot = s.slots[size_t(i)];
    if (slot.status != net::ssComputer) continue;
    // Computers are counted over the seats in order: in seats 3 and 5 they become Computer 1 and
    // Computer 2.
    slot.name = "Computer " + std::to_string(++computers);
    const int32_t level = i <= NETSEATS ? topof(f, i_netstrength[size_t(i)]) : NORMALLEVEL;
    // A level of 0, from a selector with nothing chosen, becomes 1; anything above 3 becomes 3.
    slot.strength = int8_t(std::clamp(level, 1, LEVELS));
  }
}

void connectnetsetup() {
  net::TNetGameSide& side = net::netz().side;
  side.rulestext = [] {
    // The form is looked up at each call and not captured; without one the session gets an empty
    // text.
    Tglapp* f = theform();
    return f ? setupRulesText(*f) : std::string();
  };
  side.extrarules = [] {
    const auto extra = netrow().extrarules;
    return extra ? extra() : std::string();
  };
  side.readrules = [](const std::string& text, int32_t sender, const std::string& extra) {
    if (Tglapp* f = theform()) readSetupRules(*f, text, sender);
    // The table's own rules dialog shows what the chef's says, laid out again on both its pages.
    const auto read = netrow().readextrarules;
    // A game may have no reader for extra rules, which the first test skips. The pages are laid
    // out again when the reader returns true.
    if (read && read(extra, net::netz().is_chef())) doko_neuRegelCheck(12), doko_neuRegelCheck(13);
  };
  side.udpstart = [] {
    std::string error;
    const bool ok = net::udpStartResponder(
        setupgame(),
        []() -> std::optional<std::string> {
          // Evaluated when called, not when the responder starts: a game is offered while the
          // session is in setup and this machine is the chef, with the rules as they then stand.
          const net::TNetz& s = net::netz();
          Tglapp* f = theform();
          if (!f || s.phase != net::spSetup || !s.is_chef()) return std::nullopt;
          return setupRulesText(*f);
        },
        error, net::udpports());
    if (!ok) net::netz().log("LAN discovery: " + error);
    return ok;
  };
  side.udpstop = net::udpStopResponder;
  net::netui().applyrules = [] {
    if (Tglapp* f = theform()) applyNetRules(*f);
  };
}

} // namespace shell
