// The match's score sheet: booking a game, the running totals and the settlement, the points as
// text, and the cells of the "Spielliste" lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"

namespace controller {

// How a game writes a points value.
enum TPointSigns : uint8_t {
  psSigned,    // "+" above 0, and 0 left empty unless it is to be shown
  psPlain,     // the plain number
  psPlainPlus, // the plain number, "+" above 0 where it is asked for
};

// How a game writes its points and decides its match.
struct TPointsStyle {
  TPointSigns signs = psSigned;
  // The match goes to the best total (otherwise to the best final value).
  bool bytotals = false;
  // The fewest points win the match.
  bool lowestwins = false;
  // The result lists every seat's place by its total.
  bool places = false;
  // The text key of the winner's sentence with the deciding value.
  const char* winkey = "f_dialog_spielgewinn";
};

// A points value as text in style's signs: with psSigned "+" above 0 and an empty text for 0
// unless showzero; with psPlainPlus "+" above 0 only with plussign.
std::string pointstext(const TPointsStyle& style, int32_t value, bool showzero, bool plussign = false);

// Game n of a match lies in row n mod 201.
int32_t gamelistrow(int32_t n);
// The first game the list shows: the last 201 games are kept, so all of them are shown.
int32_t firstshowngame(int32_t sheetrows);

// Books a game: the next row gets each seat's points and the row text; the totals grow.
void bookgame(cardtable::TScoreSheet& sheet, const int32_t (&points)[cardtable::MAXSEATS + 1], int32_t seats,
              const std::string& rowtext);
// finals[p] := the sum over the other seats q of totals[p] - totals[q].
void settle(cardtable::TScoreSheet& sheet, int32_t seats);

// A bonus the match's end adds to some seats' final values, shown as a row of the upper list.
struct TBonusRow {
  int32_t points[cardtable::MAXSEATS + 1] = {}; // by seat; 0 shows an empty cell
  std::string caption;
};
// Adds every row's bonus to the seats' final values.
void addbonuses(cardtable::TScoreSheet& sheet, int32_t seats, const std::vector<TBonusRow>& bonuses);

// The cells of the two lists in reading order (the upper list has seats + 2 columns, the lower
// seats + 3). names[p] is seat p's display name; the settlement row shows when caption is set; the
// bonus rows follow the games' rows.
struct TGameListCells {
  std::vector<std::string> upper, lower;
};
TGameListCells gamelistcells(const cardtable::TScoreSheet& sheet, int32_t seats, const TPointsStyle& style,
                             const std::vector<std::string>& names, const std::string& sumcaption,
                             const std::string& settlementcaption, const std::vector<TBonusRow>& bonuses = {},
                             std::string (*settlementcell)(int32_t final) = nullptr);

} // namespace controller
