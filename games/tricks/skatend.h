// The end of a Skat game: the settlement booked with its texts, the special-game events, the game
// list and the highscore entry.
#pragma once
#include <functional>
#include <string>

#include "games/tricks/skatstate.h"
#include "games/tricks/skatvalue.h"

namespace games {

// Settles the game on the table and hands the result to the controller (the state is saved first).
void skatEndGame(TSkatState& s);

// The texts of a settlement: the value line and the whole message.
struct TSkatTexts {
  std::function<std::string(const std::string& key)> fragment;
  std::function<std::string(int32_t seat)> name;
  std::function<std::string(int32_t contract)> contractname;
};
struct TSkatResultText {
  std::string line, message;
};
TSkatResultText skatGameResultText(const TSkatGameFacts& g, const TSkatSettlement& r, const TSkatTexts& t);
TSkatResultText skatRamschResultText(const TSkatRamschFacts& f, const TSkatRamschResult& r, bool schieberamsch,
                                     const TSkatTexts& t);

// Final points as money at the tariff 1..4 (1/10, 1/4, 1/2 or 1 cent a point): "0,62 €".
std::string skatMoneyText(int32_t final, int32_t tariff);
// The game list's settlement row: in money when the match is played for money.
std::string skatSettlementCaption();
std::string skatSettlementCell(int32_t final);

} // namespace games
