// Dezod's and Gin Rummy's highscore entry at the end of a match.
#include <gtest/gtest.h>

#include <memory>

#include "cardtable/typen.h"
#include "games/rummy/rommematch.h"

using namespace games;
using namespace controller;

// Each case gets its own table, so a score that is entered must land on place 1 and no earlier
// case can push it down. The third number picks the Dezod category: 10 still gives category 1, 11
// gives 2.
TEST(RommeHighscore, ListCategoryAndValueByGame) {
  struct Case {
    const char* what;
    TRommeMatchEnd m;
    int32_t list, category, score; // score 0: nothing entered
  };
  // Dezod enters the fourth number (900, 1500), Gin Rummy the fifth (150). The Gin category
  // follows the sixth, the strength: 3 gives category 3, while 7 falls back to category 1.
  const Case cases[] = {
      {"short Dezod match", {false, true, 10, 900, 5, 2, "Anna"}, cardtable::gtRomme, 1, 900},
      {"long Dezod match", {false, true, 11, 1500, 5, 2, "Anna"}, cardtable::gtRomme, 2, 1500},
      {"negative scoring", {false, false, 3, 900, 5, 2, "Anna"}, cardtable::gtRomme, 1, 0},
      {"Gin against experts", {true, true, 3, 5, 150, 3, "Anna"}, cardtable::gtGinRummy, 3, 150},
      {"Gin, strength out of range", {true, true, 3, 5, 150, 7, "Anna"}, cardtable::gtGinRummy, 1, 150},
      {"Gin lost", {true, true, 3, 50, -20, 2, "Anna"}, cardtable::gtGinRummy, 2, 0},
  };
  // Wrapping the key in brackets makes the returned text show which fragments were asked for and
  // in which order.
  const auto fragment = [](const std::string& key) { return "<" + key + ">"; };
  for (const Case& c : cases) {
    auto table = std::make_unique<THighscoreTable>();
    resethighscores(*table, "-");
    const std::string text = rommeEnterHighscore(*table, c.m, fragment);
    // For a match that enters nothing only the text is compared; there is no entry to look up.
    if (c.score == 0) {
      EXPECT_EQ(text, "") << c.what;
      continue;
    }
    EXPECT_EQ(text, "<f_dialog_hs_habenplatz><f_1st><f_dialog_hs_platz>") << c.what;
    EXPECT_EQ(table->at(c.list, c.category, 1).score, c.score) << c.what;
    EXPECT_EQ(table->at(c.list, c.category, 1).text(), "Anna") << c.what;
  }
}

namespace {

// Totals are filled from seat 1 upwards. The deals themselves stay unfilled, so a test that needs
// points per deal must set sheetpoints itself.
std::unique_ptr<cardtable::TScoreSheet> sheet(int32_t deals, std::initializer_list<int32_t> totals) {
  auto s = std::make_unique<cardtable::TScoreSheet>();
  s->sheetrows = deals;
  int32_t p = 1;
  for (int32_t t : totals) s->totals[p++] = t;
  return s;
}

} // namespace

TEST(RommeMatchEnd, ListHeading) {
  // An argument is printed only when it is not empty, so the expected string also shows how many
  // were passed.
  const TFragment2 fragment = [](const std::string& key, const std::string& a, const std::string& b) {
    return "<" + key + (a.empty() ? "" : " " + a) + (b.empty() ? "" : " " + b) + ">";
  };
  // With a points limit the heading names the best total, 340 of the three, and the limit of 1000.
  EXPECT_EQ(rommeListHead({NOROUNDSLIMIT, 1000, true}, *sheet(3, {120, 340, 80}), 3, fragment),
            "<f_dialog_spiellistepunkte 340 1000>");
  // Under negative scoring the largest loss leads, and -340 is shown without its sign.
  EXPECT_EQ(rommeListHead({NOROUNDSLIMIT, 1000, false}, *sheet(3, {-120, -340, -80}), 3, fragment),
            "<f_dialog_spiellistepunkte 340 1000>");
  // A rounds limit wins over the points limit: 3 deals of 8, though 1000 points are set as well.
  EXPECT_EQ(rommeListHead({8, 1000, true}, *sheet(3, {1, 2}), 2, fragment), "<f_dialog_spiellisterunden1 3 8>");
  // With neither limit the bare deal count stands before the fragment, whose key differs between
  // one deal and several.
  EXPECT_EQ(rommeListHead({NOROUNDSLIMIT, 0, true}, *sheet(1, {1, 2}), 2, fragment), "1<f_dialog_spielgespielt>");
  EXPECT_EQ(rommeListHead({NOROUNDSLIMIT, 0, true}, *sheet(4, {1, 2}), 2, fragment), "4<f_dialog_spielegespielt>");
}

// The bonus rows of a Gin match: only the kinds a seat earns, the captions only once it is over.
TEST(RommeMatchEnd, GinBonusRowsAndCaptions) {
  const TFragment1 fragment = [](const std::string& key) { return "<" + key + ">"; };
  auto s = sheet(2, {70, 0});
  // The box bonus counts deals won, so the rows must agree with the total: 30 + 40 = 70.
  s->sheetpoints[1][1] = 30, s->sheetpoints[1][2] = 40;
  const std::vector<TBonusRow> rows = ginBonusRows(*s, 60, fragment);
  ASSERT_EQ(rows.size(), 3u);
  // Seat 1 won two deals at 25 each, which makes 50; its 70 points reach the limit of 60 for 100
  // more; seat 2 has no points, hence the shutout's 100.
  const int32_t expected[3][2] = {{50, 0}, {100, 0}, {100, 0}};
  const char* captions[3] = {"<f_ginrummy_boxbonus>", "<f_ginrummy_gamebonus>", "<f_ginrummy_shutoutbonus>"};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(rows[k].points[1], expected[k][0]) << k;
    EXPECT_EQ(rows[k].points[2], expected[k][1]) << k;
    EXPECT_EQ(rows[k].caption, captions[k]);
  }
  EXPECT_TRUE(ginBonusRows(*sheet(0, {0, 0}), 60, fragment).empty()) << "nobody earned anything";
  // The caption brings its own leading space, since it is appended to other text.
  EXPECT_EQ(ginBonusCaption(GINTOTAL, true, fragment), " <f_ginrummy_inclbonus>");
  EXPECT_EQ(ginBonusCaption(GINBOX, false, fragment), "") << "before the match is over";
}
