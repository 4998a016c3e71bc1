// The game state TCG and the containers it owns.
#pragma once
#include <cstdint>

#include "cardtable/tablegame.h"
#include "cardtable/typen.h"
#include "controller/linkedptr.h"

namespace controller {

// The game types and the table's part of the game state live with the card table.
using cardtable::TGameType;
using enum cardtable::TGameType;
using cardtable::TPrompt;

// The running game's record.
struct TGameRec : cardtable::TTableRec {};

class TCG : public cardtable::TTableGame {
public:
  TGameRec gs;
  // An arrived move: the announced last move compacts its stack and clears the announcement.
  void movedone(int32_t stack, int32_t index);
};

// Sound effects, voices and music.
class TSoundContainer {
public:
  bool musicon() const { return musicplaying; }
  // Pause the music when it is on; resume at once; resume when the window is shown and active.
  void pausemusic();
  void resumemusicnow();
  void resumemusic();
  // Plays sound effect number for the card at (stack, index).
  void effect(int32_t number, int32_t stack, int32_t index);

private:
  bool musicplaying = false;
};

} // namespace controller

// The global objects, created by the main form's create handler (null before and after).
// Setting cg points the card table at the same game.
extern controller::TLinkedPtr<controller::TCG> cg;
extern controller::TSoundContainer* soundcontainer;

namespace controller {
// Marks input activity for the pointer test of the frame tick.
inline void markinputactivity() {
  if (cg) cg->inputactivity = 1;
}
using cardtable::currentgame;
using cardtable::rulesgame;
using cardtable::tutorialrunning;
} // namespace controller
