// "Spielschule": the script and its reader, the Dezod tutorial walked whole on the program's form
// (forward and back at every stop), its chapter menu, and what a damaged script or step does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "cardtable/layout.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "controller/gameend.h"
#include "controller/central.h"
#include "controller/tutorial.h"
#include "framework/achtung.h"
#include "framework/ui.h"
#include "platform/files.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/platefill.h"
#include "shell/tutorialmenu.h"
#include "shellform.h"

using namespace controller;

namespace {

// ---- the script ----

TEST(TutorialScript, SectionsCommentsAndEveryLineEndReadAlike) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    const std::string e = eol;
    const std::string text = "/ a comment" + e + "2#Erste Zeile" + e + "zweite|Zeile# / trailing" + e + "37#0010-0200#" + e +
                             "1#2500#" + e + "5#k03#" + e;
    TTutScript s;
    TTutFault fault;
    ASSERT_TRUE(tutparse(text, s, fault)) << fault.key;
    ASSERT_EQ(s.count, 4);
    EXPECT_EQ(s.sections[1].kind, tkExplain);
    EXPECT_EQ(s.sections[1].text, "Erste Zeile\rzweiteZeile") << "one CR per line break, | left out";
    EXPECT_EQ(s.sections[2].kind, tkAction);
    EXPECT_EQ(s.sections[2].sub1, 7);
    EXPECT_EQ(s.sections[2].sub2, TUTNOSUB);
    EXPECT_EQ(s.sections[3].text, "2500");
    EXPECT_EQ(s.sections[4].text, "k03");
  }
}

TEST(TutorialScript, OutOfRangeHeadersAndTooManySectionsAreRefusedNamingTheSection) {
  struct {
    std::string text;
    int32_t section;
    std::string key, arg;
  } const cases[] = {
      {"2#a#3x#b#", 2, "f_tut_unternummer", "x"},
      {"2#a#30#b#", 2, "f_tut_unternummer", "0"},
      {"2#a#9123#b#", 2, "f_tut_unternummern", ""},
      {"2#a#98#b#", 2, "f_tut_fremdeunternummer", "9"},
      {"#a#", 1, "f_tut_keineart", ""},
      {"", 0, "f_tut_keinabschnitt", ""},
  };
  for (const auto& c : cases) {
    TTutScript s;
    TTutFault fault;
    EXPECT_FALSE(tutparse(c.text, s, fault)) << c.text;
    EXPECT_EQ(fault.section, c.section) << c.text;
    EXPECT_EQ(fault.key, c.key) << c.text;
    EXPECT_EQ(fault.arg, c.arg) << c.text;
  }
  std::string many;
  for (int i = 0; i < TUTMAXSECTIONS; ++i) many += "2#x#";
  TTutScript s;
  TTutFault fault;
  EXPECT_FALSE(tutparse(many, s, fault));
  EXPECT_EQ(fault.key, "f_tut_zuvieleabschnitte");
}

TEST(TutorialScript, FindCutsTextsAndPlaceholdersFillIn) {
  TTutFault fault;
  ASSERT_TRUE(tutparse("2#I. Anfang %nText#2#II. Weiter%#2#Ohne#", tutorial.script, fault));
  EXPECT_EQ(tutfind("I."), 1);
  EXPECT_EQ(tutfind("II."), 2);
  EXPECT_EQ(tutfind(""), 1) << "section 0 is never found";
  EXPECT_EQ(tutfind("V."), 0);
  EXPECT_EQ(tutgettext("I."), "I. Anfang");
  EXPECT_EQ(tutgettext("II."), "II. Weite");
  EXPECT_EQ(tutgettext("IV."), "");
  const TTutSection s;
  EXPECT_EQ(tutexpand("a%n b%nc 100%", s), "a\rb\rc 100%");
}

// ---- the whole tutorial on the program's form ----

class TutorialWalk : public testsupport::ShellFormTest {
protected:
  static constexpr uint32_t FRAMEMS = 20;
  static constexpr int32_t BUDGET = 20000;
  static constexpr int32_t PANELLINES = 5; // lines above the panel's buttons

  void SetUp() override {
    ShellFormTest::SetUp();
    framework::clearachtung();
    framework::recordachtung(true);
    start("", false);
    form->answerhook = [this](const std::string& text, const std::string&, int32_t) {
      messages.push_back(text);
      return 1;
    };
  }
  void TearDown() override {
    framework::recordachtung(false);
    ShellFormTest::TearDown();
  }
  void frame() {
    form->doframe(0);
    platform::advanceclock(FRAMEMS);
  }
  bool buttonsshown() const {
    return form->dialog(shell::di_tutorialpanel).visible &&
           form->element(shell::di_tutorialpanel, TUTPANELWEITER).visible;
  }
  // Frames until the panel offers "Weiter" (or the tutorial ends); false when it never does.
  bool tostop() {
    for (int32_t i = 0; i < BUDGET; ++i) {
      if (!tutorialrunning()) return true;
      if (buttonsshown() && cardtable::movecount == 0) return true;
      frame();
    }
    return false;
  }
  void press(int32_t element) {
    form->elementclick(shell::di_tutorialpanel, element);
    frame();
  }
  // What the table shows of the game: the hands, the piles and the meld area by their cards.
  static std::string table() {
    std::string t;
    for (int32_t s : {1, 2, 11, 12, 13}) {
      t += std::to_string(s) + ":";
      for (int32_t i = 1; i <= cardtable::spieler[s].anz; ++i)
        t += std::to_string(cardtable::spieler[s].k[i].code.f) + "/" + std::to_string(cardtable::spieler[s].k[i].code.t) + " ";
    }
    return t;
  }
  std::string paneltext() { return form->gettext(shell::di_tutorialpanel, TUTPANELTEXT); }
  // "Weiter" at each stop until the tutorial holds at section n.
  void walkto(int32_t n) {
    for (int32_t i = 0; i < 100 && tutorial.current != n && tutorialrunning(); ++i) {
      press(TUTPANELWEITER);
      ASSERT_TRUE(tostop());
    }
    ASSERT_EQ(tutorial.current, n);
  }
  void startchapter(int32_t chapter) {
    form->elementclick(shell::di_gamemenue, 6); // "Extras"
    form->elementclick(shell::di_extras, 3);     // "Spielschule"
    ASSERT_TRUE(form->dialog(shell::di_tutorial).visible);
    form->elementclick(shell::di_tutorial, shell::TUT_CHAPTER1 + chapter - 1);
  }

  std::vector<std::string> messages;
};

TEST_F(TutorialWalk, EveryChapterRunsForwardAndBackAtEveryStepWithEveryPreparedGame) {
  form->opendialog(shell::di_gamemenue);
  startchapter(1);
  ASSERT_TRUE(tutorialrunning());
  const int32_t width = form->element(shell::di_tutorialpanel, TUTPANELTEXT).width;
  std::vector<int32_t> stops;
  int32_t previous = -1;
  std::string previoustable;
  while (tutorialrunning()) {
    ASSERT_TRUE(tostop()) << "the tutorial holds nowhere after section " << tutorial.current;
    if (!tutorialrunning()) break;
    const int32_t here = tutorial.current;
    const std::string text = paneltext(), now = table();
    EXPECT_LE(int32_t(framework::wraplabel(text, width).size()), PANELLINES) << "section " << here << ": " << text;
    stops.push_back(here);
    // Back: the explanation before shows again on its table; forward again: here as it was.
    if (previous > 0) {
      press(TUTPANELZURUECK);
      ASSERT_TRUE(tostop()) << "going back from section " << here;
      EXPECT_EQ(tutorial.current, previous) << "back from section " << here;
      EXPECT_EQ(table(), previoustable) << "back from section " << here;
      for (int32_t i = 0; i < BUDGET && tutorial.current != here; ++i) {
        press(TUTPANELWEITER);
        ASSERT_TRUE(tostop()) << "forward again to section " << here;
      }
      EXPECT_EQ(tutorial.current, here);
      EXPECT_EQ(table(), now) << "forward again to section " << here;
      EXPECT_EQ(paneltext(), text);
    }
    previous = here;
    previoustable = now;
    press(TUTPANELWEITER);
  }
  EXPECT_GE(stops.size(), 30u);
  EXPECT_TRUE(form->dialog(shell::di_tutorial).visible) << "the lessons' menu comes back at the end";
  for (const std::string& m : messages) ADD_FAILURE() << "message: " << m;
  for (const std::string& m : framework::achtungmessages()) ADD_FAILURE() << m;
}

TEST_F(TutorialWalk, TheMenuOffersTheFourChaptersAndEachStartsAtItsCover) {
  const char* const prefixes[] = {"I.", "II.", "III.", "IV."};
  for (int32_t chapter = 1; chapter <= 4; ++chapter) {
    form->opendialog(shell::di_gamemenue);
    startchapter(chapter);
    EXPECT_EQ(tutorial.chaptercount, 4);
    EXPECT_FALSE(form->element(shell::di_tutorial, shell::TUT_CHAPTER1 + 4).visible) << "no fifth chapter";
    ASSERT_TRUE(tostop());
    const std::string text = paneltext();
    EXPECT_NE(text.find(std::string(prefixes[chapter - 1]) + " "), std::string::npos) << chapter << ": " << text;
    EXPECT_EQ(form->gettext(shell::di_spielmenue, 3), form->getfragment("f_tutbeenden"));
    // The first explanation after the cover is read aloud: its segment of the narration file.
    press(TUTPANELWEITER);
    ASSERT_TRUE(tostop());
    EXPECT_TRUE(tutorialnarrates());
    EXPECT_LE(0, tutorial.narrationstart);
    EXPECT_LT(tutorial.narrationstart, tutorial.narrationend);
    EXPECT_LE(tutorial.narrationend, 1000);
    // "Spielschule beenden" leads back to the lessons.
    form->elementclick(shell::di_spielmenue, 3);
    EXPECT_FALSE(tutorialrunning());
    EXPECT_FALSE(tutorialnarrates());
    EXPECT_TRUE(form->dialog(shell::di_tutorial).visible);
    EXPECT_EQ(form->gettext(shell::di_spielmenue, 3), form->getfragment("f_spielbeenden"));
    form->closedialog(shell::di_tutorial);
    form->closedialog(shell::di_extras);
  }
  for (const std::string& m : messages) ADD_FAILURE() << "message: " << m;
}

// A script the user broke is told by its file's name and the installed one plays; a step that
// cannot happen is told by its section, and the tutorial ends cleanly; a missing prepared game for
// going back is told and the explanation shows again on the table as it stands.
TEST_F(TutorialWalk, ADamagedScriptOrStepIsToldAndTheProgramGoesOn) {
  const std::string userscript = shell::appdatadir() + "/rummyt.txt";
  ASSERT_TRUE(platform::writefileatomic(userscript, "2#I. Kaputt#3x#y#"));
  form->opendialog(shell::di_gamemenue);
  startchapter(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(userscript), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("Abschnitt 2"), std::string::npos) << messages[0];
  EXPECT_EQ(tutorial.file, shell::installdir() + "/data/help/rummyt.txt");
  ASSERT_TRUE(tostop());
  messages.clear();
  std::filesystem::remove(userscript); // the next menu copies the installed one

  // A discard of a card the hand does not hold: the tutorial says where and ends.
  const int32_t move = tutfind("Zum Schluss werfen") + 2;
  ASSERT_EQ(tutorial.script.sections[size_t(move)].kind, tkMove);
  walkto(move - 1);
  tutorial.script.sections[size_t(move)].text = "k99";
  press(TUTPANELWEITER);
  for (int32_t i = 0; i < 200 && tutorialrunning(); ++i) frame();
  EXPECT_FALSE(tutorialrunning());
  ASSERT_EQ(messages.size(), 1u) << messages.back();
  EXPECT_NE(messages[0].find("Abschnitt " + std::to_string(move)), std::string::npos) << messages[0];
  messages.clear();

  // A wait for a state the game will not reach.
  form->closedialog(shell::di_tutorial);
  form->closedialog(shell::di_extras);
  form->opendialog(shell::di_gamemenue);
  startchapter(1);
  ASSERT_TRUE(tostop());
  const int32_t wait = tutfind("Jeder Zug beginnt") + 1;
  walkto(wait - 3); // the stop after the welcome
  tutorial.script.sections[size_t(wait)].text = "a2";
  press(TUTPANELWEITER);
  for (int32_t i = 0; i < 500 && tutorialrunning(); ++i) frame();
  EXPECT_FALSE(tutorialrunning());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Abschnitt " + std::to_string(wait)), std::string::npos) << messages[0];
  messages.clear();

  // Going back without the prepared game.
  form->closedialog(shell::di_tutorial);
  form->closedialog(shell::di_extras);
  form->opendialog(shell::di_gamemenue);
  startchapter(2);
  ASSERT_TRUE(tostop());
  press(TUTPANELWEITER);
  ASSERT_TRUE(tostop());
  const int32_t explanation = tutfind("Ausgelegt werden");
  // The help folder as installed, without that explanation's prepared game.
  const std::string help = user.path() + "/help";
  std::filesystem::create_directories(help);
  for (const auto& f : std::filesystem::directory_iterator(shell::installdir() + "/data/help"))
    std::filesystem::copy_file(f.path(), help + "/" + f.path().filename().string());
  const std::string prepared = help + "/tut" + std::to_string(explanation);
  std::filesystem::remove(prepared + ".rum");
  for (int32_t n : {explanation - 1, explanation + 1})
    ASSERT_FALSE(platform::fileexists(help + "/tut" + std::to_string(n) + ".rum"));
  const auto installed = tutorialhost().helpfolder;
  tutorialhost().helpfolder = [help] { return help; };
  press(TUTPANELWEITER);
  ASSERT_TRUE(tostop());
  press(TUTPANELZURUECK);
  ASSERT_TRUE(tostop());
  tutorialhost().helpfolder = installed;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Error: File " + prepared + ".rum is missing.");
  EXPECT_TRUE(tutorialrunning());
  EXPECT_EQ(tutorial.current, explanation + 1) << "the explanation shows again";
  for (const std::string& m : framework::achtungmessages()) ADD_FAILURE() << m;
}

// An explanation that names a seat shows that seat's marker (its tag fades in) until the next
// explanation; the end of a game hides the markers.
TEST_F(TutorialWalk, TheSeatAnExplanationPointsAtShowsItsMarkerUntilTheNextOne) {
  const auto marker = [this](int32_t seat) {
    return form->element(shell::di_ipanel, shell::ipanelseat[seat]);
  };
  form->opendialog(shell::di_gamemenue);
  startchapter(1);
  ASSERT_TRUE(tostop());
  const int32_t pointing = tutfind("Jetzt ist Ihr Gegner");
  ASSERT_EQ(tutorial.script.sections[size_t(pointing)].sub1, 2);
  walkto(pointing + 1); // the wait for the opponent's turn after it
  for (int32_t i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(marker(2).visible);
  EXPECT_GT(marker(2).fade.alpha, 0.5f) << "the marker fades in";
  EXPECT_FALSE(marker(1).visible);
  EXPECT_EQ(tutpointedseat(), 2);

  // The end of a game hides it; while the tutorial still points there it comes back.
  cg->gameend(TGameResult{}, false);
  EXPECT_FALSE(marker(2).visible);
  frame();
  EXPECT_TRUE(marker(2).visible);

  const int32_t next = pointing + 1 + int32_t(std::distance(
      tutorial.script.sections.begin() + pointing + 1,
      std::find_if(tutorial.script.sections.begin() + pointing + 1, tutorial.script.sections.end(),
                   [](const TTutSection& s) { return s.kind == tkExplain; })));
  tutorial.current = next - 1;
  tutnext();
  for (int32_t i = 0; i < 30; ++i) frame();
  EXPECT_EQ(tutpointedseat(), 0);
  EXPECT_FALSE(marker(2).visible) << "section " << tutorial.current;
  for (const std::string& m : framework::achtungmessages()) ADD_FAILURE() << m;
}

// A show-cards section lays its cards out on the own hand's stack before the camera, in rows by
// their number, lit up, and they stay there when the table is laid out again.
TEST_F(TutorialWalk, ShownCardsLieInTheirRowsAndStayThereWhenTheTableIsLaidOutAgain) {
  struct TPlace {
    int32_t card;
    float x, y, z, b;
  };
  struct {
    int32_t count;
    float x, step;
    std::vector<TPlace> places;
  } const cases[] = {
      {3, 120, 180, {{1, 180, -100, 200, 0}, {3, 540, -100, 200, 0}}},
      {10, -200, 120, {{1, 120, -100, -250, 10}, {10, 1200, -100, 200, 10}}},
      {12, 0, 175, {{1, -90, -180, -620, 20}, {9, -90, -100, -220, 20}, {12, 435, -100, -220, 20}}},
      {16, 0, 175, {{1, 290, -200, -820, 0}, {16, 815, 100, 380, 0}}},
      {20, 160, 110, {{1, -90, -180, -620, 20}, {20, 240, -20, 180, 20}}},
  };
  form->opendialog(shell::di_gamemenue);
  startchapter(1);
  ASSERT_TRUE(tostop());
  const int32_t at = tutorial.current;
  for (const auto& c : cases) {
    std::string cards;
    for (int32_t i = 0; i < c.count; ++i) cards += std::to_string(1 + i % 4) + (i / 4 + 2 < 10 ? "0" : "") + std::to_string(i / 4 + 2);
    tutorial.script.sections[size_t(at + 1)] = TTutSection{tkShow, 9, TUTNOSUB, cards};
    tutorial.script.sections[size_t(at + 2)] = TTutSection{tkChapterEnd, TUTNOSUB, TUTNOSUB, ""};
    tutorial.current = at;
    tutnext();
    for (int32_t i = 0; i < 5; ++i) frame();
    ASSERT_EQ(cg->gs.phase, cardtable::TUTORIALSHOWPHASE);
    const cardtable::TSpieler& hand = cardtable::spieler[1];
    ASSERT_EQ(hand.anz, c.count);
    for (int32_t s : {2, 3, 4, 5, 6, 11}) EXPECT_EQ(cardtable::spieler[s].anz, 0) << c.count << " cards, stack " << s;
    EXPECT_EQ(hand.k[1].code.f, 1);
    EXPECT_EQ(hand.k[1].code.t, 2);
    for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(form->element(shell::di_ipanel, shell::ipanelseat[n]).image, 0);
    const auto check = [&](const char* when) {
      EXPECT_FLOAT_EQ(hand.base.x, c.x) << c.count << " cards " << when;
      EXPECT_FLOAT_EQ(hand.base.y, 110);
      EXPECT_FLOAT_EQ(hand.base.z, -160);
      for (const TPlace& p : c.places) {
        const cardtable::TPlacement& q = hand.k[p.card].place.at;
        EXPECT_FLOAT_EQ(q.x, p.x) << c.count << " cards, card " << p.card << " " << when;
        EXPECT_FLOAT_EQ(q.y, p.y) << c.count << " cards, card " << p.card << " " << when;
        EXPECT_FLOAT_EQ(q.z, p.z) << c.count << " cards, card " << p.card << " " << when;
        EXPECT_FLOAT_EQ(q.a, -10);
        EXPECT_FLOAT_EQ(q.b, p.b) << c.count << " cards, card " << p.card << " " << when;
      }
    };
    check("shown");
    EXPECT_TRUE(cardtable::tutorialshowing());
    cardtable::tablelayout(false);
    check("after the table was laid out again");
  }
  for (const std::string& m : framework::achtungmessages()) ADD_FAILURE() << m;
}

} // namespace
