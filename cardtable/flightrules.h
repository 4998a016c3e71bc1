// How a game's cards fly, lift and land: the shapes, heights, landing steps and hooks the animation
// reads from the running game's row. The defaults animate the common table; each game's unit
// fills what its flights do differently.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

struct TFlightRules {
  // Arcs: low and turning (the shoe's cards), flat while the game passes cards (subphase 0), with
  // a plateau at the top; their height onto the trick and into a stack's second slot (0: common).
  bool lowarcs = false, passflat = false, plateauarcs = false;
  float trickarc = 0, secondslotarc = 0;
  // Three cards in the middle (stack 16) are taken up together, turned and swung in as a row.
  bool middlerow = false;
  // Cards into the stock from seats 2 and 3 turn round, the human's swings in; in phase 7 the
  // stock's card swings out on its way to the human.
  bool stockturns = false;
  // The trick's cards fan out on their way to the piles.
  bool trickfansout = false;
  // A card turned over dips at the end.
  bool turndip = false;
  // The human rearranges the hand: the cards move straight to their new places and land as the
  // image shows; a card put aside hops. Rearranged cards hop flat instead of bending.
  bool rearranges = false, rearrangehops = false;
  // Moves of kind fmImages fly to their target's image.
  bool imagestotarget = false;
  // Lay-offs run at the pace of the card being laid off.
  bool layoffpace = false;

  // Lifts: how far the human's other cards lift, the hover tilt by the stack's count (null: 1),
  // table cards tilt sideways; the width of the shuffle's tumble.
  float otherlift = 40;
  float (*lifttilt)(int32_t count) = nullptr;
  bool tiltsideways = false;
  double tumblewidth = 220;

  // Landings. The card landing on the trick (null: the card that flew), and it leaves its source;
  // the hands have no shadow that follows them (each landing takes one card); the melds belong to
  // the table (a hand that melded all is emptied, a card taken back leaves its meld); hand-slot
  // buttons show whether the card may be played.
  TCard (*trickcard)() = nullptr;
  bool nohandshadow = false;
  bool (*tablemelds)() = [] { return false; };
  bool playablebuttons = false;
  // A card from slot fi landed on tostack (a pile or the melds); a card of the hand moved from slot
  // fi to ti.
  void (*discarded)(const TCard& code, int32_t fromindex, int32_t tostack) = [](const TCard&, int32_t, int32_t) {};
  void (*handresorted)(int32_t fromstack, int32_t tostack, int32_t fromindex, int32_t toindex) =
      [](int32_t, int32_t, int32_t, int32_t) {};
  // The computer player sees every flight into a hand, from or to the stock.
  bool seesflights = false;
  // A landing is heard.
  bool (*landingsound)(int32_t fromstack, int32_t tostack, int32_t toindex) = [](int32_t, int32_t, int32_t) {
    return true;
  };
  // Beyond the hands, the seats' piles 7.. animate; the piles 15.. of each seat too.
  bool seatpiles = false, seatpiles15 = false;
};

} // namespace cardtable
