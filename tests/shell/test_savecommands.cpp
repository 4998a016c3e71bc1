// "Speichern" and "Spiel laden" on the started form: names made fit for files, the lists of the
// current game's saves, their buttons, deleting, and a save loaded back through the dialogs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "controller/central.h"
#include "controller/savegame.h"
#include "games/rummy/rommedeal.h"
#include "platform/files.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/savecommands.h"
#include "tests/shell/shellform.h"

using namespace shell;

namespace {

constexpr int32_t LIST = 3, SAVE_NAME = 8, SAVE_OK = 9, SAVE_DELETE = 10, LOAD_OK = 7, LOAD_DELETE = 8;

class SaveCommands : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    ::setenv("USERPROFILE", profile.path().c_str(), 1);
    start();
    cg->gametype = controller::gtRomme;
    cg->playercount = 2;
    // A deal as a load accepts it: the seats' strengths and the rules' state in the game's region.
    for (int32_t p = 1; p <= 2; ++p) cg->gs.seatsettings[p][cardtable::TTableRec::STRENGTH] = 2;
    games::rommeStoreState(cg->gs.romme, games::TRommeState{});
    form->answerhook = [this](const std::string& text, const std::string&, int32_t) {
      shown.push_back(text);
      return 6;
    };
  }
  void TearDown() override {
    ::unsetenv("USERPROFILE");
    ShellFormTest::TearDown();
  }
  void touch(const std::string& name) { ASSERT_TRUE(platform::writefileatomic(savegamedir() + "/" + name, "x")); }
  void choose(int32_t d, const std::string& name) { form->element(d, LIST).caption = name; }
  std::vector<std::string> listed(int32_t d) {
    std::vector<std::string> names;
    for (int i = 1; i <= form->element(d, LIST).stringcount; ++i) names.push_back(form->getstring(d, LIST, i));
    return names;
  }

  testsupport::TempDir profile;
  std::vector<std::string> shown;
};

} // namespace

TEST(SaveNames, TypedNamesAreMadeFitForFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"Abend", "Abend"},         {"  Abend 2  ", "Abend 2"}, {"a/b", "ab"},     {"x:y*z?", "xyz"},
      {"\"<|>\\", ""},            {"", ""},                   {"   ", ""},       {".", ""},
      {"..", ""},                 {"Runde.3", "Runde.3"},     {"Tab\tEnde", "TabEnde"},
      {"Spiel \xE4\xF6\xFC", "Spiel \xE4\xF6\xFC"},
  };
  for (const auto& [typed, clean] : cases) EXPECT_EQ(cleansavename(typed), clean) << typed;
}

// Only the current game's saves, main files alone, in the order of a file list.
TEST_F(SaveCommands, ListsTheSavesOfTheCurrentGame) {
  for (const char* f : {"beta.rum", "Alpha.rum", "alpha2.rum", "skat.ska", "beta._rum", "beta.xrum", "half.rum.Q1w2e3"})
    touch(f);
  EXPECT_EQ(savednames(savegamedir(), "rum"), (std::vector<std::string>{"Alpha", "alpha2", "beta"}));
  showladen(*form, false);
  EXPECT_EQ(listed(di_spielladen), (std::vector<std::string>{"Alpha", "alpha2", "beta"}));
  EXPECT_FALSE(form->getenabled(di_spielladen, LOAD_OK)); // nothing chosen yet
  choose(di_spielladen, "beta");
  slrefresh(*form);
  EXPECT_TRUE(form->getenabled(di_spielladen, LOAD_OK));
  EXPECT_TRUE(form->getenabled(di_spielladen, LOAD_DELETE));
}

TEST_F(SaveCommands, EmptyFolderDisablesLoading) {
  showladen(*form, false);
  EXPECT_TRUE(listed(di_spielladen).empty());
  EXPECT_FALSE(form->getenabled(di_spielladen, LOAD_OK));
  EXPECT_FALSE(form->getenabled(di_spielladen, LOAD_DELETE));
}

// Deleting goes by the main file; missing side files are no failure; a name that leaves the folder
// deletes nothing.
TEST_F(SaveCommands, DeleteRemovesTheTriple) {
  touch("solo.rum");
  touch("solo.can");
  EXPECT_TRUE(candeletegame("solo"));
  EXPECT_FALSE(candeletegame("../solo"));
  EXPECT_FALSE(deletegame("../solo"));
  EXPECT_TRUE(deletegame("solo"));
  EXPECT_FALSE(platform::fileexists(savegamedir() + "/solo.rum"));
  EXPECT_TRUE(platform::fileexists(savegamedir() + "/solo.can"));
  EXPECT_FALSE(deletegame("solo"));
}

// A blank name is refused with a message; a typed name is saved, listed, loaded and deleted
// through the dialogs' own buttons.
TEST_F(SaveCommands, SaveListLoadAndDeleteThroughTheDialogs) {
  showspeichern(*form, false);
  form->settext(di_speichern, SAVE_NAME, 0, "   ");
  routedialogevent(*form, di_speichern, SAVE_OK);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(savednames(savegamedir(), "rum").empty());

  cg->gs.akspieler = 2;
  form->settext(di_speichern, SAVE_NAME, 0, "Abend/1");
  routedialogevent(*form, di_speichern, SAVE_OK);
  EXPECT_EQ(listed(di_speichern), std::vector<std::string>{"Abend1"});
  EXPECT_TRUE(form->getenabled(di_speichern, SAVE_DELETE));

  cg->gs.akspieler = 1;
  showladen(*form, false);
  choose(di_spielladen, "Abend1");
  routedialogevent(*form, di_spielladen, LOAD_OK);
  EXPECT_EQ(cg->gs.akspieler, 2);
  EXPECT_FALSE(form->dialog(di_spielladen).visible);

  showladen(*form, false);
  choose(di_spielladen, "Abend1");
  routedialogevent(*form, di_spielladen, LOAD_DELETE);
  EXPECT_TRUE(listed(di_spielladen).empty());
  EXPECT_FALSE(form->getenabled(di_spielladen, LOAD_OK));
}

// A click on the list below its saves chooses none: the typed name stays, and the list's heading
// never becomes a save's name. A click on a save takes its name.
TEST_F(SaveCommands, OnlyAChosenSaveGivesItsNameToTheNameField) {
  touch("Abend.rum");
  showspeichern(*form, false);
  form->settext(di_speichern, SAVE_NAME, 0, "Spiel");
  routedialogevent(*form, di_speichern, LIST);
  EXPECT_EQ(form->gettext(di_speichern, SAVE_NAME), "Spiel");
  choose(di_speichern, "Abend");
  routedialogevent(*form, di_speichern, LIST);
  EXPECT_EQ(form->gettext(di_speichern, SAVE_NAME), "Abend");
  EXPECT_TRUE(form->getenabled(di_speichern, SAVE_DELETE));
}

// The test save keeps the seat two before the one to act, both in the saves folder.
TEST_F(SaveCommands, TestSaveRotatesInTheSavesFolder) {
  cg->gs.akspieler = 1;
  dotestsave(*form, false);
  EXPECT_TRUE(platform::fileexists(savegamedir() + "/autosave1.rum"));
  cg->gs.akspieler = 2;
  dotestsave(*form, true);
  EXPECT_TRUE(platform::fileexists(savegamedir() + "/autosave2.rum"));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find(savegamedir() + "/autosave2.rum"), std::string::npos);
  cg->gs.akspieler = 3; // seat 1 is kept as the test save
  cg->playercount = 3;
  dotestsave(*form, false);
  EXPECT_TRUE(platform::fileexists(savegamedir() + "/test.rum"));
  EXPECT_FALSE(platform::fileexists(savegamedir() + "/autosave1.rum"));
}
