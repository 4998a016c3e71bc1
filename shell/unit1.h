// Tglapp, the main form: receives every framework event and runs the frame tick.
#pragma once
#include <cstdint>
#include <string>

#include "framework/host.h"
#include "framework/tessera.h"

namespace shell {

// 0 main menu, 1 game running, 2 game over with the result shown.
using framework::gamemode;
// A network game runs (this program is host or client).
bool isnetgame();
// Fills the lower layers' hooks with the shell's services and registers every game's unit.
void connectlayers();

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
  // The frame tick; modal is true inside a nested loop.
  void main(bool modal);
  void pointerframe();
  // An arrived card move, reported to the game state.
  void carddone(int32_t fromstack, int32_t tostack, int32_t fromindex, int32_t toindex, uint8_t kind);

  uint32_t formstarttick = 0;

private:
  void oninit();
  void loadgametextures();
  void onclose();
  bool closedone = false;
  std::string firstargument; // the edition is read from it
};

} // namespace shell
