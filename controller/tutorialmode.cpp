// Tutorial mode: what the sections do to the game, starting and ending the tutorial, the panel's
// buttons, going back with a prepared game, prepared games named by the script and the narration.
#include <algorithm>
#include <cstdlib>

#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "controller/tutorial.h"
#include "framework/ui.h"
#include "platform/files.h"

namespace controller {

namespace {

constexpr int32_t TALON = 11, OPENSTACK = 12;
constexpr uint8_t SHOWPHASE = cardtable::TUTORIALSHOWPHASE;
constexpr int32_t PERMILLELENGTH = 4;
constexpr int32_t SHOWNCARDS = 52, SHOWMARKERS = 4;

// An index outside 0..350 is clamped instead of trusted, so the callers need no range check.
// Section 0 stays empty with kind tkDisplay, which tutexec passes over.
TTutSection& section(int32_t n) {
  return tutorial.script.sections[size_t(std::clamp(n, 0, TUTMAXSECTIONS - 1))];
}

std::string codename() { return cg ? host().gamecode(cg->startcode()) : std::string(); }
std::string ext() { return savehost().filecode(); }

// The installed copy is put into the user folder when the user has none or an older one.
void copyifolder(const std::string& from, const std::string& to) {
  if (!platform::fileexists(from)) return;
  // Equal file times count as up to date, so the user's copy is replaced only by a strictly newer
  // installed one.
  if (platform::fileexists(to) && platform::filetime(to) >= platform::filetime(from)) return;
  platform::copyfile(from, to);
}

// ---- cards from a text ----

std::vector<cardtable::TCard> cardsof(const std::string& text) {
  // Everything but digits is dropped, then each group of three is read as one suit digit and a
  // two-digit rank. A bad group is skipped whole, which keeps the later ones aligned: "107 515
  // 4132" gives suit 1 rank 7, rejects suit 5, gives suit 4 rank 13 and ignores the left-over 2.
  std::vector<cardtable::TCard> cards;
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  for (size_t i = 0; i + 3 <= digits.size(); i += 3) {
    const int32_t suit = digits[i] - '0', rank = std::stoi(digits.substr(i + 1, 2));
    if (suit < 1 || suit > 4 || rank < 1 || rank > 14) continue;
    cards.push_back(cardtable::TCard{uint8_t(rank), uint8_t(suit), 0});
  }
  return cards;
}

void setstack(int32_t n, const std::vector<cardtable::TCard>& cards) {
  cardtable::TSpieler& s = cardtable::spieler[n];
  const int32_t k = std::min<int32_t>(int32_t(cards.size()), cardtable::HANDMAX);
  for (int32_t i = 1; i <= k; ++i) {
    s.k[i].code.t = cards[size_t(i - 1)].t;
    s.k[i].code.f = cards[size_t(i - 1)].f;
  }
  // Without readable cards the stack keeps its old count and cards. A caller that wants it empty
  // in that case sets anz to 0 first, as action 3 does.
  if (k > 0) s.anz = k;
  cardtable::hand_fromdisplay(s);
}

// The text's cards over the top of the talon, its first card topmost.
void toptalon(const std::vector<cardtable::TCard>& cards) {
  // Overwrites cards in place from slot anz downwards; the count stays as it is and the replaced
  // cards are not kept. With 32 cards in the talon the first card goes to slot 32 and the second
  // to 31. Slots start at 1, so surplus cards are dropped.
  cardtable::TSpieler& s = cardtable::spieler[TALON];
  int32_t at = s.anz;
  for (const cardtable::TCard& c : cards) {
    if (at < 1) break;
    s.k[at].code.t = c.t;
    s.k[at].code.f = c.f;
    --at;
  }
  cardtable::hand_fromdisplay(s);
}

// ---- narration ----

void requestnarration(bool again) {
  // An end of -1 (no narration asked for yet) and of 0 (stopped, or an empty segment) both mean
  // there is nothing to play.
  if (!soundcontainer || !soundcontainer->mpthread() || tutorial.narrationend <= 0) return;
  if (again) soundcontainer->mpthread()->setplayA(codename(), tutorial.narrationstart, tutorial.narrationend, false);
  else soundcontainer->mpthread()->setplayB(codename(), tutorial.narrationstart, tutorial.narrationend, true);
}

void narrationsegment(const std::string& text) {
  // Four characters per number with one separator between: "0125 0250" gives 125 and 250 per
  // mille. The min keeps substr from throwing on a short text, whose missing end then reads as 0
  // and so requests no narration.
  const auto at = [&](size_t from) {
    const std::string part = text.substr(std::min(from, text.size()), PERMILLELENGTH);
    return std::clamp(std::atoi(part.c_str()), 0, 1000);
  };
  tutorial.narrationstart = at(0);
  tutorial.narrationend = at(PERMILLELENGTH + 1);
  if (soundcontainer) soundcontainer->applyvolumes(true);
  requestnarration(false);
}

// ---- the kinds ----

void explain(const TTutSection& s) {
  // st is a view onto the bytes in cg->gs, so the markers set here are part of the game state at
  // once. The panel gets its new text before it is shown.
  TTutGameState st(cg->gs);
  st.setmarker1(s.sub1);
  st.setmarker2(s.sub2 == TUTNOSUB ? TUTNOSUB : s.sub2);
  requestnarration(true);
  TTutorialHost& h = tutorialhost();
  h.paneltext(framework::colorcode(2) + tutexpand(h.filtertext(s.text), s));
  h.panelbuttons(false, false, 0);
  h.showpanel(true);
}

void message(const TTutSection& s) {
  TTutorialHost& h = tutorialhost();
  h.showpanel(false);
  requestnarration(true);
  h.message(tutexpand(h.filtertext(s.text), s));
  // Moves on by itself as soon as the host's message call returns, unless gamemode is 0 by then.
  if (framework::gamemode != 0) tutnext();
}

void action(const TTutSection& s) {
  TCG& game = *cg;
  // Cases 3 and 5 both fill the open stack, but 3 empties it and the talon first: with no cards in
  // the text, 3 leaves the open stack empty while 5 leaves it unchanged. Cases 2 and 4 both start
  // a game from the start code; 2 adds a sheet row before it and passes true.
  switch (s.sub1) {
  case 1: toptalon(cardsof(s.text)); break;
  case 2:
    ++game.gs.sheet.sheetrows;
    game.startgame(game.startcode(), true);
    break;
  case 3:
    cardtable::spieler[TALON].anz = 0;
    cardtable::spieler[OPENSTACK].anz = 0;
    setstack(OPENSTACK, cardsof(s.text));
    break;
  case 4: game.startgame(game.startcode(), false); break;
  case 5: setstack(OPENSTACK, cardsof(s.text)); break;
  case 6: tutorialhost().endgame(); break;
  case 7: narrationsegment(s.text); break;
  default: break;
  }
}

void preparedtable(const TTutSection& s) {
  TCG& game = *cg;
  // A text that does not begin with a number gives 0 players.
  tutorial.playercount = std::clamp(std::atoi(s.text.c_str()), 0, int32_t(MAXSEATS));
  cardtable::spieler[TALON].anz = 0;
  cardtable::spieler[OPENSTACK].anz = 0;
  TTutGameState st(game.gs);
  st.setprepared(true);
  for (int32_t n = 1; n <= TUTLABELS; ++n) st.setlabel(n, "");
  game.enablehandbuttons();
  // The raised row count holds just for the newgame call; afterwards it is set to 0 together with
  // the phase, overriding whatever the new match left there.
  ++game.gs.sheet.sheetrows;
  tutorialhost().newgame();
  game.gs.phase = 0;
  game.gs.phasestate = 0;
  game.gs.sheet.sheetrows = 0;
  // Read after newgame, so it follows the seats of the new match, kept within 1..5: six seats give
  // 5, none gives 1.
  game.gs.akspieler = std::min(5, std::max(1, cardtable::anzspieler));
}

void replacetable() {
  TCG& game = *cg;
  game.setupgame(false);
  // The common layout has to come first: openhandpos starts from the base and writes its result
  // back into it. current is then set to the same place, so the two agree.
  cardtable::tablelayout(false);
  for (int32_t seat = 1; seat <= cardtable::anzspieler; ++seat) {
    if (!cardtable::isopenhand(seat)) continue;
    cardtable::openhandpos(cardtable::spieler[seat].base, seat, cardtable::spieler[seat].base);
    cardtable::spieler[seat].current = cardtable::spieler[seat].base;
  }
}

void table(const TTutSection& s) {
  // Here 9 is a command, not a stack. Other values index spieler directly, so 11 fills the talon
  // and 12 the open stack.
  if (s.sub1 == TUTNOSUB) preparedtable(s);
  else if (s.sub1 == 9) replacetable();
  else setstack(s.sub1, cardsof(s.text));
}

// A prepared game named by the script, copied into the user folder when missing there.
void loadprepared(const std::string& rawname) {
  TCG& game = *cg;
  // Letters, digits, "_" and "-" are kept, so the name cannot bring a folder or an ending of its
  // own: "../tl1" becomes "tl1".
  std::string name;
  for (char c : rawname)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') name += c;
  if (name.empty()) return;
  tutorial.playercount = 0;
  const std::string user = tutorialhost().userfolder() + "/" + name, inst = tutorialhost().helpfolder() + "/" + name;
  for (const std::string& ending : {"." + ext(), "._" + ext(), ".x" + ext()}) copyifolder(inst + ending, user + ending);
  // After a failed load the tutorial does not move on; the section stays current and already
  // counts as performed.
  if (!loadgame(game, user)) return;
  // Set after the load, which may bring its own value, and before tutfixoptions, which acts only
  // while the tutorial runs.
  game.gs.tutorialmode = 1;
  restoretable(game);
  tutfixoptions();
  if (name == "tl1") {
    // rndint(3) yields 0..2, so each seat gets voice 4, 5 or 6.
    for (int32_t i = 1; i <= MAXSEATS; ++i) game.gs.opponents[i].voice = uint8_t(4 + cardtable::rndint(3));
  }
  tutnext();
}

void show(const TTutSection& s) {
  // The same sub1 means something else here than in table(): 9 lays out the text's cards and then
  // enters the show phase, 1 loads a saved game, and anything else prepares a table.
  if (s.sub1 == 9) {
    tutshowcards(s.text);
    cg->gs.phase = SHOWPHASE;
  } else if (s.sub1 == 1) {
    loadprepared(s.text);
  } else {
    TTutSection plain = s;
    plain.sub1 = TUTNOSUB;
    preparedtable(plain);
  }
}

} // namespace

void tutexec() {
  if (!cg) return;
  // Noted before the section runs, because a message or a loaded game calls tutnext from inside;
  // noting it afterwards would mark the wrong section.
  tutorial.performed = tutorial.current;
  const TTutSection s = section(tutorial.current); // a section may load and move on
  switch (s.kind) {
  case tkExplain: explain(s); break;
  case tkAction: action(s); break;
  case tkMessage: message(s); break;
  case tkTable: table(s); break;
  case tkLabel: TTutGameState(cg->gs).setlabel(s.sub1, s.text); break;
  case tkShow: show(s); break;
  default: break; // Doppelkopf's display commands belong to its unit
  }
}

bool tutorialnarrates() { return tutorialrunning() && tutorial.narrationend > 0; }

// ---- the mode ----

bool tutload(const std::string& code) {
  const std::string name = code + "t.txt";
  const std::string user = tutorialhost().userfolder() + "/" + name, inst = tutorialhost().helpfolder() + "/" + name;
  copyifolder(inst, user);
  TTutorialState& t = tutorial;
  t.current = 0;
  // The user's copy is tried first. If it does not parse, the fault is told and the installed
  // script gets its turn.
  for (const std::string& path : {user, inst}) {
    const std::optional<std::string> bytes = platform::readfile(path);
    if (!bytes) continue;
    TTutFault fault;
    if (tutparse(*bytes, t.script, fault)) {
      t.file = path;
      return true;
    }
    tutorialhost().fault(host().fragment2("f_tut_skript", path, tutfaulttext(fault)));
  }
  // A refused script may have been partly read. Count 0 marks it as absent, which also makes the
  // next tutstart try to load again.
  t.script.count = 0;
  t.file.clear();
  if (!platform::fileexists(user) && !platform::fileexists(inst)) tutorialhost().fault(host().fragment2("f_tut_fehlt", inst, ""));
  return false;
}

void tutstart() {
  if (!cg) return;
  TCG& game = *cg;
  tutorialhost().gamemenu(true);
  game.gs.phase = 0;
  game.gs.tutorialmode = 1;
  tutorial.narrationstart = tutorial.narrationend = -1;
  // The menu has read the script just now; a start without it reads it here.
  if (tutorial.script.count == 0) tutload(codename());
  tutorial.current = 0;
  // -1 matches no section, so the first one is still to be carried out.
  tutorial.performed = -1;
  tutorial.playercount = 0;
  tutorialhost().newgame();
  // Set again after newgame, since starting the match may change them; the tutorial begins at
  // phase 0 with seat 1.
  game.gs.phase = 0;
  game.gs.phasestate = 0;
  game.gs.sheet.sheetrows = 0;
  game.gs.akspieler = 1;
  tutorial.playercount = 0;
  tutorialhost().paneltexty(gameunit(game.gametype).tutorial.texty);
}

void tutstop() {
  tutorialhost().gamemenu(false);
  if (cg) cg->gs.tutorialmode = 0;
  if (tutorial.narrationend > 0) {
    // Cleared before the sound calls, so tutorialnarrates() already answers false while music and
    // volumes are applied. It also makes a second stop leave the sound alone.
    tutorial.narrationend = 0;
    if (soundcontainer) {
      soundcontainer->applymusic(true);
      soundcontainer->applyvolumes(true);
    }
  }
}

void tutmenuclick(int32_t element) {
  if (!cg) return;
  TTutGameState st(cg->gs);
  if (element == TUTPANELWEITER) {
    st.setprepared(false);
    tutorialhost().panelbuttons(false, false, 0);
    tutnext();
  } else if (element == TUTPANELZURUECK) {
    st.setprepared(false);
    tutback();
  } else if (element == TUTPANELCLOSE) {
    tutorialhost().endgame();
  }
}

namespace {

// The specials of a section passed on the way back: its narration asked for again, its cards shown.
void passback() {
  const TTutSection& s = section(tutorial.current);
  if ((s.kind == tkAction && s.sub1 == 7) || (s.kind == tkShow && s.sub1 == 9)) tutexec();
}

// Back to the previous section of one of the kinds; false at the script's start.
bool stepbackto(std::initializer_list<uint8_t> kinds) {
  // Steps before it tests, so the starting section itself is no match. The section it stops at
  // goes through passback as well.
  while (tutorial.current > 0) {
    --tutorial.current;
    passback();
    if (std::find(kinds.begin(), kinds.end(), section(tutorial.current).kind) != kinds.end()) return true;
  }
  return false;
}

std::string preparedpath(int32_t n) { return tutorialhost().helpfolder() + "/tut" + std::to_string(n); }

void loadforback(int32_t n) {
  TCG& game = *cg;
  // For n = 12 the order is tut12, tut11, tut13. The first file that exists decides: if it fails
  // to load, no neighbour is tried and no message appears. The mode is carried over the load
  // because the saved state may hold another.
  for (int32_t m : {n, n - 1, n + 1}) {
    if (!platform::fileexists(preparedpath(m) + "." + ext())) continue;
    const uint8_t mode = game.gs.tutorialmode;
    if (loadgame(game, preparedpath(m))) game.gs.tutorialmode = mode;
    return;
  }
  tutorialhost().message("Error: File " + preparedpath(n) + "." + ext() + " is missing.");
}

} // namespace

void tutback() {
  if (!cg) return;
  TCG& game = *cg;
  // Two steps: the first reaches the explanation the player is at, the second the one before it.
  // With explanations at 5 and 9 and a wait at 11 in effect, they stop at 9 and then 5; game tut5
  // is loaded and tutnext continues from 4. Without an earlier explanation n is 0, nothing is
  // loaded and the script restarts from 0.
  stepbackto({tkExplain, tkMessage, tkChapterEnd});
  const bool found = stepbackto({tkExplain, tkMessage});
  const int32_t n = found ? tutorial.current : 0;
  if (found) loadforback(n);
  // A move still pending, from the position left or from the saved one, must not be carried out on
  // the restored table.
  game.gs.pendingmove = 0;
  restoretable(game);
  tutfixoptions();
  tutorial.current = std::max(0, n - 1);
  passback();
  // Has to follow passback, whose tutexec would otherwise leave its own section marked as
  // performed.
  tutorial.performed = -1;
  tutnext();
}

void tutsetnames() {
  if (!cg || !tutorialrunning()) return;
  const auto& fixed = gameunit(cg->gametype).tutorial.fixedseats;
  if (fixed.empty()) return;
  cg->seatnames[1] = "Spieler 1";
  // Seat 1 is the player, so fixed entry 0 goes to seat 2. Entries beyond MAXSEATS are ignored.
  for (size_t i = 0; i < fixed.size() && i + 2 <= size_t(MAXSEATS); ++i) {
    cg->seatnames[int32_t(i + 2)] = fixed[i].name;
    cg->voices[int32_t(i + 2)] = fixed[i].voice;
  }
}

void tutfixoptions() {
  if (tutorialrunning()) tutorialhost().fixoptions();
}

void tutgamesettings(cardtable::TTableRec& gs) {
  // Asks the record it was handed, which need not be the running game's, and not
  // tutorialrunning().
  if (!gs.tutorialmode || !cg) return;
  if (auto settings = gameunit(cg->gametype).tutorial.gamesettings) settings(gs);
}

namespace {

// The row's start and card step by the number of cards shown.
void showstep(const TTutShowRules& R, int32_t k, float& x, float& c) {
  // Later lines override earlier ones. Three cards start at 120 with step 180, five at -50 with
  // step 175, ten at -200 with step 120, twelve or more at 0 with step 175; above 16 the game's
  // own wide values win if it has them.
  x = k == 1 ? 320 : k == 2 ? 220 : 120;
  c = 180;
  if (k >= 12) x = 0, c = 175;
  else if (k >= 10) x = float(300 - 50 * k), c = 120;
  else if (k >= 4) x = float(300 - 70 * k), c = 175;
  if (k > 16 && R.widec > 0) x = R.widex, c = R.widec;
}

void showplace(const TTutShowRules& R, int32_t k, float c, int32_t i, cardtable::TPlacement& p) {
  constexpr float TILT = -10;
  const int32_t e = i - 1;
  p.x = c * float(i), p.y = -100, p.z = 200;
  p.a = TILT, p.b = 0, p.c = 0;
  // The square count is tested first and so wins over the rows of eight. With 12 cards in rows of
  // eight, card 10 has e = 9 and lands in row 1, column 1: x = 175 - 90 = 85, z = -420, y = -100.
  if (k == R.squarecount) {
    const int32_t r = e / 4;
    p.x = c * float(e % 4) + 290, p.z = float(400 * r - 820), p.y = float(100 * r - 200);
  } else if (k >= 12) {
    const int32_t r = e / 8;
    p.x = c * float(e % 8) - 90, p.z = float(400 * r - 820), p.y = float(100 * r - 200);
    if (R.closerows) p.z = float(400 * r - 620), p.y = float(80 * r - 180), p.b = 20;
  } else if (k >= 10) {
    p.z = float(50 * i - 300), p.b = 10;
  }
}

} // namespace

void tutshowcards(const std::string& text) {
  const std::vector<cardtable::TCard> cards = cardsof(text);
  // A text without cards clears nothing: the cards already in hand 1 are laid out instead, as k is
  // taken from the hand and not from the text.
  if (!cards.empty()) {
    for (int32_t n : {1, 2, 3, 4, 5, 6, TALON}) cardtable::spieler[n].anz = 0;
    setstack(1, cards);
  }
  static const TTutShowRules plain;
  const TTutShowRules& R = cg ? gameunit(cg->gametype).tutorial.show : plain;
  cardtable::TSpieler& s = cardtable::spieler[1];
  const int32_t k = s.anz;
  float x = 0, c = 0;
  showstep(R, k, x, c);
  s.base.x = x, s.base.y = R.y, s.base.z = R.z;
  for (int32_t i = 1; i <= std::min(k, SHOWNCARDS); ++i) showplace(R, k, c, i, s.k[i].place.at);
  tutorialhost().markerpictures(SHOWMARKERS, 0);
}

void hideseatmarkers() { tutorialhost().hideseatmarkers(); }

} // namespace controller
