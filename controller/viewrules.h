// What the shell's views ask of the running game: its highscore lists, its cards' size and pace,
// its words in texts, its hints and its panels. The defaults answer for a game that keeps the
// common views; each game's unit fills what its views show differently.
#pragma once
#include <array>
#include <cstdint>

#include "cardtable/tablegame.h"

namespace controller {

// The game's highscore lists.
struct THighscoreRules {
  // How many categories the list has (1..3), and their captions: text keys, or with plaincaptions
  // the captions themselves (none for a one-category list).
  int32_t categories = 1;
  std::array<const char*, 3> captions{};
  bool plaincaptions = false;
  // The list the running game books into, a variant keeping its own (null: the game's own list).
  cardtable::TGameType (*list)(const cardtable::TTableGame& game) = nullptr;
};

struct TViewRules {
  THighscoreRules highscores;
};

} // namespace controller
