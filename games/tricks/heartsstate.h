// Hearts' part of the game state: the match's options, the pass, the trick and the deal's marks,
// each field at its place in the game's region, written field by field.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "games/rummy/statebytes.h"
#include "games/tricks/heartsrules.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t HTNOROUNDS = 99999; // no rounds limit

struct THeartsState {
  int32_t seatorder = 1;
  int32_t passoffset = -1;     // -1 left, 1 right, 2 across
  cardtable::THand passrecord; // the three cards the seat to move passes, pos = hand place
  cardtable::THand legal;      // the legal cards of the seat to move
  cardtable::THand handcopy;   // the mover's hand when it was asked
  cardtable::THand trick;      // the trick in order of play, pos = the seat that played
  cardtable::THand played;     // every card of the deal in order of play
  int32_t place = 1;           // place of the next card in the trick, 1..4
  int32_t lastwinner = 0;
  int32_t tricks = 0;
  // Each seat's points of the finished deal, counted before the end display moves a card.
  platform::TRangeArray<uint8_t, 1, HTSEATS> dealpoints{};
  int32_t roundslimit = HTNOROUNDS;
  int32_t pointslimit = 100;   // 0: none
  uint8_t sonne = 1;           // "Mit Sonderregel "Die Sonne abschießen""
  uint8_t broken = 0;          // a heart was played in this deal
  int32_t sonneseat = 0, shooterseat = 0;
};

template <typename State, typename Visitor>
void heartsstatefields(State& s, Visitor&& v) {
  v(0, s.seatorder), v(4, s.passoffset), v(8, s.passrecord), v(802, s.legal), v(1596, s.handcopy);
  v(2390, s.trick), v(3184, s.played), v(3984, s.place), v(3988, s.lastwinner), v(3992, s.tricks);
  v(3996, s.dealpoints), v(4000, s.roundslimit), v(4004, s.pointslimit), v(4008, s.sonne), v(4012, s.broken);
  v(4016, s.sonneseat), v(4020, s.shooterseat);
}
constexpr int32_t HEARTSSTATEBYTES = 4024;
static_assert(HEARTSSTATEBYTES == cardtable::THeartsRegion::size);
static_assert(cardtable::THeartsRegion::TRICKPLACE == 3984);

THeartsState heartsLoadState(const cardtable::THeartsRegion& region);
void heartsStoreState(cardtable::THeartsRegion& region, const THeartsState& s);
// Why a loaded region cannot be played on; empty when it is sound.
std::string heartsStateFault(const THeartsState& s);

// The settings page as its reader takes it (the values a first start shows).
struct THeartsPage {
  std::string roundscaption = "Keine Grenze", pointscaption = "100 Punkte";
  bool roundschosen = false;
  bool sonne = true;
};
void heartsReadPage(const THeartsPage& page, THeartsState& s);

} // namespace games
