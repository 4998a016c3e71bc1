// The rule options as the players see them: labels from the program's text table in both
// languages, the parsed rules text, the found game's line, the game id, the server flags' effect on
// the dialog rows, and the agreed options written into Dezod and Gin Rummy.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "games/gameunits.h"
#include "games/rummy/rommedeal.h"
#include "net/netrules.h"
#include "tests/net/nettexts.h"

using namespace net;
using namespace cardtable;

namespace {

// The games whose catalogues EveryLabelIsTranslatedWithItsNumber walks completely; Mau Mau and
// Schwimmen are covered by single rows of CatalogueTexts.
const TGameType RULEGAMES[] = {gtSkat, gtRomme, gtCanasta, gtDoppelkopf, gtSchafkopf, gtGinRummy};

// Each test gets a fresh game state and text table, but host().gamecode and cg are global. SetUp
// keeps the old gamecode function and TearDown puts it back, so nothing leaks into other tests.
class NetRules : public ::testing::Test {
protected:
  void SetUp() override {
    games::registerallgames();
    keptcode = controller::host().gamecode;
    // Stands in for the program's code names. The order must follow the game numbers, as
    // GameIdsArePaddedCodeNames relies on it; a number past the table gives an empty name.
    controller::host().gamecode = [](uint8_t g) {
      const char* codes[] = {"crazyeights", "skat", "schwimmen", "rummy", "canasta", "doppelkopf", "schafkopf",
                             "schnapsen", "poker", "blackjack", "66", "17und4", "jass", "hearts", "ginrummy"};
      return g < std::size(codes) ? std::string(codes[g]) : std::string();
    };
  }
  // cg may point at this fixture's state, which is about to be destroyed, so it is cleared.
  void TearDown() override {
    controller::host().gamecode = keptcode;
    cg = nullptr;
  }
  // 1 is German, which the tests expect without a call, and 2 is English.
  void language(int index) { ASSERT_TRUE(texts.use(index)); }
  // Options and the first seats as given, the other seats unused.
  static std::string rules(TGameType, const std::string& options, const std::string& seats, const std::string& name) {
    // The text is one digit per option, then three characters per seat, then the name, which has
    // to start at RULESNAMEAT. Unused seats are filled with "500" up to there.
    std::string t = options + seats;
    while (t.size() < RULESNAMEAT) t += "500";
    return t + name;
  }
  // The game's state after the agreed options of a two-player rules text were written into it.
  games::TRommeState agreed(TGameType g, const std::string& options) {
    // applyGameRules is given no state and writes into the game that cg points at, so cg has to be
    // set first.
    cg = &state;
    const auto r = parseRules(g, rules(g, options, "300" "200", ""));
    // r is tested before it is dereferenced, so a refused text fails the check and nothing is
    // applied.
    EXPECT_TRUE(r && applyGameRules(g, *r)) << options;
    return games::rommeLoadState(state.gs.romme);
  }
  nettest::TProgramTexts texts;
  std::function<std::string(uint8_t)> keptcode;
  controller::TCG state;
};

} // namespace

TEST_F(NetRules, CatalogueTexts) {
  struct Case {
    TGameType game;
    int option, value;
    const char* text;
  };
  // Value 0 asks for the option's title, 1 and up for the labels, and -1 for the number of values
  // as text. An option or value outside the catalogue gives an empty text. Umlauts are single
  // bytes, and the literal is split after the escape where the next letter, such as the b in
  // "ber", would be read as another hex digit.
  const Case cases[] = {
      {gtCanasta, 3, -1, "7"},          {gtGinRummy, 5, 3, ""},         {gtGinRummy, 5, -1, "3"},
      {gtGinRummy, 1, 7, "2 Spieler"},  {gtGinRummy, 1, -1, "1"},       {gtMaumau, 4, 0, ""},
      {gtMaumau, 4, -1, "0"},           {gtMaumau, 2, 0, "Zeitbegrenzung"}, {gtMaumau, 2, 1, "Kein Zeitlimit"},
      {gtSchwimmen, 2, 7, "60 Sek. pro Zug"}, {gtRomme, 2, 8, ""},      {gtRomme, 2, -2, ""},
      {gtSkat, 3, 1, "1 Spiel"},        {gtSkat, 3, 4, "12 Spiele"},    {gtSkat, 4, 4, "Kont.,Re,Sup,Hirsch"},
      {gtSkat, 6, 5, "Nach Spiel \xfc" "ber 100"}, {gtRomme, 1, 5, "6 Spieler"},
      {gtRomme, 5, 1, "1 Satz (52+3)"}, {gtRomme, 5, 2, "2 S\xe4tze (104+6)"}, {gtRomme, 6, 7, "110"},
      {gtRomme, 6, 9, ""},              {gtRomme, 6, -1, "9"},          {gtRomme, 8, 6, "40 Punkte"},
      {gtCanasta, 6, 2, "3 S\xe4tze (156+6)"}, {gtCanasta, 7, 6, "wie 1. Geber"},
      {gtDoppelkopf, 6, 0, "Sonderpunkte 1"}, {gtDoppelkopf, 5, 2, "Alle 8 Spiele"},
      {gtDoppelkopf, 8, 0, "Armut/Schmei\xdf" "en"}, {gtSchafkopf, 9, 2, "Ramsch"}, {gtSchafkopf, 8, 1, "Erlaubt"},
      {gtRomme, 10, 0, ""},             {gtRomme, 0, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(netOptionText(c.game, c.option, c.value), c.text) << int(c.game) << " " << c.option << " " << c.value;
  language(2);
  EXPECT_EQ(netOptionText(gtSkat, 3, 4), "12 games");
  EXPECT_EQ(netOptionText(gtRomme, 2, 0), "Time limit");
}

// Every label of every catalogue is in the table in both languages, and the number that max players
// and the length are read from (options 1 and 3) is the same in both and in the row.
TEST_F(NetRules, EveryLabelIsTranslatedWithItsNumber) {
  for (int lang : {1, 2}) {
    language(lang);
    for (TGameType g : RULEGAMES)
      for (int n = 1; n <= RULESOPTIONS; ++n) {
        const int count = netOptionCount(g, n);
        // A count of 0 means the game lacks this option, so there is no title to look for.
        if (count == 0) continue;
        EXPECT_NE(netOptionText(g, n, 0), "") << int(g) << " title " << n;
        for (int v = 1; v <= count; ++v) {
          const std::string label = netOptionText(g, n, v);
          // These values are included in the count but have no label, so an empty text is right
          // for them alone.
          const bool empty = (g == gtGinRummy && (n == 5 || n == 6) && v == 3) || (g == gtRomme && n == 6 && v == 9);
          EXPECT_EQ(label.empty(), empty) << int(g) << " " << n << " " << v;
          if (n == 1 || n == 3) {
            EXPECT_EQ(leadingNumber(label), netOptionNumber(g, n, v)) << label;
          }
          // A percent sign left in a label would be a placeholder that was not filled in.
          EXPECT_EQ(label.find('%'), std::string::npos) << label;
        }
      }
  }
}

TEST_F(NetRules, ParsedRulesCountSeatsAndNumbers) {
  // Skat: 6 games, one computer seat, two humans, the rest unused.
  const auto skat = parseRules(gtSkat, rules(gtSkat, "113000000", "300" "200" "120", "Skatabend"));
  ASSERT_TRUE(skat);
  // A seat's first digit decides how it counts: 1 is a computer, 2 and 3 are humans, 4 is open and
  // 5 unused. So 300, 200, 120 make two humans and one computer.
  EXPECT_EQ(skat->computerseats, 1);
  EXPECT_EQ(skat->humanseats, 2);
  EXPECT_EQ(skat->openseats, 0);
  EXPECT_EQ(skat->maxplayers, 3);
  EXPECT_EQ(skat->option3number, 6);
  EXPECT_EQ(skat->timelimit, 1);
  EXPECT_EQ(skat->gamename, "Skatabend");

  const auto dezod = parseRules(gtRomme, rules(gtRomme, "320212060", "300" "400" "400" "110", ""));
  ASSERT_TRUE(dezod);
  // Option 1 holds the players less one: the leading 3 stands for 4 players.
  EXPECT_EQ(dezod->maxplayers, 4);
  EXPECT_EQ(dezod->option3number, 1) << "option 3 at 0";
  EXPECT_EQ(dezod->openseats, 2);
  // options counts from 0, so options[7] is option 8, the eighth digit.
  EXPECT_EQ(dezod->options[7], 6);

  EXPECT_FALSE(parseRules(gtRomme, rules(gtRomme, "314400000", "300", ""))) << "a fourth deck";
  // The second digit is the time limit, whose labels end at 7.
  EXPECT_FALSE(parseRules(gtRomme, rules(gtRomme, "380000000", "300", ""))) << "time limit 8";
  // Mau Mau's option 4 has no values, so the nines from there on are not checked.
  EXPECT_TRUE(parseRules(gtMaumau, rules(gtMaumau, "117999999", "300", ""))) << "options Mau Mau lacks";
}

TEST_F(NetRules, FoundGameLine) {
  // Two humans and a computer are seated and one seat is open, hence 3 of 4 players in the lines
  // below.
  const std::string seats = "300" "200" "120" "400";
  EXPECT_EQ(gameDescription(gtRomme, rules(gtRomme, "313000000", seats, "Abendrunde")),
            "Abendrunde (3/4 Spieler, Kein Zeitlimit, 500 Punkte)");
  // A name may take 20 characters. This one has 25, so 18 are kept and ".." added; the 20 letters
  // in the next check stay whole.
  EXPECT_EQ(gameDescription(gtRomme, rules(gtRomme, "343000000", seats, "Eine sehr lange Runde mit")),
            "Eine sehr lange Ru.. (3/4 Spieler, 15 Sek. pro Zug, 500 Punkte)");
  EXPECT_EQ(gameDescription(gtRomme, rules(gtRomme, "313000000", seats, std::string(20, 'z'))),
            std::string(20, 'z') + " (3/4 Spieler, Kein Zeitlimit, 500 Punkte)");
  // The text ends in the middle of the third seat, before the name's place, so there is no line at
  // all.
  EXPECT_FALSE(gameDescription(gtRomme, "31300000030020012"));
  language(2);
  EXPECT_EQ(gameDescription(gtGinRummy, rules(gtGinRummy, "115000000", "300" "200", "Gin")),
            "Gin (2/2 players, No time limit, 100 points)");
}

TEST_F(NetRules, GameIdsArePaddedCodeNames) {
  // An id has exactly five characters: "ginrummy" is cut to "ginru", "66" is filled up with "a",
  // and a game without a code name consists of filling only.
  EXPECT_EQ(gameId(gtRomme), "rummy");
  EXPECT_EQ(gameId(gtGinRummy), "ginru");
  EXPECT_EQ(gameId(gtSechsundsechzig), "66aaa");
  EXPECT_EQ(gameId(gtNone), "aaaaa");
}

TEST_F(NetRules, PlayerCountAndDialogRows) {
  // The arguments are the game, its option 1 and the seated players. Option 3 means 4 players, so
  // 4 reach the count and 3 do not; Skat needs 3 even with option 1 at 0.
  EXPECT_TRUE(playerCountReached(gtRomme, 3, 4));
  EXPECT_FALSE(playerCountReached(gtRomme, 3, 3));
  EXPECT_TRUE(playerCountReached(gtRomme, 0, 2)) << "option 1 at 0 reads as 1";
  EXPECT_TRUE(playerCountReached(gtGinRummy, 1, 2));
  EXPECT_TRUE(playerCountReached(gtSkat, 0, 3));

  // Dezod hides options 6 and 7 without any server flag, while "b4" hides option 4 in addition to
  // a game's own hidden rows.
  EXPECT_TRUE(optionHidden(gtRomme, "", 6));
  EXPECT_TRUE(optionHidden(gtRomme, "", 7));
  EXPECT_FALSE(optionHidden(gtCanasta, "", 6));
  EXPECT_TRUE(optionHidden(gtCanasta, "b4", 4));
  // "b4" moves the rows below option 4 up by one; Skat's option 1 is never a row.
  EXPECT_EQ(hiddenBefore(gtCanasta, "b4", 4), 0);
  // Only hidden options below the given one count: option 4 itself moves nothing up, but option 5
  // has it above.
  EXPECT_EQ(hiddenBefore(gtCanasta, "b4", 5), 1);
  EXPECT_EQ(hiddenBefore(gtSkat, "", 3), 1);
  EXPECT_EQ(hiddenBefore(gtGinRummy, "", 5), 1);
  EXPECT_EQ(hiddenBefore(gtRomme, "", 8), 2);
}

TEST_F(NetRules, AgreedOptionsReachDezod) {
  // 1000 points, negative, one deck, option 6 = doubles + lay off at others, 30 points first meld.
  const games::TRommeState s = agreed(gtRomme, "315216040");
  EXPECT_EQ(s.ginrummy, 0);
  EXPECT_EQ(s.pointslimit, 1000);
  EXPECT_EQ(s.roundslimit, 99999);
  EXPECT_EQ(s.posscore, 0);
  EXPECT_EQ(s.packs, 1);
  EXPECT_EQ(s.aroundcorner, 0);
  // The single digit 6 of option 6 sets several switches at once: dupsuits and layoffothers are
  // on, while aroundcorner stays off.
  EXPECT_EQ(s.dupsuits, 1);
  EXPECT_EQ(s.layoffothers, 1);
  EXPECT_EQ(s.firstmeldmin, 30);
  EXPECT_EQ(s.jokervalue, 15);
  EXPECT_EQ(s.handsize, 13);
  EXPECT_EQ(s.firstdealer, 1);
  EXPECT_EQ(s.nextdealer, 5);
}

TEST_F(NetRules, AgreedOptionsReachGinRummy) {
  const games::TRommeState s = agreed(gtGinRummy, "119221000");
  // Gin Rummy is kept in the same state as Dezod, and isgin() tells them apart. Hand size, joker
  // value and the sort order must therefore change along with it.
  EXPECT_EQ(state.gs.romme.isgin(), 1);
  EXPECT_EQ(s.pointslimit, 1000);
  EXPECT_EQ(s.oklahoma, 1);
  EXPECT_EQ(s.layoffknock, 1);
  EXPECT_EQ(s.layoffgin, 0);
  EXPECT_EQ(s.packs, 1);
  EXPECT_EQ(s.handsize, 10);
  EXPECT_EQ(s.jokervalue, 0);
  EXPECT_EQ(s.layoffothers, 1);
  EXPECT_EQ(s.sortbyrank, 1);
  // The text for War has to parse, since the result is dereferenced at once; the refusal must come
  // from applyGameRules.
  EXPECT_FALSE(applyGameRules(gtWar, *parseRules(gtWar, rules(gtWar, "113000000", "300", ""))))
      << "War's unit takes no agreed options";
}
