// "Hilfe": the rules of the running game with contents and search, and a chapter laid out line by
// line into a text view with a search word marked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/helpcontainer.h"
#include "framework/events.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/gamenames.h"
#include "shell/helpviews.h"
#include "shellform.h"

using namespace controller;
using namespace shell;

namespace {

// Fixture for the help dialog tests. SetUp brings up a started form and takes over its answerhook,
// so each message box raised through it lands in told instead of waiting for a player. A test can
// therefore check that no box came up, or read the text of the one that did.
class HelpViews : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    start();
    // Answers 1 to every box and keeps its text but not its title. The lambda holds this, so it is
    // bound to the running fixture.
    form->answerhook = [this](const std::string& text, const std::string&, int32_t) {
      told.push_back(text);
      return 1;
    };
  }
  std::vector<std::string> told; // the message boxes shown
  // Reads a view's strings, which the form numbers from 1, into a vector that counts from 0. The
  // column is added to the dialog number: with 1000 the same view yields its search marks instead
  // of its text. The length is taken from di_hilfe itself in both cases.
  std::vector<std::string> lines(int32_t view, int32_t column = 0) const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= form->element(di_hilfe, view).stringcount; ++i)
      out.push_back(form->getstring(di_hilfe + column, view, i));
    return out;
  }
  // The assertion leaves only this helper when the dialog does not handle the click. The failure
  // is recorded, but the calling test runs on.
  void click(int32_t e) { ASSERT_TRUE(routedialogevent(*form, di_hilfe, e)); }
  bool visible(int32_t e) const { return form->element(di_hilfe, e).visible != 0; }
};

TEST_F(HelpViews, TheHeadingLineAndAShortTextGiveThreeLines) {
  // A heading and title are joined by a colon. An empty title drops the colon, while an empty
  // heading keeps it, as in "^  : Vorab". The leading line break of the first text adds no blank
  // line, and the view closes with a line of one blank. Without any text just the heading and that
  // closing line remain.
  struct {
    const char *heading, *title, *text;
    std::vector<std::string> want;
  } const cases[] = {
      {"Wertung", "Kartenwerte", "\r\nDas Ass zählt 11.\r\n", {"^  Wertung: Kartenwerte", " Das Ass zählt 11.", " "}},
      {"Wertung", "", "Kurz.\r\n", {"^  Wertung", " Kurz.", " "}},
      {"", "Vorab", "Kurz.\r\n", {"^  : Vorab", " Kurz.", " "}},
      {"Keine Themen", "", "", {"^  Keine Themen", " "}},
  };
  for (const auto& c : cases) {
    writehelptext(*form, HILFE_VIEW, c.heading, c.title, c.text, "");
    EXPECT_EQ(lines(HILFE_VIEW), c.want) << c.text;
    EXPECT_EQ(form->element(di_hilfe, HILFE_VIEW).TopIndex, 0) << "without a word the view starts at the top";
  }
}

// Wrapped lines fit the view, keep every word in order, and a word too wide for any line stands
// on a line of its own.
TEST_F(HelpViews, LongTextsWrapBetweenWordsWithinTheViewsWidth) {
  std::string text, words;
  for (int32_t i = 1; i <= 60; ++i) words += "Wort" + std::to_string(i) + " ";
  text = words + "\r\n" + std::string(120, 'x') + " Ende\r\nZweiter Absatz.\r\n";
  writehelptext(*form, HILFE_VIEW, "Kopf", "", text, "");
  const std::vector<std::string> got = lines(HILFE_VIEW);
  ASSERT_GT(got.size(), 5u);
  std::string joined;
  const auto& el = form->element(di_hilfe, HILFE_VIEW);
  // The usable width depends on the window's shape through aspectfactor, so it is worked out from
  // the element and not written as a constant.
  const double room = el.basewidth - 40 - 42 / form->aspectfactor();
  // Leaves out the first line, which is the heading, and the last, which is the closing blank.
  for (size_t i = 1; i + 1 < got.size(); ++i) {
    ASSERT_EQ(got[i][0], ' ');
    const std::string line = got[i].substr(1);
    // Only lines that could have been broken at a blank are measured. The run of 120 x has no
    // place to break and may be wider than the view.
    if (line.find(' ') != std::string::npos && line.find("xxx") == std::string::npos) {
      EXPECT_LT(form->textwidth(line, false) * 11.5 / 0.92 + 10, room) << line;
    }
    // Puts back the blank that a line break stands for, unless the wrapped line kept its own. The
    // test for an empty line comes first because back() must not be called on an empty string.
    joined += line + (line.empty() || line.back() == ' ' ? "" : " ");
  }
  std::string squeezed;
  // Folds runs of blanks into one, so the comparison depends on the words and their order and not
  // on where the lines broke.
  for (char ch : joined)
    if (ch != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += ch;
  EXPECT_EQ(squeezed, words + std::string(120, 'x') + " Ende Zweiter Absatz. ");
  EXPECT_EQ(got.back(), " ");
}

TEST_F(HelpViews, ASearchWordIsMarkedAcrossLineBreaksAndTheViewOpensAtIt) {
  std::string before, after;
  // Two hundred words on each side put the wanted line well inside the text, so the view has to
  // scroll to show it.
  for (int32_t i = 1; i <= 200; ++i) before += "Wort" + std::to_string(i) + " ";
  for (int32_t i = 1; i <= 200; ++i) after += "Mehr" + std::to_string(i) + " ";
  writehelptext(*form, HILFE_VIEW, "Regeln", "Karten", before + "\r\nHier steht der Joker.\r\n" + after + "\r\n", "joker");
  const std::vector<std::string> shown = lines(HILFE_VIEW), marks = lines(HILFE_VIEW, 1000);
  ASSERT_EQ(shown.size(), marks.size());
  EXPECT_EQ(form->gettext3(di_hilfe, HILFE_VIEW), "joker");
  size_t at = 0;
  while (at < shown.size() && shown[at] != " Hier steht der Joker.") ++at;
  // If the line is not found, at equals the size and the accesses below would run past the vector.
  // The heading stands at index 0, so a found line has a line before it and at - 1 is valid.
  ASSERT_LT(at, shown.size());
  EXPECT_EQ(marks[at], " Hier steht der #####.") << "the marks lie under the drawn characters";
  EXPECT_EQ(marks[at - 1].find('#'), std::string::npos);
  EXPECT_EQ(form->element(di_hilfe, HILFE_VIEW).TopIndex, int32_t(at) - 1) << "one line above the word shows first";
  // A phrase wrapped over two lines is marked on both.
  const std::string last = shown[at - 1].substr(shown[at - 1].rfind(' ', shown[at - 1].size() - 2) + 1);
  // Builds a phrase from the last word before the break and the first word after it. The search
  // for that last word starts two characters from the end to step over the trailing blank, which
  // is then cut off: "Wort200 " and " Hier steht der Joker." give "Wort200 Hier".
  const std::string phrase = last.substr(0, last.size() - 1) + " " + shown[at + 0].substr(1, 4);
  writehelptext(*form, HILFE_VIEW, "Regeln", "Karten", before + "\r\nHier steht der Joker.\r\n", phrase);
  const std::vector<std::string> marks2 = lines(HILFE_VIEW, 1000);
  EXPECT_NE(marks2[at - 1].find('#'), std::string::npos) << phrase;
  EXPECT_EQ(marks2[at].substr(0, 5), " ####") << phrase;
  // A word in the heading line opens the view at its top.
  writehelptext(*form, HILFE_VIEW, "Joker", "", before, "joker");
  EXPECT_NE(lines(HILFE_VIEW, 1000)[0].find("#####"), std::string::npos);
  EXPECT_EQ(form->element(di_hilfe, HILFE_VIEW).TopIndex, 0);
}

TEST_F(HelpViews, TheRulesOfTheRunningGameFillTheContentsAndTheFirstTopicShows) {
  struct {
    bool gin;
    const char *topic, *first;
  } const games[] = {{false, "rummy", "Dezod"}, {true, "ginrummy", "Gin Rummy"}};
  // Both rounds run under gtRomme. The gin flag alone decides which rules an empty topic name
  // opens.
  for (const auto& g : games) {
    cg->gametype = gtRomme;
    cg->gs.romme.setisgin(g.gin);
    buildhelp(*form, "");
    ASSERT_TRUE(hc);
    EXPECT_EQ(hc->topic, g.topic);
    EXPECT_EQ(form->gettext(di_hilfe, 1), "Hilfe");
    EXPECT_TRUE(visible(5));
    EXPECT_TRUE(visible(HILFE_VIEW));
    EXPECT_FALSE(visible(HILFE_TALLVIEW));
    const std::vector<std::string> contents = lines(5);
    // One row per chapter, so a row number in the contents is also an index into chapters. The
    // selection of a heading below relies on this.
    ASSERT_EQ(int32_t(contents.size()), hc->count);
    EXPECT_EQ(contents[0], g.first) << "a heading stands flush left";
    EXPECT_EQ(contents[1], "      Ziel des Spiels") << "a leaf topic after six blanks";
    EXPECT_EQ(lines(HILFE_VIEW)[0], std::string("^  ") + g.first + ": Ziel des Spiels");
    // A heading chosen in the contents shows the leaf topic after it.
    int32_t heading = 0;
    // Starts at 2 to pass over the first heading, whose topic already shows, and stops at the next
    // one. Chapters count from 1, so 0 can stand for "none found".
    for (int32_t i = 2; i <= hc->count && !heading; ++i)
      if (hc->chapters[size_t(i)].level == HELPHEADING) heading = i;
    ASSERT_GT(heading, 0);
    form->setselindex(di_hilfe, 5, int16_t(heading));
    click(5);
    EXPECT_EQ(lines(HILFE_VIEW)[0], "^  " + hc->chapters[size_t(heading)].title + ": " +
                                       hc->chapters[size_t(heading + 1)].title);
    // A new window shape wraps the first topic again for the new width.
    form->raiseevent(framework::EV_RELAYOUT, 0);
    EXPECT_EQ(lines(HILFE_VIEW)[0], std::string("^  ") + g.first + ": Ziel des Spiels");
  }
}

TEST_F(HelpViews, SearchingShowsTheBestTopicMarkedOrSaysThatNothingWasFound) {
  cg->gametype = gtRomme;
  cg->gs.romme.setisgin(false);
  buildhelp(*form, "");
  EXPECT_EQ(form->gettext(di_hilfe, 9), "") << "the edit's build caption is cleared";
  // The blanks around the word must be trimmed, since the view is expected to hold "joker" as its
  // search word.
  form->settext(di_hilfe, 9, 0, " joker ");
  click(10);
  ASSERT_GT(hc->results.count, 1);
  EXPECT_EQ(form->element(di_hilfe, 14).stringcount, hc->results.count);
  EXPECT_TRUE(visible(14)) << "several results show their list";
  // Results count from 1, and the first is the best match. It holds a chapter number, which leads
  // to the section and title shown in the heading line.
  const THelpChapter& best = hc->chapters[size_t(hc->results.items[1].chapter)];
  EXPECT_EQ(lines(HILFE_VIEW)[0], "^  " + best.section + ": " + best.title);
  EXPECT_EQ(form->gettext3(di_hilfe, HILFE_VIEW), "joker");
  click(11); // "Neue Suche"
  EXPECT_FALSE(visible(14));
  // A word without a match replaces the topic by a heading that says so, followed by the closing
  // blank line.
  form->settext(di_hilfe, 9, 0, "Schach");
  click(10);
  EXPECT_EQ(lines(HILFE_VIEW), (std::vector<std::string>{"^  " + form->getfragment("f_keinethemen"), " "}));
  form->settext(di_hilfe, 9, 0, "");
  click(10);
  EXPECT_EQ(hc->results.count, 0);
}

TEST_F(HelpViews, ANamedTopicStandsAloneInTheTallViewAndAMissingOneShowsNothing) {
  buildhelp(*form, "eula");
  EXPECT_EQ(form->gettext(di_hilfe, 1), form->getfragment("f_eulacaption"));
  EXPECT_TRUE(visible(HILFE_TALLVIEW));
  EXPECT_FALSE(visible(HILFE_VIEW));
  EXPECT_FALSE(visible(5));
  EXPECT_GT(form->element(di_hilfe, HILFE_TALLVIEW).stringcount, 2);
  EXPECT_TRUE(told.empty());
  buildhelp(*form, "nosuchtopic");
  // The container still exists after a missing topic but has no chapters, and the terms text from
  // the call before is gone from the tall view.
  EXPECT_EQ(hc->count, 0);
  EXPECT_EQ(form->element(di_hilfe, HILFE_TALLVIEW).stringcount, 0);
  ASSERT_EQ(told.size(), 1u) << "a missing topic is told";
  EXPECT_NE(told[0].find("/data/help/nosuchtopic.txt"), std::string::npos) << told[0];
}

// Every topic the program opens: the rules in "Hilfe" and the hints of every game it plays (as a
// match of it sets them up), the terms text and the lessons of the games that have them. Each
// exists, reads without fault and is searched by the viewer.
TEST_F(HelpViews, EveryTopicTheProgramCanOpenExistsAndIsSearched) {
  std::vector<std::string> opened;
  int32_t games = 0;
  for (uint8_t g = 0; g < gtNone; ++g) {
    const TGameType game = TGameType(g);
    if (gameunit(game).step == TGameUnit{}.step) continue; // not played in this edition
    ++games;
    cg->startgame(game, false);
    // Twenty frames of 20 ms let 400 ms pass on the program's clock, time for the match to set up
    // its hints in ihc.
    for (int32_t i = 0; i < 20; ++i) {
      form->doframe(0);
      platform::advanceclock(20);
    }
    ASSERT_TRUE(ihc);
    EXPECT_EQ(ihc->topic, gamecodes[g] + "i");
    EXPECT_GT(ihc->count, 0) << ihc->topic;
    opened.push_back(ihc->topic);
    ASSERT_TRUE(routedialogevent(*form, di_extras, 4)); // "Hilfe"
    EXPECT_EQ(hc->topic, gamecodes[g]);
    ASSERT_GT(hc->count, 0) << hc->topic;
    opened.push_back(hc->topic);
    EXPECT_GT(form->element(di_hilfe, HILFE_VIEW).stringcount, 2) << hc->topic << ": the first topic shows";
    // The viewer's search finds the game's cards, marked in the view.
    form->settext(di_hilfe, 9, 0, "Karte");
    click(10); // "Suchen"
    EXPECT_GT(hc->results.count, 0) << hc->topic;
    EXPECT_GT(form->element(di_hilfe, 14).stringcount, 0) << hc->topic;
    bool marked = false;
    // Five marks in a row cover "Karte", also where it begins a longer word such as "Karten".
    for (const std::string& line : lines(HILFE_VIEW, 1000)) marked = marked || line.find("#####") != std::string::npos;
    EXPECT_TRUE(marked) << hc->topic;
    // Closes the dialog before the next game starts.
    click(2); // "Zurück"
  }
  // Without a lower bound the test would pass even if the loop had skipped every game.
  EXPECT_GE(games, 4);
  buildhelp(*form, "eula");
  EXPECT_GT(hc->count, 0);
  opened.push_back(hc->topic);
  // Messages are gathered over all games and reported here with their text, so one faulty topic
  // does not hide the others.
  for (const std::string& m : told) ADD_FAILURE() << "message: " << m;
  for (const std::string& topic : opened) {
    const std::optional<std::string> bytes = platform::readfile(installdir() + "/data/help/" + topic + ".txt");
    ASSERT_TRUE(bytes) << topic;
    // A new container and fault text for each topic keep one file's result from showing up in the
    // next.
    THelpContainer check{};
    std::string fault;
    EXPECT_TRUE(parsetopic(joinlines(*bytes), [](const std::string& s) { return s; }, check, fault)) << topic;
    EXPECT_TRUE(fault.empty()) << topic << ": " << fault;
  }
}

TEST_F(HelpViews, TheHilfeButtonsOfBothMenusOpenTheRules) {
  cg->gametype = gtRomme;
  cg->gs.romme.setisgin(true);
  ASSERT_TRUE(routedialogevent(*form, di_extras, 4));
  EXPECT_TRUE(form->dialog(di_hilfe).visible);
  EXPECT_EQ(hc->topic, "ginrummy");
  click(2);
  EXPECT_FALSE(form->dialog(di_hilfe).visible);
}

} // namespace
