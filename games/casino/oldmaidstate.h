// Old Maid's part of the game state: the match's options and the running game's own fields, each at
// its place in the game's region, written field by field.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/statebytes.h"

namespace games {

constexpr int32_t OMNOLIMIT = 99999;
constexpr int32_t OMMAXSEATS = 6;
constexpr int32_t OMQUEENDECK = 49, OMJOKERDECK = 53;
enum TOldMaidCard : int32_t { omQueen = 1, omJoker = 2 };

struct TOldMaidState {
  int32_t seatorder = 1;
  int32_t roundslimit = OMNOLIMIT;
  int32_t pointslimit = 0;
  uint8_t colours = 0;        // a pair needs two black or two red cards
  int32_t oldmaid = omQueen;  // the card left without a partner
  uint8_t anyseat = 0;        // draw from any seat instead of the previous one
  cardtable::THand pair;      // the pair found, hand indices in pos
  int32_t pairrank = 0;
  int32_t decksize = OMQUEENDECK;
  uint8_t initial = 0;        // every seat lays the pairs of its dealt hand first
  int32_t keepturn = 0;       // the seat laid a pair after its draw and still holds cards
};

template <typename State, typename Visitor>
void oldmaidstatefields(State& s, Visitor&& v) {
  v(0, s.seatorder), v(8, s.roundslimit), v(12, s.pointslimit), v(16, s.colours), v(20, s.oldmaid);
  v(24, s.anyseat), v(28, s.pair), v(824, s.pairrank), v(828, s.decksize), v(832, s.initial), v(836, s.keepturn);
}
static_assert(28 + sizeof(cardtable::THand) <= 824 && 836 + 4 == cardtable::TOldMaidRegion::size);
static_assert(cardtable::TOldMaidRegion::FREECHOICE == 24);

TOldMaidState oldmaidLoadState(const cardtable::TOldMaidRegion& region);
void oldmaidStoreState(cardtable::TOldMaidRegion& region, const TOldMaidState& s);
std::string oldmaidStateFault(const TOldMaidState& s, int32_t players);

// The settings page as its reader takes it (the values a first start shows).
struct TOldMaidPage {
  int32_t playersentry = 3;
  std::string roundscaption = "10 Runden", pointscaption = "Keine Grenze";
  bool roundschosen = true;
  bool colours = false;
  int32_t cardentry = omQueen; // "Pik Dame", "Joker"
  int32_t drawentry = 1;       // "Rechtem Spieler", "Beliebigem Spieler"
};
void oldmaidReadPage(const TOldMaidPage& page, TOldMaidState& s, int32_t& players);

} // namespace games
