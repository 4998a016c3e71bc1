// Go Fish's part of the game state: the match's options and the running game's own fields, each at
// its place in the game's region, written field by field.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/statebytes.h"

namespace games {

constexpr int32_t GFNOLIMIT = 99999;  // no rounds limit; a caption without a number
constexpr int32_t GFMAXSEATS = 6;
constexpr int32_t GFRANKS = 13;
constexpr int32_t GFBOOK = 4, GFPAIR = 2;

// What a seat without cards does at its turn ("Wenn ein Spieler keine Karten mehr hat:").
enum TGoFishEmpty : int32_t { geNoDraw = 1, geDrawOne = 2, geDrawHand = 3, geGameOver = 4 };

struct TGoFishState {
  int32_t seatorder = 1;
  int32_t roundslimit = GFNOLIMIT;
  int32_t pointslimit = 0;
  int32_t dealt = 5;          // cards dealt to each seat
  uint8_t pairs = 0;          // books of two instead of four
  uint8_t fromset = 0;        // stored only: no rule reads it
  int32_t booksize = GFBOOK;  // of the current search
  uint8_t endsempty = 0;      // the game ends when the seat to move has no cards
  int32_t emptydraw = 0;      // cards a seat without cards draws: 0, 1 or the cards dealt
  cardtable::THand selection; // the lifted cards of seat 1, hand indices in pos
  int32_t askedseat = 0, askedrank = 0, asker = 0;
  int32_t bookrank = 0;       // the book found last
  cardtable::THand book;      // its cards, hand indices in pos
};

template <typename State, typename Visitor>
void gofishstatefields(State& s, Visitor&& v) {
  v(0, s.seatorder), v(8, s.roundslimit), v(12, s.pointslimit), v(16, s.dealt), v(20, s.pairs), v(21, s.fromset);
  v(24, s.booksize), v(28, s.endsempty), v(32, s.emptydraw), v(36, s.selection), v(832, s.askedseat);
  v(836, s.askedrank), v(840, s.asker), v(844, s.bookrank), v(848, s.book);
}
constexpr int32_t GOFISHREGIONBYTES = 1644;
static_assert(sizeof(cardtable::THand) == 794 && 848 + 794 <= GOFISHREGIONBYTES);
static_assert(decltype(cardtable::TTableRec::gofish)::size == GOFISHREGIONBYTES);

TGoFishState gofishLoadState(const cardtable::TRegion<GOFISHREGIONBYTES>& region);
void gofishStoreState(cardtable::TRegion<GOFISHREGIONBYTES>& region, const TGoFishState& s);
// Why a loaded region cannot be played on; empty when it is sound.
std::string gofishStateFault(const TGoFishState& s, int32_t players);

// The settings page as its reader takes it (the values a first start shows).
struct TGoFishPage {
  int32_t playersentry = 3;                 // "2 Spieler" .. "6 Spieler"
  std::string roundscaption = "10 Runden", pointscaption = "Keine Grenze";
  bool roundschosen = true;
  std::string dealtcaption = "7 Karten";
  int32_t dealtentry = 3;                   // the entry of dealtcaption, 1..5
  bool pairs = false, fromset = false;
  int32_t emptyentry = geDrawHand;
};
// The page read into the options; players gets the seat count.
void gofishReadPage(const TGoFishPage& page, TGoFishState& s, int32_t& players);
// With six players the fifth cards-per-seat entry goes back to the fourth.
TGoFishPage gofishRefreshPage(const TGoFishPage& page);
// The number before the first blank of a selector's text; 99999 without a leading digit.
int32_t gofishOptionNumber(const std::string& text);

} // namespace games
