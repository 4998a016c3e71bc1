// The game state TCG and the containers it owns.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace controller {

// ---- card table: the game type ----
// 10, 11 and 14 are start codes that run as 7, 9 and 3 with a variant flag set.
enum TGameType : uint8_t {
  gtMaumau = 0, gtSkat = 1, gtSchwimmen = 2, gtRomme = 3, gtCanasta = 4, gtDoppelkopf = 5, gtSchafkopf = 6,
  gtSchnapsen = 7, gtPoker = 8, gtBlackjack = 9, gtSechsundsechzig = 10, gt17und4 = 11, gtJass = 12,
  gtHearts = 13, gtGinRummy = 14, gtWar = 15, gtGoFish = 16, gtOldMaid = 17, gtNone = 18
};

// The open prompt: what the player may do now.
struct TPrompt {
  uint8_t handcardenable = 0; // the prompt accepts a card from the local player's hand
};

// The running game's record.
struct TGameRec {
  uint8_t phase = 0;
  int32_t step = 0;
  TPrompt bl;
  int32_t wishedsuit = 0; // Mau Mau: 1..4 after a suit was wished
  int32_t bjdealer = 0;   // Blackjack: the dealer's seat
};
// ---- end card table ----

class TCG {
public:
  uint8_t tutorialrunning = 0; // a tutorial runs: the frame loop never throttles
  uint8_t inputactivity = 0;   // set by every mouse press, release, wheel turn and move

  // ---- card table: what the table engine reads of the game ----
  TGameType gametype = gtNone;
  TGameRec gs;
  int32_t packcount = 1;  // packs for the deck builders
  int32_t roundcount = 0; // rounds on the score sheet
  uint8_t ginflag = 0;    // Gin Rummy runs as Dezod
  uint8_t flag17und4 = 0; // 17 und 4 runs as Blackjack
  cardtable::THand tricklist; // the trick in play (Skat, Doppelkopf, Schafkopf)
  // ---- end card table ----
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
// The game being played (none before the game state exists).
inline TGameType currentgame() { return cg ? cg->gametype : gtNone; }
} // namespace controller
