// Schwimmen's part of the game state: the options of the match, the deal's counters and the computer
// seats' records. The region holds them field by field at fixed places.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t SWSEATS = 6;

// A computer seat's chosen move and the codes of its last evaluated turns.
struct TSchwimmKI {
  int32_t give = 0;  // hand place 1..3 laid down; 0 all cards; -1 the hand kept
  int32_t take = 0;  // middle place 1..3 taken
  int32_t givecard = 0, takecard = 0; // the cards' codes
  int32_t kind = 0;  // 0 no swap, 1 one card, 2 all cards
  int32_t code = 0;  // the move's identity; 0 no swap
  int32_t score = 0; // its judged value in tenths
  int32_t hist1 = 0, hist2 = 0, hist3 = 0;
};

struct TSchwimmenState {
  int32_t abgelegt = 0;    // middle place of the card the last swapping seat put down; 0 none
  int32_t firstdealer = 1; // "Kartengeber": 1 "Zufall", 2..7 seat 1..6
  uint8_t pasch = 1;       // "Mit 3er Pasch"
  uint8_t swapall = 0;     // "Alle Karten tauschen erlaubt"
  uint8_t posscore = 1;
  int32_t roundslimit = 10;
  int32_t pointslimit = 0;
  int32_t nachklopf = 0;   // turns begun since the knock
  int32_t schiebanz = 0;   // passes in a row
  uint8_t geklopft = 0;
  int16_t stillrounds = 0; // new middles in a row without a swap between them
  int16_t turns = 0;       // turns begun in this deal
  platform::TRangeArray<TSchwimmKI, 0, SWSEATS> ki{};
};

// The region's places: the card table writes abgelegt at 0; the controller clears two values per
// seat from 12 to 60; the rest follows.
constexpr int32_t SWOPTIONS = 60, SWKI = 88;
constexpr int32_t SWOPTIONBYTES = 28, SWKIBYTES = 40; // the options and counters; one seat's record
static_assert(SWOPTIONS + SWOPTIONBYTES == SWKI);
static_assert(SWKIBYTES == 10 * sizeof(int32_t) && SWKI + (SWSEATS + 1) * SWKIBYTES <= cardtable::TSchwimmenRegion::size);

TSchwimmenState schwimmenLoadState(const cardtable::TSchwimmenRegion& region);
void schwimmenStoreState(cardtable::TSchwimmenRegion& region, const TSchwimmenState& s);

// The settings page as its reader takes it; the values are those a first start shows.
struct TSchwimmenPage {
  int32_t playersentry = 3;
  int32_t firstdealerentry = 1;
  int32_t scoringentry = 1;
  std::string roundscaption = "10 Runden", pointscaption = "10 Punkte";
  bool roundschosen = true;
  bool pasch = true, swapall = false;
};
void schwimmenReadPage(const TSchwimmenPage& page, TSchwimmenState& s, int32_t& players);
// The first dealer kept within the seats after a change of the dealer (5) or player count (34) row.
enum TSchwimmenRow : int32_t { srDealer = 5, srPlayers = 34 };
TSchwimmenPage schwimmenRefreshPage(const TSchwimmenPage& page, int32_t element, bool backwards);

} // namespace games
