// The end of a game: what every game hands over, and what the list dialog is given to show.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "controller/scoresheet.h"

namespace controller {

enum TResultKind : uint8_t {
  rkPlayed = 0,  // a game was played to its end: a row is booked
  rkReloaded = 1 // a saved game was loaded at its end: no row, the next game follows
};

struct TGameResult {
  uint8_t kind = rkPlayed;
  int32_t winner = 1; // seat 1..6; 1 is the local player
  int32_t spare = 0;  // the game's own
  bool won = false;   // the game's own
  std::array<int32_t, cardtable::MAXSEATS + 1> points{}; // per seat 1..6
  int32_t extra = 0;
  std::string rowtext, message;
};

// What the list's button does: go on with the next game, or end the match.
enum class TListButton : uint8_t { none, nextgame, matchover };

// The "Spielliste" as the game end leaves it, for the form to show.
struct TGameEndView {
  TGameListCells cells;
  std::string heading, heading2, message;
  TListButton button = TListButton::none;
};

} // namespace controller
