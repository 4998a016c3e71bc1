// The program's entry: per-user folders, and refusing to start without a writable error log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files.h"
#include "shell/entry.h"
#include "support/testsupport.h"

TEST(Entry, FoldersFollowTheEnvironment) {
  testsupport::TempDir dir;
  ::setenv("APPDATA", dir.path().c_str(), 1);
  EXPECT_EQ(shell::appdatadir(), dir.path() + "/VOVARER272");
  ::setenv("USERPROFILE", dir.path().c_str(), 1);
  EXPECT_EQ(shell::savegamedir(), dir.path()); // neither "Saved Games" nor "My Games": the profile
  ASSERT_TRUE(platform::forcedirectories(dir.path() + "/Saved Games"));
  EXPECT_EQ(shell::savegamedir(), dir.path() + "/Saved Games/VOVARER272");
  ::unsetenv("USERPROFILE");
  EXPECT_EQ(shell::savegamedir(), platform::xdgdatahome() + "/VOVARER272/Saved Games");
}

TEST(Entry, UnwritableUserFolderEndsBeforeAnyWindow) {
  testsupport::TempDir dir;
  // A file where the user folder should be: neither the folder nor the log can be made.
  ASSERT_TRUE(platform::writefileatomic(dir.path() + "/VOVARER272", "x"));
  ::setenv("APPDATA", dir.path().c_str(), 1);
  testsupport::clearmessages();
  char name[] = "dezod";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(shell::programentry(1, argv), 1);
  ASSERT_EQ(testsupport::messages().size(), 1u);
  EXPECT_EQ(testsupport::messages()[0].text, "Fehler: Dateizugriff verweigert. Entfernen Sie den Schreibschutz oder "
                                             "führen Sie die Anwendung als Administrator aus.");
}
