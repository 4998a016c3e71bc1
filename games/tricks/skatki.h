// The Skat computer player: it answers the open prompt of a computer seat from the bid evaluation
// of the seat's hand, chooses the card it plays and the two cards it puts away.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"
#include "games/tricks/skatstate.h"

namespace games {

// What one decision sees.
struct TSkatKiView {
  int32_t seat = 1;
  int32_t promptcode = 0;
  std::vector<int32_t> options; // the open prompt's option codes, in order
  int32_t nextbid = 0;          // the bid value the bid prompt offers
  TSkatState state;
  platform::TRangeArray<cardtable::THand, 1, SKATSEATS> hands; // the current hands
  double coin = 1; // a uniform draw in [0, 1) for the one chance element of the lead
};

// The answer: kind (akChoice, akHandCard) and the code or the hand index; kind < 0: none.
struct TSkatKiMove {
  int32_t kind = -1;
  int32_t value = 0;
};
TSkatKiMove skatkiDecide(const TSkatKiView& v);
// The card the seat plays into the current trick (coin: the draw of the Ace lead).
cardtable::TCard skatkiChooseCard(const TSkatKiView& v, double coin);
// The two cards the seat puts away, in order.
std::array<cardtable::TCard, 2> skatkiDiscard(const TSkatKiView& v);
// Does the seat say the doubling the prompt offers?
bool skatkiKontra(const TSkatKiView& v);

void skatki_step();

} // namespace games
