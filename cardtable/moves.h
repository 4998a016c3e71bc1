// Starting card moves: single flights through the move list, taking cards into a hand, playing to
// the trick, and the place look-ups the flights end at. Stack numbers: 1..20 live, -1..-20 the
// shadow of that stack (the target image while cards fly into new places).
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

// Move kinds with their own flight path or landing.
enum : uint8_t {
  mkTake = 0, mkResort = 1, mkPlay = 2, mkToHand = 3, mkTransfer = 4, mkTransfer2 = 5, mkOntoPile = 7,
  mkFace = 8, mkTrick = 14, mkNoArc = 15, mkTurnOver = 16, mkRearrange = 17, mkFixed18 = 18, mkFixed19 = 19,
  mkFixed20 = 20, mkFixed21 = 21
};
// Flight modes.
enum : uint8_t { fmLift = 1, fmNormal = 2, fmFromStock = 3, fmShuffle = 5, fmImages = 6 };
constexpr uint8_t asAnimation = 2;

// Starts the flight of one card; the card stays in its source slot until it lands.
void movecard(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex, bool arc, uint8_t mode,
              uint8_t kind, float startdelay, int32_t dealorder, float enddelay);
// movecard, then announces (fromstack, fromindex) as the last move of the game step.
void movecardsetlast(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex, bool arc, uint8_t mode,
                     uint8_t kind, float startdelay, int32_t dealorder);
// Takes n cards of stack source (index: the first taken, 0 = the top; then downward, skipping sub)
// into hand player and re-sorts the hand through its shadow.
void gethand(int32_t player, int32_t n, int32_t sub, float delay, int32_t source, int32_t index);
// Plays card index of stack player to target (-1: 12) at toindex (0: on top); answers the index
// the card actually left from.
int32_t playtotrick(int32_t player, int32_t index, int32_t target, int32_t toindex);
// Where card sorts into stack by rank byte.
int32_t sortinto(const TSpieler& stack, const TCard& card, bool findonly);
void tsr_getplayerpos(int32_t stack, int32_t index, TPlacement& out);
// A copy of the card at (stack, index) as the end point of a flight.
void cardat(int32_t stack, int32_t index, bool fortarget, TTableCard& out);
// Removes the emptied slots of stack (the announced last move's source) once its moves arrived.
void compactstack(int32_t stack);
void rotateplaces(int32_t stack, int32_t toindex, int32_t fromindex);
void swapplaces(int32_t stack, int32_t b, int32_t c);
void copyplace(const TCardPlace& from, TCardPlace& to);
bool meldbefore(int32_t a, int32_t b);

// The flight speed and path code movecard gives a move (random parts drawn from rnd()).
float flightspeed(int32_t fromstack, int32_t tostack, uint8_t mode);
struct TFlightChoice {
  int32_t flightcode = 0;
  float swing = 0;
  bool setswing = false;     // the swing was chosen (else the card keeps its own)
  int32_t stage = 0;
  int32_t dealorder = 0;
  float startdelay = -1;     // -1: the caller's
  float speed = -1;          // -1: flightspeed
};
TFlightChoice flightchoice(int32_t fromstack, int32_t tostack, bool arc, uint8_t kind, int32_t dealorder);

} // namespace cardtable
