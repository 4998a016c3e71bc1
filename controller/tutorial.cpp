// The tutorial's script: reading it, its placeholders, and the player that runs its sections.
#include "controller/tutorial.h"

#include <cctype>
#include <cstring>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "framework/ui.h"

namespace controller {

TTutorialState tutorial;

TTutorialHost& tutorialhost() {
  static TTutorialHost h;
  return h;
}

// ---- the tutorial's part of gs ----

int32_t TTutGameState::geti(size_t at) const {
  // Copied as bytes because the offset need not be aligned for an int32_t; reading through a cast
  // pointer could break that rule.
  int32_t v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

void TTutGameState::seti(size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, sizeof v); }

std::string TTutGameState::label(int32_t n) const {
  if (n < 1 || n > TUTLABELS) return "";
  // Label n has a slot of one length byte and TUTLABELLENGTH characters, so label 2 starts
  // TUTLABELLENGTH + 1 bytes after label 1. The smaller of the stored and the largest length is
  // taken, which keeps a length byte that is too large from reading into the next slot.
  const uint8_t* p = bytes.data() + LABELS + size_t(n - 1) * (TUTLABELLENGTH + 1);
  return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], TUTLABELLENGTH));
}

void TTutGameState::setlabel(int32_t n, const std::string& text) {
  if (n < 1 || n > TUTLABELS) return;
  uint8_t* p = bytes.data() + LABELS + size_t(n - 1) * (TUTLABELLENGTH + 1);
  // Cut before the length is stored, so the copy stays in its slot; older characters behind the
  // new length remain, but label does not read them.
  const std::string t = text.substr(0, TUTLABELLENGTH);
  p[0] = uint8_t(t.size());
  std::memcpy(p + 1, t.data(), t.size());
}
static_assert(16 + TUTLABELS * (TUTLABELLENGTH + 1) <= 283, "the labels fit the tutorial's bytes");

// ---- reading ----

namespace {

// A fault's words from the text tables, its one placeholder filled.
std::string says(const char* key, const std::string& word = "") { return host().fragment2(key, word, ""); }

constexpr char FIELDEND = '#', IGNORED = '|', COMMENT = '/';

bool isdigitc(char c) { return c >= '0' && c <= '9'; }

// The fields of a script: "|" left out, a comment from "/" up to and including its line's end, and
// every line break (CR, LF or both) one CR.
std::vector<std::string> scriptfields(const std::string& bytes) {
  std::vector<std::string> fields;
  std::string field;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == FIELDEND) {
      fields.push_back(field);
      field.clear();
    } else if (c == COMMENT) {
      while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') ++i;
      // Stops on the LF of a CR LF; the loop's own step then passes it. The break is dropped with
      // the comment, so "ab/x" followed by "cd" on the next line joins to "abcd".
      if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      field += '\r';
    } else if (c != IGNORED) {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

// The sub-numbers each kind knows (none always).
bool subknown(uint8_t kind, uint8_t sub) {
  if (sub == TUTNOSUB) return true;
  switch (kind) {
  case tkAction: return sub <= 7;
  case tkTable: return sub <= 9;
  case tkShow: return sub == 1 || sub == 9;
  case tkLabel: return sub <= TUTLABELS;
  default: return true;
  }
}

bool parseheader(const std::string& header, TTutSection& s, TTutFault& fault) {
  // What precedes the first digit, such as the line break after the previous text, is skipped. Up
  // to two digits after the kind are the sub-numbers: a line break and "312" give kind 3, sub1 1
  // and sub2 2.
  size_t i = 0;
  while (i < header.size() && !isdigitc(header[i])) ++i;
  if (i == header.size()) {
    fault.key = "f_tut_keineart";
    return false;
  }
  s.kind = uint8_t(header[i] - '0');
  std::string rest = header.substr(i + 1);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
  if (rest.size() > 2) {
    fault.key = "f_tut_unternummern";
    return false;
  }
  uint8_t* subs[2] = {&s.sub1, &s.sub2};
  for (size_t n = 0; n < rest.size(); ++n) {
    if (rest[n] < '1' || rest[n] > '9') {
      fault.key = "f_tut_unternummer", fault.arg = rest.substr(n, 1);
      return false;
    }
    *subs[n] = uint8_t(rest[n] - '0');
  }
  if (!subknown(s.kind, s.sub1)) {
    fault.key = "f_tut_fremdeunternummer", fault.arg = std::to_string(s.kind);
    return false;
  }
  return true;
}

} // namespace

std::string tutfaulttext(const TTutFault& fault) {
  const std::string why = host().fragment2(fault.key, fault.arg, "");
  return fault.section > 0 ? host().fragment2("f_tut_abschnittfehler", std::to_string(fault.section), why) : why;
}

bool tutparse(const std::string& bytes, TTutScript& into, TTutFault& fault) {
  fault = TTutFault{};
  const std::vector<std::string> fields = scriptfields(bytes);
  into.count = 0;
  // Slot 0 is an empty section that stands for no section; the script's own are numbered from 1 to
  // count.
  into.sections[0] = TTutSection{};
  for (size_t f = 0; f < fields.size(); f += 2) {
    // Blanks and line breaks after the last text end the script.
    if (f + 1 >= fields.size() && fields[f].find_first_not_of(" \r\t") == std::string::npos) break;
    if (into.count + 1 >= TUTMAXSECTIONS) {
      fault.key = "f_tut_zuvieleabschnitte", fault.arg = std::to_string(TUTMAXSECTIONS - 1);
      return false;
    }
    TTutSection s;
    if (!parseheader(fields[f], s, fault)) {
      // Read before count is cleared: when the third header is faulty, count is 2 and the report
      // names section 3. The cleared count leaves no half-read script to run.
      fault.section = into.count + 1;
      into.count = 0;
      return false;
    }
    s.text = f + 1 < fields.size() ? fields[f + 1] : std::string();
    into.sections[size_t(++into.count)] = std::move(s);
  }
  if (into.count == 0) {
    fault.key = "f_tut_keinabschnitt";
    return false;
  }
  return true;
}

int32_t tutfind(const std::string& prefix) {
  for (int32_t i = 1; i <= tutorial.script.count; ++i)
    if (tutorial.script.sections[size_t(i)].text.compare(0, prefix.size(), prefix) == 0) return i;
  return 0;
}

std::string tutgettext(const std::string& prefix) {
  const int32_t n = tutfind(prefix);
  if (n == 0) return "";
  const std::string& t = tutorial.script.sections[size_t(n)].text;
  const size_t p = t.find('%');
  if (p == std::string::npos) return t;
  // Also drops the one character before the "%": "Titel %1" gives "Titel". The test for 0 keeps p
  // - 1 from wrapping round, which would return the whole text.
  return t.substr(0, p == 0 ? 0 : p - 1);
}

// ---- placeholders ----

namespace {

int32_t placeholderseat(const TTutSection& s) {
  // A section can name its seat in sub1; otherwise the placeholder means the seat to move, or seat
  // 1 while there is no game.
  if (s.sub1 >= 1 && s.sub1 <= MAXSEATS) return s.sub1;
  return cg ? cg->gs.akspieler : 1;
}

std::string gendered(char c, int32_t seat) {
  // Voices above 3 count as male. The letter picks the word, so "%c" reads "f_f" for a male voice
  // and "f_c" otherwise, also when there is no game or the seat is out of range.
  const bool male = cg && seat >= 1 && seat <= MAXSEATS && cg->voices[seat] > 3;
  static const char* const female[] = {"f_b", "f_c", "f_d"};
  static const char* const malekeys[] = {"f_e", "f_f", "f_g"};
  const size_t i = size_t(c - 'b');
  return host().fragment(male ? malekeys[i] : female[i]);
}

} // namespace

std::string tutexpand(const std::string& text, const TTutSection& s) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%" at the very end stands for itself, and an unknown pair such as "%x" is kept as
    // written. "Eins%n Zwei" becomes two lines without the blank before Zwei.
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c >= '1' && c <= '9') out += host().playername(c - '0');
    else if (c == 'a') out += host().playername(placeholderseat(s));
    else if (c == 'b' || c == 'c' || c == 'd') out += gendered(c, placeholderseat(s));
    else if (c == 'n') {
      out += '\r';
      if (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    } else {
      out += '%';
      out += c;
    }
  }
  return out;
}

} // namespace controller

// ---- the player ----

namespace controller {

namespace {

constexpr int32_t PHASEBASES[] = {0, 1000, 2000, 2500, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
constexpr int32_t LASTLISTEDPHASE = 10, PHASESTEP = 1000, SUBPHASES = 8;
constexpr int32_t WEITERNARROW = 230, WEITERWIDE = 310, WEITERSHIFT = 30, FIRSTSECTIONS = 5;

TTutSection& section(int32_t n) {
  // Clamped so that a stray number still yields an existing slot; 0 gives the empty section.
  return tutorial.script.sections[size_t(std::clamp(n, 0, TUTMAXSECTIONS - 1))];
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \r\t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \r\t") - a + 1);
}

bool alldigits(const std::string& s) {
  // Nine digits at most, so std::stoi cannot overflow: 999999999 still fits an int32_t.
  return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), isdigitc);
}

// The phase code a wait compares with: the phase's base plus the phase state. Phases past the
// listed ones go on in steps of a thousand, so a wait never mistakes them for another.
int32_t phasecode(const TGs& gs) {
  const int32_t p = gs.phase;
  // Phase 2 with phasestate 3 gives 2003; phase 12 is two past the list and starts at 9000 + 2 *
  // 1000 = 11000.
  const int32_t base = p <= LASTLISTEDPHASE ? PHASEBASES[p] : PHASEBASES[LASTLISTEDPHASE] + PHASESTEP * (p - LASTLISTEDPHASE);
  return base + gs.phasestate;
}

bool waitholds(const std::string& raw, const TGs& gs) {
  // Three forms of wait: "a2" holds when seat 2 is to move, "03" when subphase is 2, as the number
  // is one higher, and "2003" when phasecode gives 2003. A single "0" is a phase code, not a
  // subphase, and "00" holds for a subphase above 8.
  const std::string t = trimmed(raw);
  if (t.size() == 2 && t[0] == 'a') return gs.akspieler == t[1] - '0';
  if (!alldigits(t)) return false;
  if (t[0] == '0' && t.size() > 1) return std::stoi(t.substr(1)) == (gs.subphase <= SUBPHASES ? gs.subphase + 1 : 0);
  return std::stoi(t) == phasecode(gs);
}

// The code of option n of the open prompt; 0 when the prompt has no such option.
int32_t optioncode(const TGs& gs, int32_t n) {
  if (n < 1 || n > std::min(gs.bl.optioncount, 8)) return 0;
  return gs.bl.optioncodes[n];
}

void stop(const std::string& why) {
  tutorialhost().fault(why);
  tutorialhost().endgame();
}

void showbuttons() {
  const bool narrow = tutorial.chaptercount == 1 && tutorial.current <= FIRSTSECTIONS;
  tutorialhost().panelbuttons(true, !narrow, (narrow ? WEITERNARROW : WEITERWIDE) + WEITERSHIFT);
}
void hidebuttons() { tutorialhost().panelbuttons(false, false, 0); }

bool idleforbuttons(const TGs& gs) { return gs.bubbleshown == 0 && gs.pendingmove == 0; }

// Hand places as two digits each; false when a place is no card of the seat's hand.
bool readplaces(const std::string& digits, int32_t seat, cardtable::THand& sel) {
  cardtable::TSpieler& stack = cardtable::spieler[seat];
  cardtable::hand_fromdisplay(stack);
  sel.anz = 0;
  // Places are two digits counted from 1: "0307" selects the third and seventh card. An odd
  // length, a place beyond the hand or no place at all gives false, and sel may then be partly
  // filled.
  if (digits.size() % 2 != 0) return false;
  for (size_t i = 0; i < digits.size(); i += 2) {
    const std::string two = digits.substr(i, 2);
    if (!alldigits(two)) return false;
    const int32_t place = std::stoi(two);
    if (place < 1 || place > stack.hand.anz || sel.anz >= cardtable::HANDMAX) return false;
    cardtable::TCard c = stack.hand.k[place];
    c.pos = int16_t(place);
    sel.k[++sel.anz] = c;
  }
  return sel.anz > 0;
}

void takeselection(TCG& game, const cardtable::THand& sel) {
  game.gs.bl.selhand = sel;
  if (auto take = gameunit(game.gametype).tutorial.takeselection) take(sel);
}

// Makes the move of a kind-5 section for akspieler; the reason when it cannot be made.
std::string makemove(TCG& game, const std::string& raw) {
  const std::string t = trimmed(raw);
  TGs& gs = game.gs;
  const int32_t seat = gs.akspieler;
  const TTutorialRules& rules = gameunit(game.gametype).tutorial;
  if (t.empty()) return says("f_tut_ohnezug");
  const std::string arg = t.substr(1);
  const auto number = [&](const std::string& s, int32_t lo, int32_t hi, int32_t& v) {
    if (!alldigits(s)) return false;
    v = std::stoi(s);
    return v >= lo && v <= hi;
  };
  int32_t n = 0;
  switch (t[0]) {
  case 'm': {
    cardtable::THand sel;
    if (!readplaces(arg, seat, sel)) return says("f_tut_fremdekarten", std::to_string(seat));
    takeselection(game, sel);
    // An option the prompt does not offer gives code 0 here; the move is still sent, and stepmove
    // stops the game if the prompt stays open.
    const int32_t code = optioncode(gs, game.isgin() ? 2 : rules.meldoption);
    game.input(akChoice, 0, code);
    return "";
  }
  case 'x': {
    if (arg.size() < 3) return says("f_tut_keinekarte");
    // The places take two digits each, so the length tells how long the target is: "03124" is
    // cards 3 and 12 to target 4, "031210" the same cards to target 10.
    const size_t rest = arg.size() % 2 == 0 ? 2 : 1;
    cardtable::THand sel;
    if (!readplaces(arg.substr(0, arg.size() - rest), seat, sel)) return says("f_tut_fremdekarten", std::to_string(seat));
    if (!number(arg.substr(arg.size() - rest), 0, cardtable::HANDMAX, n)) return says("f_tut_keinziel");
    takeselection(game, sel);
    game.input(akTableCard, rules.laystack, n);
    return "";
  }
  case 'k':
    if (!number(arg, 1, cardtable::HANDMAX, n)) return says("f_tut_keinehandkarte");
    gs.bl.handinput = 1;
    game.input(akHandCard, 0, n);
    return "";
  case 's':
    if (!number(arg, 1, cardtable::STACKCOUNT, n)) return says("f_tut_keinstapel");
    gs.bl.handinput = 1;
    game.input(akTableCard, n, cardtable::spieler[n].anz);
    return "";
  case 'b':
    if (!number(arg, 1, 8, n) || n > gs.bl.optioncount) return says("f_tut_keinewahl");
    game.input(akChoice, 0, optioncode(gs, n));
    return "";
  default: break;
  }
  if (t.size() != 1 || t[0] < '1' || t[0] > '6') return says("f_tut_keinzug");
  // Digits 1 to 6 map to an option and a value: 3, 4 and 5 choose option 3 with 10, 20 or 60, and
  // 6 chooses option 4 with 1.
  static const int32_t options[] = {1, 2, 3, 3, 3, 4}, values[] = {0, 0, 10, 20, 60, 1};
  const size_t i = size_t(t[0] - '1');
  if (options[i] > gs.bl.optioncount) return says("f_tut_keinewahl");
  game.input(akChoice, values[i], optioncode(gs, options[i]));
  return "";
}

std::string sectionname(int32_t n) { return host().fragment2("f_tut_abschnitt", std::to_string(n), tutorial.file); }

std::string movenamed() {
  return host().fragment2("f_tut_zug", sectionname(tutorial.current), trimmed(section(tutorial.current).text));
}

// Spans several steps: seat 0 in the stored state means the move is still to be made, and tutnext
// sets it on entering the section. Afterwards the stored position tells whether the move had an
// effect.
bool stepmove(TCG& game) {
  TGs& gs = game.gs;
  TTutGameState st(gs);
  if (st.seat() == 0) {
    if (gs.inputstate != isAwaiting) return true;
    // Noted before makemove, since the input may already change gs; noted later, a change made at
    // once would go unseen and the move would look like one without effect.
    st.setseat(gs.akspieler);
    st.setphasestate(gs.phasestate);
    st.setsubphase(gs.subphase);
    st.setphase(gs.phase);
    hidebuttons();
    const std::string why = makemove(game, section(tutorial.current).text);
    // A move that was accepted ends the prompt, so a prompt still open means refusal even when
    // makemove gave no reason.
    if (!why.empty() || gs.inputstate == isAwaiting) {
      stop(movenamed() + " " + (why.empty() ? says("f_tut_nichtangenommen") : why) + ".");
      return false;
    }
    return true;
  }
  const bool changed = st.seat() != gs.akspieler || st.phasestate() != gs.phasestate || st.subphase() != gs.subphase ||
                       st.phase() != gs.phase;
  if (changed) {
    tutnext();
    return false;
  }
  // Asked again with nothing changed: the move did not count.
  if (gs.inputstate == isAwaiting) {
    stop(movenamed() + " " + says("f_tut_nichtsgeaendert") + ".");
    return false;
  }
  return true;
}

bool stepwait(TCG& game) {
  TGs& gs = game.gs;
  if (!waitholds(section(tutorial.current).text, gs)) {
    hidebuttons();
    // Nobody moves for the asked seat while the tutorial runs: a wait that does not hold then never will.
    if (gs.inputstate == isAwaiting && gs.bubbleshown == 0 && gs.pendingmove == 0 && cardtable::movecount == 0) {
      stop(host().fragment2("f_tut_wartet", sectionname(tutorial.current), trimmed(section(tutorial.current).text)));
      return false;
    }
    return true;
  }
  // The wait has been met, yet the buttons come only once no bubble is shown and no move is
  // pending; a later step tries again.
  if (idleforbuttons(gs)) showbuttons();
  return false;
}

} // namespace

bool tutismarked(int32_t v) {
  if (!cg || !tutorialrunning()) return false;
  TTutGameState st(cg->gs);
  return v == st.marker1() || v == st.marker2();
}

int32_t tutpointedseat() {
  if (!cg || !tutorialrunning()) return 0;
  const uint8_t seat = TTutGameState(cg->gs).marker1();
  return seat == TUTNOSUB ? 0 : seat;
}

bool tutstep() {
  if (!cg) return true;
  ++tutorial.stepcounter;
  TCG& game = *cg;
  const TTutSection& s = section(tutorial.current);
  switch (s.kind) {
  case tkWait: return stepwait(game);
  case tkChapterEnd:
    if (idleforbuttons(game.gs)) showbuttons();
    return false;
  case tkExplain:
  case tkMessage:
    // tutnext carries these sections out on entering them, so this step just goes on; the last
    // section stays put and offers the buttons.
    if (tutorial.current >= tutorial.script.count) {
      if (idleforbuttons(game.gs)) showbuttons();
    } else tutnext();
    return false;
  case tkMove: return stepmove(game);
  case tkDisplay:
  case tkAction:
  case tkTable:
  case tkLabel:
  case tkShow:
    // tutnext normally carried the section out on entering; the test runs it here when that did
    // not happen, without doing it twice.
    if (tutorial.performed != tutorial.current) tutexec();
    tutnext();
    return false;
  default: return false;
  }
}

void tutnext() {
  if (!cg) return;
  // A script that runs out holds at its last section, as at a chapter's end.
  if (tutorial.current >= tutorial.script.count) return;
  ++tutorial.current;
  tutorial.stepcounter = 0;
  switch (section(tutorial.current).kind) {
  // Clears the seat left by an earlier move section; otherwise stepmove would take this move as
  // already made and compare against the old position.
  case tkMove: TTutGameState(cg->gs).setseat(0); break;
  case tkWait:
  case tkChapterEnd: break;
  default: tutexec(); break;
  }
}

} // namespace controller
