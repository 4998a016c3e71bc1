// The program's entry: per-user folders, refusing to start without a writable error log, and the
// real program under X: it opens its window, draws and ends when the window is closed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/files.h"
#include "shell/entry.h"
#include "support/testsupport.h"

namespace {
std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}
} // namespace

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

TEST(ProgramUnderX, OpensDrawsAndEndsWhenClosed) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test starts one)";
  testsupport::TempDir dir;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("APPDATA", dir.path().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::execl(DEZOD_EXE, DEZOD_EXE, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string window = run("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
                           " --name '^Dezod$' 2>/dev/null | head -n 1");
  while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
  EXPECT_FALSE(window.empty()) << "no window titled Dezod";
  std::this_thread::sleep_for(std::chrono::milliseconds(500)); // some frames
  int status = -1;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the program ended on its own";
  if (!window.empty()) run(std::string(WMCLOSE_EXE) + " " + window);

  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ended) << "the program did not end when its window was closed";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto log = platform::readfile(dir.path() + "/VOVARER272/errors.txt");
  ASSERT_TRUE(log) << "errors.txt was not created";
  EXPECT_EQ(*log, "");
}
