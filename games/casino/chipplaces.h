// The chips of Poker and Blackjack: money is the chips lying at sixteen chip places (1..6 the
// seats, 7 the bank, 8 the pot, 9..14 the Blackjack bet areas). Each place keeps one store per chip
// type; this is the model: types and values, clearing a place and filling the bank, adding chips,
// money, whether a pot pays out without change, the saved 256-byte chip record and money texts.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sysutils.h"

namespace games {

// Chip types: five denominations, none and the marker (the poker buttons).
enum : uint8_t { ctOne = 0, ctFour = 1, ctTwenty = 2, ctForty = 3, ctTwoHundred = 4, ctNone = 5, ctMarker = 6 };
constexpr int32_t CHIPTYPES = 7, CHIPVALUETYPES = 5;
constexpr int32_t CHIPSLOTS = 337;
constexpr int32_t CHIPSTOREMAX = 319; // chips one store holds
constexpr int32_t CHIPPLACES = 16;
constexpr int32_t CPBANK = 7, CPPOT = 8, CPBETAREA = 8; // seat p bets at place p + 8
constexpr int32_t MARKERAMOUNT = -111;                  // a move's amount naming one marker
// Marker codes carried in a marker chip's value.
enum : int16_t { mkDealer = 0, mkBigBlind = 1, mkSmallBlind = 2 };
constexpr int32_t MARKERS = 3;

// A chip's state.
enum : uint8_t { csFlying = 0, csResting = 1, csDeparted = 2, csReserved = 3 };
// A place's kind.
enum : uint8_t { pkBank = 0, pkSeatPlace = 1, pkPotPlace = 2 };

int32_t pkChipValue(int32_t type);
int32_t pkChipCode(int32_t type);
int32_t pkCodeType(int32_t code);
int32_t pkValueType(int32_t value);
// The next lower denomination; ctNone below the lowest.
int32_t pkLowerType(int32_t type);

struct TChipSpot {
  float x = 0, y = 0, z = 0, ax = 0, ay = 0, az = 0;
};

struct TChip {
  uint8_t type = ctNone;
  int32_t slot = 0;
  int16_t value = 0; // a marker's code
  int32_t place = 0;
  float shade = 1;
  uint8_t state = csFlying;
  int32_t move = -1; // the running move carrying it
  int32_t face = 0;
  TChipSpot home, draw;
};

struct TChipStore {
  std::array<TChip, CHIPSLOTS> slots{};
  int32_t count = 0;    // slots in use
  int32_t incoming = 0; // chips flying here
  std::array<TChipSpot, 4> columns{};
};

struct TChipPlace {
  std::array<TChipStore, CHIPTYPES> stores{};
  uint8_t kind = pkSeatPlace;
  TChipSpot spot;
  std::array<float, 6> plate{};
  int32_t left = 0; // chips that landed elsewhere but still wait in this place's stores
};

using TChipPlaces = platform::TRangeArray<TChipPlace, 1, CHIPPLACES>;
extern TChipPlaces chipplaces;

// How the bank of a new match is filled.
struct TBankFill {
  bool blackjack = false;
  int32_t startmoney = 200; // Poker
  int32_t players = 6;
};
// The chips of each type a new bank holds (a number above the store's room stays out).
std::array<int32_t, CHIPVALUETYPES> pkBankChips(const TBankFill& fill);

// The money a new bank holds: the chips laid, the refused numbers left out.
int32_t pkBankMoney(const TBankFill& fill);
// The money of all sixteen places.
int32_t pkAllMoney(const TChipPlaces& places);
// Clears a place; without keep the bank is filled for a new match (with the three markers in
// Poker).
void pkInitChipPlace(TChipPlaces& places, int32_t place, bool keep, const TBankFill& fill, bool poker);
// Adds n chips of a type (slot -1 appends); false when the store has no room for them.
bool pkAddChips(TChipPlaces& places, int32_t place, int32_t type, int32_t n, int32_t slot, int32_t face);
// The store has room for n more chips (those already flying to it counted).
bool pkStoreHasRoom(const TChipPlaces& places, int32_t place, int32_t type, int32_t n);
// The money of a place: every used slot's value.
int32_t pkSeatMoney(const TChipPlaces& places, int32_t place);
// Chips of each type at the place that count (resting or flying there), and markers.
int32_t pkChipCount(const TChipPlaces& places, int32_t place, int32_t type);

// Each share paid from the pot's chips without change, largest chips first.
using TShares = platform::TRangeArray<int32_t, 1, 6>;
bool pkPotPayable(const TChipPlaces& places, const TShares& shares);

// The saved chip record: 16 entries of 16 bytes, little-endian.
constexpr size_t CHIPRECORDSIZE = 256;
using TChipBytes = std::array<uint8_t, CHIPRECORDSIZE>;
// A chip in flight counts at the place destination names (0: where it lies).
TChipBytes pkChipsToSave(const TChipPlaces& places, const std::function<int32_t(const TChip&)>& destination = {});
// Why the record cannot be laid out; empty when it is sound.
std::string pkChipRecordFault(const TChipBytes& record);
// Rebuilds all sixteen places from a sound record; false (places untouched) otherwise.
bool pkChipsFromSave(TChipPlaces& places, const TChipBytes& record);

// Money texts: the chip set (1 cent, 3 dollar, else euro); plus puts "+" before a positive amount.
enum TChipSet : int32_t { csetCent = 1, csetEuro = 2, csetDollar = 3 };
std::string pkMoneyText(int32_t amount, bool plus, int32_t chipset);

} // namespace games
