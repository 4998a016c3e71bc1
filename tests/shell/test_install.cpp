// Installing: the program and its data side by side without build files, a starter in bin that works
// from any folder, the menu entry and the icons.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/files.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

TEST(Install, GivesADesktopProgram) {
  testsupport::TempDir dir;
  const std::string prefix = dir.path() + "/usr";
  const std::string cmd = std::string(CMAKE_EXE) + " --install " + DEZOD_BUILD_DIR + " --prefix " + prefix + " >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  EXPECT_TRUE(fs::exists(prefix + "/lib/dezod/dezod"));
  EXPECT_TRUE(fs::exists(prefix + "/lib/dezod/data/tessera/back.bmp"));
  EXPECT_TRUE(fs::exists(prefix + "/lib/dezod/data/bilder/5/kb0.dat"));
  for (const auto& entry : fs::recursive_directory_iterator(prefix + "/lib/dezod/data")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name != "CMakeFiles" && name != "CMakeLists.txt" && name != "cmake_install.cmake") << entry.path();
  }
  const auto desktop = platform::readfile(prefix + "/share/applications/dezod.desktop");
  ASSERT_TRUE(desktop);
  EXPECT_NE(desktop->find("Exec=dezod\n"), std::string::npos);
  EXPECT_NE(desktop->find("Icon=dezod\n"), std::string::npos);
  for (int size : {16, 32, 48, 128, 256})
    EXPECT_TRUE(fs::exists(prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                           "/apps/dezod.png"))
        << size;

  // The starter runs the program from another folder; it finds its data and ends cleanly on SIGTERM.
  const std::string user = dir.path() + "/user";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::chdir("/") != 0) ::_exit(126);
    ::setenv("APPDATA", user.c_str(), 1);
    const std::string starter = prefix + "/bin/dezod";
    ::execl(starter.c_str(), starter.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string log = user + "/VOVARER272/errors.txt";
  // Running once the card faces exist in the user folder.
  for (int i = 0; i < 200 && !fs::exists(user + "/VOVARER272/kb18.tmp"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(platform::readfile(log).value_or("missing"), "");
}
