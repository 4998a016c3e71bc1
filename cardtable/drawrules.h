// How a game's table is drawn: the plates, name tags and pictures by the seats, and the shading,
// order and faces of its cards, as the scene reads them from the running game's row. The defaults
// draw the common table; each game's unit fills what its table shows differently.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

// Where a seat's chat bubble stands above its plate.
enum TBubblePlace : uint8_t {
  bpCommon,     // on the plate's place
  bpThreeSeats, // the two opponents' bubbles turn towards the middle
  bpMeldTable,  // moved back over the melds, in the top view round the table
};

struct TPlateRules {
  // The plate's offset above its seat's cards: height and depth for seat 1 and for the others.
  float lift1 = 0.73f, lift = 0.7f, depth1 = -0.1f, depth = -0.1f;
  // Seats 2 and 4 sit at the table's sides: their plates turn a little further round.
  bool sideseats = false;
  // The opponents' plates face the viewer as they stand, unturned.
  bool unturned = false;
  // A turned plate (an open or sliding hand) stands this much further forward.
  float turnedforward = 0;
  // The side view enlarges the opponents' plates (their seats sit far from the viewer).
  bool largesideplates = false;

  // The opponents' name tags are shown; they stand lower by tagdrop, step back the further round
  // the seat sits, seat 2's stands further right, and the side view enlarges them.
  bool seattags = true;
  float tagdrop = 0;
  bool tagsstepback = false;
  float seat2tagshift = 0;
  float sidetagscale = 1;
  // The framed labels (chips, tags) tilt back steeper.
  bool steeplabels = false;

  // Where the row of status pictures starts beside the plate, in UI units; null or false: the
  // seat shows no pictures.
  bool (*picturestart)(int32_t seat, float& x, float& y) = nullptr;
  // The pictures stand smaller and higher.
  bool smallpictures = false;
  // In the top view the opponents' pictures lean with their cards (seats 2 and 3), and no picture
  // fades while its stack slides or shows a mirror image behind an open hand.
  bool toppictureslean = false;

  TBubblePlace bubbles = bpCommon;
};

struct TDrawRules {
  TPlateRules plates;
};

} // namespace cardtable
