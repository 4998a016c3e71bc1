// The shipped hints of Dezod and Gin Rummy: every prompt a match asks of the local seat has one.
#include <gtest/gtest.h>

#include <set>
#include <string>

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
