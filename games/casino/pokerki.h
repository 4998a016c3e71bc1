// Poker's computer player: the win chance of a seat's cards, from the pre-flop table or a sample of
// the unseen cards, and the betting decision it leads to at the seat's level.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "games/casino/pokerrules.h"

namespace games {

// The chance (0..1) that hole beats opponents random hands on the board completed at random,
// ties shared; samples deals drawn with random.
float pkWinChance(const cardtable::THand64& hole, const cardtable::THand64& board, int32_t opponents,
                  int32_t samples, double (*random)());
// The samples a level draws.
int32_t pkSamplesOf(int32_t level);

struct TPokerKiView {
  int32_t level = 2;
  float chance = 0;
  int32_t opponents = 1;
  int32_t money = 0, tocall = 0, potsum = 0, bigblind = 2;
  int32_t minraise = 2, maxraise = 2;
  bool mayraise = false, mayallin = false;
  int32_t bettinground = 1;
};
struct TPokerKiMove {
  int32_t code = paFold;
  int32_t amount = 0;
};
TPokerKiMove pokerkiDecide(const TPokerKiView& v, double (*random)());

// The step of a computer seat asked to bet: one answer through the action channel.
void pokerki_step();

} // namespace games
