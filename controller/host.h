// What the controller needs of the layers above it (network session, shell, the running form)
// and of its neighbours (voices, chips): a table of hooks that they fill at start-up. Until then
// each answers as a local game without network, sound or chips would.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/gtool.h"
#include "cardtable/typen.h"
#include "controller/ingamecontrols.h"

namespace controller {

// A move received from another machine: its subkind, two values and the card-list text.
struct TNetMove {
  int32_t subkind = 0, i1 = 0, i2 = 0;
  std::string cards;
};

enum class THintDisplay : uint8_t { shown, offered, none };

struct TControllerHost {
  // The network session.
  std::function<bool()> isnetgame = [] { return false; };
  std::function<bool()> ischef = [] { return true; };
  std::function<bool(int32_t seat, bool silent)> isdisconnected = [](int32_t, bool) { return false; };
  std::function<bool()> iswaiting = [] { return false; };        // a connection-recovery wait runs
  std::function<bool()> checkererror = [] { return false; };     // the special checker holds moves back
  std::function<bool(TNetMove&)> popinput = [](TNetMove&) { return false; };
  std::function<void(uint8_t kind, int32_t res_i, int32_t res_ii, const cardtable::THand& sel)> sendinput =
      [](uint8_t, int32_t, int32_t, const cardtable::THand&) {};
  std::function<bool()> timelimitrunning = [] { return false; };
  std::function<void(int32_t ms)> starttimelimit = [](int32_t) {};
  std::function<void()> stoptimelimit = [] {};
  std::function<bool()> timeisup = [] { return false; };
  std::function<void()> sortactivehand = [] {};
  std::function<void(const std::string& text, cardtable::THand& out)> decodepile = [](const std::string&,
                                                                                      cardtable::THand&) {};
  // A network deal starts: the machines get in step and the chef's deck is taken; until then the
  // deal is held.
  std::function<void(bool newmatch)> syncdeal = [](bool) {};
  std::function<bool()> dealheld = [] { return false; };

  // Voices, chips and the table.
  std::function<bool(int32_t seat)> pollvoices = [](int32_t) { return false; }; // a voice of seat (0 any) plays
  std::function<bool()> chipsidle = [] { return true; }; // starts pending chip moves; true when none is left
  std::function<void(bool promptoption)> randommove = [](bool) {};
  std::function<void()> resetturntick = [] {};
  std::function<void()> rebuildmelds = [] {};
  // Poker: the learning store wants the situation of the seat to act; the fast-forward's factor
  // on the step time (0 while it is off).
  std::function<bool()> pokerwantssituation = [] { return false; };
  std::function<void(int32_t seat)> pokersituation = [](int32_t) {};
  std::function<double()> fastforward = [] { return 0.0; };

  // The running form.
  std::function<void()> hideingamedialog = [] {};
  // Shows the open prompt in "#ingamedialog"; refresh only lays a row out again.
  std::function<void(const cardtable::TPrompt& bl, bool nodialog, bool refresh)> showingamedialog =
      [](const cardtable::TPrompt&, bool, bool) {};
  std::function<void()> keepingamedialog = [] {};
  // The open prompt's option with this code is enabled or not; its info line shows text (none: hidden).
  std::function<void(int32_t code, bool enabled)> enablepromptoption = [](int32_t, bool) {};
  std::function<void(const std::string& text, bool enabled)> promptinfo = [](const std::string&, bool) {};
  std::function<void(int32_t dialog, int32_t element)> hideelement = [](int32_t, int32_t) {};
  // "#ipanel" shown, and its elements first..last shown or hidden, each of them enabled.
  std::function<void(int32_t first, int32_t last, bool shown)> panelelements = [](int32_t, int32_t, bool) {};
  // The seat plates of "#ipanel": a seat's text (an empty text hides it) and its status picture
  // (a texture; 0 hides it).
  std::function<void(int32_t seat, const std::string& text)> platetext = [](int32_t, const std::string&) {};
  std::function<void(int32_t seat, int32_t texture)> platepicture = [](int32_t, int32_t) {};
  // The picture of a declared game (1..4 a suit, 10 Null, 11 Grand, 12 Ramsch) shown in "#ipanel"
  // (0: none shown), and its texture for a seat's plate.
  std::function<void(int32_t contract)> panelcontract = [](int32_t) {};
  std::function<int32_t(int32_t contract)> contracttexture = [](int32_t) { return 0; };
  // The in-game hints: the running game's hint for a prompt code (empty when it has none), and
  // "#helppanel" with the toolbar's help button: the hint shown, offered on the button, or neither.
  std::function<std::string(int32_t code)> hintchapter = [](int32_t) { return std::string(); };
  std::function<void(THintDisplay)> showhint = [](THintDisplay) {};
  // A game's code name, which names its help topics ("rummy", "ginrummy", ...).
  std::function<std::string(uint8_t game)> gamecode = [](uint8_t) { return std::string(); };
  // A game's rules wait in a message box of the text table (id) with one placeholder; its answer.
  std::function<int32_t(int32_t id, const std::string& p1)> rulesmessage = [](int32_t, const std::string&) {
    return int32_t(0);
  };
  std::function<void()> markturnstart = [] {};
  // The fade level 0..1 of the "Letzter Stich" panel; 0 while it is closed.
  std::function<float()> lasttrickpanel = [] { return 0.0f; };
  std::function<void(const std::string&)> logmessage = [](const std::string&) {};
  std::function<std::string(int32_t seat)> playername = [](int32_t seat) { return "Spieler " + std::to_string(seat); };
  // The tutorial lets the game go on.
  std::function<bool()> tutorialallows = [] { return true; };
  std::function<std::string(const std::string& key)> fragment = [](const std::string& key) { return key; };
  // A text with its placeholders "%" kept, for a game that fills more than two (fragment fills them
  // with nothing).
  std::function<std::string(const std::string& key)> fragmenttext = [](const std::string& key) { return key; };
  // A text with its two placeholders filled.
  std::function<std::string(const std::string& key, const std::string& s1, const std::string& s2)> fragment2 =
      [](const std::string& key, const std::string& s1, const std::string& s2) { return key + " " + s1 + " " + s2; };
  // The debug panel's text, raised to the top of the window (the statistics of test series).
  std::function<void(const std::string& text)> debugpaneltext = [](const std::string&) {};

  // Starting a game: the settings it reads and the panels it lays out.
  std::function<void(uint8_t variant, uint8_t base)> copyvariantnames = [](uint8_t, uint8_t) {};
  // The local player's voice at every game start.
  std::function<void()> setstimmen = [] {};
  std::function<void()> resetchips = [] {};
  std::function<void()> reseed = [] { cardtable::rndclock(); };
  // A random opponent record for a computer seat: name, gender byte, voice byte.
  std::function<TOpponentRecord(int32_t seat)> pickopponent = [](int32_t) {
    TOpponentRecord r;
    r.name = "Gegner " + std::to_string(1 + cardtable::rndint(99));
    r.gender = uint8_t(cardtable::rndint(2));
    r.voice = uint8_t(r.gender ? 1 + cardtable::rndint(3) : 4 + cardtable::rndint(3));
    return r;
  };
  std::function<std::string()> localname = [] { return std::string("Spieler"); }; // the settings' name field
  std::function<int32_t(int32_t seat)> seatstrength = [](int32_t) { return 2; }; // 1..3
  std::function<int16_t()> dealstyle = [] { return int16_t(2); };     // 2 one by one, 1 all at once
  std::function<int16_t()> dealdirection = [] { return int16_t(1); }; // 1 clockwise
  std::function<bool()> smallcards = [] { return false; };
  std::function<void()> setksize = [] {}; // the card size option into the table's card scale
  // The in-game panels (controller/ingamecontrols.h computes what they show).
  std::function<bool()> widescreen = [] { return true; };
  std::function<bool()> germanterms = [] { return true; }; // poker speaks German
  std::function<void(const TPanelButton&, bool setwidth)> placepanelbutton = [](const TPanelButton&, bool) {};
  std::function<void(const std::array<TSuitButton, 4>&)> placesuitbuttons = [](const std::array<TSuitButton, 4>&) {};
  std::function<void(const TFocusButtons&)> showfocusbuttons = [](const TFocusButtons&) {};
  std::function<void(const TInfoMarks&)> showinfomarks = [](const TInfoMarks&) {};
  // The focus button over the talon, by which the keyboard draws.
  std::function<void(bool shown)> talonhighlight = [](bool) {};
  std::function<bool(int32_t slot)> playable = [](int32_t) { return true; }; // hand slot may be played now
  std::function<bool()> keyboardfocus = [] { return false; }; // the framework's keyboard-focus mode
  std::function<void()> relayoutall = [] {};
  std::function<void()> preparepanels = [] {}; // option buttons enabled, "#ipanel" shown, focus buttons
  std::function<void(bool loadhelp)> setupcontrols = [](bool) {};
  std::function<void(uint8_t mode)> menubutton = [](uint8_t) {};
  // A game has ended: the form shows the result and the list (TCG::gameendview).
  std::function<void()> showgameend = [] {};
};

// The settings the game step reads each frame, kept current by the main form.
struct TStepSettings {
  int32_t aipause = 0;    // ms a computer seat waits before it acts
  int32_t showtime = 0;   // ms; the local seat in automatic play waits twice that after a prompt
  uint32_t prompttick = 0; // when the last prompt was shown
  bool fastplay = false;  // bubbles close at once
  bool paused = false;
  bool autoplay = false;  // the computer plays the local seat too
  bool debugmode = false;
  int32_t speedoption = 3; // 6 and above: "Blitzschnell"
};

TControllerHost& host();
TStepSettings& stepsettings();

} // namespace controller
