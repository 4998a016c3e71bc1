// The shipped hints of the games: every prompt their matches ask of the local seat has its hint,
// every hint is asked with some option of the game (Jass' and Hearts' with the local seat played by
// hand, which alone is asked some of them), and Mau Mau's note on the last card joins the hint it
// belongs to.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "controller/gameunit.h"
#include "controller/helpcontainer.h"
#include "controller/randommove.h"
#include "framework/host.h"
#include "games/tricks/heartsend.h"
#include "games/tricks/jassend.h"
#include "games/tricks/jassflow.h"
#include "games/tricks/schnapsenend.h"
#include "games/rummy/maumau.h"
#include "games/rummy/maumauflow.h"
#include "games/rummy/schwimmen.h"
#include "shell/entry.h"
#include "shell/innerhelp.h"
#include "support/matchdriver.h"

using namespace games;

namespace {

TMauMauPage maumaucase;
TSchwimmenPage schwimmencase;
TSchnapsenPage schnapsencase;
TJassPage jasscase;
THeartsPage heartscase;

// The pages the matches start with, in place of the option dialogs.
void usepages() {
  maumaupage = [] {
    TMauMauPage p = maumaucase;
    p.playersentry = 3;
    return p;
  };
  schwimmenpage = [] {
    TSchwimmenPage p = schwimmencase;
    p.playersentry = 3;
    return p;
  };
  schnapsenpage = [] { return schnapsencase; };
  jasspage = [] { return jasscase; };
  heartspage = [] { return heartscase; };
}

void resetpages() {
  maumaupage = nullptr;
  schwimmenpage = nullptr;
  schnapsenpage = nullptr;
  jasspage = nullptr;
  heartspage = nullptr;
}

// Seat 1 played by hand: the options of its prompts chosen in turn, so that every one comes up,
// its cards and selections by the automatic move; the other seats by the computer. Whether the
// match came to its end.
bool playbyhand(testsupport::TMatchDriver& driver, int64_t budget) {
  driver.startmatch();
  controller::stepsettings().autoplay = false;
  controller::TCG& game = driver.state();
  int32_t chosen = 0;
  for (int64_t t = 0; t < budget && !game.gs.matchover; ++t) {
    if (framework::gamemode == 2) game.continuematch();
    const cardtable::TPrompt& bl = game.gs.bl;
    if (testsupport::promptopen(game) && game.gs.akspieler == 1) {
      if (bl.optionsshown && bl.optioncount > 0 && !bl.selectmode)
        game.input(controller::akChoice, 0, bl.optioncodes[1 + chosen++ % bl.optioncount]);
      else
        controller::randommove(game, false);
    }
    driver.tick();
  }
  return game.gs.matchover != 0;
}

// The prompt codes a few seeded matches ask of seat 1, played by the computer or by hand.
std::set<int32_t> askedcodes(controller::TGameType game, int32_t seats, bool byhand) {
  std::set<int32_t> asked;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    testsupport::TMatchSetup setup;
    setup.game = game;
    setup.players = seats;
    setup.seed = seed;
    setup.fps = 10;
    setup.tickbudget = 400000;
    testsupport::TMatchDriver driver(setup);
    usepages(); // after the program's start, which fills the hooks with its dialogs' pages
    controller::host().hintchapter = [&asked](int32_t code) {
      asked.insert(code);
      return std::string();
    };
    if (byhand) EXPECT_TRUE(playbyhand(driver, setup.tickbudget)) << game << " seed " << seed;
    else EXPECT_EQ(driver.playmatch().reason, testsupport::TStop::MatchOver) << game << " seed " << seed;
  }
  asked.erase(0);
  return asked;
}

controller::THelpContainer loaded(const std::string& topic) {
  std::vector<std::string> logged;
  controller::THelpSource source{shell::installdir() + "/data/help"};
  source.log = [&logged](const std::string& m) { logged.push_back(m); };
  controller::THelpContainer hints(source);
  EXPECT_TRUE(hints.load(topic)) << topic;
  for (const std::string& m : logged) ADD_FAILURE() << m;
  return hints;
}

std::set<int32_t> chaptersof(const controller::THelpContainer& hints) {
  std::set<int32_t> numbers;
  for (int32_t i = 1; i <= hints.count; ++i) {
    const controller::THelpChapter& c = hints.chapters[size_t(i)];
    numbers.insert(c.number);
    EXPECT_EQ(c.level, controller::HELPLEAF) << hints.topic << " " << c.number;
    EXPECT_GT(c.text.size(), 40u) << hints.topic << " " << c.number;
    EXPECT_NE(c.text[0], '\r') << "a hint starts on its first line: " << hints.topic << " " << c.number;
  }
  return numbers;
}

TEST(GameHints, EveryPromptOfEachGameHasItsHintAndEveryHintIsAsked) {
  constexpr int32_t LASTCARDNOTE = 100;
  struct {
    controller::TGameType game;
    const char* topic;
    int32_t seats;
    std::vector<std::function<void()>> options; // each a page a match is played with
    bool byhand = false;                        // seat 1 is played by hand
    std::set<int32_t> seldom = {};              // hints a few matches need not ask
  } const games[] = {
      {controller::gtMaumau, "crazyeightsi", 4,
       {[] { maumaucase = TMauMauPage{}; },
        [] {
          maumaucase = TMauMauPage{};
          maumaucase.reshuffle = false; // a used-up talon leaves passing
        }}},
      {controller::gtSchwimmen, "schwimmeni", 4,
       {[] { schwimmencase = TSchwimmenPage{}; },
        [] {
          schwimmencase = TSchwimmenPage{};
          schwimmencase.swapall = true; // its turn is asked as the plain one
        }}},
      {controller::gtSchnapsen, "schnapseni", 2,
       {[] { schnapsencase = TSchnapsenPage{}; },
        [] {
          schnapsencase = TSchnapsenPage{};
          schnapsencase.mayclose = false; // the exchange alone
        }}},
      {controller::gtSechsundsechzig, "66i", 2,
       {[] { schnapsencase = TSchnapsenPage{}; },
        [] {
          schnapsencase = TSchnapsenPage{};
          schnapsencase.mayclose = false;
        }}},
      // The computer never names a game without trumps: by hand Slalom asks its direction.
      {controller::gtJass, "jassi", 4,
       {[] {
         jasscase = TJassPage{};
         jasscase.slalom = true;
         jasscase.roundscaption = "20 Runden";
         jasscase.pointscaption = "Keine Grenze";
       }},
       true,
       {JPTRUMPPLAIN}}, // the partner pushes to the local player only with a long suit of his own
      // By hand the pass names its direction and the first trick its rule.
      {controller::gtHearts, "heartsi", 4, {[] { heartscase = THeartsPage{"6 Runden", "100 Punkte", true, false}; }}, true},
  };
  for (const auto& g : games) {
    const controller::THelpContainer hints = loaded(g.topic);
    std::set<int32_t> chapters = chaptersof(hints);
    chapters.erase(LASTCARDNOTE);
    std::set<int32_t> asked;
    for (const auto& option : g.options) {
      option();
      asked.merge(askedcodes(g.game, g.seats, g.byhand));
    }
    for (int32_t code : asked) EXPECT_TRUE(chapters.count(code)) << g.topic << " has no hint for prompt " << code;
    for (int32_t code : g.seldom) asked.insert(code);
    EXPECT_EQ(asked, chapters) << g.topic << ": a hint no match asks for";
  }
  resetpages();
}

// Where the last option of Mau Mau's turn says the last card, the note on it closes the hint's
// line; without that option the hint stands alone.
TEST(GameHints, MauMausNoteOnTheLastCardJoinsTheHintsLastLine) {
  const controller::THelpContainer hints = loaded("crazyeightsi");
  const auto saved = shell::hinthost.chapter;
  shell::hinthost.chapter = [&hints](int32_t n) {
    const controller::THelpChapter c = hints.getchapter(n);
    return c.number == 0 ? std::string() : c.text;
  };
  cardtable::TPrompt bl{};
  bl.promptcode = mpTurn;
  const std::string plain = shell::hinttext(controller::gtMaumau, bl);
  bl.optionsshown = 1;
  bl.optioncount = 1;
  bl.optioncodes[1] = mpMau;
  const std::string noted = shell::hinttext(controller::gtMaumau, bl);
  shell::hinthost.chapter = saved;
  ASSERT_GT(plain.size(), 40u);
  EXPECT_EQ(noted.find("\r\n\r\n"), std::string::npos) << "no empty line";
  EXPECT_NE(noted.find("Letzte Karte!"), std::string::npos);
  EXPECT_EQ(noted.substr(noted.size() - 2), "\r\n");
  // The hint ends "... Wort. \r\n" (a blank where a note goes); the note follows that blank.
  EXPECT_EQ(plain.substr(plain.size() - 3), " \r\n");
  EXPECT_EQ(noted.substr(0, plain.size() - 2), plain.substr(0, plain.size() - 2));
  EXPECT_NE(noted[plain.size() - 2], ' ') << "the note begins with its first word";
}

// The rules in "Hilfe" of both games: every option of the game's page is explained by its name,
// every line ends in CR LF.
TEST(GameHints, TheRulesOfEachGameExplainEveryOptionOfItsPage) {
  struct {
    const char* topic;
    std::vector<std::string> options;
  } const topics[] = {
      {"crazyeights", {"Kartengeber", "Kartenblatt", "Startkarten", "Punkte-Wertung", "Rundenzahl", "Bis Punktzahl",
                       "Karte \"2 Ziehen\"", "Karte \"Aussetzen\"", "Karte \"Richtungswechsel\"",
                       "4,6 usw. Karten ziehen", "Mehrere setzen aus", "Bube darf auf Bube gelegt werden",
                       "Sortieren nach", "Karten neu mischen", "Wer die letzte Karte nicht ankündigt"}},
      {"schwimmen", {"Kartengeber", "Punkte-Wertung", "Rundenzahl", "Spielen bis", "Mit 3er Pasch",
                     "Alle Karten tauschen erlaubt"}},
      {"schnapsen", {"Bummerl/Partie", "Punkte/Bummerl", "Sperren des Talons", "Tauschen der Atout-Karte"}},
      {"66", {"Bummerl/Partie", "Punkte/Bummerl", "Sperren des Talons", "Tauschen der Atout-Karte"}},
  };
  for (const auto& t : topics) {
    const controller::THelpContainer help = loaded(t.topic);
    std::string all;
    for (int32_t i = 1; i <= help.count; ++i) {
      const controller::THelpChapter& c = help.chapters[size_t(i)];
      for (size_t p = c.text.find('\n'); p != std::string::npos; p = c.text.find('\n', p + 1))
        EXPECT_TRUE(p > 0 && c.text[p - 1] == '\r') << t.topic << " " << c.number << ": a stray line feed";
      if (c.level == controller::HELPLEAF) all += c.title + " " + c.text;
    }
    for (const std::string& o : t.options) EXPECT_NE(all.find("\"" + o), std::string::npos) << t.topic << ": " << o;
  }
}

} // namespace
