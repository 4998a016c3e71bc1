// The rule options of a network game as the players see them: the catalogue of the game's options
// with their labels, the parsed rules text, the list text of a found game, the game id, the server
// flags that hide or fix options, and the writing of the agreed options into the game.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cardtable/typen.h"
#include "net/netrulestext.h"

namespace net {

// Value 0 gives the option's title, -1 its number of values, 1..count a value's label; anything
// else the empty text. An option the game lacks has the empty title and the count "0".
std::string netOptionText(cardtable::TGameType game, int option, int value);
int32_t netOptionCount(cardtable::TGameType game, int option);
// The number a value's label begins with, the same in every language (0 for a label without one).
int32_t netOptionNumber(cardtable::TGameType game, int option, int value);

// The parsed rules text (one copy lives in the session).
struct TUniRegelStruktur {
  int32_t timelimit = 0;
  int32_t maxplayers = 0;
  int32_t option3number = 1;
  std::array<int32_t, RULESOPTIONS> options{}; // options 1..9 at 0..8
  int32_t spare = 0;
  int32_t computerseats = 0, humanseats = 0, openseats = 0;
  std::string sender;
  std::string gamename;
};

// Nothing for a damaged text (see readRulesText) or one whose option value lies beyond the
// option's values in this game.
std::optional<TUniRegelStruktur> parseRules(cardtable::TGameType game, std::string_view text);
// The line of a found game in the games list, such as "Abendrunde (2/4 Spieler, Kein Zeitlimit,
// 500 Punkte)"; nothing for a text parseRules refuses.
std::optional<std::string> gameDescription(cardtable::TGameType game, std::string_view text);
// The five characters that name the game type in joins, LAN queries and lobby requests.
std::string gameId(cardtable::TGameType game);
// n players are what option 1's value asks for (0 read as 1).
bool playerCountReached(cardtable::TGameType game, int option1, int n);

// What a lobby server's flags and the game's own catalogue say of option n.
bool optionHidden(cardtable::TGameType game, std::string_view flags, int n);
bool optionFixed(std::string_view flags, int n);
// The hidden options among 1..n-1, plus the game's option 1 when the dialog never shows it.
int32_t hiddenBefore(cardtable::TGameType game, std::string_view flags, int n);

// Writes the game-specific options of the agreed rules into the game state; false when the game's
// options are not built for network play (it then plays by its settings page).
bool applyGameRules(cardtable::TGameType game, const TUniRegelStruktur& r);

} // namespace net
