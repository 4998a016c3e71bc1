// The player plates: the layout of plate texts, the move-timer glyph, and the plates of a table
// of 2, 4 and 6 seats against golden pictures. DEZOD_WRITE_GOLDEN=1 writes them anew.
#include <string>

#include "cardtable/plates.h"
#include "framework/ui.h"
#include "scenefixture.h"
#include "support/goldenimage.h"

namespace {

using cardtable::plateline;
using cardtable::platecontent;

struct LineCase {
  std::string text;
  int32_t seat;
  bool narrow;
  std::string line1, line2;
  float scale;
};

TEST(PlateText, LongTextsWrapAtTheFirstBlankAfterTheLimit) {
  const std::string long33 = "Anna sagt an: Grand mit Vieren xy"; // 33 characters
  const std::string noblank = "Zweiundreissigzeichenlangerlangtext abc"; // blank only at 35
  const LineCase cases[] = {
      {"Anna", 1, false, "Anna", "", 0.6f},
      {"Anna", 3, false, "Anna", "", 0.8f},
      {"?kurz", 2, false, "kurz", "", 0.7f},
      {"?" + long33, 2, false, "Anna sagt an: Grand mit Vieren ", " xy", 0.7f},
      {"?" + noblank, 2, false, "Zweiundreissigzeichenlangerlangtext ", " abc", 0.7f},
      {"?Zweiundreissigzeichenlangerlangtextxyz", 2, false, "Zweiundreissigzeichenlangerlangtextxyz", "", 0.7f},
      {"?Links sitzt Bernd und passt", 2, true, "Links sitzt Bernd ", " und passt", 0.7f},
      {"?Links sitzt Bernd", 2, true, "Links sitzt Bernd", "", 0.7f},
  };
  for (const auto& c : cases) {
    const auto pl = plateline(c.text, c.seat, c.narrow);
    EXPECT_EQ(pl.line1, c.line1) << c.text;
    EXPECT_EQ(pl.line2, c.line2) << c.text;
    EXPECT_EQ(pl.lines, c.line2.empty() ? 1 : 2) << c.text;
    EXPECT_FLOAT_EQ(pl.scale, c.scale) << c.text;
  }
  EXPECT_FALSE(cardtable::plateshown(""));
  EXPECT_FALSE(cardtable::plateshown("?"));
  EXPECT_TRUE(cardtable::plateshown("?a"));
}

TEST(PlateText, TimerGlyphClampsThePercentage) {
  const std::pair<int32_t, int> cases[] = {{-5, 100}, {0, 100}, {50, 150}, {100, 200}, {130, 200}};
  for (const auto& [percent, code] : cases) {
    const std::string t = cardtable::timerpietext(percent);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], framework::MK_TIMERPIE);
    EXPECT_EQ(uint8_t(t[1]), code) << percent;
  }
}

TEST(SeatTags, TextAndAlphaFollowTheNameMode) {
  EXPECT_EQ(cardtable::seattagtext(3, "Anna", 0, false), "!3:Anna");
  EXPECT_EQ(cardtable::seattagtext(3, "Anna", 1, false), "!3:Anna");
  EXPECT_EQ(cardtable::seattagtext(3, "Anna", 2, false), "!Anna");
  EXPECT_EQ(cardtable::seattagtext(3, "Anna", 1, true), "!\x01 Anna");
  struct {
    int32_t mode;
    float marker, result, list, alpha;
  } const cases[] = {
      {0, 0, 0, 0, 0},     {0, 0.4f, 0, 0, 0.4f}, {0, 0, 0.7f, 0, 0.7f}, {0, 0.2f, 0, 0.5f, 0.5f},
      {1, 0, 0, 0, 1},     {2, 0.3f, 0, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(cardtable::seattagalpha(c.mode, c.marker, c.result, c.list), c.alpha) << c.mode << " " << c.marker;
}

class PlateScene : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(scene.start()); }
  void TearDown() override {
    for (auto& p : platecontent) p = cardtable::TPlateContent{};
    cardtable::seattaghost = cardtable::TSeatTagHost{};
    cardtable::namemode = 0;
    scene.stop();
  }

  // A Mau Mau table of n seats with five cards each and a stock.
  void deal(int32_t n) { scene.dealseats(controller::gtMaumau, n, 5, 12); }

  void expectshot(const std::string& name) { scene.expectshot(name); }

  scenetest::TableScene scene;
};

TEST_F(PlateScene, PlatesOfTwoFourAndSixSeatsMatchTheGoldenPictures) {
  static const char* const names[] = {"Du", "Maximilian", "Anna", "Friederike", "Bernd", "Ottilie"};
  static const char* const status[] = {"", ": 12 Punkte", "", " passt", "", ": 3 Punkte"};
  for (const int32_t n : {2, 4, 6}) {
    SCOPED_TRACE(n);
    deal(n);
    for (int32_t s = 1; s <= n; ++s) platecontent[s].text = std::string(names[s - 1]) + status[s - 1];
    expectshot("plates" + std::to_string(n));
  }
}

TEST_F(PlateScene, MoveTimerPieMatchesTheGoldenPictures) {
  for (const int32_t percent : {0, 50, 100}) {
    SCOPED_TRACE(percent);
    deal(4);
    platecontent[3].text = cardtable::timerpietext(percent);
    platecontent[2].text = "Anna";
    expectshot("platepie" + std::to_string(percent));
  }
}

TEST_F(PlateScene, SeatTagsWithNumbersMatchTheGoldenPicture) {
  static const char* const names[] = {"", "Maximilian", "Anna", "Friederike"};
  deal(4);
  for (int32_t s = 1; s <= 4; ++s) platecontent[s].text = s == 1 ? "Du" : "12 Punkte";
  cardtable::seattaghost.name = [](int32_t s) { return std::string(s <= 4 ? names[s - 1] : ""); };
  cardtable::namemode = 1;
  expectshot("seattags4");
}

TEST_F(PlateScene, PlateTextsChangeTheSceneStamp) {
  deal(4);
  const uint64_t before = cardtable::scenestamp();
  platecontent[2].text = "Anna";
  EXPECT_NE(cardtable::scenestamp(), before);
  const uint64_t plates = cardtable::scenestamp();
  cardtable::seattaghost.name = [](int32_t) { return std::string("Anna"); };
  cardtable::seattaghost.markerfade = [](int32_t s) { return s == 2 ? 0.5f : 0.0f; };
  EXPECT_NE(cardtable::scenestamp(), plates);
}

} // namespace
