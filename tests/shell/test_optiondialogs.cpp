// The option dialogs of the games: element numbers, pages, parents and child lists as the option
// readers and dialog commands address them, the shared steps (tab assembly, shift, game lookups,
// game selection) and the Doppelkopf rules dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "controller/central.h"
#include "framework/dco.h"
#include "platform/files.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/gameoptions.h"
#include "shell/optiondialogs.h"
#include "tests/shell/optionbuild.h"
#include "tests/shell/shellform.h"

using namespace framework;
using namespace shell;

namespace {

// Checks the option dialogs against fixed element numbers. Before each fixture test, SetUp builds
// the dialogs into a new model, which also fills the global number tables such as di_gamesettings
// and i_name. The tests then take a dialog and element number from those tables and compare the
// model's element with the expected kind, page, parent, text or state. Because the tables are
// shared between models, a second buildall with another edition changes what they hold until the
// next SetUp. Later tests go through state files, host callbacks and the started program to the
// same elements.
class OptionDialogs : public ::testing::Test {
protected:
  void SetUp() override { optionbuild::buildall(model, 3); }
  TTSROptions opt;
  // Holds a reference to opt, so opt must be declared first: members are constructed in
  // declaration order.
  TTSRDialogs model{opt};
  const TTSRElement& el(int32_t d, int32_t e) const { return model.element(d, e); }
  // Looks in the parent's child list, which is separate from the child's own parent field. The
  // list names the elements a box or group switches, while parent names the container. In dialog
  // 19, element 30 is in the list of 35 although its parent is the tab container.
  bool haschild(int32_t d, int32_t parent, int32_t child) const {
    const TTSRElement& p = el(d, parent);
    // Child numbers start at index 1 and run up to and including childcount, so slot 0 is not
    // searched.
    for (int32_t i = 1; i <= p.childcount; ++i)
      if (p.children[static_cast<size_t>(i)] == child) return true;
    return false;
  }
  // Collects a selector's strings into a vector. The model counts strings from 1 and the vector
  // from 0, so entries(d, e)[14] is the model's string 15. An element without strings gives an
  // empty vector.
  std::vector<std::string> entries(int32_t d, int32_t e) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= el(d, e).stringcount; ++i) out.push_back(model.getstring(d, e, i));
    return out;
  }
};

// One expected row per game. A 0 in an element column means that the dialog has no such element,
// as with the rounds and points columns of game 1, and tests must skip it before using it as an
// element number.
struct TGameRow {
  uint8_t game;
  int32_t dialog, roundsbox, rounds, pointsbox, points, name, difficulty, players, gender, tabs;
  // These are the page buttons, then the preset buttons of pages 2 and 3, then the dialog's
  // element total. The total catches an element added or lost behind the last number named here.
  int32_t back, general, rules, third, presets2, presets3, count;
};

// The per-game element table the game units read against.
const TGameRow gamerows[] = {
    {0, 20, 24, 25, 29, 30, 79, 80, 85, 89, 77, 93, 94, 95, 0, 3, 0, 96},
    {1, 19, 0, 0, 0, 0, 42, 43, 0, 47, 40, 51, 52, 53, 0, 38, 39, 55},
    {2, 33, 14, 15, 19, 20, 28, 29, 34, 38, 26, 42, 43, 44, 0, 3, 0, 44},
    {3, 34, 24, 25, 29, 30, 54, 55, 140, 144, 52, 148, 149, 150, 151, 3, 0, 151},
    {4, 35, 20, 21, 25, 26, 64, 65, 70, 74, 62, 78, 79, 80, 81, 3, 4, 82},
    {5, 36, 10, 11, 15, 16, 55, 56, 0, 60, 53, 64, 65, 66, 67, 3, 4, 70},
    {6, 37, 9, 10, 14, 15, 41, 42, 0, 46, 39, 50, 51, 52, 0, 3, 0, 54},
    {7, 53, 4, 5, 9, 10, 18, 19, 0, 23, 16, 27, 28, 29, 0, 3, 0, 29},
    {8, 38, 0, 0, 0, 0, 33, 34, 39, 43, 31, 47, 48, 49, 0, 3, 0, 49},
    {9, 54, 37, 38, 0, 0, 44, 45, 50, 54, 42, 58, 59, 60, 0, 3, 0, 60},
    {10, 56, 4, 5, 9, 10, 18, 19, 0, 23, 16, 27, 28, 29, 0, 3, 0, 29},
    {11, 55, 36, 37, 0, 0, 43, 44, 49, 53, 41, 57, 58, 59, 0, 3, 0, 59},
    {12, 57, 4, 5, 9, 10, 28, 29, 0, 33, 26, 37, 38, 39, 0, 3, 0, 39},
    {13, 58, 4, 5, 9, 10, 17, 18, 0, 22, 15, 26, 27, 28, 0, 3, 0, 28},
    {14, 62, 4, 5, 9, 10, 24, 25, 0, 29, 22, 33, 34, 35, 0, 3, 0, 35},
    {15, 61, 4, 5, 9, 10, 17, 19, 0, 23, 15, 27, 28, 29, 0, 3, 0, 34},
    {16, 59, 4, 5, 9, 10, 28, 29, 34, 38, 26, 42, 43, 44, 0, 3, 0, 44},
    {17, 60, 4, 5, 9, 10, 27, 28, 33, 37, 25, 41, 42, 43, 0, 3, 0, 43},
};

} // namespace

TEST_F(OptionDialogs, EveryGameHasItsElementNumbers) {
  for (const TGameRow& r : gamerows) {
    // Names the game in each failure message, since the checks below run for 18 rows and would
    // otherwise look alike.
    SCOPED_TRACE("game " + std::to_string(r.game));
    const uint8_t g = r.game;
    EXPECT_EQ(di_gamesettings[g], r.dialog);
    EXPECT_EQ(i_rundenzahlbox[g], r.roundsbox);
    EXPECT_EQ(i_rundenzahl[g], r.rounds);
    // The lookup function has to agree with the table for games without a rounds selector too,
    // where both give 0.
    EXPECT_EQ(getRundenElem(g), r.rounds);
    EXPECT_EQ(i_punktzahlbox[g], r.pointsbox);
    EXPECT_EQ(i_punktzahl[g], r.points);
    EXPECT_EQ(getPunkteElem(g), r.points);
    EXPECT_EQ(i_name[g], r.name);
    EXPECT_EQ(i_schwierigkeit[g], r.difficulty);
    EXPECT_EQ(i_spielerzahl[g], r.players);
    EXPECT_EQ(i_geschlecht[g], r.gender);
    EXPECT_EQ(i_reiter[g], r.tabs);
    EXPECT_EQ(i_zurueck[g], r.back);
    EXPECT_EQ(i_allgemein[g], r.general);
    EXPECT_EQ(i_regeln[g], r.rules);
    EXPECT_EQ(i_seite3[g], r.third);
    EXPECT_EQ(i_standardregeln[g], r.presets2);
    EXPECT_EQ(i_standardregeln2[g], r.presets3);
    const int32_t d = r.dialog;
    EXPECT_EQ(model.dialog(d).count, r.count);
    EXPECT_EQ(model.dialog(d).name, optionbuild::gamename(g));
    EXPECT_EQ(el(d, 1).kind, ekLabel) << "the title";
    EXPECT_EQ(el(d, r.name).kind, ekEdit);
    EXPECT_EQ(el(d, r.name).pagesize, 24) << "at most 24 characters";
    EXPECT_EQ(el(d, r.tabs).kind, ekTabs);
    EXPECT_EQ(el(d, r.tabs).image, 240);
    EXPECT_EQ(model.gettext(d, r.tabs), "Allgemein/Regeln");
    EXPECT_EQ(model.gettext(d, r.back), "Zurück");
    EXPECT_EQ(model.gettext(d, r.general), "Allgemein");
    EXPECT_EQ(model.gettext(d, r.rules), "Regeln");
    EXPECT_EQ(model.gettext(d, r.gender), "HorList3");
    EXPECT_EQ(entries(d, r.difficulty), (std::vector<std::string>{"Anfänger", "Normal", "Profi"}));
    // The difficulty selector carries page -3, which matches no page that can be chosen. The page
    // test below finds Mau Mau's selector 80 hidden on page 1 as well as on page 2.
    EXPECT_EQ(el(d, r.difficulty).page, -3);
    // Page 0 marks what belongs to no single page, such as the page buttons, which have to stay
    // reachable after a page change. The third button is 0 for games with two pages, hence the
    // test for e > 0.
    for (int32_t e : {r.back, r.general, r.rules, r.third, 2})
      if (e > 0) {
        EXPECT_EQ(el(d, e).page, 0) << e;
      }
    EXPECT_EQ(el(d, r.gender).page, g == 3 ? -1 : 1) << "the edition game takes the gender from the name";
    // Difficulty and gender are left out of this list because their page values differ and are
    // checked separately above.
    for (int32_t e : {r.roundsbox, r.rounds, r.pointsbox, r.points, r.name, r.players}) {
      if (e == 0) continue;
      EXPECT_EQ(el(d, e).page, 1) << e;
      EXPECT_EQ(el(d, e).parent, r.tabs) << e;
    }
    EXPECT_EQ(el(d, r.presets2).kind, ekButton);
    EXPECT_EQ(isinga(d, di_gamesettings), true);
    // Closes the circle: the dialog number read from the table by game code must lead back to the
    // same code.
    EXPECT_EQ(getga(d, di_gamesettings), g);
  }
}

TEST_F(OptionDialogs, SubDialogsAndRulesDialog) {
  struct TSub {
    int32_t dialog, count;
    const char* name;
  } subs[] = {{di_kontra, 11, "Kontra"}, {di_bockramsch, 33, "Bock und Ramsch"}, {di_umgeld, 8, "Um Geld spielen"},
              {di_dokoregeln, 70, "Doppelkopf"}};
  EXPECT_EQ(di_kontra, 16);
  EXPECT_EQ(di_bockramsch, 17);
  EXPECT_EQ(di_umgeld, 18);
  EXPECT_EQ(di_dokoregeln, 67);
  for (const TSub& s : subs) {
    EXPECT_EQ(model.dialog(s.dialog).count, s.count) << s.name;
    EXPECT_EQ(model.dialog(s.dialog).name, s.name);
  }
  EXPECT_EQ(model.gettext(di_kontra, 2), "Zurück");
  // "Kontra verloren" (5) starts Bock rounds by itself: "BockWenn" links all the others.
  for (int32_t e : {4, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(haschild(di_bockramsch, 12, e)) << e;
  EXPECT_FALSE(haschild(di_bockramsch, 12, 5));
  // Here the parent has a higher number than its children, 7 over 4 to 6 and in the money dialog 8
  // over 4 to 7. Code that walks the elements upwards therefore meets a child before its parent.
  for (int32_t e : {4, 5, 6}) EXPECT_EQ(el(di_kontra, e).parent, 7);
  for (int32_t e : {4, 5, 6, 7}) EXPECT_EQ(el(di_umgeld, e).parent, 8);
  EXPECT_EQ(el(di_bockramsch, 28).parent, 30);
}

TEST_F(OptionDialogs, GinRummyEditionHasNoVoiceRowNorOpponentsPage) {
  TTSROptions opt2;
  TTSRDialogs gin{opt2};
  // Builds a second model for edition 14 and overwrites the global number tables on the way, so
  // from here on the i_ tables describe gin and no longer the fixture's model.
  optionbuild::buildall(gin, 14);
  const int32_t d = di_gamesettings[3];
  EXPECT_EQ(d, 34);
  // This edition's dialog is 80 elements shorter than the 151 of the other: 5 for the voice row, 5
  // heading the opponents page and 5 rows of 14. Everything behind them moves down by 80, so the
  // player count selector goes from 140 to 60 and the back button from 148 to 68.
  EXPECT_EQ(gin.dialog(d).count, 71);
  EXPECT_EQ(i_spielerzahl[3], 60);
  EXPECT_EQ(i_geschlecht[3], 64);
  EXPECT_EQ(i_zurueck[3], 68);
  EXPECT_EQ(i_seite3[3], 71);
  EXPECT_EQ(gin.gettext(d, 59), "Spielerzahl");
  EXPECT_EQ(spielerstimme, 0);
  // The Gin Rummy dialog is the edition's: its gender selector never shows.
  EXPECT_EQ(gin.element(di_gamesettings[14], i_geschlecht[14]).page, -1);
  EXPECT_EQ(gin.element(d, i_geschlecht[3]).page, 1);
}

TEST_F(OptionDialogs, DezodEditionOpponentsPage) {
  const int32_t d = di_gamesettings[3];
  EXPECT_EQ(spielerstimme, 59);
  EXPECT_EQ(model.gettext(d, 63), "Spielerstimme");
  EXPECT_EQ(el(d, 59).page, 1);
  EXPECT_EQ(el(d, i_geschlecht[3]).page, -1) << "the edition game's gender selector";
  for (int32_t e = 64; e <= 68; ++e) EXPECT_EQ(el(d, e).page, 3) << e;
  for (int32_t k = 1; k <= 5; ++k) {
    // Each opponent row takes 14 elements, so the rows begin at 69, 83, 97, 111 and 125. The last
    // one ends at 138, right before the label and the selector 140 of the player count. A change
    // to the row's size moves all numbers behind it.
    const int32_t b = 69 + 14 * (k - 1);
    SCOPED_TRACE("row " + std::to_string(k));
    EXPECT_EQ(el(d, b).kind, ekGroup);
    EXPECT_EQ(model.gettext(d, b + 1), "Computer " + std::to_string(k) + ":");
    EXPECT_EQ(el(d, b + 2).kind, ekCheckbox);
    EXPECT_EQ(el(d, b + 2).parent, b);
    EXPECT_EQ(el(d, b + 2).image, -1);
    // The name field's parent is the tab container, as checked below, yet it stands in the check
    // box's child list. That list is what lets the box switch it.
    EXPECT_TRUE(haschild(d, b + 2, b + 3)) << "the box frees the name field";
    EXPECT_EQ(el(d, b + 3).kind, ekEdit);
    // Computer k is stored at index k + 1, so the five opponents fill indexes 2 to 6 in both
    // opponent arrays.
    EXPECT_EQ(oppnamefields[static_cast<size_t>(k + 1)], b + 3);
    EXPECT_EQ(entries(d, b + 5), (std::vector<std::string>{"Anfänger", "Normal", "Profi", "Zufällig"}));
    EXPECT_EQ(oppvoiceselectors[static_cast<size_t>(k + 1)], b + 10);
    EXPECT_EQ(el(d, b + 10).stringcount, 7);
    // The box b + 2 is missing because its parent is the group b. The gaps after b + 5 and b + 10
    // are the parts of the two selectors, which belong to their selector and not to the tab
    // container.
    for (int32_t e : {b, b + 1, b + 3, b + 4, b + 5, b + 9, b + 10}) {
      EXPECT_EQ(el(d, e).page, 3) << e;
      EXPECT_EQ(el(d, e).parent, 52) << e;
    }
  }
}

TEST_F(OptionDialogs, SelectorsTakeTheirPartsAndLengthEntriesBeginWithNumbers) {
  for (uint8_t g = 0; g < 18; ++g) {
    const int32_t d = di_gamesettings[g];
    const TTSRDialog& dl = model.dialog(d);
    for (int32_t e = 1; e <= dl.count; ++e) {
      if (el(d, e).kind != ekSelector) continue;
      const bool three = model.gettext(d, e) == "HorList3";
      // The number of parts depends on the selector's text: "HorList3" takes one part, the others
      // three. The parts follow the selector directly, so a selector at 25 with three parts owns
      // 26 to 28 and the next free number is 29.
      const int32_t parts = three ? 1 : 3;
      // Stops the test when the count is wrong, because the part numbers computed below would then
      // point at unrelated elements.
      ASSERT_EQ(el(d, e).childcount, parts) << d << "." << e;
      for (int32_t p = 1; p <= parts; ++p) EXPECT_EQ(el(d, e + p).parent, e) << d << "." << e + p;
      EXPECT_EQ(el(d, e + parts).kind, ekImage);
      if (!three) {
        EXPECT_EQ(model.gettext(d, e), "HorList2");
      }
    }
    // The readers take a limit from the number in front of the blank; the last entry is no limit.
    for (int32_t sel : {i_rundenzahl[g], i_punktzahl[g]}) {
      if (sel == 0) continue;
      const std::vector<std::string> list = entries(d, sel);
      ASSERT_GE(list.size(), 2u);
      // Schnapsen counts its points per Bummerl: that selector alone has no "no limit".
      if (g != 7 && g != 10) {
        EXPECT_EQ(list.back(), "Keine Grenze") << d << "." << sel;
      }
      for (const std::string& t : list) {
        // This entry also contains a blank but has letters in front of it, so it would fail the
        // digit check.
        if (t == "Keine Grenze") continue;
        const size_t blank = t.find(' ');
        ASSERT_NE(blank, std::string::npos) << t;
        // The blank must not come first: all_of is true for an empty range, so an entry beginning
        // with a blank would pass without a number. "1000 Spiele" has its blank at index 4 and
        // passes with the digits "1000".
        EXPECT_TRUE(blank > 0 && std::all_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(blank), ::isdigit)) << t;
      }
    }
  }
}

TEST_F(OptionDialogs, SelectorEntriesTheReadersCountOn) {
  struct TList {
    int32_t dialog, element;
    size_t count;
    const char *first, *last;
  } lists[] = {
      {20, 25, 16, "1 Runde", "Keine Grenze"},        {20, 30, 14, "100 Punkte", "Keine Grenze"},
      {33, 15, 16, "1 Runde", "Keine Grenze"},        {34, 48, 5, "Automatisch", "Nach rechts"},
      {34, 10, 7, "Zufall", "wie 1. Geber"},          {35, 31, 10, "Standard", "16 Karten"},
      {36, 11, 19, "1 Spiel", "Keine Grenze"},        {36, 30, 3, "Ohne Schweine", "Mit (Ansage vor Ausspiel)"},
      {37, 27, 7, "Ohne Geld", "50 Cent / Punkt"},    {38, 15, 7, "Nie", "Alle 30 Spiele"},
      {54, 50, 5, "1 Spieler1", "5 Spieler"},         {54, 25, 6, "250 €", "Unbegrenzt"},
      {55, 25, 5, "250 €", "1250 €"},                {55, 49, 5, "2 Spieler", "6 Spieler"},
      {57, 10, 9, "500 Punkte", "Keine Grenze"},      {58, 10, 15, "80 Punkte", "Keine Grenze"},
      {59, 22, 4, "Nicht nachziehen", "Spiel ist beendet"}, {60, 16, 2, "Pik Dame", "Joker"},
      {62, 5, 16, "1 Runde", "Keine Grenze"},         {17, 19, 5, "Keine", "Drei Runden"},
  };
  // Length, first and last entry together pin a list, because state files and start values keep
  // only the position of an entry. One string added or taken out in front would make a stored
  // position mean another value.
  for (const TList& l : lists) {
    const std::vector<std::string> list = entries(l.dialog, l.element);
    SCOPED_TRACE(std::to_string(l.dialog) + "." + std::to_string(l.element));
    ASSERT_EQ(list.size(), l.count);
    EXPECT_EQ(list.front(), l.first);
    EXPECT_EQ(list.back(), l.last);
  }
  // The rounds selectors that stop at 200 rounds before no limit, and those that stop at 100.
  EXPECT_EQ(entries(33, 15)[14], "200 Runden");
  EXPECT_EQ(entries(34, 25)[14], "200 Runden");
  EXPECT_EQ(entries(35, 21)[14], "200 Runden");
  EXPECT_EQ(entries(62, 5)[14], "100 Runden");
  EXPECT_EQ(entries(36, 11)[17], "1000 Spiele");
  // Schnapsen and Sechsundsechzig differ only in the trump exchange.
  EXPECT_EQ(model.gettext(53, 15), "Tauschen der Atout-Karte (Trumpfkarte) mit Atout-Bube erlaubt  ");
  EXPECT_EQ(model.gettext(56, 15), "Tauschen der Atout-Karte (Trumpfkarte) mit Atout-Neun erlaubt  ");
  EXPECT_EQ(model.gettext(54, 36), "Verdoppeln erlaubt  ");
  // The suit signs replace the suit tokens.
  EXPECT_EQ(model.gettext(60, 14).find("s_kreuz"), std::string::npos);
  EXPECT_NE(model.gettext(60, 14).find('\x14'), std::string::npos);
}

TEST_F(OptionDialogs, PagesAndParentsOfTheRuleRows) {
  struct TPage {
    int32_t dialog, from, to;
    int16_t page;
    int32_t parent; // -1: the tab container
  } pages[] = {
      {19, 3, 5, 0, 0},    {19, 6, 7, 1, -1},   {19, 8, 11, 0, 12},  {19, 12, 12, 1, -1}, {19, 13, 17, 0, 18},
      {19, 18, 18, 2, -1}, {19, 19, 20, 1, -1}, {19, 21, 30, 2, -1}, {19, 31, 34, 0, 35}, {19, 35, 39, 2, -1},
      {19, 54, 55, 2, -1}, {20, 3, 23, 2, -1},  {20, 34, 48, 2, -1}, {20, 59, 76, 2, -1}, {20, 96, 96, 2, -1},
      {35, 3, 3, 2, -1},   {35, 4, 4, 3, -1},   {35, 5, 19, 2, -1},  {35, 40, 40, 1, -1}, {35, 41, 43, 2, -1},
      {35, 44, 61, 3, -1}, {35, 82, 82, -1, -1}, {36, 3, 3, 2, -1},  {36, 4, 4, 3, -1},   {36, 20, 21, 2, -1},
      {36, 22, 34, 3, -1}, {36, 35, 52, 2, -1}, {36, 68, 68, 2, -1}, {36, 69, 69, 3, -1}, {36, 70, 70, 2, -1},
      {37, 53, 54, 2, -1}, {38, 24, 27, 1, -1}, {38, 46, 46, 1, -1}, {38, 4, 23, 2, -1},  {61, 14, 14, 2, -1},
      {61, 18, 18, 1, -1}, {61, 30, 30, 2, -1}, {61, 31, 34, 0, 30}, {57, 14, 25, 2, -1},
  };
  for (const TPage& p : pages) {
    // The ranges give -1 for the tab container because its number differs by game. The dialog
    // number leads to the game, and i_reiter to the container.
    const uint8_t g = getga(p.dialog, di_gamesettings);
    for (int32_t e = p.from; e <= p.to; ++e) {
      const TTSRElement& x = el(p.dialog, e);
      // A range such as 3 to 23 also runs over selector parts. Their parent is the selector and
      // not the tab container, so they are skipped. The test for a parent above 0 comes first, so
      // that element 0 is not looked up for elements without a parent.
      const bool part = x.parent > 0 && el(p.dialog, x.parent).kind == ekSelector;
      if (part) continue;
      EXPECT_EQ(x.page, p.page) << p.dialog << "." << e;
      EXPECT_EQ(x.parent, p.parent == -1 ? i_reiter[g] : p.parent) << p.dialog << "." << e;
    }
  }
  // Buttons and check boxes of their own rows lose the single choice; the choices of a group keep it.
  for (int32_t e : {21, 22, 23, 24, 25, 26, 27, 28, 29, 37, 38, 39}) EXPECT_EQ(el(19, e).image, -1) << e;
  for (int32_t e : {8, 14, 31, 34}) EXPECT_EQ(el(19, e).image, 0) << e;
  EXPECT_EQ(el(35, 40).image, -1);
  // Skat: "Eigene" switches the own length, the scoring and "#SONSTIGES", which switches 21 to 25.
  for (int32_t e : {11, 36, 35}) EXPECT_TRUE(haschild(19, 5, e)) << e;
  for (int32_t e = 21; e <= 25; ++e) EXPECT_TRUE(haschild(19, 36, e)) << e;
  EXPECT_TRUE(haschild(19, 35, 30));
  EXPECT_EQ(model.gettext(19, 35), "Wertung");
  EXPECT_EQ(model.gettext(19, 36), "#SONSTIGES");
  for (int32_t e = 3; e <= 5; ++e) EXPECT_EQ(el(19, e).visible, 0) << e;
}

TEST_F(OptionDialogs, SelectingAPageShowsItsRowsOnly) {
  // Needed before the pages are shown: it moves Mau Mau's rows 49, 50, 54, 55 and 69 to page 3,
  // and the first two cases expect them hidden on pages 1 and 2.
  makeAmericanSettings();
  // The lists hold samples and not whole pages. In dialog 61, elements 31 to 34 have page 0 but
  // the parent 30 on page 2, so they must appear and vanish with that parent. Element 82 of dialog
  // 35 has page -1 and stays hidden on both pages tried.
  struct TCase {
    int32_t dialog;
    int16_t page;
    std::vector<int32_t> shown, hidden;
  } cases[] = {
      {20, 2, {3, 4, 5, 34, 35, 71, 96, 1, 2, 93, 94, 95}, {49, 50, 54, 55, 69, 24, 25, 79, 80, 85}},
      {20, 1, {24, 25, 26, 29, 30, 79, 85, 89, 91, 92}, {3, 4, 5, 49, 50, 54, 55, 69, 80}},
      {35, 3, {4, 44, 45, 47, 61}, {3, 82, 5, 40, 70}},
      {35, 2, {3, 5, 6, 41, 42}, {4, 44, 82, 40}},
      {36, 3, {4, 22, 34, 30, 69}, {3, 20, 35, 68, 70}},
      {36, 2, {3, 20, 35, 52, 68, 70}, {4, 22, 34, 69}},
      {61, 2, {14, 30, 31, 32, 33, 34}, {4, 17}},
      {61, 1, {4, 5, 17}, {14, 30, 31, 34, 19}},
  };
  for (const TCase& c : cases) {
    const uint8_t g = getga(c.dialog, di_gamesettings);
    // The page is set on the tab container, so its number has to be looked up for the dialog's
    // game first.
    model.setpage(c.dialog, i_reiter[g], c.page);
    for (int32_t e : c.shown) EXPECT_EQ(el(c.dialog, e).visible, 1) << c.dialog << " page " << c.page << ": " << e;
    for (int32_t e : c.hidden) EXPECT_EQ(el(c.dialog, e).visible, 0) << c.dialog << " page " << c.page << ": " << e;
  }
}

// The games' page rows name their elements by number: each number is the element its row means.
TEST_F(OptionDialogs, PageRowsNameTheElementsTheyMean) {
  using namespace controller;
  const auto text = [&](uint8_t g, int32_t e) { return model.gettext(di_gamesettings[g], e); };
  // The numbers come from the page description itself, partly by offsets from its ends. A row
  // inserted into the dialog without adjusting that description shows up as a wrong caption. The
  // at(0) used below throws if a page has no first row, instead of reading past the end.
  const TOptionPage& poker = optionpage(gtPoker);
  const TOptionPage& canasta = optionpage(gtCanasta);
  const TOptionPage& doko = optionpage(gtDoppelkopf);
  struct TCase {
    uint8_t game;
    int32_t element;
    const char* caption;
  } cases[] = {
      {gtPoker, poker.firstpage.at(0).first, "Offizielle Pokerbegriffe verwenden (Englisch)"},
      {gtCanasta, canasta.firstpage.at(0).first, "In Zweierteams spielen (gegenübersitzende Spieler)"},
      {gtCanasta, canasta.thirdpage.first, "Negative Wertung, wenn kein Canasta vorhanden"},
      {gtCanasta, canasta.thirdpage.last - 1, "Wilder Canasta"},
      {gtDoppelkopf, doko.thirdpage.first, "Fuchs fangen"},
      {gtDoppelkopf, doko.thirdpage.last, "Dulle fangen"},
      {gtSkat, optionpage(gtSkat).hiddenthrough - 2, "REGELWERK"},
  };
  for (const TCase& c : cases) EXPECT_EQ(text(c.game, c.element), c.caption) << int(c.game) << "." << c.element;
  // What this edition fixes: Mau Mau's two rows never offered with their labels, Jack on Jack;
  // Skat's "Um Geld" and its "Optionen" button.
  std::vector<std::string> fixed;
  for (uint8_t g : {gtMaumau, gtSkat})
    for (const TElementFix& f : optionpage(g).editionfixes) {
      const TTSRElement& e = el(di_gamesettings[g], f.element);
      // A selector's own text is only its type name, such as "HorList2", so the word "selector"
      // stands in for it. The comparison below is by position, so the order of the fixes counts
      // too.
      fixed.push_back(e.kind == ekSelector ? "selector" : text(g, f.element));
    }
  EXPECT_EQ(fixed, (std::vector<std::string>{"selector", "Bube darf auf Bube gelegt werden", "selector",
                                             "Karte \"Farbe wählen\"", "Karte \"Nochmal ablegen\"", "Optionen",
                                             "Um Geld"}));
}

// A first start's values go to rows of their kind: an entry to a selector that has it (the special
// cards of Mau Mau get theirs with the deck), a tick to a check box.
TEST_F(OptionDialogs, StartValuesNameRowsOfTheirKind) {
  // One entry can carry a tick, a list position or both, so the two are checked apart. A failure
  // names dialog and element, because the same check also serves the sub-dialogs.
  const auto check = [&](int32_t d, const std::vector<controller::TElementFix>& values) {
    for (const controller::TElementFix& f : values) {
      const TTSRElement& e = el(d, f.element);
      if (f.checked) {
        EXPECT_EQ(e.kind, ekCheckbox) << d << "." << f.element;
      }
      // List positions count from 1, and 0 means that the entry sets none.
      if (f.topindex == 0) continue;
      EXPECT_EQ(e.kind, ekSelector) << d << "." << f.element;
      // A list that is still empty has no upper bound to compare with, so only the element's kind
      // is checked for it.
      if (e.stringcount > 0) {
        EXPECT_LE(f.topindex, e.stringcount) << d << "." << f.element;
      }
    }
  };
  for (uint8_t g = 0; g < controller::gtNone; ++g) {
    const controller::TOptionPage& page = optionpage(g);
    const int32_t d = di_gamesettings[g];
    check(d, page.startvalues);
    // An ASSERT, because the loop below uses k as an index into the game's sub-dialog buttons and
    // must not run beyond them.
    ASSERT_LE(page.subdialogstartvalues.size(), subdialogbuttons[g].size()) << int(g);
    for (size_t k = 0; k < page.subdialogstartvalues.size(); ++k)
      check(subdialogbuttons[g][k].dialog, page.subdialogstartvalues[k]);
    const controller::TLengthStart& l = page.lengthstart;
    // The rounds entry and the rounds selector must exist together or not at all. For points the
    // rule is weaker: a start value may stand without a selector, and the two are compared only
    // where both are there.
    EXPECT_EQ(l.rounds > 0, i_rundenzahl[g] > 0) << int(g) << ": a start entry exactly where the row is";
    if (l.rounds > 0) {
      EXPECT_LE(l.rounds, el(d, i_rundenzahl[g]).stringcount) << int(g);
    }
    if (l.points > 0 && i_punktzahl[g] > 0) {
      EXPECT_LE(l.points, el(d, i_punktzahl[g]).stringcount) << int(g);
    }
    if (l.roundson) {
      EXPECT_EQ(el(d, i_rundenzahlbox[g]).kind, ekCheckbox) << int(g);
    }
    if (l.pointson) {
      EXPECT_EQ(el(d, i_punktzahlbox[g]).kind, ekCheckbox) << int(g);
    }
  }
}

TEST_F(OptionDialogs, AmericanSettingsFixTheRowsThisEditionNeverOffers) {
  makeAmericanSettings();
  EXPECT_EQ(el(20, 55).TopIndex, 13);
  EXPECT_EQ(el(20, 50).TopIndex, 14);
  EXPECT_EQ(el(20, 69).checked, 1);
  // Mau Mau has no button for a third page, so page 3 takes these rows out of reach while the
  // values set above stay in force.
  for (int32_t e : {49, 50, 54, 55, 69}) EXPECT_EQ(el(20, e).page, 3) << e;
  // These two Skat rows keep the rules page they were built on.
  EXPECT_EQ(el(19, 29).page, 2);
  EXPECT_EQ(el(19, 26).page, 2);
}

TEST_F(OptionDialogs, TitledDialogsMoveBelowTheirTitleBand) {
  // The option dialogs sit at y 38: their rows move down by 8 once; panels stay.
  EXPECT_EQ(el(20, 2).y, 468);
  EXPECT_EQ(el(20, i_reiter[0]).y, 108);
  EXPECT_EQ(el(16, 2).y, 448);
  EXPECT_EQ(el(di_gamesettings[8], i_allgemein[8]).y, 72);
  // A row at y 0 would show at once if the shift were applied to this dialog too.
  EXPECT_EQ(model.element(9, 1).y, 0);
}

TEST(OptionLookups, GameOfADialogNumber) {
  TGameTable t{};
  // Steps of two leave the odd numbers free, so Poker, game 8, lies at 116 and 117 is no entry of
  // its own. 118 belongs to game 9 and must be found as such. The entries end at 134, and 18 is
  // the answer for a number that matches nothing.
  for (uint8_t g = 0; g < 18; ++g) t[g] = 100 + 2 * g;
  EXPECT_EQ(getga(100, t), 0);
  EXPECT_EQ(getga(134, t), 17);
  EXPECT_EQ(getga(99, t), 18);
  EXPECT_EQ(getga(117, t), 8) << "the Poker variants lie above the Poker entry";
  EXPECT_EQ(getga(118, t), 9) << "a real entry ends the search first";
  EXPECT_FALSE(isinga(99, t));
  EXPECT_TRUE(isinga(120, t));
  // Codes behind the last game give 0, the same value as a game without that selector, so callers
  // need only one test.
  EXPECT_EQ(getRundenElem(18), 0);
  EXPECT_EQ(getPunkteElem(200), 0);
}

TEST_F(OptionDialogs, RulesDialogIsACopyWithTextsOfItsOwn) {
  const int32_t r = di_dokoregeln, d = di_gamesettings[5];
  for (int32_t e = 1; e <= 70; ++e) {
    EXPECT_EQ(el(r, e).kind, el(d, e).kind) << e;
    EXPECT_EQ(el(r, e).page, el(d, e).page) << e;
    EXPECT_EQ(el(r, e).parent, el(d, e).parent) << e;
  }
  EXPECT_EQ(entries(r, 11), entries(d, 11));
  for (int32_t e : {2, 65, 66, 67}) EXPECT_EQ(el(r, e).visible, 0) << e;
  // With the start button and the three page buttons hidden, the back button is alone in its line
  // and is centred over the width of 640.
  EXPECT_EQ(el(r, 64).x, (640 - el(r, 64).width) / 2);
  EXPECT_EQ(el(r, 1).y, 30);
  EXPECT_EQ(el(r, 3).y, el(d, 3).y - 25);
  // A long caption and a list string changed in the copy leave the option dialog alone.
  model.settext(r, 23, 0, "Karlchen Müller (Letzten Stich mit dem Kreuz-Unter machen)");
  model.writestring("geändert", r, 11, 1);
  EXPECT_EQ(model.gettext(d, 23), "Karlchen Müller (Letzten Stich mit Kreuz Bube machen)");
  EXPECT_EQ(model.getstring(d, 11, 1), "1 Spiel");
  // After this call row 20 of page 2 is visible and row 22 of page 3 is not.
  doko_neuRegelCheck(3);
  EXPECT_EQ(model.gettext(r, 1), "Regeln");
  EXPECT_EQ(el(r, 20).visible, 1);
  EXPECT_EQ(el(r, 22).visible, 0);
  doko_neuRegelCheck(13);
  EXPECT_EQ(model.gettext(r, 1), "Regeln") << "a network update keeps the title";
  doko_neuRegelCheck(4);
  EXPECT_EQ(model.gettext(r, 1), "Extra");
  // Three calls have run by now and the distance is still 25, so repeated calls must not add up
  // the shift.
  EXPECT_EQ(el(r, 2).y, el(d, 2).y - 25) << "the rows move up once";
}

TEST_F(OptionDialogs, RulesDialogFollowsTheTableChef) {
  optionhost().ischef = [] { return false; };
  doko_neuRegelCheck(12);
  // The elements come from page 2 (20, 35, 52) and page 3 (22), so the lock has to reach rows of a
  // page that is not being shown.
  for (int32_t e : {20, 22, 35, 52}) EXPECT_EQ(el(di_dokoregeln, e).enabled, 0) << e;
  optionhost().ischef = [] { return true; };
  doko_neuRegelCheck(12);
  EXPECT_EQ(el(di_dokoregeln, 20).enabled, 1);
}

TEST_F(OptionDialogs, TwoRunsGiveTheSameStateFiles) {
  TTSROptions opt2;
  TTSRDialogs again{opt2};
  std::vector<std::string> first;
  // The texts are taken before the second model is built, so they also tell whether that second
  // build disturbed the first model.
  for (int32_t d = 16; d <= 67; ++d) first.push_back(dcotext(model, d));
  optionbuild::buildall(again, 3);
  // Changed only after the second build and before the comparison: if the two models shared state,
  // the texts of the second would differ from the stored ones.
  model.setchecked(20, 75, 1);
  model.settopindex(20, 25, 5);
  const std::string saved = dcotext(model, 20);
  // The stored texts begin with dialog 16 at index 0, hence d - 16; dialog 67 is at index 51.
  for (int32_t d = 16; d <= 67; ++d) EXPECT_EQ(dcotext(again, d), first[static_cast<size_t>(d - 16)]) << d;
  readdco(again, 20, saved, 0);
  EXPECT_EQ(again.element(20, 75).checked, 1);
  EXPECT_EQ(again.element(20, 25).TopIndex, 5);
}

TEST_F(OptionDialogs, DamagedStateFilesLeaveTheBuiltValues) {
  const int32_t d = di_gamesettings[4];
  // Gives the dialog a value that differs from the built one, so a reader that resets everything
  // on failure would be noticed as well.
  model.setchecked(d, 41, 1);
  const std::string good = dcotext(model, d);
  const std::string before = dcotext(model, d);
  // The first text is a real state cut in half, so its beginning can be read. It must still leave
  // no trace: a state file is taken over completely or not at all. The three texts run on the same
  // model, and each starts from the unchanged state.
  for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("*|garbage|>|x|y|"),
                                 std::string("\x01\x02\x03 not a state file")}) {
    EXPECT_ANY_THROW(readdco(model, d, bad, 0));
    EXPECT_EQ(dcotext(model, d), before);
  }
}

TEST_F(OptionDialogs, GameSelectionAndNameReset) {
  std::string names[19], codes[19], files[19];
  TOptionHost& host = optionhost();
  host.setgamenames = [&](uint8_t g, const std::string& n, const std::string& c, const std::string& f) {
    names[g] = n;
    codes[g] = c;
    files[g] = f;
  };
  // Falls back to the built-in name while no name has been set, so a game that was not yet
  // selected still has a caption.
  host.displayname = [&](uint8_t g) { return names[g].empty() ? optionbuild::gamename(g) : names[g]; };
  // 9 is neither of the two expected values, so a selectvariant that is never called cannot pass
  // as 0 or 1.
  uint8_t pot = 9, split = 9;
  host.selectvariant = [&](uint8_t g, int32_t v) {
    EXPECT_EQ(g, controller::gtPoker);
    pot = v == 1;
    split = v == 2;
  };
  int32_t opened = 0;
  host.opendialog = [&](int32_t d) { opened = d; };
  host.fragment = [](const std::string& key) { return key == "f_romme_name" ? "Dezod" : "Blackjack"; };
  // The variants are told apart by their distance from the game's button: with 9 here, element 10
  // selects variant 1 (pot limit) and 11 variant 2 (split limit), while 0 selects the plain game.
  mainmenubuttons[controller::gtPoker] = 9;
  di_gamemenue = 12;
  // A stand-in "Game Menü" with its title and the two name labels 7 and 8.
  model.setcreatein(12);
  for (int32_t e = 1; e <= 8; ++e) model.addelement(ekLabel, 0, 0, "x");
  // Created only when there is none yet, so an object that already exists is kept.
  if (!cg) cg = new controller::TCG();

  struct TVariant {
    int32_t element;
    const char *name, *code, *file;
    uint8_t pot, split;
  } variants[] = {{11, "Split Limit Poker", "slpoker", "slp", 0, 1},
                  {10, "Pot Limit Poker", "plpoker", "plp", 1, 0},
                  {0, "No Limit Poker", "nlpoker", "nlp", 0, 0}};
  // The plain game comes last on purpose: it has to replace the names and clear the flags left by
  // the two variants before it.
  for (const TVariant& v : variants) {
    selectgame(controller::gtPoker, v.element);
    EXPECT_EQ(names[8], v.name);
    EXPECT_EQ(codes[8], v.code);
    EXPECT_EQ(files[8], v.file);
    EXPECT_EQ(pot, v.pot);
    EXPECT_EQ(split, v.split);
    EXPECT_EQ(model.gettext(di_gamesettings[8], 1), v.name);
    EXPECT_EQ(model.gettext(12, 8), "Texas Hold`em Poker");
    EXPECT_EQ(opened, 12);
  }
  EXPECT_EQ(cg->gametype, controller::gtPoker);
  EXPECT_EQ(gametypecopy, controller::gtPoker);
  selectgame(controller::gtGinRummy);
  EXPECT_EQ(model.gettext(12, 1), "Gin Rummy");
  // Poker filled this label just before, so choosing a game without a second line has to empty it.
  EXPECT_EQ(model.gettext(12, 8), "");
  EXPECT_FLOAT_EQ(model.element(12, 1).textscale, 2.1f);

  // Gin Rummy runs as Dezod with its flag: after the game the start code and the names are back.
  cg->gametype = controller::gtRomme;
  cg->gs.romme.setisgin(1);
  resetGameNames();
  EXPECT_EQ(cg->gametype, controller::gtGinRummy);
  EXPECT_EQ(gametypecopy, controller::gtGinRummy);
  EXPECT_EQ(names[3], "Dezod");
  EXPECT_EQ(codes[3], "rummy");
  EXPECT_EQ(files[7], "snp");
  EXPECT_EQ(codes[9], "blackjack");
  // Cleared before the cases below, the last of which expects the base game to stay as it is. With
  // the flag still set it would come back as Gin Rummy.
  cg->gs.romme.setisgin(0);
  // So do Sechsundsechzig and 17 und 4; a base game without its flag keeps its own.
  for (auto [base, variant, set] :
       {std::tuple{controller::gtSchnapsen, controller::gtSechsundsechzig, +[] { cg->gs.schnapsen.setis66(1); }},
        std::tuple{controller::gtBlackjack, controller::gt17und4, +[] { cg->gs.blackjack.setis17und4(1); }},
        std::tuple{controller::gtRomme, controller::gtRomme, +[] {}}}) {
    // Flags set by earlier cases are not cleared between the rounds, so the result has to follow
    // the flag of the game in gametype and not that of another game.
    cg->gametype = base;
    gametypecopy = base;
    set();
    resetGameNames();
    EXPECT_EQ(cg->gametype, variant);
    EXPECT_EQ(gametypecopy, variant);
  }
  cg->gs.schnapsen.setis66(0);
  cg->gs.blackjack.setis17und4(0);
  // The tables are global and outlive the fixture, so the two numbers set for this test are put
  // back to 0.
  mainmenubuttons[controller::gtPoker] = 0;
  di_gamemenue = 0;
}

TEST_F(OptionDialogs, InstalledStateFilesFitTheDialogs) {
  const std::string folder = std::string(DEZOD_DATA_DIR) + "/settings/";
  // The four dialogs that belong to no single game entry, followed by those of the 18 games, 22
  // state files in all.
  std::vector<int32_t> dialogs{16, 17, 18, 67};
  for (uint8_t g = 0; g < 18; ++g) dialogs.push_back(di_gamesettings[g]);
  for (int32_t d : dialogs) {
    const auto text = platform::readfile(folder + "di_" + std::to_string(d) + ".dco");
    // Stops here if the file is missing, because the next line dereferences the optional.
    ASSERT_TRUE(text.has_value()) << d;
    EXPECT_NO_THROW(readdco(model, d, *text, 0)) << d;
  }
  EXPECT_EQ(el(20, 25).TopIndex, 6) << "Mau Mau: 10 rounds";
  EXPECT_EQ(el(20, 30).TopIndex, 7) << "to 500 points";
  EXPECT_EQ(el(20, 29).checked, 1);
  EXPECT_EQ(el(35, 40).checked, 1) << "Canasta: teams of two with four players";
  EXPECT_EQ(el(35, 70).TopIndex, 3);
  EXPECT_EQ(el(36, i_schwierigkeit[5]).TopIndex, 2) << "Normal";
  EXPECT_EQ(el(19, 9).checked, 1) << "Skat: 36 games";
  EXPECT_EQ(el(67, 2).visible, 0) << "the rules dialog keeps its start button hidden";
  EXPECT_EQ(el(67, 20).checked, el(36, 20).checked);
  // Rows 8 to 11 are one single choice, so with 9 ticked the other three must be off after
  // reading.
  for (int32_t e : {8, 10, 11}) EXPECT_EQ(el(19, e).checked, 0) << e;

  // The presets of a rules page change that page only.
  const auto def2 = platform::readfile(folder + "di_36_def2.dco");
  ASSERT_TRUE(def2.has_value());
  // One row on each rules page is cleared first, so the preset for page 3 can only show its effect
  // on row 22. Row 20 would reveal it if the other page were touched.
  model.setchecked(36, 20, 0); // page 2
  model.setchecked(36, 22, 0); // page 3
  // The last argument limits reading to that page; the calls above pass 0 and take in the whole
  // dialog.
  readdco(model, 36, *def2, 3);
  EXPECT_EQ(el(36, 20).checked, 0);
  EXPECT_EQ(el(36, 22).checked, 1);
}

TEST(DokoRules, FirstDealerOfANetworkTable) {
  // The dealer is the sum modulo 4 plus 1: 70 leaves 2 and gives 3, 1876 leaves 0 and gives 1, and
  // 456 + 1870 + 63 = 2389 leaves 1 and gives 2. An empty seat adds seven times its seat number,
  // so four of them give 7 + 14 + 21 + 28 = 70. For "Abc" in seat 1, 130 is 2 times 65 for the
  // first letter and 1683 is 17 times 99 for the third. A taken seat with an empty name adds 0.
  struct TCase {
    std::array<TRuleSeat, 4> seats;
    int32_t dealer;
  } cases[] = {
      {{}, 3},                                                  // four empty seats: s = 70
      {{TRuleSeat{1, "Abc"}, TRuleSeat{}, TRuleSeat{}, TRuleSeat{}}, 1}, // 130 + 1683 + 63 = 1876
      {{TRuleSeat{1, "Ab"}, TRuleSeat{2, "X"}, TRuleSeat{1, ""}, TRuleSeat{}}, 3}, // 130 + 352 + 0 + 28 = 510
      {{TRuleSeat{1, "\xe4nne"}, TRuleSeat{}, TRuleSeat{}, TRuleSeat{}}, 2}, // 456 + 1870 + 63: codes count unsigned
  };
  for (const TCase& c : cases) EXPECT_EQ(doko_neuRegelRnd(c.seats), c.dealer);
}

// The program itself: its start-up builds the option dialogs under the numbers of the table, reads
// their installed states and fixes the rows this edition never offers.
class OptionDialogsInTheProgram : public testsupport::ShellFormTest {};

TEST_F(OptionDialogsInTheProgram, StartUpBuildsAndFillsThem) {
  // Must run before anything is read: the number tables and the form's dialogs are filled during
  // start-up.
  start();
  for (const TGameRow& r : gamerows) {
    EXPECT_EQ(di_gamesettings[r.game], r.dialog) << int(r.game);
    EXPECT_EQ(form->dialog(r.dialog).count, r.count) << int(r.game);
    EXPECT_EQ(form->dialog(r.dialog).name, gamenames[r.game]) << int(r.game);
  }
  EXPECT_EQ(di_dokoregeln, 67);
  EXPECT_EQ(form->element(20, 25).TopIndex, 6) << "Mau Mau from its installed state";
  // The fixed entry has to be what remains at the end of start-up, whatever the installed state
  // holds for this row.
  EXPECT_EQ(form->element(20, 55).TopIndex, 13);
  EXPECT_EQ(form->element(20, 69).page, 3);
  EXPECT_EQ(form->element(di_gamesettings[14], i_geschlecht[14]).page, 1);
  EXPECT_EQ(form->element(di_gamesettings[3], i_geschlecht[3]).page, -1);
}
