// Where a game wants its stacks and cards: the numbers, flags and small tables the table layout
// reads from the running game's row. The defaults lay out the common table; each game's unit
// fills what its table does differently.
#pragma once
#include <array>
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

// The three views, as the per-view tables are indexed.
enum TTableView : uint8_t { tvFlat = 0, tvTop = 1, tvSide = 2 };
constexpr int32_t VIEWCOUNT = 3;

// How the opponents' fans lie in the top or side view.
enum TOpponentFan : uint8_t {
  ofCommon, // the common fan
  ofNarrow, // pushed together, each card turned further the fewer there are
  ofFlat,   // flat on the table, rolled out
};

// Where the cards each seat took lie.
enum TTakenPiles : uint8_t {
  tpNone,
  tpSeats7, // stacks 7..10
  tpSeats15, // stacks 15..18, numbered 7..10
};

// How the played cards lie on pile 12.
enum TPileLayout : uint8_t {
  plHeap,   // a loose heap
  plRow,    // three in a row
  plBoard,  // five in a row, the Poker board
  plMiddle, // four in the middle, alternately high and low
};

using TSeatShifts = std::array<TPlacement, 11>; // by seat (or table position) 1..10

struct TLayoutRules {
  // The meld games' table: long fans, stock and discard pile in the middle, melds on pile 12.
  bool melds = false;
  // The partnership games' table: four hands with their tricks and piles laid out their own way.
  bool partnership = false;

  // The hands. The wide arc seats the opponents further round the table; t, their place on the arc
  // (-1..1), is scaled and shifted, then shifted again for an open hand and scaled on wide screens.
  bool widearc = false;
  double arcscale = 1, arcshift = 0, arcopenshift = 0, arcwidescale = 1;
  // On the common arc: a further factor with three seats, a narrowing and a turn of the whole arc.
  double threeseatarc = 1, arcnarrow = 1, arcturn = 0;
  // Added to a hand's placement on the common arc: [0] in every view, then [tvTop] or [tvSide].
  std::array<TSeatShifts, VIEWCOUNT> handshift{};
  // The opponents' hands turn to face the middle: b = scale * b + shift.
  double oppturnscale = 1, oppturnshift = 0;
  // The game places the hand's cards itself (placestack) instead of fanning them.
  bool handbygame = false;

  // The fans. The spread d of a card (-1..1) widens for the human and the others, is shifted in
  // the top view and narrowed for the human.
  double ownfanspread = 1, otherfanspread = 1, topfanshift = 0, ownfannarrow = 1;
  // Width, roll and turn of the common fan per unit of d.
  double fanwidth = 120, fanroll = -25, fanturn = -29;
  // The top view moves the fans to the right and leans them.
  bool topfanskew = false;
  // The meld games' long fans taper as the hand grows, and the human's spreads wider.
  bool taperfans = false;
  // With up to three players the opponents' fans open wider.
  bool widefewfans = false;
  // The opponents' fans in the top and the side view; sidefaneveryview: the side view's in every view.
  TOpponentFan topfan = ofCommon, sidefan = ofCommon;
  bool sidefaneveryview = false;

  // Shifts of a stack's resting place by stack number 1..13, per view.
  std::array<std::array<TPlacement, 14>, VIEWCOUNT> stackshift{};
  // After the shifts: the game's own touch to a stack's place.
  void (*adjuststack)(TSpieler& stack) = [](TSpieler&) {};

  // Open hands: the game places them itself (the default lays the hand out open beside its seat);
  // shifts by table position in the top view.
  void (*openhand)(int32_t seat, TPlacement& place) = nullptr;
  TSeatShifts topopenshift{};
  // Open hands lie on the table in phase 5.
  bool layopenhands = false;

  // The trick. Stacked tricks lie square on one another, raised by trickstep per trick (0: the
  // view's step), with per-seat shifts and a shift of the whole trick per view; level tricks lie
  // at the pile's height.
  bool stackedtricks = false, leveltricks = false;
  double trickstep = 0;
  std::array<TSeatShifts, VIEWCOUNT> trickseat{};
  std::array<TPlacement, VIEWCOUNT> trickview{};
  // The trick spreads and its cards turn less; squared: no turn at all; raised, and narrowed with
  // the card size.
  float trickspread = 1, trickturn = 1;
  bool tricksquared = false;
  float trickrise = 0;
  bool tricksbycardsize = false;

  // The table stacks. shoe: Blackjack's table with its shoe, no piles off the table, no backs on
  // the start screen and a larger table.
  bool shoe = false;
  // Height step per card in the stock.
  double (*stockstep)() = [] { return 2.0; };
  TPlacement stockshift{};
  // Stack 15: its spot, and lying flat.
  float stack15x = -160, stack15z = -470;
  bool flatstack15 = false;
  // The stock lies beside the Poker board.
  bool boardstock = false;
  // The meld games' stock and discard pile: the rows' spacing, the stock's shift and turn, its
  // height step with three packs (0: as the other stocks), wild cards lying across the pile.
  float meldspacing = 0;
  TPlacement meldstockshift{};
  float meldstockturn = 38;
  double meldstockstep3 = 0;
  bool crosswisewild = false;
  TTakenPiles takenpiles = tpNone;
  // The top view moves the taken piles back.
  float toppilesback = 0;
  // Pile 12, and in the side view.
  TPileLayout pile = plHeap, sidepile = plHeap;
  // The face-down piles 7..10 of taken tricks.
  bool facedowntaken = false;
  // Cards lie face up or down by their slot (cardfaceup), turned only when the shadow takes the
  // live places (mode 6): a face-down card drops back, a face-up one after the first stands up.
  bool slotfaces = false;
  // The top view's camera stands further back by topcameraback + topcamerabyscale x the card scale
  // (table units of the camera), so that the own hand, however large its cards, ends above the
  // prompt's row at the window's lower edge.
  float topcameraback = 0, topcamerabyscale = 0;
  // The side view's camera sits sidecameralower further down and steps back by sidecamerabyscale x the
  // card scale: the hand held up before it, however large its cards, ends above the prompt's row, while
  // the far seats barely move. It looks sidecameraup degrees further up, so they do not move at all.
  float sidecameralower = 0, sidecamerabyscale = 0, sidecameraup = 0;
  // Cards larger than the scale topnearfrom reach further up from the own hand: the own melds just
  // above it stand back by topnearbyscale per unit of scale beyond it.
  float topnearfrom = 0, topnearbyscale = 0;
  // From above on a window narrower than 16:9 the side seats' fans close by this share per unit
  // of that step back, so that larger cards keep clear of the piles and the far seats beside them.
  float topsidefanclose = 0;
  // From above with three far seats in a row (five and six seats) their closed fans close to this
  // share, which leaves room beside each hand for its plate.
  float topfarrowfan = 1;
  // From above with five and six seats the open hands lie in one row along the far edge, left to
  // right from seat 2, about the row's middle place and toprowpitch apart (by seats - 5); their fans
  // close to toprowfan. A pitch of 0 leaves them beside their seats.
  TPlacement toprowmiddle{};
  std::array<float, 2> toprowpitch{}, toprowfan{1, 1};
  // The top view's far seat (table position 4): the game's own shift.
  void (*farseat)(TPlacement& place) = [](TPlacement&) {};
  // The tutorial's shifts of the stacks.
  void (*tutorial)() = [] {};

  // Marks: the hand is marked only while the human lays melds, never with lay-offs on the others'.
  bool markslaying = false;
  // Partners share their melds (a lay-off there is no other side's).
  bool sharedmelds = false;
};

} // namespace cardtable
