// Canasta's move search: the move of most points, the smallest first meld and the move that goes
// out, each a list of new melds and lay-offs built greedily from a hand.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/typen.h"
#include "games/rummy/canastarules.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t CAMOVEMAX = 60;

// One entry: cards laid out as a new meld (target 0) or onto the meld in slot target.
struct TCaMoveEntry {
  cardtable::THand64 cards;
  int16_t target = 0, points = 0, value = 0;
};
struct TCaMove {
  int32_t count = 0;
  platform::TRangeArray<TCaMoveEntry, 1, CAMOVEMAX> entries{};
  int32_t total = 0;
};

// What the searches know of the seat and the table.
struct TCaSearch {
  TCaOptions o;
  TCaSide side;            // the seat's side with the slots of its melds
  int32_t minmeld = 0;
  int32_t pilesize = 0;    // cards on the discard pile
  int32_t turnpoints = 0;  // laid this turn already
  bool drewtalon = true;   // the seat drew from the talon this turn
  int32_t strength = 2;
  int32_t newslot = 1;     // the slot the seat's next new meld takes
  // Consistency messages (null: none shown).
  std::function<void(const std::string&)> achtung;
};

void caMoveAddMeld(TCaMove& m, const cardtable::THand& cards, int32_t index = 0);
void caMoveAddLayoff(TCaMove& m, const cardtable::THand& cards, int32_t target, int32_t index = 0);
void caMoveDelete(TCaMove& m, int32_t index);
void caMoveSwap(TCaMove& m, int32_t a, int32_t b);
void caMoveTotals(TCaMove& m, const TCaOptions& o);
void caMoveOrder(TCaMove& m);
bool caMoveHasCanasta(const TCaMove& m, const TCaSearch& ctx);
int32_t caMoveCards(const TCaMove& m);
cardtable::THand caEntryCards(const TCaMove& m, int32_t i);

// A three-card meld of rank from the hand: the card of suit first when suit > 0, Jokers before Twos.
cardtable::THand caBuildMeld3(const cardtable::THand& hand, int32_t rank, int32_t suit);
// A seven-card meld of rank: every natural of it and wild cards to seven.
cardtable::THand caBuildCanasta(const cardtable::THand& hand, int32_t rank);
// The hand position of the card to lay on meld towards a canasta; 0 when none.
int32_t caCanastaCard(const cardtable::THand& meld, const cardtable::THand& hand, const TCaOptions& o);

// The move of most points; top: the taken card among the hand's cards (rank 0: none); pile: the
// pile's rest comes into the hand.
TCaMove maxpunktezug(const TCaSearch& ctx, const cardtable::THand& hand, const cardtable::TCard& top, bool pile);
// The smallest move that reaches the first meld's minimum; fallback is the turn's best move.
TCaMove Minzug2(const TCaSearch& ctx, const cardtable::THand& hand, const cardtable::TCard& taken,
                const TCaMove& fallback);
// A move that melds the whole hand, with a canasta when the side has none; empty when there is none.
TCaMove Fertigzug(const TCaSearch& ctx, const cardtable::THand& hand, const cardtable::TCard& taken, bool pile);

} // namespace games
