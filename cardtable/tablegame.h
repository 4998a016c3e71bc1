// The running game as the card table reads and writes it: the game state's first stretch (game
// type, seat snapshots, player count), the game-state record gs and the table's working values.
// The controller's game state is built on these records, and points the table at itself when it
// is set (null before and after).
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/gtool.h"
#include "cardtable/typen.h"

namespace cardtable {

// The part of the game state that the table works with.
struct TTableGame {
  uint8_t mouseused = 0; // set by every mouse move, press and release; cleared when a prompt shows

  TGameType gametype = gtNone; // no game before the first start: nothing steps
  platform::TRangeArray<TSeatRecord, 0, 20> seats; // 1..6 the hands, 7..20 the other stacks
  uint8_t savedastatus = 0;
  TRndState savedrnd; // the random generator when the game was saved
  int32_t playercount = 0;
  int32_t framecounter = 0;
  int32_t pointerkey = 0, lastpointerkey = 0;

  TTableRec gs;

  // Not part of a saved game: working values of the table.
  int32_t packcount = 1; // packs for the deck builders
  THand tricklist;       // the trick in play (Skat, Doppelkopf, Schafkopf)

  // The variant flags live in their games' regions.
  bool isgin() const { return gs.romme.isgin(); }
  bool is66() const { return gs.schnapsen.is66(); }
  bool is17und4() const { return gs.blackjack.is17und4(); }
  uint8_t seatkind(int32_t seat) const { return seats[platform::checkrange(seat, 1, 8, "seatkind")].seatkind; }
};

// The running game and its record, set together with the controller's game state.
extern TTableGame* tablegame;
extern TTableRec* tablegs;

// The game being played (none before the game state exists).
inline TGameType currentgame() { return tablegame ? tablegame->gametype : gtNone; }
// The game whose rules a start code runs: Sechsundsechzig, 17 und 4 and Gin Rummy run as
// Schnapsen, Blackjack and Dezod, every other game as itself.
TGameType basegame(TGameType code);
// The game whose rules run now.
inline TGameType rulesgame() { return basegame(currentgame()); }
inline bool tutorialrunning() { return tablegs && tablegs->tutorialmode; }
// The game phase in which the tutorial shows cards before the camera.
constexpr uint8_t TUTORIALSHOWPHASE = 9;
inline bool tutorialshowing() { return tutorialrunning() && tablegs->phase == TUTORIALSHOWPHASE; }

} // namespace cardtable
