// The display options turned into numbers: timings, card scale, the deck's words in texts.
#include <gtest/gtest.h>

#include "shell/cardtextures.h"
#include "shell/displayhelpers.h"
#include "shell/environment.h"

using namespace shell;
using controller::TGameType;

namespace {

// Each row runs one pair of levels through timingsfor and checks the three numbers separately, so
// a failure shows which of them moved.
TEST(Timings, LevelsAndGameFactors) {
  struct Case {
    int32_t speed, displaytime;
    TGameType game;
    // Debug mode depends on the levels too: at 6/6 both pauses drop to zero, while at 1/3 only
    // animspeed changes, from 4 to 2, and the pauses stay at 420 and 950.
    bool debug;
    TTimings expected;
  };
  // The pauses of display level 3 start from 420 and 950, and each game scales the two separately:
  // Jass gives 420 x 1.5 = 630 and 950 x 2 = 1900, Schwimmen keeps 420 and halves 950 to 475.
  // Poker's factor 1.65 appears in its row at level 4 but not at level 3, where 420 x 1.45 = 609.
  const Case cases[] = {
      {1, 1, controller::gtRomme, false, {4, 900, 2800}},   // "Sehr langsam", "Sehr lange"
      {3, 4, controller::gtRomme, false, {18, 180, 620}},
      {6, 6, controller::gtRomme, false, {55, 20, 50}},     // "Blitzschnell", "Minimal"
      {6, 6, controller::gtRomme, true, {11000000, 0, 0}},  // debug mode
      {1, 3, controller::gtRomme, true, {2, 420, 950}},
      {2, 4, controller::gtPoker, false, {10, 431, 1483}},  // 180 x 1.65 x 1.45, each rounded
      {2, 3, controller::gtPoker, false, {10, 609, 1378}},
      {4, 3, controller::gtJass, false, {24, 630, 1900}},
      {5, 3, controller::gtBlackjack, false, {33, 630, 1425}},
      {3, 3, controller::gtSchwimmen, false, {18, 420, 475}},
      {3, 3, controller::gtWar, false, {18, 630, 1900}},
      {0, 9, controller::gtRomme, false, {4, 20, 50}},      // out of range levels are clamped
  };
  for (const Case& c : cases) {
    const TTimings t = timingsfor(c.speed, c.displaytime, c.game, c.debug);
    EXPECT_EQ(t.animspeed, c.expected.animspeed) << c.speed << "/" << c.displaytime << " game " << int(c.game);
    EXPECT_EQ(t.aipause, c.expected.aipause) << c.speed << "/" << c.displaytime << " game " << int(c.game);
    EXPECT_EQ(t.showtime, c.expected.showtime) << c.speed << "/" << c.displaytime << " game " << int(c.game);
  }
}

TEST(CardSize, ScaleByGameViewAndCrowdedMelds) {
  struct Case {
    TCardSizeInput in;
    // The size that comes back can be smaller than the one asked for, so it is checked beside the
    // scales.
    int32_t size;
    float cardscale, chipscale;
  };
  TCardSizeInput canasta;
  canasta.size = 3;
  canasta.game = controller::gtCanasta;
  TCardSizeInput crowded; // Dezod, top view, many melds
  crowded.size = 3;
  crowded.game = controller::gtRomme;
  crowded.topview = true;
  crowded.othermelds = 30;
  TCardSizeInput skattop;
  skattop.size = 1;
  skattop.game = controller::gtSkat;
  skattop.topview = true;
  TCardSizeInput gin;
  gin.size = 2;
  gin.game = controller::gtRomme;
  gin.gin = true;
  gin.sideview = true;
  // The input is taken by value, so the rows share one crowded table and differ only in meldcards.
  auto with = [](TCardSizeInput in, int32_t cards) {
    in.meldcards = cards;
    return in;
  };
  // With size 3 asked for, 90 meld cards keep it, 120 bring it down to 2 (factor 0.85) and 140 to
  // 1 (factor 0.7); the 0.77 stays in all three. Canasta keeps size 3 but still scales by 0.7.
  // Chips follow the same factors as 0.46 x scale + 0.46, except that Skat's 1.08 reaches the
  // cards alone.
  const Case cases[] = {
      {canasta, 3, 0.7f * 1.18f, 0.7f * 0.46f + 0.46f},
      {with(crowded, 120), 2, 0.85f * 0.77f * 1.18f, 0.85f * 0.77f * 0.46f + 0.46f},
      {with(crowded, 140), 1, 0.7f * 0.77f * 1.18f, 0.7f * 0.77f * 0.46f + 0.46f},
      {with(crowded, 90), 3, 0.77f * 1.18f, 0.77f * 0.46f + 0.46f},
      {skattop, 1, 0.7f * 0.96f * 1.18f * 1.08f, 0.7f * 0.96f * 0.46f + 0.46f},
      {gin, 2, 0.85f * 0.83f * 1.18f, 0.85f * 0.83f * 0.46f + 0.46f},
  };
  for (const Case& c : cases) {
    const TCardSize out = cardsizefor(c.in);
    EXPECT_EQ(out.size, c.size) << int(c.in.game) << " " << c.in.meldcards;
    // The scales are products of floats, so the last digits may depend on the order of
    // multiplication; the size is an integer and must match exactly.
    EXPECT_NEAR(out.cardscale, c.cardscale, 1e-5) << int(c.in.game) << " " << c.in.meldcards;
    EXPECT_NEAR(out.chipscale, c.chipscale, 1e-5) << int(c.in.game) << " " << c.in.meldcards;
  }
  // A plain number, 0.7 x 1.18, beside the products in the table.
  EXPECT_NEAR(cardsizefor(canasta).cardscale, 0.826f, 1e-5);
}

TEST(FilterText, DeckAndPokerWords) {
  struct Case {
    const char* text;
    TGameType game;
    int32_t deck;
    // Chooses the language of the Poker words; a trailing 2 on an @ word asks for the other one,
    // so @call gives Call or Mitgehen and @fold2 gives Passen or Fold.
    bool german;
    const char* expected;
  };
  // Dame is feminine and Ober masculine, so the article and adjective before the card must change
  // with it. @straight is also the beginning of @straight2: replacing the short word first would
  // leave a stray 2. A hex escape takes in every hex digit that follows, so the character after
  // \x9B or \x99 must not be one.
  const Case cases[] = {
      {"Kreuz Bube und Pik Dame", controller::gtSkat, 2, false, "Eichel Unter und Grün Ober"},
      {"Buben und Damen", controller::gtDoppelkopf, 2, false, "Unter und Ober"}, // the plural n goes
      {"Karo Ass, Herz König", controller::gtMaumau, 2, false, "Schellen Ass, Herz König"},
      {"Wer hat die andere Kreuz Dame?", controller::gtDoppelkopf, 2, false, "Wer hat den anderen Eichel Ober?"},
      {"eine Kreuz Dame", controller::gtDoppelkopf, 2, false, "einen Eichel Ober"},
      {"Kreuz Bube", controller::gtCanasta, 2, false, "Kreuz Bube"}, // never in Canasta
      {"Kreuz Bube", controller::gtSkat, 1, false, "Kreuz Bube"},
      {"Karo, Karo. Pik 7", controller::gtPoker, 1, false, "Karo, \x9B. \x99 7"},
      {"@call oder @fold2", controller::gtPoker, 1, false, "Call oder Passen"},
      {"@call oder @fold2", controller::gtPoker, 1, true, "Mitgehen oder Fold"},
      {"@straight / @straight2", controller::gtPoker, 1, false, "Straight / Straße"},
      {"Two Pairs (Pair)", controller::gtPoker, 1, true, "Zwei Paare (Pair)"},
      {"Nichts zu ersetzen", controller::gtSkat, 2, false, "Nichts zu ersetzen"},
  };
  for (const Case& c : cases) EXPECT_EQ(filtertext(c.text, c.game, c.deck, c.german), c.expected) << c.text;
}

// The search has to go on behind the inserted text, because XX contains X again and would
// otherwise be replaced without end. The result tells whether the word was found.
TEST(FilterText, ReplacementHoldingItsWordEnds) {
  std::string text = "aXa";
  EXPECT_TRUE(replaceword(text, "X", "XX"));
  EXPECT_EQ(text, "aXXa");
  EXPECT_FALSE(replaceword(text, "Y", "Z"));
}

} // namespace

namespace {

TEST(ParamText, KeysInOrderWithTwoCharacterValues) {
  const std::string good =
      "rund= 1 reflection=30 tbreite= 2 thoehe= 3 kbreite= 4 bbreite= 5 bhoehe= 6 blight=70 wbreite= 7 whoehe= 8 "
      "wlight=60 gray=25 transparenz= 0 ref_weg=45";
  shell::TEnvParam env;
  ASSERT_TRUE(shell::readparamtext(good, env));
  EXPECT_EQ(env.rund, 1);
  EXPECT_EQ(env.reflection, 30);
  EXPECT_EQ(env.gray, 25);
  EXPECT_EQ(env.ref_weg, 45);
  EXPECT_EQ(env.paramloaded, 1);
  struct Case {
    const char* why;
    std::string text;
  };
  // Each row copies the good text and breaks one place; the lengths 7 and 9 cover exactly gray=25
  // and wlight=60. Dropping the last character leaves ref_weg with one digit instead of two.
  const Case bad[] = {
      {"a value that is not a number", std::string(good).replace(good.find("gray=25"), 7, "gray=x5")},
      {"a key missing", std::string(good).erase(good.find("wlight=60"), 9)},
      {"the text ends inside a value", good.substr(0, good.size() - 1)},
  };
  for (const Case& c : bad) {
    shell::TEnvParam kept;
    // 11 differs from the 25 in the text. In the cut-off text gray comes before the broken
    // ref_weg, so a reader that stored values as it went would already have overwritten it.
    kept.gray = 11;
    EXPECT_FALSE(shell::readparamtext(c.text, kept)) << c.why;
    EXPECT_EQ(kept.gray, 11) << c.why << ": the values stay as they were";
    EXPECT_EQ(kept.paramloaded, 0) << c.why;
  }
}

} // namespace
