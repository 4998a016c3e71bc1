// Tglapp, the main form: receives every framework event, runs the start-up and close sequences and
// the frame tick, and answers the shell's small queries.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/host.h"
#include "framework/tessera.h"

namespace platform {
class TAudioOpener;
}

namespace shell {

// 0 main menu, 1 game running, 2 game over with the result shown.
using framework::gamemode;
// The user's name from the settings (empty when none was found), and whether it is a woman's name.
extern std::string username;
extern uint8_t userisfemale;
// The window aspect at the last table relayout.
extern float lastaspect;
// The tags the start-up and close sequences announced, in order (kept for the whole run).
extern std::vector<std::string> sequencelog;

// A network game runs (this program is host or client); or one is being ended.
bool isnetgame();
bool isnetsession();
// Fills the lower layers' hooks with the shell's services and registers every game's unit.
void connectlayers();
// Callers use their adjusted layout constants.
inline bool isnewlayout() { return true; }
// Shows or hides the "Letzter Stich" panel.
void showletztenstich(bool show);
// Leaves the running game: ends a modal loop and hides the table's panels.
void leavegame();
// The dialog created with this title or panel name; 0 when there is none.
int32_t dialognamed(const std::string& name);

// The double-click rule: a positive event counts as a double click when the previous one was on the
// same element of the same dialog at most 300 ms before.
constexpr uint32_t DOUBLECLICKMS = 300;
struct TClickMemory {
  uint32_t tick = 0;
  int32_t dialog = 0, element = 0;
};
// Remembers this click and answers whether it completes a double click.
bool isdoubleclick(TClickMemory& last, uint32_t now, int32_t dialog, int32_t element);
// The table is laid out anew when the window's aspect moved by more than 0.05.
bool aspectmoved(float aspect, float last);

// The shift byte {left, right, middle} that marks a framework event.
constexpr platform::TShiftState EVENTMARKER = platform::ssLeft | platform::ssRight | platform::ssMiddle;

// The start-up panel of the form: its caption grows by a dot at each start-up step.
struct TStartupPanel {
  std::string caption = "Initializing";
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool shown = false;
};

class Tglapp : public framework::TTSRApplication {
public:
  Tglapp(int argc, char** argv);
  ~Tglapp() override;

  void FormCreate();
  // The single receiver of every framework event (no sender) and of the form's own wheel-down
  // notification (the form as sender). Dialog events go to their dialog's handler (dialogevents.h).
  void FormMouseWheelDown(platform::TObject* sender, platform::TShiftState shift, platform::TPoint pos, bool& handled);
  // Close query: true lets the program end.
  bool ccapp();
  // The session ends (a signal): close as the window would, without asking.
  void endsession();
  // The frame tick; modal is true inside a nested loop.
  void main(bool modal);
  // The table's render kind of the chosen effects (see cardtable::renderframe).
  uint8_t tablekind() const;
  // The sound device, the effects and the music worker, made by the first frame (after the first
  // one) that finds the device open; the opener thread starts after the first frame is on screen.
  // Later calls load the voices. Never waits for the device.
  void startsound();
  // Waits for the device's opening, then makes the sound as a frame would.
  void awaitsound();
  void pointerframe();
  void gamestep(bool modal);
  // An arrived card move, reported to the game state.
  void carddone(int32_t fromstack, int32_t tostack, int32_t fromindex, int32_t toindex, uint8_t kind);

  // The first command-line argument (the edition, the lobby's "serverlist:" or "server:").
  const std::string& firstarg() const { return firstargument; }
  uint32_t formstarttick = 0;
  TStartupPanel panini;
  TClickMemory lastclick;

private:
  void dispatch(platform::TShiftState shift, int32_t code, int32_t arg);
  void doubleclickrule(int32_t code, int32_t arg);
  void onsplash();
  void readusername();
  void onbenchmark(int32_t scene);
  void onmousedown();
  void ontextures();
  void onrelayout();
  void oninit();
  void initnames();
  void initanzeige();
  void onclose();
  void closefreeobjects();
  void logstep(const std::string& text);
  void loadgametextures();
  uint32_t seenmouseevents = 0;
  bool closedone = false;
  bool sessionending = false;
  std::string firstargument; // the edition is read from it
  int32_t slowframes = 0;
  std::unique_ptr<platform::TAudioOpener> audioopener; // from the first frame after the first one to the form's closing
  platform::TAudioOpener& opener(); // the device's opener, started at its first use
};

// The element of dialog d whose caption is text; 0 when none.
int32_t elementcaptioned(Tglapp& form, int32_t d, const std::string& text);

} // namespace shell
