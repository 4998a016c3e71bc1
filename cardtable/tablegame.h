// The running game as the card table reads and writes it: the open prompt, the turn, the announced
// last move and the table's per-frame values. The controller's game state is built on these
// records, and points the table at itself when it is set (null before and after).
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

// The open prompt: what the player may do now.
struct TPrompt {
  uint8_t handcardenable = 0; // the prompt accepts a card from the local player's hand
  uint8_t tablecardenable = 0; // the prompt accepts a card from a table stack
  uint8_t thirdenable = 0;
  int32_t tablestack = 11, tablestack2 = 0; // the stacks a card may be taken from
  uint8_t severalcards = 0;   // several hand cards are selected before an option
  THand selhand;              // the selected cards, pos = their index in the owner's hand
};

// The part of the running game's record that the table works with.
struct TTableRec {
  uint8_t phase = 0;
  int32_t step = 0;
  TPrompt bl;
  int32_t wishedsuit = 0; // Mau Mau: 1..4 after a suit was wished
  int32_t bjdealer = 0;   // Blackjack: the dealer's seat
  int32_t akspieler = 1;  // the seat whose turn it is
  float cardscale = 1;    // card and label size, 1 = normal
  uint8_t subphase = 0;   // 3 waits for a player's input; 0 in Hearts: passing cards
  // The announced last move: its arrival compacts the source stack (movedone).
  int16_t laststack = 0, lastindex = 0;
  uint8_t movepending = 0;
  struct TLastArrived {
    TCard code;
    int32_t tostack = 0, toindex = 0, fromstack = 0, fromindex = 0;
  } lastarrived;          // the move the table landed last
  float spin = 0;         // spin angle in degrees, advanced every frame
  uint8_t meldmode = 0;   // stack 12 is the meld area of the meld table
  int32_t dokocounter = 0;          // Doppelkopf: above 0 in phase 7 the stock moves aside
  TCard jasscard;                   // Jass: the code a card played to the trick lands with
  int32_t jasstrickheight = 0, heartstrickheight = 0; // height of the next trick card
  // Dezod: the card just taken from the discard pile and its index in the hand.
  struct TDiscardMemory {
    TCard code;
    int32_t index = 0;
  } cfdiscardx;
  uint8_t pokerstate = 0;           // Poker: 1 while the hands need no stepping
  uint8_t marriagepartner = 0;      // Schnapsen: a marriage partner is lifted
  int32_t schwimmeninsertpos = 0;   // Schwimmen: where the card went into the middle
};

// The part of the game state that the table works with.
struct TTableGame {
  uint8_t tutorialrunning = 0; // a tutorial runs: the frame loop never throttles
  uint8_t inputactivity = 0;   // set by every mouse press, release, wheel turn and move

  TGameType gametype = gtNone;
  int32_t packcount = 1;  // packs for the deck builders
  int32_t roundcount = 0; // rounds on the score sheet
  uint8_t ginflag = 0;    // Gin Rummy runs as Dezod
  uint8_t flag17und4 = 0; // 17 und 4 runs as Blackjack
  int32_t seatcount = 0;  // seats whose stacks and plates are drawn
  uint8_t seatkind[7] = {}; // per seat 1..6: 0 local player, 1 computer, 2 remote human
  THand tricklist;        // the trick in play (Skat, Doppelkopf, Schafkopf)
};

// The running game and its record, set together with the controller's game state.
extern TTableGame* tablegame;
extern TTableRec* tablegs;

// The game being played (none before the game state exists).
inline TGameType currentgame() { return tablegame ? tablegame->gametype : gtNone; }
// The game whose rules run: the start codes Sechsundsechzig, 17 und 4 and Gin Rummy run as
// Schnapsen, Blackjack and Dezod.
TGameType rulesgame();
inline bool tutorialrunning() { return tablegame && tablegame->tutorialrunning; }

} // namespace cardtable
