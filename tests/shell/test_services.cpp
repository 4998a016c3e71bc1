// The shell's small services: settings values and their cleaning, the counting address, the credits,
// the title fitting and the user-folder check of settings paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "shell/credits.h"
#include "shell/entry.h"
#include "support/formfixture.h"
#include "support/testsupport.h"

using namespace shell;

namespace {

// The settings file of the program, written in UTF-8 as a user would.
class Settings : public ::testing::Test {
protected:
  // The folder has to be there before a test calls write. With XDG_CONFIG_HOME unset, the path
  // would start at the root directory.
  void SetUp() override {
    folder = platform::getenvvar("XDG_CONFIG_HOME").value_or("") + "/vezozez";
    platform::forcedirectories(folder);
  }
  // The file is emptied rather than removed, so no value set by one test reaches the next.
  void TearDown() override { write(""); }
  // Each call replaces the whole file: a key from an earlier call is gone unless the new text
  // repeats it, which is why the counting test gives its host again each time.
  void write(const std::string& lines) { platform::writefileatomic(folder + "/kartenspiele272.ini", lines); }
  std::string folder;
};

// The blank cuts first and the characters are judged on what is left: "Anna Maria" becomes "Anna",
// while " Anna" is cut to nothing. A character outside the permitted set empties the value instead
// of being dropped from it, so "J.R." does not become "JR".
TEST(RegistryCleaning, KeepsOnlyAPlainName) {
  struct Case {
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"Anna Maria", "Anna"},        // cut at the first blank
      {" Anna", ""},                 // a leading blank leaves nothing
      {"Hans-Jürgen", "Hans-Jürgen"}, // hyphen and umlaut stay
      {"Straße_2", "Straße_2"},
      {"ÄÖÜäöü", "ÄÖÜäöü"},
      {"J.R.", ""},                  // a dot discards the whole value
      {"O'Neil", ""},
      {"José", ""},                  // accents other than the German umlauts
      {"abcdefghijklmnopqrstuvwxyzabcd", "abcdefghijklmnopqrstuv"}, // 30 letters: the first 22
      {"abcdefghijklmnopqrstu.", ""}, // 22 characters, the last one not allowed
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanregvalue(c.value), c.expected) << c.value;
}

TEST_F(Settings, ValuesAreReadCleaned) {
  // The escapes C3 BC are ü in UTF-8, as the file holds it. The expected literal holds ü as the
  // single byte FC, the same byte the Urlescape test expects, so the reader has to convert the
  // text as well as cut it at the blank.
  write("Username=Hans-J\xC3\xBCrgen M\xC3\xBCller\nComputername=box.local\n");
  EXPECT_EQ(readregvalue("Username", productnumber), "Hans-Jürgen");
  EXPECT_EQ(readregvalue("Computername", productnumber), ""); // a dot: nothing usable
}

// Partner "1" raises the id by 30000, from 50272 to 80272. "01" leaves it at 50272, so the value
// counts as text and not as a number.
TEST_F(Settings, CountingNeedsAHostAndEscapesItsValues) {
  write("Partner=1\n");
  EXPECT_EQ(counturl(50272), "") << "no host: no request";
  write("Counthost=count.example.org\nPartner=1\n");
  EXPECT_EQ(counturl(50272),
            "http://count.example.org/partner/index.php?ACTION=count&id=80272&noipcheck=1&caller=Partner1");
  write("Counthost=count.example.org\nPartner=01\n");
  EXPECT_NE(counturl(50272).find("id=50272&"), std::string::npos);
  // Unlike a user name, this value is not cut at its blank. Unescaped, its "&" would end the
  // caller parameter and begin another one.
  write("Counthost=count.example.org\nPartner=a&b=c d\n");
  EXPECT_NE(counturl(50272).find("&caller=Partnera%26b%3Dc%20d"), std::string::npos) << counturl(50272);
  write("Counthost=evil.org/x?y=\nPartner=1\n");
  EXPECT_EQ(counturl(50272), "") << "a host that is not a host name";
}

TEST(Urlescape, LeavesOnlyUnreservedCharacters) {
  EXPECT_EQ(urlescape("Az09-_.~"), "Az09-_.~");
  // The ü gives one escape, %FC, because the text is escaped byte by byte from a single-byte
  // character set; in UTF-8 it would give two.
  EXPECT_EQ(urlescape("a b/&?=ü"), "a%20b%2F%26%3F%3D%FC");
}

TEST(Credits, HaveTheirFixedLines) {
  const char* const* lines = creditlines();
  EXPECT_STREQ(lines[0], "");
  EXPECT_STREQ(lines[1], "CREDITS");
  EXPECT_STREQ(lines[11], "Verwendung der Kartenbilder mit der Genehmigung ");
  // The cast is needed where char is signed: byte 169 would otherwise compare as -87.
  EXPECT_EQ(static_cast<unsigned char>(lines[13][0]), 169u); // the copyright sign, one byte
  // Together with the check after the loop this fixes the blank tail at exactly 29 lines: the line
  // before it must hold text.
  for (int i = CREDITLINES - 29; i < CREDITLINES; ++i) EXPECT_STREQ(lines[i], "") << i;
  EXPECT_STRNE(lines[CREDITLINES - 30], "");
}

TEST(UserFolder, SettingsPathsStayInTheUsersSpace) {
  const std::string home = platform::getenvvar("HOME").value_or("/root");
  struct Case {
    std::string path;
    bool expected;
  };
  // "/tmpfoo" shows that a permitted folder must match up to a separator, not just as a prefix.
  // ".." is refused as a whole path component, while a name that merely begins with two dots, such
  // as "..hidden", passes.
  const Case cases[] = {
      {home + "/cache", true},  {"/tmp/dezod", true},         {appdatadir() + "/tex", true},
      {"", false},              {"relative/cache", false},    {"/etc", false},
      {"/usr/share/x", false},  {home + "/../etc", false},    {"/tmp/../etc", false},
      {"/tmpfoo", false},       {home + "/a\nb", false},      {home + "/..hidden", true},
  };
  for (const Case& c : cases) EXPECT_EQ(isuserfolder(c.path), c.expected) << c.path;
}

// The title fitting on real dialogs measured with the UI font.
class Titles : public testsupport::FormFixture {
protected:
  // A dialog of layout x, y, width and height with a title of scale 1.8.
  int32_t make(const std::string& title, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The title becomes element 1 of the new dialog, which is where scale() reads it.
    const int32_t d = form->newdialog(x, y, w, h, 0, title, 1, 0, "", 1.8f);
    form->dialog(d).basex = x;
    form->dialog(d).basewidth = w;
    return d;
  }
  float scale(int32_t d) { return form->element(d, 1).textscale; }
};

TEST_F(Titles, StandardDialogsGetFittedTitles) {
  const int32_t narrow = make("Ok", 255, 96, 300, 369);
  const int32_t wide = make("Eine sehr lange Überschrift", 255, 96, 300, 369);
  // Its centre is the same as that of the fitted dialogs, 240 + 165 = 255 + 150 = 405, so only the
  // size sets it apart.
  const int32_t edge = make("Ok", 255 - 15, 96, 330, 369); // layout width 30 off: not fitted
  const int32_t big = make("Große Liste", 85, 52, 640, 435);
  const int32_t net = make("Netzwerkspiel", 0, 0, 200, 100);
  // Taken before the call because fitting changes the elements in place.
  const float edgebefore = scale(edge), bigbefore = scale(big);
  fitdialogtitles(*form, net);

  EXPECT_FLOAT_EQ(scale(narrow), 2.1f);
  EXPECT_EQ(form->element(narrow, 1).y, 12);
  const float w = form->textwidth("Eine sehr lange Überschrift", false);
  EXPECT_LE(w * scale(wide), 13.0f);
  // One step of 0.01 more must overflow the width of 13, so a scale that is merely small enough
  // does not pass.
  EXPECT_GT(w * (scale(wide) + 0.01f), 13.0f) << "the largest scale that fits";
  EXPECT_FLOAT_EQ(scale(edge), edgebefore);
  EXPECT_FLOAT_EQ(scale(big), bigbefore);
  EXPECT_EQ(form->element(big, 1).y, 15);
  EXPECT_FLOAT_EQ(scale(net), 1.7f);
}

TEST_F(Titles, LastEnlargementOfHelpGameListAndLobby) {
  const auto withelements = [&](const std::string& title, int32_t x, int32_t w, int32_t h, int32_t count) {
    // addelementex takes no dialog number and adds to the dialog made last, so each dialog must
    // get its elements before the next one is made. The title already counts as one of them.
    const int32_t d = make(title, x, 50, w, h);
    while (form->dialog(d).count < count) form->addelementex(framework::ekButton, 10, 40, "x", 50, 20, 0, 1.0f);
    return d;
  };
  form->di_hilfe = withelements("Hilfe", 80, 640, 550, 24);
  form->di_internetspiel = withelements("Internetspiel", 80, 640, 460, 10);
  const int32_t liste = make("Spielliste", 80, 50, 700, 500);
  const int32_t upper = form->addelementex(framework::ekLongList, 35, 100, "Spielliste", 650, 225, 1, 1.0f);
  const int32_t lower = form->addelementex(framework::ekLongList, 35, 345, "Spielliste", 650, 70, 1, 1.0f);
  const TEnlargeTargets t = spiellistetargets(*form, liste);
  EXPECT_EQ(t.listeoben, upper);
  EXPECT_EQ(t.listeunten, lower);
  const int16_t helpbutton = form->element(form->di_hilfe, 2).y;
  const int32_t net9 = form->element(form->di_internetspiel, 9).basex, net9w = form->element(form->di_internetspiel, 9).width;
  const int16_t lowery = form->element(liste, lower).y, upperx = form->element(liste, upper).x;
  enlargedialogs(*form, t, 3);

  EXPECT_EQ(form->dialog(form->di_hilfe).height, 650);
  EXPECT_FLOAT_EQ(form->dialog(form->di_hilfe).colour.r, 77);
  EXPECT_EQ(form->element(form->di_hilfe, 2).y, helpbutton + 90);
  const framework::TTSRDialog& net = form->dialog(form->di_internetspiel);
  EXPECT_EQ(net.basewidth, 700);
  // The dialog grows by 60, from 640 to 700, and moves left by half of that, so its centre stays
  // at 400.
  EXPECT_EQ(net.basex, 80 - 30);
  EXPECT_EQ(form->element(form->di_internetspiel, 9).basex, net9 + 5);
  EXPECT_EQ(form->element(form->di_internetspiel, 9).width, net9w + 30);
  EXPECT_EQ(form->dialog(liste).basewidth, 725);
  EXPECT_EQ(form->element(liste, upper).x, upperx + 10);
  EXPECT_EQ(form->element(liste, lower).y, lowery) << "the lower list stays above the button";
}

TEST_F(Titles, CreditsFillTheList) {
  const int32_t d = form->newdialog(100, 100, 400, 400, 0, "Credits", 1, 0, "", 1.8f);
  const int32_t list = form->addelementex(framework::ekScroller, 10, 40, "", 380, 300, 0, 1.0f);
  fillcredits(*form, list, productnumber);
  EXPECT_EQ(form->element(d, list).stringcount, CREDITLINES);
  // The list counts its strings from 1 and the credits array from 0, so string 2 is lines[1]. The
  // "!" in front marks a centred line.
  EXPECT_EQ(form->getstring(d, list, 2), "!CREDITS") << "every line stands centred";
  EXPECT_EQ(form->getstring(d, list, 1), "") << "an empty line stays empty";
}

} // namespace
