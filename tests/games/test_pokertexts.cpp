/*
 * Checks how the poker options page turns into a game state and back, and the German texts built
 * for pot results, highscores and the help topic. The text functions get their words, seat names
 * and money format through callbacks, so a small table here replaces the program's texts and whole
 * sentences can be compared.
 */
#include <gtest/gtest.h>

#include <map>

#include "controller/helpcontainer.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokertexts.h"

using namespace games;

namespace {

// The German texts as the text table holds them.
std::string german(const std::string& key) {
  static const std::map<std::string, std::string> T = {
      {"f_poker_potgehtan", "Pot geht an: "},         {"f_poker_sidepot", "Sidepot: "},
      {"f_poker_istausgeschieden", " ist ausgeschieden."}, {"f_poker_sindausgeschieden", " sind ausgeschieden."},
      {"f_poker_hs_platznach", ". Platz nach "},      {"f_poker_hs_spiel", " Spiel ("},
      {"f_poker_hs_spielen", " Spielen ("},           {"f_poker_hs_anfaenger", "Anfänger"},
      {"f_poker_hs_normal", "Normal"},                {"f_poker_hs_profi", "Profi"},
  };
  // A key outside the table throws, so a text function asking for another key fails its test.
  return T.at(key);
}

// Seats are named S1, S2 and so on, and money is shown in euros at 25 per unit, so 30 units read
// 750 €.
const TPokerTexts TEXTS{german, [](int32_t p) { return "S" + std::to_string(p); },
                        [](int32_t a) { return pkMoneyText(a, false, csetEuro); }};

TEST(PokerTexts, PageReadsAndWritesBack) {
  struct TCase {
    TPokerPage page;
    int32_t players, start, blind, interval, bigbet;
  };
  TPokerPage split;
  split.limit = plSplitLimit, split.blindsentry = 2, split.intervalentry = 1, split.startmoneyentry = 4;
  split.opponents = 2, split.englishterms = true, split.abbreviations = false, split.speedentry = 3;
  // Two opponents make three players, as the user's own seat is added. In the split limit row the
  // big bet is twice the blind, 2 * 4 = 8.
  const TCase cases[] = {{TPokerPage{}, 6, 200, 2, 10, 2}, {split, 3, 800, 4, PKNEVER, 8}};
  for (const TCase& c : cases) {
    TPokerState s;
    int32_t players = 0;
    pokerReadPage(c.page, s, players);
    EXPECT_EQ(players, c.players);
    EXPECT_EQ(s.startmoney, c.start);
    EXPECT_EQ(s.initialbigblind, c.blind);
    // The running blind and the minimum raise both start at the initial blind.
    EXPECT_EQ(s.bigblind, c.blind);
    EXPECT_EQ(s.rminimum, c.blind);
    EXPECT_EQ(s.blindinterval, c.interval);
    EXPECT_EQ(s.bigbet, c.bigbet);
    EXPECT_EQ(s.firstseatchoice, 1);
    // The number of players is handed over beside the state, both when reading the page and when
    // showing it.
    const TPokerPage back = pokerShowPage(s, players);
    EXPECT_EQ(back.opponents, c.page.opponents);
    EXPECT_EQ(back.startmoneyentry, c.page.startmoneyentry);
    EXPECT_EQ(back.blindsentry, c.page.blindsentry);
    EXPECT_EQ(back.intervalentry, c.page.intervalentry);
    EXPECT_EQ(back.abbreviations, c.page.abbreviations);
    EXPECT_EQ(back.englishterms, c.page.englishterms);
    EXPECT_EQ(back.speedentry, c.page.speedentry);
    EXPECT_EQ(back.limit, c.page.limit);
  }
}

TEST(PokerTexts, PresetsFollowTheOptions) {
  const TPokerPage first;
  EXPECT_EQ(pokerPresetOf(first), ppStandard);
  // A page has no preset stored in it that could be read back; the preset is recognised from the
  // options, and changing one of them is enough to make it the player's own.
  for (TPokerPreset p : {ppStandard, ppPotLimit, ppSplitLimit}) EXPECT_EQ(pokerPresetOf(pokerPresetPage(first, p)), p);
  TPokerPage own = first;
  own.opponents = 3;
  EXPECT_EQ(pokerPresetOf(own), ppOwn);
  own = pokerPresetPage(first, ppPotLimit);
  own.currencyentry = 2;
  EXPECT_EQ(pokerPresetOf(own), ppOwn) << "Pot Limit plays with the cent coins";
}

// Three seats: seat 1 took the main pot all-in, seat 3 a side pot; seat 2 is out.
TEST(PokerTexts, ResultNamesThePotsAndTheSeatsOutAfterThePayOut) {
  TPokerState s;
  // A seat is out when its money no longer covers the big blind: with 4 here, both 0 and 3 are too
  // little.
  s.bigblind = 4;
  for (int32_t p = 1; p <= 3; ++p) s.seats[p].inmatch = pkPlaying;
  s.seats[1].winner = 1, s.seats[1].potnumber = 1, s.seats[1].won = 30;
  s.seats[3].winner = 1, s.seats[3].potnumber = 2, s.seats[3].won = 12;
  TPokerMoney after{};
  after[1] = 30, after[2] = 0, after[3] = 50;
  EXPECT_EQ(pkPotResultText(s, after, 3, TEXTS),
            "Pot geht an: S1 (750 €)\rSidepot: S3 (300 €). S2 ist ausgeschieden.");
  // Seat 3 now counts as out although it is named as a winner: the pots come from the won amounts,
  // the seats out from the money after the pay-out. Two seats also switch the sentence to its
  // plural.
  after[3] = 3;
  EXPECT_EQ(pkPotResultText(s, after, 3, TEXTS),
            "Pot geht an: S1 (750 €)\rSidepot: S3 (300 €). S2, S3 sind ausgeschieden.");
  s.seats[3].winner = 0;
  after = {};
  after[1] = after[2] = after[3] = 40;
  EXPECT_EQ(pkPotResultText(s, after, 3, TEXTS), "Pot geht an: S1 (750 €)") << "one winner, no side pot";
}

TEST(PokerTexts, HighscoreRows) {
  std::array<int32_t, PKSEATS + 1> levels{};
  // Entries 0 and 1 are lower than the expected 2 and must be passed over: the minimum is taken
  // from seat 2 on, the opponents of seat 1.
  levels = {0, 1, 3, 3, 2, 3, 3};
  EXPECT_EQ(pkMinLevel(levels, 6), 2);
  EXPECT_EQ(pkHighscoreText(pkMatchScore(1, pkMinLevel(levels, 6), 12), german), "1. Platz nach 12 Spielen (Normal)");
  // Place 0 reads as first place, just like place 1.
  EXPECT_EQ(pkHighscoreText(pkMatchScore(0, 3, 600), german), "1. Platz nach 600 Spielen (Profi)");
  EXPECT_EQ(pkHighscoreText(pkMatchScore(4, 1, 1), german), "4. Platz nach 1 Spiel (Anfänger)");
  // A score of 0 stands for an empty row.
  EXPECT_EQ(pkHighscoreText(0, german), "-");
}

} // namespace

namespace {

TEST(PokerTexts, TheHelpTopicLoads) {
  std::string faults;
  // Declared after the fault string, which its callback writes to by reference.
  controller::THelpContainer help({std::string(DEZOD_DATA_DIR) + "/help", [](const std::string& s) { return s; },
                                   [&](const std::string& m) { faults += m; }});
  // Stops here on failure, with the collected messages, since the count would mean nothing without
  // a loaded topic.
  ASSERT_TRUE(help.load("poker")) << faults;
  EXPECT_EQ(help.count, 13);
}

} // namespace
