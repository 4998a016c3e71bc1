// The Mau Mau computer player: a score for each playable card, "Mau" said by its strength, the suit
// it holds most of named, otherwise the first legal card or the prompt's first option.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"
#include "games/rummy/maumaustate.h"

namespace games {

// What one decision sees: the hand, what of it may be played (pos: its hand place), the cards it
// counts matches among, the neighbours' card counts and the open prompt.
struct TMauMauKiView {
  cardtable::THand hand, playable;
  cardtable::THand pile;   // the discard pile
  cardtable::THand unseen; // the talon and the other seats' hands
  int32_t next = 0, prev = 0;  // cards of the next seat and of the one before
  // For the skip card: whether the seat c places on is another seat, and its cards (c = 0..6).
  std::array<bool, 7> otherseat{};
  std::array<int32_t, 7> seatcards{};
  int32_t promptcode = 0;
  std::vector<int32_t> options; // the prompt's option codes
  bool maydraw = false;
  int32_t level = 2;
  TMauMauState state;
};

// The score of each card of view.playable, in its order.
std::vector<double> maumaukiScores(const TMauMauKiView& v);
// The suit of the most cards in hand, suit-choice cards left out; ties to the higher suit.
int32_t maumaukiBestSuit(const cardtable::THand& hand, const TSpecialRanks& ranks);

// The action the player takes: kind (akHandCard, akChoice, akTableCard) and res_ii; none when
// kind is negative. random: a uniform real in [0, 1) for the "Mau" of the lower strengths.
struct TMauMauKiMove {
  int32_t kind = -1;
  int32_t value = 0;
};
TMauMauKiMove maumaukiDecide(const TMauMauKiView& v, double (*random)());

// The controller's computer step for the seat to move.
void maumauki_step();

} // namespace games
