#include "games/drawrows.h"

#include <algorithm>

#include "cardtable/tablestate.h"

namespace games {

using namespace cardtable;

namespace {

// The plate stands this high and deep above seat 1's cards and the others'.
void plateoffset(TPlateRules& P, float lift1, float lift, float depth1, float depth) {
  P.lift1 = lift1, P.lift = lift, P.depth1 = depth1, P.depth = depth;
}

// The tags of the games whose opponents sit far round the table stand lower.
constexpr float FARTAGDROP = 180;

// Only seat 1 shows its pictures, from this start.
template <int X, int Y>
bool ownpicture(int32_t seat, float& x, float& y) {
  x = X, y = Y;
  return seat == 1;
}

// The four-seat trick games' pictures: seat 1's a little higher.
bool trickpictures(int32_t seat, float&, float& y) {
  y = seat == 1 ? 6 : 4;
  return true;
}

// The plates of the four-seat trick games: by the side seats, with their tags lower.
void sideseatplates(TPlateRules& P) {
  P.sideseats = true;
  P.tagdrop = FARTAGDROP;
  P.picturestart = trickpictures;
}

// The trick games with four seats: the plates by the side seats.
TDrawRules fourseattricks() {
  TDrawRules D;
  sideseatplates(D.plates);
  return D;
}

// Doppelkopf and Schafkopf: the partners' table.
TDrawRules partnership() {
  TDrawRules D = fourseattricks();
  D.plates.largesideplates = true;
  return D;
}

} // namespace

TDrawRules maumaudraws() {
  TDrawRules D;
  D.plates.picturestart = ownpicture<12, 10>;
  return D;
}

TDrawRules skatdraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.75f, 0.72f, -0.1f, -0.1f);
  D.plates.largesideplates = true;
  D.plates.tagdrop = FARTAGDROP;
  D.plates.picturestart = ownpicture<0, 8>;
  D.plates.toppictureslean = true;
  D.plates.bubbles = bpThreeSeats;
  return D;
}

TDrawRules rommedraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.65f, 0.55f, 0.1f, 0.1f);
  D.plates.turnedforward = 0.4f;
  D.plates.bubbles = bpMeldTable;
  // The opponents' pictures step down the further round they sit.
  D.plates.picturestart = [](int32_t seat, float&, float& y) {
    y = seat == 1 ? 32 : 30.0f * float(seat) / float(std::max(anzspieler, 1)) + 10;
    return true;
  };
  return D;
}

TDrawRules canastadraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.65f, 0.55f, 0.1f, 0.1f);
  D.plates.turnedforward = 0.4f;
  D.plates.largesideplates = true;
  D.plates.tagsstepback = true;
  D.plates.sidetagscale = 1.1f;
  D.plates.picturestart = [](int32_t, float&, float& y) {
    y = 58;
    return true;
  };
  D.plates.smallpictures = true;
  D.plates.bubbles = bpMeldTable;
  return D;
}

TDrawRules doppelkopfdraws() {
  TDrawRules D = partnership();
  return D;
}

TDrawRules schafkopfdraws() {
  TDrawRules D = partnership();
  return D;
}

TDrawRules schnapsendraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.73f, 0.7f, 0.3f, -0.1f);
  return D;
}

TDrawRules pokerdraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.65f, 0.55f, 0.15f, 0.12f);
  D.plates.turnedforward = 0.4f;
  D.plates.seattags = false;
  D.plates.steeplabels = true;
  D.plates.picturestart = [](int32_t seat, float&, float& y) {
    y = seat == 1 ? 32 : 33;
    return true;
  };
  return D;
}

TDrawRules blackjackdraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.65f, 0.55f, 0.15f, 0.12f);
  D.plates.unturned = true;
  D.plates.seattags = false;
  return D;
}

TDrawRules jassdraws() {
  TDrawRules D;
  sideseatplates(D.plates);
  return D;
}

TDrawRules heartsdraws() {
  TDrawRules D = fourseattricks();
  D.plates.picturestart = ownpicture<12, 10>;
  return D;
}

TDrawRules wardraws() {
  TDrawRules D;
  D.plates.seat2tagshift = 190;
  return D;
}

TDrawRules askingdraws() {
  TDrawRules D;
  return D;
}

} // namespace games
