/*
 * Writes small help topics into a temporary directory and checks how THelpContainer turns them
 * into chapters, reports damaged ones and searches them. load reads the topic's .txt file, applies
 * the source's filter and fills title, count and chapters; getchapter and search then work on that
 * result until the next load or reload. Chapters and search results count from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/helpcontainer.h"
#include "platform/files.h"
#include "support/testsupport.h"

using namespace controller;

namespace {

class HelpTopics : public ::testing::Test {
protected:
  // The order of these members matters: help is built from dir.path(), and it is destroyed before
  // the log its lambda writes to.
  testsupport::TempDir dir;
  std::vector<std::string> log;
  THelpContainer help{THelpSource{dir.path(), [](const std::string& s) { return s; },
                                  [this](const std::string& line) { log.push_back(line); }}};

  void write(const std::string& topic, const std::string& bytes) {
    ASSERT_TRUE(platform::writefileatomic(dir.path() + "/" + topic + ".txt", bytes));
  }
};

// The topic's title comes first, then number, title and text of each chapter, parted by #. Two
// marks before the number give level 2, one gives 1 and none gives 0.
const std::string rules = "Regeln#!!1#Allgemein#\n"
                          "Ein Spiel für zwei.\n"
                          "#5#Leaf before?#\n"
                          "Text.\n"
                          "#!2#Geben#\n"
                          "#78#Ziehen#Nimm eine Karte.\n"
                          "Zweite Zeile.";

TEST_F(HelpTopics, AGoodTopicGivesItsChaptersWithLevelsSectionsAndLineBreaks) {
  write("regeln", rules);
  ASSERT_TRUE(help.load("regeln"));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(help.title, "Regeln");
  ASSERT_EQ(help.count, 4);
  // section is the nearest heading above, or the chapter's own title if it is a heading: 5 stays
  // under Allgemein, 78 falls under Geben.
  struct {
    int32_t number, level;
    const char *title, *text, *section;
  } const want[] = {
      {1, 2, "Allgemein", "\r\nEin Spiel für zwei.\r\n", "Allgemein"},
      {5, 0, "Leaf before?", "\r\nText.\r\n", "Allgemein"},
      {2, 1, "Geben", "\r\n", "Geben"},
      {78, 0, "Ziehen", "Nimm eine Karte.\r\nZweite Zeile.\r\n", "Geben"},
  };
  for (int32_t i = 1; i <= 4; ++i) {
    const THelpChapter& c = help.chapters[size_t(i)];
    const auto& w = want[i - 1];
    EXPECT_EQ(c.number, w.number) << i;
    EXPECT_EQ(c.level, w.level) << i;
    EXPECT_EQ(c.title, w.title) << i;
    EXPECT_EQ(c.text, w.text) << i;
    EXPECT_EQ(c.section, w.section) << i;
  }
  EXPECT_EQ(help.getchapter(78).title, "Ziehen");
  const THelpChapter none = help.getchapter(79);
  EXPECT_EQ(none.number, 0);
  EXPECT_EQ(none.text, "0");
}

TEST_F(HelpTopics, LineEndsOfEveryKindBecomeCrLfAndALeafBeforeAnyHeadingHasNoSection) {
  // Each line is closed by CR LF, even a last one that had no line end, while a final line end
  // adds no extra empty line.
  EXPECT_EQ(joinlines(""), "\r\n");
  EXPECT_EQ(joinlines("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(joinlines("a\n\nb\n"), "a\r\n\r\nb\r\n");
  write("t", "T#7#Erst#x#!!8#Kopf#y");
  ASSERT_TRUE(help.load("t"));
  EXPECT_EQ(help.chapters[1].section, "");
  EXPECT_EQ(help.chapters[2].section, "Kopf");
}

// A damaged topic gives no chapter at all, says why once, and never shows the last topic's hints.
TEST_F(HelpTopics, AMissingOrDamagedTopicLeavesNoChapterAndIsLoggedOnce) {
  // One bad head spoils the whole topic: in the row with "7 9" the first chapter is readable and
  // is still dropped. 99999999999 does not fit an int32_t, and the garbage row passes its length
  // of 6 because a C string would end at the first zero byte.
  struct {
    const char* what;
    std::string bytes;
  } const damaged[] = {
      {"empty file", ""},
      {"title only", "Nur ein Titel"},
      {"head is a word", "T#Ziehen#Titel#Text"},
      {"digits followed by more", "T#78a#Titel#Text"},
      {"three marks", "T#!!!1#Titel#Text"},
      {"empty head", "T##Titel#Text"},
      {"second head broken", "T#78#Ziehen#Text\n#7 9#Melden#Text"},
      {"number too big", "T#99999999999#Titel#Text"},
      {"binary garbage", std::string("\x01\x00\xff#\xfe\x00", 6)},
  };
  for (const auto& d : damaged) {
    // Chapter 78 is loaded from a good topic first, so a leftover would be found by getchapter(78)
    // below. Clearing the log afterwards leaves the bad load's line alone in it.
    write("good", "T#78#Ziehen#Text");
    ASSERT_TRUE(help.load("good"));
    log.clear();
    write("bad", d.bytes);
    EXPECT_FALSE(help.load("bad")) << d.what;
    EXPECT_EQ(help.count, 0) << d.what;
    EXPECT_EQ(help.getchapter(78).number, 0) << d.what;
    EXPECT_EQ(help.topic, "bad") << d.what;
    EXPECT_EQ(log.size(), 1u) << d.what;
  }
  log.clear();
  EXPECT_FALSE(help.load("nowhere"));
  EXPECT_EQ(help.count, 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("nowhere.txt"), std::string::npos);
}

TEST_F(HelpTopics, ShortAndOddButReadableTopicsLoad) {
  // lastnumber and lasttext belong to the chapter at index count. A missing text stays empty,
  // while a present one ends in CR LF; a closing # followed by just a line end opens no new
  // chapter.
  struct {
    const char* what;
    std::string bytes;
    int32_t count, lastnumber;
    const char* lasttext;
  } const cases[] = {
      {"cut after a head", "T#78#Ziehen#Text#79", 2, 79, ""},
      {"cut after a title", "T#78#Ziehen", 1, 78, ""},
      {"closing # after the last text", "T#78#Ziehen#Text\n#\n", 1, 78, "Text\r\n"},
      {"blanks and a sign before the number", "T#  +78#Ziehen#Text", 1, 78, "Text\r\n"},
      {"a negative number", "T#-3#Minus#Text", 1, -3, "Text\r\n"},
      {"a line break before the head", "T#\n78#Ziehen#Text", 1, 78, "Text\r\n"},
  };
  for (const auto& c : cases) {
    write("odd", c.bytes);
    EXPECT_TRUE(help.load("odd")) << c.what;
    ASSERT_EQ(help.count, c.count) << c.what;
    EXPECT_EQ(help.chapters[size_t(c.count)].number, c.lastnumber) << c.what;
    EXPECT_EQ(help.chapters[size_t(c.count)].text, c.lasttext) << c.what;
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(HelpTopics, OnlyTheFirstHundredChaptersAreKept) {
  std::string bytes = "T";
  for (int32_t i = 1; i <= 120; ++i) bytes += "#" + std::to_string(i) + "#K" + std::to_string(i) + "#x";
  write("long", bytes);
  EXPECT_TRUE(help.load("long"));
  // Too many chapters shorten the topic but do not fail it: load returns true, 101 to 120 are
  // dropped and one line is logged for all twenty.
  EXPECT_EQ(help.count, MAXHELPCHAPTERS);
  EXPECT_EQ(help.getchapter(100).title, "K100");
  EXPECT_EQ(help.getchapter(101).number, 0);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(HelpTopics, AShorterTopicReplacesALongerOneAndReloadReadsTheFileAgain) {
  help.reload(); // never loaded: nothing to read
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(help.count, 0);
  // Topic a leaves three chapters and b has one, so getchapter(1) would find Eins if old entries
  // were still searched.
  write("a", "A#1#Eins#x#2#Zwei#x#3#Drei#x");
  write("b", "B#3#Drei neu#y");
  help.load("a");
  help.load("b");
  EXPECT_EQ(help.count, 1);
  EXPECT_EQ(help.getchapter(1).number, 0);
  EXPECT_EQ(help.getchapter(3).title, "Drei neu");
  write("b", "B#3#Drei neuer#y");
  help.reload();
  EXPECT_EQ(help.getchapter(3).title, "Drei neuer");
}

TEST(HelpFilter, EveryFieldPassesThroughTheDeckWords) {
  testsupport::TempDir dir;
  ASSERT_TRUE(platform::writefileatomic(dir.path() + "/k.txt", "Kreuz#78#Kreuz Bube#Spiel Kreuz."));
  // The filter changes its own copy, and its loop ends because Eichel does not contain Kreuz.
  THelpContainer help(THelpSource{dir.path(), [](std::string s) {
                                    for (size_t p; (p = s.find("Kreuz")) != std::string::npos;) s.replace(p, 5, "Eichel");
                                    return s;
                                  }});
  ASSERT_TRUE(help.load("k"));
  EXPECT_EQ(help.title, "Eichel");
  EXPECT_EQ(help.chapters[1].title, "Eichel Bube");
  EXPECT_EQ(help.chapters[1].text, "Spiel Eichel.\r\n");
}

TEST(HelpSearch, CountsWordsIgnoringCaseOfPlainLettersOnly) {
  // aa fits into aaaa twice side by side but counts once, while "aa aa" counts twice; meld is also
  // found inside longer words.
  struct {
    const char *word, *text;
    int32_t hits;
  } const cases[] = {
      {"", "anything", 0},        {"aa", "aaaa", 1},       {"aa", "aa aa", 2}, {"karte", "KARTE, Karte, karte", 3},
      {"ä", "Ä", 0},              {"ä", "ä", 1},           {"x", "", 0},       {"meld", "Melden und Meldungen", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(counthits(c.word, c.text), c.hits) << c.word << " in " << c.text;
}

TEST_F(HelpTopics, SearchFindsLeafTopicsOnlyBestFirstWithTiesInChapterOrder) {
  // Chapters 1 and 5 are headings and drop out although they hold the word. Of the leaves, 3 leads
  // with two hits, 2 and 4 have one each and keep their order, and 6 has none.
  write("s", "S#!!1#Karte Karte Karte#x#2#Eine#Karte#3#Zwei#Karte Karte#4#Auch eine#Karte#!5#Unter#Karte#6#Keine#nichts");
  ASSERT_TRUE(help.load("s"));
  help.search("karte");
  ASSERT_EQ(help.results.count, 3);
  EXPECT_EQ(help.results.items[1].display, "Zwei (2)");
  EXPECT_EQ(help.results.items[1].chapter, 3);
  EXPECT_EQ(help.results.items[2].chapter, 2);
  EXPECT_EQ(help.results.items[3].chapter, 4);
  EXPECT_EQ(help.results.items[3].word, "karte");
  help.search("");
  EXPECT_EQ(help.results.count, 0);
}

} // namespace
