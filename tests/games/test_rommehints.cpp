// The shipped hints of Dezod and Gin Rummy: every prompt a match asks of the local seat has one.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controller/gameunit.h"
#include "controller/helpcontainer.h"
#include "controller/k12.h"
#include "games/rummy/romme.h"
#include "shell/entry.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

TRommePage page;
TRommePage pagefor(bool) { return page; }

// The prompt codes one match asks of seat 1, with the game's own computer player on every seat.
std::set<int32_t> askedcodes(bool gin, uint32_t seed) {
  controller::Tk12Container melds;
  k12 = &melds;
  controller::registergameunit(controller::gtRomme, rommeunit());
  rommepage = pagefor;
  page = TRommePage{};
  page.playersentry = gin ? 1 : 3;
  page.roundschosen = true;
  page.roundscaption = "3 Runden";
  testsupport::TMatchSetup setup;
  setup.game = gin ? controller::gtGinRummy : controller::gtRomme;
  setup.players = gin ? 2 : 4;
  setup.seed = seed;
  setup.fps = 10;
  setup.tickbudget = 300000;
  std::set<int32_t> asked;
  {
    testsupport::TMatchDriver driver(setup);
    controller::host().hintchapter = [&asked](int32_t code) {
      asked.insert(code);
      return std::string();
    };
    EXPECT_EQ(driver.playmatch().reason, testsupport::TStop::MatchOver);
  }
  rommepage = nullptr;
  controller::registergameunit(controller::gtRomme, {});
  k12 = nullptr;
  return asked;
}

TEST(RommeHints, EveryPromptOfAMatchHasItsHintAndEveryHintIsAsked) {
  struct {
    bool gin;
    const char* topic;
    std::set<int32_t> codes; // the prompts the players meet
  } const games[] = {
      {false, "rummyi", {78, 79, 80}},
      {true, "ginrummyi", {70, 71, 77, 78, 80, 125}},
  };
  for (const auto& g : games) {
    controller::THelpContainer hints(controller::THelpSource{shell::installdir() + "/data/help"});
    ASSERT_TRUE(hints.load(g.topic)) << g.topic;
    std::set<int32_t> chapters;
    for (int32_t i = 1; i <= hints.count; ++i) {
      const controller::THelpChapter& c = hints.chapters[size_t(i)];
      chapters.insert(c.number);
      EXPECT_EQ(c.level, controller::HELPLEAF) << g.topic << " " << c.number;
      EXPECT_GT(c.text.size(), 40u) << g.topic << " " << c.number;
      EXPECT_NE(c.text[0], '\r') << "a hint starts on its first line: " << c.number;
    }
    EXPECT_EQ(chapters, g.codes) << g.topic;
    std::set<int32_t> asked;
    for (uint32_t seed = 1; seed <= 8; ++seed) asked.merge(askedcodes(g.gin, seed));
    asked.erase(0);
    for (int32_t code : asked) EXPECT_TRUE(g.codes.count(code)) << g.topic << " has no hint for prompt " << code;
    EXPECT_EQ(asked, g.codes) << g.topic << ": a hint no match asks for";
  }
}

} // namespace

// The rules in "Hilfe" of both games and the terms text: sound topics whose every leaf has a text,
// lines cut at either line end, and every option of the game's page explained by its name.
TEST(RommeHints, TheRulesOfBothGamesExplainEveryOptionOfTheirPage) {
  struct {
    const char* topic;
    std::vector<std::string> options;
  } const topics[] = {
      {"rummy", {"1. Kartengeber", "Nächster Geber", "Kartenblatt", "Punkte-Wertung", "Rundenzahl", "Spielen bis",
                 "Joker zählt", "1. Satz ab", "Um die Ecke legen erlauben", "Doppelte Farben in Sätzen erlauben",
                 "Anlegen an fremde Sätze erlauben", "Sortieren nach"}},
      {"ginrummy", {"Rundenzahl", "Bis Punktzahl", "Sortieren nach", "Oklahoma Gin",
                    "Zweiter Spieler darf Karten an Hand des Ersten anlegen",
                    "Zweiter Spieler darf Karten an Gin-Hand des Ersten anlegen"}},
      {"eula", {}},
  };
  for (const auto& t : topics) {
    std::vector<std::string> logged;
    controller::THelpSource source{shell::installdir() + "/data/help"};
    source.log = [&logged](const std::string& m) { logged.push_back(m); };
    controller::THelpContainer help(source);
    ASSERT_TRUE(help.load(t.topic)) << t.topic;
    EXPECT_TRUE(logged.empty()) << logged.front();
    std::string all;
    int32_t leaves = 0;
    for (int32_t i = 1; i <= help.count; ++i) {
      const controller::THelpChapter& c = help.chapters[size_t(i)];
      EXPECT_EQ(c.title.find_first_of("\r\n"), std::string::npos) << t.topic << " " << c.number;
      for (size_t p = c.text.find('\n'); p != std::string::npos; p = c.text.find('\n', p + 1))
        EXPECT_TRUE(p > 0 && c.text[p - 1] == '\r') << t.topic << " " << c.number << ": a stray line feed";
      if (c.level != controller::HELPLEAF) continue;
      ++leaves;
      EXPECT_GT(c.text.size(), 20u) << t.topic << " " << c.title;
      all += c.text;
    }
    EXPECT_GT(leaves, 0) << t.topic;
    // The files are in the program's code page, as the captions in the program are.
    for (const std::string& o : t.options) EXPECT_NE(all.find("\"" + o), std::string::npos) << t.topic << ": " << o;
  }
}
