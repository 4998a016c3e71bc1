// The headless match driver: plays a whole match of any game with computer players on every seat,
// from a seed, on the hand-driven clock at a fixed frame rate, and says why it stopped. The game
// starts as the program starts it: in the running program (its layers connected, its main form made
// and started), from the game's option dialog, with the program's meld table and every hook it fills.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/host.h"
#include "cardtable/tablerules.h"
#include "controller/k12.h"
#include "controller/savegame.h"
#include "framework/host.h"

namespace platform {
class TForm;
}
namespace shell {
class Tglapp;
}

namespace testsupport {

// The program as a player starts it: its main form created and started on the offscreen driver, in
// a user folder of its own, so that every option dialog holds its first-start values. A driver plays
// in the running program; without one it starts its own for its life. A series of matches keeps one
// alive around its drivers. The layers must be connected already (the tests' main does that).
// The program's message boxes are answered as a player would click them and noted, so that a box
// never holds a test still.
class TProgram {
public:
  TProgram();
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;
  shell::Tglapp& form() { return *mainform; }
  static TProgram* running();
  // The texts of the boxes shown so far.
  const std::vector<std::string>& messageboxes() const { return boxes; }
  void clearmessageboxes() { boxes.clear(); }
  std::string boxtexts() const; // the texts one a line, for a failure's message
  // Removes the user folder now, for a process that ends without this object's end (a machine
  // that dies).
  void removeuserdir();
  // The answer to a box of the kind (4 asks "Ja" or "Nein"); "OK" and "Ja" unless a test says otherwise.
  std::function<int32_t(const std::string& text, int32_t kind)> answer;

private:
  std::string userdir, savedappdata;
  std::vector<std::string> boxes;
  bool hadappdata = false;
  // The hook records as the layers' connection left them: the form fills more of them, and its end
  // puts them back.
  controller::TControllerHost savedcontroller;
  controller::TSaveHost savedsave;
  cardtable::TTableHost savedtable;
  framework::THost savedframework;
  std::unique_ptr<shell::Tglapp> mainform;
  platform::TForm* previousform = nullptr;
  controller::TCG* previouscg = nullptr;
  controller::TCG* formcg = nullptr;
  controller::Tk12Container* previousmelds = nullptr;
  controller::Tk12Container* formmelds = nullptr;
  void turbo();
};

enum class TStop { MatchOver, Hang, Achtung };

struct TMatchSetup {
  controller::TGameType game = controller::gtMaumau;
  int32_t players = 4; // written into the game's player count, where its dialog has one
  int32_t level = 0;   // 1..3 into the game's "Schwierigkeit"; 0 keeps the first-start value
  uint32_t seed = 1;
  int64_t tickbudget = 200000; // frames before the run counts as a hang
  int32_t fps = 50;
  uint32_t dealsbefore = 0; // deals already played: a loaded match goes on with the next deal's seed
  // The program's own seeding, as a seeded run of the program has it: one seed at the start and the
  // program's reseed at each deal, in place of the driver's seed for each deal.
  bool seededrun = false;
  std::function<void()> everyframe; // what the window does between two frames (a resize, a reload)
  // What a player sets in the game's option dialog (its number) before the match starts.
  std::function<void(shell::Tglapp& form, int32_t dialog)> options;
};

struct TMatchRun {
  TStop reason = TStop::Hang;
  int64_t ticks = 0;
  int32_t games = 0;                 // games on the score sheet when it stopped
  std::vector<std::string> messages; // consistency messages
  // Every change of the game's step (phase, sub-state, seat, prompt, the accepted answer): from one
  // seed the same list each time.
  std::vector<std::string> steps;
  // The most frames in a row in which nothing moved on: no step changed, no card flew, no stack
  // changed; and where that was.
  int64_t longeststill = 0;
  std::string stillat;
};

// Owns a fresh game state while it lives and puts the previous one, the clock and the hooks back.
class TMatchDriver {
public:
  explicit TMatchDriver(const TMatchSetup& setup);
  ~TMatchDriver();
  TMatchDriver(const TMatchDriver&) = delete;
  TMatchDriver& operator=(const TMatchDriver&) = delete;

  // A new match started as "Starten" of the game's option dialog starts it.
  void startmatch();
  // A new match, ticked until it is over, a consistency message appears or the budget runs out.
  TMatchRun playmatch();
  // One frame: finished moves reported, one game step, one animation step, the clock moves on.
  void tick();
  // What tick changed, noted in run.
  void watch(TMatchRun& run);
  controller::TCG& state() { return *game; }
  shell::Tglapp& form() { return program->form(); }
  TProgram& running() { return *program; }
  // The deals started so far, those before the run included.
  uint32_t dealsstarted() const { return deals; }

private:
  TMatchSetup setup;
  std::unique_ptr<TProgram> ownprogram;
  TProgram* program = nullptr;
  std::unique_ptr<controller::TCG> game;
  controller::TCG* previous = nullptr;
  controller::TControllerHost savedhost;
  controller::TStepSettings savedsettings;
  uint32_t deals = 0;
  std::vector<int32_t> laststep, laststill;
  int64_t still = 0;
  bool frommenu = false; // the game was chosen in the main menu: "Starten" starts it
  void setoptions();
};

// A match saved at the first frame each kind of stop stands open, and the same match loaded from that
// save into a fresh state: both play on to the match's end.
constexpr int32_t NOSTOP = -1;
struct TSaveStops {
  TMatchSetup setup;
  std::function<void()> prepare = [] {}; // the hooks a start and a load both want
  // The kind of stop the state stands at in this frame, or NOSTOP.
  std::function<int32_t(const controller::TCG&)> stop;
  // What the match books from the stop on, ticked to its end.
  std::function<std::vector<std::string>(TMatchDriver&)> rest;
  std::function<void()> freshtable = [] {}; // before the load: what another match left on the table
  int64_t scout = 30000;                    // frames searched for the stops
};
struct TSavedStop {
  int32_t kind = NOSTOP;
  int64_t frame = 0;
  bool atstop = false, saved = false, loaded = false; // the replay stood there, the save and the load went through
  std::vector<std::string> unsaved, afterload;     // the rest of the match played on and after the load
};
// One entry per kind of stop, in the kinds' order; the saves go into folder.
std::vector<TSavedStop> saveateverystop(const TSaveStops& stops, const std::string& folder);

// A prompt stands open to be answered: the state waits for input, nothing flies, no bubble shows.
bool promptopen(const controller::TCG& game);
// The stop of a save test that stops at each kind of prompt, by its code.
int32_t promptstop(const controller::TCG& game);
// The games the match books from now to its end (at most frames ticks): each row's text and the
// points of seats 1..seats.
std::vector<std::string> bookedrest(TMatchDriver& d, int32_t seats, int64_t frames = 200000);

} // namespace testsupport
