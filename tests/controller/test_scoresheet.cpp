// The score sheet, the "Spielliste" cells and the match result.
#include <gtest/gtest.h>

#include <memory>

#include "controller/matchresult.h"
#include "controller/scoresheet.h"

using namespace controller;
using namespace cardtable;

namespace {

// Dezod is decided by its totals; Gin Rummy writes plain numbers and is decided by the settlement.
const TPointsStyle DEZOD{psSigned, true}, GIN{psPlainPlus, false};
// Seats count from 1, so entry 0 is only a filler.
const std::vector<std::string> NAMES{"", "Anna", "Bert", "Carla", "Dora", "Emil", "Frida"};

// Books one game for each inner list, whose length is also the number of seats. The values move up
// by one to seats 1 and on; a list longer than MAXSEATS would run past the array.
std::unique_ptr<TScoreSheet> sheetwith(std::initializer_list<std::vector<int32_t>> games) {
  auto s = std::make_unique<TScoreSheet>();
  for (const auto& g : games) {
    int32_t points[MAXSEATS + 1] = {};
    for (size_t p = 0; p < g.size(); ++p) points[p + 1] = g[p];
    bookgame(*s, points, int32_t(g.size()), "Runde");
  }
  return s;
}

// Same shift to seat 1; seats without a value stay 0.
TSeatValues values(std::initializer_list<int32_t> v) {
  TSeatValues out{};
  int32_t p = 1;
  for (int32_t x : v) out[p++] = x;
  return out;
}

// Stands in for the text lookup and returns the request itself, such as "<f_dialog_spielpunkte
// -15>", so the tests see which key and argument were asked for without depending on the wording.
std::string fragment(const std::string& key, const std::string& arg) {
  return "<" + key + (arg.empty() ? "" : " " + arg) + ">";
}

} // namespace

TEST(ScoreSheet, PointsAsText) {
  struct Case {
    TPointsStyle style;
    int32_t value;
    bool showzero, plussign;
    const char* text;
  };
  // With psSigned a zero is blank unless showzero asks for it. With psPlainPlus a zero is always
  // written and the plus appears only on request; psPlain ignores that request.
  const Case cases[] = {
      {DEZOD, 25, false, false, "+25"}, {DEZOD, -25, false, false, "-25"}, {DEZOD, 0, false, false, ""},
      {DEZOD, 0, true, false, "0"},     {GIN, 25, false, false, "25"},     {GIN, 25, false, true, "+25"},
      {GIN, 0, false, false, "0"},      {{psPlain}, 3, false, true, "3"},
  };
  for (const Case& c : cases) EXPECT_EQ(pointstext(c.style, c.value, c.showzero, c.plussign), c.text) << c.value;
}

// Game n goes to row n mod 201, so game 202 replaces game 1 in row 1. The row count and the totals
// don't wrap: seat 1 reaches 1 + 2 + ... + 202 = 20503. The long caption of the last game is cut
// to 200 characters.
TEST(ScoreSheet, BookingWrapsAfter201GamesWhileTheTotalsCountOn) {
  auto s = std::make_unique<TScoreSheet>();
  for (int32_t n = 1; n <= 202; ++n) {
    const int32_t points[MAXSEATS + 1] = {0, n, -1};
    bookgame(*s, points, 2, std::string(n == 202 ? 250 : 5, 'x'));
  }
  EXPECT_EQ(s->sheetrows, 202);
  EXPECT_EQ(s->sheetpoints[1][0], 201); // game 201 lies in row 0
  EXPECT_EQ(s->sheetpoints[1][1], 202);
  EXPECT_EQ(s->sheettexts[1].str().size(), 200u);
  EXPECT_EQ(s->totals[1], 202 * 203 / 2);
  EXPECT_EQ(s->totals[2], -202);
}

TEST(ScoreSheet, SettlementSumsToZero) {
  auto s = sheetwith({{10, 0, -4}});
  settle(*s, 3);
  // A seat's settlement is its points times the number of seats, less the sum of all points. The
  // sum here is 6, so the first seat gets 3 * 10 - 6 = 24 and the third 3 * -4 - 6 = -18.
  EXPECT_EQ(s->finals[1], 24);
  EXPECT_EQ(s->finals[2], -6);
  EXPECT_EQ(s->finals[3], -18);
}

TEST(GameList, ShowsTheLast201Games) {
  // The first game shown is games - 200, but at least 1: 250 games start at 50, and 201 still fit
  // from game 1.
  const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 1}, {200, 1}, {201, 1}, {202, 2}, {250, 50}, {403, 203}};
  for (const auto& [games, first] : cases) EXPECT_EQ(firstshowngame(games), first) << games;

  auto s = std::make_unique<TScoreSheet>();
  for (int32_t n = 1; n <= 250; ++n) {
    const int32_t points[MAXSEATS + 1] = {0, n, 0};
    bookgame(*s, points, 2, "");
  }
  const TGameListCells c = gamelistcells(*s, 2, DEZOD, NAMES, "Summe", "");
  // Two seats make four cells a row: game number, both seats, caption. The rows are the header,
  // 201 games and an empty one.
  ASSERT_EQ(c.upper.size(), size_t(4 * (1 + 201 + 1)));
  EXPECT_EQ(c.upper[4], "!50.");
  EXPECT_EQ(c.upper[5], "!+50");
  EXPECT_EQ(c.upper[4 * 201], "!250.");
}

TEST(GameList, CellsOfBothLists) {
  // The totals are 25, 5 and -30. They sum to 0, so the settlement is just three times each: 75,
  // 15 and -90.
  auto s = sheetwith({{20, 0, -20}, {5, 5, -10}});
  settle(*s, 3);
  const TGameListCells dezod = gamelistcells(*s, 3, DEZOD, NAMES, "Summe", "Gewinn");
  const std::vector<std::string> upper{"!", "!Anna", "!^Bert", "!Carla", "!",  //
                                       "!1.", "!+20", "!", "!-20", "Runde",   // a zero shows empty
                                       "!2.", "!+5",  "!+5", "!-10", "Runde", //
                                       "", "", "", "", ""};
  EXPECT_EQ(dezod.upper, upper);
  // Lower rows have one cell more than upper ones, a "!" between the last seat and the caption.
  // The second row holds the totals, the third the settlement.
  const std::vector<std::string> lower{"!", "!Anna", "!^Bert", "!Carla", "!",  "!", //
                                       "",  "!+25",  "!+5",    "!-30",   "!",  "Summe",
                                       "",  "!+75",  "!+15",   "!-90",   "!",  "Gewinn",
                                       "",  "",      "",       "",       "",   ""};
  EXPECT_EQ(dezod.lower, lower);
  // Gin Rummy shows its zeros; six seats put the caption before the closing "!".
  EXPECT_EQ(gamelistcells(*s, 3, GIN, NAMES, "Summe", "").upper[7], "!0");
  // Six seats make nine cells a row, so 9 + 7 is the eighth cell of the totals row.
  auto six = sheetwith({{1, 2, 3, 4, 5, 6}});
  const auto lower6 = gamelistcells(*six, 6, DEZOD, NAMES, "Summe", "").lower;
  EXPECT_EQ(lower6[9 + 7], "Summe");
  EXPECT_EQ(lower6[9 + 8], "!");
  // A game that settles in money writes the settlement row's cells itself; the sums stay points.
  const auto money = gamelistcells(*s, 3, DEZOD, NAMES, "Summe", "Gewinn", {},
                                   [](int32_t v) { return std::to_string(v) + " ct"; }).lower;
  // Cells 6 to 17 are the totals and settlement rows. The formatter's text is used as it is, so 75
  // has no plus sign, while the leading "!" is still added.
  EXPECT_EQ(std::vector<std::string>(money.begin() + 6, money.begin() + 18),
            (std::vector<std::string>{"", "!+25", "!+5", "!-30", "!", "Summe", "", "!75 ct", "!15 ct", "!-90 ct", "!",
                                      "Gewinn"}));
}

TEST(MatchResult, WinnerSearch) {
  struct Case {
    TSeatValues measure;
    int32_t seats;
    bool lowest;
    int32_t winner, best;
    std::vector<int32_t> co;
  };
  // The winner is the first seat with the best value, and later equals follow as co-winners. Seats
  // past the count hold 0, so in the first case a search that ran on, or began with a best of 0,
  // would miss -10.
  const Case cases[] = {
      {values({-50, -10, -30}), 3, false, 2, -10, {}}, // every total below zero
      {values({-5, -5}), 2, false, 1, -5, {2}},
      {values({10, 30, 30, 30, 5}), 5, false, 2, 30, {3, 4}},
      {values({5, 0, 7}), 3, true, 2, 0, {}}, // Hearts: fewest points
  };
  for (const Case& c : cases) {
    const TMatchWinners w = matchwinners(c.measure, c.seats, c.lowest);
    EXPECT_EQ(w.winner, c.winner);
    EXPECT_EQ(w.best, c.best);
    EXPECT_EQ(w.cowinners, c.co);
  }
}

TEST(MatchResult, TextsOfThePointGames) {
  auto s = sheetwith({{-40, -15, -90}});
  settle(*s, 3);
  // The best total wins, here -15, although all are negative.
  EXPECT_EQ(matchresulttext(*s, 3, DEZOD, NAMES, fragment),
            "Bert<f_dialog_gewinnt><f_dialog_spielpunkte -15>.\r\r<f_dialog_punktestände>"
            "\rAnna: -40<f_dialog_punkte>\rBert: -15<f_dialog_punkte>\rCarla: -90<f_dialog_punkte>");
  // Gin Rummy is decided by the finals (the settlement here).
  EXPECT_EQ(matchresulttext(*s, 3, GIN, NAMES, fragment).rfind("Bert<f_dialog_gewinnt><f_dialog_spielgewinn 100>.", 0),
            0u);
  auto tie = sheetwith({{30, 30, 30}});
  EXPECT_EQ(matchresulttext(*tie, 3, DEZOD, NAMES, fragment).rfind("Anna, Bert<f_dialog_und>Carla<f_dialog_gewinnen>", 0),
            0u);
  // The fewest points win, with a sentence of their own.
  TPointsStyle fewest;
  fewest.lowestwins = true;
  fewest.winkey = "f_dialog_spielgewinn2";
  auto low = sheetwith({{5, 0, 7}});
  // No settlement is made here, so the final values are filled in directly.
  low->finals = low->totals;
  EXPECT_EQ(matchresulttext(*low, 3, fewest, NAMES, fragment).rfind("Bert<f_dialog_gewinnt><f_dialog_spielgewinn2 0>.", 0),
            0u);
  auto doko = sheetwith({{30, 30, 10, -70}});
  TPointsStyle doppelkopf;
  doppelkopf.places = true;
  // Equal totals share a place and the next seat skips one: two seats at 30 are both first, so 10
  // comes third.
  const std::string places = matchresulttext(*doko, 4, doppelkopf, NAMES, fragment);
  EXPECT_NE(places.find("\r1. Platz: Anna, +30"), std::string::npos);
  EXPECT_NE(places.find("\r1. Platz: Bert, +30"), std::string::npos);
  EXPECT_NE(places.find("\r3. Platz: Carla, +10"), std::string::npos);
  EXPECT_NE(places.find("\r4. Platz: Dora, -70"), std::string::npos);
}

// A bonus row under the games: its seats' bonuses with their signs, 0 left empty; the final values grow.
TEST(GameList, BonusRowsFollowTheGames) {
  auto sheet = std::make_unique<TScoreSheet>();
  int32_t points[MAXSEATS + 1] = {0, 12, 0};
  bookgame(*sheet, points, 2, "row");
  TBonusRow bonus;
  bonus.points[1] = 25;
  bonus.caption = "Box";
  TPointsStyle plain;
  plain.signs = psPlainPlus;
  sheet->finals[1] = 12;
  // Both rows are added to the final value: 12 + 25 + 25 = 62. The list further down shows only
  // the rows handed to it, which is one.
  addbonuses(*sheet, 2, {bonus, bonus});
  EXPECT_EQ(sheet->finals[1], 62);
  EXPECT_EQ(sheet->finals[2], 0);
  const TGameListCells c = gamelistcells(*sheet, 2, plain, {"", "A", "B"}, "Summe", "Abrechnung", {bonus});
  // With four cells a row, cells 8 to 11 are the third row, right after the header and the only
  // game.
  const std::vector<std::string> row(c.upper.begin() + 8, c.upper.begin() + 12);
  EXPECT_EQ(row, (std::vector<std::string>{"", "!+25", "", "+ Box"}));
  EXPECT_EQ(c.upper.size(), 16u) << "header, one game, one bonus, the empty row";
}

// A name cut to its width: the last characters give way to "..", never with a blank before them.
TEST(MatchResult, LongNamesAreShortened) {
  const auto width = [](const std::string& t) { return float(t.size()); }; // one unit a character
  struct Case {
    const char* name;
    int32_t limit;
    const char* shown;
  };
  // A character counts 11.5 against the limit, and the expected texts follow from measuring the
  // kept letters with one point; the second point is extra. For 80, "Anna M." is 80.5 and too
  // wide, so "Anna ." remains. A single letter stays whole even when too wide.
  const Case cases[] = {
      {"Anna", 195, "Anna"},
      {"Bernhardine", 115, "Bernhardi.."}, // cut while wider than the limit: 11.5 x 10 = 115 fits
      {"Anna Maria", 92, "Anna Ma.."},
      {"Anna Maria", 80, "Anna.."},        // "Anna ." loses the blank before the points
      {"x", 5, "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortenname(c.name, c.limit, width), c.shown) << c.name;
  const std::string sixty(60, 'n');
  // The 1 allows for that second point.
  EXPECT_LE(shortenname(sixty, PLAYERNAMEWIDTH, width).size(), size_t(PLAYERNAMEWIDTH / 11.5 + 1));
}

// One game's winners: the winner, then every seat with the same points, at most four names.
TEST(MatchResult, WinnerTextOfOneGame) {
  const auto fragment = [](const std::string& key) {
    return key == "f_resultmessage_gewinnt" ? "gewinnt" : key == "f_resultmessage_und" ? "und" : "gewinnen";
  };
  const auto name = [](int32_t seat) { return std::string(1, char('A' + seat - 1)); };
  struct Case {
    int32_t winner;
    std::vector<int32_t> points; // seats 1..
    const char* text;
  };
  // The given winner leads even when a lower seat ties with it; the others follow in seat order.
  const Case cases[] = {
      {2, {3, 9, 4, 1}, "B gewinnt"},
      {3, {7, 2, 7, 1}, "C und A gewinnen"},
      {1, {5, 5, 0, 5}, "A, B und D gewinnen"},
      {6, {1, 1, 1, 1, 1, 1}, "F, A, B und C gewinnen"}, // two more seats left out
  };
  for (const Case& c : cases) {
    TGameResult r;
    r.winner = c.winner;
    for (size_t p = 0; p < c.points.size(); ++p) r.points[p + 1] = c.points[p];
    EXPECT_EQ(winnertext(r, int32_t(c.points.size()), name, fragment), c.text);
  }
  // The sentence can also be built straight from names; two already take the plural verb.
  EXPECT_EQ(winnersentence({"A", "B"}, fragment), "A und B gewinnen");
}
