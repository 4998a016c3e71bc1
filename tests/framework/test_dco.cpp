// Dialog-state files: the token format, what a write and a read keep, the group filter, damaged
// files, the user folder, and the raw dialog record of saved games.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "framework/dco.h"
#include "framework/tessera.h"
#include "framework/tsroptions.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "shell/exceptions.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

struct Dco : ::testing::Test {
  TTSROptions opt;
  TTSRDialogs m{opt};
  int32_t d = 0;
  void SetUp() override { d = m.newdialog(0, 0, 600, 400, 1, "#state", 1, 0, "", 1.0f); }
  TTSRElement& el(int32_t e) { return m.element(d, e); }
};

TEST_F(Dco, TokenFormat) {
  m.addelement(ekButton, 0, 0, "OK");
  m.addelement(ekLabel, 0, 0, "Titel");
  const int32_t box = m.addelement(ekCheckbox, 0, 0, "Box");
  el(box).checked = 1;
  el(box).SelIndex = -3;
  const int32_t list = m.addelementex(ekScroller, 0, 0, "A/B", 100, 100, 1, 1.0f);
  m.addstring(list, "x", 0);
  m.addstring(list, "y", 0);
  EXPECT_EQ(dcotext(m, d), "*|" + std::to_string(d) +
                               "|>|1|1|1|OK|0|0|0|0|0||>|2|1|1|Titel|0|0|0|0|0||>|3|1|1|Box|1|0|-3|0|0||"
                               ">|4|1|1|A/B|0|0|0|0|2|x<y<|");
}

TEST_F(Dco, WriteAndReadKeepTheStateOfEveryKind) {
  const uint8_t kinds[] = {ekButton, ekLabel,  ekTextBlock, ekCheckbox, ekValue,  ekImage,
                           ekEdit,   ekList,   ekScroller,  ekLongList, ekSelector, ekGroup, ekTabs};
  for (uint8_t k : kinds) m.addelementex(k, 10, 10, "Vorher", 200, 60, 0, 1.0f);
  const int32_t n = m.dialog(d).count;
  for (int32_t e = 1; e <= n; ++e) {
    el(e).enabled = e % 2;
    el(e).visible = e % 3 != 0;
    el(e).checked = e % 4 == 1;
    el(e).active = 1;
    el(e).SelIndex = static_cast<int16_t>(e * 3);
    el(e).TopIndex = static_cast<int16_t>(e + 1);
  }
  const int32_t edit = 7;
  ASSERT_EQ(el(edit).kind, ekEdit);
  const std::string folder = "/home/anna/spiele/karten/daten/tessera|alt/";
  m.settext(d, edit, 0, folder); // a long text with a "|" typed into the edit
  m.settext(d, 1, 0, "a|b");            // and one in a button caption
  const std::string file = dcotext(m, d);
  std::vector<TTSRElement> saved;
  for (int32_t e = 1; e <= n; ++e) saved.push_back(el(e));
  for (int32_t e = 1; e <= n; ++e) {
    el(e).enabled = el(e).visible = el(e).checked = 0;
    el(e).active = 0;
    el(e).SelIndex = el(e).TopIndex = 99;
    m.settext(d, e, 0, "Nachher");
  }
  readdco(m, d, file, 0);
  for (int32_t e = 1; e <= n; ++e) {
    SCOPED_TRACE(int(el(e).kind));
    const TTSRElement& s = saved[static_cast<size_t>(e - 1)];
    EXPECT_EQ(el(e).enabled, s.enabled);
    EXPECT_EQ(el(e).visible, s.visible);
    EXPECT_EQ(el(e).checked, s.checked);
    EXPECT_EQ(el(e).SelIndex, s.SelIndex);
    EXPECT_EQ(el(e).TopIndex, el(e).kind == ekLabel ? 99 : s.TopIndex);
    EXPECT_EQ(el(e).active, 0);
    EXPECT_EQ(m.gettext(d, e), el(e).kind == ekEdit ? folder : "Nachher");
  }
}

TEST_F(Dco, AnOverlongEditTextIsCutToItsRoom) {
  const int32_t edit = m.addelement(ekEdit, 0, 0, "Arial");
  std::vector<std::string> reported;
  m.reporterror = [&](const std::string& text) { reported.push_back(text); };
  const std::string file = dcotext(m, d);
  const std::string name = "Arial";
  const size_t at = file.find(name);
  ASSERT_NE(at, std::string::npos);
  std::string damaged = file;
  damaged.replace(at, name.size(), std::string(3000, 'A')); // a font name of 3000 letters
  EXPECT_EQ(readdco(m, d, damaged, 0), 1);
  EXPECT_EQ(m.gettext(d, edit), std::string(4 * 255, 'A'));
  EXPECT_TRUE(reported.empty()) << reported.front();
  EXPECT_EQ(readdco(m, d, file, 0), 0);
  EXPECT_EQ(m.gettext(d, edit), name);
}

TEST_F(Dco, GroupFilterAndDamagedFiles) {
  const int32_t a = m.addelement(ekCheckbox, 0, 0, "Seite 1");
  const int32_t b = m.addelement(ekCheckbox, 0, 0, "Seite 2");
  el(a).page = 1;
  el(b).page = 2;
  el(a).checked = el(b).checked = 1;
  const std::string file = dcotext(m, d);
  el(a).checked = el(b).checked = 0;
  readdco(m, d, file, 2);
  EXPECT_EQ(el(a).checked, 0);
  EXPECT_EQ(el(b).checked, 1);

  el(b).checked = 0;
  struct Case {
    std::string data;
    bool raises;
  };
  const Case cases[] = {
      {file.substr(0, file.size() - 6), true},                                  // truncated
      {"*|1|>|1|1|1|x|1|0|zwei|0|0||>|2|1|1|x|1|0|0|0|0||", true},            // not a number
      {"*|1|>|1|1|1|x|1|0|40000|0|0||>|2|1|1|x|1|0|0|0|0||", true},           // outside int16
      {"*|9|>|1|1|1|x|1|0|0|0|0||", false},                                     // fewer blocks, other number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    el(a).checked = el(b).checked = 0;
    if (c.raises) {
      EXPECT_THROW(readdco(m, d, c.data, 0), platform::Exception);
      EXPECT_EQ(el(a).checked, 0); // nothing of a bad file is taken
    } else {
      readdco(m, d, c.data, 0);
      EXPECT_EQ(el(a).checked, 1);
      EXPECT_EQ(el(b).checked, 0);
    }
  }
}

// Every step of the reader reports its progress, element by element.
TEST_F(Dco, TheReaderReportsEachStep) {
  const int32_t box = m.addelement(ekCheckbox, 0, 0, "Box");
  std::vector<std::string> steps;
  readdco(m, d, dcotext(m, d), 0, [&](const std::string& text) { steps.push_back(text); });
  const std::vector<std::string> expected = {
      ".dco: !read " + std::to_string(d) + ", " + std::to_string(box), ".dco: read enabled", ".dco: read visible",
      ".dco: read caption ", ".dco: ok, Box", ".dco: read checked", ".dco: read SelIndex", ".dco: read TopIndex",
      ".dco: read Stringscount", ".dco: Set Strings to 0"};
  ASSERT_GE(steps.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(steps.end() - static_cast<long>(expected.size()), steps.end()), expected);
}

TEST_F(Dco, RawDialogRecord) {
  const int32_t list = m.addelementex(ekList, 5, 6, "Liste", 200, 128, 0, 1.0f);
  m.setcreatein(d);
  m.addstring(list, "eins", 0);
  m.settooltip(d, list, 3, std::string(40, 't'));
  m.dialog(d).stayopen = 1;
  const std::string raw = dialograw(m, d);
  ASSERT_EQ(raw.size(), DIALOGRAWSIZE);
  const int32_t other = m.newdialog(0, 0, 10, 10, 0, "#leer", 0, 0, "", 1.0f);
  readdialograw(m, other, raw);
  EXPECT_EQ(dialograw(m, other), raw);
  EXPECT_EQ(m.dialog(other).count, m.dialog(d).count);
  EXPECT_EQ(m.gettext2(other, list), std::string(40, 't'));
  EXPECT_EQ(m.getstring(other, list, 1), "eins");
  EXPECT_THROW(readdialograw(m, other, raw.substr(1)), platform::EInOutError);
  std::string bad = raw;
  bad[0] = 7; // enabled is a flag
  EXPECT_THROW(readdialograw(m, other, bad), platform::ERangeError);
  EXPECT_EQ(dialograw(m, other), raw);
}

class Quiet : public TTSRApplication {
public:
  Quiet() {
    closequery = [this] {
      quitconfirmed = 1;
      return true;
    };
  }
  ~Quiet() override { destroy(); }
};

// The user folder of one test, restored afterwards.
class UserFolder {
public:
  explicit UserFolder(const std::string& appdata) : old(std::getenv("APPDATA")) { ::setenv("APPDATA", appdata.c_str(), 1); }
  ~UserFolder() { ::setenv("APPDATA", old.c_str(), 1); }
  static std::string user() { return std::string(std::getenv("APPDATA")) + "/VOVARER272"; }

private:
  std::string old;
};

// One form on the hand-driven clock with a dialog of one check box, and a folder for its files.
class DcoFiles : public ::testing::Test {
protected:
  struct TClock {
    TClock() { platform::setmanualclock(true); }
    ~TClock() { platform::setmanualclock(false); }
  } clock;
  testsupport::TempDir tmp;
  Quiet form;
  int32_t d = form.newdialog(0, 0, 100, 100, 1, "Spiel", 1, 0, "", 1.0f);
  int32_t box = form.addelement(ekCheckbox, 0, 0, "Box");
};

TEST_F(DcoFiles, UserFolderIsMadeAndDamageIsLogged) {
  form.setchecked(d, box, 1);
  const std::string install = tmp.path() + "/install/data/settings/di_" + std::to_string(d) + ".dco";
  {
    UserFolder folder(tmp.path() + "/neu");
    ASSERT_FALSE(platform::direxists(UserFolder::user()));
    EXPECT_TRUE(form.savedco(d, install));
    EXPECT_TRUE(platform::fileexists(UserFolder::user() + "/di_" + std::to_string(d) + ".dco"));
    EXPECT_FALSE(platform::fileexists(install)); // never into the installation
    form.setchecked(d, box, 0);
    form.loaddco(d, install, 0);
    EXPECT_EQ(form.getchecked(d, box), 1);

    form.saveall();
    const auto index = platform::readfile(UserFolder::user() + "/indexes.txt");
    ASSERT_TRUE(index);
    EXPECT_EQ(*index, "");

    // Started with "/2": the graphics dialog is not written until the user applies it.
    form.graphicsorigin = 1;
    form.saveoptionfiles();
    EXPECT_TRUE(platform::fileexists(UserFolder::user() + "/tsropt.dco"));
    EXPECT_FALSE(platform::fileexists(UserFolder::user() + "/tsrgraph.dco"));
  }
  {
    // A damaged user copy keeps the built state and leaves a report in errors.txt.
    UserFolder folder(tmp.path() + "/kaputt");
    platform::forcedirectories(UserFolder::user());
    shell::setlogfile(UserFolder::user() + "/errors.txt");
    platform::writefileatomic(UserFolder::user() + "/di_" + std::to_string(d) + ".dco", "*|1|>|1|1|1|Spiel|0|0|0");
    form.setchecked(d, box, 1);
    form.loaddco(d, install, 0);
    EXPECT_EQ(form.getchecked(d, box), 1);
    const auto log = platform::readfile(UserFolder::user() + "/errors.txt");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("loaddco"), std::string::npos);
  }
}

// A font name too long for its field is cut when the file is read, and the log names the file.
TEST_F(DcoFiles, AnOverlongTextIsCutAndTheLogNamesTheFile) {
  const int32_t font = form.addelement(ekEdit, 0, 0, "Arial");
  UserFolder folder(tmp.path());
  ASSERT_TRUE(platform::forcedirectories(UserFolder::user()));
  const std::string user = UserFolder::user() + "/di_" + std::to_string(d) + ".dco";
  const std::string log = UserFolder::user() + "/errors.txt";
  shell::setlogfile(log);
  std::string text = dcotext(form, d);
  text.replace(text.find("Arial"), 5, std::string(3000, 'A'));
  ASSERT_TRUE(platform::writefileatomic(user, text));
  testsupport::clearmessages();
  form.loaddco(d, tmp.path() + "/di_" + std::to_string(d) + ".dco", 0); // the installed one is not read
  EXPECT_EQ(form.gettext(d, font), std::string(4 * 255, 'A'));
  EXPECT_FALSE(form.dialog(form.errordialog).visible) << "no overflow of the string store";
  EXPECT_NE(platform::readfile(log).value_or("").find("overlong text(s) cut in " + user), std::string::npos);
}

// A damaged user copy gives way to the installed file: the damaged one is kept aside for the
// player, and the log names it once, quoting no raw bytes.
TEST_F(DcoFiles, ADamagedUserCopyGivesWayToTheInstalledFile) {
  const std::string installed = tmp.path() + "/di_" + std::to_string(d) + ".dco";
  form.setchecked(d, box, 1);
  ASSERT_TRUE(platform::writefileatomic(installed, dcotext(form, d))); // the installed state: checked
  const struct {
    const char* what;
    std::string text;
  } cases[] = {{"empty", ""},
               {"cut short", "*|1|>|1|1|1|Spiel|0|0|0"},
               {"garbage", "*|1|>|1|1|1|x|1|0|" + std::string(200, '\x01') + "\x9c|0|0|"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UserFolder folder(tmp.path() + "/" + c.what);
    platform::forcedirectories(UserFolder::user());
    const std::string user = UserFolder::user() + "/di_" + std::to_string(d) + ".dco";
    const std::string log = UserFolder::user() + "/errors.txt";
    shell::setlogfile(log);
    ASSERT_TRUE(platform::writefileatomic(user, c.text));
    form.setchecked(d, box, 0);
    form.loaddco(d, installed, 0);
    EXPECT_EQ(form.getchecked(d, box), 1) << "the installed state";
    EXPECT_EQ(platform::readfile(user + ".damaged").value_or("?"), c.text) << "kept aside as it was";
    EXPECT_EQ(platform::readfile(user), platform::readfile(installed));
    const std::string report = platform::readfile(log).value_or("");
    size_t named = 0;
    for (size_t at = report.find("Damaged settings file " + user); at != std::string::npos;
         at = report.find("Damaged settings file", at + 1))
      ++named;
    EXPECT_EQ(named, 1u) << report;
    EXPECT_EQ(report.find('\x01'), std::string::npos) << "no raw bytes in the log";
  }
}

// No room on the disk: the player is told once, and the settings saved last stay as they were.
TEST_F(DcoFiles, NoRoomToSaveIsToldOnce) {
  buildtsrdialogs(form, {});
  UserFolder folder(tmp.path());
  ASSERT_TRUE(platform::forcedirectories(UserFolder::user()));
  form.saveoptionfiles();
  const auto saved = platform::readfile(UserFolder::user() + "/tsropt.dco");
  ASSERT_TRUE(saved);
  testsupport::clearmessages();
  form.settext(form.appopt.di_tsropt, form.appopt.i_o_font, 0, "Verdana");
  {
    testsupport::FileSizeLimit full(16); // every file stops at 16 bytes, as a full disk would
    form.saveoptionfiles();
    form.saveall();
  }
  ASSERT_EQ(testsupport::messages().size(), 1u);
  EXPECT_NE(testsupport::messages()[0].text.find("tsropt.dco"), std::string::npos) << testsupport::messages()[0].text;
  EXPECT_EQ(platform::readfile(UserFolder::user() + "/tsropt.dco"), saved);
  testsupport::clearmessages();
  form.saveoptionfiles(); // room again: saved, and a later failure is told again
  EXPECT_EQ(form.savefailuretold, 0);
  EXPECT_TRUE(testsupport::messages().empty());
  form.destroy(); // its last save goes into this test's folder
}

// A settings file the user made read-only is left as it is, without a box; the log says so.
TEST_F(DcoFiles, AReadOnlyFileIsLeftAlone) {
  UserFolder folder(tmp.path() + "/fest");
  platform::forcedirectories(UserFolder::user());
  shell::setlogfile(UserFolder::user() + "/errors.txt");
  const std::string file = UserFolder::user() + "/di_" + std::to_string(d) + ".dco";
  const std::string install = tmp.path() + "/install/data/settings/di_" + std::to_string(d) + ".dco";
  ASSERT_TRUE(form.savedco(d, install));
  const auto kept = platform::readfile(file);
  ::chmod(file.c_str(), 0444);
  testsupport::clearmessages();
  form.setchecked(d, box, 1);
  EXPECT_FALSE(form.savedco(d, install));
  EXPECT_EQ(platform::readfile(file), kept);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_TRUE(testsupport::messages().empty());
  const auto log = platform::readfile(UserFolder::user() + "/errors.txt");
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("read-only"), std::string::npos);
  ::chmod(file.c_str(), 0644);
}

} // namespace
