// Jass's part of the game state: the options, the card lists of the round, the points per seat,
// the Weis and Stöck bookkeeping, each at its place in the game's region, written field by field.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/statebytes.h"
#include "games/tricks/jassrules.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t JASSNOROUNDLIMIT = 99999; // "Keine Grenze" for the rounds
constexpr int32_t JASSWEISOPTIONS = 8;
constexpr int32_t JASSKINDS = 3; // kinds of points a side's list names

using TJassText = cardtable::TShortString<32>;
template <typename T>
using TPerSeat = platform::TRangeArray<T, 1, JASSSEATS>;

struct TJassState {
  // The options.
  int32_t roundslimit = JASSNOROUNDLIMIT;
  int32_t pointslimit = 1000; // 0: none
  int32_t firstdealer = 0;
  uint8_t weis = 1, stoeck = 1, obenabe = 1, undenufe = 1, slalom = 0;
  int32_t countorder = 1;
  // The card lists of the round.
  cardtable::THand legal, handcopy, trick, played; // trick: each card's pos the seat that played it
  TPerSeat<cardtable::THand> weishand;             // the hand at the trump choice less the shown Weis
  int32_t mode = jmNone, opener = 1, cardnumber = 1, tricks = 0, winner = 0;
  int32_t lasttrickseat = 0;
  // Points per seat.
  TPerSeat<int32_t> weiscredited{}, trickpoints{}, stoeckcredited{}, weispending{}, stoeckpending{}, lastbonus{};
  // The Weis prompt's list.
  platform::TRangeArray<TJassText, 1, JASSWEISOPTIONS> weistexts;
  int32_t weiscount = 0;
  platform::TRangeArray<int32_t, 1, JASSWEISOPTIONS> weiscodes{};
  TPerSeat<int32_t> announced{};
  TPerSeat<cardtable::THand> weiscards;
  platform::TRangeArray<platform::TRangeArray<TJassText, 1, JASSKINDS>, 1, 2> kinds;
  TPerSeat<int32_t> criterion{};
  TPerSeat<platform::TRangeArray<int32_t, 1, 4>> stoecktrack{}; // 0, 1 held both, 2 announced
  int32_t highestweis = 0, tiedseats = 0, weisseat = 0, weisstep = 0;
  platform::TRangeArray<int32_t, 1, 2> kindcount{};
  // What the table asks: the code of the card flying to the trick, the height it lands at.
  cardtable::TCard trickcard;
  int32_t trickheight = 0;
};

constexpr int32_t JASSSTATEBYTES = 10304;
static_assert(JASSSTATEBYTES == cardtable::TJassRegion::size);
static_assert(cardtable::TJassRegion::TRICKCARD == 10296 && cardtable::TJassRegion::TRICKHEIGHT == 10300);

// The fields with their offsets in the region.
template <typename State, typename Visitor>
void jassstatefields(State& s, Visitor&& v) {
  constexpr int32_t HAND = 794;
  v(0, s.roundslimit), v(4, s.pointslimit), v(8, s.firstdealer);
  v(12, s.weis), v(13, s.stoeck), v(14, s.obenabe), v(15, s.undenufe), v(16, s.slalom), v(20, s.countorder);
  v(24, s.legal), v(818, s.handcopy), v(1612, s.trick), v(2406, s.played), v(2846 + HAND, s.weishand);
  v(3200, s.mode), v(3204, s.opener), v(3208, s.cardnumber), v(3212, s.tricks), v(3216, s.winner);
  v(3220, s.lasttrickseat), v(3224, s.weiscredited), v(3240, s.trickpoints), v(3256, s.stoeckcredited);
  v(3272, s.weispending), v(3288, s.stoeckpending), v(3304, s.lastbonus);
  v(3324, s.weiscount), v(3328, s.weistexts), v(3592, s.weiscodes), v(3624, s.announced);
  v(6022 + HAND, s.weiscards), v(9992, s.criterion), v(10008, s.stoecktrack);
  v(10072, s.highestweis), v(10076, s.tiedseats), v(10080, s.weisseat), v(10084, s.weisstep);
  v(10088, s.kinds), v(10288, s.kindcount), v(10296, s.trickcard), v(10300, s.trickheight);
}

TJassState jassLoadState(const cardtable::TJassRegion& region);
void jassStoreState(cardtable::TJassRegion& region, const TJassState& s);
// Why a loaded region cannot be played on; empty when it is sound.
std::string jassStateFault(const TJassState& s);

// The settings page as its reader takes it (the values a first start shows).
struct TJassPage {
  std::string roundscaption = "Keine Grenze"; // "Rundenzahl"
  std::string pointscaption = "1000 Punkte";  // "Spielen bis"
  bool weis = true, stoeck = true, obenabe = true, undenufe = true, slalom = false;
  int32_t countorder = 1; // the entry of "Reihenfolge bei Spielausgang"
};
void jassReadPage(const TJassPage& page, TJassState& s);

} // namespace games
