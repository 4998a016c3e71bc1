// The card table's own state: the stacks and their shadows, the move lists, the player count, the
// display options and the layout track bars. One copy for the running program.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/typen.h"
#include "platform/sysutils.h"

namespace cardtable {

// The display options (read from the environment's settings by the main form).
struct TEnvParam {
  int32_t deckpicture = 1; // 1 French, 2 German, 3 English
  int32_t cardback = 1;
  int32_t cardsize = 2;    // 1 "Mini", 2 "Klein", 3 "Groß"
  float chipscale = 1;
  int32_t speed = 3;       // 1 "Sehr langsam" .. 6 "Blitzschnell"
  int32_t displaytime = 4; // 1 "Sehr lange" .. 6 "Minimal" (7 - the entry)
  int32_t dealing = 2;     // 2 one card at a time, 1 all at once
  int32_t direction = 1;   // 1 clockwise, 2 counter-clockwise
  int32_t comments = 3;    // 1 "Keine" .. 4 "Oft"
  int32_t speech = 3;      // 1 off, 2 comments only, 3 on
  int32_t aipause = 420;   // ms the game step waits before a computer's move
  int32_t showtime = 950;  // ms bubbles and messages stay
  int32_t dimming = 1;     // 4 in Skat, Doppelkopf and Schafkopf
  uint8_t helphints = 0;   // "Hilfshinweise automatisch zeigen"
  int32_t cardmark = 1;    // above 1: mark cards
  int32_t perspective = 0; // 1 top view, 2 side view, else the standard view
  int32_t cardspeed = 18;  // flight speed of the cards: round(1.1 x base) of the speed option (3 by default)
  int32_t room = 1, table = 1; // environment folders env<room>, env<table>
  // The table's parameter file, in the order of the record.
  int32_t rund = 0, reflection = 0, ref_weg = 45, tbreite = 1, thoehe = 1, kbreite = 3;
  int32_t bbreite = 1, bhoehe = 1, wbreite = 1, whoehe = 1, wlight = 50, blight = 50;
  int32_t gray = 20, transparenz = 0;
  uint8_t paramloaded = 0; // the parameter file was read (mirroring needs it)
  std::string tischdir, raumdir; // "/" set "/env" table or room
};
extern TEnvParam envparam;

// Players at the table, 1..6; stacks 1..anzspieler are the hands.
extern int32_t anzspieler;
// Table interaction status: 1 a prompt accepts cards, 2 cards fly.
extern uint8_t aStatus;
// Table stacks above 10 that are stepped and drawn.
extern int32_t tablestackcount;
// Positions 0..100 of the three layout track bars (50 at rest).
extern int32_t varx, vary, varz;
// Element ids of the human's 55 hand-slot buttons, filled when the in-game dialog is built.
extern int32_t handslotelems[55];

bool isvonoben();   // top view
bool isseitlich();  // side view

// The live stacks and their shadows (the target images while cards fly into new places).
extern platform::TRangeArray<TSpieler, 1, STACKCOUNT> spieler;
extern platform::TRangeArray<TSpieler, 1, STACKCOUNT> shadowstack;
// Stack n: 1..20 live, -1..-20 the shadow of that stack; anything else is a range error.
TSpieler& stackof(int32_t n);

// Moves started and not yet arrived, in start order (1..movecount).
extern platform::TRangeArray<TCardMove, 1, MOVEMAX> movelist;
extern int32_t movecount;
// Arrived moves, drained by the frame tick from the last to the first once movecount is 0.
struct TArrivedMoves {
  int32_t anz = 0;
  platform::TRangeArray<TArrivedMove, 1, MOVEMAX> k;
};
extern TArrivedMoves arrivedmoves;
// The hand card that checkupdownmoves raised; cleared at each landing.
extern int32_t raisedcard;
// Tick of the last landing of a hand rearrangement (kind 17).
extern int32_t lastsorttick;
// Frames per second the card animation runs at when above 0 (tests); else the form's frame rate.
extern float fixedfps;
// The frame rate the animation divides by: never below 1.
float animfps();

// Empties every stack and its shadow, the move lists and the landing marks, as at the program's
// start; the display options, the track bars and the textures stay.
void resettable();

// The card pictures' texture ids, made by the main form's card loader.
extern int32_t cardwidth, cardheight; // card size in table units
// Face texture per suit 1..4 and rank code 1..14 (the joker of every suit is suit 1's).
extern int32_t tex_cards[5][33];
extern int32_t tex_s0;         // the blank face
extern int32_t tex_backs[10];  // backs 1..9 from h0..h8
extern int32_t tex_backsr[10]; // their reflection copies, 0 when missing
extern int32_t tex_back;       // the back in use
// Texture ids of the table and the room (below 1 while a picture is missing).
extern int32_t tex_out, tex_boden, tex_tisch, tex_tisch3, tex_tischlm, tex_tischlm_b;

} // namespace cardtable
