// The tutorial: a script of sections (explanations, waits for a game state, the moves it makes,
// prepared tables and games, narration) played every frame over a running game, and the mode
// around it: its start and end, the panel's buttons, going back with a prepared game, the fixed
// names and settings of a tutorial game.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/gamerecord.h"

namespace controller {

enum TTutKind : uint8_t {
  tkDisplay = 0, tkWait = 1, tkExplain = 2, tkAction = 3, tkMessage = 4, tkMove = 5, tkChapterEnd = 6,
  tkTable = 7, tkLabel = 8, tkShow = 9
};
constexpr uint8_t TUTNOSUB = 255;
constexpr int32_t TUTMAXSECTIONS = 351; // sections 1..350; 0 stays empty
constexpr int32_t TUTLABELS = 8, TUTLABELLENGTH = 32;
constexpr int32_t TUTMAXCHAPTERS = 5;

struct TTutSection {
  uint8_t kind = tkDisplay;
  uint8_t sub1 = TUTNOSUB, sub2 = TUTNOSUB;
  std::string text;
};

struct TTutScript {
  std::array<TTutSection, TUTMAXSECTIONS> sections; // 1..count
  int32_t count = 0;
};

// Why a script is refused: the section (0: the script as a whole), the reason's text key and the
// word it names.
struct TTutFault {
  int32_t section = 0;
  std::string key, arg;
};
// Reads a script's bytes. False with the reason when a section is out of the ranges the player
// knows; the script is then not to be played.
bool tutparse(const std::string& bytes, TTutScript& into, TTutFault& fault);
// The reason in the player's words.
std::string tutfaulttext(const TTutFault& fault);

// What the tutorial needs of the form above it; the shell fills it at start-up.
struct TTutorialHost {
  std::function<std::string()> userfolder = [] { return std::string("."); };
  std::function<std::string()> helpfolder = [] { return std::string("data/help"); };
  // The panel "#TutorialPanel": its text, shown or hidden, its buttons and where its text starts.
  std::function<void(const std::string& text)> paneltext = [](const std::string&) {};
  std::function<void(bool shown)> showpanel = [](bool) {};
  std::function<void(bool shown, bool back, int32_t weiterx)> panelbuttons = [](bool, bool, int32_t) {};
  std::function<void(int32_t y)> paneltexty = [](int32_t) {};
  // A message box titled "f_tutorialtitel".
  std::function<void(const std::string& text)> message = [](const std::string&) {};
  // A fault of the script or of a scripted step, naming it; the program goes on.
  std::function<void(const std::string& text)> fault = [](const std::string&) {};
  // A new match of the current game, started as the menus start one.
  std::function<void()> newgame = [] {};
  // "Spielmenü" for the tutorial or back for a game.
  std::function<void(bool tutorial)> gamemenu = [](bool) {};
  // The game and the tutorial end as by "f_spielbeenden".
  std::function<void()> endgame = [] {};
  // The deck's words.
  std::function<std::string(const std::string&)> filtertext = [](const std::string& s) { return s; };
  // The display options a tutorial game forces (speed, display time, dealing).
  std::function<void()> fixoptions = [] {};
  // The per-seat markers of "#ipanel": hidden for the seats at the table; the first count of them
  // given a picture.
  std::function<void()> hideseatmarkers = [] {};
  std::function<void(int32_t count, int16_t image)> markerpictures = [](int32_t, int16_t) {};
};
TTutorialHost& tutorialhost();

// The unit's globals besides the script.
struct TTutorialState {
  TTutScript script;
  int32_t current = 0;      // the section in effect
  int32_t stepcounter = 0;  // frames the current section has run
  int32_t performed = -1;   // the action section carried out last: each acts once
  int32_t narrationstart = -1, narrationend = -1; // per mille; -1 until narration is asked for
  int32_t playercount = 0;  // of a prepared table
  int32_t chaptercount = 1; // what the menu offers, 1..5
  std::string file;         // the script read last
};
extern TTutorialState tutorial;

// The user's copy of the script of game code `code`, copied from the help folder when missing or
// older; a script that breaks the format is told, naming its file, and the installed one is read.
bool tutload(const std::string& code);
// The first section 1..count whose text begins with the prefix; 0 when none does.
int32_t tutfind(const std::string& prefix);
// That section's text up to its first "%" (and the character before it).
std::string tutgettext(const std::string& prefix);
// The placeholders of a text filled for a section.
std::string tutexpand(const std::string& text, const TTutSection& s);

// Every frame while the tutorial runs: true lets the game's own step go on.
bool tutstep();
void tutnext();
void tutexec();
bool tutismarked(int32_t v);

void tutstart();
void tutstop();
void tutback();
void tutmenuclick(int32_t element);
void tutsetnames();
void tutfixoptions();
void tutgamesettings(cardtable::TTableRec& gs);
void tutshowcards(const std::string& cards);
// Hides the seats' markers (the end of a game, the match result).
void hideseatmarkers();
// The seat the running tutorial points at, 0 for none.
int32_t tutpointedseat();
// The tutorial plays its narration now.
bool tutorialnarrates();

// The panel's elements.
constexpr int32_t TUTPANELTEXT = 1, TUTPANELWEITER = 2, TUTPANELZURUECK = 3, TUTPANELCLOSE = 4;

// The tutorial's part of the game state: the remembered seat and phase of a scripted move, the
// markers, the prepared-game flag and the labels.
struct TTutGameState {
  explicit TTutGameState(cardtable::TTableRec& gs) : bytes(gs.tutorial) {}
  int32_t seat() const { return geti(SEAT); }
  void setseat(int32_t v) { seti(SEAT, v); }
  uint8_t marker1() const { return bytes[MARKER1]; }
  void setmarker1(uint8_t v) { bytes[MARKER1] = v; }
  int32_t marker2() const { return geti(MARKER2); }
  void setmarker2(int32_t v) { seti(MARKER2, v); }
  int32_t phasestate() const { return geti(PHASESTATE); }
  void setphasestate(int32_t v) { seti(PHASESTATE, v); }
  uint8_t subphase() const { return bytes[SUBPHASE]; }
  void setsubphase(uint8_t v) { bytes[SUBPHASE] = v; }
  uint8_t phase() const { return bytes[PHASE]; }
  void setphase(uint8_t v) { bytes[PHASE] = v; }
  bool prepared() const { return bytes[PREPARED] != 0; }
  void setprepared(bool v) { bytes[PREPARED] = v ? 1 : 0; }
  std::string label(int32_t n) const;
  void setlabel(int32_t n, const std::string& text);

private:
  enum : size_t { SEAT = 0, MARKER1 = 4, MARKER2 = 5, PHASESTATE = 9, SUBPHASE = 13, PHASE = 14, PREPARED = 15, LABELS = 16 };
  int32_t geti(size_t at) const;
  void seti(size_t at, int32_t v);
  std::array<uint8_t, 283>& bytes;
};

} // namespace controller
