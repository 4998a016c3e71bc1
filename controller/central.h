// The game state TCG and the containers it owns.
#pragma once
#include <cstdint>

namespace controller {

class TCG {
public:
  uint8_t tutorialrunning = 0; // a tutorial runs: the frame loop never throttles
  uint8_t inputactivity = 0;   // set by every mouse press, release, wheel turn and move
};

// Sound effects, voices and music.
class TSoundContainer {
public:
  bool musicon() const { return musicplaying; }
  // Pause the music when it is on; resume at once; resume when the window is shown and active.
  void pausemusic();
  void resumemusicnow();
  void resumemusic();

private:
  bool musicplaying = false;
};

} // namespace controller

// The global objects, created by the main form's create handler (null before and after).
extern controller::TCG* cg;
extern controller::TSoundContainer* soundcontainer;

namespace controller {
// Marks input activity for the pointer test of the frame tick.
inline void markinputactivity() {
  if (cg) cg->inputactivity = 1;
}
inline bool tutorialrunning() { return cg && cg->tutorialrunning; }
} // namespace controller
