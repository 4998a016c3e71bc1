// Dezod's and Gin Rummy's match and deal set-up as plain functions: the settings page read into the
// state record, the deck, the dealer of each deal, and the state record's place in the game region.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/rommerules.h"
#include "games/rummy/rommestate.h"

namespace games {

// What a settings page shows: list entries are 1-based, captions the selected texts.
struct TRommePage {
  int32_t playersentry = 1;     // "2 Spieler" .. "6 Spieler"
  int32_t firstdealerentry = 1; // "1. Kartengeber"
  int32_t nextdealerentry = 5;  // "Nächster Geber"
  int32_t packsentry = 2;       // "Kartenblatt"
  int32_t scoringentry = 1;     // "Punkte-Wertung": 1 "Positiv"
  int32_t sortentry = 1;        // "Sortieren nach"
  std::string roundscaption = "Keine Grenze", pointscaption = "Keine Grenze";
  bool roundschosen = false;    // the rounds row's own check box
  std::string jokercaption = "20 Punkte", firstmeldcaption = "0 Punkte";
  bool aroundcorner = false, dupsuits = false, layoffothers = false; // Dezod's check boxes
  bool oklahoma = false, layoffknock = false, layoffgin = false;     // Gin Rummy's check boxes
  int32_t playersrow = 0, firstdealerrow = 0, packsrow = 0;          // their element numbers; 0 unknown
};

// The Dezod page after a change of element: the first dealer names a seated player, and four or more
// players play with two packs at least. direction: the change stepped down the list.
TRommePage rommeRefreshPage(const TRommePage& page, int32_t element, bool direction);

// The page as its own rules keep it, whatever element changed last.
TRommePage rommeSoundPage(const TRommePage& page);

// A caption's leading number ("10 Runden" gives 10); NOROUNDSLIMIT when it begins with no digit.
int32_t rommeLeadingNumber(const std::string& caption);

// The page read into the state's options; players gets the seat count. coin (0 or 1) picks Gin
// Rummy's first dealer.
void rommeReadPage(const TRommePage& page, bool ginrummy, int32_t coin, TRommeState& s, int32_t& players);

// The cards of a deck before the shuffle: per pack ranks 1..14 (Gin Rummy 1..13) in suits 1..4,
// no Joker of suit 4.
std::vector<cardtable::TCard> rommeDeckCards(int32_t packs, bool ginrummy);

int32_t rommeNextSeat(int32_t seat, int32_t seats);
int32_t rommePrevSeat(int32_t seat, int32_t seats);

// Who deals: firstdeal at a new match or with "wie 1. Geber". lastrow holds the points of the game
// list's last row per seat (index 0 unused); randomseat(lo, hi) picks a seat.
struct TDealerCase {
  bool firstdeal = true;
  int32_t seats = 2;
  int32_t firstdealer = 1, nextdealer = 5;
  int32_t dealer = 1;  // the dealer of the last deal
  int32_t wentout = 0; // the seat that went out last deal
  std::vector<int32_t> lastrow;
};
int32_t rommeChooseDealer(const TDealerCase& c, int32_t (*randomseat)(int32_t lo, int32_t hi));

// The rule options the state record holds.
TRommeOptions rommeOptionsOf(const TRommeState& s);

// The state record lies in Dezod's region right after the card-table's copy of cfdiscardx; the
// region's own cfdiscardx and Gin Rummy flag are kept equal to the record's.
constexpr int32_t ROMMESTATEOFFSET = int32_t(sizeof(cardtable::TDiscardMemory));
static_assert(ROMMESTATEOFFSET + ROMMESTATEBYTES <= cardtable::TRommeRegion::ISGIN);
static_assert(cardtable::TRommeRegion::ISGIN < cardtable::TRommeRegion::size);
TRommeState rommeLoadState(const cardtable::TRommeRegion& region);
void rommeStoreState(cardtable::TRommeRegion& region, const TRommeState& s);

} // namespace games
