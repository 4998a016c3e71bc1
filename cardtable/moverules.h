// How a game's cards move: the flags, flight codes and hooks the card moves read from the running
// game's row. The defaults move cards as the common table does; each game's unit fills what its
// moves do differently.
#pragma once
#include <cstdint>

namespace cardtable {

// A flight code field that keeps the common choice.
constexpr int32_t COMMONFLIGHT = -1;

struct TMoveRules {
  // Cards are played to a trick on pile 12: they land where the trick lies, and a concealed hand
  // plays from a random slot, giving no hint where the card sat.
  bool trickpile = false;
  // Played cards land in the middle (pile 12 or 16) at the pile's height.
  bool middlepile = false;
  // The height of the trick's next card (null: as the layout lays it).
  int32_t (*trickheight)() = nullptr;
  // The hand closes up sorted after a card was played.
  bool resortafterplay = false;

  // The target slot is laid out face up or down (cardfaceup) before the card flies there.
  bool facebyslot = false;
  // Drawn cards go behind the hand, without sorting; the dealer's row is dealt card by card, the
  // second card later when it lies differently.
  bool appendtohand = false, dealrow = false;
  // A single card drawn in phase 4 goes where insertpos says.
  bool drawbyinsertpos = false;
  // The cards taken from the stock are sorted first; the human's hand is sorted with the drawn
  // cards, by suit first.
  bool sortstock = true;
  bool (*sortdrawn)() = [] { return true; };
  bool suitsort = false;
  // The highest rank of the game's deck (0: any): a card above it is reported.
  int32_t highestrank = 0;

  // Speeds: cards fly at the sort's pace just after a sort; the draw in step 1 is slower.
  bool sortpace = false;
  float stepdrawspeed = 1;

  // Flight codes that replace the common choice (COMMONFLIGHT keeps it): onto the stock from a
  // pile, a trick taken to pile 7 outside the top view, into a hand, from seat 2 to the stock in
  // the top view, out of the human's hand.
  int32_t understock = COMMONFLIGHT, trickaway = COMMONFLIGHT, tohand = COMMONFLIGHT, topstock2 = COMMONFLIGHT;
  int32_t fromhand = 0x1071;
  // Cards fly into hands flat and without swing.
  bool flattohand = false;
  // Cards fly flat onto the players' piles.
  bool flattopiles = false;
  // While the game passes cards (subphase 0) cards taken from the piles fly flat.
  bool passfrompiles = false;
  // In phase 4, step 4 the hand and the middle trade cards all at once.
  bool swapmiddle = false;
  // The trick's cards arc over the pile, the first one lower; in the top view from each seat.
  bool trickarcs = false, toptrickarcs = false;
  // The stock lies aside while cards fly onto it.
  bool (*stockaside)() = [] { return false; };

  // The human selects several cards at once, wild cards first when they meld; the selection is
  // passed on together rather than melded.
  bool selectseveral = false, wildsfirst = false, passselection = false;
  // Melds are sets of one rank: a lay-off joins the meld wherever it fits. A laid-off card may
  // take a joker's place.
  bool rankmelds = false, jokerlayoff = false;
  // A card was laid into the middle at pos.
  void (*middleinsert)(int32_t pos) = [](int32_t) {};
};

} // namespace cardtable
