// Mau Mau's part of the game state: the options of the match and the rules' own fields of the deal.
// The region holds them as bytes in the order of maumaustatefields, written field by field.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/statebytes.h"
#include "platform/sysutils.h"

namespace games {

// The special actions, by the code each is bound under.
enum TMauMauSpecial : int32_t {
  msNone = 0, msDrawTwo = 31, msSkip = 32, msChooseSuit = 33, msReverse = 34, msPlayAgain = 35
};
constexpr int32_t MAUMAUSEATS = 6;
constexpr int32_t MAUMAUNORANK = -1; // a special action bound to no rank
constexpr int32_t MAUMAUEIGHT = 2;   // rank code of the Eight, the suit-choice card
constexpr int32_t DIRUP = 1, DIRDOWN = 2;

using TSpecialRanks = platform::TRangeArray<int32_t, msDrawTwo, msPlayAgain>;

struct TMauMauState {
  cardtable::TCard effectcard; // the card whose effect is still to be asked; rank 0 once asked
  int32_t wishsuit = 0;        // 1..4 named with the suit-choice card
  int32_t direction = DIRUP;
  int32_t pending = 0;         // penalty units waiting: two cards each, or one turn sitting out
  int32_t holdover = 0;        // > 0 units kept while a last-card penalty is drawn; < 0 a prompt asked again
  int32_t pendingkind = msDrawTwo;
  TSpecialRanks specialrank{};
  int32_t decks = 1;           // "Kartenblatt": 1 or 2 packs of 32 (and the 20 low cards)
  int32_t firstdealer = 1;     // "Kartengeber": 1 "Zufall", 2..7 seat 1..6
  int32_t handsize = 5;
  uint8_t posscore = 1;
  int32_t roundslimit = 99999;
  int32_t pointslimit = 0;
  uint8_t wishonwish = 1;
  uint8_t stackdraw = 1;
  uint8_t stackskip = 0;
  uint8_t sortbyrank = 0;
  uint8_t reshuffle = 1;
  uint8_t maurule = 1;
  platform::TRangeArray<uint8_t, 1, MAUMAUSEATS> saidmau{};
  uint8_t passes = 0;      // passes in a row
  uint8_t refillstage = 0; // 2, 1: the talon made from the pile is being shuffled
  uint8_t upcardasked = 0; // the first prompt of the deal has been asked
};

template <typename State, typename Visitor>
constexpr void maumaustatefields(State& s, Visitor&& v) {
  v(s.effectcard), v(s.wishsuit), v(s.direction), v(s.pending), v(s.holdover), v(s.pendingkind);
  v(s.specialrank), v(s.decks), v(s.firstdealer), v(s.handsize), v(s.posscore), v(s.roundslimit);
  v(s.pointslimit), v(s.wishonwish), v(s.stackdraw), v(s.stackskip), v(s.sortbyrank), v(s.reshuffle);
  v(s.maurule), v(s.saidmau), v(s.passes), v(s.refillstage), v(s.upcardasked);
}

constexpr int32_t maumaustatesize() {
  const TMauMauState s{};
  int32_t n = 0;
  maumaustatefields(s, [&](const auto& f) { n += storedwidth(f); });
  return n;
}
constexpr int32_t MAUMAUSTATEBYTES = 80;
static_assert(maumaustatesize() == MAUMAUSTATEBYTES);
static_assert(MAUMAUSTATEBYTES <= cardtable::TMauMauRegion::size);

TMauMauState maumauLoadState(const cardtable::TMauMauRegion& region);
void maumauStoreState(cardtable::TMauMauRegion& region, const TMauMauState& s);

} // namespace games

namespace games {

// The settings page as its reader takes it: entries count from 1, the length rows by caption. The
// values are those a first start shows.
struct TMauMauPage {
  int32_t playersentry = 3;     // "2 Spieler" .. "6 Spieler"
  int32_t firstdealerentry = 1; // "Kartengeber"
  int32_t decksentry = 1;       // "Kartenblatt"
  int32_t handsizeentry = 3;    // "3 Karten" .. "7 Karten"
  int32_t scoringentry = 1;     // "Punkte-Wertung": 1 "Positiv"
  std::string roundscaption = "10 Runden", pointscaption = "500 Punkte";
  bool roundschosen = false;
  // The special-card selectors in the order 31..35: "2 Ziehen", "Aussetzen", "Farbe wählen",
  // "Richtungswechsel", "Nochmal ablegen"; 13 "Keine".
  platform::TRangeArray<int32_t, msDrawTwo, msPlayAgain> specialentries{{1, 2, 13, 3, 13}};
  bool wishonwish = true;
  int32_t stackdrawentry = 2, stackskipentry = 1, sortentry = 1;
  bool reshuffle = true, maurule = true;
};

// The page read into the state's options; players gets the seat count.
void maumauReadPage(const TMauMauPage& page, TMauMauState& s, int32_t& players);
// The page after a change of element e (0 none; elements by their table numbers below): the first
// dealer names a seated player and no two special actions share a rank. backwards: the change
// stepped down the list.
enum TMauMauRow : int32_t {
  mrDealer = 5, mrDecks = 10, mrSpecialDraw = 35, mrSpecialSkip = 40, mrSpecialReverse = 45, mrSpecialAgain = 50,
  mrSpecialSuit = 55, mrPlayers = 85
};
TMauMauPage maumauRefreshPage(const TMauMauPage& page, int32_t element, bool backwards);

} // namespace games
