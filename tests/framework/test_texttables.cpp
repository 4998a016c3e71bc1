// The text tables: loading, the user copy, lookups with placeholders and the suit tokens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/tessera.h"
#include "framework/texttables.h"
#include "platform/files.h"
#include "shell/exceptions.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

// Gives each test a fresh table object. Its onfault handler stores the place and the text of a
// reported exception in faults, so a test can check both that a fault was reported and how many
// there were.
struct Tables : ::testing::Test {
  TTSRTextTables t;
  std::vector<std::string> faults;
  void SetUp() override {
    t.onfault = [this](const std::exception& e, const std::string& where) { faults.push_back(where + ": " + e.what()); };
  }
};

TEST_F(Tables, FieldsEndAtHashOrLineBreak) {
  struct Case {
    const char* data;
    int32_t count;
    bool fault;
  };
  // An entry is four fields: key, number, German and English text. The last two cases differ in
  // where reading stops. A cut second entry leaves the first one usable (count 1), while a bad
  // number in the first entry leaves nothing, not even the sound entry behind it (count 0).
  const Case cases[] = {
      {"a#1#Eins#One\r\nb#2#Zwei#Two", 2, false},       // no line break at the end
      {"a#1#Eins#One\r\nb#2#Zwei#Two\r\n", 2, false},   // a trailing line break ends quietly
      {"a#1#Eins#One#b#2#Zwei#Two", 2, false},          // entries need no lines of their own
      {"a#1#Eins\r\nOne\r\nb#\r\nZwei#Two\r\n", 2, false}, // CR ends a field like "#"
      {"a#1#Eins#One\r\nb#2#Zw", 1, true},              // cut short: the complete entries stay
      {"a#x#Eins#One\r\nb#2#Zwei#Two", 0, true},        // not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    faults.clear();
    // The same table is read again for each case, so the expected counts also show that a read
    // replaces the earlier entries instead of adding to them.
    t.readfragments(c.data);
    EXPECT_EQ(t.fragmentcount, c.count);
    EXPECT_EQ(!faults.empty(), c.fault);
    if (c.count >= 1) {
      EXPECT_EQ(t.getfragment("a", "", "", "", "", false), "Eins");
    }
  }
  t.readfragments("a#1#Eins\r\nOne\r\nb#\r\nZwei#Two\r\n");
  // In "b#" followed by a line break the number field is empty. That is stored as -1 and is no
  // fault, unlike the "x" above.
  EXPECT_EQ(t.fragments[1].number, -1);
}

TEST_F(Tables, CapacityAndLanguages) {
  std::string data;
  // One entry more than the table has slots, each with an empty number. The surplus entry is
  // dropped and reported once, and the last slot still holds its own text.
  for (int i = 0; i < FRAGMENTSLOTS + 1; ++i) data += "k" + std::to_string(i) + "##de" + std::to_string(i) + "#en\r\n";
  t.readfragments(data);
  EXPECT_EQ(t.fragmentcount, FRAGMENTSLOTS);
  ASSERT_EQ(faults.size(), 1u);
  const std::string last = std::to_string(FRAGMENTSLOTS - 1);
  EXPECT_EQ(t.getfragment("k" + last, "", "", "", "", false), "de" + last);
  EXPECT_EQ(t.getfragment("k" + std::to_string(FRAGMENTSLOTS), "", "", "", "", false), "");

  t.setlanguage("english", 2);
  t.readfragments("k#1#Deutsch#English\r\n" + std::string("x#2#") + std::string(40, 'd') + "#e\r\n");
  EXPECT_EQ(t.getfragment("k", "", "", "", "", false), "English");
  // The last argument set to true fetches the German text although English is the current
  // language.
  EXPECT_EQ(t.getfragment("k", "", "", "", "", true), "Deutsch");
  t.setlanguage("deutsch", 1);
  t.readfragments(std::string(40, 'K') + "#1#lang#long\r\n");
  // The 40 character key is stored cut to 32. The key asked for is not cut the same way, so the
  // full 40 characters find nothing.
  EXPECT_EQ(t.getfragment(std::string(32, 'K'), "", "", "", "", false), "lang");
  EXPECT_EQ(t.getfragment(std::string(40, 'K'), "", "", "", "", false), "");

  // The overflow above left one fault in the list, which would spoil the check for none below.
  faults.clear();
  // A message is kind, id, German title and text, then English title and text. The unknown kind
  // mb_fancy becomes mb_ok without a fault, and an empty id becomes -1.
  t.readmessages("mb_yesno#7#Frage %1#Soll %1 weg?#Question#Delete %1?\r\n"
                 "mb_fancy#8#T#Text#T#Text\r\nmb_ok##T#Text#T#Text\r\n");
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(t.getmessage(7).kind, mb_yesno);
  EXPECT_EQ(t.getmessage(7).title, "Frage %1");
  EXPECT_EQ(t.getmessage(8).kind, mb_ok);
  EXPECT_EQ(t.getmessage(-1).text, "Text");
  // No entry has the id 0, so the lookup answers with an empty message instead of failing.
  EXPECT_EQ(t.getmessage(0).id, 0);
  EXPECT_EQ(t.getmessage(0).text, "");
  std::string many;
  for (int i = 1; i <= MESSAGESLOTS + 1; ++i) many += "mb_ok#" + std::to_string(i) + "#T#x#T#x\r\n";
  t.readmessages(many);
  EXPECT_EQ(t.messagecount, MESSAGESLOTS);
  EXPECT_EQ(faults.size(), 1u);
}

TEST_F(Tables, PlaceholdersAreFilledFromTheTextOnly) {
  // The English field is empty in all three entries and is ended by the line break.
  t.readfragments("zwei##% gegen %#\r\neins##%#\r\nvoll##%%%%%#\r\n");
  EXPECT_EQ(t.getfragment("zwei", "A", "B", "C", "D", false), "A gegen B");
  // A "%" inside an argument (a player's name) is not filled by the next argument.
  EXPECT_EQ(t.getfragment("eins", "100 %", "X", "", "", false), "100 %");
  // Four arguments fill the first four signs, and the fifth "%" has nothing left to take, so it
  // stays in the text.
  EXPECT_EQ(t.getfragment("voll", "1", "2", "3", "4", false), "1234%");
  const std::string args[4] = {"Anna %2", "Bert", "", ""};
  // Messages use numbered placeholders, so %1 can appear twice. The "%2" that comes in with "Anna
  // %2" is not replaced by "Bert", because inserted text is not searched again.
  EXPECT_EQ(TTSRTextTables::fillmessage("%1 und %2, %1", args), "Anna %2 und Bert, %1");
  uint8_t silent = 1;
  // The table keeps the pointer and looks at the value on lookup. Changing the local variable is
  // therefore enough to switch texts off and on again.
  t.silent = &silent;
  EXPECT_EQ(t.getfragment("zwei", "A", "B", "", "", false), "");
  silent = 0;
  EXPECT_EQ(t.getfragment("zwei", "A", "B", "", "", false), "A gegen B");
}

TEST(Suits, TokensBecomeGlyphs) {
  // An "n" after the token is swallowed with it, but an "a" stays. Capitals do not match, and a
  // token may directly follow another. "\x15" and "a" are separate literals because "\x15a" would
  // be read as a single hex escape.
  const struct {
    const char* in;
    std::string out;
  } cases[] = {
      {"s_herzn", std::string(1, '\x16')},
      {"s_pika", std::string("\x15") + "a"},
      {"S_HERZ", "S_HERZ"},
      {"s_kreuz s_karo", std::string("\x14 \x17")},
      {"s_herzs_herz", std::string("\x16\x16")},
  };
  for (const auto& c : cases) EXPECT_EQ(TTSRTextTables::replacesuits(c.in), c.out) << c.in;
}

TEST_F(Tables, UserCopyIsMadeOnceAndMissingTablesAreReported) {
  testsupport::TempDir user, install;
  platform::forcedirectories(install.path() + "/data/local");
  platform::writefileatomic(install.path() + "/data/local/fragments.txt", "a##installiert#installed\r\n");
  // The user folder is still empty here, so the text can only come from the installed table.
  t.loadfragments(user.path(), install.path());
  EXPECT_EQ(t.getfragment("a", "", "", "", "", false), "installiert");
  platform::writefileatomic(user.path() + "/fragments.txt", "a##eigene#own\r\n");
  t.loadfragments(user.path(), install.path());
  EXPECT_EQ(t.getfragment("a", "", "", "", "", false), "eigene");
  EXPECT_TRUE(faults.empty());
  t.loadmessages(user.path(), install.path());
  // Neither folder holds messages.txt, which gives one fault and an empty table.
  EXPECT_EQ(faults.size(), 1u);
  EXPECT_EQ(t.messagecount, 0);
}

// An update's new texts reach a user whose copy is older; the user's own texts stay his.
TEST_F(Tables, NewInstalledEntriesJoinAnOlderUserCopy) {
  testsupport::TempDir user, install;
  platform::forcedirectories(install.path() + "/data/local");
  platform::writefileatomic(install.path() + "/data/local/fragments.txt",
                            "a##neu#new\r\nb##hinzu#added\r\n");
  platform::writefileatomic(install.path() + "/data/local/messages.txt",
                            "mb_ok#1#T#alt#T#old\r\nmb_ok#2#T#hinzu#T#added\r\n");
  platform::writefileatomic(user.path() + "/fragments.txt", "a##eigene#own\r\n");
  platform::writefileatomic(user.path() + "/messages.txt", "mb_ok#1#T#eigene#T#own\r\n");
  t.loadfragments(user.path(), install.path());
  t.loadmessages(user.path(), install.path());
  EXPECT_EQ(t.getfragment("a", "", "", "", "", false), "eigene");
  EXPECT_EQ(t.getfragment("b", "", "", "", "", false), "hinzu");
  EXPECT_EQ(t.getmessage(1).text, "eigene");
  EXPECT_EQ(t.getmessage(2).text, "hinzu");
  // Two and not three: the installed "a" has the same key as the user's entry and is not added
  // beside it. Messages are matched by id in the same way.
  EXPECT_EQ(t.fragmentcount, 2);
  EXPECT_TRUE(faults.empty());
}

// The program's own tables hold every text the framework asks for, in both languages.
TEST_F(Tables, ProgramTablesLoadCompletely) {
  const auto frag = platform::readfile(std::string(DEZOD_DATA_DIR) + "/local/fragments.txt");
  const auto msg = platform::readfile(std::string(DEZOD_DATA_DIR) + "/local/messages.txt");
  ASSERT_TRUE(frag && msg);
  for (int lang : {1, 2}) {
    t.setlanguage(lang == 1 ? "deutsch" : "english", lang);
    t.readfragments(*frag);
    t.readmessages(*msg);
    EXPECT_TRUE(faults.empty());
    // "\xF6" is a single byte, so the key is found only if the table file stores that letter as
    // the same one byte, not as UTF-8.
    for (const char* key : {"f_errorin", "f_unknownerror", "f_dialog_ok", "f_dialog_ja", "f_dialog_nein",
                            "f_dialog_spielergebnis", "f_dialog_weiter", "f_franz_k\xF6nig"})
      EXPECT_NE(t.getfragment(key, "", "", "", "", false), "") << key;
    for (int id : {1, 6, 7, 8, 27, 28, 29, 30, 32, 33, 35, 36, 37, 38, 39, 40, 41})
      EXPECT_NE(t.getmessage(id).text, "") << id;
  }
  // The loop ends with English, so German is set again before the German wording is checked.
  t.setlanguage("deutsch", 1);
  t.readfragments(*frag);
  t.readmessages(*msg);
  EXPECT_EQ(t.getfragment("f_dialog_ja", "", "", "", "", false), "Ja");
  EXPECT_EQ(t.getmessage(1).kind, mb_yesno);
}

} // namespace

namespace {

class TableForm : public TTSRApplication {
public:
  // The form agrees to close at once, so a test never waits for an answer to a closing question.
  TableForm() {
    closequery = [this] {
      quitconfirmed = 1;
      return true;
    };
  }
  ~TableForm() override { destroy(); }
};

// A damaged user copy is logged in errors.txt; the program goes on with what could be read.
TEST(TablesInTheForm, DamagedTableIsLogged) {
  testsupport::TempDir appdata;
  // Copied into a string because the setenv call may invalidate the pointer getenv returned.
  const std::string old = std::getenv("APPDATA");
  ::setenv("APPDATA", appdata.path().c_str(), 1);
  {
    // The inner block ends the form's life while APPDATA still points to the temporary folder and
    // that folder still exists.
    TableForm form;
    const std::string user = appdata.path() + "/VOVARER272";
    // The second entry breaks off inside its German field, so only "Ja" can come from this copy.
    platform::writefileatomic(user + "/fragments.txt", "f_dialog_ja##Ja#Yes\r\nf_dialog_nein##Ne");
    form.setlanguage("deutsch", 1);
    form.loadfragments();
    form.loadmessages(); // no user copy yet: the installed table is copied
    EXPECT_EQ(form.getfragment("f_dialog_ja"), "Ja");
    EXPECT_EQ(form.getfragment("f_dialog_nein"), "Nein"); // the entry cut short comes from the installed table
    EXPECT_NE(form.getmessage(1).text, "");
    EXPECT_TRUE(platform::fileexists(user + "/messages.txt"));
    const auto log = platform::readfile(user + "/errors.txt");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("loadfragments"), std::string::npos);
    // A user copy that does not exist yet is simply made from the installed table, so only the
    // damaged fragments leave a trace in the log.
    EXPECT_EQ(log->find("loadmessages"), std::string::npos);
  }
  ::setenv("APPDATA", old.c_str(), 1);
}

} // namespace
