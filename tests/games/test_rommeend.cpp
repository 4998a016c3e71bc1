// The texts of a scored deal: the game list's row and the result message.
#include <gtest/gtest.h>

#include <string>

#include "games/rummy/rommeend.h"

using namespace games;

namespace {

// Seat-indexed lists leave entry 0 unused, so both seats hold 7 points of deadwood. The callbacks
// stand in for language files: a fragment answers with its own key in angle brackets, so an
// expected string shows which key was asked for and where.
TRommeTexts texts(int32_t wentout) {
  TRommeTexts t;
  t.seats = 2;
  t.wentout = wentout;
  t.deadwood = {0, 7, 7};
  t.fragment = [](const std::string& key) { return "<" + key + ">"; };
  t.name = [](int32_t seat) { return seat == 1 ? std::string("Anna") : std::string("Bert"); };
  // Only a positive value gets a sign, and only on request: 12 gives "+12", 0 stays "0", -30
  // brings its own minus.
  t.points = [](int32_t v, bool plus) { return (plus && v > 0 ? "+" : "") + std::to_string(v); };
  return t;
}

} // namespace

TEST(RommeEnd, RowAndMessageOfEachKindOfDeal) {
  struct Case {
    const char* what;
    bool gin;
    TRommeDealScore score;
    const char* row;
    const char* message;
  };
  // Seat 1 went out in the texts, yet the score names seat 2 as winner, so the row must mention
  // both.
  TRommeDealScore handother{2, true, roHandOther, {0, 60, 90}, 0, 0};
  TRommeDealScore undercut{2, false, roGinUndercut, {0, 0, 25}, 0, 25};
  // 12 difference plus 25 bonus make the 37 points. The texts' equal deadwood would give 0, so the
  // row's +12 must come from the score.
  TRommeDealScore gin{1, false, roGin, {0, 37, 0}, 12, 25};
  TRommeDealScore stuck{2, false, roNoMoreLays, {0, -30, -5}, 0, 0};
  const Case cases[] = {
      {"a Hand another seat outscores", false, handother, "Anna <f_romme_rhand2x>. Bert<f_dialog_gewinnt>.",
       "Anna <f_romme_rhand2x>. Bert<f_dialog_gewinnt>.\r\rAnna: +60\rBert: +90"},
      {"an undercut", true, undercut, "<f_ginrummy_difference>: 0, <f_ginrummy_undercutbonus>: +25",
       "Bert<f_dialog_gewinnt> <f_dialog_underhält> 25<f_dialog_punkte> (<f_ginrummy_difference>: 0, "
       "<f_ginrummy_undercutbonus>: +25).\r\rAnna <f_ginrummy_restpunkte>: 7\rBert <f_ginrummy_restpunkte>: 7"},
      {"gin", true, gin, "<f_ginrummy_difference>: +12, <f_ginrummy_ginbonus>: +25", nullptr},
      {"a void Gin deal", true, ginScoreVoid(), "<f_ginrummy_nogame>.", "<f_ginrummy_nogame>."},
      {"a Dezod deal nobody could go out of", false, stuck, "<f_romme_festgefahren>. Bert<f_dialog_gewinnt>.",
       "<f_romme_festgefahren>. Bert<f_dialog_gewinnt>.\r\rAnna: -30\rBert: -5"},
  };
  for (const Case& c : cases) {
    std::string row, message;
    rommeResultTexts(c.score, c.gin, texts(1), row, message);
    EXPECT_EQ(row, c.row) << c.what;
    // A null message means only the row is compared; comparing a std::string with a null pointer
    // is undefined.
    if (c.message) {
      EXPECT_EQ(message, c.message) << c.what;
    }
  }
}
