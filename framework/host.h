// What the framework asks of the program above it. The shell, the controller and the card table
// fill these at start-up; until then the defaults answer as a program without a game would.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace framework {

// How the running game's panels and lists deviate from the plain layout.
enum TListColumns : uint8_t {
  lcNone = 0,      // the columns stay where the list puts them
  lcPlain = 1,     // the second column moves 12 right
  lcSkat = 2,      // the second and sixth columns move right
  lcBlackjack = 3  // 85 apart, the first further left
};
struct TGameLook {
  TListColumns listcolumns = lcNone;
  int32_t listshift = 0;         // added to the list's lower limit
  int32_t listlift = 0;          // less this times the aspect factor, rounded
  bool blackjacklist = false;    // the game list is the Blackjack table
  int32_t scorearrowgap = 26;    // gap of the score sheet's scroll arrows right of the list
  bool crowdedscores = false;    // five or more players crowd the score sheet
  bool suitcaptions = false;     // suit-glyph captions sit higher and further right (Skat)
  int32_t imagecaptionlift = 3;  // lift of the caption of an image button with a frame
  bool tallglyphs = false;       // the font atlas rows are as tall as they are wide
  bool skiplasttrickstate = false; // the last-trick dialog's state is not saved
};

struct THost {
  static std::string exefolder();

  // Folders: the installation, the per-user data, the texture cache (all by the executable until
  // the shell gives its own).
  std::function<std::string()> installdir = exefolder;
  std::function<std::string()> appdatadir = exefolder;
  std::function<std::string()> tempdir = [] { return exefolder() + "/data/"; };
  // The exception log: its file, a report (answers the error dialog's text), the call stack.
  std::function<void(const std::string&)> setlogfile = [](const std::string&) {};
  std::function<std::string(const std::exception&, const std::string&)> reportexception =
      [](const std::exception& e, const std::string&) { return std::string(e.what()); };
  std::function<void()> capturestack = [] {};
  // The room the display options show while the table is seen from the top, 0 in the other views:
  // pictures on the table then turn with it.
  std::function<int32_t()> topviewroom = [] { return 0; };
  // The progress log: every step of the loaders passes its text here when one is given.
  std::function<void(const std::string&)> progresslog;
  // The running program.
  std::function<bool()> isnetgame = [] { return false; };
  std::function<bool()> tutorialrunning = [] { return false; };
  std::function<void()> markinputactivity = [] {};
  std::function<int32_t()> activeseat = [] { return 0; };  // the seat whose turn it is, 0 none
  std::function<int32_t()> players = [] { return 1; };     // players at the table
  // Music: pause, resume at once, resume when the window is shown and active.
  std::function<void()> pausemusic = [] {};
  std::function<void()> resumemusicnow = [] {};
  std::function<void()> resumemusic = [] {};
  // A fingerprint of everything the table scene draws from (equal stamps draw equal frames), and
  // whether something on the table moves on its own.
  std::function<uint64_t()> scenestamp = [] { return uint64_t(0); };
  std::function<bool()> scenemoving = [] { return false; };
  // Draws one pass of the table scene (the framework's reflection-map pass); false when the pass
  // has nothing to draw.
  std::function<bool(int32_t pass, int32_t from)> renderpass = [](int32_t, int32_t) { return false; };
  // Runs once after every dialog exists and the first layout for the window is done.
  std::function<void()> afterfirstlayout = [] {};
  // The running game's look; the neutral row while none runs.
  std::function<const TGameLook&()> gamelook = []() -> const TGameLook& {
    static const TGameLook neutral;
    return neutral;
  };
};
extern THost host;

// 0 main menu, 1 game running, 2 game over with the result shown.
extern uint8_t gamemode;
// The render pass in progress (2: shadow volumes, 3: the reflection map).
extern uint8_t renderstate;

} // namespace framework
