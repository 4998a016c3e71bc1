// The main menu's background: ten cards thrown up from below the screen that tumble, bend and fall
// back, each thrown anew once it has left the screen.
#pragma once
#include <cstdint>

#include "platform/sysutils.h"

namespace cardtable {

constexpr int FLYINGCARDS = 10;

struct TFlyingCard {
  float x = 0, y = 0, z = 0;          // table units; y grows downwards, z towards the viewer
  float tilt = 0, roll = 0, turn = 0; // degrees
  bool sideways = false;
  float bendtaper = 0; // 0..1
  float phase = 0;     // wobble phase in degrees
  float vx = 0, vy = 0, vz = 0;        // table units per second
  float wtilt = 0, wroll = 0, wturn = 0; // degrees per second
  int32_t tex = 0;
  bool rising = false; // gravity is suspended while set
  int32_t number = 0;  // 1..10
  int32_t amplitude = 0; // wobble 0..10
};
extern platform::TRangeArray<TFlyingCard, 1, FLYINGCARDS> flyingcard;

// Starts the effect: the cards spread over the lower screen, rising; sets the menu's projection.
void flyingcards();
// Gives one card a new throw from below the screen.
void resetflyingcard(TFlyingCard& card);
// The time step of a frame: 0.8 / fps, nothing while the frame rate is not known yet (0.1 or less).
float flyingstep(float fps);
// Moves every card by one frame of dt (nothing when frozen or dt is 0) and throws anew what left.
void moveflyingcards(float dt, bool frozen);
// The wobble bend of a card now.
float flyingbend(const TFlyingCard& card);
// Moves and draws the effect for one frame over the menu's background picture.
void drawflyingcards();
// The effect is started and on screen (the main menu) and not stood still in the background, so
// every frame shows something new.
bool flyingcardsmoving();

} // namespace cardtable
