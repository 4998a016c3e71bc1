// How a game's table is drawn: the plates, name tags and pictures by the seats, and the shading,
// order and faces of its cards, as the scene reads them from the running game's row. The defaults
// draw the common table; each game's unit fills what its table shows differently.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "cardtable/typen.h"

namespace cardtable {

// Where a seat's chat bubble stands above its plate.
enum TBubblePlace : uint8_t {
  bpCommon,     // on the plate's place
  bpThreeSeats, // the two opponents' bubbles turn towards the middle
  bpMeldTable,  // moved back over the melds, in the top view round the table
};

// One icon of a plate's row: its picture, and whether the mark lies over it (not clear yet).
struct TPlateIcon {
  int32_t picture = 0;
  bool marked = false;
  bool onstatus = false; // drawn over the status picture, not a step further
};
constexpr int32_t PLATEICONS = 8;
using TPlateIcons = std::array<TPlateIcon, PLATEICONS>;

struct TPlateRules {
  // The plate's offset above its seat's cards: height and depth for seat 1 and for the others.
  float lift1 = 0.73f, lift = 0.7f, depth1 = -0.1f, depth = -0.1f;
  // From above seat 1's plate stands this much lower, clear of the melds laid above the hand.
  float toplower1 = 0;
  // Seats 2 and 4 sit at the table's sides: their plates turn a little further round.
  bool sideseats = false;
  // The opponents' plates face the viewer as they stand, unturned.
  bool unturned = false;
  // A turned plate (an open or sliding hand) stands this much further forward; from above the far
  // seat's by topfarforward more, and the two side seats' by topsideback less.
  float turnedforward = 0, topfarforward = 0, topsideback = 0;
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
  // The pictures stand just left of the seat's plate, as high as it is, wherever the view puts it
  // (seats without a plate text keep picturestart's place).
  bool picturesbyplate = false;

  // The row of icons after the seat's status picture, drawn whenever the game gives one: the
  // count it wrote into icons. The row stands iconlift1 higher on the own plate.
  int32_t (*iconrow)(int32_t seat, TPlateIcons& icons) = nullptr;
  float iconlift1 = 0;

  TBubblePlace bubbles = bpCommon;
  // In the top view an opponent's plate (unless it turns round) lies down flat on the cloth to be
  // read from above, the side seats' turned along their hands.
  bool topplatesflat = false;
};

// How the seats' hands turn their drawing order.
enum THandOrder : uint8_t {
  hoCommon,            // as the stack's order says
  hoTurning,           // the mirror and an open hand turn it
  hoOpponentsReversed, // the opponents' hands are drawn the other way round, but not open ones in the mirror
};

struct TDrawRules {
  TPlateRules plates;

  // The cloth lies shifted towards the far side and the left.
  bool clothshift = false;

  // The order the cards of a stack are drawn in: the hands (and with pilesbottomfirst the seats'
  // piles 7..) bottom card first; the piles 7..10 turned in the mirror only; the hands' own order,
  // an open hand keeping it in the top view with topopenkeeps.
  bool handsbottomfirst = false, pilesbottomfirst = false;
  bool mirrorpiles = false;
  THandOrder handorder = hoCommon;
  bool topopenkeeps = false;
  // The seats' stacks drawn reach the player count plus this (0: the seats' hands only); stack 14
  // is not drawn.
  int32_t seatstackreach = 0;
  bool hidestack14 = false;
  // In the mirror of the side view the melds are drawn from the last slot back.
  bool mirrormeldsbackwards = false;

  // Faces. Every card flies face up, also into another seat's hand. A card on its way to the
  // stock shows no face in the mirror. A card passed from one stack to another flies face down
  // (null: none); the other seats' resting hand cards show no face while the game says so.
  bool opendeals = false;
  // A card of an open hand that lies face down shows its back (null: none).
  bool (*cardhidden)(int32_t stack, int32_t index) = nullptr;
  // The seats' piles lie face down as the stock does, the second seat's (stack 16) too.
  bool seatpilesdown = false;
  bool stockhiddeninmirror = false;
  bool (*passcardhidden)(int32_t fromstack, int32_t tostack) = nullptr;
  bool (*handfaceshidden)() = nullptr;
  // The cards of a table stack the game marks (null: none).
  bool (*tablecardmarked)(int32_t stack) = nullptr;
  // Every card of a long hand casts its shadow, also at low detail.
  bool fullhandshadows = false;

  // Shading. The hands' side light is softer; the trick on pile 12 is shaded darker; the human's
  // marked cards keep their brightness; marked cards turn translucent.
  bool softsidelight = false, darktrick = false, ownmarksbright = false, translucentmarks = false;
  // The game's upper bound on a card's mirror image alpha (null: 1).
  float (*mirrorcap)(const TFlight* flight, int32_t stack) = nullptr;
  // Stacks above this one lie on the table: their cards turn about the pivot before their
  // rotations and rest as one flat mesh.
  int32_t lastseatstack = 10;
  // The stack's cards are bent with at least the common rows, whatever the detail level.
  bool (*finemesh)(int32_t stack) = nullptr;
  // Narrows the face picture's window across (s0..s1) for the deck picture in use.
  void (*facecrop)(int32_t deck, float& s0, float& s1) = nullptr;
  // The text on the top card of a seat's trick pile (stacks 7..6 + seats; null or empty: none).
  void (*piletext)(int32_t stack, std::string& text) = nullptr;
  // How far a resting card rises, 0..1: a hand card up its fan, a table card off the cloth (null: none).
  float (*cardrise)(int32_t stack, int32_t index) = nullptr;
};

} // namespace cardtable
