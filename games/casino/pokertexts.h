// What Poker reads and shows around the play: its settings page, the result text of a hand, the
// game list's heading and the highscore. Plain functions; texts come through TPokerTexts.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "games/casino/pokerrules.h"
#include "games/casino/pokerstate.h"

namespace games {

// The settings page as its reader takes it: entries count from 1; the values a first start shows.
struct TPokerPage {
  int32_t opponents = 5;       // the player count less one
  int32_t currencyentry = 2;   // "Euromünzen", "Chips (Euro)", "Chips (Dollar)"
  int32_t startmoneyentry = 2; // the money texts of 100, 200, 400 and 800 units
  int32_t blindsentry = 1;     // big blinds 2, 4, 10
  int32_t intervalentry = 3;   // "Nie", "Alle 7 Spiele" .. "Alle 30 Spiele"
  bool abbreviations = true;
  int32_t speedentry = 1;      // normal, "Doppelt", "Dreifach"
  bool englishterms = false;
  TPokerLimit limit = plNoLimit; // chosen with the game
};
// The preset buttons: "Standard No Limit", "Pot Limit (Euromünzen)", "Split Limit (Dollar)", "Eigene Regeln".
enum TPokerPreset : int32_t { ppStandard = 1, ppPotLimit = 2, ppSplitLimit = 3, ppOwn = 4 };

constexpr std::array<int32_t, 4> PKSTARTMONEY = {100, 200, 400, 800};
constexpr std::array<int32_t, 3> PKBIGBLINDS = {2, 4, 10};

// The page read into the options of a new match; players gets the seat count.
void pokerReadPage(const TPokerPage& page, TPokerState& s, int32_t& players);
// The options written back into the page (after a load).
TPokerPage pokerShowPage(const TPokerState& s, int32_t players);
// Which preset the options match.
TPokerPreset pokerPresetOf(const TPokerPage& page);
// The page a preset button sets (the player count and the terms stay).
TPokerPage pokerPresetPage(const TPokerPage& page, TPokerPreset preset);

struct TPokerTexts {
  std::function<std::string(const std::string& key)> fragment;
  std::function<std::string(int32_t seat)> name;
  std::function<std::string(int32_t amount)> money;
};
// The hand's result: who took the main pot and the side pots, and who is out, by the money the
// seats hold after the pay-out.
std::string pkPotResultText(const TPokerState& s, const TPokerMoney& moneyafter, int32_t players,
                            const TPokerTexts& t);
// The game list's heading.
std::string pkListHead(int32_t rounds, int32_t besttotal,
                       const std::function<std::string(const std::string&, const std::string&, const std::string&)>& f2);
// The row text of a stored score: "1. Platz nach 12 Spielen (Normal)"; "-" for none.
std::string pkHighscoreText(int32_t score, const std::function<std::string(const std::string&)>& fragment);
// The bet action words: 0..4 the betting buttons, 5..10 what a seat did; lower: the seat's stake
// is below the round's bet.
std::string pkBetActionText(int32_t code, bool lower, bool betmade, bool germanterms,
                            const std::function<std::string(const std::string&)>& fragment);
// The opponents' lowest level (seats 2..players), 3 when there is none.
int32_t pkMinLevel(const std::array<int32_t, PKSEATS + 1>& levels, int32_t players);

} // namespace games
